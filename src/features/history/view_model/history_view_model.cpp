/*
 * Keeps the history lists and the session and login lists in step with the filters, the page and
 * the signed-in account. A tab, filter or page change writes its state first and then calls
 * filterRequest, which picks a loader; the loader builds its query from that state and goes
 * through loadList. loadList numbers the loads of a list and remembers the account that asked, so
 * a late answer cannot overwrite newer rows or reach another user. Stream pushes replace trades
 * and orders directly. Coroutines hold a QPointer because the view model may be gone when an
 * answer arrives.
 */
#include "features/history/view_model/history_view_model.h"

#include "core/managers/di/di.h"
#include "core/managers/network/failure_text.h"
#include "features/history/service/i_history_service.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_ticket.h"
#include "features/security/service/i_security_service.h"
#include "features/wallet/model/wallet_helpers.h"

#include <QPointer>

#include <algorithm>

namespace mirvex {

namespace {

// Days back for period options 1 to 4, read at option - 1; option 0 has no period and
// kCustomPeriod (5) uses the date range instead.
constexpr std::array<int, 4> kPeriodDays{1, 7, 30, 90};

// Later first; a record without a time goes last, a missing time of the left one counts as now.
template <class T, class TimeOf> void sortNewestFirst(QList<T>& list, TimeOf timeOf)
{
    // A record without a time goes after every one with it, so that the order stays consistent.
    std::stable_sort(list.begin(), list.end(), [&](const T& a, const T& b) {
        // Two records without a time compare as equal, and the stable sort then leaves them in the
        // order they came.
        const std::optional<QDateTime>& at = timeOf(a);
        const std::optional<QDateTime>& bt = timeOf(b);
        if (!bt)
            return at.has_value();
        if (!at)
            return false;
        return *bt < *at;
    });
}

// Keeps the first of equal items and the order of the rest. Each item is compared with those
// already kept, so the cost grows with the square of the length, which suits a page of rows rather
// than a whole history.
template <class T> QList<T> unique(const QList<T>& list)
{
    QList<T> out;
    out.reserve(list.size());
    for (const T& item : list) {
        if (!out.contains(item))
            out.append(item);
    }
    return out;
}

// dispatchLoad is a plain function that hands on a loader's task, so it needs a finished, empty
// task to return when there is nothing to load.
QCoro::Task<CsvBytes> noLoad()
{
    co_return std::nullopt;
}

} // namespace

HistoryViewModel::HistoryViewModel(Dependencies deps, QObject* parent)
    : BaseHistoryViewModel(parent), m_deps(std::move(deps))
{}

// Falls back to the system clock when no clock was injected; periodStart and query take their time
// from here.
QDateTime HistoryViewModel::now() const
{
    return m_deps.now ? m_deps.now() : QDateTime::currentDateTime();
}

void HistoryViewModel::setHistoryScreenShown(bool shown)
{
    if (m_historyScreenShown == shown)
        return;
    m_historyScreenShown = shown;
    notify();
}

// The total follows the list type, not the tab, and is what the last finished load of that list
// reported. A count of 45 gives (45 + 19) / 20 = 3 pages; before the first load it is 0, so there
// is no next page.
qint64 HistoryViewModel::pagingTotal() const
{
    switch (m_listType) {
    case HistoryListType::trades:
        return count(Kind::trades);
    case HistoryListType::orders:
        return count(Kind::orders);
    case HistoryListType::deposits:
        return count(Kind::deposits);
    case HistoryListType::withdraws:
        return count(Kind::withdraws);
    case HistoryListType::sessions:
        return count(Kind::sessions);
    case HistoryListType::logins:
        return count(Kind::logins);
    case HistoryListType::referrals:
        return 0;
    }
    return 0;
}

// The base class has already changed the page number when it calls this, so the query built here
// asks for the new page.
void HistoryViewModel::onPageChanged()
{
    filterRequest();
}

// ---- tabs and kinds ----

void HistoryViewModel::setTabBar(int index, bool withRequest)
{
    if (index == m_tabIndex)
        return;
    // The tab is stored before the reset because setDefault(false) keeps it and filterRequest
    // chooses the loader by it. Filters never carry over from one tab to another.
    m_tabIndex = index;
    setDefault(false);
    if (withRequest)
        filterRequest(false);
}

// An index outside 0 to 3 is ignored, since the cast below relies on the first four list types
// standing in tab order. When the tab is already current, setTabBar returns early and nothing is
// loaded again.
void HistoryViewModel::openOnTab(int index)
{
    if (index < 0 || index > 3)
        return;
    const bool signedIn = !m_deps.signedIn || m_deps.signedIn();
    setTabBar(index, m_historyScreenShown && signedIn);
    setType(static_cast<HistoryListType>(index));
}

void HistoryViewModel::setType(HistoryListType type, bool notifyNow)
{
    // Comes before the comparison, so choosing the current type again also goes back to the first
    // page. No load starts here; the caller has to ask for one.
    setPageQuietly(1);
    if (type == m_listType)
        return;
    m_listType = type;
    if (notifyNow)
        notify();
}

// ---- loads ----

QCoro::Task<CsvBytes> HistoryViewModel::getTrades(std::optional<GetTradesQuery> queryParam,
                                                  std::optional<DepositWithdrawQuery> dwQuery)
{
    QPointer<HistoryViewModel> self(this);
    // The earlier run is only detached: its list still takes its answer unless a later load of it started.
    const CancelTokenPtr token = beginOperation();
    auto pending = dispatchLoad(std::move(queryParam), std::move(dwQuery));
    CsvBytes result = co_await std::move(pending);
    // A run replaced by a later one gives its caller no CSV, even though loadList may already have
    // stored the rows.
    if (!self || token->isCancelled())
        co_return std::nullopt;
    finishOperation(token);
    co_return result;
}

// With the history screen hidden the list type decides, and just sessions and logins load; with it
// shown the tab decides. Trades and orders take the first query, the other lists the second, and
// the query that does not fit is dropped.
QCoro::Task<CsvBytes> HistoryViewModel::dispatchLoad(std::optional<GetTradesQuery> queryParam,
                                                     std::optional<DepositWithdrawQuery> dwQuery)
{
    if (!m_historyScreenShown) {
        if (m_listType == HistoryListType::sessions)
            return loadSecurityList(Kind::sessions, std::move(dwQuery));
        if (m_listType == HistoryListType::logins)
            return loadSecurityList(Kind::logins, std::move(dwQuery));
    } else {
        switch (m_tabIndex) {
        case 0:
            return loadTrades(std::move(queryParam));
        case 1:
            return loadOrders(std::move(queryParam));
        case 2:
            return loadTransfers(Kind::deposits, std::move(dwQuery));
        case 3:
            return loadTransfers(Kind::withdraws, std::move(dwQuery));
        default:
            break;
        }
    }
    return noLoad();
}

QCoro::Task<CsvBytes> HistoryViewModel::getDeposits(std::optional<DepositWithdrawQuery> queryParam)
{
    return loadTransfers(Kind::deposits, std::move(queryParam));
}

QCoro::Task<CsvBytes> HistoryViewModel::getWithdraws(std::optional<DepositWithdrawQuery> queryParam)
{
    return loadTransfers(Kind::withdraws, std::move(queryParam));
}

QCoro::Task<CsvBytes> HistoryViewModel::getSessions(std::optional<DepositWithdrawQuery> queryParam)
{
    return loadSecurityList(Kind::sessions, std::move(queryParam));
}

QCoro::Task<CsvBytes> HistoryViewModel::getLogins(std::optional<DepositWithdrawQuery> queryParam)
{
    return loadSecurityList(Kind::logins, std::move(queryParam));
}

// Returns the number of this load. loadList compares it after the wait: if load 3 is still out
// when load 4 starts, the answer to 3 no longer matches and is dropped.
quint64 HistoryViewModel::beginListLoad(Kind kind)
{
    m_loaded[index(kind)] = false;
    notify();
    return ++m_generation[index(kind)];
}

// Count and flag change before the one signal, so a view never sees the new total with the list
// still marked as loading.
void HistoryViewModel::finishListLoad(Kind kind, qint64 listCount)
{
    m_counts[index(kind)] = listCount;
    m_loaded[index(kind)] = true;
    notify();
}

// Shared path of the six lists: request starts the service call, keep stores the rows and returns
// the total. Both are taken by value so that they live in the coroutine's frame across the wait.
// keep holds a raw this, so it may run only after the self check below.
template <class Service, class Answer, class Request, class Keep>
QCoro::Task<CsvBytes> HistoryViewModel::loadList(Kind kind, bool csv, CsvBytes Answer::*csvBytes, Request request,
                                                 Keep keep)
{
    QPointer<HistoryViewModel> self(this);
    // An export leaves the loaded flag and the generation alone, so the list on screen stays as it
    // is and a list load under way still counts as the latest. The 0 is never compared, because
    // the csv branch returns first.
    const quint64 generation = csv ? 0 : beginListLoad(kind);
    const auto service = DI::safeGetI<Service>();
    if (!service)
        co_return std::nullopt;
    // Taken before the request goes out, so that it stands for the account that asked and not for
    // the one signed in when the answer comes.
    const AccountTicket ticket = AccountTicket::current();
    auto pending = request(*service);
    const ResponseModel<Answer> answer = co_await std::move(pending);
    // Another account's history, or its download, never reaches the next account.
    if (!self || !ticket.holds())
        co_return std::nullopt;
    if (csv)
        co_return answer.data() ? (*answer.data()).*csvBytes : std::nullopt;
    if (generation != m_generation[index(kind)])
        co_return std::nullopt;
    // keep runs first as the argument, so rows, count and flag are all in place when
    // finishListLoad signals. An answer without data reaches keep as well: the list becomes empty,
    // its count 0, and it still ends as loaded.
    finishListLoad(kind, keep(answer.data()));
    co_return std::nullopt;
}

// A query with a format set is an export; without a query the current filters are used. The total
// is the server's count of the whole history, not the number of rows in this page, and a missing
// count is taken as 0, which gives no pages.
QCoro::Task<CsvBytes> HistoryViewModel::loadTrades(std::optional<GetTradesQuery> queryParam)
{
    const bool csv = queryParam && queryParam->format;
    return loadList<IHistoryService>(
        Kind::trades, csv, &UserTradeResponse::csv,
        [this, queryParam](IHistoryService& service) { return service.getTrades(queryParam.value_or(query())); },
        [this](const std::optional<UserTradeResponse>& data) -> qint64 {
            QList<UsertradeData> list = data ? unique(data->trades) : QList<UsertradeData>{};
            sortTradesNewestFirst(list, now());
            m_trades = list;
            return data ? data->count.value_or(0) : list.size();
        });
}

// Works as loadTrades does, with the same query type, so the pair and period filters apply to
// orders too.
QCoro::Task<CsvBytes> HistoryViewModel::loadOrders(std::optional<GetTradesQuery> queryParam)
{
    const bool csv = queryParam && queryParam->format;
    return loadList<IHistoryService>(
        Kind::orders, csv, &OrderStreamResponse::csv,
        [this, queryParam](IHistoryService& service) { return service.getOrders(queryParam.value_or(query())); },
        [this](const std::optional<OrderStreamResponse>& data) -> qint64 {
            QList<OrderResponseData> list = data ? unique(data->orders) : QList<OrderResponseData>{};
            sortOrdersNewestFirst(list, now());
            m_orders = list;
            return data ? data->count.value_or(0) : list.size();
        });
}

// Serves deposits and withdrawals, which share one answer type; kind selects the service call and
// the member that takes the rows. The rows stay in the server's order, without the duplicate
// removal and sorting of trades and orders.
QCoro::Task<CsvBytes> HistoryViewModel::loadTransfers(Kind kind, std::optional<DepositWithdrawQuery> queryParam)
{
    const bool csv = queryParam && queryParam->format;
    return loadList<IHistoryService>(
        kind, csv, &DepositWithdrawResponse::csv,
        [this, queryParam, kind](IHistoryService& service) {
            const DepositWithdrawQuery q = queryParam.value_or(depositWithdrawQuery());
            return kind == Kind::deposits ? service.getDeposits(q) : service.getWithdraws(q);
        },
        [this, kind](const std::optional<DepositWithdrawResponse>& data) -> qint64 {
            const QList<DepositWithdrawData> list = data ? data->data : QList<DepositWithdrawData>{};
            (kind == Kind::deposits ? m_deposits : m_withdrawals) = list;
            return data ? data->count : list.size();
        });
}

// Any kind other than sessions is handled as logins, so callers must pass one of these two. In
// both answers the member called list has the CSV type and serves the export, while the rows come
// from data.
QCoro::Task<CsvBytes> HistoryViewModel::loadSecurityList(Kind kind, std::optional<DepositWithdrawQuery> queryParam)
{
    const bool csv = queryParam && queryParam->format;
    if (kind == Kind::sessions) {
        return loadList<ISecurityService>(
            kind, csv, &GetSessionsResponse::list,
            [this, queryParam](ISecurityService& service) {
                return service.getSessions(queryParam.value_or(listQuery(HistoryListType::sessions)));
            },
            [this](const std::optional<GetSessionsResponse>& data) -> qint64 {
                m_sessions = data ? data->data : QList<SessionData>{};
                return data ? data->count.value_or(0) : m_sessions.size();
            });
    }
    return loadList<ISecurityService>(
        kind, csv, &GetLoginsResponse::list,
        [this, queryParam](ISecurityService& service) {
            return service.getLogins(queryParam.value_or(listQuery(HistoryListType::logins)));
        },
        [this](const std::optional<GetLoginsResponse>& data) -> qint64 {
            m_logins = data ? data->data : QList<LoginHistoryData>{};
            return data ? data->count.value_or(0) : m_logins.size();
        });
}

// withFilters matters to the trades tab alone: false sends a default-built query instead of
// query(). That tab goes through getTrades, so with the history screen hidden and tab 0 current,
// dispatchLoad picks sessions or logins by the list type, which is how a page turn reaches those
// lists.
QCoro::Task<> HistoryViewModel::filterRequest(bool withFilters)
{
    QPointer<HistoryViewModel> self(this);
    QCoro::Task<CsvBytes> pending = [&] {
        switch (m_tabIndex) {
        case 0:
            return getTrades(withFilters ? query() : GetTradesQuery{});
        case 1:
            return loadOrders(std::nullopt);
        case 2:
            return loadTransfers(Kind::deposits, std::nullopt);
        case 3:
            return loadTransfers(Kind::withdraws, std::nullopt);
        default:
            if (m_listType == HistoryListType::logins)
                return loadSecurityList(Kind::logins, std::nullopt);
            return loadSecurityList(Kind::sessions, std::nullopt);
        }
    }();
    co_await std::move(pending);
}

// A preset wins over a date range: option 3 reads index 2 and starts 30 days ago. For option 0 or
// 5 the range's start is used, or no start at all while none has been picked.
std::optional<QDateTime> HistoryViewModel::periodStart() const
{
    if (m_periodOption >= 1 && m_periodOption <= 4)
        return now().addDays(-kPeriodDays[static_cast<std::size_t>(m_periodOption - 1)]);
    if (m_dateRange)
        return m_dateRange->start;
    return std::nullopt;
}

GetTradesQuery HistoryViewModel::query() const
{
    GetTradesQuery q;
    if (m_pairFilter)
        q.symbol = m_pairFilter->toLower();
    q.page = page();
    q.startDate = periodStart();
    // Trades and orders always get an end date, now when no range is set; depositWithdrawQuery
    // sends one only for a range.
    q.endDate = m_dateRange ? m_dateRange->end : now();
    return q;
}

// Builds the query for the transfer, session and login lists. With forceStatus the given status is
// sent as it is, and an empty one then means no status condition, whatever the status filter says.
DepositWithdrawQuery HistoryViewModel::depositWithdrawQuery(std::optional<bool> status, bool forceStatus) const
{
    DepositWithdrawQuery q;
    q.startDate = periodStart();
    if (m_dateRange)
        q.endDate = m_dateRange->end;
    // While a deposit check is running the coin comes from the check form; otherwise it comes from
    // the asset filter. A name that matches no known coin leaves the currency unset.
    if (m_isChecking) {
        if (m_checkCoin)
            q.currency = m_checkCoin->code;
    } else if (const auto coin = coinFromName()) {
        q.currency = coin->code;
    }
    // Pending needs more than status false: the four other flags are set to false explicitly,
    // where the other filters leave them unset. Rejected goes through the dismissed flag and
    // leaves the status empty.
    std::optional<bool> filterStatus;
    if (m_statusFilter == QLatin1String("pending")) {
        filterStatus = false;
        q.dismissed = q.rejected = q.processing = q.waiting = false;
    } else if (m_statusFilter == QLatin1String("complete")) {
        filterStatus = true;
    } else if (m_statusFilter == QLatin1String("rejected")) {
        q.dismissed = true;
    }
    if (forceStatus) {
        q.status = status;
    } else if (m_listType != HistoryListType::sessions && m_listType != HistoryListType::logins) {
        q.status = filterStatus;
    } else {
        // Session and login filters hold the label as shown in the menu, so the label is matched
        // here without regard to case. No match leaves the status unset.
        for (const LoginHistoryStatus& s : LoginHistoryStatuses::all()) {
            if (m_statusFilter && s.label.compare(*m_statusFilter, Qt::CaseInsensitive) == 0) {
                q.status = s.value;
                break;
            }
        }
    }
    q.page = page();
    return q;
}

// Forces the status for sessions and logins, so that it does not depend on the list type shown at
// the moment; revokeSession reloads the sessions whatever is current. Sessions are always asked
// for with status true.
DepositWithdrawQuery HistoryViewModel::listQuery(HistoryListType type) const
{
    if (type == HistoryListType::sessions)
        return depositWithdrawQuery(true, true);
    if (type == HistoryListType::logins) {
        const auto status = LoginHistoryStatuses::findByName(m_statusFilter);
        return depositWithdrawQuery(status ? status->value : std::nullopt, true);
    }
    return depositWithdrawQuery();
}

// ---- filters ----

QCoro::Task<> HistoryViewModel::setFilterOption(int option)
{
    QPointer<HistoryViewModel> self(this);
    // While the first answer for the trades or orders tab is still awaited, a new period is
    // ignored rather than queued; the option shown stays as it was.
    if (m_historyScreenShown &&
        ((m_tabIndex == 0 && !loaded(Kind::trades)) || (m_tabIndex == 1 && !loaded(Kind::orders))))
        co_return;
    if (option == m_periodOption)
        co_return;
    m_periodOption = option;
    if (option != kCustomPeriod)
        m_dateRange.reset();
    setPageQuietly(1);
    // The custom period has no dates yet, so nothing is requested: the views are just told, and
    // setDateRange starts the load once a range is picked.
    if (option < kCustomPeriod) {
        co_await filterRequest();
        if (!self)
            co_return;
    }
    notify();
}

// Expects setFilterOption(kCustomPeriod) to have been called first. The option is not changed
// here, and under a preset of 1 to 4 periodStart would keep the preset's start and use only the
// end of this range.
QCoro::Task<> HistoryViewModel::setDateRange(HistoryDateRange range)
{
    QPointer<HistoryViewModel> self(this);
    if (m_dateRange == range)
        co_return;
    m_dateRange = range;
    setPageQuietly(1);
    co_await filterRequest();
    if (self)
        notify();
}

void HistoryViewModel::statusOnTap(const QString& chosen)
{
    std::optional<QString> status;
    if (m_listType == HistoryListType::sessions || m_listType == HistoryListType::logins) {
        status = chosen;
    } else {
        // Stores the fixed key and not the translated text, because depositWithdrawQuery compares
        // with the keys. A text that matches none of the three, such as an entry for every status,
        // leaves status empty and so clears the filter.
        for (const char* key : {"pending", "rejected", "complete"}) {
            const QString name = QString::fromLatin1(key);
            const QString shown = m_deps.translate ? m_deps.translate(name) : name;
            if (shown.compare(chosen, Qt::CaseInsensitive) == 0) {
                status = name;
                break;
            }
        }
    }
    if (status == m_statusFilter)
        return;
    m_statusFilter = status;
    // A narrower list may not reach the page shown: every filter starts at the first page.
    setPageQuietly(1);
    // A QCoro task starts at once and runs on when its handle is dropped. The query is therefore
    // built during this call, and filter and page must be set before it.
    filterRequest();
    notify();
}

// Keeps the coin's full name as chosen; coinFromName turns it into a code each time a query is
// built.
void HistoryViewModel::assetsOnTap(const QString& coinName)
{
    if (m_assetFilter == coinName)
        return;
    m_assetFilter = coinName;
    setPageQuietly(1);
    filterRequest();
    notify();
}

void HistoryViewModel::selectPairCode(const std::optional<QString>& pairCode)
{
    if (m_pairFilter == pairCode)
        return;
    m_pairFilter = pairCode;
    setPageQuietly(1);
    filterRequest();
    notify();
}

// Matches the full name without regard to case and takes the first hit.
std::optional<ConstantCoin> HistoryViewModel::coinFromName() const
{
    if (!m_assetFilter || !m_deps.coins)
        return std::nullopt;
    for (const ConstantCoin& coin : m_deps.coins()) {
        if (coin.fullnameField && coin.fullnameField->compare(*m_assetFilter, Qt::CaseInsensitive) == 0)
            return coin;
    }
    return std::nullopt;
}

// Clears filters, form, counts and flags but keeps the rows, which only resetAccount drops. With
// the counts at 0 there is no next page until a load finishes. No signal goes out from here: the
// two texts are set to empty first, so the setters in afterDialog find nothing changed and return
// early. The caller has to notify or start a load.
void HistoryViewModel::setDefault(bool resetTab)
{
    m_addressText = QString();
    m_transactionIdText = QString();
    m_tagText.reset();
    m_periodOption = 0;
    m_dateRange.reset();
    m_pairFilter.reset();
    m_assetFilter.reset();
    m_statusFilter.reset();
    m_loaded.fill(false);
    m_counts.fill(0);
    setPageQuietly(1);
    afterDialog();
    if (resetTab)
        m_tabIndex = 0;
}

void HistoryViewModel::resetAccount()
{
    setDefault(true);
    m_trades.clear();
    m_orders.clear();
    m_deposits.clear();
    m_withdrawals.clear();
    m_sessions.clear();
    m_logins.clear();
    // Answers still on their way belong to the last account.
    for (quint64& generation : m_generation)
        ++generation;
    notify();
}

// ---- the check-deposit form ----

void HistoryViewModel::setTransactionIdText(const QString& text)
{
    if (m_transactionIdText == text)
        return;
    m_transactionIdText = text;
    // Every edit of the form drops the last error, since isActive stays false while one stands;
    // without this a failed check could not be tried again.
    m_checkError.reset();
    notify();
}

void HistoryViewModel::setAddressText(const QString& text)
{
    if (m_addressText == text)
        return;
    m_addressText = text;
    m_checkError.reset();
    notify();
}

void HistoryViewModel::setTagText(const QString& text)
{
    if (m_tagText == text)
        return;
    m_tagText = text;
    m_checkError.reset();
    notify();
}

// Leaves the fields without a value rather than with empty text; isActive treats both as not
// filled in.
void HistoryViewModel::afterDialog()
{
    setTransactionIdText(QString());
    setAddressText(QString());
    m_checkCoin.reset();
    m_checkNetwork.reset();
    m_transactionIdText.reset();
    m_addressText.reset();
    m_tagText.reset();
    m_checkError.reset();
    m_isChecking = false;
}

void HistoryViewModel::selectDepositCurrency(const std::optional<ConstantCoin>& coin)
{
    if (coin == m_checkCoin)
        return;
    m_checkCoin = coin;
    // A network label belongs to the coin it was picked for, so a new coin needs a new choice.
    m_checkNetwork.reset();
    m_checkError.reset();
    notify();
}

void HistoryViewModel::selectNetwork(const QString& networkLabel)
{
    if (m_checkNetwork == networkLabel)
        return;
    m_checkNetwork = networkLabel;
    m_checkError.reset();
    notify();
}

// A network is required only when the chosen coin lists any. A check under way also makes this
// false, so the form cannot be sent twice.
bool HistoryViewModel::isActive() const
{
    const bool hasNetworks = m_checkCoin && m_checkCoin->network && !m_checkCoin->network->isEmpty();
    return m_transactionIdText && !m_transactionIdText->isEmpty() && m_addressText && !m_addressText->isEmpty() &&
           m_checkCoin && (!hasNetworks || m_checkNetwork) && !m_checkError && !m_isChecking;
}

// Gives back nothing when the deposit was found, else the text to show. Call it only while
// isActive is true: an earlier error is not cleared here and would be returned again after a
// successful check.
QCoro::Task<std::optional<QString>> HistoryViewModel::checkDeposit()
{
    QPointer<HistoryViewModel> self(this);
    m_isChecking = true;
    notify();
    QString address = m_addressText.value_or(QString());
    // An erased tag field means no tag: "addr:" would name another address. A tag typed for another coin or
    // network is hidden from the form now and is not sent either.
    const bool tagShown = m_checkCoin && ConstantCoinExtension::isSpecial(
                                             &*m_checkCoin, WalletHelpers::getNetworkKeyByLabel(m_checkNetwork));
    // The tag travels inside the address: address "abc" with tag "42" is searched as "abc:42".
    if (tagShown && m_tagText && !m_tagText->isEmpty())
        address += QLatin1Char(':') + *m_tagText;
    DepositWithdrawQuery q;
    if (m_checkCoin)
        q.currency = m_checkCoin->code;
    q.transactionId = m_transactionIdText.value_or(QString());
    q.address = address;
    q.network = WalletHelpers::getNetworkKeyByLabel(m_checkNetwork);
    const auto service = DI::safeGetI<IHistoryService>();
    if (!service) {
        m_isChecking = false;
        co_return QStringLiteral("Undetermined Error Message");
    }
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->searchTransaction(q);
    const ResponseModel<DepositWithdrawResponse> answer = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return std::nullopt;
    m_isChecking = false;
    // Only a found deposit replaces the list: a failed check leaves the history page as it was.
    if (answer.error())
        m_checkError = failureText(answer.error());
    else if (!answer.data() || answer.data()->data.isEmpty())
        m_checkError = QStringLiteral("Error");
    else
        m_deposits = answer.data()->data;
    notify();
    co_return m_checkError;
}

// ---- withdrawal cancel and session revoke ----

QCoro::Task<std::optional<QString>> HistoryViewModel::cancelWithdraw(std::optional<qint64> id)
{
    QPointer<HistoryViewModel> self(this);
    if (!id)
        co_return QStringLiteral("Invalid ID");
    const auto service = DI::safeGetI<IHistoryService>();
    if (!service)
        co_return QStringLiteral("Undetermined Error Message");
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->cancelWithdrawal(*id);
    const ResponseModel<DepositWithdrawData> answer = co_await std::move(pending);
    // After a change of account the caller gets an empty text, which is neither the empty optional
    // of a success nor a message to show.
    if (!ticket.holds())
        co_return QString();
    if (answer.error())
        co_return failureText(answer.error());
    if (self && answer.data())
        updateWithdrawData(answer.data());
    co_return std::nullopt;
}

void HistoryViewModel::updateWithdrawData(const std::optional<DepositWithdrawData>& record)
{
    if (!record)
        return;
    // Replaces the row in place, so the list keeps its order. A record that is not among the
    // loaded rows is ignored, without a signal.
    for (DepositWithdrawData& row : m_withdrawals) {
        if (row.id == record->id) {
            row = *record;
            notify();
            return;
        }
    }
}

QCoro::Task<std::optional<QString>> HistoryViewModel::revokeSession(std::optional<qint64> id)
{
    QPointer<HistoryViewModel> self(this);
    // Only a session in the loaded list can be revoked. A missing id fails here too, which is what
    // allows *id to be read further down.
    const auto held = [this, id] {
        return id &&
               std::any_of(m_sessions.cbegin(), m_sessions.cend(), [id](const SessionData& s) { return s.id == id; });
    };
    if (!held())
        co_return QStringLiteral("Session is not found!");
    const auto service = DI::safeGetI<ISecurityService>();
    if (!service)
        co_return QStringLiteral("Undetermined Error Message");
    const AccountTicket ticket = AccountTicket::current();
    auto pending = service->revokeSession(*id);
    const ResponseModel<MessageResponse> answer = co_await std::move(pending);
    if (!ticket.holds())
        co_return QString();
    if (answer.error())
        co_return failureText(answer.error());
    if (!self || !answer.data())
        co_return std::nullopt;
    // Looks the row up again by id, because the list may have been replaced during the wait.
    m_sessions.removeIf([id](const SessionData& s) { return s.id == id; });
    // Keeps the paging in line until the reload brings the server's count: going from 41 to 40
    // sessions takes the pages from 3 to 2.
    --m_counts[index(Kind::sessions)];
    notify();
    // The list is asked for again at once: when the revoked session was this client's own, the exchange now
    // refuses its token, and the usual rule for a refused token signs the user out.
    getSessions();
    co_return std::nullopt;
}

// ---- stream pushes ----

void HistoryViewModel::setOrders(const std::optional<QList<OrderResponseData>>& orders, bool viewMounted)
{
    if (!orders)
        return;
    m_orders = *orders;
    sortOrdersNewestFirst(m_orders, now());
    if (viewMounted)
        notify();
}

void HistoryViewModel::setTrades(const std::optional<QList<UsertradeData>>& trades, bool viewMounted)
{
    if (!trades)
        return;
    m_trades = *trades;
    sortTradesNewestFirst(m_trades, now());
    if (viewMounted)
        notify();
}

void HistoryViewModel::sortTradesNewestFirst(QList<UsertradeData>& trades, const QDateTime& now)
{
    Q_UNUSED(now);
    // The explicit reference return type matters: without it the lambda would copy the optional
    // time at every comparison.
    sortNewestFirst(trades, [](const UsertradeData& t) -> const std::optional<QDateTime>& { return t.timestamp; });
}

void HistoryViewModel::sortOrdersNewestFirst(QList<OrderResponseData>& orders, const QDateTime& now)
{
    Q_UNUSED(now);
    sortNewestFirst(orders, [](const OrderResponseData& o) -> const std::optional<QDateTime>& { return o.createdAt; });
}

// The first price whose coin matches, in any case, is used: 2 coins at 1.5 give 3, and an unlisted
// coin gives 2 back. A listed price that cannot be converted to a Decimal counts as zero, not as
// 1.
Decimal HistoryViewModel::nativePrice(const std::optional<QList<SinglePriceResponse>>& prices, const QString& coinCode,
                                      const Decimal& amount)
{
    if (!prices)
        return Decimal();
    for (const SinglePriceResponse& p : *prices) {
        if (p.coin.compare(coinCode, Qt::CaseInsensitive) == 0)
            return amount * Decimal::fromDouble(p.price).value_or(Decimal());
    }
    return amount;
}

} // namespace mirvex
