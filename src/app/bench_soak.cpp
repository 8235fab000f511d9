/*
 * Drives an unattended run through the app: sign in, open a pair, wait for its order book and
 * chart, then switch from pair to pair. A repeating timer calls soakTick, which looks at the
 * current step, returns at once if the app is not there yet, and otherwise acts and moves the step
 * on. The progress lives in one SoakState shared with the timer's callback, and the results go out
 * as lines on stdout.
 */
#include "app/bench_soak.h"

#include "app/bench_home_entry.h"
#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/model/orderbook_list_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace mirvex {

namespace {

// Waits are counted in polls of this length, not read from a clock, so a UI thread too busy to
// serve the timer makes them last longer.
constexpr int kSoakPollMs = 50;
// A pair whose book never fills is left after this long, so one stuck switch does not end the run.
constexpr int kSwitchTimeoutMs = 15000;
constexpr int kSoakChartWaitMs = 30000;

enum class SoakStep
{
    SignIn,
    OpenPair,
    WaitBook,
    Delay,
    Switching,
    Done
};

struct SoakState
{
    SoakStep step = SoakStep::SignIn;
    // Filled together with pairCodes, so one index fits both lists.
    QList<int> pairIds;
    QStringList pairCodes;
    int target = 0;   // index into pairIds of the pair being opened
    int switches = 0; // switches made so far
    int wanted = 0;   // switches asked for
    qint64 waitedMs = 0;
    int polls = 0;
    qint64 liveForMs = -1; // how long the target's book has had rows; -1 before it has
};

// The flag is true only when the variable holds a number, so an explicit 0 stays 0 and an unset or
// unreadable value gives 1000.
int switchPauseMs()
{
    bool set = false;
    const int value = qEnvironmentVariableIntValue("MIRVEX_BENCH_SWITCH_PAUSE_MS", &set);
    return set ? value : 1000;
}

// Flushed after each line, since stdout into a pipe is block-buffered and a reader would otherwise
// get the lines late.
void sayLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

bool soakCatalogueLoaded(SoakState& state)
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    if (!catalogue || catalogue->pairs().isEmpty())
        return false;
    state.pairIds.clear();
    state.pairCodes.clear();
    for (const ConstantPair& pair : catalogue->pairs()) {
        if (pair.id && pair.code) {
            state.pairIds << static_cast<int>(*pair.id);
            state.pairCodes << pair.code->toLower();
        }
    }
    // The run starts on MIRVEX_BENCH_PAIR (the pair the bench has the exchange push), else on the first pair.
    const int first =
        std::max(0, static_cast<int>(state.pairCodes.indexOf(qEnvironmentVariable("MIRVEX_BENCH_PAIR").toLower())));
    // indexOf gives -1 for an unknown code, which max turns into 0. Both sides are lower case, so
    // the variable may use any case.
    state.target = first;
    // Pairs without an id or a code were passed over, so the list can still be empty; the modulo
    // in the Switching step needs at least one.
    return !state.pairIds.isEmpty();
}

// The shown book is the target pair's and has rows on both sides.
bool targetBookIsLive(const SoakState& state)
{
    if (!NavigationManager::instance()->pagePaths().contains(QStringLiteral("/")))
        return false;
    ProTradeViewModel* trading = ProviderList::instance().get<ProTradeViewModel>();
    if (!trading || trading->askRows()->rowCount() == 0 || trading->bidRows()->rowCount() == 0)
        return false;
    const auto& code = trading->selectedPair().code;
    return code && code->compare(state.pairCodes.value(state.target), Qt::CaseInsensitive) == 0;
}

void openTarget(const SoakState& state)
{
    if (auto* home = ProviderList::instance().get<HomeViewModel>())
        home->selectPairHelper(state.pairIds.value(state.target), QString(), true);
}

void soakTick(QTimer* poll, SoakState& state)
{
    NavigationManager* navigation = NavigationManager::instance();
    switch (state.step) {
    case SoakStep::SignIn: {
        if (!navigation->pagePaths().contains(QStringLiteral("/login")) || !soakCatalogueLoaded(state))
            return;
        LoginViewModel* login = ProviderList::instance().get<LoginViewModel>();
        if (!login)
            return;
        const QString email = qEnvironmentVariable("MIRVEX_BENCH_EMAIL");
        if (email.isEmpty()) {
            login->nonLoggedInView();
        } else {
            login->setEmail(email);
            login->setPassword(qEnvironmentVariable("MIRVEX_BENCH_PASSWORD"));
            login->startLogin();
        }
        // Nothing here looks at the outcome of the sign-in; OpenPair polls until the page at / is
        // there.
        state.step = SoakStep::OpenPair;
        sayLine("SOAK signing in");
        return;
    }
    case SoakStep::OpenPair:
        if (!navigation->pagePaths().contains(QStringLiteral("/")) || !ProviderList::instance().get<HomeViewModel>())
            return;
        openTarget(state);
        state.step = SoakStep::WaitBook;
        state.waitedMs = 0;
        sayLine(QByteArray("SOAK opening ") + state.pairCodes.value(state.target).toUtf8());
        return;
    case SoakStep::WaitBook: {
        if (++state.polls % 100 == 0) {
            // Every 5 s while waiting: where the start stands.
            ProTradeViewModel* trading = ProviderList::instance().get<ProTradeViewModel>();
            sayLine(QByteArray("SOAK waiting; pages ") + navigation->pagePaths().join(QLatin1Char(',')).toUtf8() +
                    " rows " + QByteArray::number(trading ? trading->askRows()->rowCount() : -1) + "/" +
                    QByteArray::number(trading ? trading->bidRows()->rowCount() : -1) + " pair " +
                    (trading ? trading->selectedPair().code.value_or(QString()).toUtf8() : QByteArray()) + " chart " +
                    (BenchHomeEntry::chartShown() ? "shown" : "not shown"));
        }
        // Time is counted only on polls that find the book live, so the chart gets up to 600 of
        // them (600 × 50 = 30000).
        if (!targetBookIsLive(state))
            return;
        // The chart's page is waited for a while; a run goes on without it rather than not at all.
        state.waitedMs += kSoakPollMs;
        const bool chart = BenchHomeEntry::chartShown();
        if (!chart && state.waitedMs < kSoakChartWaitMs)
            return;
        sayLine(chart ? "HOME_LIVE chart" : "HOME_LIVE no-chart");
        state.wanted = qEnvironmentVariableIntValue("MIRVEX_BENCH_PAIR_SWITCHES");
        if (state.wanted <= 0) {
            state.step = SoakStep::Done;
            poll->stop();
            return;
        }
        state.step = SoakStep::Delay;
        // Cleared so that the polls spent on the chart do not shorten the delay.
        state.waitedMs = 0;
        return;
    }
    case SoakStep::Delay: {
        bool set = false;
        const int delayS = qEnvironmentVariableIntValue("MIRVEX_BENCH_SWITCH_DELAY_S", &set);
        state.waitedMs += kSoakPollMs;
        if (state.waitedMs < static_cast<qint64>(set ? delayS : 60) * 1000)
            return;
        state.step = SoakStep::Switching;
        state.liveForMs = switchPauseMs(); // the first switch at once
        return;
    }
    case SoakStep::Switching:
        state.waitedMs += kSoakPollMs;
        // The poll that first finds the book live already adds 50 ms below, so a pause of 1000
        // ends on the 20th poll, that one included.
        if (state.liveForMs < 0 && targetBookIsLive(state))
            state.liveForMs = 0;
        if (state.liveForMs >= 0)
            state.liveForMs += kSoakPollMs;
        // A user looks at a pair for a moment before the next; the chart starts loading meanwhile.
        if (state.liveForMs < switchPauseMs() && state.waitedMs < kSwitchTimeoutMs)
            return;
        // The limit counts from the switch and can also cut a pause short: a book first seen at
        // 14500 ms has liveForMs 550 at 15000 and is left without a timeout line.
        if (state.liveForMs < 0 && state.switches > 0)
            sayLine(QByteArray("SWITCH_TIMEOUT ") + state.pairCodes.value(state.target).toUtf8());
        // Tested after the wait and before the next switch, so the last pair gets its own wait
        // too: with 2 wanted, this line comes after SWITCHED 2.
        if (state.switches == state.wanted) {
            sayLine("SWITCHES_DONE");
            state.step = SoakStep::Done;
            poll->stop();
            return;
        }
        ++state.switches;
        // Wraps round: with 3 pairs, index 2 is followed by 0.
        state.target = (state.target + 1) % static_cast<int>(state.pairIds.size());
        state.waitedMs = 0;
        state.liveForMs = -1;
        openTarget(state);
        sayLine(QByteArray("SWITCHED ") + QByteArray::number(state.switches));
        return;
    case SoakStep::Done:
        poll->stop();
        return;
    }
}

} // namespace

bool BenchSoak::enabled()
{
    return qEnvironmentVariable("MIRVEX_BENCH_SCREEN") == QLatin1String("soak");
}

void BenchSoak::start()
{
    auto* poll = new QTimer(NavigationManager::instance());
    // The callback's copy keeps the state alive as long as the timer's connection; the timer
    // itself belongs to the navigation manager.
    auto state = std::make_shared<SoakState>();
    poll->setInterval(kSoakPollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, state] { soakTick(poll, *state); });
    poll->start();
}

} // namespace mirvex
