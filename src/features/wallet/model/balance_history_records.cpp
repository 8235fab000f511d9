/*
 * Reads and writes balance snapshots and profit-and-loss answers, and turns them into figures and
 * display text. In the JSON, coins are objects keyed by coin code; here they become lists whose
 * entries carry the code, and writing folds them back. plLine first settles whether the answer
 * failed, then picks the period with dayFilter and lets plFigures build the text. Missing numbers
 * are written as null but count as zero in calculations and text.
 */
#include "features/wallet/model/balance_history_records.h"

#include "core/helpers/number_extensions.h"
#include "core/widgets/placeholders/data_error_text.h"
#include "features/home/model/catalogue_lookups.h"

#include <charconv>
#include <cmath>

namespace mirvex {

namespace {

// Keeps the key present with null, so a missing number stays distinct from 0 when read back.
json::value optionalNumber(const std::optional<double>& value)
{
    return value ? json::value(*value) : json::value(nullptr);
}

// The shortest plain text that reads back as the same number, with ".0" for whole numbers.
QString shortestPlain(double value)
{
    // The longest doubles in fixed notation take roughly 330 characters, so the buffer has room
    // for every value and the error code needs no check.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    // 5 comes out of to_chars as "5" and becomes "5.0"; 2.5 stays "2.5".
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

BalanceHistoryDetails BalanceHistoryDetails::fromJson(const json::object& object)
{
    return BalanceHistoryDetails{BaseModel::getByType<QString>(BaseModel::field(object, "coinCode")),
                                 BaseModel::getByType<double>(BaseModel::field(object, "original_value")),
                                 BaseModel::getByType<double>(BaseModel::field(object, "native_currency_value"))};
}

json::object BalanceHistoryDetails::toJson() const
{
    json::object out;
    out["coinCode"] = coinCode ? json::value(coinCode->toStdString()) : json::value(nullptr);
    out["original_value"] = optionalNumber(originalValue);
    out["native_currency_value"] = optionalNumber(nativeCurrencyValue);
    return out;
}

BalanceHistoryData BalanceHistoryData::fromJson(const json::object& object)
{
    BalanceHistoryData out;
    out.userId = BaseModel::getByType<qint64>(BaseModel::field(object, "user_id"));
    out.total = BaseModel::getByType<double>(BaseModel::field(object, "total"));
    if (const auto created = BaseModel::getByType<QDateTime>(BaseModel::field(object, "created_at")))
        out.createdAt = created->toLocalTime();
    const json::value& balance = BaseModel::field(object, "balance");
    if (balance.is_object()) {
        for (const auto& [key, value] : balance.get_object()) {
            // The exception leaves the whole parse: BalanceHistoryResponse::fromJson does not
            // catch it, so one bad coin entry fails the full history. A "balance" that is not an
            // object only leaves the list empty.
            if (!value.is_object())
                throw JsonTypeError("balance entry is not a JSON object");
            // The coin code exists as the key, so it is put into a copy of the entry where the
            // parser looks for it. {"btc": {"original_value": 2}} gives coinCode "btc" and
            // originalValue 2.
            json::object entry = value.get_object();
            entry["coinCode"] = json::string(key);
            out.balance << BalanceHistoryDetails::fromJson(entry);
        }
    }
    return out;
}

json::object BalanceHistoryData::toJson() const
{
    json::object coins;
    // The code turns back into the key. Entries with the same code, or several without one, share
    // a key, and the last one wins.
    for (const BalanceHistoryDetails& d : balance)
        coins[d.coinCode.value_or(QString()).toStdString()] = d.toJson();
    json::object out;
    out["user_id"] = userId ? json::value(*userId) : json::value(nullptr);
    out["balance"] = std::move(coins);
    out["total"] = optionalNumber(total);
    out["created_at"] = BaseModel::primitiveToJson(createdAt);
    return out;
}

double BalanceHistoryData::formattedVal() const
{
    if (!total)
        return 0;
    return NumberExtensions::toStringAsFixedAndRoundedWithoutComma(*total, 3).toDouble();
}

std::optional<double> BalanceHistoryData::msSince() const
{
    if (!createdAt)
        return std::nullopt;
    // Counts from the UTC epoch, so the conversion to local time in fromJson does not shift the
    // value.
    return static_cast<double>(createdAt->toMSecsSinceEpoch());
}

QString BalanceHistoryData::formattedValueStr(const QList<ConstantCoin>& coins,
                                              const std::optional<QString>& currency) const
{
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, currency);
    // A coin that is found but has no digits of its own also falls back to 4.
    const std::optional<int> digit = coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
    return NumberExtensions::toStringAsFixedAndFloored(total.value_or(0), digit.value_or(4));
}

BalanceHistoryResponse BalanceHistoryResponse::fromJson(const json::object& object)
{
    BalanceHistoryResponse out;
    // Taken as sent and not compared with the number of entries read below.
    out.count = BaseModel::getByType<qint64>(BaseModel::field(object, "count"));
    const json::value& data = BaseModel::field(object, "data");
    if (data.is_array()) {
        out.data.reserve(static_cast<qsizetype>(data.get_array().size()));
        for (const json::value& item : data.get_array())
            if (item.is_object())
                out.data << BalanceHistoryData::fromJson(item.get_object());
    }
    return out;
}

json::object BalanceHistoryResponse::toJson() const
{
    json::array list;
    for (const BalanceHistoryData& d : data)
        list.emplace_back(d.toJson());
    json::object out;
    out["count"] = count ? json::value(*count) : json::value(nullptr);
    out["data"] = std::move(list);
    return out;
}

double BalanceHistoryResponse::lastTotalBalance() const
{
    // Relies on the newest snapshot being first; the order is not checked here.
    return data.isEmpty() ? 0 : data.first().total.value_or(0);
}

double BalanceHistoryDataListExt::min(const QList<BalanceHistoryData>& list)
{
    if (list.isEmpty())
        return 0;
    // Starts from a real total, since starting from 0 would give 0 for totals 5 and 3 instead of
    // 3.
    double out = list.first().total.value_or(0);
    for (const BalanceHistoryData& d : list)
        out = std::min(out, d.total.value_or(0));
    return out;
}

double BalanceHistoryDataListExt::max(const QList<BalanceHistoryData>& list)
{
    if (list.isEmpty())
        return 0;
    // Starting from 0 would hide the answer when all totals are negative: -5 and -3 must give -3.
    double out = list.first().total.value_or(0);
    for (const BalanceHistoryData& d : list)
        out = std::max(out, d.total.value_or(0));
    return out;
}

BalancePLResponse BalancePLResponse::fromJson(const json::object& object)
{
    BalancePLResponse out;
    for (const auto& [key, value] : object) {
        if (!value.is_object())
            throw JsonTypeError("period entry is not a JSON object");
        const json::object& period = value.get_object();
        TimeFramedPL pl;
        // Coins sit beside the two totals in the same object, so any other key is taken as a coin
        // code. {"total": 5, "btc": {...}} gives total 5 and one detail for "btc".
        for (const auto& [field, content] : period) {
            if (field == "total") {
                pl.total = BaseModel::getByType<double>(content);
            } else if (field == "totalPercentage") {
                pl.totalPercentage = BaseModel::getByType<double>(content);
            } else {
                if (!content.is_object())
                    throw JsonTypeError("coin entry is not a JSON object");
                const json::object& coin = content.get_object();
                // The values follow the member order of BalancePLDetails. Swapping its two numbers
                // there would still compile and mix up amount and percentage.
                pl.details << BalancePLDetails{
                    BaseModel::getByType<double>(BaseModel::field(coin, "cumulativePNL")),
                    BaseModel::getByType<double>(BaseModel::field(coin, "cumulativePNLPercentage")),
                    QString::fromUtf8(field.data(), static_cast<qsizetype>(field.size()))};
            }
        }
        out.periods.append({QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size())), std::move(pl)});
    }
    return out;
}

json::object BalancePLResponse::toJson() const
{
    json::object out;
    for (const auto& [key, pl] : periods) {
        json::object period;
        period["total"] = optionalNumber(pl.total);
        period["totalPercentage"] = optionalNumber(pl.totalPercentage);
        // Puts the coins back beside the totals, the layout fromJson expects.
        for (const BalancePLDetails& d : pl.details)
            period[d.coinCode.value_or(QString()).toStdString()] =
                json::object{{"cumulativePNL", optionalNumber(d.cumulativePNL)},
                             {"cumulativePNLPercentage", optionalNumber(d.cumulativePNLPercentage)}};
        out[key.toStdString()] = std::move(period);
    }
    return out;
}

std::optional<TimeFramedPL> BalancePLResponse::dayFilter(DateFilterOptions::Option option) const
{
    const QString key = DateFilterOptions::answerKey(option);
    // The first entry with the key is used. An answer without the period gives nullopt, which
    // plFigures shows as zero.
    for (const auto& [k, pl] : periods)
        if (k == key)
            return pl;
    return std::nullopt;
}

PlText plFigures(const std::optional<TimeFramedPL>& figures, const std::optional<ConstantCoin>& nativeCoin,
                 const QString& native)
{
    double t = figures ? figures->total.value_or(0) : 0;
    double p = figures ? figures->totalPercentage.value_or(0) : 0;
    // NaN is neither below nor above 0, so it would get sign 0 yet still reach the text; it is
    // shown as 0 instead.
    if (std::isnan(t))
        t = 0;
    if (std::isnan(p))
        p = 0;
    PlText out;
    out.sign = t < 0 ? -1 : (t > 0 ? 1 : 0);
    ValueStringOptions options;
    options.coinDigit = nativeCoin ? ConstantCoinExtension::digit(*nativeCoin) : std::nullopt;
    // The sign comes from the total alone and the amount is passed without it, so the minus is not
    // printed twice. The percentage keeps its own sign: -3 with native "usd" ends the line with "
    // (-3.0%)usd".
    out.text = (out.sign < 0   ? QStringLiteral("-")
                : out.sign > 0 ? QStringLiteral("+")
                               : QString()) +
               QLatin1Char('$') + NumberExtensions::valueString(std::fabs(t), options) + QStringLiteral(" (") +
               shortestPlain(p) + QStringLiteral("%)") + native;
    return out;
}

PlLine plLine(const std::optional<ResponseModel<BalancePLResponse>>& response, DateFilterOptions::Option period,
              const QList<ConstantCoin>& coins, const QString& native)
{
    PlLine out;
    // A missing answer, an error and an answer without data all count as failed, and sign stays 0.
    // Only an error has a text of its own; the other two share the fixed one.
    if (!response || response->error() || !response->data()) {
        out.failed = true;
        out.text = response && response->error() ? DataErrorText::text(response->error())
                                                 : QStringLiteral("Failed to load data:\nUnknown error");
        return out;
    }
    // An unknown native currency is no failure: the figures are then built without the coin's
    // digits.
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, native);
    const PlText figures = plFigures(response->data()->dayFilter(period),
                                     coin ? std::optional<ConstantCoin>(*coin) : std::nullopt, native);
    out.text = figures.text;
    out.sign = figures.sign;
    return out;
}

} // namespace mirvex
