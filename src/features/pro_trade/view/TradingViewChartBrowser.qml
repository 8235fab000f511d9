pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine
import Mirvex.ProTrade

// The chart page's browser. The page is outside content: no channel to the app, no file access, no pop-up
// windows or device permissions, and no navigation away from the chart's own site.
WebEngineView {
    id: view

    required property TradingViewChartState chartState

    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.javascriptCanPaste: false
    settings.pluginsEnabled: false
    settings.screenCaptureEnabled: false

    onUrlChanged: view.chartState.addressChanged(view.url)
    onJavaScriptConsoleMessage: (level, message, lineNumber, sourceID) =>
        view.chartState.consoleMessage(level, message, sourceID, lineNumber)
    onNavigationRequested: request => {
        if (!view.chartState.allowsNavigation(request.url))
            request.action = WebEngineNavigationRequest.IgnoreRequest;
    }
    onFeaturePermissionRequested: (securityOrigin, feature) =>
        view.grantFeaturePermission(securityOrigin, feature, false)
}
