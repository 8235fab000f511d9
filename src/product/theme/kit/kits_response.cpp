#include "product/theme/kit/kits_response.h"

#include "product/theme/base_theme_colors.h"

#include <stdexcept>

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace {

QString keyText(json::string_view key)
{
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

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

template <class T> const T* findEntry(const QList<QPair<QString, T>>& list, const QString& key)
{
    for (const auto& entry : list) {
        if (entry.first == key)
            return &entry.second;
    }
    return nullptr;
}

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

json::object objectOrEmpty(const json::value& value)
{
    return value.is_object() ? value.get_object() : json::object{};
}

QString textOrEmpty(const json::value& value)
{
    return getByType<QString>(value).value_or(QString());
}

} // namespace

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
    KitsResponse k;
    k.logoImage = textOrEmpty(field(o, "logo_image"));
    k.description = textOrEmpty(field(o, "description"));
    k.nativeCurrency = textOrEmpty(field(o, "native_currency"));
    k.validLanguages = textOrEmpty(field(o, "valid_languages"));
    k.color = mappedColors(field(o, "color"));
    k.icons = objectOrEmpty(field(o, "icons"));
    k.defaults = BaseModel::embeddedModelFromJson(field(o, "defaults"), Defaults{});
    k.links = objectOrEmpty(field(o, "links"));
    k.strings = readStrings(field(o, "strings"));
    k.apiName = getByType<QString>(field(o, "api_name")).value_or(QStringLiteral("MIRVEX"));
    k.storedDate = getByType<QDateTime>(field(o, "storedDate"));
    k.dust = BaseModel::embeddedModelFromJson(field(o, "dust"), DustModel{});
    k.info = BaseModel::embeddedModelFromJson(field(o, "info"), AppInfo{});
    k.meta = BaseModel::embeddedModelFromJson(field(o, "meta"), MetaInfo{});
    const json::value& balance = field(o, "balance_history_config");
    k.balanceHistoryConfig = balance.is_object() ? BalanceHistoryConfig::fromJson(balance.get_object())
                                                 : BalanceHistoryConfig::makeDefault();
    const json::value& referral = field(o, "referral_history_config");
    k.referralHistoryConfig = referral.is_object() ? ReferralHistoryConfig::fromJson(referral.get_object())
                                                   : ReferralHistoryConfig::makeDefault();
    k.features = BaseModel::embeddedModelFromJson(field(o, "features"), FeaturesConfig{});
    k.coinCustomizations = readCoinCustomizations(field(o, "coin_customizations"));
    k.p2pConfig = BaseModel::embeddedModelFromJson(field(o, "p2p_config"), P2PConfig{});
    return k;
}

KitsResponse KitsResponse::fromStringJson(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const json::value v = json::parse(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
    if (!v.is_object())
        throw std::invalid_argument("kit text is not a JSON object");
    return fromJson(v.get_object());
}

json::object KitsResponse::toJson() const
{
    json::object colors;
    for (const auto& [name, palette] : color)
        colors[name.toStdString()] = palette.toJson();
    json::array texts;
    for (const LanguageChanges& l : strings)
        texts.emplace_back(l.toJson());
    json::object coins;
    for (const auto& [code, item] : coinCustomizations)
        coins[code.toStdString()] = item.toJson();

    json::object out;
    out["logo_image"] = json::string(logoImage.toStdString());
    out["description"] = json::string(description.toStdString());
    out["native_currency"] = json::string(nativeCurrency.toStdString());
    out["valid_languages"] = json::string(validLanguages.toStdString());
    out["color"] = std::move(colors);
    out["icons"] = icons;
    out["defaults"] = defaults.toJson();
    out["links"] = links;
    out["strings"] = std::move(texts);
    out["api_name"] = json::string(apiName.toStdString());
    out["storedDate"] = KitJson::isoWithMillis(storedDate);
    out["dust"] = dust.toJson();
    out["info"] = info.toJson();
    out["meta"] = meta.toJson();
    out["balance_history_config"] = balanceHistoryConfig.toJson();
    out["referral_history_config"] = referralHistoryConfig.toJson();
    out["features"] = features.toJson();
    out["coin_customizations"] = std::move(coins);
    out["p2p_config"] = p2pConfig.toJson();
    return out;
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

std::optional<LanguageChanges> KitsResponse::currentLangChanges() const
{
    const QString code = LanguagesHelpers::name(language());
    for (const LanguageChanges& l : strings) {
        if (l.language == code)
            return l;
    }
    return std::nullopt;
}

std::optional<CoinCustomizationItem> KitsResponse::findCoinCustomization(const std::optional<QString>& code) const
{
    if (!code)
        return std::nullopt;
    if (const CoinCustomizationItem* item = findEntry(coinCustomizations, code->toLower()))
        return *item;
    return std::nullopt;
}

double KitsResponse::feeMarkupValue(const std::optional<QString>& code) const
{
    const auto item = findCoinCustomization(code);
    return item && item->feeMarkup ? *item->feeMarkup : 0.0;
}

} // namespace mirvex
