#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The page-stack facts and moves of the sign-in screens' frame and links.
class AuthNavigator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged)
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AuthNavigator(QObject* parent = nullptr);

    // Pages of the app's one page stack.
    [[nodiscard]] int pageCount() const;
    // Back one page, when there is one below.
    Q_INVOKABLE void popRoute();
    Q_INVOKABLE void pushRoute(const QString& path);
    // Back to the page of `path`, or that page as the new root when the stack has none.
    Q_INVOKABLE void popUntil(const QString& path);

Q_SIGNALS:
    void pageCountChanged();
};

} // namespace mirvex
