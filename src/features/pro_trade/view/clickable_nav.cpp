/*
 * Gives the navigation links their label keys and follows them when used. A link arrives as a
 * plain int of ClickableNavTypes; labelKey maps it to a translation key, and navigate hands it to
 * the home view model, except that history goes through HistoryRowActions. No state is kept here:
 * the view models are looked up on each call.
 */
#include "features/pro_trade/view/clickable_nav.h"

#include "core/providers/provider_list.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/history_row.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

namespace mirvex {

ClickableNav::ClickableNav(QObject* parent) : QObject(parent) {}

QString ClickableNav::labelKey(int type)
{
    switch (type) {
    case quickTrade:
        return QStringLiteral("CONVERT");
    case account:
        return QStringLiteral("account_text");
    case wallet:
        return QStringLiteral("accounts_tab_wallet");
    case markets:
        return QStringLiteral("summary_markets");
    case history:
        return QStringLiteral("TRANSACTION_HISTORY_TITLE");
    case deposit:
        return QStringLiteral("WALLET_BUTTON_BASE_DEPOSIT");
    case withdraw:
        return QStringLiteral("WALLET_BUTTON_BASE_WITHDRAW");
    case addresses:
        return QStringLiteral("address_addresses");
    case assetInfoPage:
        return QStringLiteral("accounts_tab_assets");
    // A number outside the enum gets an empty key here and no action in navigate.
    default:
        return {};
    }
}

void ClickableNav::navigate(int type, bool desktop)
{
    ProviderList& list = ProviderList::instance();
    // Without a declared home view model no link does anything, history included.
    HomeViewModel* home = list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr;
    if (!home)
        return;
    switch (type) {
    case quickTrade:
        home->openQuickTrade(desktop);
        break;
    case account:
        home->openAccount(desktop);
        break;
    case wallet:
        home->openWallet(desktop);
        break;
    case markets:
        // The mobile markets tab then opens on its pair list.
        if (list.isDeclared<ProTradeViewModel>())
            list.get<ProTradeViewModel>()->setMarketsTabIndex(3);
        // Comes after the tab index is set, so that the page opens with it in place; without a
        // trading view model it opens all the same.
        home->openProTrade(desktop);
        break;
    case history:
        // Tab 0 is named outright, since a negative tab would keep the one the history was on.
        HistoryRowActions::openHistory(desktop, 0);
        break;
    case deposit:
        home->openDepositScreen({}, desktop);
        break;
    case withdraw:
        home->openWithdrawScreen({}, desktop);
        break;
    case addresses:
        home->openAddressesScreen(desktop);
        break;
    case assetInfoPage:
        home->openAssetInfo(desktop);
        break;
    default:
        break;
    }
}

} // namespace mirvex
