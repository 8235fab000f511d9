#pragma once

#include <QString>
#include <QStringList>

namespace mirvex {

// The five tabs of the mobile home screen, in declaration order (the mobile home screen switches on the position).
enum class HomeBarTab
{
    account,
    markets,
    wallet,
    more,
    quickTrade
};

struct HomeBottomBarInfo
{
    QString icon;
    QString secondPicture; // the unfilled variant; the bottom bar does not draw it
    QString label;         // translation key
    int tabNumber;         // the item's place in the bottom bar
    QStringList subTabs;   // label keys of the tab's sub-tabs
};

[[nodiscard]] inline QString homeBottomBarName(HomeBarTab tab)
{
    switch (tab) {
    case HomeBarTab::account:
        return QStringLiteral("account");
    case HomeBarTab::markets:
        return QStringLiteral("markets");
    case HomeBarTab::wallet:
        return QStringLiteral("wallet");
    case HomeBarTab::more:
        return QStringLiteral("more");
    case HomeBarTab::quickTrade:
        return QStringLiteral("quickTrade");
    }
    return {};
}

[[nodiscard]] inline HomeBottomBarInfo homeBottomBarInfo(HomeBarTab tab)
{
    switch (tab) {
    case HomeBarTab::account:
        return {QStringLiteral("icons/account-bar.png"),
                QStringLiteral("images/app-icon-mobile-account-unfilled.svg"),
                QStringLiteral("account_text"),
                0,
                {QStringLiteral("accounts_tab_summary"), QStringLiteral("accounts_TAB_SECURITY"),
                 QStringLiteral("accounts_tab_verification"), QStringLiteral("accounts_tab_settings")}};
    case HomeBarTab::markets:
        return {QStringLiteral("icons/markets-bar.png"),
                QStringLiteral("icons/markets-bar.png"),
                QStringLiteral("markets_table_markets"),
                1,
                {QStringLiteral("trade_tab_chart"), QStringLiteral("trade_tab_trade"),
                 QStringLiteral("trade_tab_orders"), QStringLiteral("markets_table_markets")}};
    case HomeBarTab::wallet:
        return {QStringLiteral("icons/wallet-bar.png"),
                QStringLiteral("images/app-icon-mobile-wallet-unfilled.svg"),
                QStringLiteral("wallet_title"),
                3,
                {QStringLiteral("wallet_tab_wallet"), QStringLiteral("wallet_tab_transactions")}};
    case HomeBarTab::more:
        return {QStringLiteral("icons/more-dot-dot-dot.svg"),
                QStringLiteral("icons/more-dot-dot-dot.svg"),
                QStringLiteral("more"),
                4,
                {}};
    case HomeBarTab::quickTrade:
        return {QStringLiteral("icons/convert-bar.png"),
                QStringLiteral("images/app-icon-mobile-quick-unfilled.svg"),
                QStringLiteral("CONVERT"),
                2,
                {}};
    }
    return {};
}

// "HomeBarTab." + the name: the key of the tab body, so a tab change builds a new body.
[[nodiscard]] inline QString homeBottomBarEnumToString(HomeBarTab tab)
{
    return QStringLiteral("HomeBarTab.") + homeBottomBarName(tab);
}

} // namespace mirvex
