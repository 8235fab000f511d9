/*
 * Turns transfer, order, trade, session and login records into maps of ready cell texts and flags.
 * Small helpers format amounts, icons and times, one function per record kind builds a row from
 * them, and the list functions call it once per record. Coins and pairs from the catalogue supply
 * names, pictures and digit counts; a record whose coin or pair is not found still gets a row,
 * with fallbacks. Nothing is kept between calls, so the same records, catalogue and time give the
 * same order of rows.
 */
#include "features/history/view/history_rows.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/localisation/translations.h"
#include "core/widgets/phone/phone_country.h"
#include "features/history/helpers/history_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "product/constants/icon_keys.h"

#include <algorithm>

namespace mirvex::HistoryRows {

namespace {

// A missing text and an empty one look the same in the cell: both become "-".
QString orDash(const std::optional<QString>& text)
{
    return text && !text->isEmpty() ? *text : QStringLiteral("-");
}

// The coin may be null: the icon is then chosen by the code alone, without the coin's own picture.
// An empty code gives an empty address.
QString coinIconOf(const QString& code, const ConstantCoin* coin)
{
    if (code.isEmpty())
        return {};
    return IconKeys::coinIcon(code.toLower(), coin ? HistoryHelpers::ownPicture(coin->logo) : std::nullopt);
}

// The amount with the coin's digits and its code, upper case.
QString coinAmount(const std::optional<double>& value, const ConstantCoin* coin, const QString& code)
{
    // Without a catalogue coin the options keep their default digits, so the amount is still
    // shown.
    ValueStringOptions options;
    if (coin)
        options.coinDigit = ConstantCoinExtension::digit(*coin);
    return (NumberExtensions::valueString(value, options) + QLatin1Char(' ') + code).toUpper();
}

// Upper-cases the whole text, so a unit of "usdt" reads "USDT". The blank is added even for an
// empty unit.
QString pairAmount(const std::optional<double>& value, int digits, const QString& unit)
{
    ValueStringOptions options;
    options.coinDigit = digits;
    return (NumberExtensions::valueString(value, options) + QLatin1Char(' ') + unit).toUpper();
}

// Decimal places for the price and size of a pair. The 8s stay in force when the pair is not in
// the catalogue.
struct PairDigits
{
    int price = 8;
    int size = 8;
    bool known = false;
};

PairDigits digitsOf(const QList<ConstantPair>& pairs, const std::optional<QString>& symbol)
{
    PairDigits out;
    if (const ConstantPair* pair = ConstantPairListExtensions::findPair(pairs, symbol)) {
        out.price = PairHelper::priceDigit(*pair);
        out.size = PairHelper::sizeDigit(*pair);
        out.known = true;
    }
    return out;
}

QString shownTime(const std::optional<QDateTime>& time)
{
    return convertDefault(time);
}

// Sorts by descending time. A missing time counts as now, and the same now serves every
// comparison, which keeps the order consistent while sorting. With now at 12:00, the times 11:00,
// none and 13:00 come out as 13:00, none, 11:00. Equal times keep the order they came in.
template <class T, class TimeOf> void newestFirst(QList<T>& list, const QDateTime& now, TimeOf timeOf)
{
    std::stable_sort(list.begin(), list.end(),
                     [&](const T& a, const T& b) { return timeOf(a).value_or(now) > timeOf(b).value_or(now); });
}

} // namespace

// The order of the tests decides: status is looked at first, so a record with status and rejected
// both set is "complete". Whatever neither test catches is "pending".
QString statusKey(const DepositWithdrawData& record)
{
    if (record.status)
        return QStringLiteral("complete");
    if (record.dismissed || record.rejected)
        return QStringLiteral("rejected");
    return QStringLiteral("pending");
}

QVariantMap transfer(const DepositWithdrawData& record, const QList<ConstantCoin>& coins)
{
    const QString code = record.currency.value_or(QString());
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, record.currency);
    const QString address = record.address.value_or(QString());
    // The words "mint" and "burn" can stand in the address field, in any case. They are no address
    // to show, so showAddress turns false and the address cell is emptied below.
    const bool burnt = address.compare(QLatin1String("mint"), Qt::CaseInsensitive) == 0 ||
                       address.compare(QLatin1String("burn"), Qt::CaseInsensitive) == 0;
    QVariantMap row;
    // A missing id becomes an invalid QVariant, which QML reads as undefined, and so differs from
    // an id of 0.
    row[QStringLiteral("id")] = record.id ? QVariant(*record.id) : QVariant();
    row[QStringLiteral("coinName")] = coin ? ConstantCoinExtension::fullname(*coin).value_or(QString()) : QString();
    row[QStringLiteral("coinIcon")] = coin ? coinIconOf(code, coin) : QString();
    row[QStringLiteral("status")] = statusKey(record);
    row[QStringLiteral("amount")] = coinAmount(record.amount, coin, code);
    row[QStringLiteral("fee")] = record.fee ? coinAmount(record.fee, coin, code) : QStringLiteral("-");
    // A missing creation time is a dash here, while the other row kinds hand the missing time on
    // to convertDefault.
    row[QStringLiteral("time")] = record.createdAt ? shownTime(record.createdAt) : QStringLiteral("-");
    row[QStringLiteral("category")] = orDash(record.category);
    row[QStringLiteral("network")] = orDash(record.network ? std::optional(record.network->toUpper()) : std::nullopt);
    // These flags come from the record's own methods, not from the statusKey text. The action key
    // follows the same isPending test that HistoryScreenState::transferAction uses, so label and
    // action must change together.
    row[QStringLiteral("pending")] = record.isPending();
    row[QStringLiteral("canceled")] = record.isCanceled();
    row[QStringLiteral("action")] = record.isPending() ? QStringLiteral("CANCEL") : QStringLiteral("view");
    row[QStringLiteral("showAddress")] = !burnt;
    row[QStringLiteral("address")] = burnt ? QString() : address;
    row[QStringLiteral("transactionId")] = record.transactionId.value_or(QString());
    row[QStringLiteral("explorer")] = HistoryHelpers::extractExplorerName(record.network).value_or(QString());
    // The network as the exchange sent it, beside the upper-case text for display above.
    row[QStringLiteral("networkKey")] = record.network.value_or(QString());
    return row;
}

QVariantMap order(const OrderResponseData& record, const QList<ConstantPair>& pairs, const QList<ConstantCoin>& coins)
{
    const QString symbol = record.symbol.value_or(QString());
    const QString first = firstCoin(symbol);
    const QString second = secondCoin(symbol);
    // Size is shown with the pair's size digits in the first coin; price, average and amount use
    // the price digits in the second.
    const PairDigits digits = digitsOf(pairs, record.symbol);
    QVariantMap row;
    row[QStringLiteral("pair")] = symbol.toUpper();
    row[QStringLiteral("coinIcon")] = coinIconOf(first, CoinListHelper::findCoin(coins, first));
    // A set stop puts "Stop " before the type, so a stop order stays distinct from a plain one of
    // the same type.
    row[QStringLiteral("type")] =
        (record.stop ? QStringLiteral("Stop ") : QString()) + capitalize(record.type.value_or(QString()));
    row[QStringLiteral("side")] = capitalize(record.side.value_or(QString()));
    row[QStringLiteral("sell")] =
        record.side.value_or(QString()).compare(QLatin1String("sell"), Qt::CaseInsensitive) == 0;
    row[QStringLiteral("size")] = pairAmount(record.size, digits.size, first);
    row[QStringLiteral("price")] = pairAmount(record.price, digits.price, second);
    row[QStringLiteral("average")] = pairAmount(record.average, digits.price, second);
    // Multiplied as decimals because doubles add binary error: 0.1 times 3 is 0.3 here but
    // 0.30000000000000004 in doubles. A missing price or size counts as zero and makes the amount
    // zero.
    const auto price = NumberExtensions::toDecimal(record.price).value_or(Decimal());
    const auto size = NumberExtensions::toDecimal(record.size).value_or(Decimal());
    row[QStringLiteral("amount")] = pairAmount(NumberExtensions::toNearestDouble(price * size), digits.price, second);
    // The filled share is filled divided by size. It is put into the translated text here, when
    // the row is made, so the view gets a finished text and not a key.
    row[QStringLiteral("filled")] = Translations::instance()->tr(
        QStringLiteral("FULLFILLED"),
        {NumberExtensions::safeMultiplyStr(NumberExtensions::safeDiv(record.filled, record.size))});
    row[QStringLiteral("status")] = capitalize(record.status.value_or(QString()));
    row[QStringLiteral("time")] = shownTime(record.createdAt);
    return row;
}

QVariantMap trade(const UsertradeData& record, const QList<ConstantPair>& pairs, const QList<ConstantCoin>& coins)
{
    const QString symbol = record.symbol.value_or(QString());
    const QString first = firstCoin(symbol);
    const QString second = secondCoin(symbol);
    // Only trades against usdt name the unit after price and amount; for other second coins the
    // number stands without one.
    const bool usdt = second.compare(QLatin1String("usdt"), Qt::CaseInsensitive) == 0;
    const PairDigits digits = digitsOf(pairs, record.symbol);
    const ConstantCoin* firstCoinRecord = CoinListHelper::findCoin(coins, first);
    QVariantMap row;
    row[QStringLiteral("pair")] = symbol.toUpper();
    row[QStringLiteral("coinIcon")] = coinIconOf(first, firstCoinRecord);
    // A trade without an order id, or with an empty one, is marked as a quick trade.
    row[QStringLiteral("quickTrade")] = !record.orderId || record.orderId->isEmpty();
    row[QStringLiteral("side")] = capitalize(record.side.value_or(QString()));
    row[QStringLiteral("sell")] =
        record.side.value_or(QString()).compare(QLatin1String("sell"), Qt::CaseInsensitive) == 0;
    row[QStringLiteral("size")] = pairAmount(record.size, digits.size, first);
    row[QStringLiteral("price")] = pairAmount(record.price, digits.price, usdt ? second : QString());
    // The amount is a decimal product as in order(), with a missing factor taken as zero.
    const auto price = NumberExtensions::toDecimal(record.price).value_or(Decimal());
    const auto size = NumberExtensions::toDecimal(record.size).value_or(Decimal());
    row[QStringLiteral("amount")] =
        pairAmount(NumberExtensions::toNearestDouble(price * size), digits.price, usdt ? second : QString());
    row[QStringLiteral("fee")] = coinAmount(record.fee, firstCoinRecord, record.feeCoin.value_or(QString()));
    row[QStringLiteral("time")] = shownTime(record.timestamp);
    return row;
}

// A missing count is taken as 0 and therefore reads as success.
QString attemptText(const std::optional<qint64>& attempt)
{
    const qint64 count = attempt.value_or(0);
    return count != 0 ? QStringLiteral("Failed login: %1x").arg(count) : QStringLiteral("✓ Success");
}

QString countryText(const std::optional<QString>& code)
{
    const std::optional<PhoneCountry> country = countryFromCode(code);
    return country ? country->flag + country->name : QString();
}

// Missing country, ip and device stay empty here, unlike in login(), where country and ip turn
// into dashes.
QVariantMap session(const SessionData& record)
{
    QVariantMap row;
    row[QStringLiteral("id")] = record.id ? QVariant(*record.id) : QVariant();
    row[QStringLiteral("lastSeen")] = shownTime(record.lastSeen);
    row[QStringLiteral("started")] = shownTime(record.createdAt);
    row[QStringLiteral("expiry")] = shownTime(record.expiryDate);
    row[QStringLiteral("country")] = countryText(record.login.country);
    row[QStringLiteral("ip")] = record.login.ip.value_or(QString());
    row[QStringLiteral("device")] = record.login.device.value_or(QString());
    row[QStringLiteral("loginTime")] = shownTime(record.login.timestamp);
    return row;
}

QVariantMap login(const LoginHistoryData& record)
{
    QVariantMap row;
    row[QStringLiteral("time")] = shownTime(record.timestamp);
    row[QStringLiteral("attempts")] = attemptText(record.attempt);
    // countryText gives an empty text when there is no country, which orDash then turns into "-".
    row[QStringLiteral("country")] = orDash(countryText(record.country));
    row[QStringLiteral("ip")] = orDash(record.ip);
    row[QStringLiteral("device")] = record.device.value_or(QString());
    return row;
}

// Keeps one row per record in the given order. HistoryScreenState::transferAction uses the row
// number as an index into the record list, so filtering or sorting here would make it act on the
// wrong record.
QVariantList transfers(const QList<DepositWithdrawData>& records, const QList<ConstantCoin>& coins)
{
    QVariantList out;
    out.reserve(records.size());
    for (const DepositWithdrawData& record : records)
        out.append(transfer(record, coins));
    return out;
}

QVariantList orders(const QList<OrderResponseData>& records, const QList<ConstantPair>& pairs,
                    const QList<ConstantCoin>& coins)
{
    QVariantList out;
    out.reserve(records.size());
    for (const OrderResponseData& record : records)
        out.append(order(record, pairs, coins));
    return out;
}

QVariantList trades(const QList<UsertradeData>& records, const QList<ConstantPair>& pairs,
                    const QList<ConstantCoin>& coins)
{
    QVariantList out;
    out.reserve(records.size());
    for (const UsertradeData& record : records)
        out.append(trade(record, pairs, coins));
    return out;
}

// Takes the list by value, so sorting leaves the caller's records in their order. A row number is
// therefore no index into the original list; the id in the row identifies the session.
QVariantList sessions(QList<SessionData> records, const QDateTime& now)
{
    newestFirst(records, now, [](const SessionData& s) { return s.login.timestamp; });
    QVariantList out;
    out.reserve(records.size());
    for (const SessionData& record : records)
        out.append(session(record));
    return out;
}

// Sorts its own copy too, by the timestamp of the login itself.
QVariantList logins(QList<LoginHistoryData> records, const QDateTime& now)
{
    newestFirst(records, now, [](const LoginHistoryData& l) { return l.timestamp; });
    QVariantList out;
    out.reserve(records.size());
    for (const LoginHistoryData& record : records)
        out.append(login(record));
    return out;
}

} // namespace mirvex::HistoryRows
