#pragma once

#include "core/managers/navigation/navigation_manager.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The process-wide navigation manager for the root view's page stack. (Qt 6.4 builds its own object for a QML
// singleton whose class has a public default constructor, so the stack reaches the manager through this.)
class AppNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QObject* manager READ manager CONSTANT)
public:
    static AppNavigation* create(QQmlEngine*, QJSEngine*);
    [[nodiscard]] QObject* manager() const { return NavigationManager::instance(); }
    // After a change of window shape: the default screen of "/" becomes the whole page stack.
    Q_INVOKABLE void resetToDefaultScreen() const;

private:
    explicit AppNavigation(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace mirvex
