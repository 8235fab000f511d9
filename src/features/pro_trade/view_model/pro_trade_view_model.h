#pragma once

#include "core/base/base_view_model.h"
#include "core/base/decimal.h"
#include "core/managers/network/response_model.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"
#include "features/home/model/tier_records.h"
#include "features/pro_trade/model/order_models.h"
#include "features/pro_trade/model/orderbook_list_model.h"
#include "features/pro_trade/model/orderbook_response.h"
#include "features/pro_trade/model/pro_trade_components.h"
#include "features/pro_trade/utils/order_helpers.h"
#include "features/pro_trade/view_model/price_cache.h"
#include "features/pro_trade/view_model/trading_ports.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;
class IProTradeService;
class IProviderSettings;

// The order form's fields.
enum class OrderTypeForms
{
    triggerPrice,
    price,
    size
};

// A rejected field: the translation key and the number for its placeholder.
struct ValidationResult
{
    QString key;
    double value = 0;
    bool operator==(const ValidationResult&) const = default;
};

// The follow-ups a caller asks of createOrderAndPopup.
struct OrderPopupOptions
{
    bool showErrorDialog = false;
    std::optional<bool> isBuyParam;
    bool isQuick = false;
    std::optional<QString> pairCode;
    bool pop = false;
    std::optional<double> price;
    std::optional<bool> showDialog;
    bool showQuickTrade = false;
    std::optional<double> size;
    std::optional<QString> token;
    // An executed quote must come back as confirmed; a difference is reported instead of a success.
    std::optional<ExpectedFill> expected;
};

// Everything the professional trading screen shows and edits: the traded pair, balances, the order book, the
// order form and its estimate, the panels' options and the open panels.
class ProTradeViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("one instance, made by the provider list")
    Q_PROPERTY(bool isBuy READ isBuy WRITE setIsBuy NOTIFY changed FINAL)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed FINAL)
    Q_PROPERTY(QString orderType READ orderType WRITE setOrderType NOTIFY changed FINAL)
    Q_PROPERTY(bool isStop READ isStop NOTIFY changed FINAL)
    Q_PROPERTY(bool isAdvanced READ isAdvanced NOTIFY changed FINAL)
    Q_PROPERTY(bool showAdvanced READ showAdvanced NOTIFY changed FINAL)
    Q_PROPERTY(QVariant orderPrice READ orderPriceVariant NOTIFY changed FINAL)
    Q_PROPERTY(bool isUnfillable READ isUnfillable NOTIFY changed FINAL)
    Q_PROPERTY(bool isFormValid READ isFormValid NOTIFY changed FINAL)
    Q_PROPERTY(QString orderError READ orderErrorText NOTIFY changed FINAL)
    Q_PROPERTY(int orderEntrySliderIndex READ orderEntrySliderIndex NOTIFY changed FINAL)
    Q_PROPERTY(int groupingMultiplier READ groupingMultiplier NOTIFY changed FINAL)
    Q_PROPERTY(bool isTotalInBase READ isTotalInBase WRITE setTotal NOTIFY changed FINAL)
    Q_PROPERTY(bool isPublicSalesInBase READ isPublicSalesInBase WRITE setPublicSalesSize NOTIFY changed FINAL)
    Q_PROPERTY(int marketsTabIndex READ marketsTabIndex WRITE setMarketsTabIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool controllersInitialized READ controllersInitialized NOTIFY changed FINAL)
    Q_PROPERTY(QString triggerPriceText READ triggerPriceText WRITE setTriggerPriceText NOTIFY changed FINAL)
    Q_PROPERTY(QString priceText READ priceText WRITE setPriceText NOTIFY changed FINAL)
    Q_PROPERTY(QString sizeText READ sizeText WRITE setSizeText NOTIFY changed FINAL)
    Q_PROPERTY(QStringList openComponents READ openComponentNames NOTIFY changed FINAL)
    Q_PROPERTY(mirvex::OrderbookListModel* askRows READ askRows CONSTANT FINAL)
    Q_PROPERTY(mirvex::OrderbookListModel* bidRows READ bidRows CONSTANT FINAL)
    Q_PROPERTY(double largerTotal READ largerTotal NOTIFY orderbookChanged FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<IProTradeService> service; // the registry's when empty
        std::shared_ptr<ITradingStateSource> state;
        std::shared_ptr<ITradingCues> cues;          // the audio manager when empty
        std::shared_ptr<IQuickTradeHook> quickTrade; // nothing to clear when empty
        std::shared_ptr<IProviderSettings> settings; // the app's settings box when empty
        QString nativeCurrency;                      // the theme's when empty
    };

    ProTradeViewModel(Tier tier, Dependencies dependencies, QObject* parent = nullptr);
    ~ProTradeViewModel() override;

    // The process-wide price cache.
    [[nodiscard]] static PriceCache& priceCache();
    // Every catalogue coin's price in the native currency, through the cache, for screens beside the trade page.
    static QCoro::Task<PriceCache::Prices> cataloguePrices(std::shared_ptr<CatalogueStore> catalogue);
    QCoro::Task<PriceCache::Prices> getPrices();

    // Screen life.
    void initView() override;
    void dispose();
    void setDefault() override;
    // A trading screen opened or closed. A new window shape builds its screen before the old one goes: the state
    // goes back to its defaults only when the last screen closes.
    void screenOpened();
    void screenClosed();

    // Feeds from the home shell and the stream.
    void setPairs(const ConstantPair& pair, const TickerPair& ticker);
    void updateTier(const Tier& tier);
    void updateWalletData(const QList<WalletData>& list);
    void setOrderbookResponse(const OrderbookResponse& snapshot);
    void setDefaultPairSelection();
    void setPairDefault();

    // Display options.
    void sliderCallback(std::optional<double> position);
    void setTotal(bool inBase);
    void setPublicSalesSize(bool inBase);
    void setMarketsTabIndex(int index);
    void setOpenOrdersPair(const std::optional<ConstantPair>& pair);
    void setRecentTradesPair(const std::optional<ConstantPair>& pair);
    void setOrderbookDepth(std::optional<int> depth);

    // Open panels.
    void addOpenComponent(ProTradeComponents panel);
    void removeOpenComponent(ProTradeComponents panel);
    void resetLayout();
    [[nodiscard]] const QList<ProTradeComponents>& openComponents() const { return m_openComponents; }

    // Order form state.
    void setTabIndex(int index, bool notify = true);
    void setIsBuy(bool value);
    void setOrderType(const QString& type);
    bool setIsAdvanced(std::optional<bool> value);
    Q_INVOKABLE void setShowAdvanced();
    Q_INVOKABLE void clearOrderType();
    void setSelectedPrice(std::optional<double> value);
    void setSelectedSize(std::optional<double> value);
    [[nodiscard]] QString priceStringFinder(std::optional<double> value) const;
    [[nodiscard]] QString sizeStringFinder(std::optional<double> value) const;
    void updateValidation(bool valid, bool notify = true);
    [[nodiscard]] std::optional<ValidationResult> validator(const QString& text, OrderTypeForms field) const;
    // Every visible field of the form validates.
    [[nodiscard]] bool validateForm() const;
    // A field's bounds; none where the pair sets none (the trigger's lower bound is the last close when buying).
    [[nodiscard]] std::optional<double> fieldMin(OrderTypeForms field) const;
    [[nodiscard]] std::optional<double> fieldMax(OrderTypeForms field) const;
    [[nodiscard]] double findCloseValue() const;

    // Balances.
    [[nodiscard]] double findAvailableBalance() const;
    [[nodiscard]] double findTotalBalance() const;
    [[nodiscard]] bool balanceEnough() const;
    [[nodiscard]] std::optional<QString> balanceCoinCode() const;
    [[nodiscard]] QString findBalanceText() const;

    // Estimates.
    Q_INVOKABLE void assignOrderPrice();
    void orderEntrySliderCallback(std::optional<double> position);
    [[nodiscard]] FillEstimate calculateMarketOrder(int percent) const;
    // The book side the order takes from: asks when buying, bids when selling.
    [[nodiscard]] QList<SingleOrderData> orders() const;

    // Orders.
    QCoro::Task<ResponseModel<OrderResponseData>> createOrder(std::optional<QString> side,
                                                              std::optional<QString> pairCode, bool showErrorDialog,
                                                              std::optional<double> size, std::optional<QString> token);
    QCoro::Task<bool> createOrderAndPopup(std::shared_ptr<IOrderScreen> screen, OrderPopupOptions options);
    QCoro::Task<ResponseModel<OrderResponseData>> cancelOrder(QString orderId);
    // A cue with the user's audio switches; the audio manager checks whether the user allows it.
    QCoro::Task<> playCue(AudioCuesItem cue);
    QCoro::Task<ResponseModel<DeleteOrderResponse>> cancelAllOrders(QString pairCode);
    // A cue under the signed-in user's audio switches.
    QCoro::Task<> playUserAudioCue(AudioCuesItem cue);
    // The user's pop-up setting for a last check before an order is placed; missing counts as on.
    [[nodiscard]] bool asksOrderConfirmation() const;

    // Read-outs.
    [[nodiscard]] const ConstantPair& selectedPair() const { return m_selectedPair; }
    [[nodiscard]] const TickerPair& selectedTicker() const { return m_selectedTicker; }
    [[nodiscard]] const Tier& tier() const { return m_tier; }
    [[nodiscard]] const QList<WalletData>& walletData() const { return m_walletData; }
    [[nodiscard]] const std::optional<OrderbookResponse>& orderbookResponse() const { return m_orderbook; }
    [[nodiscard]] const std::optional<ConstantPair>& selectedOpenOrderPair() const { return m_openOrderPair; }
    [[nodiscard]] const std::optional<ConstantPair>& selectedRecentTradesPair() const { return m_recentTradesPair; }
    [[nodiscard]] bool isBuy() const { return m_isBuy; }
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] QString orderType() const { return m_orderType; }
    [[nodiscard]] bool isStop() const { return m_orderType == QLatin1String("STOPS"); }
    [[nodiscard]] bool isAdvanced() const { return m_isAdvanced; }
    [[nodiscard]] bool showAdvanced() const { return m_showAdvanced; }
    [[nodiscard]] std::optional<double> orderPrice() const { return m_orderPrice; }
    [[nodiscard]] QVariant orderPriceVariant() const { return m_orderPrice ? QVariant(*m_orderPrice) : QVariant(); }
    [[nodiscard]] bool isUnfillable() const { return m_isUnfillable; }
    [[nodiscard]] bool isFormValid() const { return m_isFormValid; }
    [[nodiscard]] const std::optional<QString>& orderError() const { return m_orderError; }
    [[nodiscard]] QString orderErrorText() const { return m_orderError.value_or(QString()); }
    // How the last executed quote differed from what was confirmed; none when it matched or none was executed.
    [[nodiscard]] const std::optional<QString>& fillDifference() const { return m_fillDifference; }
    [[nodiscard]] int orderEntrySliderIndex() const { return m_sliderIndex; }
    [[nodiscard]] int groupingMultiplier() const { return m_groupingMultiplier; }
    [[nodiscard]] bool isTotalInBase() const { return m_isTotalInBase; }
    [[nodiscard]] bool isPublicSalesInBase() const { return m_isPublicSalesInBase; }
    [[nodiscard]] int marketsTabIndex() const { return m_marketsTabIndex; }
    [[nodiscard]] bool controllersInitialized() const { return m_controllersInitialized; }
    [[nodiscard]] QString triggerPriceText() const { return m_triggerText; }
    [[nodiscard]] QString priceText() const { return m_priceText; }
    [[nodiscard]] QString sizeText() const { return m_sizeText; }
    void setTriggerPriceText(const QString& text);
    void setPriceText(const QString& text);
    void setSizeText(const QString& text);
    [[nodiscard]] QStringList openComponentNames() const;
    [[nodiscard]] OrderbookListModel* askRows() const { return m_askRows; }
    [[nodiscard]] OrderbookListModel* bidRows() const { return m_bidRows; }
    [[nodiscard]] double largerTotal() const { return m_largerTotal; }
    // How often the book's rows were grouped from a snapshot: new snapshots, groupings, depths and pairs only.
    [[nodiscard]] quint64 bookRowBuilds() const { return m_bookRowBuilds; }

Q_SIGNALS:
    // The trigger, price or size text changed, whoever changed it: the form validates again.
    void fieldsEdited();
    // A new snapshot moved only the book (rows, totals): the form's bindings need not run 50 times a second.
    void orderbookChanged();
    // A trade moved the pair's ticker and nothing else: only what reads the last price follows it, not every
    // binding of the page.
    void tickerChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    static QCoro::Task<> refreshPrices(QPointer<ProTradeViewModel> self);
    void initializeControllers();
    void disposeControllers();
    void updateOpenComponents(QList<ProTradeComponents> panels);
    void rebuildOrderbookRows();
    void applyCellFormat();
    [[nodiscard]] std::optional<WalletData> balanceOf(const std::optional<QString>& coin) const;
    [[nodiscard]] std::shared_ptr<IProTradeService> service();
    [[nodiscard]] std::shared_ptr<IProviderSettings> settings();
    [[nodiscard]] QString nativeCurrency() const;
    void notify() { Q_EMIT changed(); }

    Dependencies m_deps;
    Tier m_tier;
    QList<WalletData> m_walletData;
    ConstantPair m_selectedPair;
    TickerPair m_selectedTicker;
    bool m_isTotalInBase = true;
    bool m_isPublicSalesInBase = true;
    std::optional<OrderbookResponse> m_orderbook;
    QString m_orderType = QStringLiteral("REGULAR");
    QString m_triggerText;
    QString m_priceText;
    QString m_sizeText;
    int m_tabIndex = 1;
    bool m_isBuy = true;
    std::optional<double> m_orderPrice = 0.0;
    bool m_isFormValid = false;
    bool m_isAdvanced = false;
    bool m_isUnfillable = false;
    bool m_showAdvanced = false;
    std::optional<ConstantPair> m_openOrderPair;
    std::optional<ConstantPair> m_recentTradesPair;
    int m_marketsTabIndex = 0;
    QList<ProTradeComponents> m_openComponents;
    int m_groupingMultiplier = 1;
    bool m_controllersInitialized = false;
    int m_openScreens = 0;
    std::optional<QString> m_orderError;
    std::optional<QString> m_fillDifference;
    int m_sliderIndex = 0;
    std::optional<int> m_orderbookDepth;
    OrderbookListModel* m_askRows;
    OrderbookListModel* m_bidRows;
    double m_largerTotal = 0;
    quint64 m_bookRowBuilds = 0;
};

} // namespace mirvex
