#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Keeps the children of a list's content in the order they show, top to bottom, so that Tab follows the rows.
// A list makes its rows as they scroll into view and appends each to its content, so a row made while scrolling
// up, the list's header or a row that moved would otherwise sit out of place in the Tab order. Restacking makes the
// scene rebuild the list's nodes, so it waits while the focus is elsewhere and catches up when the focus comes in.
class RowFocusOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged FINAL)

public:
    explicit RowFocusOrder(QObject* parent = nullptr);

    [[nodiscard]] QQuickItem* content() const { return m_content; }
    void setContent(QQuickItem* content);

    // Restacks the children that are out of place now; true when one moved.
    bool sortNow();

Q_SIGNALS:
    void contentChanged();

private:
    void follow();
    void schedule();
    void watchWindow();
    void focusMoved();
    [[nodiscard]] bool focusInside() const;

    QPointer<QQuickItem> m_content;
    QSet<QQuickItem*> m_followed;
    QPointer<QQuickWindow> m_window;
    bool m_queued = false;
    // Children out of place, left so while the focus is elsewhere.
    bool m_stale = false;
};

} // namespace mirvex
