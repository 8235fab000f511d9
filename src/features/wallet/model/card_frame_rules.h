#pragma once

#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/view_model/wallet_view_model.h"

#include <optional>

// What the send and receive card frame decides on its own.
namespace mirvex::CardFrameRules {

// The destination-tag warning of a receive card: the coin needs a tag on the chosen network. The network's key
// is tested ("xlm"), never its display label ("Stellar"), which no key equals.
[[nodiscard]] inline bool destinationTagWarning(const ConstantCoin* coin, std::optional<CoinOperationType> operation,
                                                const std::optional<QString>& networkKey)
{
    return operation == CoinOperationType::deposit && ConstantCoinExtension::isSpecial(coin, networkKey);
}

} // namespace mirvex::CardFrameRules
