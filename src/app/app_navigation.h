#pragma once

#include "core/managers/navigation/navigation_manager.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The root view's page-stack moves that QML starts.
class AppNavigation : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static AppNavigation* create(QQmlEngine*, QJSEngine*);
    // After a change of window shape: the default screen of "/" becomes the whole page stack (none before the
    // first screen is chosen).
    Q_INVOKABLE void resetToDefaultScreen() const;

private:
    explicit AppNavigation(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace mirvex
