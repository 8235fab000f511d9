/*
 * Holds the data of a balance performance page: a history and a P&L for the chosen period, and the
 * balance at one picked day. Each of the three requests has its own counter, and an answer is
 * stored only if its number is still the newest, the object still exists and the account ticket
 * taken before the wait still holds. Opening loads history and P&L together and takes the day's
 * balance from that history; changing the filter reloads both, while picking a day asks for that
 * day alone. The text methods format the stored answers when read.
 */
#include "features/wallet/view_model/balance_performance_view_model.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/theme_provider.h"
#include "core/widgets/placeholders/data_error_text.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_ticket.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/service/i_wallet_service.h"
#include "product/theme/kit/kits_response.h"

#include <QVariantMap>

#include <QPointer>

namespace mirvex {

// now() reads m_deps, so m_deps has to be initialised before m_selectedDate; members follow their
// declaration order, not the order written here.
BalancePerformanceViewModel::BalancePerformanceViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies)), m_selectedDate(now())
{}

BalancePerformanceViewModel::~BalancePerformanceViewModel() = default;

QCoro::Task<> BalancePerformanceViewModel::initViewModel()
{
    (void)service();
    co_return;
}

// Looks the service up on first need and keeps it. A lookup that finds nothing is tried again at
// the next call.
std::shared_ptr<IWalletService> BalancePerformanceViewModel::service()
{
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IWalletService>();
    return m_deps.service;
}

bool BalancePerformanceViewModel::active() const
{
    return m_deps.isActive ? m_deps.isActive() : ThemeProvider::isBalanceActive();
}

QDateTime BalancePerformanceViewModel::now() const
{
    return m_deps.now ? m_deps.now() : QDateTime::currentDateTime();
}

// Raises the loading flags only; stored answers stay until a new one replaces them or
// resetAccount() drops them.
void BalancePerformanceViewModel::setDefault()
{
    m_isPlLoading = true;
    m_isHistoryLoading = true;
    m_isBalanceAtDateLoading = true;
}

void BalancePerformanceViewModel::resetAccount()
{
    // Answers still under way are for the last account: each kind's newer request number drops them.
    ++m_historyRequest;
    ++m_plRequest;
    ++m_dayRequest;
    m_balancePl.reset();
    m_balanceHistory.reset();
    m_balanceAtDate.reset();
    m_dateFilter = DateFilterOptions::Option::OneWeek;
    m_selectedDate = now();
    setDefault();
    Q_EMIT changed();
}

QCoro::Task<> BalancePerformanceViewModel::getInitialData()
{
    QPointer<BalancePerformanceViewModel> self(this);
    setDefault();
    // The opening shows the latest balance, so its day is today, whatever day was picked on an earlier visit.
    if (const QDateTime today = now(); today != m_selectedDate) {
        m_selectedDate = today;
        Q_EMIT changed();
    }
    if (!active())
        co_return;
    // Both tasks start running here, before the first co_await, so the requests overlap and the
    // waits below only collect them.
    auto pl = getBalancePerformance();
    auto history = getBalanceHistory();
    const AccountTicket ticket = AccountTicket::current();
    co_await std::move(pl);
    co_await std::move(history);
    if (!self || !ticket.holds())
        co_return;
    // Only a history with at least one snapshot serves as the day's balance. Otherwise the old one
    // is cleared, so an earlier pick does not stay under today's date.
    const bool found = m_balanceHistory && m_balanceHistory->data() && !m_balanceHistory->data()->data.isEmpty();
    m_balanceAtDate = found ? m_balanceHistory : std::nullopt;
    m_isBalanceAtDateLoading = false;
    Q_EMIT changed();
}

QCoro::Task<> BalancePerformanceViewModel::getBalanceHistory()
{
    QPointer<BalancePerformanceViewModel> self(this);
    // The number tells overlapping requests apart. If calls 4 and 5 are both waiting and 4 answers
    // last, 4 no longer equals the counter, so its answer is dropped and the loading flag is left
    // to call 5.
    const quint64 request = ++m_historyRequest;
    m_isHistoryLoading = true;
    const QDateTime end = now();
    const QDateTime start = end.addDays(-DateFilterOptions::periodDays(m_dateFilter));
    Q_EMIT changed();
    auto api = service();
    if (!api)
        co_return;
    const AccountTicket ticket = AccountTicket::current();
    History answer = co_await api->getBalanceHistory(start, end);
    if (!self || request != m_historyRequest || !ticket.holds())
        co_return;
    // No signal is sent here: getInitialData() and filterDate() emit changed after waiting for
    // both history and P&L.
    m_balanceHistory = std::move(answer);
    m_isHistoryLoading = false;
}

QCoro::Task<> BalancePerformanceViewModel::getBalancePerformance(std::optional<int> period)
{
    QPointer<BalancePerformanceViewModel> self(this);
    const quint64 request = ++m_plRequest;
    m_isPlLoading = true;
    Q_EMIT changed();
    auto api = service();
    if (!api)
        co_return;
    const AccountTicket ticket = AccountTicket::current();
    Pl answer = co_await api->getBalancePl(period);
    if (!self || request != m_plRequest || !ticket.holds())
        co_return;
    m_balancePl = std::move(answer);
    m_isPlLoading = false;
}

QCoro::Task<std::optional<BalancePerformanceViewModel::History>>
BalancePerformanceViewModel::getBalancePerformanceAtDate(QDateTime day)
{
    QPointer<BalancePerformanceViewModel> self(this);
    // The comparison includes the time of day. With 5 May 14:30 selected, picking 5 May 00:00
    // counts as another day and sends a request; only the identical moment returns the kept
    // balance.
    if (day == m_selectedDate)
        co_return m_balanceAtDate;
    const quint64 request = ++m_dayRequest;
    m_isBalanceAtDateLoading = true;
    Q_EMIT changed();
    auto api = service();
    if (!api)
        co_return std::nullopt;
    const AccountTicket ticket = AccountTicket::current();
    // The window is the 86400 seconds from the picked moment, so 5 May 00:00 asks up to 6 May
    // 00:00.
    History answer = co_await api->getBalanceHistory(day, day.addSecs(86400), 1);
    if (!self || request != m_dayRequest || !ticket.holds())
        co_return std::nullopt;
    m_isBalanceAtDateLoading = false;
    // The date and the balance change together, and only when a snapshot came back. An empty or
    // failed answer leaves the previous day and its figures in place.
    if (answer.data() && !answer.data()->data.isEmpty()) {
        m_selectedDate = day;
        m_balanceAtDate = answer;
        Q_EMIT changed();
        co_return answer;
    }
    Q_EMIT changed();
    co_return std::nullopt;
}

QCoro::Task<> BalancePerformanceViewModel::filterDate(DateFilterOptions::Option option)
{
    QPointer<BalancePerformanceViewModel> self(this);
    if (option == m_dateFilter)
        co_return;
    // Has to be set before getBalanceHistory() is called, as that reads m_dateFilter at once to
    // work out its start date.
    m_dateFilter = option;
    auto history = getBalanceHistory();
    auto pl = getBalancePerformance(DateFilterOptions::periodDays(option));
    co_await std::move(history);
    co_await std::move(pl);
    if (self)
        Q_EMIT changed();
}

void BalancePerformanceViewModel::open()
{
    auto task = runInitial();
    Q_UNUSED(task);
}

QCoro::Task<> BalancePerformanceViewModel::runInitial()
{
    co_await getInitialData();
}

void BalancePerformanceViewModel::chooseFilter(int option)
{
    // Checked before the cast, so a number outside the range up to ThreeMonths is ignored and
    // never becomes an Option.
    if (option < 0 || option > static_cast<int>(DateFilterOptions::Option::ThreeMonths))
        return;
    auto task = runFilter(static_cast<DateFilterOptions::Option>(option));
    Q_UNUSED(task);
}

QCoro::Task<> BalancePerformanceViewModel::runFilter(DateFilterOptions::Option option)
{
    co_await filterDate(option);
}

void BalancePerformanceViewModel::pickDay(const QDateTime& day)
{
    auto task = runPick(day);
    Q_UNUSED(task);
}

QCoro::Task<> BalancePerformanceViewModel::runPick(QDateTime day)
{
    QPointer<BalancePerformanceViewModel> self(this);
    if (day == m_selectedDate)
        co_return;
    // getBalancePerformanceAtDate() raises the counter before it first waits, so its number is
    // known in advance. With the counter at 6 this pick is 7; a second pick makes it 8, and the
    // first then ends without balanceNotFound. The check is needed because a dropped answer and an
    // empty day both return nullopt.
    const quint64 request = m_dayRequest + 1;
    const std::optional<History> found = co_await getBalancePerformanceAtDate(day);
    // A later pick answers for itself.
    if (self && !found && request == m_dayRequest)
        Q_EMIT balanceNotFound();
}

namespace {

QList<ConstantCoin> catalogueCoins()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? catalogue->coins() : QList<ConstantCoin>{};
}

// Without a coin the digit option stays empty and valueString() formats without a coin's
// precision.
QString amountWith(double value, const ConstantCoin* coin)
{
    ValueStringOptions options;
    options.coinDigit = coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
    return NumberExtensions::valueString(value, options);
}

} // namespace

QString BalancePerformanceViewModel::totalText() const
{
    const QString native = ThemeProvider::formattedNativeCur();
    const QList<ConstantCoin> coins = catalogueCoins();
    // Without a history answer the total is shown as 0.
    const double total =
        m_balanceHistory && m_balanceHistory->data() ? m_balanceHistory->data()->lastTotalBalance() : 0;
    return native + QLatin1Char(' ') + amountWith(total, CoinListHelper::findCoin(coins, native));
}

QString BalancePerformanceViewModel::totalMomentText() const
{
    // Uses the time of the first snapshot, turned into local time; without a snapshot or its time,
    // the current date stands in.
    if (m_balanceHistory && m_balanceHistory->data() && !m_balanceHistory->data()->data.isEmpty()) {
        const std::optional<QDateTime>& taken = m_balanceHistory->data()->data.first().createdAt;
        if (taken)
            return formatDateSkeleton(taken->toLocalTime(), QStringLiteral("yMMMdHm"));
    }
    return dMMMY(QDateTime::currentDateTime());
}

// Only the flag is read from the line, so no coins or currency are passed; plText() needs both.
bool BalancePerformanceViewModel::plFailed() const
{
    return plLine(m_balancePl, m_dateFilter, {}, QString()).failed;
}

QString BalancePerformanceViewModel::plText() const
{
    return plLine(m_balancePl, m_dateFilter, catalogueCoins(), ThemeProvider::formattedNativeCur()).text;
}

int BalancePerformanceViewModel::plSign() const
{
    return plLine(m_balancePl, m_dateFilter, {}, QString()).sign;
}

std::optional<QString> BalancePerformanceViewModel::currency() const
{
    if (m_deps.currency)
        return m_deps.currency();
    const auto kits = ThemeProvider::kits();
    return kits ? kits->balanceHistoryConfig.currency : std::nullopt;
}

QString BalancePerformanceViewModel::atDateText() const
{
    // first() below needs a non-empty list, so a missing answer, missing data and an empty list
    // all give an empty text.
    if (!m_balanceAtDate || !m_balanceAtDate->data() || m_balanceAtDate->data()->data.isEmpty())
        return {};
    const std::optional<QString> code = currency();
    return code.value_or(QString()).toUpper() + QLatin1Char(' ') +
           m_balanceAtDate->data()->data.first().formattedValueStr(catalogueCoins(), code);
}

QString BalancePerformanceViewModel::atDateErrorText() const
{
    return DataErrorText::text(m_balanceAtDate ? &*m_balanceAtDate : nullptr);
}

QVariantList BalancePerformanceViewModel::breakdownRows() const
{
    QVariantList out;
    if (!m_balanceAtDate || !m_balanceAtDate->data() || m_balanceAtDate->data()->data.isEmpty())
        return out;
    // Works on a copy, so the filtering and sorting below leave the stored answer as it was.
    QList<BalanceHistoryDetails> details = m_balanceAtDate->data()->data.first().balance;
    // Drops only amounts that are exactly zero. An entry with no amount at all stays and is shown
    // as 0.
    details.removeIf([](const BalanceHistoryDetails& d) { return d.originalValue && *d.originalValue == 0.0; });
    // Entries without a value go last.
    std::stable_sort(details.begin(), details.end(),
                     [](const BalanceHistoryDetails& a, const BalanceHistoryDetails& b) {
                         // Values of 5, none and 12 come out as 12, 5, none. Two entries without a
                         // value compare as equal, which keeps the ordering consistent and, with a
                         // stable sort, their original order.
                         if (!a.nativeCurrencyValue || !b.nativeCurrencyValue)
                             return a.nativeCurrencyValue.has_value() && !b.nativeCurrencyValue.has_value();
                         return *a.nativeCurrencyValue > *b.nativeCurrencyValue;
                     });
    // Held in a local for the whole loop, because findCoin() hands out plain pointers that are
    // used until the last row is built.
    const QList<ConstantCoin> coins = catalogueCoins();
    const std::optional<QString> reference = currency();
    const ConstantCoin* referenceCoin = CoinListHelper::findCoin(coins, reference);
    for (const BalanceHistoryDetails& d : details) {
        const QString code = d.coinCode.value_or(QString());
        const ConstantCoin* coin = CoinListHelper::findCoin(coins, code);
        // A code not found in the catalogue still gets a row, with hasName false and an empty
        // logo.
        out << QVariantMap{{QStringLiteral("hasName"), coin != nullptr},
                           {QStringLiteral("code"), code.toUpper()},
                           {QStringLiteral("logo"), coin ? coin->logo.value_or(QString()) : QString()},
                           {QStringLiteral("amountText"),
                            amountWith(d.originalValue.value_or(0), coin) + QLatin1Char(' ') + code.toUpper()},
                           {QStringLiteral("valueText"),
                            QStringLiteral("= ") + amountWith(d.nativeCurrencyValue.value_or(0), referenceCoin) +
                                QLatin1Char(' ') + reference.value_or(QString()).toUpper()}};
    }
    return out;
}

QDateTime BalancePerformanceViewModel::firstPickableDay(const std::optional<QDateTime>& dateEnabled,
                                                        const QDateTime& now)
{
    // 7776000 seconds are 90 days: without a valid start date, 10 April in a common year gives 10
    // January.
    const QDateTime first = dateEnabled && dateEnabled->isValid() ? *dateEnabled : now.addSecs(-7776000);
    // A history that starts in the future would leave the picker with no day at all.
    return first > now ? now : first;
}

QDateTime BalancePerformanceViewModel::firstDay() const
{
    std::optional<QDateTime> enabled;
    // A supplied dateEnabled function takes precedence over the kits even when it returns nothing;
    // the 90-day fallback applies then.
    if (m_deps.dateEnabled) {
        enabled = m_deps.dateEnabled();
    } else if (const auto kits = ThemeProvider::kits()) {
        enabled = kits->balanceHistoryConfig.dateEnabled;
    }
    return firstPickableDay(enabled, now());
}

} // namespace mirvex
