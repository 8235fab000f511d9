#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// The panels of the desktop trading page, in their default order.
enum class ProTradeComponents
{
    tradingChart,
    activeOrders,
    recentTrades,
    orderEntry,
    publicSales,
    orderBook,
    wallet,
    h24Change
};

namespace ProTradeComponentsHelpers {
[[nodiscard]] QString name(ProTradeComponents panel);
// Matched ignoring case; none for a name of no panel.
[[nodiscard]] std::optional<ProTradeComponents> fromName(const QString& name);
[[nodiscard]] QList<ProTradeComponents> defaults();
[[nodiscard]] QStringList names(const QList<ProTradeComponents>& panels);
// The stored JSON list text: names of panels kept in order, unknown names skipped; the default list when the
// text is missing or not a JSON list.
[[nodiscard]] QList<ProTradeComponents> fromStored(const std::optional<QString>& text);
[[nodiscard]] QString toStored(const QList<ProTradeComponents>& panels);
} // namespace ProTradeComponentsHelpers

} // namespace mirvex
