#include "focus_helpers.h"

#include <QJSEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

FocusHelpers::FocusHelpers(QObject* parent) : QObject(parent) {}

FocusHelpers* FocusHelpers::create(QQmlEngine*, QJSEngine*)
{
    static FocusHelpers helpers;
    QJSEngine::setObjectOwnership(&helpers, QJSEngine::CppOwnership);
    return &helpers;
}

void FocusHelpers::clearFocus(QQuickItem* item)
{
    QQuickWindow* window = item ? item->window() : nullptr;
    if (!window)
        return;
    if (QQuickItem* focused = window->activeFocusItem(); focused && focused != window->contentItem())
        focused->setFocus(false);
}

} // namespace mirvex
