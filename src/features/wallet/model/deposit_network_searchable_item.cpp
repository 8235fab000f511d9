/*
 * Builds one network selector entry from a network key and the coin catalogue, then flattens it
 * into a map for the screens.
 */
#include "features/wallet/model/deposit_network_searchable_item.h"

#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/model/wallet_helpers.h"
#include "product/constants/icon_keys.h"

namespace mirvex {

DepositNetworkSearchableItem DepositNetworkSearchableItem::of(const std::optional<QString>& network,
                                                              const QList<ConstantCoin>& coins)
{
    DepositNetworkSearchableItem item;
    item.network = network.value_or(QString());
    // Without a key nothing is looked up: label and icon stay empty, while enabled and the width
    // factor keep their defaults.
    if (item.network.isEmpty())
        return item;
    item.label = WalletHelpers::getNetworkLabelByKey(item.network);
    if (const ConstantCoin* coin = CoinListHelper::findCoin(coins, item.network))
        item.icon = IconKeys::coinIcon(coin->code.value_or(QString()), coin->logo);
    return item;
}

// The keys are read by name, so renaming one here means changing its readers too.
QVariantMap DepositNetworkSearchableItem::toMap() const
{
    return {{QStringLiteral("network"), network},
            {QStringLiteral("label"), label},
            {QStringLiteral("icon"), icon},
            {QStringLiteral("enabled"), enabled},
            {QStringLiteral("iconWidthFactor"), iconWidthFactor}};
}

} // namespace mirvex
