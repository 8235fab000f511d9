#include "product/theme/kit/kit_adapters.h"

#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"
#include "product/constants/languages.h"

#include <QSet>

#include <functional>
#include <iterator>

namespace mirvex {

namespace {

json::object readJsonObject(BinaryReader& r)
{
    json::value v = readJson(r);
    return v.is_object() ? v.as_object() : json::object{};
}

qint64 readCount(BinaryReader& r)
{
    const StoreValue v = r.readValue();
    if ((v.tag != StoreValueTag::integer && v.tag != StoreValueTag::byte) || v.integer < 0)
        throw StoreFormatError("A stored list has no length.");
    return v.integer;
}

// Reads count entries, handing each index to the entry reader; returns the indices seen.
QSet<int> readEntries(BinaryReader& r, const std::function<void(int)>& entry)
{
    QSet<int> seen;
    const int count = r.readByte();
    for (int i = 0; i < count; ++i) {
        const int index = r.readByte();
        entry(index);
        seen.insert(index);
    }
    return seen;
}

void requireAll(const QSet<int>& seen, std::initializer_list<int> required)
{
    for (int index : required) {
        if (!seen.contains(index))
            throw StoreFormatError("A required field is missing from a stored record.");
    }
}

// A nested record through its adapter: a marker (null for none), then the record.
template <class N, class A> void writeNested(BinaryWriter& w, const std::optional<N>& value)
{
    if (!value) {
        writeTag(w, StoreValueTag::null);
        return;
    }
    writeTag(w, StoreValueTag::byte);
    w.writeByte(1);
    A().write(w, *value);
}

template <class N, class A> std::optional<N> readNested(BinaryReader& r)
{
    if (r.readValue().tag == StoreValueTag::null)
        return std::nullopt;
    return A().read(r);
}

} // namespace

void ColorsResponseAdapter::write(BinaryWriter& w, const ColorsResponse& value) const
{
    w.writeByte(ColorsResponse::keyCount);
    for (int i = 0; i < ColorsResponse::keyCount; ++i) {
        w.writeByte(static_cast<std::uint8_t>(i));
        w.writeNullableText(value.text(static_cast<ColorsResponse::Key>(i)));
    }
}

ColorsResponse ColorsResponseAdapter::read(BinaryReader& r) const
{
    ColorsResponse out;
    readEntries(r, [&](int index) {
        const auto text = storeValueAsText(r.readValue());
        if (index >= 0 && index < ColorsResponse::keyCount)
            out.setText(static_cast<ColorsResponse::Key>(index), text);
    });
    return out;
}

void KitsResponseAdapter::write(BinaryWriter& w, const KitsResponse& k) const
{
    w.writeByte(20);
    const auto text = [&](int index, const QString& value) {
        w.writeByte(static_cast<std::uint8_t>(index));
        w.writeNullableText(value);
    };
    const auto asJson = [&](int index, const json::value& value) {
        w.writeByte(static_cast<std::uint8_t>(index));
        writeJson(w, value);
    };
    text(0, k.logoImage);
    text(1, k.description);
    text(2, k.nativeCurrency);
    text(3, k.validLanguages);
    w.writeByte(4);
    w.writeInteger(k.color.size());
    for (const auto& [name, palette] : k.color) {
        w.writeNullableText(name);
        ColorsResponseAdapter().write(w, palette);
    }
    asJson(5, k.icons);
    w.writeByte(6);
    writeNested<Defaults, DefaultsAdapter>(w, k.defaults);
    asJson(7, k.links);
    w.writeByte(8);
    w.writeInteger(k.strings.size());
    for (const LanguageChanges& l : k.strings)
        LanguageChangesAdapter().write(w, l);
    text(9, k.apiName);
    w.writeByte(10);
    w.writeNullableDateTime(k.storedDate);
    asJson(11, k.dust.toJson());
    asJson(13, k.info.toJson());
    asJson(14, k.meta.toJson());
    asJson(15, k.balanceHistoryConfig.toJson());
    asJson(16, k.referralHistoryConfig.toJson());
    w.writeByte(17);
    writeNested<FeaturesConfig, FeaturesConfigAdapter>(w, k.features);
    json::object coins;
    for (const auto& [code, item] : k.coinCustomizations)
        coins[code.toStdString()] = item.toJson();
    asJson(18, coins);
    asJson(19, k.p2pConfig.toJson());
    w.writeByte(12);
    w.writeNullableDateTime(k.storedDate);
}

KitsResponse KitsResponseAdapter::read(BinaryReader& r) const
{
    KitsResponse k;
    const auto text = [&] { return storeValueAsText(r.readValue()).value_or(QString()); };
    const QSet<int> seen = readEntries(r, [&](int index) {
        switch (index) {
        case 0:
            k.logoImage = text();
            break;
        case 1:
            k.description = text();
            break;
        case 2:
            k.nativeCurrency = text();
            break;
        case 3:
            k.validLanguages = text();
            break;
        case 4: {
            const qint64 n = readCount(r);
            ThemePalettes palettes;
            for (qint64 i = 0; i < n; ++i) {
                const QString name = storeValueAsText(r.readValue()).value_or(QString());
                palettes.append({name, ColorsResponseAdapter().read(r)});
            }
            k.color = std::move(palettes);
            break;
        }
        case 5:
            k.icons = readJsonObject(r);
            break;
        case 6:
            k.defaults = readNested<Defaults, DefaultsAdapter>(r).value_or(Defaults{});
            break;
        case 7:
            k.links = readJsonObject(r);
            break;
        case 8: {
            const qint64 n = readCount(r);
            QList<LanguageChanges> strings;
            for (qint64 i = 0; i < n; ++i)
                strings.append(LanguageChangesAdapter().read(r));
            k.strings = std::move(strings);
            break;
        }
        case 9:
            k.apiName = storeValueAsText(r.readValue()).value_or(QStringLiteral("MIRVEX"));
            break;
        case 10:
            k.storedDate = storeValueAsDateTime(r.readValue());
            break;
        case 11:
            k.dust = DustModel::fromJson(readJsonObject(r));
            break;
        case 13:
            k.info = AppInfo::fromJson(readJsonObject(r));
            break;
        case 14:
            k.meta = MetaInfo::fromJson(readJsonObject(r));
            break;
        case 15: {
            const json::value v = readJson(r);
            if (v.is_object())
                k.balanceHistoryConfig = BalanceHistoryConfig::fromJson(v.as_object());
            break;
        }
        case 16: {
            const json::value v = readJson(r);
            if (v.is_object())
                k.referralHistoryConfig = ReferralHistoryConfig::fromJson(v.as_object());
            break;
        }
        case 17:
            k.features = readNested<FeaturesConfig, FeaturesConfigAdapter>(r).value_or(FeaturesConfig{});
            break;
        case 18: {
            CoinCustomizations coins;
            for (const auto& kv : readJsonObject(r)) {
                if (kv.value().is_object())
                    coins.append({QString::fromUtf8(kv.key().data(), static_cast<qsizetype>(kv.key().size())),
                                  CoinCustomizationItem::fromJson(kv.value().get_object())});
            }
            k.coinCustomizations = std::move(coins);
            break;
        }
        case 19:
            k.p2pConfig = P2PConfig::fromJson(readJsonObject(r));
            break;
        default: // 12 repeats the stored date; unknown indices carry one value
            (void)r.readValue();
            break;
        }
    });
    requireAll(seen, {4, 8, 18});
    return k;
}

void provideKitStoreAdapters()
{
    StoreConfigs::provideAdapter(StoreConfigs::languages, [] { return std::make_shared<LanguagesAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::kitsResponse, [] { return std::make_shared<KitsResponseAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::colorsResponse,
                                 [] { return std::make_shared<ColorsResponseAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::defaults, [] { return std::make_shared<DefaultsAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::languageChanges,
                                 [] { return std::make_shared<LanguageChangesAdapter>(); });
    StoreConfigs::provideAdapter(StoreConfigs::featuresConfig,
                                 [] { return std::make_shared<FeaturesConfigAdapter>(); });
}

} // namespace mirvex
