#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class HomeViewModel;
class SummaryViewModel;

// The summary's ways into the home shell: each opens its page and then the summary's sub-screen that shows it
// (assets, coin information, fees and limits, referral, or the main layout).
class SummaryNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    Q_INVOKABLE static void openAssetInfo(bool desktop);
    Q_INVOKABLE static void openFeesLimits(bool desktop);
    Q_INVOKABLE static void openReferralScreen(bool desktop);
    Q_INVOKABLE static void openVerification(bool desktop);
    Q_INVOKABLE static void openWallet(bool desktop);
    Q_INVOKABLE static void openAccount(bool desktop);
    // The sign-out confirmation, and the help dialog, of the account drawer.
    Q_INVOKABLE static void confirmSignOut();
    Q_INVOKABLE static void openHelp();
    // The coin's information pane (through the home shell, which names the coin back to the summary).
    Q_INVOKABLE static void openCoinInfo(const QString& code, bool desktop);
    // Quick trade with the symbol's entry chosen, when the kit offers quick trade.
    Q_INVOKABLE static void openQuickTrade(const QString& symbol, bool desktop);

    // The assets page starts: the quick-trade mini charts are forgotten, then fetched anew for every catalogue coin
    // in "usdt" without the cache. When it goes, the summary is back on its main sub-screen, silently.
    Q_INVOKABLE static void assetsPageStarted();
    Q_INVOKABLE static void assetsPageEnded();

    // The summary takes the coin named by the home shell's coin-information request.
    static void selectCoin(HomeViewModel& home, SummaryViewModel& summary, const QString& code);
};

} // namespace mirvex
