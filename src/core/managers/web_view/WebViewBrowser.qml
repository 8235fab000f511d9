pragma ComponentBehavior: Bound
import QtQuick
import QtWebEngine

// The page of a web-view window: outside content in a browser profile that keeps nothing on disk, with no
// channel to the app, no file access, no pop-up windows and no device permissions.
WebEngineView {
    id: view

    // Scripts wait for the first page (about:blank at least) to have loaded.
    property bool pageReady: false
    property var pendingScripts: []

    signal scriptFinished(var result)

    profile: WebEngineProfile {
        offTheRecord: true
        httpCacheType: WebEngineProfile.MemoryHttpCache
        persistentCookiesPolicy: WebEngineProfile.NoPersistentCookies
    }
    settings.localContentCanAccessFileUrls: false
    settings.localContentCanAccessRemoteUrls: false
    settings.javascriptCanOpenWindows: false
    settings.javascriptCanAccessClipboard: false
    settings.javascriptCanPaste: false
    settings.pluginsEnabled: false
    settings.screenCaptureEnabled: false
    url: "about:blank"

    function runScript(script: string): void {
        if (!view.pageReady) {
            view.pendingScripts.push(script);
            return;
        }
        view.runJavaScript(script, function (result) { view.scriptFinished(result); });
    }

    onLoadingChanged: request => {
        if (request.status !== WebEngineLoadingInfo.LoadSucceededStatus || view.pageReady)
            return;
        view.pageReady = true;
        const scripts = view.pendingScripts;
        view.pendingScripts = [];
        for (const s of scripts)
            view.runScript(s);
    }
    onFeaturePermissionRequested: (securityOrigin, feature) =>
        view.grantFeaturePermission(securityOrigin, feature, false)
}
