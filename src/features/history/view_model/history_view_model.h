#pragma once

#include "core/base/decimal.h"
#include "features/history/model/deposit_withdraw_query.h"
#include "features/history/model/history_records.h"
#include "features/history/view_model/base_history_view_model.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"
#include "features/pro_trade/model/order_models.h"
#include "features/security/model/security_models.h"

#include <QDateTime>

#include <array>
#include <functional>
#include <optional>

namespace mirvex {

// A custom date range of the history filters.
struct HistoryDateRange
{
    QDateTime start;
    QDateTime end;
    bool operator==(const HistoryDateRange&) const = default;
};

// An export's CSV as the exchange sent it, or none.
using CsvBytes = std::optional<QByteArray>;

// Every list of the history page and of the security page's session and login tabs, with their filters, paging,
// export text, withdrawal cancel, session revoke and the check-deposit form.
class HistoryViewModel : public mirvex::BaseHistoryViewModel
{
    Q_OBJECT
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool historyScreenShown READ historyScreenShown WRITE setHistoryScreenShown NOTIFY changed FINAL)
    Q_PROPERTY(int periodOption READ periodOption NOTIFY changed FINAL)
    Q_PROPERTY(QString statusFilter READ statusFilterText NOTIFY changed FINAL)
    Q_PROPERTY(QString checkError READ checkErrorText NOTIFY changed FINAL)
    Q_PROPERTY(bool isChecking READ isChecking NOTIFY changed FINAL)
    Q_PROPERTY(bool isActive READ isActive NOTIFY changed FINAL)
    QML_ELEMENT
    QML_UNCREATABLE("app-wide; reached through the provider list")
public:
    static constexpr int kCustomPeriod = 5;

    enum class Kind
    {
        trades,
        orders,
        deposits,
        withdraws,
        sessions,
        logins
    };

    struct Dependencies
    {
        std::function<QDateTime()> now;
        std::function<QList<ConstantCoin>()> coins;
        // The status menus show translated texts; they are mapped back through this.
        std::function<QString(const QString&)> translate;
        // Whether there is an account to load lists for; none given: there is.
        std::function<bool()> signedIn;
    };

    explicit HistoryViewModel(Dependencies deps, QObject* parent = nullptr);

    // Tabs and kinds.
    [[nodiscard]] int tabIndex() const { return m_tabIndex; }
    [[nodiscard]] HistoryListType listType() const { return m_listType; }
    [[nodiscard]] bool historyScreenShown() const { return m_historyScreenShown; }
    void setHistoryScreenShown(bool shown);
    Q_INVOKABLE void setTabBar(int index, bool filterRequest = true);
    // A link elsewhere opens the page on a tab (0 trades to 3 withdrawals): the page shown now loads it at once, a
    // page still to come loads it as it opens.
    Q_INVOKABLE void openOnTab(int index);
    void setType(HistoryListType type, bool notify = true);

    // Loads. getTrades serves the page shown now (the tab, or the session and login kinds without the history
    // screen) and cancels the previous run of the view model's operation; it gives the CSV of an export.
    QCoro::Task<CsvBytes> getTrades(std::optional<GetTradesQuery> queryParam = std::nullopt,
                                    std::optional<DepositWithdrawQuery> depositWithdrawQuery = std::nullopt);
    QCoro::Task<CsvBytes> getDeposits(std::optional<DepositWithdrawQuery> queryParam = std::nullopt);
    QCoro::Task<CsvBytes> getWithdraws(std::optional<DepositWithdrawQuery> queryParam = std::nullopt);
    QCoro::Task<CsvBytes> getSessions(std::optional<DepositWithdrawQuery> queryParam = std::nullopt);
    QCoro::Task<CsvBytes> getLogins(std::optional<DepositWithdrawQuery> queryParam = std::nullopt);

    [[nodiscard]] GetTradesQuery query() const;
    [[nodiscard]] DepositWithdrawQuery depositWithdrawQuery(std::optional<bool> status = std::nullopt,
                                                            bool forceStatus = false) const;

    // The query a deposit-style, session or login list is loaded with; its export sends the same with "csv".
    [[nodiscard]] DepositWithdrawQuery listQuery(HistoryListType type) const;

    // Filters.
    QCoro::Task<> setFilterOption(int option);
    QCoro::Task<> setDateRange(HistoryDateRange range);
    Q_INVOKABLE void statusOnTap(const QString& chosen);
    Q_INVOKABLE void assetsOnTap(const QString& coinName);
    void selectPairCode(const std::optional<QString>& pairCode);
    [[nodiscard]] std::optional<ConstantCoin> coinFromName() const;
    [[nodiscard]] int periodOption() const { return m_periodOption; }
    [[nodiscard]] const std::optional<HistoryDateRange>& dateRange() const { return m_dateRange; }
    [[nodiscard]] const std::optional<QString>& statusFilter() const { return m_statusFilter; }
    [[nodiscard]] QString statusFilterText() const { return m_statusFilter.value_or(QString()); }
    [[nodiscard]] const std::optional<QString>& assetFilter() const { return m_assetFilter; }
    [[nodiscard]] const std::optional<QString>& pairFilter() const { return m_pairFilter; }

    void setDefault() override { setDefault(true); }
    void setDefault(bool resetTab);
    // A sign-out or another user: the filters and every list of the last account go.
    void resetAccount();

    // The check-deposit form.
    Q_INVOKABLE void setTransactionIdText(const QString& text);
    Q_INVOKABLE void setAddressText(const QString& text);
    Q_INVOKABLE void setTagText(const QString& text);
    Q_INVOKABLE void afterDialog();
    void selectDepositCurrency(const std::optional<ConstantCoin>& coin);
    Q_INVOKABLE void selectNetwork(const QString& networkLabel);
    [[nodiscard]] bool isActive() const;
    [[nodiscard]] bool isChecking() const { return m_isChecking; }
    [[nodiscard]] const std::optional<QString>& checkError() const { return m_checkError; }
    [[nodiscard]] QString checkErrorText() const { return m_checkError.value_or(QString()); }
    QCoro::Task<std::optional<QString>> checkDeposit();

    // Withdrawal cancel and session revoke: nothing on success, else the error text.
    QCoro::Task<std::optional<QString>> cancelWithdraw(std::optional<qint64> id);
    void updateWithdrawData(const std::optional<DepositWithdrawData>& record);
    QCoro::Task<std::optional<QString>> revokeSession(std::optional<qint64> id);

    // The stream's whole current lists; the views hear of them only while the history screen is shown.
    void setOrders(const std::optional<QList<OrderResponseData>>& orders, bool viewMounted);
    void setTrades(const std::optional<QList<UsertradeData>>& trades, bool viewMounted);

    // The amount in the native currency: amount × the coin's price (1 when the coin has no price); 0 without
    // a price list.
    [[nodiscard]] static Decimal nativePrice(const std::optional<QList<SinglePriceResponse>>& prices,
                                             const QString& coinCode, const Decimal& amount);

    // The lists and what the server reported of them.
    [[nodiscard]] const QList<UsertradeData>& trades() const { return m_trades; }
    [[nodiscard]] const QList<OrderResponseData>& orders() const { return m_orders; }
    [[nodiscard]] const QList<DepositWithdrawData>& deposits() const { return m_deposits; }
    [[nodiscard]] const QList<DepositWithdrawData>& withdrawals() const { return m_withdrawals; }
    [[nodiscard]] const QList<SessionData>& sessions() const { return m_sessions; }
    [[nodiscard]] const QList<LoginHistoryData>& logins() const { return m_logins; }
    [[nodiscard]] qint64 count(Kind kind) const { return m_counts[index(kind)]; }
    [[nodiscard]] bool loaded(Kind kind) const { return m_loaded[index(kind)]; }

    // Newest first; a record without a time goes after one with it.
    static void sortTradesNewestFirst(QList<UsertradeData>& trades, const QDateTime& now);
    static void sortOrdersNewestFirst(QList<OrderResponseData>& orders, const QDateTime& now);

protected:
    [[nodiscard]] qint64 pagingTotal() const override;
    void onPageChanged() override;

private:
    static constexpr std::size_t index(Kind kind) { return static_cast<std::size_t>(kind); }

    // One list's load: an export gives back the answer's text; a list load keeps its rows unless a later one started.
    template <class Service, class Answer, class Request, class Keep>
    QCoro::Task<CsvBytes> loadList(Kind kind, bool csv, CsvBytes Answer::*csvBytes, Request request, Keep keep);
    QCoro::Task<CsvBytes> loadTrades(std::optional<GetTradesQuery> queryParam);
    QCoro::Task<CsvBytes> loadOrders(std::optional<GetTradesQuery> queryParam);
    QCoro::Task<CsvBytes> loadTransfers(Kind kind, std::optional<DepositWithdrawQuery> queryParam);
    QCoro::Task<CsvBytes> loadSecurityList(Kind kind, std::optional<DepositWithdrawQuery> queryParam);
    QCoro::Task<CsvBytes> dispatchLoad(std::optional<GetTradesQuery> queryParam,
                                       std::optional<DepositWithdrawQuery> depositWithdrawQuery);
    QCoro::Task<> filterRequest(bool withFilters = true);
    // Starts a list load: its loaded flag goes false and the load is the latest of its list.
    quint64 beginListLoad(Kind kind);
    void finishListLoad(Kind kind, qint64 count);
    [[nodiscard]] std::optional<QDateTime> periodStart() const;
    [[nodiscard]] QDateTime now() const;
    void notify() { Q_EMIT changed(); }

    Dependencies m_deps;
    bool m_historyScreenShown = false;
    int m_tabIndex = 0;
    QList<UsertradeData> m_trades;
    QList<OrderResponseData> m_orders;
    QList<DepositWithdrawData> m_deposits;
    QList<DepositWithdrawData> m_withdrawals;
    QList<SessionData> m_sessions;
    QList<LoginHistoryData> m_logins;
    std::array<bool, 6> m_loaded{};
    std::array<qint64, 6> m_counts{};
    std::array<quint64, 6> m_generation{};
    std::optional<QString> m_pairFilter;
    int m_periodOption = 0;
    std::optional<HistoryDateRange> m_dateRange;
    std::optional<QString> m_statusFilter;
    std::optional<QString> m_assetFilter;
    std::optional<ConstantCoin> m_checkCoin;
    std::optional<QString> m_transactionIdText;
    std::optional<QString> m_addressText;
    std::optional<QString> m_tagText;
    std::optional<QString> m_checkNetwork;
    std::optional<QString> m_checkError;
    bool m_isChecking = false;
    HistoryListType m_listType = HistoryListType::trades;
};

} // namespace mirvex
