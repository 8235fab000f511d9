#pragma once

#include "core/base/base_view_model.h"
#include "core/helpers/debouncer.h"
#include "core/providers/provider_list.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/quick_trade/model/quick_trade_models.h"
#include "features/quick_trade/service/i_quick_trade_service.h"
#include "features/quick_trade/view/i_quick_trade_confirm_owner.h"
#include "product/constants/quick_trade_forms.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRegularExpression>
#include <QString>
#include <QTimer>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;

// A refused spending amount: the translation key and the available balance for its "{0}".
struct QuickConvertError
{
    QString key;
    double available = 0;
    bool operator==(const QuickConvertError&) const = default;
};

// Everything quick trade knows: the two coins and amounts, the quote with its expiry, the request state, the
// balances the spending amount is checked against, and the mini charts with their period.
class QuickTradeViewModel : public mirvex::BaseViewModel, public IQuickTradeAmounts
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(QuickTradeViewModel)
    Q_PROPERTY(QString convertCode READ convertCode NOTIFY changed FINAL)
    Q_PROPERTY(QString toCode READ toCode NOTIFY changed FINAL)
    Q_PROPERTY(QString convertLogo READ convertLogo NOTIFY changed FINAL)
    Q_PROPERTY(QString toLogo READ toLogo NOTIFY changed FINAL)
    Q_PROPERTY(QString convertText READ convertText NOTIFY changed FINAL)
    Q_PROPERTY(QString toText READ toText NOTIFY changed FINAL)
    Q_PROPERTY(int convertDecimals READ convertDecimals NOTIFY changed FINAL)
    Q_PROPERTY(int toDecimals READ toDecimals NOTIFY changed FINAL)
    Q_PROPERTY(double convertAvailable READ convertAvailable NOTIFY balancesChanged FINAL)
    Q_PROPERTY(double toAvailable READ toAvailable NOTIFY balancesChanged FINAL)
    Q_PROPERTY(bool isTradeEnabled READ isTradeEnabled NOTIFY changed FINAL)
    Q_PROPERTY(bool isFetching READ isFetching NOTIFY changed FINAL)
    Q_PROPERTY(bool fetchingToNew READ fetchingToNew NOTIFY changed FINAL)
    Q_PROPERTY(QString errorMessage READ errorMessageText NOTIFY changed FINAL)
    Q_PROPERTY(bool isExpired READ isExpired NOTIFY changed FINAL)
    Q_PROPERTY(bool isPriceTrend READ isPriceTrend WRITE setIsPriceTrend NOTIFY changed FINAL)
    Q_PROPERTY(bool isDay READ isDay NOTIFY changed FINAL)
    Q_PROPERTY(bool hasConvertError READ hasConvertError NOTIFY changed FINAL)
    Q_PROPERTY(QString convertErrorKey READ convertErrorKey NOTIFY changed FINAL)
    Q_PROPERTY(double convertErrorAmount READ convertErrorAmount NOTIFY changed FINAL)
    Q_PROPERTY(bool chartLoaded READ chartLoaded NOTIFY changed FINAL)
    Q_PROPERTY(QString pairCode READ pairCode NOTIFY changed FINAL)
    Q_PROPERTY(QString itemType READ itemType NOTIFY changed FINAL)
    Q_PROPERTY(bool isBuy READ isBuy NOTIFY changed FINAL)
    Q_PROPERTY(bool requoting READ requoting NOTIFY changed FINAL)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed FINAL)
    Q_PROPERTY(int revision READ revision NOTIFY changed FINAL)
    Q_PROPERTY(QString screenPairCode READ screenPairCode NOTIFY changed FINAL)
    Q_PROPERTY(QString baseCode READ baseCode NOTIFY changed FINAL)
    Q_PROPERTY(QString quoteCode READ quoteCode NOTIFY changed FINAL)
    Q_PROPERTY(QString marketTypeKey READ marketTypeKey NOTIFY changed FINAL)
    Q_PROPERTY(bool isOrderbookType READ isOrderbookType NOTIFY changed FINAL)
    Q_PROPERTY(bool hasMarket READ hasMarket NOTIFY changed FINAL)
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY changed FINAL)
    Q_PROPERTY(QRegularExpression convertPattern READ convertPattern NOTIFY changed FINAL)
    Q_PROPERTY(QRegularExpression toPattern READ toPattern NOTIFY changed FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<IQuickTradeService> service; // the registry's when empty
        std::shared_ptr<CatalogueStore> catalogue;
        // The process-wide signed-in flag; a guest never gets an enabled trade button.
        std::function<bool()> isLoggedIn;
    };

    QuickTradeViewModel(ConstantCoin convertCoin, ConstantCoin toCoin, QuickTradeItem item, Dependencies deps,
                        QObject* parent = nullptr);
    ~QuickTradeViewModel() override;

    // The coins and item the provider list starts with: the first pair's base and quote, the first item.
    static QuickTradeViewModel* fromCatalogue(Dependencies deps);

    // Screen life.
    void initView() override;
    void disposeView() override;
    [[nodiscard]] bool isScreenShown() const { return m_screenShown; }
    void setDefault() override;
    void setDefaultCoins();

    // Feed: the user's balances.
    void updateWalletData(const QList<WalletData>& list);

    // Pair and coins.
    void setPair(const QuickTradeItem& item);
    Q_INVOKABLE void updateToCoin(const QString& code);
    Q_INVOKABLE void updateConvertCoin(const QString& code);
    Q_INVOKABLE void switchCoins();
    void selectPair(const std::optional<QuickTradeItem>& item);

    // The form: typed edits, arrow-key steps, a tapped balance.
    Q_INVOKABLE void attachForm();
    // A form built again once the current change has been handled (the mobile form back from the trend view).
    Q_INVOKABLE void renewForm() { QTimer::singleShot(0, this, &QuickTradeViewModel::attachForm); }
    Q_INVOKABLE void editConvert(const QString& text);
    Q_INVOKABLE void editTo(const QString& text);
    Q_INVOKABLE void stepField(bool convert, bool up);
    Q_INVOKABLE void tapBalance(bool convert);
    void updateConvert(const QString& amount) override;
    void updateTo(const QString& amount) override;
    void updateConvertAmount(std::optional<double> amount);
    void updateToAmount(std::optional<double> amount);

    // Quotes.
    QCoro::Task<std::optional<QString>> findReceivingAmount(QString text, bool isConvert = true, bool notify = false);
    // The expired row's button: a new quote for the spending amount, now.
    Q_INVOKABLE void requote();
    [[nodiscard]] std::chrono::milliseconds quoteExpiryDuration() const;
    [[nodiscard]] std::optional<std::chrono::milliseconds> quoteLifetime() const { return m_quoteLifetime; }
    void disableExpired(bool deleteControllers = false);
    void deleteLastConvertTo();
    void updateConvertWithoutNotifying(const QString& text);
    void updateToWithoutNotifying(const QString& text);
    // After an executed quote: both fields emptied, the expiry cleared.
    QCoro::Task<> afterDialogActions();

    // Validation.
    [[nodiscard]] std::optional<QuickConvertError> validator(const QString& text, QuickTradeForms form) const;
    void updateValidation(bool formValid);

    // Mini charts.
    void setChangeType(QuicktradeChangeType type, bool notify = true);
    Q_INVOKABLE void setDay(bool day) { setChangeType(day ? QuicktradeChangeType::h24 : QuicktradeChangeType::d7); }
    QCoro::Task<bool> fetchTradeChart(std::optional<QString> baseCode = std::nullopt, bool useCache = true);
    [[nodiscard]] bool isChartCached() const;
    void setChartResponse();
    [[nodiscard]] QList<ChartEntry> sorted24hNonFiat() const;
    // The start step of the page: the 7-day period, and the charts when the quote coin has none yet.
    Q_INVOKABLE void screenStarted();
    // The detail column's values for a coin: loaded, last, high, low, percent and the chart's prices.
    Q_INVOKABLE [[nodiscard]] QVariantMap coinDetails(const QString& code) const;
    // One of them: "last", "high", "low" or "percent"; 0 before the charts have arrived.
    Q_INVOKABLE [[nodiscard]] double detailValue(const QString& code, const QString& key) const;
    Q_INVOKABLE [[nodiscard]] QList<qreal> detailPoints(const QString& code) const;

    // The selectable coins of the two pickers.
    Q_INVOKABLE [[nodiscard]] QStringList pickerCoins(bool convert) const;
    Q_INVOKABLE [[nodiscard]] QString coinLogo(const QString& code) const;

    // The trade button: the confirmation with the time left and the quote's lifetime.
    Q_INVOKABLE void openConfirm();
    // What the confirmation shows and executes.
    [[nodiscard]] QuickTradeConfirmData confirmData() const;

    Q_INVOKABLE void setIsPriceTrend(bool value);
    Q_INVOKABLE void openFeesLimits(bool desktop);

    // The page's texts and links.
    Q_INVOKABLE [[nodiscard]] QString formatValue(double value, const QString& code) const;
    Q_INVOKABLE [[nodiscard]] QString formatPair(const QString& pairCode) const;
    // The quick-trade item of the two coins, in either order: its symbol, and its kind's label key.
    [[nodiscard]] QString screenPairCode() const;
    [[nodiscard]] QString baseCode() const;
    [[nodiscard]] QString quoteCode() const;
    [[nodiscard]] QString marketTypeKey() const;
    [[nodiscard]] bool isOrderbookType() const;
    [[nodiscard]] bool hasMarket() const;
    // What the amount fields accept: a decimal number with at most the coin's decimal places.
    [[nodiscard]] QRegularExpression convertPattern() const { return patternFor(convertDecimals()); }
    [[nodiscard]] QRegularExpression toPattern() const { return patternFor(toDecimals()); }
    [[nodiscard]] static QRegularExpression patternFor(int decimals);
    [[nodiscard]] bool isLoggedIn() const { return m_deps.isLoggedIn && m_deps.isLoggedIn(); }
    Q_INVOKABLE void openWallet(bool desktop);
    Q_INVOKABLE void openMarket(bool desktop);
    Q_INVOKABLE void openCoinInfo(const QString& code, bool desktop);

    // Read-outs.
    [[nodiscard]] const ConstantCoin& convertCoin() const { return m_convertCoin; }
    [[nodiscard]] const ConstantCoin& toCoin() const { return m_toCoin; }
    [[nodiscard]] const QuickTradeItem& quicktradeItem() const { return m_item; }
    [[nodiscard]] const std::optional<NetworkQuickTradeItem>& networkQuickTradeItem() const { return m_networkItem; }
    [[nodiscard]] const std::optional<QuickTradeResponse>& quote() const { return m_quote; }
    [[nodiscard]] const std::optional<QuickTradeChartResponse>& chartResponse() const { return m_chartResponse; }
    [[nodiscard]] const QList<WalletData>& walletData() const { return m_walletData; }
    [[nodiscard]] QuicktradeChangeType changeType() const { return m_changeType; }
    [[nodiscard]] const std::optional<QuickConvertError>& convertError() const { return m_convertError; }
    [[nodiscard]] const std::optional<QString>& errorMessage() const { return m_errorMessage; }
    [[nodiscard]] QString convertCode() const { return m_convertCoin.code.value_or(QString()); }
    [[nodiscard]] QString toCode() const { return m_toCoin.code.value_or(QString()); }
    [[nodiscard]] QString convertLogo() const { return m_convertCoin.logo.value_or(QString()); }
    [[nodiscard]] QString toLogo() const { return m_toCoin.logo.value_or(QString()); }
    [[nodiscard]] QString convertText() const { return m_convertText; }
    [[nodiscard]] QString toText() const { return m_toText; }
    [[nodiscard]] int convertDecimals() const;
    [[nodiscard]] int toDecimals() const;
    [[nodiscard]] double convertAvailable() const { return availableOf(convertCode()); }
    [[nodiscard]] double toAvailable() const { return availableOf(toCode()); }
    [[nodiscard]] bool isTradeEnabled() const { return m_isTradeEnabled; }
    [[nodiscard]] bool isFetching() const { return m_isFetching; }
    [[nodiscard]] bool fetchingToNew() const { return m_fetchingToNew; }
    [[nodiscard]] QString errorMessageText() const { return m_errorMessage.value_or(QString()); }
    [[nodiscard]] bool isExpired() const { return m_isExpired; }
    [[nodiscard]] bool isPriceTrend() const { return m_isPriceTrend; }
    [[nodiscard]] bool isDay() const { return m_changeType == QuicktradeChangeType::h24; }
    [[nodiscard]] bool hasConvertError() const { return m_convertError.has_value(); }
    [[nodiscard]] QString convertErrorKey() const { return m_convertError ? m_convertError->key : QString(); }
    [[nodiscard]] double convertErrorAmount() const { return m_convertError ? m_convertError->available : 0; }
    [[nodiscard]] bool chartLoaded() const { return m_chartResponse.has_value(); }
    [[nodiscard]] QString pairCode() const { return m_item.symbol.value_or(QString()); }
    [[nodiscard]] QString itemType() const { return m_item.type.value_or(QString()); }
    [[nodiscard]] bool isBuy() const;
    [[nodiscard]] bool requoting() const { return m_requoting; }
    [[nodiscard]] bool confirming() const { return m_confirming; }
    [[nodiscard]] int revision() const { return m_revision; }

Q_SIGNALS:
    // The balances changed (the first fill included, which sends no `changed`).
    void balancesChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    static QCoro::Task<> runDebounced(QPointer<QuickTradeViewModel> self, bool isConvert);
    static QCoro::Task<> runRequote(QPointer<QuickTradeViewModel> self, QString text);
    static QCoro::Task<> runConfirm(QPointer<QuickTradeViewModel> self);
    void convertListener(const QString& text);
    void toListener(const QString& text);
    // One amount field changed: the other follows and a new quote is asked after the pause.
    void amountEdited(const QString& text, bool spending);
    void convertErrorListener();
    void scheduleValidation();
    void setFetching(bool isFetching, bool fetchingToNew, const std::optional<QString>& errorMessage);
    void startExpiryTimer();
    void setExpired();
    void determineType(const std::optional<QuickTradeItem>& item);
    void updateCoin(const QString& code, bool toSide);
    [[nodiscard]] const ConstantCoin* findCoin(const QString& code) const;
    [[nodiscard]] double availableOf(const QString& code) const;
    [[nodiscard]] std::shared_ptr<IQuickTradeService> service();
    [[nodiscard]] const QList<ConstantCoin>& coins() const;
    [[nodiscard]] const QList<QuickTradeItem>& quickItems() const;
    [[nodiscard]] const QList<NetworkQuickTradeItem>& networkItems() const;
    void notify();

    Dependencies m_deps;
    QuickTradeItem m_item;
    std::optional<NetworkQuickTradeItem> m_networkItem;
    QList<WalletData> m_walletData;
    ConstantCoin m_convertCoin;
    ConstantCoin m_toCoin;
    QString m_convertText;
    QString m_toText;
    bool m_formAttached = false;
    bool m_isTradeEnabled = false;
    std::optional<QuickTradeResponse> m_quote;
    bool m_isFetching = false;
    bool m_fetchingToNew = false;
    std::optional<QString> m_errorMessage;
    // The pending debounced request's completion: a newer edit cancels it by moving this on.
    quint64 m_quoteOperation = 0;
    bool m_hasQuoteOperation = false;
    CancelTokenPtr m_cancelToken;
    std::optional<QString> m_lastConvert;
    std::optional<QString> m_lastTo;
    Debouncer m_debouncer;
    bool m_isExpired = false;
    QTimer m_expiryTimer;
    QuicktradeChangeType m_changeType = QuicktradeChangeType::d7;
    std::optional<QuickTradeChartResponse> m_chartResponse;
    QList<QPair<QString, QuickTradeChartResponse>> m_chartCache;
    std::optional<std::chrono::milliseconds> m_quoteLifetime;
    std::optional<QuickConvertError> m_convertError;
    bool m_isPriceTrend = false;
    bool m_requoting = false;
    bool m_confirming = false;
    bool m_screenShown = false;
    bool m_validationScheduled = false;
    int m_revision = 0;
};

} // namespace mirvex
