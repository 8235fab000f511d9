#pragma once

#include <QObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace mirvex {

// Keeps the keyboard inside one dialog while it is the topmost: Tab and Backtab walk only the dialog's own stops
// and wrap around inside it, and a key that would reach an item outside the dialog (the page under it) goes to the
// dialog instead. It watches the window's key events before the window delivers them.
class DialogFocusTrap : public QObject
{
    Q_OBJECT
public:
    DialogFocusTrap(QQuickItem* scope, QQuickWindow* window);
    ~DialogFocusTrap() override;

    // The stop Tab (forward) or Backtab moves to from `from`, inside `scope`; none when the scope has no stop.
    [[nodiscard]] static QQuickItem* nextStop(QQuickItem* scope, QQuickItem* from, bool forward);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool holds(const QQuickItem* item) const;
    [[nodiscard]] bool above(const QQuickItem* item) const;

    QPointer<QQuickItem> m_scope;
    QPointer<QQuickWindow> m_window;
};

} // namespace mirvex
