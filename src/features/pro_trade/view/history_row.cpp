/*
 * Serves the history rows and their pair filters: it opens the history and wallet pages, lists the
 * catalogue's pairs with their icons, and passes a chosen pair to the trading view model. Pairs
 * travel as codes between QML and this class, and catalogueByCode turns a code back into its
 * record. The view models and the catalogue are looked up on each call, and a missing one leads to
 * no action or to an empty answer.
 */
#include "features/pro_trade/view/history_row.h"

#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view/coin_icons.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QTimer>

namespace mirvex {

namespace {

constexpr std::chrono::milliseconds kWalletResetDelay{300};

template <class T> T* rowProvided()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<T>() ? list.get<T>() : nullptr;
}

// Returns a copy, so that the caller keeps no pointer into the catalogue's list. An empty or
// unknown code gives nullopt.
std::optional<ConstantPair> catalogueByCode(const QString& code)
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    if (!catalogue || code.isEmpty())
        return std::nullopt;
    const ConstantPair* pair = ConstantPairListExtensions::findPair(catalogue->pairs(), code);
    return pair ? std::optional(*pair) : std::nullopt;
}

} // namespace

HistoryRowActions::HistoryRowActions(QObject* parent) : QObject(parent) {}

void HistoryRowActions::openHistory(bool desktop, int tab)
{
    // The link opens the history on its own tab; the arrow (no tab) keeps the tab the page was on. The tab is
    // chosen before the page comes, so that its first load is of that tab.
    if (tab >= 0) {
        if (HistoryViewModel* history = rowProvided<HistoryViewModel>())
            history->openOnTab(tab);
    }
    if (HomeViewModel* home = rowProvided<HomeViewModel>()) {
        // Read before openHistory, since that call may change the position.
        const bool onWallet = home->bottomBarPosition() == static_cast<int>(HomeBottomBar::wallet);
        home->openHistory(desktop);
        // On mobile, the wallet selection is reset at once when coming from another page, while
        // coming from the wallet moves to tab 1 instead. On desktop, only coming from the wallet
        // needs the reset, and it is delayed. The timer has home as its context object, so the
        // reset is dropped if home is destroyed first.
        if (!desktop && !onWallet) {
            Q_EMIT home->walletSelectionResetRequested(true);
        } else if (onWallet && desktop) {
            // The history page is still coming in; the wallet page it replaces must not change under it first.
            QTimer::singleShot(Clock::interval(kWalletResetDelay), home,
                               [home] { Q_EMIT home->walletSelectionResetRequested(true); });
        } else if (onWallet) {
            home->animateTab(1, true);
        }
    }
}

void HistoryRowActions::openWallet(bool desktop)
{
    if (HomeViewModel* home = rowProvided<HomeViewModel>())
        home->openWallet(desktop);
}

QStringList HistoryRowActions::pairCodes()
{
    QStringList out;
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        for (const ConstantPair& pair : catalogue->pairs())
            out << pair.code.value_or(QString()).toUpper();
    }
    return out;
}

// The entry for all pairs is at index 0, so catalogue pair n sits at n + 1.
QStringList HistoryRowActions::filterItems(const QString& allText)
{
    return QStringList{allText} + pairCodes();
}

QStringList HistoryRowActions::filterIcons()
{
    // The empty first icon belongs to the entry for all pairs. A pair without an icon still adds
    // an empty string, as skipping it would shift the later icons against filterItems.
    QStringList out{QString()};
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        for (const ConstantPair& pair : catalogue->pairs())
            out << CoinIcons::baseCoinIcon(catalogue->coins(), pair.code.value_or(QString()));
    }
    return out;
}

QString HistoryRowActions::pairIcon(const QString& code)
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? CoinIcons::baseCoinIcon(catalogue->coins(), code) : QString();
}

void HistoryRowActions::setOpenOrdersPair(const QString& code)
{
    // A code that matches no pair is passed on as nullopt; it does not leave the former choice in
    // place.
    if (ProTradeViewModel* vm = rowProvided<ProTradeViewModel>())
        vm->setOpenOrdersPair(catalogueByCode(code));
}

void HistoryRowActions::setRecentTradesPair(const QString& code)
{
    if (ProTradeViewModel* vm = rowProvided<ProTradeViewModel>())
        vm->setRecentTradesPair(catalogueByCode(code));
}

} // namespace mirvex
