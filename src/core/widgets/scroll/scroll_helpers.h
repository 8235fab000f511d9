#pragma once

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QPointingDevice>
#include <QQuickItem>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// Views registered under an app-wide key, and scrolling one of them into view.
class ScrollHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ScrollHelpers* instance();
    static ScrollHelpers* create(QQmlEngine*, QJSEngine*);

    static constexpr int kDurationMs = 1000;

    // The view stands under the key until it goes or another takes the key.
    Q_INVOKABLE void registerKey(QQuickItem* view, const QString& key);
    [[nodiscard]] QQuickItem* viewFor(const QString& key) const;

    // Scrolls every enclosing scroll view so that the key's view shows at `alignment` (0 leading edge, 0.5 centre,
    // 1 trailing edge), over one second, easing in and out. Nothing happens for a key no view holds.
    Q_INVOKABLE void scrollTo(const QString& key, double alignment = 0);

    // Qt Quick's scroll views (Flickable, ListView, GridView, ScrollView's flickable).
    [[nodiscard]] static bool isScrollView(const QQuickItem* item);

    // The position an enclosing scroll view takes to show a part [start, start + extent) of its content at the
    // alignment, within its scroll range.
    [[nodiscard]] static double targetOffset(double start, double extent, double viewport, double alignment,
                                             double minimum, double maximum);

private:
    explicit ScrollHelpers(QObject* parent = nullptr) : QObject(parent) {}
    QHash<QString, QPointer<QQuickItem>> m_views;
};

// The app's scroll behaviour: scroll views follow drags of these pointer kinds, so that lists can be dragged with
// the mouse on a desktop. Qt Quick's Flickable already takes drags from each of them (a stylus through the
// synthesised mouse events, a touchpad's two-finger swipe as pixel wheel steps); the list is the app's contract.
class CustomScrollBehavior : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList dragDevices READ dragDeviceNames CONSTANT FINAL)
public:
    using QObject::QObject;
    static CustomScrollBehavior* create(QQmlEngine*, QJSEngine*) { return new CustomScrollBehavior; }

    [[nodiscard]] static QStringList dragDeviceNames();
    [[nodiscard]] static bool dragsWith(QInputDevice::DeviceType type, QPointingDevice::PointerType pointer);
};

} // namespace mirvex
