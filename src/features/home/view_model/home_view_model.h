#pragma once

#include "core/base/base_view_model.h"
#include "core/managers/network/response_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/pair_ordering.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"

#include "core/managers/storage/local_manager.h"
#include "core/widgets/dialog/local_auth_lock.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class IHomeService;
class IAuthService;
class INavigationManager;

// The mobile bottom bar's tabs, numbered as the bar shows them.
enum class HomeBottomBar
{
    account = 0,
    markets = 1,
    quickTrade = 2,
    wallet = 3,
    more = 4
};

// The home shell: the catalogue and account loads, sign-out, and which page the home screen shows (top tabs,
// drawer, bottom bar, the selected pair, the pair search and the favourites). The catalogue and the account live in
// their stores; this object holds the navigation state and runs the loads.
class HomeViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    Q_PROPERTY(bool isLoggedIn READ isLoggedIn NOTIFY changed FINAL)
    Q_PROPERTY(int topTabIndex READ topTabIndex NOTIFY changed FINAL)
    // -1: none (the assets tab shows).
    Q_PROPERTY(int drawerIndex READ drawerIndexValue NOTIFY changed FINAL)
    Q_PROPERTY(int bottomBarPosition READ bottomBarPosition NOTIFY changed FINAL)
    Q_PROPERTY(int mobileTabBarIndex READ mobileTabBarIndex NOTIFY changed FINAL)
    Q_PROPERTY(int selectedPairId READ selectedPairId NOTIFY selectedPairIdChanged FINAL)
    Q_PROPERTY(bool isPairSelected READ isPairSelected NOTIFY changed FINAL)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed FINAL)
    Q_PROPERTY(bool isDataLoaded READ isDataLoaded NOTIFY changed FINAL)
    Q_PROPERTY(QStringList favedPairs READ favedPairs NOTIFY changed FINAL)
    // -1: none.
    Q_PROPERTY(int popupMenuIndex READ popupMenuIndexValue NOTIFY changed FINAL)
    Q_PROPERTY(bool showInviteDialog READ showInviteDialog NOTIFY showInviteDialogChanged FINAL)
    Q_PROPERTY(bool showLocalAuthDialog READ showLocalAuthDialog NOTIFY showLocalAuthDialogChanged FINAL)
    Q_PROPERTY(bool quickTradeShown READ quickTradeShown NOTIFY quickTradeShownChanged FINAL)
    Q_PROPERTY(bool isBottomReady READ isBottomReady NOTIFY changed FINAL)
    Q_PROPERTY(int walletTabIndex READ walletTabIndex NOTIFY changed FINAL)
    // false: the invite overlay; true: the successful referrals.
    Q_PROPERTY(
        bool inviteDialogType READ inviteDialogType WRITE setInviteDialogType NOTIFY showInviteDialogChanged FINAL)
    // The PIN overlay has a close mark (the security page's PIN reset opens it so).
    Q_PROPERTY(bool outsideTapAllowed READ outsideTapAllowed NOTIFY showLocalAuthDialogChanged FINAL)
    // Empty: the PIN overlay's default question.
    Q_PROPERTY(QString newDialogTitle READ newDialogTitle NOTIFY showLocalAuthDialogChanged FINAL)
    // What a correct PIN runs once the overlay has gone (a LocalAuthCallback), or nothing.
    Q_PROPERTY(QVariant localAuthCallback READ localAuthCallbackValue NOTIFY showLocalAuthDialogChanged FINAL)
    // The signed-in user's e-mail; empty while there is none.
    Q_PROPERTY(QString userEmail READ userEmail NOTIFY changed FINAL)
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(HomeViewModel)
public:
    // The wallet pages the open operations ask the wallet to show.
    enum class WalletOperation
    {
        balancePerformance,
        deposit,
        withdraw,
        addresses
    };
    Q_ENUM(WalletOperation)

    HomeViewModel(std::shared_ptr<AccountStore> account, std::shared_ptr<CatalogueStore> catalogue,
                  QObject* parent = nullptr);

    [[nodiscard]] bool isLoggedIn() const { return m_account->isLoggedIn(); }
    [[nodiscard]] const QList<ConstantPair>& pairs() const { return m_catalogue->pairs(); }
    [[nodiscard]] const QStringList& pinnedMarkets() const { return m_catalogue->pinnedMarkets(); }
    [[nodiscard]] AccountStore& account() const { return *m_account; }
    [[nodiscard]] CatalogueStore& catalogue() const { return *m_catalogue; }

    // --- catalogue and account loads

    // Loads the catalogue into the store and sets the pinned lists; a failed load leaves empty lists.
    static QCoro::Task<QList<ConstantCoin>> getConstants(std::shared_ptr<IHomeService> service,
                                                         std::shared_ptr<CatalogueStore> catalogue);
    // The pinned markets and assets for the current kit and edition.
    static void setPinnedMarkets(CatalogueStore& catalogue);
    // Tickers, the user (when loadUser) and tiers at the same time, then the user's language and theme. Completes
    // with the first error, or none; a newer call cancels this one, which then completes with none and writes
    // nothing.
    QCoro::Task<std::optional<ErrorModel>> getInitialData(bool loadUser);
    // getInitialData at most once in any 5 s, measured from the start of the previous run.
    QCoro::Task<> reloadAllData();
    QCoro::Task<std::optional<ErrorModel>> getUser(bool notify = false);
    // The logout request, every account-holding state reset, the caches deleted, "/login" the only page.
    QCoro::Task<> signout();
    // Deletes the account's network caches, then setDefault.
    QCoro::Task<> logoutDataDelete();
    Q_INVOKABLE void setDefault() override;
    void updateUser(GetUserResponse user);
    void setOtp(bool enabled);
    void sortPairs();
    // A public trade moves the pair's ticker: close and last become the price, the volume grows, and the price
    // widens the day's range whatever the trade's side.
    void updateTickerPair(const QString& symbol, const std::optional<double>& price, const std::optional<double>& size);
    [[nodiscard]] bool isBottomReady() const;
    [[nodiscard]] QString userEmail() const;

    // --- tabs, selection and navigation

    [[nodiscard]] int topTabIndex() const { return m_topTabIndex; }
    [[nodiscard]] std::optional<int> drawerIndex() const { return m_drawerIndex; }
    [[nodiscard]] int drawerIndexValue() const { return m_drawerIndex.value_or(-1); }
    [[nodiscard]] int bottomBarPosition() const { return m_bottomBarPosition; }
    [[nodiscard]] HomeBottomBar bottomBar() const { return m_bottomBar; }
    [[nodiscard]] int mobileTabBarIndex() const { return m_mobileTabBarIndex; }
    [[nodiscard]] int selectedPairId() const { return m_selectedPairId; }
    [[nodiscard]] bool isPairSelected() const { return m_isPairSelected; }
    [[nodiscard]] QString searchText() const { return m_searchText; }
    [[nodiscard]] bool isDataLoaded() const { return m_isDataLoaded; }
    [[nodiscard]] QStringList favedPairs() const { return m_favedPairs; }
    [[nodiscard]] std::optional<int> popupMenuIndex() const;
    [[nodiscard]] int popupMenuIndexValue() const { return popupMenuIndex().value_or(-1); }
    [[nodiscard]] int walletTabIndex() const { return m_walletTabIndex; }
    [[nodiscard]] std::optional<int> tabControllerIndex() const { return m_tabController; }

    // Home screens can overlap (one is built before the last has gone, or after a sign-out and back): the model
    // is live again with each new screen and is disposed, and loses its tab controller, only with the last one.
    void initView() override;
    void disposeView() override;
    // The home screen's tab controller: attached with the screen, detached when it goes.
    Q_INVOKABLE void attachTabController(int index);
    Q_INVOKABLE void detachTabController();

    void animateTab(int index, bool assignPair, bool notify = true);
    void assignDefaultPair(bool notify = false);
    void setIndex(std::optional<int> index, bool notify = true);
    Q_INVOKABLE void setTabBar(int index);
    // The drawer's sign-out entry asks to sign out, the help entry opens help, any other entry is shown.
    Q_INVOKABLE void drawerOnPressed(int index);
    bool setBottomNavIndex(HomeBottomBar value, int mobileTabBarIndex = 0, bool setSubBar = true);
    Q_INVOKABLE void setMobileTabBarIndex(int index, bool notify = false);
    // The back action of a mobile-shaped window: false when there is nothing to go back to.
    Q_INVOKABLE bool loadDefaultScreen();

    // The mobile sub-tab controller moved: its index becomes the sub-tab.
    Q_INVOKABLE void mobileTabAction(int index);

    // Makes the id the selected pair and shows its trading page.
    Q_INVOKABLE void selectPair(int pairId, bool desktop = true);
    // The catalogue pair of the two coins, in either order, when there is one.
    void selectPairByCoins(const ConstantCoin& a, const ConstantCoin& b, bool desktop = true);
    // Selects the pair of the id, or of the code when no id is given; nothing when neither finds a pair.
    Q_INVOKABLE void selectPairHelper(int pairId, const QString& pairCode = {}, bool desktop = true);
    [[nodiscard]] ConstantPair findPairFromId(qint64 id) const;
    void setSearchText(const QString& text);
    Q_INVOKABLE void clearSearchText();
    Q_INVOKABLE void switchPairFav(const QString& code);

    void openAccount(bool desktop);
    void openAssetInfo(bool desktop);
    // The assets page with the coin's info.
    Q_INVOKABLE void openCoinInfo(const QString& coin, bool desktop = true);
    void openProTrade(bool desktop);
    // Shows quick trade, only while the kit's quick-trade feature is on.
    Q_INVOKABLE void openQuickTrade(bool desktop = true);
    void openWallet(bool desktop);
    Q_INVOKABLE void openBalance(bool desktop = true);
    // The wallet's deposit page, for the coin when one is given; nothing before the account data have loaded.
    Q_INVOKABLE void openDepositScreen(const QString& coin = {}, bool desktop = true);
    Q_INVOKABLE void openWithdrawScreen(const QString& coin = {}, bool desktop = true);
    Q_INVOKABLE void openAddressesScreen(bool desktop = true);
    void openHistory(bool desktop);
    // The history's deposits tab.
    Q_INVOKABLE void openDepositHistory(bool desktop = true);
    void openVerification(bool desktop);
    void openSettings(bool desktop);
    void openSecurity(bool desktop);
    // The summary page's fees and limits; on a phone it opens on the limits tab when asked for.
    void openFeesLimits(bool desktop, bool openLimits = false);
    void openReferralScreen(bool desktop);

    // --- overlays

    // --- lookups over the catalogue, the tickers and the account

    // The catalogue pairs that match the search text.
    [[nodiscard]] QList<ConstantPair> selectPairs() const;
    [[nodiscard]] QList<TickerPair> favedTickerPairs() const;
    [[nodiscard]] Tier selectedTier() const;

    [[nodiscard]] bool showInviteDialog() const { return m_showInviteDialog; }
    [[nodiscard]] bool showLocalAuthDialog() const;
    [[nodiscard]] bool quickTradeShown() const { return m_topTabIndex == 3 && !m_isPairSelected; }
    Q_INVOKABLE void changeShowInviteDialog(bool value);
    // Without a value the invite flag turns over. Turning it on clears the affiliation answer and loads it anew.
    Q_INVOKABLE void toggleShowInviteDialog();
    Q_INVOKABLE void changeShowLocalAuthDialog(bool value);
    // The PIN overlay for the security page: with a close mark, its own question and what a correct PIN runs.
    void requestLocalAuth(bool outsideTapAllowed, const QString& title = {},
                          std::function<QCoro::Task<>()> callback = {});
    [[nodiscard]] bool inviteDialogType() const { return m_inviteDialogType; }
    void setInviteDialogType(bool value);
    // The successful referrals give way to the invite overlay for the next opening, and both close.
    Q_INVOKABLE void closeSuccessfulReferral();
    [[nodiscard]] bool outsideTapAllowed() const { return m_outsideTapAllowed; }
    [[nodiscard]] QString newDialogTitle() const { return m_newDialogTitle; }
    [[nodiscard]] QVariant localAuthCallbackValue() const;

Q_SIGNALS:
    // A pushed trade moved one pair's ticker (and maybe the pairs' order): only what shows that pair need follow;
    // `changed` is not emitted for it.
    void tickerUpdated(const QString& pair);
    void changed();
    void selectedPairIdChanged();
    void showInviteDialogChanged();
    void showLocalAuthDialogChanged();
    void quickTradeShownChanged();
    // Asks the wallet for one of its pages; coin is empty when none is named.
    void walletOperationRequested(mirvex::HomeViewModel::WalletOperation operation, const QString& coin);
    // Asks the assets page for the coin's info.
    void coinInfoRequested(const QString& coin);
    // Asks the history page for one of its tabs.
    void historyTabRequested(int tab);
    // Asks the wallet to drop its coin selection and clear its form (the wallet module sits above this one).
    void walletSelectionResetRequested(bool notify);
    // Asks the wallet to drop a chosen coin and its form; without one the wallet stays on its page.
    void walletCoinSelectionClearRequested();
    // Asks the summary page for its fees and limits, on that tab of the page (-1: the tab it was on).
    void feesLimitsRequested(int tab);
    // A full reload starts (the market charts are fetched beside it); a home screen starts (the week's charts
    // are fetched).
    void fullReloadStarted();
    void homeScreenStarted();
    // The stored theme or language setting changed (the app bar's switches follow them).
    void appThemeSettingChanged();
    void languageSettingChanged();

protected:
    QCoro::Task<> initViewModel() override;
    QCoro::Task<> loadAffiliation();

private:
    struct LoadResult
    {
        std::optional<ErrorModel> error;
    };
    QCoro::Task<LoadResult> runInitialData(bool loadUser, CancelTokenPtr token);
    void notify();
    void clearAccountState();
    [[nodiscard]] std::shared_ptr<IHomeService> homeService() const;
    void updateLocalAuth(GetUserResponse& user) const;
    void openWalletPage(WalletOperation operation, const QString& coin, bool desktop);

    std::shared_ptr<AccountStore> m_account;
    std::shared_ptr<CatalogueStore> m_catalogue;
    PairOrdering m_pairOrdering; // keeps the markets order between trades
    std::optional<int> m_tabController;
    std::optional<int> m_drawerIndex = 0;
    int m_topTabIndex = 0;
    int m_bottomBarPosition = 0;
    HomeBottomBar m_bottomBar = HomeBottomBar::account;
    int m_mobileTabBarIndex = 0;
    int m_selectedPairId = -1;
    int m_screens = 0; // home screens shown and not yet gone
    bool m_isPairSelected = false;
    QString m_searchText;
    QStringList m_favedPairs;
    bool m_isDataLoaded = false;
    bool m_showInviteDialog = false;
    bool m_inviteDialogType = false;
    bool m_outsideTapAllowed = false;
    QString m_newDialogTitle;
    std::function<QCoro::Task<>()> m_localAuthCallback;
    int m_affiliationLoad = 0;
    bool m_localAuthDialogOpen = false;
    CancelTokenPtr m_initialData;
    bool m_initialDataRunning = false;
    std::optional<QDateTime> m_lastReload;
    int m_walletTabIndex = 0;
    std::unique_ptr<BoxListenable> m_themeListener;
    std::unique_ptr<BoxListenable> m_languageListener;
};

} // namespace mirvex
