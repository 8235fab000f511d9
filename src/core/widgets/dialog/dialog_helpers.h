#pragma once

#include <QObject>
#include <QQuickItem>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// Questions and notices about what stands over a view: whether a dialog or another page covers it, and the short
// toast at the top of the window.
class DialogHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    static DialogHelpers* create(QQmlEngine*, QJSEngine*);

    // True when the view is in no window, or a dialog or a later page lies above the page or dialog it is in.
    Q_INVOKABLE static bool isShowingDialog(QQuickItem* view);

    // Shows the notice over the window of the view for 4 s; it cannot be dismissed and blocks nothing. Options:
    // title, bgColor, textColor, icon (an icon key). The notice's item, or null when the view has no window.
    Q_INVOKABLE static QQuickItem* showSnackbar(QQuickItem* view, const QString& text, const QVariantMap& options = {});
};

} // namespace mirvex
