/*
 * Maps the kit's settings records to and from JSON. Each record describes itself once in a static
 * field table that pairs a key with a member and, where needed, its own read or write function;
 * fromJson() and toJson() only run that table. Fields with an index of 0 or more also have a place
 * in the box store, while -1 marks JSON only. The small helpers in between supply defaults, strict
 * number reading and date text, and are plugged into the tables as function pointers.
 */
#include "product/theme/kit/kit_settings.h"

#include "core/base/clock.h"
#include "core/providers/theme_provider.h"

#include <stdexcept>

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace KitJson {

// 7,776,000 seconds are 90 days of 86,400. The clock is read on every call, so a default date
// moves along with the present. Elapsed seconds are counted, so the local time of day can shift by
// an hour across a daylight saving change.
QDateTime ninetyDaysAgo()
{
    return Clock::now().toLocalTime().addSecs(-7'776'000);
}

// An unset or invalid date becomes JSON null. A UTC time ends like "09.045Z", any other time like
// "09.045" without a zone mark, so a reader takes the latter as local time.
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

// Stricter than getByType for texts only: a text that cannot be read as a number throws, where
// getByType would quietly give nothing. Values that are not texts keep getByType's result, which
// may be empty.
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

// In this and the following overloads an unset optional becomes an explicit JSON null, while set
// values such as false, 0 or an empty text are kept as they are.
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

// The first number of each field is its index in the box-store record. Renumbering would make
// stored records load into the wrong members, so a new field needs an unused index.
const records::FieldTable<Defaults>& Defaults::fields()
{
    using records::textOrNothing;
    // Built on the first call and then shared, so the returned reference stays valid until the
    // process ends.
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

// The kit's smaller records travel inside the kit as JSON only (negative store index).
const records::FieldTable<DustModel>& DustModel::fields()
{
    using records::field;
    using records::textOrNothing;
    static const records::FieldTable<DustModel> table({
        field(-1, "quote", &DustModel::quote).from(&textOrNothing),
        field(-1, "spread", &DustModel::spread),
        field(-1, "maker_id", &DustModel::makerId),
    });
    return table;
}

DustModel DustModel::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object DustModel::toJson() const
{
    return fields().toJson(*this);
}

const records::FieldTable<AppInfo>& AppInfo::fields()
{
    using records::field;
    using records::primitiveDate;
    using records::textOrNothing;
    using A = AppInfo;
    // The two dates name a function for writing only; reading them is left to the table's standard
    // conversion for their type.
    static const records::FieldTable<AppInfo> table({
        field(-1, "name", &A::name).from(&textOrNothing),
        field(-1, "active", &A::active),
        field(-1, "exchange_id", &A::exchangeId),
        field(-1, "user_id", &A::userId),
        field(-1, "url", &A::url).from(&textOrNothing),
        field(-1, "is_trial", &A::isTrial),
        field(-1, "created_at", &A::createdAt).to(&primitiveDate),
        field(-1, "expiry", &A::expiry).to(&primitiveDate),
        field(-1, "collateral_level", &A::collateralLevel).from(&textOrNothing),
        field(-1, "type", &A::type).from(&textOrNothing),
        field(-1, "plan", &A::plan).from(&textOrNothing),
        field(-1, "period", &A::period).from(&textOrNothing),
        field(-1, "status", &A::status),
        field(-1, "initialized", &A::initialized),
    });
    return table;
}

AppInfo AppInfo::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object AppInfo::toJson() const
{
    return fields().toJson(*this);
}

// False for four plan names, compared in lower case, and true for anything else, including a
// missing plan: "Crypto" gives false, "basic" gives true.
bool AppInfo::handleUpgrade() const
{
    if (!plan)
        return true;
    const QString p = plan->toLower();
    return p != QLatin1String("crypto") && p != QLatin1String("fiat") && p != QLatin1String("boost") &&
           p != QLatin1String("enterprise");
}

namespace {

QStringList textList(const json::value& v)
{
    return BaseModel::getList<QString>(v);
}

// An empty list is written as an empty array, not as null.
json::value textListJson(const QStringList& list)
{
    json::array out;
    for (const QString& s : list)
        out.emplace_back(json::string(s.toStdString()));
    return out;
}

// The history settings' date: the kit's, or now minus 90 days.
QDateTime dateOrNinetyDaysAgo(const json::value& v)
{
    // Falls back whenever getByType yields no date, so the member always receives a value.
    const auto date = getByType<QDateTime>(v);
    return date ? *date : KitJson::ninetyDaysAgo();
}

// Wraps isoWithMillis, which takes an optional, because jsonOnly needs a function whose parameter
// is exactly the member's type.
json::value dateWithMillis(const QDateTime& date)
{
    return KitJson::isoWithMillis(date);
}

// The default is a template argument so that each variant, such as intOr<30>, is a plain function
// that fits the table's function pointer. Only a missing number is replaced: a 0 from the kit
// stays 0.
template <int Default> int intOr(const json::value& v)
{
    return getByType<int>(v).value_or(Default);
}

// Takes a reference because jsonOnly deduces one type from the member, the reader and the writer
// together; a parameter by value would not match.
json::value intJson(const int& n)
{
    return n;
}

// Gives 1.0 when there is no number, keeps a 0, and throws for a text such as "abc" through
// strictDouble.
double minimumAmountOrOne(const json::value& v)
{
    return KitJson::strictDouble(v).value_or(1.0);
}

// JSON-only fields of the kit's records that have no default form.
template <class T, class M>
records::FieldSpec<T, M> jsonOnly(std::string_view key, M T::*member, M (*from)(const json::value&),
                                  json::value (*to)(const M&))
{
    return records::custom(-1, key, member, from, to, nullptr, nullptr);
}

} // namespace

const records::FieldTable<MetaInfo>& MetaInfo::fields()
{
    using records::field;
    using records::textOrNothing;
    using M = MetaInfo;
    // The two pinned lists go through jsonOnly with their own converters, while the sort names are
    // plain optional texts.
    static const records::FieldTable<MetaInfo> table({
        field(-1, "default_sort", &M::defaultSort).from(&textOrNothing),
        jsonOnly("pinned_assets", &M::pinnedAssets, &textList, &textListJson),
        jsonOnly("pinned_markets", &M::pinnedMarkets, &textList, &textListJson),
        field(-1, "default_wallet_sort", &M::defaultWalletSort).from(&textOrNothing),
        field(-1, "default_digital_assets_sort", &M::defaultDigitalAssetsSort).from(&textOrNothing),
    });
    return table;
}

MetaInfo MetaInfo::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object MetaInfo::toJson() const
{
    return fields().toJson(*this);
}

// Sets the date at the moment of the call; the other members keep their initial values. Default
// construction alone does not set this date.
BalanceHistoryConfig BalanceHistoryConfig::makeDefault()
{
    BalanceHistoryConfig c;
    c.dateEnabled = KitJson::ninetyDaysAgo();
    return c;
}

const records::FieldTable<BalanceHistoryConfig>& BalanceHistoryConfig::fields()
{
    using records::field;
    using records::textOrNothing;
    using B = BalanceHistoryConfig;
    // The date reader never leaves a gap: a value that is no date becomes 90 days before now. Such
    // a fallback is a fixed point in time once read, and toJson() writes it out like a date from
    // the kit.
    static const records::FieldTable<BalanceHistoryConfig> table({
        field(-1, "active", &B::active),
        field(-1, "currency", &B::currency).from(&textOrNothing),
        jsonOnly("date_enabled", &B::dateEnabled, &dateOrNinetyDaysAgo, &dateWithMillis),
    });
    return table;
}

BalanceHistoryConfig BalanceHistoryConfig::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object BalanceHistoryConfig::toJson() const
{
    return fields().toJson(*this);
}

// Same rule as BalanceHistoryConfig::makeDefault(), here for enabledDate.
ReferralHistoryConfig ReferralHistoryConfig::makeDefault()
{
    ReferralHistoryConfig c;
    c.enabledDate = KitJson::ninetyDaysAgo();
    return c;
}

const records::FieldTable<ReferralHistoryConfig>& ReferralHistoryConfig::fields()
{
    using records::field;
    using records::textOrNothing;
    using R = ReferralHistoryConfig;
    // The member enabledDate belongs to the key "date_enabled". When their readers find no number,
    // the rate becomes 30, the distributor 1, the period 0 and the minimum amount 1. The three
    // integers accept a bad value and use the default, but an unreadable text in "minimum_amount"
    // throws and ends the whole read.
    static const records::FieldTable<ReferralHistoryConfig> table({
        field(-1, "active", &R::active),
        field(-1, "currency", &R::currency).from(&textOrNothing),
        jsonOnly("date_enabled", &R::enabledDate, &dateOrNinetyDaysAgo, &dateWithMillis),
        jsonOnly("earning_rate", &R::earningRate, &intOr<30>, &intJson),
        jsonOnly("distributor_id", &R::distributorId, &intOr<1>, &intJson),
        jsonOnly("earning_period", &R::earningPeriod, &intOr<0>, &intJson),
        field(-1, "minimum_amount", &R::minimumAmount).from(&minimumAmountOrOne),
    });
    return table;
}

ReferralHistoryConfig ReferralHistoryConfig::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object ReferralHistoryConfig::toJson() const
{
    return fields().toJson(*this);
}

// Only an unset currency falls back to the native one. "usdt" gives "USDT", and an empty text
// stays empty.
QString ReferralHistoryConfig::formattedCurrency() const
{
    return (currency ? *currency : ThemeProvider::formattedNativeCur()).toUpper();
}

// Indices 0 to 10 are positions in the stored record and must keep their meaning. Hence
// "defi_stake" has 10 at the end and does not sit beside "cefi_stake" at 4. The two history
// settings at 8 and 9 are records of their own, whose fields exist in JSON only.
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

const records::FieldTable<CoinCustomizationItem>& CoinCustomizationItem::fields()
{
    using records::field;
    using records::textOrNothing;
    using C = CoinCustomizationItem;
    // The markup is read strictly: a text that is no number throws out of fromJson() and is not
    // dropped as if no markup were set.
    static const records::FieldTable<CoinCustomizationItem> table({
        field(-1, "symbol", &C::symbol).from(&textOrNothing),
        field(-1, "fullname", &C::fullname).from(&textOrNothing),
        field(-1, "fee_markup", &C::feeMarkup).from(&KitJson::strictDouble),
    });
    return table;
}

CoinCustomizationItem CoinCustomizationItem::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object CoinCustomizationItem::toJson() const
{
    return fields().toJson(*this);
}

// A single switch, kept as a table like the other records so that it can be read and written in
// the same way.
const records::FieldTable<P2PConfig>& P2PConfig::fields()
{
    static const records::FieldTable<P2PConfig> table({records::field(-1, "active", &P2PConfig::active)});
    return table;
}

P2PConfig P2PConfig::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object P2PConfig::toJson() const
{
    return fields().toJson(*this);
}

} // namespace mirvex
