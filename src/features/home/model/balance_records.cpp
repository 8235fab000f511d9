#include "features/home/model/balance_records.h"

#include "core/base/clock.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/record_support.h"

#include <algorithm>

namespace mirvex {

using namespace records;

namespace {

QString keyText(const json::string& key)
{
    return fromJsonString(key);
}

double amountOf(const json::value& value)
{
    return BaseModel::getWithDefault<double>(value, 0.0);
}

double times(double a, double b)
{
    const auto x = Decimal::fromDouble(a);
    const auto y = Decimal::fromDouble(b);
    return (x && y) ? (*x * *y).toDouble() : 0.0;
}

double priceOf(const std::optional<PriceList>& prices, const QString& coin)
{
    if (!prices)
        return 0.0;
    for (const auto& p : *prices) {
        if (p.coin.compare(coin, Qt::CaseInsensitive) == 0)
            return p.price;
    }
    return 0.0;
}

} // namespace

json::object WalletData::toJson() const
{
    json::object o;
    o["coin_name"] = toJsonValue(coin);
    o["coin_available"] = available;
    o["coin_balance"] = balance;
    return o;
}

QList<WalletData> walletDataFromBalanceObject(const json::object& object)
{
    QList<QString> keys;
    keys.reserve(static_cast<qsizetype>(object.size()));
    QList<QString> codes;
    for (const auto& kv : object) {
        const QString key = keyText(kv.key());
        keys << key;
        const qsizetype at = key.indexOf(QLatin1Char('_'));
        if (at < 0)
            continue;
        const QString code = key.left(at);
        if (!codes.contains(code))
            codes << code;
    }
    QList<WalletData> out;
    out.reserve(codes.size());
    for (const QString& code : codes) {
        const QString balanceKey = code + QStringLiteral("_balance");
        const QString availableKey = code + QStringLiteral("_available");
        std::optional<double> total;
        std::optional<double> available;
        qsizetype i = 0;
        for (const auto& kv : object) {
            const QString& key = keys[i++];
            if (!total && key.compare(balanceKey, Qt::CaseInsensitive) == 0)
                total = amountOf(kv.value());
            else if (!available && key.compare(availableKey, Qt::CaseInsensitive) == 0)
                available = amountOf(kv.value());
            if (total && available)
                break;
        }
        out << WalletData{code, total.value_or(0.0), available.value_or(0.0)};
    }
    return out;
}

json::object walletDataToBalanceObject(const QList<WalletData>& entries)
{
    json::object o;
    for (const auto& e : entries) {
        const QByteArray available = (e.coin + QStringLiteral("_available")).toUtf8();
        const QByteArray total = (e.coin + QStringLiteral("_balance")).toUtf8();
        o[std::string_view(available.constData(), static_cast<size_t>(available.size()))] = e.available;
        o[std::string_view(total.constData(), static_cast<size_t>(total.size()))] = e.balance;
    }
    return o;
}

QList<WalletData> distinctWalletData(const QList<WalletData>& entries)
{
    QList<WalletData> out;
    for (const auto& e : entries) {
        if (!out.contains(e))
            out << e;
    }
    return out;
}

WalletResponse WalletResponse::fromJson(const json::object& o)
{
    WalletResponse r;
    r.topic = readText(o, "topic");
    r.action = readText(o, "action");
    r.userId = read<qint64>(o, "user_id");
    const json::value& data = BaseModel::field(o, "data");
    if (data.is_object())
        r.entries = walletDataFromBalanceObject(data.as_object());
    r.time = read<qint64>(o, "time");
    r.storedDate = read<QDateTime>(o, "storedDate");
    return r;
}

json::object WalletResponse::toJson() const
{
    json::object o;
    o["topic"] = toJsonValue(topic);
    o["action"] = toJsonValue(action);
    o["user_id"] = toJsonValue(userId);
    o["data"] = walletDataToBalanceObject(entries);
    o["time"] = toJsonValue(time);
    o["storedDate"] = isoDate(storedDate);
    return o;
}

bool WalletResponse::operator==(const WalletResponse& other) const
{
    if (topic != other.topic || action != other.action || userId != other.userId || time != other.time)
        return false;
    const auto inOther = [&other](const WalletData& e) { return other.entries.contains(e); };
    const auto inThis = [this](const WalletData& e) { return entries.contains(e); };
    return std::all_of(entries.cbegin(), entries.cend(), inOther) &&
           std::all_of(other.entries.cbegin(), other.entries.cend(), inThis);
}

WalletResponse WalletResponse::copyWith(const QList<WalletData>& newEntries) const
{
    WalletResponse r = *this;
    r.entries = distinctWalletData(newEntries);
    return r;
}

WalletCurrencyData WalletCurrencyData::fromJson(const json::object& o)
{
    WalletCurrencyData w;
    w.currency = readText(o, "currency");
    w.address = readText(o, "address");
    w.network = readText(o, "network");
    w.standard = readText(o, "standard");
    w.isValid = BaseModel::getWithDefault<bool>(BaseModel::field(o, "is_valid"), false);
    w.createdAt = read<QDateTime>(o, "created_at");
    if (!w.createdAt)
        w.createdAt = Clock::now();
    return w;
}

json::object WalletCurrencyData::toJson() const
{
    json::object o;
    o["currency"] = BaseModel::primitiveToJson(currency);
    o["address"] = BaseModel::primitiveToJson(address);
    o["network"] = BaseModel::primitiveToJson(network);
    o["standard"] = BaseModel::primitiveToJson(standard);
    o["is_valid"] = BaseModel::primitiveToJson(std::optional<bool>(isValid));
    o["created_at"] = BaseModel::primitiveToJson(createdAt);
    return o;
}

QPair<QString, QString> WalletCurrencyData::addressAndTag(const std::optional<QString>& coin,
                                                          const std::optional<QString>& network,
                                                          const std::optional<QString>& address,
                                                          const QList<ConstantCoin>& catalogue)
{
    const QString text = address.value_or(QString());
    const ConstantCoin* found = CoinListHelper::findCoin(catalogue, coin);
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (ConstantCoinExtension::isSpecial(found, network) && colon >= 0)
        return {text.left(colon), text.mid(colon + 1)};
    return {text, QString()};
}

const WalletData* WalletListHelpers::findByCoin(const QList<WalletData>& entries, const std::optional<QString>& code)
{
    if (!code)
        return nullptr;
    for (const auto& e : entries) {
        if (e.coin.compare(*code, Qt::CaseInsensitive) == 0)
            return &e;
    }
    return nullptr;
}

double WalletDataHelpers::findLocalValue(const WalletData& entry, const std::optional<PriceList>& prices)
{
    if (!prices)
        return 0.0;
    return times(entry.balance, priceOf(prices, entry.coin));
}

QList<WalletData> WalletListHelpers::dustList(const QList<WalletData>& entries, const std::optional<PriceList>& prices,
                                              const std::optional<QString>& baseCoin)
{
    if (!prices)
        return {};
    QList<QPair<double, WalletData>> small;
    for (const auto& e : entries) {
        if (e.balance == 0.0)
            continue;
        if (baseCoin && e.coin.compare(*baseCoin, Qt::CaseInsensitive) == 0)
            continue;
        const double value = WalletDataHelpers::findLocalValue(e, prices);
        if (value <= 1.0)
            small.append({value, e});
    }
    std::stable_sort(small.begin(), small.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    QList<WalletData> out;
    out.reserve(small.size());
    for (const auto& s : small)
        out << s.second;
    return out;
}

PriceList WalletListHelpers::prices(QList<WalletData>& entries, const std::optional<PriceList>& prices)
{
    std::stable_sort(entries.begin(), entries.end(),
                     [](const WalletData& a, const WalletData& b) { return a.balance > b.balance; });
    PriceList out;
    for (const auto& e : entries) {
        if (e.balance <= 0.0)
            continue;
        const double value = times(e.balance, priceOf(prices, e.coin));
        if (value > 0.0)
            out << CoinPrice{e.coin.toUpper(), value};
    }
    return out;
}

const WalletCurrencyData* WalletCurrencyDataHelpers::findByCoinAndNetwork(const QList<WalletCurrencyData>& addresses,
                                                                          const std::optional<QString>& coin,
                                                                          const std::optional<QString>& network)
{
    if (!coin || !network || network->isEmpty())
        return nullptr;
    for (const auto& a : addresses) {
        if (sameIgnoringCase(a.currency, coin) && sameIgnoringCase(a.network, network))
            return &a;
    }
    return nullptr;
}

} // namespace mirvex
