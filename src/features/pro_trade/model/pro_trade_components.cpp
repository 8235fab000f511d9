/*
 * Turns the trading page's panels into names and back, and a list of them into JSON array text and
 * back. fromName searches by calling name on the entries of kAll, so one switch serves both
 * directions. fromStored and toStored build on this pair, and defaults hands out kAll itself.
 */
#include "features/pro_trade/model/pro_trade_components.h"

#include "core/helpers/json_helpers.h"

#include <array>

namespace mirvex::ProTradeComponentsHelpers {

namespace {

// A panel absent from this array is unknown to fromName, so it would be dropped on load, and it
// would be missing from the default list too. The order here is the order defaults returns.
constexpr std::array kAll{ProTradeComponents::tradingChart, ProTradeComponents::activeOrders,
                          ProTradeComponents::recentTrades, ProTradeComponents::orderEntry,
                          ProTradeComponents::publicSales,  ProTradeComponents::orderBook,
                          ProTradeComponents::wallet,       ProTradeComponents::h24Change};

} // namespace

QString name(ProTradeComponents panel)
{
    // There is no default label, so a compiler can warn about a panel without a case. A value
    // outside the enum gets a null string.
    switch (panel) {
    case ProTradeComponents::tradingChart:
        return QStringLiteral("tradingChart");
    case ProTradeComponents::activeOrders:
        return QStringLiteral("activeOrders");
    case ProTradeComponents::recentTrades:
        return QStringLiteral("recentTrades");
    case ProTradeComponents::orderEntry:
        return QStringLiteral("orderEntry");
    case ProTradeComponents::publicSales:
        return QStringLiteral("publicSales");
    case ProTradeComponents::orderBook:
        return QStringLiteral("orderBook");
    case ProTradeComponents::wallet:
        return QStringLiteral("wallet");
    case ProTradeComponents::h24Change:
        return QStringLiteral("h24Change");
    }
    return {};
}

std::optional<ProTradeComponents> fromName(const QString& text)
{
    for (ProTradeComponents panel : kAll) {
        if (name(panel).compare(text, Qt::CaseInsensitive) == 0)
            return panel;
    }
    return std::nullopt;
}

QList<ProTradeComponents> defaults()
{
    return QList<ProTradeComponents>(kAll.begin(), kAll.end());
}

QStringList names(const QList<ProTradeComponents>& panels)
{
    QStringList out;
    for (ProTradeComponents panel : panels)
        out << name(panel);
    return out;
}

QList<ProTradeComponents> fromStored(const std::optional<QString>& text)
{
    const std::optional<QList<json::value>> list = JsonHelpers::jsonListDecoder<json::value>(text);
    // A decoded list with no entries does not count as missing: the result is then empty, not the
    // default panels.
    if (!list)
        return defaults();
    QList<ProTradeComponents> out;
    for (const json::value& v : *list) {
        // A number or object among the names costs that entry alone.
        if (!v.is_string())
            continue;
        const auto panel =
            fromName(QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size())));
        // A panel named twice comes back twice.
        if (panel)
            out << *panel;
    }
    return out;
}

QString toStored(const QList<ProTradeComponents>& panels)
{
    json::array list;
    for (ProTradeComponents panel : panels)
        list.emplace_back(name(panel).toStdString());
    return QString::fromStdString(json::serialize(list));
}

} // namespace mirvex::ProTradeComponentsHelpers
