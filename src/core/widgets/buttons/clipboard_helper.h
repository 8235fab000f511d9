/*
 * Declares a QML singleton whose clipboard calls are static and keep no state of their own; the
 * engine classes are only forward-declared because just pointers to them appear.
 */
#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace mirvex {

// The system clipboard for the copy buttons.
class ClipboardHelper : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit ClipboardHelper(QObject* parent = nullptr);
    static ClipboardHelper* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static void setText(const QString& text);
    Q_INVOKABLE [[nodiscard]] static QString text();
};

} // namespace mirvex
