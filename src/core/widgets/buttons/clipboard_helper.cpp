/*
 * Writes text to the application's clipboard and reads it back for QML; without a clipboard,
 * writing does nothing and reading gives an empty string.
 */
#include "clipboard_helper.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QJSEngine>

namespace mirvex {

ClipboardHelper::ClipboardHelper(QObject* parent) : QObject(parent) {}

ClipboardHelper* ClipboardHelper::create(QQmlEngine*, QJSEngine*)
{
    static ClipboardHelper helper;
    // The helper is a function-local static, so no engine may delete it.
    QJSEngine::setObjectOwnership(&helper, QJSEngine::CppOwnership);
    return &helper;
}

void ClipboardHelper::setText(const QString& text)
{
    if (QClipboard* clipboard = QGuiApplication::clipboard())
        clipboard->setText(text);
}

QString ClipboardHelper::text()
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace mirvex
