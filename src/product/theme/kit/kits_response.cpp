/*
 * Converts an exchange's kit to and from JSON and a binary stored record, and answers lookups on
 * the result. One field table drives both forms: its entries join a member to a stored slot and a
 * JSON key, and the helpers before it supply the conversions that plain fields cannot do. Reading
 * JSON completes the palettes with built-in ones, while stored palettes are taken as written.
 * Palettes and coin customisations are lists of pairs searched from the front.
 */
#include "product/theme/kit/kits_response.h"

#include "product/theme/base_theme_colors.h"
#include "product/theme/kit/kit_adapters.h"

#include <stdexcept>

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace {

QString keyText(json::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// Replaces the value of an existing key in place, so the entry keeps its position, and appends
// only a new key. This keeps a key from appearing twice.
template <class T> void setEntry(QList<QPair<QString, T>>& list, const QString& key, T value)
{
    for (auto& entry : list) {
        if (entry.first == key) {
            entry.second = std::move(value);
            return;
        }
    }
    list.append({key, std::move(value)});
}

// Compares keys exactly, case included. The pointer leads into the list itself, so it is valid
// only until the list is changed or destroyed.
template <class T> const T* findEntry(const QList<QPair<QString, T>>& list, const QString& key)
{
    for (const auto& entry : list) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

// Takes an object keyed by language or an array of objects. A bad entry throws in the first shape
// but is skipped in the second, and only the second passes through LanguageChanges::fromJson,
// which normalises the language name. Other values, null included, give an empty list.
QList<LanguageChanges> readStrings(const json::value& value)
{
    QList<LanguageChanges> out;
    if (value.is_object()) {
        // One entry per language key, the key kept as sent.
        for (const auto& kv : value.get_object()) {
            if (!kv.value().is_object())
                throw std::invalid_argument("kit texts of a language are not an object");
            out.append(LanguageChanges{keyText(kv.key()), kv.value().get_object()});
        }
    } else if (value.is_array()) {
        for (const json::value& item : value.get_array()) {
            if (item.is_object())
                out.append(LanguageChanges::fromJson(item.get_object()));
        }
    }
    return out;
}

// A value that is not an object counts as no customisations, but one bad entry inside an object
// throws and rejects the whole list.
CoinCustomizations readCoinCustomizations(const json::value& value)
{
    CoinCustomizations out;
    if (!value.is_object())
        return out;
    for (const auto& kv : value.get_object()) {
        if (!kv.value().is_object())
            throw std::invalid_argument("coin customisation is not an object");
        out.append({keyText(kv.key()), CoinCustomizationItem::fromJson(kv.value().get_object())});
    }
    return out;
}

// The kit's own forms of its members. Sub-records with an adapter of their own are stored through it; the
// others travel as their JSON text.
json::object readJsonObject(BinaryReader& r)
{
    json::object out;
    records::Codec<json::object>::read(r, out);
    return out;
}

template <class N> N embedded(const json::value& v)
{
    return BaseModel::embeddedModelFromJson(v, N{});
}

template <class N> json::value asJson(const N& m)
{
    return m.toJson();
}

template <class N> void writeAsJson(BinaryWriter& w, const N& m)
{
    writeJson(w, m.toJson());
}

template <class N> void readAsJson(BinaryReader& r, N& m)
{
    m = N::fromJson(readJsonObject(r));
}

// A sub-record through its table: a marker byte, then the record.
template <class N> void writeMarked(BinaryWriter& w, const N& m)
{
    records::writeNested(w, std::optional<N>(m));
}

template <class N> void readMarked(BinaryReader& r, N& m)
{
    std::optional<N> read;
    records::readNested(r, read);
    m = read.value_or(N{});
}

// A history setting: its default when the kit has none.
template <class N> N historyConfig(const json::value& v)
{
    // Null takes makeDefault() rather than N{}, because a default-built record would leave the
    // start date unset.
    return v.is_object() ? N::fromJson(v.get_object()) : N::makeDefault();
}

// The value is read before its kind is tested, so the reader moves past it either way. If it is
// not an object, m keeps what it held, which in a new KitsResponse is makeDefault().
template <class N> void readHistoryConfig(BinaryReader& r, N& m)
{
    const json::value v = readJson(r);
    if (v.is_object())
        m = N::fromJson(v.as_object());
}

json::value palettesToJson(const ThemePalettes& palettes)
{
    json::object colors;
    for (const auto& [name, palette] : palettes)
        colors[name.toStdString()] = palette.toJson();
    return colors;
}

// The count comes first and each name precedes its palette, the order readPalettes relies on: two
// palettes give 2, name, palette, name, palette.
void writePalettes(BinaryWriter& w, const ThemePalettes& palettes)
{
    w.writeInteger(palettes.size());
    for (const auto& [name, palette] : palettes) {
        w.writeNullableText(name);
        ColorsResponseAdapter().write(w, palette);
    }
}

// The count may be tagged integer or byte, and zero is a valid empty list. A negative number or
// another tag throws before the caller's loop starts.
qint64 readCount(BinaryReader& r)
{
    const StoreValue v = r.readValue();
    if ((v.tag != StoreValueTag::integer && v.tag != StoreValueTag::byte) || v.integer < 0)
        throw StoreFormatError("A stored list has no length.");
    return v.integer;
}

// Fills a local list and moves it over at the end, so a throw halfway leaves the caller's palettes
// as they were.
void readPalettes(BinaryReader& r, ThemePalettes& palettes)
{
    const qint64 n = readCount(r);
    ThemePalettes out;
    for (qint64 i = 0; i < n; ++i) {
        const QString name = storeValueAsText(r.readValue()).value_or(QString());
        out.append({name, ColorsResponseAdapter().read(r)});
    }
    palettes = std::move(out);
}

// Writes the array shape even when the kit came in the object shape: a kit's {"en": {...}} goes
// out as one array item holding its language and changes. readStrings takes both.
json::value stringsToJson(const QList<LanguageChanges>& strings)
{
    json::array texts;
    for (const LanguageChanges& l : strings)
        texts.emplace_back(l.toJson());
    return texts;
}

json::value coinsToJson(const CoinCustomizations& coins)
{
    json::object out;
    for (const auto& [code, item] : coins)
        out[code.toStdString()] = item.toJson();
    return out;
}

void writeCoins(BinaryWriter& w, const CoinCustomizations& coins)
{
    writeJson(w, coinsToJson(coins));
}

// A stored entry that is not an object is left out.
void readCoins(BinaryReader& r, CoinCustomizations& coins)
{
    CoinCustomizations out;
    // readJsonObject returns by value; the loop keeps that temporary alive to its end, and keyText
    // copies each key out of it.
    for (const auto& kv : readJsonObject(r)) {
        if (kv.value().is_object())
            out.append({keyText(kv.key()), CoinCustomizationItem::fromJson(kv.value().get_object())});
    }
    coins = std::move(out);
}

// The fallback equals the one in readApiName and the member's initial value; change the three
// together, or a nameless kit will differ by how it was read.
QString apiNameOrDefault(const json::value& v)
{
    return getByType<QString>(v).value_or(QStringLiteral("MIRVEX"));
}

void readApiName(BinaryReader& r, QString& name)
{
    name = storeValueAsText(r.readValue()).value_or(QStringLiteral("MIRVEX"));
}

// The stored date's repeat at the record's end is written for older readers and never read.
void skipValue(BinaryReader& r, std::optional<QDateTime>&)
{
    (void)r.readValue();
}

} // namespace

// A custom entry lists, after the member, its JSON reader, JSON writer, store writer and store
// reader. The last two must agree on the stored form: writeAsJson goes with readAsJson or
// readHistoryConfig, writeMarked with readMarked.
const records::FieldTable<KitsResponse>& KitsResponse::fields()
{
    using K = KitsResponse;
    using records::custom;
    using records::field;
    // Slot 12 stands last, after 19, and repeats storedDate with an empty JSON key. Its reader
    // takes the value from the stream but drops it, so it leaves the member alone.
    static const records::FieldTable<KitsResponse> table(
        {
            field(0, "logo_image", &K::logoImage),
            field(1, "description", &K::description),
            field(2, "native_currency", &K::nativeCurrency),
            field(3, "valid_languages", &K::validLanguages),
            custom(4, "color", &K::color, &K::mappedColors, &palettesToJson, &writePalettes, &readPalettes).required(),
            field(5, "icons", &K::icons),
            custom(6, "defaults", &K::defaults, &embedded<Defaults>, &asJson<Defaults>, &writeMarked<Defaults>,
                   &readMarked<Defaults>),
            field(7, "links", &K::links),
            custom(8, "strings", &K::strings, &readStrings, &stringsToJson, &records::writeList<LanguageChanges>,
                   &records::readList<LanguageChanges>)
                .required(),
            field(9, "api_name", &K::apiName)
                .from(&apiNameOrDefault)
                .store(&records::Codec<QString>::write, &readApiName),
            field(10, "storedDate", &K::storedDate).to(&KitJson::isoWithMillis),
            custom(11, "dust", &K::dust, &embedded<DustModel>, &asJson<DustModel>, &writeAsJson<DustModel>,
                   &readAsJson<DustModel>),
            custom(13, "info", &K::info, &embedded<AppInfo>, &asJson<AppInfo>, &writeAsJson<AppInfo>,
                   &readAsJson<AppInfo>),
            custom(14, "meta", &K::meta, &embedded<MetaInfo>, &asJson<MetaInfo>, &writeAsJson<MetaInfo>,
                   &readAsJson<MetaInfo>),
            custom(15, "balance_history_config", &K::balanceHistoryConfig, &historyConfig<BalanceHistoryConfig>,
                   &asJson<BalanceHistoryConfig>, &writeAsJson<BalanceHistoryConfig>,
                   &readHistoryConfig<BalanceHistoryConfig>),
            custom(16, "referral_history_config", &K::referralHistoryConfig, &historyConfig<ReferralHistoryConfig>,
                   &asJson<ReferralHistoryConfig>, &writeAsJson<ReferralHistoryConfig>,
                   &readHistoryConfig<ReferralHistoryConfig>),
            custom(17, "features", &K::features, &embedded<FeaturesConfig>, &asJson<FeaturesConfig>,
                   &writeMarked<FeaturesConfig>, &readMarked<FeaturesConfig>),
            custom(18, "coin_customizations", &K::coinCustomizations, &readCoinCustomizations, &coinsToJson,
                   &writeCoins, &readCoins)
                .required(),
            custom(19, "p2p_config", &K::p2pConfig, &embedded<P2PConfig>, &asJson<P2PConfig>, &writeAsJson<P2PConfig>,
                   &readAsJson<P2PConfig>),
            field(12, "", &K::storedDate).store(&records::Codec<std::optional<QDateTime>>::write, &skipValue),
        },
        {.absent = {}, .omitNulls = false, .skipUnknown = true, .tableOrder = true});
    return table;
}

// With null or an empty object the result is "dark" followed by "white", both built in. When the
// kit sends "light", that palette is merged with the light base and no "white" is added.
ThemePalettes KitsResponse::mappedColors(const json::value& color)
{
    ThemePalettes map;
    if (color.is_object()) {
        for (const auto& kv : color.get_object()) {
            if (!kv.value().is_object())
                throw std::invalid_argument("kit palette is not an object");
            setEntry(map, keyText(kv.key()), ColorsResponse::fromJson(kv.value().get_object()));
        }
    }
    const QString dark = QStringLiteral("dark");
    // sent points into map, so the merged palette is computed in full before setEntry overwrites
    // the entry it came from. The key exists here, so nothing is appended and the order is kept.
    if (const ColorsResponse* sent = findEntry(map, dark))
        setEntry(map, dark, sent->mergeWith(BaseThemeColors::darkColors()));
    else
        setEntry(map, dark, BaseThemeColors::darkColors());
    const QString light = QStringLiteral("light");
    if (const ColorsResponse* sent = findEntry(map, light))
        setEntry(map, light, sent->mergeWith(BaseThemeColors::lightColors()));
    else
        setEntry(map, QStringLiteral("white"), BaseThemeColors::lightColors());
    return map;
}

KitsResponse KitsResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

KitsResponse KitsResponse::fromStringJson(const QString& text)
{
    // The parser gets a view into these bytes, so they need a named local that lives until parsing
    // is done.
    const QByteArray utf8 = text.toUtf8();
    const json::value v = json::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!v.is_object())
        throw std::invalid_argument("kit text is not a JSON object");
    return fromJson(v.get_object());
}

json::object KitsResponse::toJson() const
{
    return fields().toJson(*this);
}

QString KitsResponse::toStringJson() const
{
    return BaseModel::jsonText(toJson());
}

const ColorsResponse* KitsResponse::palette(const QString& themeName) const
{
    return findEntry(color, themeName);
}

Languages KitsResponse::language() const
{
    return LanguagesHelpers::fromName(defaults.language).value_or(Languages::en);
}

// Compares the name of language() with each entry's language exactly, so an entry under another
// spelling is not found. The first match wins and is returned as a copy.
std::optional<LanguageChanges> KitsResponse::currentLangChanges() const
{
    const QString code = LanguagesHelpers::name(language());
    for (const LanguageChanges& l : strings) {
        if (l.language == code)
            return l;
    }
    return std::nullopt;
}

// Only the code is lower-cased, not the keys: "BTC" searches for the key "btc". An unset code
// finds nothing.
std::optional<CoinCustomizationItem> KitsResponse::findCoinCustomization(const std::optional<QString>& code) const
{
    if (!code)
        return std::nullopt;
    if (const CoinCustomizationItem* item = findEntry(coinCustomizations, code->toLower()))
        return *item;
    return std::nullopt;
}

// The result 0.0 covers no code, no entry for the code, and an entry without a markup, as well as
// a markup of zero.
double KitsResponse::feeMarkupValue(const std::optional<QString>& code) const
{
    const auto item = findCoinCustomization(code);
    return item && item->feeMarkup ? *item->feeMarkup : 0.0;
}

} // namespace mirvex
