/*
 * Converts the card purchase's records between JSON objects and structs. Small helpers fix how
 * texts, decimals and integers are read and written, and the records build on them, the larger
 * ones calling the smaller ones for nested objects and lists. Most fields are optional, but a few
 * shapes are required, and the readers throw std::invalid_argument when those are broken. The
 * request records only write, and they adapt the case of codes or the key of the id to the
 * provider. Key names appear in both directions of a record, so a renamed key has to change in
 * both.
 */
#include "features/credit_card/model/credit_card_records.h"

#include <stdexcept>

namespace mirvex {

namespace {

using BaseModel::field;

// Fixes the type asked of getByType, so the text fields below share one reading rule; change it
// here and all of them change.
std::optional<QString> cardText(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<QString>(field(o, key));
}

// For amounts and prices. The result is a binary double, so a decimal such as 0.1 is held only
// approximately.
std::optional<double> cardDecimal(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<double>(field(o, key));
}

// The result is 64 bits wide, so it can hold ids beyond 2^53, where a double starts to skip
// integers.
std::optional<qint64> cardInteger(const json::object& o, std::string_view key)
{
    return BaseModel::getByType<qint64>(field(o, key));
}

// Numbers go back as JSON numbers, not as their texts.
json::value cardNumber(const std::optional<double>& v)
{
    // A missing number is written as null, so the key stays in the object.
    return v ? json::value(*v) : json::value(nullptr);
}

// Without this overload an optional qint64 would silently convert to an optional double, and
// 9007199254740993 would be written as 9007199254740992.
json::value cardNumber(const std::optional<qint64>& v)
{
    return v ? json::value(*v) : json::value(nullptr);
}

json::value cardTextValue(const std::optional<QString>& v)
{
    return BaseModel::primitiveToJson(v);
}

// The texts go out as UTF-8 in list order; an empty list gives an empty array, not null.
json::array cardTexts(const QStringList& list)
{
    json::array out;
    for (const QString& s : list)
        out.emplace_back(s.toStdString());
    return out;
}

// QString changes case without regard to the system locale, so "link" becomes "LINK" under a
// Turkish locale too.
QString cased(const QString& code, bool upper)
{
    return upper ? code.toUpper() : code.toLower();
}

} // namespace

// The initializers follow the field order, fiat before coins. Both are string lists, so swapping
// them would still compile.
GetSimplexCurrencies GetSimplexCurrencies::fromJson(const json::object& object)
{
    return GetSimplexCurrencies{BaseModel::getList<QString>(field(object, "fiat")),
                                BaseModel::getList<QString>(field(object, "coins"))};
}

json::object GetSimplexCurrencies::toJson() const
{
    return json::object{{"fiat", cardTexts(fiat)}, {"coins", cardTexts(coins)}};
}

// Takes the coins first although the struct holds fiat first, hence the crossed order below. Both
// lists are replaced and nothing of the current object is carried over, so a caller that wants to
// keep one must pass it in.
GetSimplexCurrencies GetSimplexCurrencies::copyWith(QStringList newCoins, QStringList newFiat) const
{
    return GetSimplexCurrencies{std::move(newFiat), std::move(newCoins)};
}

// The values are positional and must follow the declaration order name, amount, type.
TransactionFeeDetails TransactionFeeDetails::fromJson(const json::object& o)
{
    return TransactionFeeDetails{cardText(o, "name"), cardDecimal(o, "amount"), cardText(o, "type")};
}

json::object TransactionFeeDetails::toJson() const
{
    return json::object{{"name", cardTextValue(name)}, {"amount", cardNumber(amount)}, {"type", cardTextValue(type)}};
}

// The empty TransactionFeeDetails passed along tells the list reader which record type to build
// for the elements.
TransactionFee TransactionFee::fromJson(const json::object& o)
{
    return TransactionFee{cardText(o, "fiat_code"), cardText(o, "coin_code"),
                          BaseModel::embeddedListFromJson(field(o, "fees"), TransactionFeeDetails{})};
}

json::object TransactionFee::toJson() const
{
    return json::object{{"fiat_code", cardTextValue(fiatCode)},
                        {"coin_code", cardTextValue(coinCode)},
                        {"fees", BaseModel::embeddedListToJson(fees)}};
}

// All four fields have the same type, so only the order of the initializers keeps min, max and
// weekly apart.
TransactionLimit TransactionLimit::fromJson(const json::object& o)
{
    return TransactionLimit{cardText(o, "fiat_code"), cardText(o, "min"), cardText(o, "max"), cardText(o, "weekly")};
}

json::object TransactionLimit::toJson() const
{
    return json::object{{"fiat_code", cardTextValue(fiatCode)},
                        {"min", cardTextValue(min)},
                        {"max", cardTextValue(max)},
                        {"weekly", cardTextValue(weekly)}};
}

// Fields are assigned by name here, so a new field in the struct cannot shift the others as it
// could in the positional records.
PaymentMethod PaymentMethod::fromJson(const json::object& o)
{
    PaymentMethod m;
    m.id = cardInteger(o, "id");
    m.paymentType = cardText(o, "paymentType");
    m.name = cardText(o, "name");
    m.description = cardText(o, "description");
    m.logoUrl = cardText(o, "logo_url");
    m.status = cardText(o, "status");
    m.supportedAgents = cardText(o, "supported_agents");
    m.type = cardText(o, "type");
    m.supportedFiat = BaseModel::getList<QString>(field(o, "supported_fiat"));
    m.supportedCoin = BaseModel::getList<QString>(field(o, "supported_coin"));
    m.transactionFees = BaseModel::embeddedListFromJson(field(o, "transaction_fees"), TransactionFee{});
    m.transactionLimits = BaseModel::embeddedListFromJson(field(o, "transaction_limits"), TransactionLimit{});
    return m;
}

json::object PaymentMethod::toJson() const
{
    // "paymentType" is in camel case while its neighbours use underscores; the spelling must stay
    // equal to the one fromJson reads.
    return json::object{{"id", cardNumber(id)},
                        {"paymentType", cardTextValue(paymentType)},
                        {"name", cardTextValue(name)},
                        {"description", cardTextValue(description)},
                        {"logo_url", cardTextValue(logoUrl)},
                        {"status", cardTextValue(status)},
                        {"supported_agents", cardTextValue(supportedAgents)},
                        {"type", cardTextValue(type)},
                        {"supported_fiat", cardTexts(supportedFiat)},
                        {"supported_coin", cardTexts(supportedCoin)},
                        {"transaction_fees", BaseModel::embeddedListToJson(transactionFees)},
                        {"transaction_limits", BaseModel::embeddedListToJson(transactionLimits)}};
}

// Reading goes down four levels from here: the response, its payment methods, their fees and
// limits, and the details of a fee.
GetMarketPairResponse GetMarketPairResponse::fromJson(const json::object& o)
{
    return GetMarketPairResponse{BaseModel::embeddedListFromJson(field(o, "payment_methods"), PaymentMethod{}),
                                 cardText(o, "created")};
}

json::object GetMarketPairResponse::toJson() const
{
    return json::object{{"payment_methods", BaseModel::embeddedListToJson(paymentMethods)},
                        {"created", cardTextValue(created)}};
}

// One flag sets the case of all three codes: with upperCaseCodes false, "BTC" and "EUR" go out as
// "btc" and "eur". The stored fields keep their own case.
json::object SimplexQuoteRequest::toJson() const
{
    // The plug-in reads the keys in this order.
    json::object o;
    // Sent as a JSON number, whereas the confirm request sends its amount as a text.
    o["requested_amount"] = requestedAmount;
    o["requested_currency"] = cased(requestedCurrency, upperCaseCodes).toStdString();
    o["digital_currency"] = cased(digitalCurrency, upperCaseCodes).toStdString();
    o["fiat_currency"] = cased(fiatCurrency, upperCaseCodes).toStdString();
    return o;
}

DigitalMoney DigitalMoney::fromJson(const json::object& o)
{
    return DigitalMoney{cardText(o, "currency"), cardDecimal(o, "amount")};
}

json::object DigitalMoney::toJson() const
{
    return json::object{{"currency", cardTextValue(currency)}, {"amount", cardNumber(amount)}};
}

// The two amounts differ in type: base_amount is a decimal and total_amount an integer, and toJson
// picks the matching cardNumber overload for each.
FiatMoney FiatMoney::fromJson(const json::object& o)
{
    return FiatMoney{cardText(o, "currency"), cardDecimal(o, "base_amount"), cardInteger(o, "total_amount")};
}

json::object FiatMoney::toJson() const
{
    return json::object{{"currency", cardTextValue(currency)},
                        {"base_amount", cardNumber(baseAmount)},
                        {"total_amount", cardNumber(totalAmount)}};
}

// Accepts two shapes of answer and brings both into the same struct, so users of the quote need
// not know which one arrived.
GetSimplexQuote GetSimplexQuote::fromJson(const json::object& o)
{
    GetSimplexQuote q;
    q.userId = cardInteger(o, "user_id");
    q.quoteId = cardText(o, "quote_id");
    q.walletId = cardText(o, "wallet_id");
    // The presence of the key decides, not its content: a "digital_money" that is null still takes
    // the first branch, and "value" and "to_currency" are then ignored.
    if (o.contains("digital_money")) {
        q.digitalMoney = BaseModel::embeddedModelFromJson(field(o, "digital_money"), DigitalMoney{});
    } else {
        // A null passes and leaves the currency empty, but a number or an object is refused. For
        // example, "to_currency" "BTC" with "value" 0.01 becomes a DigitalMoney of BTC and 0.01.
        const json::value& currency = field(o, "to_currency");
        if (!currency.is_null() && !currency.is_string())
            throw std::invalid_argument("to_currency is not a text");
        q.digitalMoney = DigitalMoney{BaseModel::getNullable<QString>(currency), cardDecimal(o, "value")};
    }
    q.fiatMoney = BaseModel::embeddedModelFromJson(field(o, "fiat_money"), FiatMoney{});
    q.validUntil = BaseModel::getByType<QDateTime>(field(o, "valid_until"));
    q.supportedDigitalCurrencies = BaseModel::getList<QString>(field(o, "supported_digital_currencies"));
    q.supportedFiatCurrencies = BaseModel::getList<QString>(field(o, "supported_fiat_currencies"));
    return q;
}

// The coin side is always written as "digital_money", even if it was read from "value" and
// "to_currency". Output read back therefore takes the first branch of fromJson.
json::object GetSimplexQuote::toJson() const
{
    return json::object{{"user_id", cardNumber(userId)},
                        {"quote_id", cardTextValue(quoteId)},
                        {"wallet_id", cardTextValue(walletId)},
                        {"digital_money", digitalMoney.toJson()},
                        {"fiat_money", fiatMoney.toJson()},
                        {"valid_until", BaseModel::primitiveToJson(validUntil)},
                        {"supported_digital_currencies", cardTexts(supportedDigitalCurrencies)},
                        {"supported_fiat_currencies", cardTexts(supportedFiatCurrencies)}};
}

// Every field is optional, so an absent price stays distinct from a price of zero; users have to
// check before calculating.
PriceInfo PriceInfo::fromJson(const json::object& o)
{
    PriceInfo p;
    p.paymentMethodId = cardInteger(o, "payment_method_id");
    p.type = cardText(o, "type");
    p.spotPriceFee = cardDecimal(o, "spot_price_fee");
    p.spotPriceIncludingFee = cardDecimal(o, "spot_price_including_fee");
    p.coinAmount = cardDecimal(o, "coin_amount");
    p.coinCode = cardText(o, "coin_code");
    p.fiatAmount = cardDecimal(o, "fiat_amount");
    p.fiatCode = cardText(o, "fiat_code");
    p.feeAmount = cardDecimal(o, "fee_amount");
    p.networkFee = cardDecimal(o, "network_fee");
    return p;
}

json::object PriceInfo::toJson() const
{
    return json::object{{"payment_method_id", cardNumber(paymentMethodId)},
                        {"type", cardTextValue(type)},
                        {"spot_price_fee", cardNumber(spotPriceFee)},
                        {"spot_price_including_fee", cardNumber(spotPriceIncludingFee)},
                        {"coin_amount", cardNumber(coinAmount)},
                        {"coin_code", cardTextValue(coinCode)},
                        {"fiat_amount", cardNumber(fiatAmount)},
                        {"fiat_code", cardTextValue(fiatCode)},
                        {"fee_amount", cardNumber(feeAmount)},
                        {"network_fee", cardNumber(networkFee)}};
}

// The order of prices carries meaning, since they are matched with the payment methods by
// position; do not sort or filter them here.
BanxaQuoteResponse BanxaQuoteResponse::fromJson(const json::object& o)
{
    return BanxaQuoteResponse{cardDecimal(o, "spot_price"),
                              BaseModel::embeddedListFromJson(field(o, "prices"), PriceInfo{})};
}

json::object BanxaQuoteResponse::toJson() const
{
    return json::object{{"spot_price", cardNumber(spotPrice)}, {"prices", BaseModel::embeddedListToJson(prices)}};
}

// Static, so the key can be had for a provider without building a request; toJson takes it from
// here as well, which keeps the name in one place.
QString ConfirmQuoteRequest::idKey(bool banxa)
{
    return banxa ? QStringLiteral("payment_method_id") : QStringLiteral("quote_id");
}

json::object ConfirmQuoteRequest::toJson() const
{
    json::object o;
    const std::string key = idKey(banxa).toStdString();
    if (banxa) {
        // The id is kept as text and must become an integer here: " 17 " gives 17. A missing id, a
        // text such as "abc" or a number too large for 64 bits clears ok and sends 0, without an
        // exception.
        bool ok = false;
        const qint64 n = id.value_or(QString()).trimmed().toLongLong(&ok, 10);
        o[key] = ok ? n : 0;
    } else {
        o[key] = cardTextValue(id);
    }
    o["digital_currency"] = digitalCurrency.toStdString();
    o["fiat_currency"] = fiatCurrency.toStdString();
    // The amount is passed on as the text it was given, so "100.10" keeps its last zero. The codes
    // also go out unchanged, unlike in the quote request, so the caller sets their case.
    o["requested_amount"] = requestedAmount.toStdString();
    o["transaction_type"] = transactionType.toStdString();
    return o;
}

// Five optional texts in declaration order; exchanging the success and fail addresses would
// compile and send the buyer to the wrong page.
ConfirmQuoteResponse ConfirmQuoteResponse::fromJson(const json::object& o)
{
    return ConfirmQuoteResponse{cardText(o, "partner"), cardText(o, "payment_flow_type"),
                                cardText(o, "return_url_success"), cardText(o, "return_url_fail"),
                                cardText(o, "payment_id")};
}

json::object ConfirmQuoteResponse::toJson() const
{
    return json::object{{"partner", cardTextValue(partner)},
                        {"payment_flow_type", cardTextValue(paymentFlowType)},
                        {"return_url_success", cardTextValue(returnUrlSuccess)},
                        {"return_url_fail", cardTextValue(returnUrlFail)},
                        {"payment_id", cardTextValue(paymentId)}};
}

// Each field may be missing; it is the enclosing order that insists on the object being there.
Blockchain Blockchain::fromJson(const json::object& o)
{
    return Blockchain{cardInteger(o, "id"), cardText(o, "code"), cardText(o, "description")};
}

json::object Blockchain::toJson() const
{
    return json::object{
        {"id", cardNumber(id)}, {"code", cardTextValue(code)}, {"description", cardTextValue(description)}};
}

BanxaOrder BanxaOrder::fromJson(const json::object& o)
{
    const json::value& chain = field(o, "blockchain");
    // Checked before any field is read, so no half-filled order is built, and get_object below is
    // reached only with a real object.
    if (!chain.is_object())
        throw std::invalid_argument("order without a blockchain");
    BanxaOrder r;
    r.id = cardText(o, "id");
    r.accountId = cardText(o, "account_id");
    r.accountReference = cardText(o, "account_reference");
    r.country = cardText(o, "country");
    r.orderType = cardText(o, "order_type");
    r.fiatCode = cardText(o, "fiat_code");
    r.fiatAmount = cardDecimal(o, "fiat_amount");
    r.coinCode = cardText(o, "coin_code");
    r.walletAddress = cardText(o, "wallet_address");
    // An integer here, while the payment_id of ConfirmQuoteResponse is a text; the two are not
    // interchangeable.
    r.paymentId = cardInteger(o, "payment_id");
    r.paymentCode = cardText(o, "payment_code");
    r.blockchain = Blockchain::fromJson(chain.get_object());
    r.createdAt = cardText(o, "created_at");
    r.checkoutUrl = cardText(o, "checkout_url");
    return r;
}

// "blockchain" is written as an object even when its fields are empty, so the output passes the
// check in fromJson.
json::object BanxaOrder::toJson() const
{
    return json::object{{"id", cardTextValue(id)},
                        {"account_id", cardTextValue(accountId)},
                        {"account_reference", cardTextValue(accountReference)},
                        {"country", cardTextValue(country)},
                        {"order_type", cardTextValue(orderType)},
                        {"fiat_code", cardTextValue(fiatCode)},
                        {"fiat_amount", cardNumber(fiatAmount)},
                        {"coin_code", cardTextValue(coinCode)},
                        {"wallet_address", cardTextValue(walletAddress)},
                        {"payment_id", cardNumber(paymentId)},
                        {"payment_code", cardTextValue(paymentCode)},
                        {"blockchain", blockchain.toJson()},
                        {"created_at", cardTextValue(createdAt)},
                        {"checkout_url", cardTextValue(checkoutUrl)}};
}

// Two checks apply in turn: the answer needs an "order" object, and BanxaOrder::fromJson then
// needs a "blockchain" inside it. Either failure leaves as std::invalid_argument, so a
// BanxaConfirmResponse that was read has both.
BanxaConfirmResponse BanxaConfirmResponse::fromJson(const json::object& o)
{
    const json::value& order = field(o, "order");
    if (!order.is_object())
        throw std::invalid_argument("confirm answer without an order");
    return BanxaConfirmResponse{BanxaOrder::fromJson(order.get_object())};
}

json::object BanxaConfirmResponse::toJson() const
{
    return json::object{{"order", order.toJson()}};
}

} // namespace mirvex
