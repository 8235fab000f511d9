/*
 * Initialises Qt WebEngine, then marks the chart's engine available; without MIRVEX_HAS_WEBENGINE
 * the function does nothing.
 */
#include "web_engine_start.h"

#ifdef MIRVEX_HAS_WEBENGINE
#include "features/pro_trade/view/trading_view_chart.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

namespace mirvex {

void startWebEngine()
{
#ifdef MIRVEX_HAS_WEBENGINE
    QtWebEngineQuick::initialize();
    TradingViewChartState::setEngineAvailable(true);
#endif
}

} // namespace mirvex
