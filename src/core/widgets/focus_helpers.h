#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;
class QQuickItem;

namespace mirvex {

// Every button and clickable text takes keyboard focus away before its action runs, so an open field commits and
// closes its input first. `keyboardFocus` tells whether the focus last moved by keys (Tab, arrows, a shortcut) or
// by the pointer: focus marks show for the keyboard only, so a clicked control keeps no frame.
class FocusHelpers : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(bool keyboardFocus READ keyboardFocus NOTIFY keyboardFocusChanged FINAL)
public:
    explicit FocusHelpers(QObject* parent = nullptr);
    static FocusHelpers* create(QQmlEngine*, QJSEngine*);

    [[nodiscard]] bool keyboardFocus() const { return m_keyboardFocus; }

    // Removes focus from whatever holds it in the window of `item`.
    Q_INVOKABLE static void clearFocus(QQuickItem* item);

Q_SIGNALS:
    void keyboardFocusChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setKeyboardFocus(bool keyboard);

    bool m_keyboardFocus = true;
    bool m_lastInputWasKey = true;
};

} // namespace mirvex
