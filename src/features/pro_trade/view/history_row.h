#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The actions behind the history link and the trading panels' pair filters.
class HistoryRowActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit HistoryRowActions(QObject* parent = nullptr);

    // Opens the transaction history and leaves the wallet on its overview; a tab of -1 keeps the history's
    // current tab.
    Q_INVOKABLE static void openHistory(bool desktop, int initialHistoryTab = -1);
    Q_INVOKABLE static void openWallet(bool desktop);
    // The catalogue's pair codes in catalogue order, for the filter menus.
    Q_INVOKABLE [[nodiscard]] static QStringList pairCodes();
    // The filter menu's entries: the "all" entry first, then the pair codes.
    Q_INVOKABLE [[nodiscard]] static QStringList filterItems(const QString& allText);
    // The icons of those entries: none for "all", then each pair's base coin icon ("" when the coin is unknown).
    Q_INVOKABLE [[nodiscard]] static QStringList filterIcons();
    // The base coin icon of one pair code; "" for all pairs.
    Q_INVOKABLE [[nodiscard]] static QString pairIcon(const QString& code);
    // The filters of the open-orders and recent-trades panels: "" (or "all") for all pairs.
    Q_INVOKABLE static void setOpenOrdersPair(const QString& code);
    Q_INVOKABLE static void setRecentTradesPair(const QString& code);
};

} // namespace mirvex
