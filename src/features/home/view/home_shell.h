#pragma once

#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class HomeViewModel;

// The home shell's tables and the presses of its bars: the top tabs, the account drawer and the account menu.
class HomeShell : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList barTabTexts READ barTabTexts CONSTANT FINAL)
    // {title, iconKey} per drawer entry.
    Q_PROPERTY(QVariantList drawerEntries READ drawerEntries CONSTANT FINAL)
    // {title, iconKey} per account-menu entry.
    Q_PROPERTY(QVariantList accountMenuEntries READ accountMenuEntries CONSTANT FINAL)
public:
    explicit HomeShell(QObject* parent = nullptr);

    [[nodiscard]] static QStringList barTabTexts();
    [[nodiscard]] static QVariantList drawerEntries();
    [[nodiscard]] static QVariantList accountMenuEntries();

    // The account drawer stands beside the summary, assets, wallet and card tabs.
    Q_INVOKABLE [[nodiscard]] static bool tabHasDrawer(int topTab);
    // The drawer entries with their pictures ({title, icon}); the icon revision makes a binding follow the kit.
    Q_INVOKABLE [[nodiscard]] static QVariantList drawerItems(int iconRevision);
    // A press on a top tab: the tab shows, the selected pair gives way and the wallet drops its chosen coin;
    // nothing while the home data load.
    Q_INVOKABLE static bool topTabPressed(int index);
    Q_INVOKABLE static void accountMenuPressed(int index);
    Q_INVOKABLE static void logoPressed();
    // The market menu's "view_market": the markets list (desktop: the trading tab without a pair).
    Q_INVOKABLE static void viewMarkets(bool desktop);
    // A guest's login button: the home starts afresh and the login screen opens.
    Q_INVOKABLE static void loginPressed();
    // The account icon of the app bar (the kit may replace it).
    Q_INVOKABLE [[nodiscard]] static QString accountIcon();
    // Whether the bottom bar may move to the item now: never before the catalogue is there, while the home data
    // load or failed, while the PIN lock is pending, or for the item already selected.
    Q_INVOKABLE [[nodiscard]] static bool bottomTapAllowed(int item, int selected);
    // A tap the bar allowed: the home view model moves to the item.
    Q_INVOKABLE static void bottomTapped(int item);

private:
    static HomeViewModel* home();
};

} // namespace mirvex
