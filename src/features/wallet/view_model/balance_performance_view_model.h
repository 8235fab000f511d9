#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/network/response_model.h"
#include "core/providers/provider_list.h"
#include "core/widgets/toggles/date_filter_options.h"
#include "features/wallet/model/balance_history_records.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class IWalletService;

// The balance history and the profit and loss of the balance-performance page, with its period and the day the
// breakdown shows. When periods overlap, only the newest request of a kind is applied.
class BalancePerformanceViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(BalancePerformanceViewModel)
    Q_PROPERTY(bool isPlLoading READ isPlLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool isHistoryLoading READ isHistoryLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool isBalanceAtDateLoading READ isBalanceAtDateLoading NOTIFY changed FINAL)
    Q_PROPERTY(int dateFilter READ dateFilterValue NOTIFY changed FINAL)
    Q_PROPERTY(QDateTime selectedDate READ selectedDate NOTIFY changed FINAL)
    // The info column: "<native> <last total>" and the P&L line of the period.
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed FINAL)
    Q_PROPERTY(QString totalMomentText READ totalMomentText NOTIFY changed FINAL)
    Q_PROPERTY(bool plFailed READ plFailed NOTIFY changed FINAL)
    Q_PROPERTY(QString plText READ plText NOTIFY changed FINAL)
    Q_PROPERTY(int plSign READ plSign NOTIFY changed FINAL)
    // The breakdown: the estimate at the day ("" when there is none), its failure text, and the coin rows
    // ({hasName, code, logo, amountText, valueText}).
    Q_PROPERTY(QString atDateText READ atDateText NOTIFY changed FINAL)
    Q_PROPERTY(QString atDateErrorText READ atDateErrorText NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList breakdownRows READ breakdownRows NOTIFY changed FINAL)
    // The picker's first and last day.
    Q_PROPERTY(QDateTime firstDay READ firstDay NOTIFY changed FINAL)
    // The kit switches the balance history on.
    Q_PROPERTY(bool historyActive READ active NOTIFY changed FINAL)

public:
    using History = ResponseModel<BalanceHistoryResponse>;
    using Pl = ResponseModel<BalancePLResponse>;

    struct Dependencies
    {
        std::shared_ptr<IWalletService> service; // the registry's when empty
        std::function<bool()> isActive;          // the kit's balance history when empty
        std::function<QDateTime()> now;          // the clock when empty
        // The kit's balance-history first day and currency; the kit's when empty.
        std::function<std::optional<QDateTime>()> dateEnabled;
        std::function<std::optional<QString>()> currency;
    };

    explicit BalancePerformanceViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~BalancePerformanceViewModel() override;

    // Sets the three loading flags, without notifying.
    Q_INVOKABLE void setDefault() override;
    // Forgets the last account's figures, period and picked day (sign-out, another user).
    void resetAccount();
    QCoro::Task<> getInitialData();
    QCoro::Task<> getBalanceHistory();
    QCoro::Task<> getBalancePerformance(std::optional<int> period = std::nullopt);
    // The answer for the day (local midnight), none when the day has no snapshot.
    QCoro::Task<std::optional<History>> getBalancePerformanceAtDate(QDateTime day);
    QCoro::Task<> filterDate(DateFilterOptions::Option option);

    // QML: the page's opening, the period row and the date picker; the last ends with dayPicked.
    Q_INVOKABLE void open();
    Q_INVOKABLE void chooseFilter(int option);
    Q_INVOKABLE void pickDay(const QDateTime& day);

    [[nodiscard]] bool isPlLoading() const { return m_isPlLoading; }
    [[nodiscard]] bool isHistoryLoading() const { return m_isHistoryLoading; }
    [[nodiscard]] bool isBalanceAtDateLoading() const { return m_isBalanceAtDateLoading; }
    [[nodiscard]] DateFilterOptions::Option dateFilter() const { return m_dateFilter; }
    [[nodiscard]] int dateFilterValue() const { return static_cast<int>(m_dateFilter); }
    [[nodiscard]] QDateTime selectedDate() const { return m_selectedDate; }
    [[nodiscard]] QString totalText() const;
    // When the total was taken: the newest snapshot's day and time (it is not the live wallet value); today's day
    // without a snapshot.
    [[nodiscard]] QString totalMomentText() const;
    [[nodiscard]] bool plFailed() const;
    [[nodiscard]] QString plText() const;
    [[nodiscard]] int plSign() const;
    [[nodiscard]] QString atDateText() const;
    [[nodiscard]] QString atDateErrorText() const;
    [[nodiscard]] QVariantList breakdownRows() const;
    // The kit's first day of the history; 90 days ago without a kit setting. Never after today.
    [[nodiscard]] QDateTime firstDay() const;
    [[nodiscard]] static QDateTime firstPickableDay(const std::optional<QDateTime>& dateEnabled, const QDateTime& now);
    [[nodiscard]] const std::optional<Pl>& balancePl() const { return m_balancePl; }
    [[nodiscard]] const std::optional<History>& balanceHistory() const { return m_balanceHistory; }
    [[nodiscard]] const std::optional<History>& balanceAtDate() const { return m_balanceAtDate; }
    [[nodiscard]] bool active() const;

Q_SIGNALS:
    // A picked day had no snapshot.
    void balanceNotFound();

protected:
    QCoro::Task<> initViewModel() override;

private:
    QCoro::Task<> runInitial();
    QCoro::Task<> runFilter(DateFilterOptions::Option option);
    QCoro::Task<> runPick(QDateTime day);
    [[nodiscard]] std::shared_ptr<IWalletService> service();
    [[nodiscard]] std::optional<QString> currency() const;
    [[nodiscard]] QDateTime now() const;

    Dependencies m_deps;
    std::optional<Pl> m_balancePl;
    std::optional<History> m_balanceHistory;
    std::optional<History> m_balanceAtDate;
    bool m_isPlLoading = false;
    bool m_isBalanceAtDateLoading = false;
    bool m_isHistoryLoading = false;
    DateFilterOptions::Option m_dateFilter = DateFilterOptions::Option::OneWeek;
    QDateTime m_selectedDate;
    // The newest request of each kind; an older answer that lands later is dropped.
    quint64 m_historyRequest = 0;
    quint64 m_plRequest = 0;
    quint64 m_dayRequest = 0;
};

} // namespace mirvex
