/*
 * Loads the home data and keeps which tab, drawer entry, bottom-bar item and pair are selected.
 * Answers go into two shared stores, one for the account and one for the catalogue, and notify()
 * then makes QML read again. Since the model or the account can go away while a request runs,
 * coroutines check after their awaits: a cancel token guards the initial load, a ticket the user
 * record and a counter the affiliation. The methods that open pages build on animateTab, setIndex
 * and setBottomNavIndex, with the desktop flag choosing between top tabs and the bottom bar.
 * Requests to other view models leave as signals.
 */
#include "features/home/view_model/home_view_model.h"

#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/localisation/languages.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/managers/storage/auth_local_manager.h"
#include "core/managers/storage/box_store.h"
#include "core/managers/storage/network_cache_manager.h"
#include "core/managers/storage/settings_local_manager.h"
#include "core/managers/storage/string_cache_manager.h"
#include "core/providers/language_provider.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/widgets/placeholders/shimmer_clock.h"
#include "features/home/constants/home_constants.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/service/i_home_service.h"
#include "features/home/store/account_ticket.h"
#include "features/home/view/i_help_dialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

#include <exception>

Q_LOGGING_CATEGORY(lcHome, "mirvex.home")

namespace mirvex {

namespace {

// reloadAllData drops a call that comes less than this many milliseconds after the last accepted
// one.
constexpr qint64 kReloadGuardMs = 5000;
// The drawer entry that setIndex leads to top tab 4.
constexpr int kWalletDrawerEntry = 1;

// The summary page's view model hears the fees and coin requests. It is made on first use, so a request sent
// before any summary page showed would reach no one: make it first.
void wakeSummary()
{
    (void)ProviderList::instance().get(QStringLiteral("SummaryViewModel"));
}

// Before the settings storage is open this gives nullopt, so initViewModel then starts with an
// empty favourites list.
std::optional<QString> settingsValue(SettingsStorageKeys key)
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (!settings.isInitialised())
        return std::nullopt;
    return settings.get(key);
}

bool authEnabled()
{
    return AuthLocalManager::instance().localAuthOn();
}

QStringList decodeFavourites(const std::optional<QString>& stored)
{
    QStringList out;
    if (!stored)
        return out;
    const QJsonDocument doc = QJsonDocument::fromJson(stored->toUtf8());
    if (!doc.isArray())
        return out;
    for (const QJsonValue& v : doc.array()) {
        // One element that is not a string discards the whole list: ["BTC-USDT", 5] gives no
        // favourites at all.
        if (!v.isString())
            return {};
        out.append(v.toString());
    }
    return out;
}

// The list is taken by value because switchPairFav does not wait: the coroutine needs its own copy
// after the caller has moved on.
QCoro::Task<> storeFavourites(QStringList favourites)
{
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    if (!settings.isInitialised())
        co_return;
    // Written as a compact JSON array of strings, such as ["BTC-USDT","ETH-USDT"], the form
    // decodeFavourites reads back.
    const QString text =
        QString::fromUtf8(QJsonDocument(QJsonArray::fromStringList(favourites)).toJson(QJsonDocument::Compact));
    try {
        co_await settings.addOrUpdate(SettingsStorageKeys::favPairs, text);
    } catch (const std::exception& e) {
        qCDebug(lcHome) << "The favourites were not stored:" << e.what();
    }
}

// The flag is named by a pointer to member, so one check serves every feature. Without a kit, or
// with the flag unset, the feature counts as off.
bool kitFeatureOn(std::optional<bool> FeaturesConfig::*member)
{
    const auto kit = ThemeProvider::kits();
    return kit && (kit->features.*member).value_or(false);
}

} // namespace

HomeViewModel::HomeViewModel(std::shared_ptr<AccountStore> account, std::shared_ptr<CatalogueStore> catalogue,
                             QObject* parent)
    : BaseViewModel(parent), m_account(std::move(account)), m_catalogue(std::move(catalogue))
{
    // Whoever signs the account out, this model forgets what it showed of it.
    connect(m_account.get(), &AccountStore::accountCleared, this, &HomeViewModel::clearAccountState);
    // showLocalAuthDialog() depends on the login state, so its bindings must hear when that
    // changes.
    connect(m_account.get(), &AccountStore::loggedInChanged, this, &HomeViewModel::notify);
}

QCoro::Task<> HomeViewModel::initViewModel()
{
    m_favedPairs = decodeFavourites(settingsValue(SettingsStorageKeys::favPairs));
    m_localAuthDialogOpen = authEnabled();
    SettingsLocalManager& settings = SettingsLocalManager::instance();
    // The theme listener doubles as the mark that both listeners exist; without this test a second
    // run would connect them again.
    if (settings.isInitialised() && !m_themeListener) {
        m_themeListener = settings.listen({SettingsStorageKeys::appTheme});
        m_languageListener = settings.listen({SettingsStorageKeys::language});
        connect(m_themeListener.get(), &BoxListenable::changed, this, &HomeViewModel::appThemeSettingChanged);
        connect(m_languageListener.get(), &BoxListenable::changed, this, &HomeViewModel::languageSettingChanged);
    }
    co_return;
}

// Sends the general signal and the finer ones together, so a method need not work out which of
// them its change concerns. Directly connected slots run before this returns, so the state should
// be complete before the call.
void HomeViewModel::notify()
{
    Q_EMIT changed();
    Q_EMIT selectedPairIdChanged();
    Q_EMIT quickTradeShownChanged();
    Q_EMIT showInviteDialogChanged();
    Q_EMIT showLocalAuthDialogChanged();
}

// Looked up at each use and not held. The result can be null, and the callers test for that.
std::shared_ptr<IHomeService> HomeViewModel::homeService() const
{
    return DI::safeGetI<IHomeService>();
}

// ---------------------------------------------------------------- catalogue and account loads

QCoro::Task<QList<ConstantCoin>> HomeViewModel::getConstants(std::shared_ptr<IHomeService> service,
                                                             std::shared_ptr<CatalogueStore> catalogue)
{
    // Works on its arguments alone; the shared pointers keep the service and the store alive
    // across the awaits.
    if (!catalogue)
        co_return {};
    StringCacheManager& cache = StringCacheManager::instance();
    if (!cache.isInitialised()) {
        try {
            co_await cache.initStorage();
        } catch (const std::exception& e) {
            // A cache that does not open is only logged, and the request below still goes out.
            qCDebug(lcHome) << "The string cache could not be opened:" << e.what();
        }
    }
    std::optional<GetConstantsResponse> data;
    if (service) {
        auto pending = service->getConstants();
        const ResponseModel<GetConstantsResponse> answer = co_await std::move(pending);
        data = answer.data();
    }
    // Without data the store still gets a response, an empty one, and the coins returned at the
    // end are those the store then holds.
    GetConstantsResponse constants = data.value_or(GetConstantsResponse{});
    constants.storedDate.reset();
    catalogue->setConstants(std::move(constants));
    // Must follow setConstants, because the pinned markets can be derived from the catalogue's
    // pairs.
    setPinnedMarkets(*catalogue);
    co_return catalogue->coins();
}

void HomeViewModel::setPinnedMarkets(CatalogueStore& catalogue)
{
    const auto kit = ThemeProvider::kits();
    const bool upgrade = kit && kit->info.handleUpgrade();
    QStringList markets = kit ? kit->meta.pinnedMarkets : QStringList{};
    QStringList assets = kit ? kit->meta.pinnedAssets : QStringList{};
    // The kit's lists are used as they are unless it asks for the upgrade handling or both are
    // empty. Otherwise both are rebuilt from the build's own assets, and they stay empty when none
    // of the checks below adds one.
    if (upgrade || (markets.isEmpty() && assets.isEmpty())) {
        assets.clear();
        markets.clear();
        if (HomeConstants::isParlune())
            assets.append(QStringLiteral("qvx"));
        if (HomeConstants::isLumenfold())
            assets.append(QStringLiteral("dop"));
        if (HomeConstants::isOrun())
            assets.append(QStringLiteral("irt"));
        for (const ConstantPair& pair : catalogue.pairs()) {
            if (!pair.code)
                continue;
            // Either side of the pair is enough: with "irt" among the assets, a pair of btc and
            // irt is pinned by its code. The comparison is case-sensitive.
            if ((pair.pairBase && assets.contains(*pair.pairBase)) || (pair.pair2 && assets.contains(*pair.pair2)))
                markets.append(*pair.code);
        }
    }
    catalogue.setPinned(std::move(markets), std::move(assets));
}

QCoro::Task<std::optional<ErrorModel>> HomeViewModel::getInitialData(bool loadUser)
{
    QPointer<HomeViewModel> self(this);
    // The newest call wins. The load it replaces ends with nullopt, the same answer as a success,
    // so a caller can't take nullopt as proof that data arrived.
    if (m_initialData)
        m_initialData->cancel();
    const CancelTokenPtr token = makeCancelToken();
    m_initialData = token;
    m_initialDataRunning = true;
    ShimmerClock::instance()->setResting(false);
    auto pending = runInitialData(loadUser, token);
    const LoadResult result = co_await std::move(pending);
    // A cancelled load leaves the running flag and the shimmer to whoever cancelled it. Clearing
    // them here would let the bars take presses while a newer load still runs.
    if (!self || token->isCancelled())
        co_return std::nullopt;
    m_initialDataRunning = false;
    // The pages' placeholders wait for this data: after a failure they stop pulsing until the next load.
    ShimmerClock::instance()->setResting(result.error.has_value());
    Q_EMIT changed(); // the bottom bar and the top tabs take presses again
    co_return result.error;
}

QCoro::Task<HomeViewModel::LoadResult> HomeViewModel::runInitialData(bool loadUser, CancelTokenPtr token)
{
    QPointer<HomeViewModel> self(this);
    const std::shared_ptr<IHomeService> service = homeService();
    // Local shared pointers keep both stores usable after an await even if this model is gone by
    // then.
    const std::shared_ptr<AccountStore> account = m_account;
    const std::shared_ptr<CatalogueStore> catalogue = m_catalogue;
    // The flag falls before the requests start, and listeners are told only if it was up.
    if (m_isDataLoaded) {
        m_isDataLoaded = false;
        notify();
    }
    if (!service)
        co_return LoadResult{ErrorModel{}};

    // The language and theme come from the user record held before the loads.
    std::optional<Languages> language;
    std::optional<QString> theme;
    if (account->user() && account->user()->settings) {
        language = LanguagesHelpers::fromName(account->user()->settings->language);
        if (account->user()->settings->interfaceSettings)
            theme = account->user()->settings->interfaceSettings->theme;
    }

    // Started together; each answer is written only while this load is the newest.
    auto tickers = service->getTickers(token);
    // A QCoro task starts running when it is created, so the requests overlap although their
    // answers are awaited one after another below.
    std::optional<QCoro::Task<ResponseModel<GetUserResponse>>> user;
    if (loadUser)
        user.emplace(service->getUser(token));
    auto tiers = service->getTiers(token);
    std::optional<QCoro::Task<void>> languageTask;
    if (language) {
        if (LanguageProvider* provider = LanguageProvider::current())
            languageTask.emplace(provider->setLanguage(*language));
    }
    std::optional<QCoro::Task<void>> themeTask;
    if (theme) {
        if (ThemeProvider* provider = ThemeProvider::current()) {
            const auto kit = ThemeProvider::kits();
            themeTask.emplace(provider->setTheme(kit ? std::optional<KitsResponse>(*kit) : std::nullopt, *theme));
        }
    }

    // Filled in the order tickers, user, tiers, and the first error found is the one reported: if
    // user and tiers both fail, the user's error is returned.
    QList<std::optional<ErrorModel>> errors;
    const ResponseModel<GetTickersResponse> tickerAnswer = co_await std::move(tickers);
    if (!token->isCancelled() && tickerAnswer.data())
        catalogue->setTickers(*tickerAnswer.data());
    errors.append(tickerAnswer.data() ? std::nullopt : tickerAnswer.error());
    if (user) {
        const ResponseModel<GetUserResponse> userAnswer = co_await std::move(*user);
        // The model is checked beside the token here because updateLocalAuth is a member; the
        // ticker and tier writes touch only the store.
        if (!token->isCancelled() && self) {
            GetUserResponse record = userAnswer.data().value_or(GetUserResponse{});
            updateLocalAuth(record);
            account->setUser(std::move(record));
        }
        // An error of the user request counts even beside data, while for tickers and tiers
        // received data outweighs an error.
        errors.append(userAnswer.error());
    }
    const ResponseModel<GetTiersResponse> tierAnswer = co_await std::move(tiers);
    if (!token->isCancelled())
        catalogue->setTiers(tierAnswer.data().value_or(GetTiersResponse{}));
    errors.append(tierAnswer.data() ? std::nullopt : tierAnswer.error());
    // Pointers to whichever tasks were started let one loop await both. A failure to apply the
    // language or theme is logged and does not fail the load.
    for (auto* task : {languageTask ? &*languageTask : nullptr, themeTask ? &*themeTask : nullptr}) {
        if (!task)
            continue;
        try {
            co_await std::move(*task);
        } catch (const std::exception& e) {
            qCDebug(lcHome) << "Applying the user's settings failed:" << e.what();
        }
    }

    LoadResult result;
    for (const std::optional<ErrorModel>& e : errors) {
        if (e) {
            result.error = e;
            break;
        }
    }
    // Members are touched from here on, so the model must still exist and this load must still be
    // the current one.
    if (!self || token->isCancelled())
        co_return LoadResult{};
    // Listeners of this notify still see isBottomReady() as false, because the running flag falls
    // only in getInitialData, which then emits changed once more.
    m_isDataLoaded = !result.error;
    notify();
    co_return result;
}

QCoro::Task<> HomeViewModel::reloadAllData()
{
    const QDateTime now = Clock::now().toUTC();
    // With the last reload at 12:00:00, a call at 12:00:03 is dropped and one at 12:00:05 runs,
    // since the comparison is strict.
    if (m_lastReload && *m_lastReload > now.addMSecs(-kReloadGuardMs))
        co_return;
    // While disposed, the model refuses a reload only if none was accepted since its start or the
    // last sign-out.
    if (!m_lastReload && viewState() == ViewStates::Disposed)
        co_return;
    // Set before the await, so a second call during the load is caught by the guard too.
    m_lastReload = now;
    Q_EMIT fullReloadStarted();
    auto pending = getInitialData(m_account->isLoggedIn());
    co_await std::move(pending);
}

QCoro::Task<std::optional<ErrorModel>> HomeViewModel::getUser(bool notifyListeners)
{
    QPointer<HomeViewModel> self(this);
    const std::shared_ptr<IHomeService> service = homeService();
    if (!service)
        co_return ErrorModel{};
    // Taken before the request goes out, so that the check after the await compares with the
    // account that asked and not with one signed in meanwhile.
    const AccountTicket ticket(m_account.get());
    auto pending = service->getUser();
    const ResponseModel<GetUserResponse> answer = co_await std::move(pending);
    // A signed-out account's record never comes back into the app.
    if (!self || !ticket.holds())
        co_return answer.error();
    GetUserResponse record = answer.data().value_or(GetUserResponse{});
    updateLocalAuth(record);
    m_account->setUser(std::move(record));
    if (answer.error() || !answer.data())
        co_return answer.error();
    // The flag matters only after a success; a failed load has already returned its error above.
    if (notifyListeners)
        notify();
    co_return std::nullopt;
}

// The lock state and the PIN come from local storage, so they are put into a fresh record before
// the store gets it; otherwise the new record would lack them. A record without settings is left
// as it is.
void HomeViewModel::updateLocalAuth(GetUserResponse& user) const
{
    if (!user.settings)
        return;
    user.settings->requiresLocalAuth = authEnabled();
    user.settings->pin = AuthLocalManager::instance().localAuthValue(SettingsStorageKeys::localPin);
}

void HomeViewModel::updateUser(GetUserResponse user)
{
    updateLocalAuth(user);
    m_account->setUser(std::move(user));
    notify();
}

void HomeViewModel::setOtp(bool enabled)
{
    // Starts from the held record, so its other fields, the local lock values included, stay as
    // they were. Without a user the flag goes into a new record.
    GetUserResponse user = m_account->user().value_or(GetUserResponse{});
    user.otpEnabled = enabled;
    m_account->setUser(std::move(user));
    notify();
}

QCoro::Task<> HomeViewModel::signout()
{
    QPointer<HomeViewModel> self(this);
    if (const auto service = homeService()) {
        auto pending = service->logout();
        co_await std::move(pending); // the answer does not matter: the session ends here either way
    }
    if (!self)
        co_return;
    // The logout request is over before the stored session is removed, and the login route is set
    // only after the account data are gone.
    auto deleting = logoutDataDelete();
    co_await std::move(deleting);
    // Uses no member, so the model need not be checked again after the await.
    if (const auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setInitialRoutePath(ScreenConfig::login());
}

QCoro::Task<> HomeViewModel::logoutDataDelete()
{
    QPointer<HomeViewModel> self(this);
    // Each removal catches its own exceptions, so neither a failed cache deletion nor a failed
    // token removal keeps the store from being reset at the end. The first failing box ends the
    // loop.
    try {
        for (const char* type : {"KitsResponse", "SingleCoinOrderbookResponse", "GetPricesResponse"})
            BoxStore::instance().deleteBoxFromDisk(networkCacheBoxName(QString::fromLatin1(type)));
    } catch (const std::exception& e) {
        qCDebug(lcHome) << "Deleting the account caches failed:" << e.what();
    }
    AuthLocalManager& auth = AuthLocalManager::instance();
    if (auth.isInitialised()) {
        try {
            co_await auth.removeItem(AuthStorageKeys::tokenRes);
        } catch (const std::exception& e) {
            qCDebug(lcHome) << "Removing the session failed:" << e.what();
        }
    }
    if (!self)
        co_return;
    // Every holder of account data (this model and the app-wide ones) resets on the store's signal.
    m_account->reset();
}

void HomeViewModel::setDefault()
{
    // This moves an attached tab controller back to 0. It returns early without one, so the fields
    // are also set directly below. No signal is sent from here; clearAccountState notifies
    // afterwards.
    animateTab(0, true, false);
    m_drawerIndex = 0;
    m_mobileTabBarIndex = 0;
    m_bottomBarPosition = 0;
    m_isDataLoaded = false;
    m_topTabIndex = 0;
    m_isPairSelected = false;
    m_selectedPairId = -1;
    m_bottomBar = HomeBottomBar::account;
}

void HomeViewModel::clearAccountState()
{
    // Cancelling keeps the answers of a running load from being written after the sign-out.
    if (m_initialData)
        m_initialData->cancel();
    m_initialData.reset();
    m_initialDataRunning = false;
    // Without this, a sign-in within five seconds of the last reload would have its own reload
    // dropped by the guard.
    m_lastReload.reset();
    m_showInviteDialog = false;
    m_inviteDialogType = false;
    setDefault();
    notify();
}

void HomeViewModel::sortPairs()
{
    m_catalogue->setPairs(
        m_pairOrdering.order(m_catalogue->pairs(), m_catalogue->pinnedMarkets(), m_catalogue->tickers()));
}

void HomeViewModel::updateTickerPair(const QString& symbol, const std::optional<double>& price,
                                     const std::optional<double>& size)
{
    // A trade without a price, or for a symbol the catalogue has no ticker for, changes nothing
    // and sends no signal.
    if (!price)
        return;
    const qsizetype index = m_catalogue->tickerIndex(symbol);
    if (index < 0)
        return;
    TickerPair ticker = m_catalogue->tickers().at(index);
    // With volume 10, high 105 and low 95, a trade of size 2 at 90 gives volume 12, high 105 and
    // low 90, with close and last at 90.
    ticker.volume = ticker.volume.value_or(0) + size.value_or(0);
    // The day's range holds every trade: a trade outside it widens it on its side, and a missing or zero low
    // starts at the first price.
    ticker.high = std::max(ticker.high.value_or(0), *price);
    ticker.low = (!ticker.low || *ticker.low == 0) ? *price : std::min(*ticker.low, *price);
    ticker.close = price;
    ticker.last = price;
    m_catalogue->updateTicker(index, std::move(ticker));
    // The pairs are ordered again before the signal, so listeners already see the new order. Only
    // tickerUpdated goes out, not the full notify, which lets MarketBoard skip trades in pairs it
    // need not follow.
    sortPairs();
    Q_EMIT tickerUpdated(symbol);
}

bool HomeViewModel::isBottomReady() const
{
    if (m_initialDataRunning)
        return false;
    return m_isDataLoaded;
}

QString HomeViewModel::userEmail() const
{
    const auto& user = m_account->user();
    return user && user->email ? *user->email : QString();
}

// ---------------------------------------------------------------- tabs, selection and navigation

void HomeViewModel::initView()
{
    // Counts the home screens alive. A new screen can start before the old one is disposed, and
    // the view must not end between the two.
    ++m_screens;
    // A model disposed with its last screen is used again by the next one: it returns to Loaded if
    // it was initialised, else to Loading.
    if (viewState() == ViewStates::Disposed)
        setViewState(isInitialized() ? ViewStates::Loaded : ViewStates::Loading);
    BaseViewModel::initView();
    Q_EMIT homeScreenStarted();
}

void HomeViewModel::disposeView()
{
    // With two screens the count falls to 1 and nothing else happens; the last one takes it to 0
    // and the base class disposes the view.
    if (m_screens > 0 && --m_screens > 0)
        return;
    BaseViewModel::disposeView();
}

void HomeViewModel::attachTabController(int index)
{
    // The optional index stands for the controller: while it is unset, animateTab records the top
    // tab and stops, and mobileTabAction does nothing.
    m_tabController = index;
}

void HomeViewModel::detachTabController()
{
    // Another home screen still shows and owns the tabs.
    if (m_screens > 0)
        return;
    m_tabController.reset();
}

void HomeViewModel::animateTab(int index, bool assignPair, bool notifyListeners)
{
    // Recorded even without a controller. In that case the pair, the drawer and the listeners are
    // left alone, so a caller that needs them changed must do so itself.
    m_topTabIndex = index;
    if (!m_tabController)
        return;
    if (*m_tabController != index)
        m_tabController = index;
    if (assignPair)
        assignDefaultPair(notifyListeners);
    // Tab 1 belongs to no drawer entry, and popupMenuIndex() then reports no selection.
    if (index == 1)
        m_drawerIndex.reset();
    // Skipped when assignDefaultPair above has taken care of the notification.
    if (!assignPair && notifyListeners)
        notify();
}

void HomeViewModel::assignDefaultPair(bool notifyListeners)
{
    // MarketBoard reads any negative id as no selected pair.
    m_selectedPairId = -1;
    m_isPairSelected = false;
    if (notifyListeners)
        notify();
}

void HomeViewModel::setIndex(std::optional<int> index, bool notifyListeners)
{
    const bool creditCard = HomeConstants::hasCreditCard();
    // The help entry stands one place lower when there is a credit-card entry. Choosing it records
    // entry 0 in its place.
    const int help = creditCard ? 7 : 6;
    m_drawerIndex = (index && *index == help) ? std::optional<int>(0) : index;
    // No entry leads to tab 1, entry 1 to tab 4 and entry 6 to tab 5 if there is a card. The rest
    // belong to tab 0: entry 2 pressed on tab 4 goes to tab 0 with drawer entry 2.
    int target = 0;
    if (!index)
        target = 1;
    else if (*index == 1)
        target = 4;
    else if (*index == 6 && creditCard)
        target = 5;
    else if (m_topTabIndex == 0) {
        // Tab 0 already shows, so only the drawer entry changes and the selected pair is kept;
        // animateTab below would clear it.
        if (notifyListeners)
            notify();
        return;
    }
    animateTab(target, true);
}

void HomeViewModel::setTabBar(int index)
{
    if (index == m_topTabIndex)
        return;
    // Set before setIndex runs: for tab 0 it then finds the tab already current and returns
    // without clearing the pair.
    m_topTabIndex = index;
    switch (index) {
    case 0:
        setIndex(0, false);
        break;
    case 1:
        setIndex(std::nullopt, false);
        break;
    case 4:
        setIndex(1, false);
        break;
    case 5:
        if (HomeConstants::hasCreditCard())
            setIndex(6, false);
        break;
    // Tabs 2 and 3 have no drawer entry. The old entry stays recorded, and popupMenuIndex() looks
    // at the tab first.
    default:
        break;
    }
    notify();
}

std::optional<int> HomeViewModel::popupMenuIndex() const
{
    if (!m_tabController)
        return 0;
    if (m_topTabIndex == 2)
        return 1;
    if (m_topTabIndex == 3)
        return 2;
    if (!m_drawerIndex)
        return std::nullopt;
    // Menu places 1 and 2 belong to tabs 2 and 3, so drawer entries after the first move down by
    // two: entry 1 becomes 3 and entry 4 becomes 6.
    return *m_drawerIndex == 0 ? 0 : *m_drawerIndex + 2;
}

void HomeViewModel::drawerOnPressed(int index)
{
    const auto count = static_cast<int>(HomeConstants::tabKeys().size());
    const auto dialogs = DI::safeGetI<IDialogBuilder>();
    // Sign-out and help are counted from the end, so the entries before them can vary: with nine
    // keys, 8 signs out and 7 opens help.
    if (index == count - 1) {
        if (dialogs)
            (void)dialogs->confirmExitApp(true); // the dialog runs the sign-out on confirm
        return;
    }
    if (index == count - 2) {
        if (const auto help = DI::safeGetI<IHelpDialog>())
            (void)help->helpDialog();
        return;
    }
    // The Wallet entry leads to the overview, from a sub-screen without a coin (small balances, performance) too.
    if (index == kWalletDrawerEntry)
        Q_EMIT walletSelectionResetRequested(true);
    setIndex(index);
}

bool HomeViewModel::setBottomNavIndex(HomeBottomBar value, int mobileTabBarIndex, bool setSubBar)
{
    m_bottomBarPosition = static_cast<int>(value);
    m_bottomBar = value;
    // Kept quiet so that the wallet sub-tab below is set before the single notify.
    setMobileTabBarIndex(mobileTabBarIndex, false);
    // openHistory passes false here, because it has just chosen sub-tab 1 and this reset would
    // undo it.
    if (value == HomeBottomBar::wallet && setSubBar)
        m_walletTabIndex = 0;
    notify();
    return true;
}

void HomeViewModel::setMobileTabBarIndex(int index, bool notifyListeners)
{
    m_mobileTabBarIndex = index;
    animateTab(index, false, notifyListeners);
}

bool HomeViewModel::loadDefaultScreen()
{
    // The result tells whether anything moved: with the bar item and the sub-tab both at 0 there
    // is nothing to do.
    if (m_bottomBarPosition == 0 && m_mobileTabBarIndex == 0)
        return false;
    animateTab(0, true);
    setBottomNavIndex(HomeBottomBar::account);
    return true;
}

void HomeViewModel::mobileTabAction(int index)
{
    if (!m_tabController || index == m_mobileTabBarIndex)
        return;
    // Unlike setMobileTabBarIndex, this leaves m_topTabIndex as it was.
    m_tabController = index;
    m_mobileTabBarIndex = index;
    notify();
    // Another sub-tab leaves the wallet on its overview, quietly: the tab change above has notified.
    Q_EMIT walletSelectionResetRequested(false);
}

void HomeViewModel::selectPair(int pairId, bool desktop)
{
    m_selectedPairId = pairId;
    m_isPairSelected = true;
    if (desktop)
        animateTab(2, false);
    else
        setBottomNavIndex(HomeBottomBar::markets);
    notify();
    reloadState();
}

void HomeViewModel::selectPairByCoins(const ConstantCoin& a, const ConstantCoin& b, bool desktop)
{
    const ConstantPair* pair = ConstantPairListExtensions::findFromCoins(m_catalogue->pairs(), a, b);
    if (pair && pair->id)
        selectPair(static_cast<int>(*pair->id), desktop);
}

void HomeViewModel::selectPairHelper(int pairId, const QString& pairCode, bool desktop)
{
    int id = pairId;
    // A negative id means the caller knows only the code. If no pair with an id is found for it,
    // the selection stays as it is.
    if (id < 0) {
        const ConstantPair* pair = ConstantPairListExtensions::findPair(
            m_catalogue->pairs(), pairCode.isEmpty() ? std::nullopt : std::optional<QString>(pairCode));
        if (!pair || !pair->id)
            return;
        id = static_cast<int>(*pair->id);
    }
    selectPair(id, desktop);
    if (desktop)
        return;
    setBottomNavIndex(HomeBottomBar::markets);
    // Leaving the mobile quick-trade sub-tab keeps the pair just chosen.
    if (m_tabController && *m_tabController == 3)
        animateTab(0, false);
}

// Returns a copy, which stays valid when a trade makes sortPairs replace the list. An unknown id
// gives a pair with empty fields, so callers must check what they read.
ConstantPair HomeViewModel::findPairFromId(qint64 id) const
{
    const ConstantPair* pair = ConstantPairListExtensions::findById(m_catalogue->pairs(), id);
    return pair ? *pair : ConstantPair{};
}

void HomeViewModel::setSearchText(const QString& text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    notify();
}

void HomeViewModel::clearSearchText()
{
    setSearchText(QString());
}

void HomeViewModel::switchPairFav(const QString& code)
{
    if (code.isNull())
        return;
    // Upper case makes "btc-usdt" and "BTC-USDT" switch the same entry.
    const QString upper = code.toUpper();
    if (m_favedPairs.contains(upper))
        m_favedPairs.removeAll(upper);
    else
        m_favedPairs.append(upper);
    (void)storeFavourites(m_favedPairs); // not awaited: a store failure is not reported
    notify();
}

void HomeViewModel::openAccount(bool desktop)
{
    if (desktop) {
        // This makes tab 0 current first, so setIndex(0) only records the drawer entry and
        // notifies.
        animateTab(0, false);
        assignDefaultPair();
        setIndex(0);
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::account);
    }
}

void HomeViewModel::openAssetInfo(bool desktop)
{
    if (desktop) {
        animateTab(1, true);
        assignDefaultPair();
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::account);
    }
}

void HomeViewModel::openCoinInfo(const QString& coin, bool desktop)
{
    assignDefaultPair();
    wakeSummary();
    Q_EMIT coinInfoRequested(coin);
    if (desktop)
        animateTab(1, true);
    else
        setBottomNavIndex(HomeBottomBar::account);
}

void HomeViewModel::openProTrade(bool desktop)
{
    // With the feature off the call does nothing, and the current page stays.
    if (!kitFeatureOn(&FeaturesConfig::proTrade))
        return;
    if (desktop) {
        animateTab(2, false);
        assignDefaultPair(true);
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::markets);
    }
}

void HomeViewModel::openQuickTrade(bool desktop)
{
    if (!kitFeatureOn(&FeaturesConfig::quickTrade))
        return;
    if (desktop) {
        // The tab shows even before the home screen holds its tab controller.
        m_topTabIndex = 3;
        animateTab(3, false);
        assignDefaultPair(true);
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::quickTrade);
    }
    reloadState();
}

void HomeViewModel::openWallet(bool desktop)
{
    if (desktop) {
        animateTab(4, false);
        // Leads to tab 4 as well; it is called to record the wallet's drawer entry.
        setIndex(1, false);
        assignDefaultPair(true);
    } else {
        m_walletTabIndex = 0;
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::wallet);
    }
}

void HomeViewModel::openBalance(bool desktop)
{
    if (desktop) {
        openWallet(true);
        return;
    }
    m_walletTabIndex = 0;
    // Only the mobile path asks for the performance page, and it does so before the wallet is
    // brought up; on the desktop the plain wallet opens.
    Q_EMIT walletOperationRequested(WalletOperation::balancePerformance, {});
    assignDefaultPair();
    setBottomNavIndex(HomeBottomBar::wallet);
}

void HomeViewModel::openWalletPage(WalletOperation operation, const QString& coin, bool desktop)
{
    // The operation is announced before the wallet opens, so a connected listener knows which page
    // is wanted before the tab changes.
    Q_EMIT walletOperationRequested(operation, coin);
    openWallet(desktop);
}

void HomeViewModel::openDepositScreen(const QString& coin, bool desktop)
{
    if (!m_isDataLoaded)
        return;
    openWalletPage(WalletOperation::deposit, coin, desktop);
}

void HomeViewModel::openWithdrawScreen(const QString& coin, bool desktop)
{
    openWalletPage(WalletOperation::withdraw, coin, desktop);
}

void HomeViewModel::openAddressesScreen(bool desktop)
{
    openWalletPage(WalletOperation::addresses, {}, desktop);
}

void HomeViewModel::openDepositHistory(bool desktop)
{
    // The tab first: the page that comes loads the tab it opens on. The history hears the request only once it
    // exists.
    (void)ProviderList::instance().get(QStringLiteral("HistoryViewModel"));
    Q_EMIT historyTabRequested(2);
    if (desktop) {
        openHistory(true);
    } else {
        assignDefaultPair();
        animateTab(1, true);
    }
}

void HomeViewModel::openHistory(bool desktop)
{
    if (desktop) {
        animateTab(0, false);
        setIndex(2, false);
        assignDefaultPair(true);
        return;
    }
    assignDefaultPair();
    // With the wallet item already selected only the sub-tab has to move; otherwise the bar item
    // changes too.
    if (m_bottomBarPosition == static_cast<int>(HomeBottomBar::wallet)) {
        setMobileTabBarIndex(1, true);
    } else {
        // The wallet tab comes on its history sub-tab at once: the page that starts there is told, so the history
        // shows and loads (on sub-tab 0 the page stayed on the wallet while the tab bar said history).
        m_walletTabIndex = 1;
        setBottomNavIndex(HomeBottomBar::wallet, 1, false);
    }
}

void HomeViewModel::openVerification(bool desktop)
{
    if (desktop) {
        animateTab(0, false);
        // The same page has a different number in each layout: verification is drawer entry 4 on
        // the desktop and sub-tab 2 of the account item on mobile. Settings are 5 and 3, security
        // 3 and 1.
        setIndex(4, false);
        assignDefaultPair(true);
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::account, 2);
    }
}

void HomeViewModel::openSettings(bool desktop)
{
    if (desktop) {
        animateTab(0, false);
        setIndex(5, false);
        assignDefaultPair(true);
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::account, 3);
    }
}

void HomeViewModel::openSecurity(bool desktop)
{
    if (desktop) {
        animateTab(0, false);
        setIndex(3, false);
        assignDefaultPair(true);
    } else {
        assignDefaultPair();
        setBottomNavIndex(HomeBottomBar::account, 1);
    }
}

void HomeViewModel::openFeesLimits(bool desktop, bool openLimits)
{
    if (desktop) {
        animateTab(1, false);
        assignDefaultPair(true);
    } else {
        setBottomNavIndex(HomeBottomBar::account);
        assignDefaultPair();
    }
    wakeSummary();
    // The desktop sends -1 whatever openLimits says; mobile sends 2 for the limits and 0 for the
    // fees.
    Q_EMIT feesLimitsRequested(desktop ? -1 : (openLimits ? 2 : 0));
}

void HomeViewModel::openReferralScreen(bool desktop)
{
    if (!kitFeatureOn(&FeaturesConfig::referralHistoryConfig))
        return;
    if (desktop) {
        animateTab(0, false);
        assignDefaultPair(true);
    } else {
        setBottomNavIndex(HomeBottomBar::account);
        assignDefaultPair();
    }
}

// ---------------------------------------------------------------- lookups

QList<ConstantPair> HomeViewModel::selectPairs() const
{
    // Worked out anew on each call from the store's current order and the search text, so keep the
    // result if it is needed more than once.
    return HomeScreenHelpers::selectPairs(m_catalogue->pairs(), m_catalogue->coins(), m_searchText,
                                          LookupContext::live());
}

QList<TickerPair> HomeViewModel::favedTickerPairs() const
{
    return HomeScreenHelpers::favedTickerPairs(m_favedPairs, m_catalogue->tickers());
}

Tier HomeViewModel::selectedTier() const
{
    return HomeScreenHelpers::selectedTier(m_catalogue->tiers(), m_account->user());
}

// ---------------------------------------------------------------- overlays

bool HomeViewModel::showLocalAuthDialog() const
{
    // initViewModel raises the open flag before anyone need be signed in; the other two conditions
    // keep the dialog hidden until there is both a lock and a login.
    return m_localAuthDialogOpen && authEnabled() && m_account->isLoggedIn();
}

void HomeViewModel::changeShowInviteDialog(bool value)
{
    if (m_showInviteDialog == value)
        return;
    // Must be set before the load starts, because loadAffiliation drops its answer when the
    // overlay is closed. Closing therefore needs no cancel.
    m_showInviteDialog = value;
    notify();
    if (value)
        (void)loadAffiliation();
}

void HomeViewModel::toggleShowInviteDialog()
{
    changeShowInviteDialog(!m_showInviteDialog);
}

QCoro::Task<> HomeViewModel::loadAffiliation()
{
    QPointer<HomeViewModel> self(this);
    // If the overlay is closed and opened again, the first load holds 1 and the second 2. The
    // answer to the first then finds 2 in the member and is dropped.
    const int load = ++m_affiliationLoad;
    // Clearing the old answer first makes InviteOverlayState::loaded() false until the new one
    // arrives.
    m_account->setAffiliation(std::nullopt);
    notify();
    const std::shared_ptr<IHomeService> service = homeService();
    if (!service)
        co_return;
    auto pending = service->getUserAffiliation();
    const ResponseModel<GetUserAffiliationResponse> answer = co_await std::move(pending);
    // Only the newest load of a still open overlay is kept.
    if (!self || load != m_affiliationLoad || !m_showInviteDialog)
        co_return;
    // An error stores no value, so the overlay stays in its not-loaded state.
    m_account->setAffiliation(answer.error() ? std::nullopt : answer.data());
    notify();
}

void HomeViewModel::setInviteDialogType(bool value)
{
    if (m_inviteDialogType == value)
        return;
    m_inviteDialogType = value;
    notify();
}

void HomeViewModel::closeSuccessfulReferral()
{
    // Lowered without its own signal; the notify that closing sends covers both changes.
    m_inviteDialogType = false;
    changeShowInviteDialog(false);
}

void HomeViewModel::changeShowLocalAuthDialog(bool value)
{
    // A repeated value returns before the callback is dropped, so opening an already open dialog
    // keeps its unlock action.
    if (m_localAuthDialogOpen == value)
        return;
    m_localAuthDialogOpen = value;
    // Any other opening or closing carries no unlock action.
    m_localAuthCallback = {};
    if (!value) {
        m_outsideTapAllowed = false;
        m_newDialogTitle.clear();
    }
    notify();
}

void HomeViewModel::requestLocalAuth(bool outsideTapAllowed, const QString& title,
                                     std::function<QCoro::Task<>()> callback)
{
    m_outsideTapAllowed = outsideTapAllowed;
    m_newDialogTitle = title;
    // The fields are set directly because changeShowLocalAuthDialog would drop the callback stored
    // here.
    m_localAuthCallback = std::move(callback);
    m_localAuthDialogOpen = true;
    notify();
}

QVariant HomeViewModel::localAuthCallbackValue() const
{
    if (!m_localAuthCallback)
        return {};
    return QVariant::fromValue(LocalAuthCallback{m_localAuthCallback});
}

} // namespace mirvex
