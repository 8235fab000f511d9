#pragma once

namespace mirvex {

class HomeStreamViewModel;
class HomeViewModel;
class ServiceLocator;
class WalletViewModel;

// The wallet service in the registry, the owners the wallet dialogs reach, and the wallet view model's provider
// entry.
void registerWalletFeature(ServiceLocator& locator);

// Feeds the wallet view model from the home and stream view models: the stream's balances without repeats (empty
// before the first wallet message), the user's deposit addresses, then the user.
void updateWalletFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, WalletViewModel& wallet);

} // namespace mirvex
