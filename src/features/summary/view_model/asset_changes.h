#pragma once

#include "features/quick_trade/model/quick_trade_models.h"

#include <QList>

#include <array>
#include <optional>

namespace mirvex::AssetChanges {

// The change over the period in percent, exactly; 0 without points and when the window starts at 0 or without a
// price (no relative change exists then).
[[nodiscard]] double change(const QList<ChartDataDetails>& points, QuicktradeChangeType period);
[[nodiscard]] double change(const QList<ChartDataDetails>& points, QuicktradeChangeType period, qint64 nowMs);
// Both changes, 24-hour first, from one pass over the points.
[[nodiscard]] std::array<double, 2> changes(const QList<ChartDataDetails>& points, qint64 nowMs);
// (end - start) / start x 100 of the prices' shortest decimal texts, rounded once to the nearest double; 0 when
// start is 0 or missing, and a missing end counts as 0.
[[nodiscard]] double percent(std::optional<double> start, std::optional<double> end);

} // namespace mirvex::AssetChanges
