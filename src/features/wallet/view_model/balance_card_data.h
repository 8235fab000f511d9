#pragma once

#include "core/managers/network/response_model.h"
#include "features/wallet/model/balance_history_records.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class IWalletService;

// The wallet card's own data: the last seven days of snapshots and the P&L of every period, each fetched once
// when the card is made, and only while the kit's balance history is on.
class BalanceCardData : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active CONSTANT FINAL)
    Q_PROPERTY(bool historyLoading READ historyLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool plLoading READ plLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool plFailed READ plFailed NOTIFY changed FINAL)
    Q_PROPERTY(QString plText READ plText NOTIFY changed FINAL)
    Q_PROPERTY(int plSign READ plSign NOTIFY changed FINAL)
    // The period's days, for the text before the figures.
    Q_PROPERTY(int plDays READ plDays NOTIFY changed FINAL)

public:
    struct Dependencies
    {
        std::shared_ptr<IWalletService> service;
        std::function<bool()> isActive;
        std::function<QDateTime()> nowUtc;
        std::function<DateFilterOptions::Option()> period; // the page's period
    };
    explicit BalanceCardData(QObject* parent = nullptr);
    BalanceCardData(Dependencies dependencies, QObject* parent = nullptr);

    [[nodiscard]] bool active() const { return m_active; }
    [[nodiscard]] bool historyLoading() const { return m_active && !m_history; }
    [[nodiscard]] bool plLoading() const { return m_active && !m_pl; }
    [[nodiscard]] bool plFailed() const { return line().failed; }
    [[nodiscard]] QString plText() const { return line().text; }
    [[nodiscard]] int plSign() const { return line().sign; }
    [[nodiscard]] int plDays() const;
    [[nodiscard]] const std::optional<ResponseModel<BalanceHistoryResponse>>& history() const { return m_history; }

Q_SIGNALS:
    void changed();

private:
    void start();
    QCoro::Task<> fetchHistory();
    QCoro::Task<> fetchPl();
    [[nodiscard]] PlLine line() const;
    [[nodiscard]] DateFilterOptions::Option period() const;

    Dependencies m_deps;
    bool m_active = false;
    std::optional<ResponseModel<BalanceHistoryResponse>> m_history;
    std::optional<ResponseModel<BalancePLResponse>> m_pl;
};

} // namespace mirvex
