#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The close button's action: pops the current page of the navigation manager.
class CloseAction : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static CloseAction* create(QQmlEngine*, QJSEngine*);
    Q_INVOKABLE void popRoute();

private:
    explicit CloseAction(QObject* parent = nullptr) : QObject(parent) {}
};

} // namespace mirvex
