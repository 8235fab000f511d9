/*
 * Decides which chart page the embedded browser loads and when that page may replace the
 * placeholder. A pair change clears the pair's ready mark and queues a load. The browser then
 * reports back through its address, which starts a delay, or through a console message, and both
 * paths end in the same check that marks the current pair as ready. A browser must be set before
 * the start call, since without one that call does nothing.
 */
#include "features/pro_trade/view/trading_view_chart.h"

#include "core/managers/env/env.h"

#include <QLoggingCategory>

#include <atomic>

Q_LOGGING_CATEGORY(lcChart, "mirvex.protrade.chart")

namespace mirvex {

namespace {

// Shared by all charts of the process; false until the setter is called.
std::atomic_bool g_engineAvailable{false};

} // namespace

WebEngineChartBrowser::WebEngineChartBrowser(QObject* parent) : QObject(parent) {}

void WebEngineChartBrowser::setView(QObject* view)
{
    if (view == m_view)
        return;
    m_view = view;
    Q_EMIT viewChanged();
}

// Nothing is built here, as the view comes from QML. It only reports whether the engine is
// available and a view has been handed in.
bool WebEngineChartBrowser::create()
{
    return TradingViewChartState::engineAvailable() && m_view;
}

void WebEngineChartBrowser::open(const QUrl& address)
{
    load(address);
}

void WebEngineChartBrowser::load(const QUrl& address)
{
    // The address is set by property name, so this code needs no link to the web engine's classes.
    if (m_view)
        m_view->setProperty("url", address);
}

bool WebEngineChartBrowser::isViewReady() const
{
    return m_view != nullptr;
}

TradingViewChartState::TradingViewChartState(QObject* parent) : QObject(parent)
{
    if (Env::instance().isLoaded())
        m_baseUrl = Env::instance().get(QStringLiteral("CHART_URL_BASE"));
    m_delay.setSingleShot(true);
    m_delay.setInterval(kReadyDelayMs);
    // The stored address is checked against the address wanted at the time the delay ends, so a
    // base changed in between does not mark the wrong page as ready.
    connect(&m_delay, &QTimer::timeout, this, [this] { setLoaded(m_delayAddress, completeUrl().toString()); });
}

TradingViewChartState::~TradingViewChartState() = default;

void TradingViewChartState::setEngineAvailable(bool available)
{
    g_engineAvailable = available;
}

bool TradingViewChartState::engineAvailable()
{
    return g_engineAvailable;
}

void TradingViewChartState::setBaseUrl(const QString& base)
{
    if (base == m_baseUrl)
        return;
    m_baseUrl = base;
    Q_EMIT changed();
}

QUrl TradingViewChartState::completeUrl() const
{
    if (m_baseUrl.isEmpty() || m_code.isEmpty())
        return {};
    // The code is outside data: encoded, it can only ever be the last part of the address.
    return QUrl(m_baseUrl + QString::fromLatin1(QUrl::toPercentEncoding(m_code)));
}

QString TradingViewChartState::loadedNavigationPrefix() const
{
    const qsizetype last = m_baseUrl.lastIndexOf(QLatin1Char('/'));
    // With the only slash at position 0, the next search would start from -1, which Qt takes as
    // the end of the string, and would find the same slash again.
    if (last <= 0)
        return {};
    const qsizetype secondLast = m_baseUrl.lastIndexOf(QLatin1Char('/'), last - 1);
    if (secondLast < 0)
        return {};
    // A base ending in "/x/y/" is cut before "/y/" and gives "/x/charting_library"; one ending in
    // "/x/y?c=" is cut before "/x" and gives "/charting_library".
    return m_baseUrl.left(secondLast) + QStringLiteral("/charting_library");
}

bool TradingViewChartState::pageShown() const
{
    return m_started && !m_code.isEmpty() && isReady(m_code) && m_browser && m_browser->isViewReady();
}

void TradingViewChartState::setBrowserObject(QObject* browser)
{
    if (browser == m_browserObject)
        return;
    m_browserObject = browser;
    // An object that does not implement the interface leaves this null, and the start call then
    // returns early.
    m_browser = dynamic_cast<IChartBrowser*>(browser);
    Q_EMIT changed();
}

void TradingViewChartState::setBrowser(IChartBrowser* browser)
{
    m_browser = browser;
    Q_EMIT changed();
}

void TradingViewChartState::start()
{
    if (m_started || !m_browser)
        return;
    // A failed creation leaves the started flag false, so a later call can try again.
    if (!m_browser->create()) {
        qCInfo(lcChart) << "no browser for the chart; the placeholder stays";
        return;
    }
    m_started = true;
    const QUrl address = completeUrl();
    // Without a base or pair code nothing is opened yet, but the chart counts as started, so the
    // next pair change loads its page.
    if (!address.isEmpty())
        m_browser->open(address);
    Q_EMIT changed();
}

void TradingViewChartState::setPairCode(const QString& code)
{
    if (code == m_code)
        return;
    // The last pair's wait ends here: its page must not count for the new pair.
    m_delay.stop();
    m_code = code;
    // A page drawn before waits anew: the browser still shows the last pair until the load.
    if (m_started && !m_code.isEmpty())
        m_loaded.insert(m_code, false);
    Q_EMIT pairCodeChanged();
    Q_EMIT changed();
    // The load waits for the event loop and reads the code only then, so two quick changes both
    // load the last pair. With this object as context, the call is dropped if the object is
    // destroyed first.
    if (m_started)
        QTimer::singleShot(0, this, &TradingViewChartState::loadUrl);
}

void TradingViewChartState::loadUrl()
{
    if (m_code.isEmpty() || !m_browser)
        return;
    m_loaded.insert(m_code, false);
    m_browser->load(completeUrl());
    Q_EMIT changed();
}

void TradingViewChartState::addressChanged(const QUrl& address)
{
    const QString wanted = completeUrl().toString();
    if (wanted.isEmpty() || !address.toString().contains(wanted, Qt::CaseInsensitive))
        return;
    m_delayAddress = address.toString();
    // Starting a running timer begins it anew, so the delay counts from the latest matching
    // report: with 6000 ms, reports at 0 and 2 seconds end it at 8.
    m_delay.start();
}

void TradingViewChartState::consoleMessage(int, const QString&, const QString& source, int)
{
    // Only the script's source address matters, not the message text.
    setLoaded(source, loadedNavigationPrefix());
}

void TradingViewChartState::setLoaded(const QString& text, const QString& wanted)
{
    // An empty wanted text has to be refused, since every string contains it. The last condition
    // lets the change signal go out just once per load.
    if (wanted.isEmpty() || m_code.isEmpty() || !text.contains(wanted, Qt::CaseInsensitive) || isReady(m_code))
        return;
    m_loaded.insert(m_code, true);
    Q_EMIT changed();
}

// Scheme, host and port must all equal those of the base. A missing port counts as 443 for https
// and 80 otherwise, so an https address with an explicit 443 matches a base without a port. A base
// without a host refuses everything.
bool TradingViewChartState::allowsNavigation(const QUrl& address) const
{
    const QUrl base(m_baseUrl);
    if (!base.isValid() || base.host().isEmpty() || !address.isValid())
        return false;
    const bool web = address.scheme() == QLatin1String("https") || address.scheme() == QLatin1String("http");
    return web && address.scheme() == base.scheme() && address.host().compare(base.host(), Qt::CaseInsensitive) == 0 &&
           address.port(base.scheme() == QLatin1String("https") ? 443 : 80) ==
               base.port(base.scheme() == QLatin1String("https") ? 443 : 80);
}

} // namespace mirvex
