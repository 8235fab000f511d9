/*
 * Checks the binary records in which a kit and its parts are stored: a count byte, then an index
 * byte and a value for each entry. Records are either written by an adapter and read back, or put
 * together by hand to show what happens when entries are absent or the data ends early. The clock
 * is fixed because dates that a kit does not send are derived from the current time and end up in
 * the stored bytes.
 */
#include "core/managers/storage/store_configs.h"
#include "fixed_clock_test.h"
#include "product/theme/kit/kit_adapters.h"
#include "test_registry.h"

#include <QCryptographicHash>
#include <QTest>

using namespace mirvex;

namespace {

// The kit shared by the round trip and the digest test; any edit here changes the expected size
// and digest. Single quotes become double quotes before parsing, so the values cannot contain an
// apostrophe. It sends no history configs, which leaves their dates to the clock.
KitsResponse sampleKit()
{
    const char* text = "{'logo_image':'l.svg','color':{'dark':{'base_footer':'#010101'},'sepia':{}},"
                       "'icons':{'dark':{'EXCHANGE_LOGO':'x.svg'}},'defaults':{'theme':'dark','language':'fa'},"
                       "'links':{'terms':'https://t.example'},'strings':{'en':{'a':'1'},'fa':{'b':{'c':'2'}}},"
                       "'storedDate':'2024-02-03T04:05:06.000Z','dust':{'quote':'usdt'},'info':{'plan':'fiat'},"
                       "'meta':{'pinned_markets':['btc-usdt']},'features':{'pro_trade':true,'chat':false},"
                       "'coin_customizations':{'btc':{'fee_markup':0.5}},'p2p_config':{'active':true}}";
    return KitsResponse::fromJson(json::parse(QByteArray(text).replace('\'', '"').toStdString()).as_object());
}

// A record with the given entries: count byte, then index byte and text value per entry.
QByteArray textRecord(const QList<QPair<int, QString>>& entries)
{
    BinaryWriter w;
    // The count must fit in one byte. For {{2, "fa"}} the record is the byte 1, the byte 2 and
    // then the text "fa".
    w.writeByte(static_cast<std::uint8_t>(entries.size()));
    for (const auto& [index, value] : entries) {
        w.writeByte(static_cast<std::uint8_t>(index));
        w.writeNullableText(value);
    }
    return w.bytes();
}

} // namespace

// With the clock at 2024-05-01 12:00 UTC, a default date of ninety days earlier is 2024-02-01
// 12:00 UTC on every run.
class TestKitAdapters : public test::FixedClockTest
{
    Q_OBJECT
private Q_SLOTS:
    void kitRoundTrip()
    {
        const KitsResponse kit = sampleKit();
        BinaryWriter w;
        KitsResponseAdapter().write(w, kit);
        const QByteArray bytes = w.bytes();
        // The cast to an unsigned byte matters because char may be signed. The count of 20
        // includes the repeated stored date checked next.
        QCOMPARE(static_cast<int>(static_cast<std::uint8_t>(bytes.at(0))), 20);
        // The last entry repeats the stored date under index 12.
        BinaryWriter tail;
        tail.writeByte(12);
        tail.writeNullableDateTime(kit.storedDate);
        QVERIFY(bytes.endsWith(tail.bytes()));

        BinaryReader r(bytes);
        const KitsResponse back = KitsResponseAdapter().read(r);
        // Nothing may be left over: remaining bytes would mean that writer and reader disagree on
        // the number of entries or the width of a value.
        QCOMPARE(r.available(), 0);
        // Compared field by field, so that a failure names the part that got lost.
        QCOMPARE(back.color, kit.color);
        QCOMPARE(back.strings, kit.strings);
        QCOMPARE(back.links, kit.links);
        QCOMPARE(back.coinCustomizations, kit.coinCustomizations);
        QCOMPARE(back.features, kit.features);
        QCOMPARE(back.defaults, kit.defaults);
        QCOMPARE(back.storedDate, kit.storedDate);
        QCOMPARE(back.meta, kit.meta);
        QCOMPARE(back.p2pConfig, kit.p2pConfig);
    }

    // Stored kits written by earlier versions must read the same: the bytes of a full kit stay as they were. The
    // sample leaves the light palette to the built-in one, so a change of a built-in colour changes them too.
    void kitBytesAreStable()
    {
        BinaryWriter w;
        KitsResponseAdapter().write(w, sampleKit());
        const QByteArray digest = QCryptographicHash::hash(w.bytes(), QCryptographicHash::Sha256).toHex();
        // The size stands before the digest to help in reading a failure: another size means that
        // bytes were added or lost, the same size with another digest means that a value or the
        // order changed.
        QCOMPARE(QByteArray::number(w.bytes().size()) + ' ' + digest,
                 QByteArray("1503 22bac359b8a1b62a6b14affb536f70f50accb72dfa4bfce1b839e75354c7be27"));
    }

    // Shows which gaps in a record are filled with defaults and which make it unreadable.
    void kitDefaultsAndRequiredEntries()
    {
        // Palettes (4), texts (8) and coin customisations (18) only: the rest reads as its default.
        BinaryWriter w;
        // Three entries follow. The two integers of 0 are the lengths of an empty palette list and
        // an empty text list; the customisations are stored as JSON text.
        w.writeByte(3);
        w.writeByte(4);
        w.writeInteger(0);
        w.writeByte(8);
        w.writeInteger(0);
        w.writeByte(18);
        w.writeNullableText(QStringLiteral("{}"));
        BinaryReader r(w.bytes());
        const KitsResponse kit = KitsResponseAdapter().read(r);
        QCOMPARE(kit.apiName, QStringLiteral("MIRVEX"));
        QVERIFY(kit.icons.empty());
        QVERIFY(kit.links.empty());

        // This record has the palettes but neither texts nor coin customisations, and reading it
        // throws instead of filling in defaults.
        BinaryWriter missing;
        missing.writeByte(1);
        missing.writeByte(4);
        missing.writeInteger(0);
        BinaryReader r2(missing.bytes());
        QVERIFY_THROWS_EXCEPTION(StoreFormatError, KitsResponseAdapter().read(r2));

        // The count byte still announces three entries while the last one is cut short, so the
        // reader has to notice the end of the data.
        const QByteArray cut = w.bytes().left(w.bytes().size() - 3);
        BinaryReader r3(cut);
        QVERIFY_THROWS_EXCEPTION(StoreFormatError, KitsResponseAdapter().read(r3));
    }

    // Covers the smaller adapters, whose rules on absent entries differ from one another.
    void smallRecords()
    {
        ColorsResponse palette;
        palette.setText(ColorsResponse::labelsFields, QStringLiteral("#123456"));
        BinaryWriter w;
        ColorsResponseAdapter().write(w, palette);
        // One colour is set, yet 17 entries are written: unset colours are stored too and must
        // come back as unset for the comparison below to hold.
        QCOMPARE(static_cast<int>(static_cast<std::uint8_t>(w.bytes().at(0))), 17);
        BinaryReader r(w.bytes());
        QCOMPARE(ColorsResponseAdapter().read(r), palette);

        // Index 2 alone is enough for the defaults record; the theme that is not in it stays
        // empty.
        BinaryReader partial(textRecord({{2, QStringLiteral("fa")}}));
        const Defaults defaults = DefaultsAdapter().read(partial);
        QCOMPARE(defaults.language, std::optional<QString>(QStringLiteral("fa")));
        QVERIFY(!defaults.theme);

        // One flag is true and one false, so a reader that mixes up the two values or their
        // positions is caught.
        FeaturesConfig features;
        features.defiStake = true;
        features.apps = false;
        BinaryWriter fw;
        FeaturesConfigAdapter().write(fw, features);
        BinaryReader fr(fw.bytes());
        QCOMPARE(FeaturesConfigAdapter().read(fr), features);

        // Unlike the defaults record, a language entry without its changes is an error, not an
        // empty set.
        BinaryReader noChanges(textRecord({{0, QStringLiteral("en")}}));
        QVERIFY_THROWS_EXCEPTION(StoreFormatError, LanguageChangesAdapter().read(noChanges));
    }

    void identityAndRegistration()
    {
        // Two separate instances count as the same adapter, so equality does not depend on the
        // object's address.
        QVERIFY(KitsResponseAdapter() == KitsResponseAdapter());
        QCOMPARE(KitsResponseAdapter().hashCode(), KitsResponseAdapter().hashCode());
        QVERIFY(KitsResponseAdapter().hashCode() != ColorsResponseAdapter().hashCode());
        // The registry is a singleton; anything registered earlier would disturb the order checked
        // below.
        TypeAdapterRegistry::instance().reset();
        provideKitStoreAdapters();
        StoreConfigs::registerAdapter(StoredModel::KitsResponse);
        // The adapters of the kit's parts come first and the kit's own, 10, comes last.
        QCOMPARE(TypeAdapterRegistry::instance().registrationOrder(), (QList<int>{11, 12, 46, 13, 14, 10}));
        // The cast gives null for any other adapter type, so this ties the id to the class as well
        // as to being registered.
        QVERIFY(std::dynamic_pointer_cast<KitsResponseAdapter>(TypeAdapterRegistry::instance().adapter(10)));
        QVERIFY(std::dynamic_pointer_cast<FeaturesConfigAdapter>(TypeAdapterRegistry::instance().adapter(46)));
        StoreConfigs::registerAdapter(StoredModel::KitsResponse); // registered ids are skipped
        QCOMPARE(TypeAdapterRegistry::instance().registrationOrder().size(), 6);
        // Leaves the singleton empty for whichever test runs next.
        TypeAdapterRegistry::instance().reset();
    }
};

MIRVEX_TEST(TestKitAdapters)
#include "tst_kit_adapters.moc"
