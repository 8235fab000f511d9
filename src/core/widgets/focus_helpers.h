#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace mirvex {

// Every button and clickable text takes keyboard focus away before its action runs, so an open field commits and
// closes its input first.
class FocusHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit FocusHelpers(QObject* parent = nullptr);
    static FocusHelpers* create(QQmlEngine*, QJSEngine*);

    // Removes focus from whatever holds it in the window of `item`.
    Q_INVOKABLE static void clearFocus(QQuickItem* item);
};

} // namespace mirvex
