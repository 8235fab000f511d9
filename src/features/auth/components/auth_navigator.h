#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The page-stack facts and moves of the sign-in screens' frame and links.
class AuthNavigator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int pageCount READ pageCount NOTIFY pageCountChanged FINAL)
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AuthNavigator(QObject* parent = nullptr);

    // Pages of the app's one page stack.
    [[nodiscard]] int pageCount() const;
    // Back one page, when there is one below.
    Q_INVOKABLE void popRoute();
    Q_INVOKABLE void pushRoute(const QString& path);
    // Back to the page of that route when it lies in the stack, else that page as the only one.
    Q_INVOKABLE void popUntil(const QString& path);
    // That page as the only one.
    Q_INVOKABLE void setRoot(const QString& path);
    // The help dialog of the sign-in screens.
    Q_INVOKABLE void openHelp();

Q_SIGNALS:
    void pageCountChanged();
};

} // namespace mirvex
