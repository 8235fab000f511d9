/*
 * Serves QML the state of one HistoryViewModel and passes the user's actions back to it. Reads
 * turn the view model's records into rows through HistoryRows and cache them; its changed signal
 * drops the cache and makes the bindings read again. Coins and pairs come from the CatalogueStore,
 * and the sign-in state from the AccountStore. The view model may be null or go away, so the
 * methods test it before use. A list type has to be set before getTrades, which loads the list of
 * the current type.
 */
#include "features/history/view/history_screen_state.h"

#include "core/helpers/string_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/provider_list.h"
#include "features/history/helpers/history_export_ports.h"
#include "features/history/helpers/history_helpers.h"
#include "features/history/view/history_dialogs.h"
#include "features/history/view/history_rows.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "product/constants/icon_keys.h"

#include <QLocale>

namespace mirvex {

namespace {

// Without a store in the registry the list is empty, and rows and menus are built from that.
QList<ConstantCoin> catalogueCoins()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? catalogue->coins() : QList<ConstantCoin>{};
}

QList<ConstantPair> cataloguePairs()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? catalogue->pairs() : QList<ConstantPair>{};
}

QString translated(const QString& key)
{
    return Translations::instance()->tr(key);
}

// A free coroutine that holds a QPointer and not the screen state, so it does not depend on the
// page object living on. The pointer is tested when the coroutine starts.
QCoro::Task<> runFilter(QPointer<HistoryViewModel> vm, int option)
{
    if (vm)
        co_await vm->setFilterOption(option);
}

QCoro::Task<> runRange(QPointer<HistoryViewModel> vm, HistoryDateRange range)
{
    if (vm)
        co_await vm->setDateRange(std::move(range));
}

QCoro::Task<> runDownload(QPointer<HistoryViewModel> vm, HistoryListType type)
{
    // Without a dialog port the export still runs, only with no loading indicator. The ports are
    // moved on last, after the indicator was taken from them.
    HistoryExportPorts ports = HistoryExportPorts::fromRegistry();
    if (ports.dialogs) {
        // Shown without waiting; the export closes it once its request is over.
        auto indicator = ports.dialogs->loadingIndicator();
        Q_UNUSED(indicator);
    }
    co_await HistoryHelpers::downloadHistory(vm, type, std::move(ports));
}

} // namespace

// The constructor QML uses: it takes the view model shared through ProviderList, so separate
// instances show the same state.
HistoryScreenState::HistoryScreenState(QObject* parent)
    : HistoryScreenState(ProviderList::instance().get<HistoryViewModel>(), parent)
{}

HistoryScreenState::HistoryScreenState(HistoryViewModel* viewModel, QObject* parent) : QObject(parent), m_vm(viewModel)
{
    // Goes through invalidate and not straight to the changed signal, because the cached rows must
    // be dropped first.
    if (m_vm)
        connect(m_vm, &HistoryViewModel::changed, this, &HistoryScreenState::invalidate);
    if (const auto account = DI::safeGetI<AccountStore>())
        connect(account.get(), &AccountStore::loggedInChanged, this, &HistoryScreenState::signedInChanged);
}

// A page destroyed while still open gives the shared view model its defaults back, so the next
// user does not inherit filters and page.
HistoryScreenState::~HistoryScreenState()
{
    if (m_historyShown)
        closeHistory();
}

// The rows are reset before the signal: bindings read them again during the emit and would
// otherwise get the old ones. All six lists are dropped, and each is rebuilt only when next read.
void HistoryScreenState::invalidate()
{
    for (auto& rows : m_rows)
        rows.reset();
    Q_EMIT changed();
}

bool HistoryScreenState::signedIn() const
{
    const auto account = DI::safeGetI<AccountStore>();
    return account && account->isLoggedIn();
}

// Count of the list that is current in the view model. Referrals have no list here and give 0, as
// does a missing view model.
int HistoryScreenState::count() const
{
    if (!m_vm)
        return 0;
    switch (m_vm->listType()) {
    case HistoryListType::trades:
        return int(m_vm->count(HistoryViewModel::Kind::trades));
    case HistoryListType::orders:
        return int(m_vm->count(HistoryViewModel::Kind::orders));
    case HistoryListType::deposits:
        return int(m_vm->count(HistoryViewModel::Kind::deposits));
    case HistoryListType::withdraws:
        return int(m_vm->count(HistoryViewModel::Kind::withdraws));
    case HistoryListType::sessions:
        return int(m_vm->count(HistoryViewModel::Kind::sessions));
    case HistoryListType::logins:
        return int(m_vm->count(HistoryViewModel::Kind::logins));
    case HistoryListType::referrals:
        break;
    }
    return 0;
}

// An invalid QVariant means still loading, a list without entries means loaded but empty, and the
// view can tell the two apart. Rows are made on the first read after a change and kept in slot 0;
// the slots 0 to 5 follow the ListType numbers.
QVariant HistoryScreenState::trades() const
{
    if (!m_vm || !m_vm->loaded(HistoryViewModel::Kind::trades))
        return {};
    if (!m_rows[0])
        m_rows[0] = HistoryRows::trades(m_vm->trades(), cataloguePairs(), catalogueCoins());
    return *m_rows[0];
}

QVariant HistoryScreenState::orders() const
{
    if (!m_vm || !m_vm->loaded(HistoryViewModel::Kind::orders))
        return {};
    if (!m_rows[1])
        m_rows[1] = HistoryRows::orders(m_vm->orders(), cataloguePairs(), catalogueCoins());
    return *m_rows[1];
}

QVariant HistoryScreenState::deposits() const
{
    if (!m_vm || !m_vm->loaded(HistoryViewModel::Kind::deposits))
        return {};
    if (!m_rows[2])
        m_rows[2] = HistoryRows::transfers(m_vm->deposits(), catalogueCoins());
    return *m_rows[2];
}

// Deposits and withdrawals share HistoryRows::transfers but need separate slots, 2 and 3, as both
// can be loaded at once.
QVariant HistoryScreenState::withdrawals() const
{
    if (!m_vm || !m_vm->loaded(HistoryViewModel::Kind::withdraws))
        return {};
    if (!m_rows[3])
        m_rows[3] = HistoryRows::transfers(m_vm->withdrawals(), catalogueCoins());
    return *m_rows[3];
}

QVariant HistoryScreenState::sessions() const
{
    if (!m_vm || !m_vm->loaded(HistoryViewModel::Kind::sessions))
        return {};
    // The current time is taken when the rows are made; a session without a sign-in time is sorted
    // as if it were from that moment.
    if (!m_rows[4])
        m_rows[4] = HistoryRows::sessions(m_vm->sessions(), QDateTime::currentDateTime());
    return *m_rows[4];
}

QVariant HistoryScreenState::logins() const
{
    if (!m_vm || !m_vm->loaded(HistoryViewModel::Kind::logins))
        return {};
    if (!m_rows[5])
        m_rows[5] = HistoryRows::logins(m_vm->logins(), QDateTime::currentDateTime());
    return *m_rows[5];
}

QString HistoryScreenState::rangeText() const
{
    return hasRange() ? rangeStart().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" - ") +
                            rangeEnd().toString(QStringLiteral("yyyy-MM-dd"))
                      : QString();
}

// Converts to local time before taking the day, since the day can differ: 23:30 UTC is already
// 01:30 of the next day at two hours ahead.
QString HistoryScreenState::dayText(const QDateTime& day)
{
    return day.toLocalTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

// Months count from 0 as in a JavaScript Date, while QDate counts from 1: month 0 gives January
// and 11 gives December.
QString HistoryScreenState::monthText(int year, int month)
{
    return QLocale().toString(QDate(year, month + 1, 1), QStringLiteral("MMMM yyyy"));
}

// The local day, matching the local start of day that setRange stores. Without a range the date is
// invalid.
QDate HistoryScreenState::rangeStart() const
{
    return hasRange() ? m_vm->dateRange()->start.toLocalTime().date() : QDate();
}

// setRange stores the last moment of the end day, so the local date is that day itself and not the
// one after.
QDate HistoryScreenState::rangeEnd() const
{
    return hasRange() ? m_vm->dateRange()->end.toLocalTime().date() : QDate();
}

QString HistoryScreenState::statusFilter() const
{
    return m_vm ? m_vm->statusFilter().value_or(QString()) : QString();
}

QString HistoryScreenState::assetFilter() const
{
    return m_vm ? m_vm->assetFilter().value_or(QString()) : QString();
}

// Empty while no asset is chosen, or when the chosen coin has no code to find an icon by.
QString HistoryScreenState::assetIcon() const
{
    if (!m_vm)
        return {};
    const std::optional<ConstantCoin> coin = m_vm->coinFromName();
    return coin && coin->code ? IconKeys::coinIcon(coin->code->toLower(), HistoryHelpers::ownPicture(coin->logo))
                              : QString();
}

QString HistoryScreenState::pairFilter() const
{
    return m_vm ? m_vm->pairFilter().value_or(QString()) : QString();
}

void HistoryScreenState::openHistory()
{
    if (!m_vm)
        return;
    // The flag is set first so that closeHistory and the destructor know there is something to
    // undo. The type is taken from the tab before getTrades, which loads whatever type is set.
    m_historyShown = true;
    m_vm->setHistoryScreenShown(true);
    m_vm->setType(static_cast<HistoryListType>(m_vm->tabIndex()));
    if (signedIn())
        m_vm->getTrades();
}

// Does its work once per openHistory: a close by the page followed by the destructor resets only
// the first time. An instance that showed only a security list never opened the history and resets
// nothing.
void HistoryScreenState::closeHistory()
{
    if (!m_vm || !m_historyShown)
        return;
    m_historyShown = false;
    m_vm->setHistoryScreenShown(false);
    m_vm->setDefault(true);
}

// Accepts only the session and login types. The defaults are applied before the type is set, and
// the type before the load, so getTrades runs for the list asked for.
void HistoryScreenState::openSecurityList(int listType)
{
    if (!m_vm || (listType != Sessions && listType != Logins))
        return;
    m_vm->setDefault(false);
    m_vm->setType(static_cast<HistoryListType>(listType));
    m_vm->getTrades();
}

// Tabs 0 to 3 are trades, orders, deposits and withdrawals; sessions (4) and logins (5) are no
// tabs and are turned away. The sign-in state goes along to setTabBar, and getTrades is not called
// from here.
void HistoryScreenState::tabPressed(int index)
{
    if (!m_vm || index < 0 || index > 3)
        return;
    m_vm->setTabBar(index, signedIn());
    m_vm->setType(static_cast<HistoryListType>(index));
}

// The returned task is dropped on purpose: a QCoro task starts at once and runs on without its
// handle.
void HistoryScreenState::setPeriod(int option)
{
    runFilter(m_vm, option);
}

void HistoryScreenState::setRange(const QDate& start, const QDate& end)
{
    // An invalid day leaves the current range as it is. The same day given twice is a range of
    // that one whole day.
    if (!start.isValid() || !end.isValid())
        return;
    // The whole of both days.
    runRange(m_vm, HistoryDateRange{start.startOfDay(), end.endOfDay()});
}

void HistoryScreenState::chooseStatus(const QString& shown)
{
    if (m_vm)
        m_vm->statusOnTap(shown);
}

void HistoryScreenState::chooseAsset(const QString& name)
{
    if (m_vm)
        m_vm->assetsOnTap(name);
}

// The menu hands over the text it shows, so the entry for all pairs is recognised by its
// translation, in any case, and becomes no filter. A comparison with the plain key would fail in
// other languages.
void HistoryScreenState::choosePair(const QString& shown)
{
    if (!m_vm)
        return;
    if (shown.compare(translated(QStringLiteral("all")), Qt::CaseInsensitive) == 0)
        m_vm->selectPairCode(std::nullopt);
    else
        m_vm->selectPairCode(shown);
}

void HistoryScreenState::refresh()
{
    if (m_vm)
        m_vm->getTrades();
}

// Orders have no export here, so the call does nothing for them.
void HistoryScreenState::download(int listType)
{
    if (m_vm && listType != Orders)
        runDownload(m_vm, static_cast<HistoryListType>(listType));
}

// Session and login lists use their own labels as they are. Transfers use the three keys that
// HistoryRows::statusKey returns, translated and with the first letter raised, so "pending" reads
// "Pending" in English.
QStringList HistoryScreenState::statusItems(int listType) const
{
    QStringList out;
    if (listType == Sessions || listType == Logins) {
        for (const LoginHistoryStatus& status : LoginHistoryStatuses::all())
            out << status.label;
        return out;
    }
    for (const char* key : {"pending", "rejected", "complete"}) {
        const QString text = translated(QString::fromLatin1(key));
        out << (text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1));
    }
    return out;
}

QStringList HistoryScreenState::assetItems() const
{
    QStringList out;
    for (const ConstantCoin& coin : catalogueCoins())
        out << ConstantCoinExtension::fullname(coin).value_or(QString());
    return out;
}

// Runs parallel to assetItems: entry n of both is the same coin. A coin without a code therefore
// adds an empty text instead of being skipped.
QStringList HistoryScreenState::assetIcons() const
{
    QStringList out;
    for (const ConstantCoin& coin : catalogueCoins())
        out << (coin.code ? IconKeys::coinIcon(coin.code->toLower(), HistoryHelpers::ownPicture(coin.logo))
                          : QString());
    return out;
}

// Pairs without a code are left out, so positions here can differ from those in the catalogue.
QStringList HistoryScreenState::pairItems() const
{
    QStringList out;
    for (const ConstantPair& pair : cataloguePairs()) {
        const QString code = pair.code.value_or(QString()).toUpper();
        if (!code.isEmpty())
            out << code;
    }
    return out;
}

// Built from pairItems and not from the catalogue, so each icon keeps the position of its pair
// after the skipping.
QStringList HistoryScreenState::pairIcons() const
{
    QStringList out;
    for (const QString& pair : pairItems())
        out << pairIcon(pair);
    return out;
}

QString HistoryScreenState::pairIcon(const QString& pair) const
{
    const QString first = firstCoin(pair).toLower();
    if (first.isEmpty())
        return {};
    const ConstantCoin* coin = CoinListHelper::findCoin(catalogueCoins(), first);
    return IconKeys::coinIcon(first, coin ? HistoryHelpers::ownPicture(coin->logo) : std::nullopt);
}

// Points into the view model's own list, not at a copy, so use it at once and do not keep it. Null
// for other list types or without a view model.
const QList<DepositWithdrawData>* HistoryScreenState::transferList(int listType) const
{
    if (!m_vm)
        return nullptr;
    if (listType == Deposits)
        return &m_vm->deposits();
    if (listType == Withdraws)
        return &m_vm->withdrawals();
    return nullptr;
}

// The dialog runs on by itself; its answer is not needed here, as HistoryDialogs tells the view
// model when it is over.
void HistoryScreenState::checkDepositStatus()
{
    auto shown = HistoryDialogs::checkDepositStatus();
    Q_UNUSED(shown);
}

bool HistoryScreenState::transferAction(int listType, int row)
{
    const QList<DepositWithdrawData>* list = transferList(listType);
    // The row number comes from the view and is checked against the list as it is now, which may
    // have become shorter.
    if (!list || row < 0 || row >= list->size())
        return false;
    // A copy, because the dialog stays open after this call returns and the list can change
    // meanwhile.
    const DepositWithdrawData record = list->at(row);
    if (record.isPending()) {
        const ConstantCoin* coin = CoinListHelper::findCoin(catalogueCoins(), record.currency);
        HistoryDialogs::cancelWithdraw(record, coin ? *coin : ConstantCoin{});
        return false;
    }
    // A cancelled record opens no explorer page but still returns true, so the view shows its
    // notice in both cases.
    if (!record.isCanceled())
        HistoryHelpers::openExplorer(record.network, record.transactionId);
    return true;
}

} // namespace mirvex
