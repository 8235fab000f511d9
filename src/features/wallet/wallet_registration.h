#pragma once

#include "features/home/view_model/home_view_model.h"
#include "features/wallet/view_model/wallet_duster_view_model.h"

namespace mirvex {

class HomeStreamViewModel;
class ServiceLocator;
class WalletViewModel;

// The wallet service in the registry, the owners the wallet dialogs reach, and the wallet view model's provider
// entry.
void registerWalletFeature(ServiceLocator& locator);

// Feeds the wallet view model from the home and stream view models: the stream's balances without repeats (empty
// before the first wallet message), the user's deposit addresses, then the user.
void updateWalletFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, WalletViewModel& wallet);

// A sub-screen that the home shell asks for: the named coin is selected with it; without one, or for a coin the
// catalogue lacks, only the sub-screen changes.
void openWalletOperation(WalletViewModel& wallet, HomeViewModel::WalletOperation operation, const QString& coin);

// What the small-balance conversion reads of the wallet.
WalletDusterViewModel::WalletInputs dusterInputs(const WalletViewModel& wallet);

} // namespace mirvex
