/*
 * Covers how stored models get their type adapters and how a token pair is written, both as bytes
 * and as JSON. StoreConfigs registers a model's group of ids in the process-wide
 * TypeAdapterRegistry, and an id that is already taken is skipped, so the order of registration
 * decides which adapter is used. The token tests work on TokenResponseAdapter and TokenResponse
 * directly and pin the exact stored layout and JSON text.
 */
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/storage/json_object_adapter.h"
#include "core/managers/storage/store_configs.h"
#include "product/constants/languages.h"
#include "product/theme/kit/kit_adapters.h"

#include <QTest>

using namespace mirvex;

class TestStoreConfigs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The registry is one instance for the whole process, so it is emptied before and after each
    // slot; ids left over would make later registrations be skipped.
    void init() { TypeAdapterRegistry::instance().reset(); }
    void cleanup() { TypeAdapterRegistry::instance().reset(); }

    void sharedNestedIdsRegisterOnce()
    {
        StoreConfigs::registerAdapter(StoredModel::WalletResponse);
        StoreConfigs::registerAdapter(StoredModel::GetUserResponse);
        StoreConfigs::registerAdapter(StoredModel::GetUserResponse);
        const QList<int> order = TypeAdapterRegistry::instance().registrationOrder();
        // Three calls leave twelve ids, each listed once: the repeated GetUserResponse call finds
        // its ids taken and adds nothing.
        QCOMPARE(order, (QList<int>{19, 18, 2, 4, 5, 6, 41, 42, 43, 44, 45, 1}));
    }

    void groupsInTableOrder()
    {
        // The lists are compared by position and are not sorted: 46 stands between 12 and 13.
        QCOMPARE(StoreConfigs::groupIds(StoredModel::KitsResponse), (QList<int>{11, 12, 46, 13, 14, 10}));
        QCOMPARE(StoreConfigs::groupIds(StoredModel::SingleCoinOrderbookResponse), (QList<int>{32, 33, 40, 39}));
        QCOMPARE(StoreConfigs::groupIds(StoredModel::GetConstantsResponse), (QList<int>{16, 27, 17, 15}));
    }

    void adaptRegisterSkipsATakenId()
    {
        // The result tells whether the adapter was registered: true for the free id 0, then false
        // because 0 is taken.
        QVERIFY(StoreConfigs::adaptRegister(0, std::make_shared<TokenResponseAdapter>()));
        QVERIFY(!StoreConfigs::adaptRegister(0, std::make_shared<TokenResponseAdapter>()));
        QVERIFY(!StoreConfigs::adaptRegister(3, std::make_shared<JsonObjectAdapter>(7))); // id and adapter disagree
        // The refused adapter leaves no trace: neither 3, the id asked for, nor 7, the adapter's
        // own, is in the list.
        QCOMPARE(TypeAdapterRegistry::instance().registrationOrder(), QList<int>{0});
    }

    void ownAdaptersAreUsed()
    {
        StoreConfigs::registerAdapter(StoredModel::TokenResponse);
        // Comes before the KitsResponse group is registered, since a taken id is not replaced
        // afterwards.
        provideKitStoreAdapters(); // the product hands its kit adapters to the set-up
        StoreConfigs::registerAdapter(StoredModel::KitsResponse);
        // The cast gives null for an adapter of another class, so this checks which adapter holds
        // the id, not just that one does.
        QVERIFY(std::dynamic_pointer_cast<TokenResponseAdapter>(TypeAdapterRegistry::instance().adapter(0)));
        QVERIFY(std::dynamic_pointer_cast<LanguagesAdapter>(TypeAdapterRegistry::instance().adapter(14)));
        QCOMPARE(TypeAdapterRegistry::instance().adapter(10)->hashCode(), size_t(10));
    }

    void tokenAdapterRecords()
    {
        const TokenResponseAdapter adapter;
        const TokenResponse pair{QStringLiteral("t"), std::nullopt, QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC),
                                 std::nullopt};
        BinaryWriter writer;
        adapter.write(writer, pair);
        // The stored layout earlier versions wrote: every field, in index order, none as null.
        BinaryWriter expected;
        // The number of fields comes first, then for each field its index byte and its value; a
        // none value still takes up its index and counts among the 4.
        expected.writeByte(4);
        expected.writeByte(0);
        expected.writeNullableText(QStringLiteral("t"));
        expected.writeByte(1);
        expected.writeNullableText(std::nullopt);
        expected.writeByte(2);
        expected.writeNullableDateTime(pair.accessExpires);
        expected.writeByte(3);
        expected.writeNullableDateTime(std::nullopt);
        QCOMPARE(writer.bytes(), expected.bytes());
        BinaryReader reader(writer.bytes());
        QCOMPARE(adapter.read(reader), pair);

        // A record with two fields, one of them unknown: the missing ones read as none.
        BinaryWriter partial;
        partial.writeByte(2);
        partial.writeByte(1);
        partial.writeNullableText(QStringLiteral("r"));
        // No field has index 9, so its value is dropped without an error.
        partial.writeByte(9);
        partial.writeNullableText(QStringLiteral("ignored"));
        BinaryReader partialReader(partial.bytes());
        QCOMPARE(adapter.read(partialReader),
                 (TokenResponse{std::nullopt, QStringLiteral("r"), std::nullopt, std::nullopt}));

        // The count byte still promises four fields, but the last three bytes are gone, so reading
        // runs out of data.
        BinaryReader cut(writer.bytes().left(writer.bytes().size() - 3));
        try {
            (void)adapter.read(cut);
            QFAIL("a cut record must fail");
        } catch (const StoreFormatError& e) {
            // The message is compared as exact text, so rewording it breaks this test.
            QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("Not enough bytes available."));
        }
    }

    void tokenJson()
    {
        const TokenResponse none;
        // A token that is none leaves its key out altogether, while the other three are written as
        // null.
        QCOMPARE(QString::fromStdString(json::serialize(none.toJson())),
                 QStringLiteral(R"({"refresh_token":null,"access_expires":null,"refresh_expires":null})"));
        const TokenResponse read = TokenResponse::fromJson(
            json::parse(
                R"({"token":12,"refresh_token":"r","access_expires":"soon","refresh_expires":"2030-01-01T00:00:00Z"})")
                .as_object());
        // A number is taken as its text, 12 as "12", whereas the unreadable time "soon" becomes
        // none instead of failing the whole record.
        QCOMPARE(read.token, QStringLiteral("12"));
        QVERIFY(!read.accessExpires);
        QCOMPARE(read.refreshExpires, QDateTime(QDate(2030, 1, 1), QTime(0, 0), Qt::UTC));
        // Passing none does not treat all fields alike: the token is kept, but refreshExpires,
        // which was set in `read`, is cleared.
        const TokenResponse moved = read.copyWith(std::nullopt, std::nullopt);
        QCOMPARE(moved.token, read.token);
        QVERIFY(!moved.refreshExpires);
    }
};

MIRVEX_TEST(TestStoreConfigs)
#include "tst_store_configs.moc"
