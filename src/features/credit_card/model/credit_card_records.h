#pragma once

#include "core/base/base_model.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// The currencies the card plug-in offers; also the card purchase's own list after filtering.
struct GetSimplexCurrencies
{
    QStringList fiat;
    QStringList coins;

    static GetSimplexCurrencies fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    [[nodiscard]] GetSimplexCurrencies copyWith(QStringList newCoins, QStringList newFiat) const;
    bool operator==(const GetSimplexCurrencies&) const = default;
};

struct TransactionFeeDetails
{
    std::optional<QString> name;
    std::optional<double> amount;
    std::optional<QString> type;

    static TransactionFeeDetails fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const TransactionFeeDetails&) const = default;
};

struct TransactionFee
{
    std::optional<QString> fiatCode;
    std::optional<QString> coinCode;
    QList<TransactionFeeDetails> fees;

    static TransactionFee fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const TransactionFee&) const = default;
};

// The amounts stay as the plug-in sent them; they are read as numbers only when an amount is checked.
struct TransactionLimit
{
    std::optional<QString> fiatCode;
    std::optional<QString> min;
    std::optional<QString> max;
    std::optional<QString> weekly;

    static TransactionLimit fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const TransactionLimit&) const = default;
};

struct PaymentMethod
{
    std::optional<qint64> id;
    std::optional<QString> paymentType;
    std::optional<QString> name;
    std::optional<QString> description;
    std::optional<QString> logoUrl;
    std::optional<QString> status;
    std::optional<QString> supportedAgents;
    std::optional<QString> type;
    QStringList supportedFiat;
    QStringList supportedCoin;
    QList<TransactionFee> transactionFees;
    QList<TransactionLimit> transactionLimits;

    static PaymentMethod fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const PaymentMethod&) const = default;
};

struct GetMarketPairResponse
{
    QList<PaymentMethod> paymentMethods;
    std::optional<QString> created;

    static GetMarketPairResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetMarketPairResponse&) const = default;
};

// The quote body of both providers. The plug-in of the Banxa edition wants upper-case codes, the other lower case.
struct SimplexQuoteRequest
{
    QString digitalCurrency;
    QString fiatCurrency;
    QString requestedCurrency;
    double requestedAmount = 0;
    bool upperCaseCodes = false;

    [[nodiscard]] json::object toJson() const;
    bool operator==(const SimplexQuoteRequest&) const = default;
};

struct DigitalMoney
{
    std::optional<QString> currency;
    std::optional<double> amount;

    static DigitalMoney fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const DigitalMoney&) const = default;
};

struct FiatMoney
{
    std::optional<QString> currency;
    std::optional<double> baseAmount;
    std::optional<qint64> totalAmount;

    static FiatMoney fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const FiatMoney&) const = default;
};

struct GetSimplexQuote
{
    std::optional<qint64> userId;
    std::optional<QString> quoteId;
    std::optional<QString> walletId;
    DigitalMoney digitalMoney;
    FiatMoney fiatMoney;
    std::optional<QDateTime> validUntil;
    QStringList supportedDigitalCurrencies;
    QStringList supportedFiatCurrencies;

    // Without "digital_money" the coin side comes from "value" and "to_currency"; a "to_currency" that is not a
    // text makes the answer unreadable (throws).
    static GetSimplexQuote fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const GetSimplexQuote&) const = default;
};

struct PriceInfo
{
    std::optional<qint64> paymentMethodId;
    std::optional<QString> type;
    std::optional<double> spotPriceFee;
    std::optional<double> spotPriceIncludingFee;
    std::optional<double> coinAmount;
    std::optional<QString> coinCode;
    std::optional<double> fiatAmount;
    std::optional<QString> fiatCode;
    std::optional<double> feeAmount;
    std::optional<double> networkFee;

    static PriceInfo fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const PriceInfo&) const = default;
};

// The estimate of the Banxa edition: prices match the market pair's payment methods by position.
struct BanxaQuoteResponse
{
    std::optional<double> spotPrice;
    QList<PriceInfo> prices;

    static BanxaQuoteResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BanxaQuoteResponse&) const = default;
};

// The confirm body of both providers: the id goes under "payment_method_id" (an integer) for Banxa and under
// "quote_id" (the text) otherwise.
struct ConfirmQuoteRequest
{
    std::optional<QString> id;
    QString digitalCurrency;
    QString fiatCurrency;
    QString requestedAmount;
    QString transactionType = QStringLiteral("buy");
    bool banxa = false;

    [[nodiscard]] static QString idKey(bool banxa);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ConfirmQuoteRequest&) const = default;
};

// The Simplex confirm answer: the values of the form posted to the provider's checkout page.
struct ConfirmQuoteResponse
{
    std::optional<QString> partner;
    std::optional<QString> paymentFlowType;
    std::optional<QString> returnUrlSuccess;
    std::optional<QString> returnUrlFail;
    std::optional<QString> paymentId;

    static ConfirmQuoteResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const ConfirmQuoteResponse&) const = default;
};

struct Blockchain
{
    std::optional<qint64> id;
    std::optional<QString> code;
    std::optional<QString> description;

    static Blockchain fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Blockchain&) const = default;
};

struct BanxaOrder
{
    std::optional<QString> id;
    std::optional<QString> accountId;
    std::optional<QString> accountReference;
    std::optional<QString> country;
    std::optional<QString> orderType;
    std::optional<QString> fiatCode;
    std::optional<double> fiatAmount;
    std::optional<QString> coinCode;
    std::optional<QString> walletAddress;
    std::optional<qint64> paymentId;
    std::optional<QString> paymentCode;
    Blockchain blockchain;
    std::optional<QString> createdAt;
    std::optional<QString> checkoutUrl;

    // Throws without a "blockchain" object: an order that says nothing of its network is not an order.
    static BanxaOrder fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BanxaOrder&) const = default;
};

struct BanxaConfirmResponse
{
    BanxaOrder order;

    // Throws without an "order" object.
    static BanxaConfirmResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BanxaConfirmResponse&) const = default;
};

} // namespace mirvex
