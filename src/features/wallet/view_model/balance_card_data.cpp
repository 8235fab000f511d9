/*
 * Feeds a wallet card with a week of balance history and a P&L line. The constructor fills in the
 * service and the active flag, then starts two separate requests, and each stores its own answer
 * and emits changed. Text, sign and failure are not stored: every read works them out again from
 * the kept P&L answer and the period of the moment.
 */
#include "features/wallet/view_model/balance_card_data.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/service/i_wallet_service.h"
#include "features/wallet/view_model/balance_performance_view_model.h"

#include <QPointer>

namespace mirvex {

BalanceCardData::BalanceCardData(QObject* parent) : BalanceCardData(Dependencies{}, parent) {}

BalanceCardData::BalanceCardData(Dependencies dependencies, QObject* parent)
    : QObject(parent), m_deps(std::move(dependencies))
{
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IWalletService>();
    m_active = m_deps.isActive ? m_deps.isActive() : ThemeProvider::isBalanceActive();
    start();
}

void BalanceCardData::start()
{
    if (!m_active || !m_deps.service)
        return;
    // A QCoro task runs as soon as it is called and goes on after its handle is dropped, so
    // neither request waits for the other.
    auto history = fetchHistory();
    auto pl = fetchPl();
    Q_UNUSED(history);
    Q_UNUSED(pl);
}

QCoro::Task<> BalanceCardData::fetchHistory()
{
    // The card may be deleted during the wait, so members are touched only after this pointer is
    // checked.
    QPointer<BalanceCardData> self(this);
    auto api = m_deps.service;
    const QDateTime end = m_deps.nowUtc ? m_deps.nowUtc() : QDateTime::currentDateTimeUtc();
    // 604800 seconds are 7 × 86400, so an end of 8 March 12:00 UTC asks from 1 March 12:00.
    auto answer = co_await api->getBalanceHistory(end.addSecs(-604800), end);
    if (!self)
        co_return;
    m_history = std::move(answer);
    Q_EMIT changed();
}

QCoro::Task<> BalanceCardData::fetchPl()
{
    QPointer<BalanceCardData> self(this);
    auto api = m_deps.service;
    auto answer = co_await api->getBalancePl();
    if (!self)
        co_return;
    m_pl = std::move(answer);
    Q_EMIT changed();
}

DateFilterOptions::Option BalanceCardData::period() const
{
    if (m_deps.period)
        return m_deps.period();
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<BalancePerformanceViewModel>() ? list.get<BalancePerformanceViewModel>()->dateFilter()
                                                          : DateFilterOptions::Option::OneWeek;
}

int BalanceCardData::plDays() const
{
    return DateFilterOptions::periodDays(period());
}

PlLine BalanceCardData::line() const
{
    if (!m_pl)
        return {};
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return plLine(m_pl, period(), catalogue ? catalogue->coins() : QList<ConstantCoin>{},
                  ThemeProvider::formattedNativeCur());
}

} // namespace mirvex
