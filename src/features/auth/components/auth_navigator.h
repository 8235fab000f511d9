#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The page-stack moves of the sign-in screens' frame and links.
class AuthNavigator : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AuthNavigator(QObject* parent = nullptr) : QObject(parent) {}

    // Back one page, when there is one below.
    Q_INVOKABLE void popRoute();
    Q_INVOKABLE void pushRoute(const QString& path);
};

} // namespace mirvex
