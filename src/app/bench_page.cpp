/*
 * Measures how much CPU time the UI thread and the process spend while one chosen page of the
 * application is open, and prints the figures to standard output. A timer drives tick through the
 * steps: sign in, open the page, wait for the chart on the trading page, let things settle, then
 * measure. The steps share one PageState, held by the timer's callbacks. During measurement the
 * polling timer is stopped and a second timer samples the thread's CPU clock at short intervals,
 * until report sums up the samples. The clock reads the calling thread, so sampling must stay on
 * the UI thread.
 */
#include "app/bench_page.h"

#include "app/bench_home_entry.h"

#include "core/managers/di/di.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "features/auth/view_model/login_view_model.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view_model/home_view_model.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextStream>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

namespace mirvex {

namespace {
// Named apart: this file shares a unity build with the other bench hooks.
namespace pagebench {

constexpr int kPagePollMs = 50;
constexpr int kChartWaitMs = 60000;
// About 16.67 ms, the time a frame has at 60 frames per second.
constexpr double kFrameMs = 1000.0 / 60.0;

// Gives CPU time consumed, not time passed: 1 s and 500000000 ns become 1500 ms. With the thread
// clock the result belongs to the calling thread.
double cpuMs(clockid_t clock)
{
    timespec ts{};
    clock_gettime(clock, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Unset, non-numeric, zero and negative values all give the fallback, so a setting of "0" cannot
// switch a wait off.
int envInt(const char* name, int fallback)
{
    bool set = false;
    const int value = qEnvironmentVariableIntValue(name, &set);
    return set && value > 0 ? value : fallback;
}

// Picks the nearest rank without interpolating, from a sorted copy. For 100 values, p = 0.99 gives
// 0.99 * 99 + 0.5 = 98.51, hence index 98. No values give 0.
double percentile(std::vector<double> v, double p)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5))];
}

void sayLine(const QByteArray& line)
{
    std::fputs(line.constData(), stdout);
    std::fputc('\n', stdout);
    // Flushed at once, so a reader on a pipe sees the line when it happens rather than when the
    // buffer fills.
    std::fflush(stdout);
}

enum class Step
{
    SignIn,
    OpenPage,
    WaitForChart,
    Settle,
    Measure,
    Done
};

struct PageState
{
    Step step = Step::SignIn;
    QString page;
    // Counted in polls of kPagePollMs, so it is approximate; it starts again from 0 for each
    // waiting step.
    qint64 waitedMs = 0;
    std::vector<double> windows; // UI thread CPU ms per window
    double lastUiMs = 0;
    double startUiMs = 0;
    double startProcessMs = 0;
    QElapsedTimer wall;
    int trades = 0;
    // Counted on the render thread where there is one: a queued count would wake the UI thread for every frame.
    std::atomic<int> frames = 0;
    QMetaObject::Connection tradeCount;
    QMetaObject::Connection frameCount;
    QTimer* sampler = nullptr;
};

bool catalogueLoaded()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue && !catalogue->pairs().isEmpty();
}

QQuickWindow* mainWindow()
{
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            return quick;
    }
    return nullptr;
}

// The home page the bench asked for, as a user reaches it from the home tabs and the account drawer.
bool openPage(const QString& page)
{
    HomeViewModel* home = ProviderList::instance().get<HomeViewModel>();
    if (!home)
        return false;
    if (page == QLatin1String("markets")) {
        home->setTabBar(1);
    } else if (page == QLatin1String("trading")) {
        const auto catalogue = DI::safeGetI<CatalogueStore>();
        const QString wanted = qEnvironmentVariable("MIRVEX_BENCH_PAIR", QStringLiteral("btc-usdt"));
        // Pairs lacking an id or code are passed over, and case is ignored. If none matches, the
        // selection stays as it was and the trading tab opens with it.
        for (const ConstantPair& pair : catalogue->pairs()) {
            if (pair.id && pair.code && pair.code->compare(wanted, Qt::CaseInsensitive) == 0)
                home->selectPairHelper(static_cast<int>(*pair.id), QString(), true);
        }
        home->setTabBar(2);
    } else if (page == QLatin1String("wallet")) {
        home->setTabBar(4);
    } else if (page == QLatin1String("history")) {
        home->setTabBar(0);
        home->drawerOnPressed(2);
    } else {
        // The default page, "summary", lands here, and so does any name not matched above.
        home->setTabBar(0);
        home->drawerOnPressed(0);
    }
    return true;
}

// The items under the window, and those a frame draws: an item that is not visible (or under one that is not)
// keeps its nodes out of the scene graph.
struct ItemCount
{
    int all = 0;
    int shown = 0;
};

// The flag is narrowed on the way down, so one hidden item hides its whole subtree. A visible root
// with a visible child and a hidden child that holds one more item counts as all = 4, shown = 2.
ItemCount countItems(const QQuickItem* item, bool shown)
{
    shown = shown && item->isVisible();
    ItemCount count{1, shown ? 1 : 0};
    for (const QQuickItem* child : item->childItems()) {
        const ItemCount below = countItems(child, shown);
        count.all += below.all;
        count.shown += below.shown;
    }
    return count;
}

// The tree of shown items, cut to the subtrees that hold at least 20 of them: where a frame's walk goes.
void printTree(const QQuickItem* item, QTextStream& tree, int depth)
{
    const ItemCount count = countItems(item, true);
    // A subtree's count never exceeds its parent's, so nothing of 20 or more shown items is lost
    // by stopping here.
    if (count.shown < 20)
        return;
    tree << QString(depth, QLatin1Char(' ')) << item->metaObject()->className() << ' ' << item->objectName() << ' '
         << count.shown << '/' << count.all << '\n';
    for (const QQuickItem* child : item->childItems()) {
        if (child->isVisible())
            printTree(child, tree, depth + 1);
    }
}

void reportItems()
{
    QQuickWindow* window = mainWindow();
    if (!window)
        return;
    const ItemCount count = countItems(window->contentItem(), true);
    sayLine(QByteArray("PAGE_ITEMS all=") + QByteArray::number(count.all) +
            " shown=" + QByteArray::number(count.shown));
    // The tree is written only when the variable names a file; the counts above are printed either
    // way.
    QFile file(qEnvironmentVariable("MIRVEX_BENCH_ITEM_TREE"));
    if (!file.fileName().isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        QTextStream tree(&file);
        printTree(window->contentItem(), tree, 0);
    }
}

void report(PageState& state)
{
    const double wallMs = static_cast<double>(state.wall.nsecsElapsed()) / 1e6;
    const double uiMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - state.startUiMs;
    const double processMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - state.startProcessMs;
    long missed = 0;
    // Counts the whole frames a window's work ran over: 40 ms is 2.4 frames, rounded up to 3, less
    // 1 gives 2 missed. A window of 10 ms gives 0, and max keeps an idle window from giving -1.
    for (double ms : state.windows)
        missed += std::max(0L, static_cast<long>(std::ceil(ms / kFrameMs)) - 1);
    char line[512];
    // The process share is measured against wall time, so several busy threads can take it above
    // 100 percent.
    std::snprintf(line, sizeof line,
                  "PAGE_STATS windows=%zu trades=%d p50_ms=%.3f p99_ms=%.3f ui_cpu_pct=%.2f process_cpu_pct=%.2f "
                  "missed=%ld frames=%d",
                  state.windows.size(), state.trades, percentile(state.windows, 0.5), percentile(state.windows, 0.99),
                  100.0 * uiMs / wallMs, 100.0 * processMs / wallMs, missed, state.frames.load());
    sayLine(line);
}

void startMeasuring(const std::shared_ptr<PageState>& state, QObject* owner)
{
    // The item walk comes before the clocks are read, which keeps its cost out of the figures.
    reportItems();
    if (auto* stream = ProviderList::instance().get<HomeStreamViewModel>())
        state->tradeCount = QObject::connect(stream, &HomeStreamViewModel::publicTradesChanged, owner,
                                             [state](const QString&) { ++state->trades; });
    if (QQuickWindow* window = mainWindow())
        state->frameCount = QObject::connect(
            window, &QQuickWindow::frameSwapped, owner, [state] { ++state->frames; }, Qt::DirectConnection);
    state->wall.start();
    state->startUiMs = cpuMs(CLOCK_THREAD_CPUTIME_ID);
    state->startProcessMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
    // The first window is counted from the same baseline as the total.
    state->lastUiMs = state->startUiMs;
    state->sampler = new QTimer(owner);
    state->sampler->setTimerType(Qt::PreciseTimer);
    state->sampler->setInterval(envInt("MIRVEX_BENCH_WINDOW_MS", 100));
    QObject::connect(state->sampler, &QTimer::timeout, owner, [state] {
        const double now = cpuMs(CLOCK_THREAD_CPUTIME_ID);
        // A window is the CPU time used since the last sample. A late timer makes that window
        // longer but loses no time, as the next one starts from this reading.
        state->windows.push_back(now - state->lastUiMs);
        state->lastUiMs = now;
        if (state->wall.elapsed() < envInt("MIRVEX_BENCH_MEASURE_MS", 10000))
            return;
        // Sampling and both counters stop before the report. With the default settings that is
        // after about 100 windows of 100 ms.
        state->sampler->stop();
        QObject::disconnect(state->tradeCount);
        QObject::disconnect(state->frameCount);
        report(*state);
        state->step = Step::Done;
    });
    state->sampler->start();
}

void tick(QTimer* poll, const std::shared_ptr<PageState>& state)
{
    NavigationManager* navigation = NavigationManager::instance();
    switch (state->step) {
    case Step::SignIn: {
        // Nothing is remembered while waiting; the next poll simply tests both conditions again.
        if (!navigation->pagePaths().contains(QStringLiteral("/login")) || !catalogueLoaded())
            return;
        LoginViewModel* login = ProviderList::instance().get<LoginViewModel>();
        if (!login)
            return;
        login->setEmail(qEnvironmentVariable("MIRVEX_BENCH_EMAIL"));
        login->setPassword(qEnvironmentVariable("MIRVEX_BENCH_PASSWORD"));
        login->startLogin();
        // Moves on without waiting for the sign-in to succeed, so it is started once; the next
        // step waits for the home page instead.
        state->step = Step::OpenPage;
        return;
    }
    case Step::OpenPage: {
        // The view model is looked up only once home is on the page stack, since a lookup could
        // create it too early.
        HomeViewModel* home = navigation->pagePaths().contains(QStringLiteral("/"))
                                  ? ProviderList::instance().get<HomeViewModel>()
                                  : nullptr;
        // openPage stands last because it navigates: it must not run until the home data is
        // loaded.
        if (!home || !home->isDataLoaded() || !openPage(state->page))
            return;
        sayLine(QByteArray("PAGE_OPEN ") + state->page.toUtf8());
        state->step = state->page == QLatin1String("trading") ? Step::WaitForChart : Step::Settle;
        state->waitedMs = 0;
        return;
    }
    case Step::WaitForChart: {
        // The trading page is measured with its chart drawn, not its loading placeholder.
        state->waitedMs += kPagePollMs;
        const bool shown = BenchHomeEntry::chartShown();
        // After 60 s without a chart the run goes on, and the printed line records that it was
        // missing.
        if (!shown && state->waitedMs < kChartWaitMs)
            return;
        sayLine(shown ? "CHART shown" : "CHART not-shown");
        state->step = Step::Settle;
        state->waitedMs = 0;
        return;
    }
    case Step::Settle:
        state->waitedMs += kPagePollMs;
        // The summary's coin strip fades its logos in one after another, 300 ms apart, for 5-6 s after the page
        // opens: measuring sooner counted that opening in the floor and in the stream alike.
        if (state->waitedMs < envInt("MIRVEX_BENCH_SETTLE_MS", 8000))
            return;
        // The timer is stopped but not deleted: it becomes the parent of the sampler and the
        // context of the measuring connections, which would end with it.
        poll->stop();
        state->step = Step::Measure;
        startMeasuring(state, poll);
        return;
    case Step::Measure:
    case Step::Done:
        return;
    }
}

} // namespace pagebench
} // namespace

bool BenchPage::enabled()
{
    return qEnvironmentVariable("MIRVEX_BENCH_SCREEN") == QLatin1String("page");
}

void BenchPage::start()
{
    // Parented to the navigation manager, so the timer and its callbacks cannot outlive it.
    auto* poll = new QTimer(NavigationManager::instance());
    using namespace pagebench;
    auto state = std::make_shared<PageState>();
    state->page = qEnvironmentVariable("MIRVEX_BENCH_PAGE", QStringLiteral("summary"));
    poll->setInterval(kPagePollMs);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, state] { tick(poll, state); });
    poll->start();
}

} // namespace mirvex
