/*
 * Finds the icon for a pair by looking up its base coin in the catalogue.
 */
#include "features/pro_trade/view/coin_icons.h"

#include "core/helpers/string_extensions.h"
#include "features/home/model/catalogue_lookups.h"
#include "product/constants/icon_keys.h"

namespace mirvex::CoinIcons {

QString baseCoinIcon(const QList<ConstantCoin>& coins, const QString& pairCode)
{
    const QString base = firstCoin(pairCode);
    if (base.isEmpty())
        return {};
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, base);
    // The catalogue's spelling of the code comes first; the pair's own part serves when the record
    // has none.
    return coin ? IconKeys::coinIcon(coin->code.value_or(base), coin->logo) : QString();
}

} // namespace mirvex::CoinIcons
