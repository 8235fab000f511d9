/*
 * Feeds the home screen's bars and menus and carries their presses to the HomeViewModel. The entry
 * lists start from the parallel title and icon key lists of HomeConstants, and the press handlers
 * look the view model up at each call and do without it when there is none. accountMenuEntries and
 * accountMenuPressed must agree on one row order: the second undoes the shift that the first
 * makes.
 */
#include "features/home/view/home_shell.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "core/providers/i_price_cache_state.h"
#include "core/providers/provider_list.h"
#include "core/widgets/drawer/drawer_item.h"
#include "features/home/constants/home_constants.h"
#include "features/home/view_model/home_view_model.h"
#include "product/constants/icon_keys.h"

#include <QVariantMap>

namespace mirvex {

namespace {

QVariant entry(const QString& title, const QString& iconKey)
{
    return QVariant::fromValue(DrawerItem{title, iconKey, QString()});
}

} // namespace

HomeShell::HomeShell(QObject* parent) : QObject(parent) {}

HomeViewModel* HomeShell::home()
{
    return ProviderList::instance().get<HomeViewModel>();
}

QStringList HomeShell::barTabTexts()
{
    return HomeConstants::barTabTexts();
}

QVariantList HomeShell::drawerEntries()
{
    QVariantList out;
    const QStringList& titles = HomeConstants::tabKeys();
    const QStringList& icons = HomeConstants::tabIconKeys();
    // A title without a matching icon key gets an empty key, as value, unlike at, allows an index
    // past the end.
    for (qsizetype i = 0; i < titles.size(); ++i)
        out.append(entry(titles.at(i), icons.value(i)));
    return out;
}

QVariantList HomeShell::accountMenuEntries()
{
    const QVariantList drawer = drawerEntries();
    // Two trading rows are put in after the first drawer entry, so drawer entry 1 is row 3 of this
    // menu and entry 2 is row 4.
    QVariantList out{drawer.value(0), entry(QStringLiteral("pro_trade"), QStringLiteral("sidebarActiveTrade")),
                     entry(QStringLiteral("quick_trade"), QStringLiteral("sidebarQuickTrade"))};
    for (qsizetype i = 1; i < drawer.size(); ++i)
        out.append(drawer.at(i));
    return out;
}

QVariantList HomeShell::drawerItems(int iconRevision)
{
    // The argument is not read; a QML binding that passes a revision property is evaluated again
    // when that property changes, which looks the icons up afresh.
    Q_UNUSED(iconRevision);
    QVariantList out;
    for (const QVariant& entry : drawerEntries()) {
        DrawerItem item = entry.value<DrawerItem>();
        item.icon = IconKeys::instance()->named(item.iconKey);
        out.append(QVariant::fromValue(item));
    }
    return out;
}

bool HomeShell::tabHasDrawer(int topTab)
{
    return topTab == 0 || topTab == 1 || topTab == 4 || topTab == 5;
}

namespace {

constexpr int kWalletTopTab = 4;

} // namespace

bool HomeShell::topTabPressed(int index)
{
    HomeViewModel* vm = home();
    // The press is dropped before anything is cleared, so after a false answer no pair, coin
    // selection or tab has been changed here.
    if (!vm || !vm->isBottomReady())
        return false;
    // The tab already current changes nothing of its own, so the cleared pair is what the page must redraw for.
    vm->assignDefaultPair(index == vm->topTabIndex());
    Q_EMIT vm->walletCoinSelectionClearRequested();
    // The Wallet tab leads to the overview, from a sub-screen without a coin (small balances, performance) too.
    if (index == kWalletTopTab)
        Q_EMIT vm->walletSelectionResetRequested(true);
    vm->setTabBar(index);
    return true;
}

void HomeShell::accountMenuPressed(int index)
{
    HomeViewModel* vm = home();
    if (!vm)
        return;
    // Rows 1 and 2 become tabs 2 and 3; from row 3 on the shift is taken back, so row 3 presses
    // drawer entry 1.
    if (index == 0) {
        vm->drawerOnPressed(0);
    } else if (index == 1 || index == 2) {
        vm->animateTab(index + 1, true, true);
    } else {
        vm->drawerOnPressed(index - 2);
    }
}

void HomeShell::logoPressed()
{
    if (HomeViewModel* vm = home())
        vm->drawerOnPressed(0);
}

void HomeShell::viewMarkets(bool desktop)
{
    if (HomeViewModel* vm = home())
        vm->animateTab(desktop ? 2 : 3, desktop, true);
}

void HomeShell::loginPressed()
{
    if (HomeViewModel* vm = home()) {
        // The view model is reset before the route changes; the login page is opened even without
        // a view model.
        vm->setDefault();
        vm->changeShowInviteDialog(false);
    }
    if (const auto navigation = DI::safeGetI<INavigationManager>())
        navigation->setNewRoutePath(ScreenConfig::login());
}

QString HomeShell::accountIcon()
{
    return IconKeys::keyHelper(QStringLiteral("SIDEBAR_ACCOUNT_INACTIVE"),
                               QStringLiteral("accounts/account-inactive.svg"));
}

// The first test that fails drops the tap. A missing price cache does not count against it, while
// a missing view model or an empty coin list does.
bool HomeShell::bottomTapAllowed(int item, int selected)
{
    // Until the shared price cache has had its first answer the pages behind the bar have no prices to show.
    if (const auto prices = DI::safeGetI<IPriceCacheState>(); prices && !prices->everFetched())
        return false;
    HomeViewModel* vm = home();
    if (!vm || vm->catalogue().coins().isEmpty())
        return false;
    if (!vm->isBottomReady() || !vm->isDataLoaded())
        return false;
    if (vm->showLocalAuthDialog())
        return false;
    return item != selected;
}

void HomeShell::bottomTapped(int item)
{
    // The number is cast unchecked, so item must be a value of HomeBottomBar.
    if (HomeViewModel* vm = home())
        vm->setBottomNavIndex(static_cast<HomeBottomBar>(item));
}

} // namespace mirvex
