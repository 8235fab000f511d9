#pragma once

#include <QString>

namespace mirvex {

class HomeStreamViewModel;
class HomeViewModel;
class ProTradeViewModel;
class ServiceLocator;

// The trading services in the registry, and the pro-trade view model's provider entry.
void registerProTradeFeature(ServiceLocator& locator);

// Feeds the pro-trade view model from the home and stream view models: the stream's balances without repeats,
// the selected tier, and the selected pair with its ticker when both are found.
void updateProTradeFromHome(const HomeViewModel& home, const HomeStreamViewModel& stream, ProTradeViewModel& proTrade);

// A pushed trade moved the pair's ticker: the pro-trade view model takes it when it is the selected pair.
void followPairTicker(const HomeViewModel& home, ProTradeViewModel& proTrade, const QString& pair);

} // namespace mirvex
