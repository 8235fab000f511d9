#pragma once

#include "core/managers/navigation/i_navigation_manager.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// What an error page shows for its type: a picture and the translation keys of its title and description.
struct ErrorScreenContent
{
    QString image;
    QString titleKey;
    QString descriptionKey;

    [[nodiscard]] static ErrorScreenContent of(ErrorScreenType type);
    // The type a route segment names, ignoring case; server for a name it does not know.
    [[nodiscard]] static ErrorScreenType typeFromRoute(const QString& name);
    // "ErrorScreenType." followed by the value's name.
    [[nodiscard]] static QString typeText(ErrorScreenType type);
};

// The same for the error page's QML, keyed by the route's type segment.
class ErrorScreenContents : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ErrorScreenContents(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE [[nodiscard]] QString image(const QString& type) const;
    Q_INVOKABLE [[nodiscard]] QString titleKey(const QString& type) const;
    Q_INVOKABLE [[nodiscard]] QString descriptionKey(const QString& type) const;
    // The canonical name of the type the segment stands for ("server" for an unknown one).
    Q_INVOKABLE [[nodiscard]] QString typeName(const QString& type) const;
};

} // namespace mirvex
