/*
 * Works out where a coin can be traded and opens the place that is chosen. A new coin code or a
 * catalogue change leads to refresh, which rebuilds the whole TradeOptions value from the store
 * and signals changed, so the options and the enabled flag come from one snapshot. A choice is
 * resolved against that same snapshot and handed to navigate, which reaches the home and
 * quick-trade view models through the provider list.
 */
#include "features/summary/view/components/wallet_trade_options.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"

namespace mirvex {

namespace {

// A missing code or symbol matches nothing, not even an empty option.
bool sameText(const std::optional<QString>& a, const QString& b)
{
    return a && a->compare(b, Qt::CaseInsensitive) == 0;
}

std::shared_ptr<CatalogueStore> catalogue()
{
    return DI::safeGetI<CatalogueStore>();
}

} // namespace

TradeOptions TradeOptions::of(const GetConstantsResponse& catalogue, const QString& code, const LookupContext& context)
{
    TradeOptions out;
    out.pairs = ConstantPairListExtensions::findListByFirstCoinCode(catalogue.pairs, code);
    // The second lookup is a fallback: one pair found by first coin is enough to skip it.
    if (out.pairs.isEmpty())
        out.pairs = ConstantPairListExtensions::findQvxBasedList(catalogue.pairs, code, context);
    out.items = QuickTradeItemExtension::findAllMatch(catalogue.quicktrade, code);
    for (const ConstantPair& pair : out.pairs) {
        // A record without a code still adds one empty option, so the list is not empty while
        // enabled() is true.
        const QString option = pair.code.value_or(QString());
        if (!out.options.contains(option))
            out.options << option;
    }
    for (const QuickTradeItem& item : out.items) {
        const QString option = item.symbol.value_or(QString());
        if (!out.options.contains(option))
            out.options << option;
    }
    return out;
}

TradeOptions::Target TradeOptions::targetOf(const QString& option) const
{
    // Both searches run, so an option naming a pair and an entry fills both fields; navigate then
    // settles it by testing the pair first.
    Target target;
    for (const ConstantPair& pair : pairs)
        if (sameText(pair.code, option)) {
            target.pair = pair;
            break;
        }
    for (const QuickTradeItem& item : items)
        if (sameText(item.symbol, option)) {
            target.item = item;
            break;
        }
    return target;
}

TradeOptions::Target TradeOptions::singleTarget() const
{
    Target target;
    if (!pairs.isEmpty())
        target.pair = pairs.first();
    else if (!items.isEmpty())
        target.item = items.first();
    return target;
}

WalletTradeOptions::WalletTradeOptions(QObject* parent) : QObject(parent)
{
    if (auto store = catalogue())
        connect(store.get(), &CatalogueStore::constantsChanged, this, &WalletTradeOptions::refresh);
}

void WalletTradeOptions::setCoinCode(const QString& code)
{
    if (code == m_code)
        return;
    m_code = code;
    refresh();
}

void WalletTradeOptions::refresh()
{
    auto store = catalogue();
    // With no store or no code the options become empty, which also clears those of the previous
    // coin.
    m_options = store && !m_code.isEmpty() ? TradeOptions::of(store->constants(), m_code, LookupContext::live())
                                           : TradeOptions{};
    Q_EMIT changed();
}

QString WalletTradeOptions::iconCoin(const QString& option) const
{
    qsizetype cut = option.indexOf(QLatin1Char('-'));
    // The slash is tried only when there is no dash; an option with neither is taken whole as the
    // coin.
    if (cut < 0)
        cut = option.indexOf(QLatin1Char('/'));
    return cut < 0 ? option : option.left(cut);
}

QString WalletTradeOptions::iconLogo(const QString& option) const
{
    auto store = catalogue();
    if (!store)
        return {};
    const ConstantCoin* coin = CoinListHelper::findCoin(store->coins(), iconCoin(option));
    return coin && coin->logo ? *coin->logo : QString();
}

void WalletTradeOptions::choose(const QString& option, bool desktop)
{
    if (m_options.enabled())
        navigate(m_options.targetOf(option), desktop);
}

void WalletTradeOptions::chooseSingle(bool desktop)
{
    if (m_options.enabled())
        navigate(m_options.singleTarget(), desktop);
}

void WalletTradeOptions::navigate(const TradeOptions::Target& target, bool desktop)
{
    ProviderList& list = ProviderList::instance();
    // Home carries out both kinds of navigation, so nothing happens until it is declared.
    if (!list.isDeclared<HomeViewModel>())
        return;
    HomeViewModel* home = list.get<HomeViewModel>();
    if (target.pair) {
        if (target.pair->id)
            home->selectPairHelper(static_cast<int>(*target.pair->id), target.pair->code.value_or(QString()), desktop);
        // A pair ends the matter even when it has no id: quick trade is not opened in its place.
        return;
    }
    // The item is selected before the page opens; without an item the page still opens, on
    // whatever quick trade had selected.
    if (target.item && list.isDeclared<QuickTradeViewModel>())
        list.get<QuickTradeViewModel>()->selectPair(target.item);
    home->openQuickTrade(desktop);
}

} // namespace mirvex
