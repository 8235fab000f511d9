#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The navigation links of the trading page (and of the wallet and assets pages): each link's label and where it
// leads.
class ClickableNav : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    enum ClickableNavTypes
    {
        quickTrade = 0,
        account,
        wallet,
        markets,
        history,
        deposit,
        withdraw,
        addresses,
        assetInfoPage
    };
    Q_ENUM(ClickableNavTypes)

    explicit ClickableNav(QObject* parent = nullptr);

    // The translation key of a link's label; "" for a value that is no link.
    Q_INVOKABLE [[nodiscard]] static QString labelKey(int type);
    // Follows a link; the flag tells whether the screen is the desktop one.
    Q_INVOKABLE static void navigate(int type, bool desktop);
};

} // namespace mirvex
