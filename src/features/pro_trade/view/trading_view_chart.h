#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The embedded browser the chart panel drives. The page it shows is outside content.
class IChartBrowser
{
public:
    virtual ~IChartBrowser() = default;
    // False when no browser can be made here; the panel then keeps its placeholder.
    virtual bool create() = 0;
    virtual void open(const QUrl& address) = 0;
    virtual void load(const QUrl& address) = 0;
    [[nodiscard]] virtual bool isViewReady() const = 0;
};

// The browser behind a QML WebEngineView: the view is handed in by the panel and only its address is set here.
class WebEngineChartBrowser : public QObject, public IChartBrowser
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* view READ view WRITE setView NOTIFY viewChanged FINAL)
public:
    explicit WebEngineChartBrowser(QObject* parent = nullptr);

    [[nodiscard]] QObject* view() const { return m_view; }
    void setView(QObject* view);

    bool create() override;
    void open(const QUrl& address) override;
    void load(const QUrl& address) override;
    [[nodiscard]] bool isViewReady() const override;

Q_SIGNALS:
    void viewChanged();

private:
    QPointer<QObject> m_view;
};

// The chart panel's state: the address of the pair's chart page (CHART_URL_BASE, then the pair code
// percent-encoded), and whether that page counts as drawn: 6 s after the browser reports the address, or at once
// when a script of the charting library writes to the console. Until then the panel shows its placeholder.
class TradingViewChartState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString pairCode READ pairCode WRITE setPairCode NOTIFY pairCodeChanged FINAL)
    Q_PROPERTY(QString baseUrl READ baseUrl WRITE setBaseUrl NOTIFY changed FINAL)
    Q_PROPERTY(QUrl completeUrl READ completeUrl NOTIFY changed FINAL)
    Q_PROPERTY(QObject* browser READ browserObject WRITE setBrowserObject NOTIFY changed FINAL)
    Q_PROPERTY(bool pageShown READ pageShown NOTIFY changed FINAL)
    Q_PROPERTY(bool engineAvailable READ engineAvailable CONSTANT FINAL)
public:
    static constexpr int kReadyDelayMs = 6000;

    explicit TradingViewChartState(QObject* parent = nullptr);
    ~TradingViewChartState() override;

    // The browser engine was started before the application object (the app's entry point does it).
    static void setEngineAvailable(bool available);
    [[nodiscard]] static bool engineAvailable();

    [[nodiscard]] QString pairCode() const { return m_code; }
    void setPairCode(const QString& code);
    [[nodiscard]] QString baseUrl() const { return m_baseUrl; }
    void setBaseUrl(const QString& base);
    [[nodiscard]] QUrl completeUrl() const;
    // The base cut before its second-to-last "/", then "/charting_library"; "" when it cannot be formed.
    [[nodiscard]] QString loadedNavigationPrefix() const;
    [[nodiscard]] bool pageShown() const;
    [[nodiscard]] bool isReady(const QString& code) const { return m_loaded.value(code, false); }

    [[nodiscard]] QObject* browserObject() const { return m_browserObject; }
    void setBrowserObject(QObject* browser);
    // Tests: a browser that is not a QObject.
    void setBrowser(IChartBrowser* browser);
    void setReadyDelay(int ms) { m_delay.setInterval(ms); }
    [[nodiscard]] bool delayPending() const { return m_delay.isActive(); }

    // Opens the first address once the browser exists.
    Q_INVOKABLE void start();
    // The browser's events.
    Q_INVOKABLE void addressChanged(const QUrl& address);
    Q_INVOKABLE void consoleMessage(int level, const QString& message, const QString& source, int line);
    // Only addresses of the chart's own site may be shown; everything else (other sites, files) is refused.
    Q_INVOKABLE [[nodiscard]] bool allowsNavigation(const QUrl& address) const;

Q_SIGNALS:
    void changed();
    void pairCodeChanged();

private:
    void setLoaded(const QString& text, const QString& wanted);
    void loadUrl();

    QString m_baseUrl;
    QString m_code;
    QHash<QString, bool> m_loaded;
    QTimer m_delay;
    QString m_delayAddress;
    IChartBrowser* m_browser = nullptr;
    QPointer<QObject> m_browserObject;
    bool m_started = false;
};

} // namespace mirvex
