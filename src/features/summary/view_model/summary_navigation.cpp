/*
 * Passes the summary's requests to the home, summary and quick-trade view models, which are looked
 * up at the time of each call and skipped when not declared. Openers such as openFeesLimits tell
 * the home view model first and then switch the summary's sub-screen. Coin information takes the
 * home route when there is one and sets the summary's coin directly otherwise. The assets page has
 * its own pair of calls, one that renews the mini charts at its start and one that resets the
 * sub-screen at its end.
 */
#include "features/summary/view_model/summary_navigation.h"

#include "core/managers/di/di.h"

#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/constants/home_constants.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"
#include "features/summary/view_model/summary_view_model.h"
#include <QPointer>
#include <QTimer>

namespace mirvex {

namespace {

// Asks isDeclared before get and gives null for an undeclared provider, so callers must test the
// result; summary and quickTrade work the same way.
HomeViewModel* home()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HomeViewModel>() ? list.get<HomeViewModel>() : nullptr;
}

SummaryViewModel* summary()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<SummaryViewModel>() ? list.get<SummaryViewModel>() : nullptr;
}

QuickTradeViewModel* quickTrade()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<QuickTradeViewModel>() ? list.get<QuickTradeViewModel>() : nullptr;
}

void showSub(SummaryScreenTypes type)
{
    if (SummaryViewModel* s = summary())
        s->setSummaryScreenType(type);
}

} // namespace

void SummaryNavigation::openAssetInfo(bool desktop)
{
    if (HomeViewModel* h = home())
        h->openAssetInfo(desktop);
    // On desktop the summary's sub-screen is not switched here; the call to the home view model is
    // the whole step.
    if (!desktop)
        showSub(SummaryScreenTypes::Assets);
}

void SummaryNavigation::openFeesLimits(bool desktop)
{
    if (HomeViewModel* h = home())
        h->openFeesLimits(desktop);
    showSub(SummaryScreenTypes::FeesLimits);
}

void SummaryNavigation::openReferralScreen(bool desktop)
{
    // Only an exchange that keeps a referral history has the page.
    const auto kit = ThemeProvider::kits();
    // A missing kit and an unset flag both count as off. The return comes before both steps, so
    // neither the shell nor the sub-screen moves.
    if (!kit || !kit->features.referralHistoryConfig.value_or(false))
        return;
    if (HomeViewModel* h = home())
        h->openReferralScreen(desktop);
    showSub(SummaryScreenTypes::Referral);
}

void SummaryNavigation::openVerification(bool desktop)
{
    if (HomeViewModel* h = home())
        h->openVerification(desktop);
}

void SummaryNavigation::openWallet(bool desktop)
{
    if (HomeViewModel* h = home())
        h->openWallet(desktop);
}

void SummaryNavigation::openAccount(bool desktop)
{
    if (HomeViewModel* h = home())
        h->openAccount(desktop);
    // Going to Main also cuts the summary's back stack down to Main alone.
    showSub(SummaryScreenTypes::Main);
}

void SummaryNavigation::openCoinInfo(const QString& code, bool desktop)
{
    if (HomeViewModel* h = home()) {
        h->openCoinInfo(code, desktop);
        return;
    }
    // Without a home shell (a page shown alone) the summary still opens the pane.
    if (SummaryViewModel* s = summary()) {
        const auto catalogue = DI::safeGetI<CatalogueStore>();
        const ConstantCoin* coin = catalogue ? CoinListHelper::findCoin(catalogue->coins(), code) : nullptr;
        // An unknown code passes no coin: nothing happens if none was selected, otherwise the
        // selection is cleared and the pane still opens.
        s->setSelectedCoinInfo(quickTrade(), coin ? std::optional<ConstantCoin>(*coin) : std::nullopt);
    }
}

void SummaryNavigation::openQuickTrade(const QString& symbol, bool desktop)
{
    // An empty or unmatched symbol leaves the chosen pair as it was, and the quick-trade page is
    // opened all the same.
    if (QuickTradeViewModel* q = quickTrade(); q && !symbol.isEmpty()) {
        const auto catalogue = DI::safeGetI<CatalogueStore>();
        if (catalogue) {
            for (const QuickTradeItem& item : catalogue->constants().quicktrade) {
                if (item.symbol && item.symbol->compare(symbol, Qt::CaseInsensitive) == 0) {
                    q->setPair(item);
                    // The first entry that matches, ignoring case, wins.
                    break;
                }
            }
        }
    }
    if (HomeViewModel* h = home())
        h->openQuickTrade(desktop);
}

void SummaryNavigation::confirmSignOut()
{
    // The drawer's last entry asks to sign out, the one before it opens help.
    if (HomeViewModel* h = home())
        h->drawerOnPressed(static_cast<int>(HomeConstants::tabKeys().size()) - 1);
}

// The index counts back from the end of tabKeys, so the order of its last two keys matters: with
// eight keys, 6 opens help and 7 asks to sign out.
void SummaryNavigation::openHelp()
{
    if (HomeViewModel* h = home())
        h->drawerOnPressed(static_cast<int>(HomeConstants::tabKeys().size()) - 2);
}

void SummaryNavigation::assetsPageStarted()
{
    QuickTradeViewModel* q = quickTrade();
    if (!q)
        return;
    q->setChartResponse();
    QPointer<QuickTradeViewModel> guard(q);
    // The zero timer puts the fetch off until control is back in the event loop, so the page's
    // start does not wait for it. With q as the context, the call is dropped if the view model is
    // destroyed first.
    QTimer::singleShot(0, q, [guard] {
        if (guard) {
            // The task is not awaited: a QCoro coroutine keeps running after its task object is
            // gone.
            auto pending = guard->fetchTradeChart(QStringLiteral("usdt"), false);
            Q_UNUSED(pending);
        }
    });
}

void SummaryNavigation::assetsPageEnded()
{
    // The two false arguments mean that this is not a step back and that neither changed nor
    // scrollToSummary is emitted. On Main already, the call does nothing.
    if (SummaryViewModel* s = summary())
        s->setSummaryScreenType(SummaryScreenTypes::Main, false, false);
}

void SummaryNavigation::selectCoin(HomeViewModel& home, SummaryViewModel& summary, const QString& code)
{
    const ConstantCoin* coin = CoinListHelper::findCoin(home.catalogue().coins(), code);
    // findCoin gives a pointer, so the coin is copied into the optional and the summary's
    // selection does not depend on the catalogue's list staying in place.
    summary.setSelectedCoinInfo(quickTrade(), coin ? std::optional<ConstantCoin>(*coin) : std::nullopt);
}

} // namespace mirvex
