#include "main.h"

#include "app/app_entry.h"
#include "qml_plugins.h"

#ifdef MIRVEX_HAS_WEBENGINE
#include "features/pro_trade/view/trading_view_chart.h"

#include <QtWebEngineQuick/qtwebenginequickglobal.h>
#endif

extern "C" int app_main(int argc, char** argv)
{
#ifdef MIRVEX_HAS_WEBENGINE
    // The chart's browser engine starts before the application object or not at all.
    QtWebEngineQuick::initialize();
    mirvex::TradingViewChartState::setEngineAvailable(true);
#endif
    return mirvex::runApp(argc, argv);
}
