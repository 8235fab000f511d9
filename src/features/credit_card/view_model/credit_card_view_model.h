#pragma once

#include "core/base/base_view_model.h"
#include "core/base/cancel_token.h"
#include "core/base/decimal.h"
#include "core/providers/provider_list.h"
#include "features/credit_card/model/credit_card_records.h"

#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class ICreditCardService;
class IWebViewWindow;
class IWebViewWindows;

// The card purchase: the offered currencies, a quote per amount (with the Banxa edition's payment methods and
// limits), the confirmation and the provider's checkout window.
class CreditCardViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(CreditCardViewModel)
    Q_PROPERTY(bool isBanxa READ isBanxa CONSTANT FINAL)
    Q_PROPERTY(QString pluginName READ pluginName CONSTANT FINAL)
    Q_PROPERTY(QString pluginLogo READ pluginLogo CONSTANT FINAL)
    Q_PROPERTY(QStringList fiatCodes READ fiatCodes NOTIFY changed FINAL)
    Q_PROPERTY(QStringList coinCodes READ coinCodes NOTIFY changed FINAL)
    Q_PROPERTY(QStringList fiatIcons READ fiatIcons NOTIFY changed FINAL)
    Q_PROPERTY(QStringList coinIcons READ coinIcons NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedFiatIcon READ selectedFiatIcon NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedCoinIcon READ selectedCoinIcon NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedFiat READ selectedFiatText NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedCoin READ selectedCoinText NOTIFY changed FINAL)
    Q_PROPERTY(QString amountText READ amountText WRITE setAmountText NOTIFY changed FINAL)
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed FINAL)
    Q_PROPERTY(QString amountError READ amountErrorText NOTIFY changed FINAL)
    Q_PROPERTY(QString quoteEstimateValue READ quoteEstimateText NOTIFY changed FINAL)
    Q_PROPERTY(bool isValid READ isValid NOTIFY changed FINAL)
    Q_PROPERTY(bool hasMarketPair READ hasMarketPair NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList paymentMethods READ paymentMethodList NOTIFY changed FINAL)
    Q_PROPERTY(int selectedPaymentIndex READ selectedPaymentIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool hasLimit READ hasLimit NOTIFY changed FINAL)
    Q_PROPERTY(QString limitFiatCode READ limitFiatCode NOTIFY changed FINAL)
    Q_PROPERTY(QString limitMin READ limitMin NOTIFY changed FINAL)
    Q_PROPERTY(QString limitMax READ limitMax NOTIFY changed FINAL)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed FINAL)
    Q_PROPERTY(bool isWebViewOpen READ isWebViewOpen NOTIFY changed FINAL)
public:
    struct Dependencies
    {
        std::shared_ptr<ICreditCardService> service;
        // The Banxa edition: estimates with payment methods and limits, and a checkout address per order.
        bool banxa = false;
        std::function<bool()> isLoggedIn;
        // Who is signed in; a change loads the currencies again.
        std::function<QString()> userKey;
        // The catalogue's coin codes; empty while the catalogue has not loaded.
        std::function<QStringList()> catalogueCoins;
        // The catalogue's logo of a coin code; "" when it has none.
        std::function<QString(const QString&)> coinLogo;
        // The catalogue's display digits of a coin code; none when it is not known.
        std::function<std::optional<int>(const QString&)> coinDigit;
        // Where the fiat pictures are ("https://host"); none shown without it.
        QString fiatIconHost;
        // Refreshes the coin price cache while a quote runs.
        std::function<QCoro::Task<>()> refreshPrices;
        std::shared_ptr<IWebViewWindows> windows;
        // The provider's hosted checkout page the Simplex form is posted to.
        QString checkoutPageUrl;
        QString pluginName;
        // The plug-in list's logo of the card plug-in; "" for the built-in one.
        std::function<QString()> pluginLogo;
        // The Banxa edition's disclaimer before the confirmation; true when it confirmed.
        std::function<QCoro::Task<bool>()> confirmDisclaimer;
    };

    explicit CreditCardViewModel(Dependencies deps, QObject* parent = nullptr);
    ~CreditCardViewModel() override;

    [[nodiscard]] bool isBanxa() const { return m_deps.banxa; }
    [[nodiscard]] QString pluginName() const { return m_deps.pluginName; }
    [[nodiscard]] QString pluginLogo() const { return m_deps.pluginLogo ? m_deps.pluginLogo() : QString(); }
    [[nodiscard]] const GetSimplexCurrencies& currencies() const { return m_currencies; }
    [[nodiscard]] QStringList fiatCodes() const;
    [[nodiscard]] QStringList coinCodes() const;
    // A picture per code, in the lists' order.
    [[nodiscard]] QStringList fiatIcons() const;
    [[nodiscard]] QStringList coinIcons() const;
    // The picture of the selected code (of the first when none is selected).
    [[nodiscard]] QString selectedFiatIcon() const;
    [[nodiscard]] QString selectedCoinIcon() const;
    [[nodiscard]] const std::optional<QString>& selectedFiat() const { return m_selectedFiat; }
    [[nodiscard]] const std::optional<QString>& selectedCoin() const { return m_selectedCoin; }
    [[nodiscard]] QString selectedFiatText() const { return m_selectedFiat.value_or(QString()); }
    [[nodiscard]] QString selectedCoinText() const { return m_selectedCoin.value_or(QString()); }
    [[nodiscard]] QString amountText() const { return m_amountText; }
    [[nodiscard]] bool isFetching() const { return m_isFetching; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& amountError() const { return m_amountError; }
    [[nodiscard]] QString amountErrorText() const { return m_amountError.value_or(QString()); }
    [[nodiscard]] const std::optional<GetMarketPairResponse>& marketPair() const { return m_marketPair; }
    [[nodiscard]] bool hasMarketPair() const { return m_marketPair.has_value(); }
    [[nodiscard]] const std::optional<PaymentMethod>& selectedPayment() const { return m_selectedPayment; }
    [[nodiscard]] const std::optional<GetSimplexQuote>& simplexQuote() const { return m_simplexQuote; }
    [[nodiscard]] const std::optional<BanxaQuoteResponse>& banxaQuote() const { return m_banxaQuote; }
    [[nodiscard]] const std::optional<ConfirmQuoteResponse>& confirmResponse() const { return m_confirmResponse; }
    [[nodiscard]] const std::optional<BanxaConfirmResponse>& banxaConfirmResponse() const
    {
        return m_banxaConfirmResponse;
    }
    [[nodiscard]] bool isWebViewOpen() const { return m_isWebViewOpen; }
    [[nodiscard]] bool confirming() const { return m_confirming; }
    [[nodiscard]] std::shared_ptr<IWebViewWindow> webView() const { return m_webView; }

    [[nodiscard]] int selectedPaymentIndex() const;
    [[nodiscard]] std::optional<TransactionLimit> transactionLimit() const;
    [[nodiscard]] std::optional<PriceInfo> selectedPrice() const;
    // The coin amount the quote offers, floored to the coin's digits; the Banxa edition gives "" without a price,
    // the other none.
    [[nodiscard]] std::optional<QString> quoteEstimateValue() const;
    [[nodiscard]] QString coinAmountText(double amount) const;
    [[nodiscard]] QString quoteEstimateText() const { return quoteEstimateValue().value_or(QString()); }
    [[nodiscard]] bool isValid() const;
    [[nodiscard]] bool isBetweenAmount() const;
    [[nodiscard]] QVariantList paymentMethodList() const;
    [[nodiscard]] bool hasLimit() const { return hasMarketPair() && transactionLimit().has_value(); }
    [[nodiscard]] QString limitFiatCode() const;
    [[nodiscard]] QString limitMin() const;
    [[nodiscard]] QString limitMax() const;

    // The page shows: loads the currencies when signed in with the catalogue there and the lists are empty or
    // another user signed in. Also run when the catalogue or the sign-in changes while the page shows.
    Q_INVOKABLE void initView() override;
    Q_INVOKABLE void deactivateView() override;
    void maybeLoadCurrencies();
    QCoro::Task<> loadCurrencies();

    Q_INVOKABLE bool selectCoin(const QString& code);
    Q_INVOKABLE bool selectFiat(const QString& code);
    Q_INVOKABLE void selectPaymentAt(int index);
    void setSelectedPayment(const PaymentMethod& method);
    void setFetching(bool isFetching = true, const std::optional<QString>& errorMessage = std::nullopt);
    // A changed text starts a quote run at once.
    void setAmountText(const QString& text);
    // Starts a new quote run; the one running is cancelled and its answers dropped.
    Q_INVOKABLE void reloadGetValue();
    // One quote run's requests; the error text, or none. A superseded run completes with none and changes nothing.
    QCoro::Task<std::optional<QString>> findCoinValue(CancelTokenPtr cancelToken, QString amountText);
    std::optional<QString> validateAmount(const QString& amountText);
    // The continue button: the Banxa edition asks through its disclaimer first.
    Q_INVOKABLE void continuePurchase();
    QCoro::Task<> confirmQuote();

    void setDefault() override;
    // Forgets the last account's currencies, form, quote and order, and closes its checkout window.
    void resetAccount();
    Q_INVOKABLE void disposeView() override;

    // The script that posts the Simplex checkout form; every value is a JSON string literal, a missing one null.
    [[nodiscard]] static QString postDataMap(const ConfirmQuoteResponse& response);
    [[nodiscard]] static QString simplexScript(const QString& checkoutPageUrl, const ConfirmQuoteResponse& response);
    // The checkout page's form body (the in-page variant).
    [[nodiscard]] static QByteArray checkoutPostData(const ConfirmQuoteResponse& response);
    [[nodiscard]] QString checkoutUrl() const;
    // The in-page checkout: the Banxa order's https page, or "" to post the Simplex form from a blank page.
    Q_INVOKABLE [[nodiscard]] QString checkoutPageAddress() const;
    // The Simplex form's script for the in-page checkout; "" without a confirmation to post.
    Q_INVOKABLE [[nodiscard]] QString checkoutPageScript() const;

    static inline const QString noCoin = QStringLiteral("No Coin");
    static inline const QString noQuote = QStringLiteral("No Quote");
    static inline const QString noPaymentMethod = QStringLiteral("No Payment Method");
    static inline const QString insecureCheckout = QStringLiteral("Insecure Checkout Address");

Q_SIGNALS:
    // A quote run has ended and its result is in place (tests and the page's field text follow it).
    void quoteRunEnded();
    void confirmEnded();

private:
    QCoro::Task<> runQuote(CancelTokenPtr token, QString amountText);
    QCoro::Task<> runContinue();
    void openDesktopWebView();
    void notify();
    [[nodiscard]] std::optional<Decimal> minimum() const;
    [[nodiscard]] std::optional<Decimal> maximum() const;

    Dependencies m_deps;
    std::optional<QString> m_selectedFiat;
    std::optional<QString> m_selectedCoin;
    GetSimplexCurrencies m_currencies;
    std::optional<GetMarketPairResponse> m_marketPair;
    bool m_isFetching = false;
    std::optional<QString> m_errorMessage;
    std::optional<GetSimplexQuote> m_simplexQuote;
    std::optional<BanxaQuoteResponse> m_banxaQuote;
    std::optional<ConfirmQuoteResponse> m_confirmResponse;
    std::optional<BanxaConfirmResponse> m_banxaConfirmResponse;
    bool m_isWebViewOpen = false;
    std::optional<PaymentMethod> m_selectedPayment;
    std::optional<double> m_parsedAmount;
    std::shared_ptr<IWebViewWindow> m_webView;
    std::optional<QString> m_amountError;

    QString m_amountText;
    CancelTokenPtr m_quoteToken;
    bool m_viewShown = false;
    bool m_loadingCurrencies = false;
    std::optional<QString> m_currenciesUser;
    bool m_confirming = false;
};

} // namespace mirvex
