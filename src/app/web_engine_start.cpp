#include "app/web_engine_start.h"

#ifdef MIRVEX_HAS_WEBENGINE
#include "features/pro_trade/view/trading_view_chart.h"

#include <QCoreApplication>
#include <QQuickWindow>
#endif

namespace mirvex {

void startWebEngine()
{
#ifdef MIRVEX_HAS_WEBENGINE
    // What the engine's own initialize() settles, without linking the engine: a context shared with Qt Quick, made
    // by the application object, and Qt Quick on OpenGL (or Vulkan). Linked, the engine and the 30 libraries only it
    // needs would load and relocate before the first frame; its QML module loads them with the chart's browser view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Vulkan)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    TradingViewChartState::setEngineAvailable(true);
#endif
}

} // namespace mirvex
