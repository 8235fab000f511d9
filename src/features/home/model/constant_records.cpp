#include "features/home/model/constant_records.h"

#include "features/home/model/record_support.h"

namespace mirvex {

using namespace records;

namespace {

// The values of a code-keyed object, in key order; anything that is not an object gives nothing.
json::array valuesInKeyOrder(const json::value& value)
{
    json::array out;
    if (!value.is_object())
        return out;
    const auto& object = value.as_object();
    out.reserve(object.size());
    for (const auto& entry : object)
        out.push_back(entry.value());
    return out;
}

json::value listOrEmpty(const json::value& value)
{
    return value.is_array() ? value : json::value(json::array{});
}

json::string keyOf(const QString& code)
{
    const QByteArray utf8 = code.toUtf8();
    return json::string(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

} // namespace

ConstantCoinMeta ConstantCoinMeta::fromJson(const json::object& o)
{
    ConstantCoinMeta m;
    m.color = readText(o, "color");
    m.supply = readText(o, "supply");
    m.decimalPoints = read<qint64>(o, "decimal_points");
    m.website = readText(o, "website");
    m.explorer = readText(o, "explorer");
    return m;
}

json::object ConstantCoinMeta::toJson() const
{
    json::object o;
    o["color"] = BaseModel::primitiveToJson(color);
    o["supply"] = toJsonValue(supply);
    o["decimal_points"] = toJsonValue(decimalPoints);
    o["website"] = toJsonValue(website);
    o["explorer"] = toJsonValue(explorer);
    return o;
}

ConstantCoin ConstantCoin::fromJson(const json::object& o)
{
    ConstantCoin c;
    c.id = read<qint64>(o, "id");
    c.fullnameField = readText(o, "fullname");
    c.symbol = readText(o, "symbol");
    c.active = read<bool>(o, "active");
    c.verified = read<bool>(o, "verified");
    c.allowDeposit = read<bool>(o, "allow_deposit");
    c.allowWithdrawal = read<bool>(o, "allow_withdrawal");
    c.withdrawalFee = read<double>(o, "withdrawal_fee");
    c.min = read<double>(o, "min");
    c.max = read<double>(o, "max");
    c.incrementUnit = read<double>(o, "increment_unit");
    c.logo = readText(o, "logo");
    c.code = readText(o, "code");
    c.isPublic = read<bool>(o, "is_public");
    c.meta = BaseModel::embeddedModelFromJson(BaseModel::field(o, "meta"), ConstantCoinMeta{});
    c.estimatedPrice = read<qint64>(o, "estimated_price");
    c.description = readText(o, "description");
    c.type = readText(o, "type");
    c.network = readText(o, "network");
    c.standard = readText(o, "standard");
    c.issuer = readText(o, "issuer");
    c.withdrawalFees = read<json::object>(o, "withdrawal_fees");
    c.createdAt = read<QDateTime>(o, "created_at");
    c.updatedAt = read<QDateTime>(o, "updated_at");
    c.createdBy = read<qint64>(o, "created_by");
    c.ownerId = read<qint64>(o, "owner_id");
    c.displayName = readText(o, "display_name");
    c.marketCap = read<double>(o, "market_cap");
    return c;
}

json::object ConstantCoin::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["fullname"] = toJsonValue(fullnameField);
    o["symbol"] = toJsonValue(symbol);
    o["active"] = toJsonValue(active);
    o["verified"] = toJsonValue(verified);
    o["allow_deposit"] = toJsonValue(allowDeposit);
    o["allow_withdrawal"] = toJsonValue(allowWithdrawal);
    o["withdrawal_fee"] = toJsonValue(withdrawalFee);
    o["min"] = toJsonValue(min);
    o["max"] = toJsonValue(max);
    o["increment_unit"] = toJsonValue(incrementUnit);
    o["logo"] = toJsonValue(logo);
    o["code"] = toJsonValue(code);
    o["is_public"] = toJsonValue(isPublic);
    o["meta"] = meta ? json::value(meta->toJson()) : json::value(nullptr);
    o["estimated_price"] = toJsonValue(estimatedPrice);
    o["description"] = toJsonValue(description);
    o["type"] = toJsonValue(type);
    o["network"] = toJsonValue(network);
    o["standard"] = toJsonValue(standard);
    o["issuer"] = toJsonValue(issuer);
    o["withdrawal_fees"] = withdrawalFees ? json::value(*withdrawalFees) : json::value(nullptr);
    o["created_at"] = isoDate(createdAt);
    o["updated_at"] = isoDate(updatedAt);
    o["created_by"] = toJsonValue(createdBy);
    o["owner_id"] = toJsonValue(ownerId);
    o["display_name"] = toJsonValue(displayName);
    o["market_cap"] = toJsonValue(marketCap);
    return o;
}

ConstantPair ConstantPair::fromJson(const json::object& o)
{
    ConstantPair p;
    p.id = read<qint64>(o, "id");
    p.name = readText(o, "name");
    p.pairBase = readText(o, "pair_base");
    p.pair2 = readText(o, "pair_2");
    p.minSize = read<double>(o, "min_size");
    p.maxSize = read<double>(o, "max_size");
    p.minPrice = read<double>(o, "min_price");
    p.maxPrice = read<double>(o, "max_price");
    p.incrementSize = read<double>(o, "increment_size");
    p.incrementPrice = read<double>(o, "increment_price");
    p.active = read<bool>(o, "active");
    p.verified = read<bool>(o, "verified");
    p.code = readText(o, "code");
    p.isPublic = read<bool>(o, "is_public");
    p.estimatedPrice = readAny(o, "estimated_price");
    p.circuitBreaker = read<bool>(o, "circuit_breaker");
    p.createdAt = read<QDateTime>(o, "created_at");
    p.updatedAt = read<QDateTime>(o, "updated_at");
    p.createdBy = read<qint64>(o, "created_by");
    return p;
}

json::object ConstantPair::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["name"] = toJsonValue(name);
    o["pair_base"] = toJsonValue(pairBase);
    o["pair_2"] = toJsonValue(pair2);
    o["min_size"] = toJsonValue(minSize);
    o["max_size"] = toJsonValue(maxSize);
    o["min_price"] = toJsonValue(minPrice);
    o["max_price"] = toJsonValue(maxPrice);
    o["increment_size"] = toJsonValue(incrementSize);
    o["increment_price"] = toJsonValue(incrementPrice);
    o["active"] = toJsonValue(active);
    o["verified"] = toJsonValue(verified);
    o["code"] = toJsonValue(code);
    o["is_public"] = toJsonValue(isPublic);
    o["estimated_price"] = estimatedPrice;
    o["circuit_breaker"] = toJsonValue(circuitBreaker);
    o["created_at"] = isoDate(createdAt);
    o["updated_at"] = isoDate(updatedAt);
    o["created_by"] = toJsonValue(createdBy);
    return o;
}

QuickTradeItem QuickTradeItem::fromJson(const json::object& o)
{
    return QuickTradeItem{readText(o, "type"), readText(o, "symbol"), read<bool>(o, "active")};
}

json::object QuickTradeItem::toJson() const
{
    json::object o;
    o["type"] = toJsonValue(type);
    o["symbol"] = toJsonValue(symbol);
    o["active"] = toJsonValue(active);
    return o;
}

bool QuickTradeItem::isBroker() const
{
    return sameIgnoringCase(type, QLatin1String("broker"));
}

bool QuickTradeItem::isNetwork() const
{
    return sameIgnoringCase(type, QLatin1String("network"));
}

NetworkQuickTradeItem NetworkQuickTradeItem::fromJson(const json::object& o)
{
    return NetworkQuickTradeItem{readText(o, "symbol"), read<double>(o, "min_size"), read<double>(o, "max_size"),
                                 read<double>(o, "increment_size"), read<qint64>(o, "quote_expiry_time")};
}

json::object NetworkQuickTradeItem::toJson() const
{
    json::object o;
    o["symbol"] = toJsonValue(symbol);
    o["min_size"] = toJsonValue(minSize);
    o["max_size"] = toJsonValue(maxSize);
    o["increment_size"] = toJsonValue(incrementSize);
    o["quote_expiry_time"] = toJsonValue(quoteExpiryTime);
    return o;
}

ConstantTransactionLimit ConstantTransactionLimit::fromJson(const json::object& o)
{
    ConstantTransactionLimit l;
    l.id = read<qint64>(o, "id");
    l.tier = read<qint64>(o, "tier");
    l.amount = read<double>(o, "amount");
    l.monthlyAmount = read<double>(o, "monthly_amount");
    l.currency = readText(o, "currency");
    l.limitCurrency = readText(o, "limit_currency");
    l.type = readText(o, "type");
    l.createdAt = read<QDateTime>(o, "created_at");
    l.updatedAt = read<QDateTime>(o, "updated_at");
    return l;
}

json::object ConstantTransactionLimit::toJson() const
{
    json::object o;
    const auto put = [&o](std::string_view key, json::value v) {
        if (!v.is_null())
            o[key] = std::move(v);
    };
    put("id", toJsonValue(id));
    put("tier", toJsonValue(tier));
    put("amount", toJsonValue(amount));
    put("monthly_amount", toJsonValue(monthlyAmount));
    put("currency", toJsonValue(currency));
    put("limit_currency", toJsonValue(limitCurrency));
    put("type", toJsonValue(type));
    put("created_at", isoDate(createdAt));
    put("updated_at", isoDate(updatedAt));
    return o;
}

GetConstantsResponse GetConstantsResponse::fromJson(const json::object& o)
{
    GetConstantsResponse r;
    r.coins = BaseModel::embeddedListFromJson(valuesInKeyOrder(BaseModel::field(o, "coins")), ConstantCoin{});
    r.pairs = BaseModel::embeddedListFromJson(valuesInKeyOrder(BaseModel::field(o, "pairs")), ConstantPair{});
    r.quicktrade = BaseModel::embeddedListFromJson(listOrEmpty(BaseModel::field(o, "quicktrade")), QuickTradeItem{});
    r.networkQuickTrades = BaseModel::embeddedListFromJson(listOrEmpty(BaseModel::field(o, "networkQuickTrades")),
                                                           NetworkQuickTradeItem{});
    r.transactionLimits = BaseModel::embeddedListFromJson(listOrEmpty(BaseModel::field(o, "transactionLimits")),
                                                          ConstantTransactionLimit{});
    r.storedDate = read<QDateTime>(o, "storedDate");
    return r;
}

json::object GetConstantsResponse::toJson() const
{
    json::object coinMap;
    for (const auto& c : coins) {
        if (c.code)
            coinMap[keyOf(*c.code)] = c.toJson();
    }
    json::object pairMap;
    for (const auto& p : pairs) {
        if (p.code)
            pairMap[keyOf(*p.code)] = p.toJson();
    }
    json::object quickMap;
    for (const auto& q : quicktrade) {
        if (q.symbol)
            quickMap[keyOf(*q.symbol)] = q.toJson();
    }
    json::object o;
    o["coins"] = std::move(coinMap);
    o["pairs"] = std::move(pairMap);
    o["quicktrade"] = std::move(quickMap);
    o["transactionLimits"] = BaseModel::embeddedListToJson(transactionLimits);
    o["networkQuickTrades"] = BaseModel::embeddedListToJson(networkQuickTrades);
    o["storedDate"] = isoDate(storedDate);
    return o;
}

} // namespace mirvex
