#pragma once

#include "features/home/model/constant_records.h"

#include <QList>
#include <QString>

namespace mirvex::CoinIcons {

// The icon of the base coin of a pair code (the part before its first "-"): the kit's icon of the catalogue coin,
// else the coin's own logo; "" when the code has no "-" or the catalogue has no such coin.
[[nodiscard]] QString baseCoinIcon(const QList<ConstantCoin>& coins, const QString& pairCode);

} // namespace mirvex::CoinIcons
