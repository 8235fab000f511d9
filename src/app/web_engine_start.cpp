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
    // What the engine's own initialize() settles, without linking the engine: the browser draws through a context
    // shared with Qt Quick, which the application object makes now, and Qt Quick on OpenGL (or Vulkan). Linked, the
    // engine's 90 libraries would load and relocate before the first frame; its QML module loads them instead,
    // with the chart's browser view.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    const QSGRendererInterface::GraphicsApi api = QQuickWindow::graphicsApi();
    if (api != QSGRendererInterface::OpenGL && api != QSGRendererInterface::Vulkan)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::OpenGL);
    TradingViewChartState::setEngineAvailable(true);
#endif
}

} // namespace mirvex
