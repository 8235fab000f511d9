#pragma once

#include <QObject>

class QQuickItem;

namespace mirvex {

// Keeps the control that takes the keyboard focus inside every scroll view around it, so that a keyboard user
// sees where Tab went: a page scrolls to a focused row, step or pager below its fold.
class FocusScroller : public QObject
{
    Q_OBJECT
public:
    // Follows the application's focus from now on (once per application).
    static void install();

    // Scrolls each vertical scroll view enclosing `item`, innermost first, by the least amount that shows it with a
    // small margin, together with the whole list row it stands in when the row fits; an item taller than the view
    // shows its top. Views that cannot scroll are left alone.
    static void reveal(QQuickItem* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    bool m_queued = false;
};

} // namespace mirvex
