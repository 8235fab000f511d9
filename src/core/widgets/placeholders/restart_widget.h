#pragma once

#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The wrapper at the root of the app: it builds its child from `child`, and a restart drops that whole subtree
// and every view model and provider of the provider list, then builds it afresh (a new `key`).
class RestartWidget : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlComponent* child READ child WRITE setChild NOTIFY childChanged FINAL)
    Q_PROPERTY(int key READ key NOTIFY keyChanged FINAL)
    Q_PROPERTY(QQuickItem* content READ content NOTIFY keyChanged FINAL)
public:
    explicit RestartWidget(QQuickItem* parent = nullptr);
    ~RestartWidget() override;

    [[nodiscard]] QQmlComponent* child() const { return m_child; }
    void setChild(QQmlComponent* child);
    [[nodiscard]] int key() const { return m_key; }
    [[nodiscard]] QQuickItem* content() const { return m_content; }

    // Restarts on the next turn of the event loop, so a button inside the subtree may call it.
    Q_INVOKABLE void restartApp();
    // Restarts the nearest RestartWidget above `context`; false (nothing happens) when there is none.
    static bool restartApp(QQuickItem* context);

Q_SIGNALS:
    void childChanged();
    void keyChanged();

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void build();
    void dropContent();
    void doRestart();

    QPointer<QQmlComponent> m_child;
    QPointer<QQuickItem> m_content;
    int m_key = 0;
    bool m_restartQueued = false;
};

// QML's way to restart the app from anywhere below the wrapper.
class Restarter : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static Restarter* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE bool restartApp(QQuickItem* context) { return RestartWidget::restartApp(context); }

private:
    explicit Restarter(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace mirvex
