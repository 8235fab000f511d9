#include "product/theme/kit/kit_settings.h"

#include "core/base/clock.h"
#include "core/providers/theme_provider.h"

#include <stdexcept>

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace KitJson {

QDateTime ninetyDaysAgo()
{
    return Clock::now().toLocalTime().addSecs(-7'776'000);
}

json::value isoWithMillis(const std::optional<QDateTime>& value)
{
    if (!value || !value->isValid())
        return nullptr;
    const bool utc = value->timeSpec() == Qt::UTC;
    QString text = value->toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.zzz"));
    if (utc)
        text += QLatin1Char('Z');
    return json::string(text.toStdString());
}

std::optional<double> strictDouble(const json::value& value)
{
    if (value.is_string()) {
        const auto parsed = getByType<double>(value);
        if (!parsed)
            throw std::invalid_argument("not a number: " + std::string(value.get_string()));
        return parsed;
    }
    return getByType<double>(value);
}

json::value nullable(const std::optional<QString>& v)
{
    return v ? json::value(json::string(v->toStdString())) : json::value(nullptr);
}

json::value nullable(const std::optional<bool>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

json::value nullable(const std::optional<qint64>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

json::value nullable(const std::optional<double>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

} // namespace KitJson

using KitJson::nullable;

const records::FieldTable<Defaults>& Defaults::fields()
{
    using records::textOrNothing;
    static const records::FieldTable<Defaults> table(
        {
            records::field(0, "theme", &Defaults::theme).from(&textOrNothing),
            records::field(1, "country", &Defaults::country).from(&textOrNothing),
            records::field(2, "language", &Defaults::language).from(&textOrNothing),
        },
        {.absent = {}, .omitNulls = false, .skipUnknown = true});
    return table;
}

Defaults Defaults::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Defaults::toJson() const
{
    return fields().toJson(*this);
}

DustModel DustModel::fromJson(const json::object& o)
{
    return DustModel{getByType<QString>(field(o, "quote")), getByType<qint64>(field(o, "spread")),
                     getByType<qint64>(field(o, "maker_id"))};
}

json::object DustModel::toJson() const
{
    return json::object{{"quote", nullable(quote)}, {"spread", nullable(spread)}, {"maker_id", nullable(makerId)}};
}

AppInfo AppInfo::fromJson(const json::object& o)
{
    AppInfo a;
    a.name = getByType<QString>(field(o, "name"));
    a.active = getByType<bool>(field(o, "active"));
    a.exchangeId = getByType<qint64>(field(o, "exchange_id"));
    a.userId = getByType<qint64>(field(o, "user_id"));
    a.url = getByType<QString>(field(o, "url"));
    a.isTrial = getByType<bool>(field(o, "is_trial"));
    a.createdAt = getByType<QDateTime>(field(o, "created_at"));
    a.expiry = getByType<QDateTime>(field(o, "expiry"));
    a.collateralLevel = getByType<QString>(field(o, "collateral_level"));
    a.type = getByType<QString>(field(o, "type"));
    a.plan = getByType<QString>(field(o, "plan"));
    a.period = getByType<QString>(field(o, "period"));
    a.status = getByType<bool>(field(o, "status"));
    a.initialized = getByType<bool>(field(o, "initialized"));
    return a;
}

json::object AppInfo::toJson() const
{
    return json::object{{"name", nullable(name)},
                        {"active", nullable(active)},
                        {"exchange_id", nullable(exchangeId)},
                        {"user_id", nullable(userId)},
                        {"url", nullable(url)},
                        {"is_trial", nullable(isTrial)},
                        {"created_at", BaseModel::primitiveToJson(createdAt)},
                        {"expiry", BaseModel::primitiveToJson(expiry)},
                        {"collateral_level", nullable(collateralLevel)},
                        {"type", nullable(type)},
                        {"plan", nullable(plan)},
                        {"period", nullable(period)},
                        {"status", nullable(status)},
                        {"initialized", nullable(initialized)}};
}

bool AppInfo::handleUpgrade() const
{
    if (!plan)
        return true;
    const QString p = plan->toLower();
    return p != QLatin1String("crypto") && p != QLatin1String("fiat") && p != QLatin1String("boost") &&
           p != QLatin1String("enterprise");
}

MetaInfo MetaInfo::fromJson(const json::object& o)
{
    MetaInfo m;
    m.defaultSort = getByType<QString>(field(o, "default_sort"));
    m.pinnedAssets = BaseModel::getList<QString>(field(o, "pinned_assets"));
    m.pinnedMarkets = BaseModel::getList<QString>(field(o, "pinned_markets"));
    m.defaultWalletSort = getByType<QString>(field(o, "default_wallet_sort"));
    m.defaultDigitalAssetsSort = getByType<QString>(field(o, "default_digital_assets_sort"));
    return m;
}

namespace {

json::array textList(const QStringList& list)
{
    json::array out;
    for (const QString& s : list)
        out.emplace_back(json::string(s.toStdString()));
    return out;
}

} // namespace

json::object MetaInfo::toJson() const
{
    return json::object{{"default_sort", nullable(defaultSort)},
                        {"pinned_assets", textList(pinnedAssets)},
                        {"pinned_markets", textList(pinnedMarkets)},
                        {"default_wallet_sort", nullable(defaultWalletSort)},
                        {"default_digital_assets_sort", nullable(defaultDigitalAssetsSort)}};
}

BalanceHistoryConfig BalanceHistoryConfig::makeDefault()
{
    BalanceHistoryConfig c;
    c.dateEnabled = KitJson::ninetyDaysAgo();
    return c;
}

BalanceHistoryConfig BalanceHistoryConfig::fromJson(const json::object& o)
{
    BalanceHistoryConfig c;
    c.active = getByType<bool>(field(o, "active")).value_or(false);
    c.currency = getByType<QString>(field(o, "currency"));
    const auto date = getByType<QDateTime>(field(o, "date_enabled"));
    c.dateEnabled = date ? *date : KitJson::ninetyDaysAgo();
    return c;
}

json::object BalanceHistoryConfig::toJson() const
{
    return json::object{
        {"active", active}, {"currency", nullable(currency)}, {"date_enabled", KitJson::isoWithMillis(dateEnabled)}};
}

ReferralHistoryConfig ReferralHistoryConfig::makeDefault()
{
    ReferralHistoryConfig c;
    c.enabledDate = KitJson::ninetyDaysAgo();
    return c;
}

ReferralHistoryConfig ReferralHistoryConfig::fromJson(const json::object& o)
{
    ReferralHistoryConfig c = makeDefault();
    c.active = getByType<bool>(field(o, "active")).value_or(false);
    c.currency = getByType<QString>(field(o, "currency"));
    if (const auto date = getByType<QDateTime>(field(o, "date_enabled")))
        c.enabledDate = *date;
    c.earningRate = getByType<int>(field(o, "earning_rate")).value_or(30);
    c.distributorId = getByType<int>(field(o, "distributor_id")).value_or(1);
    c.earningPeriod = getByType<int>(field(o, "earning_period")).value_or(0);
    c.minimumAmount = KitJson::strictDouble(field(o, "minimum_amount")).value_or(1.0);
    return c;
}

json::object ReferralHistoryConfig::toJson() const
{
    return json::object{{"active", active},
                        {"currency", nullable(currency)},
                        {"date_enabled", KitJson::isoWithMillis(enabledDate)},
                        {"earning_rate", earningRate},
                        {"distributor_id", distributorId},
                        {"earning_period", earningPeriod},
                        {"minimum_amount", minimumAmount}};
}

QString ReferralHistoryConfig::formattedCurrency() const
{
    return (currency ? *currency : ThemeProvider::formattedNativeCur()).toUpper();
}

const records::FieldTable<FeaturesConfig>& FeaturesConfig::fields()
{
    using records::field;
    static const records::FieldTable<FeaturesConfig> table(
        {
            field(0, "apps", &FeaturesConfig::apps),
            field(1, "chat", &FeaturesConfig::chat),
            field(2, "home_page", &FeaturesConfig::homePage),
            field(3, "pro_trade", &FeaturesConfig::proTrade),
            field(4, "cefi_stake", &FeaturesConfig::cefiStake),
            field(5, "stake_page", &FeaturesConfig::stakePage),
            field(6, "quick_trade", &FeaturesConfig::quickTrade),
            field(7, "ultimate_fiat", &FeaturesConfig::ultimateFiat),
            field(8, "balance_history_config", &FeaturesConfig::balanceHistoryConfig),
            field(9, "referral_history_config", &FeaturesConfig::referralHistoryConfig),
            field(10, "defi_stake", &FeaturesConfig::defiStake),
        },
        {.absent = {}, .omitNulls = false, .skipUnknown = true});
    return table;
}

FeaturesConfig FeaturesConfig::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object FeaturesConfig::toJson() const
{
    return fields().toJson(*this);
}

CoinCustomizationItem CoinCustomizationItem::fromJson(const json::object& o)
{
    return CoinCustomizationItem{getByType<QString>(field(o, "symbol")), getByType<QString>(field(o, "fullname")),
                                 KitJson::strictDouble(field(o, "fee_markup"))};
}

json::object CoinCustomizationItem::toJson() const
{
    return json::object{
        {"symbol", nullable(symbol)}, {"fullname", nullable(fullname)}, {"fee_markup", nullable(feeMarkup)}};
}

P2PConfig P2PConfig::fromJson(const json::object& o)
{
    return P2PConfig{getByType<bool>(field(o, "active")).value_or(false)};
}

json::object P2PConfig::toJson() const
{
    return json::object{{"active", active}};
}

} // namespace mirvex
