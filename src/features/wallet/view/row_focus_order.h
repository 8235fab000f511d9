#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// Keeps the children of a list's content in the order they show, top to bottom, so that Tab follows the rows.
// A list makes its rows as they scroll into view and appends each to its content, so a row made while scrolling
// up, the list's header or a row that moved would otherwise sit out of place in the Tab order.
class RowFocusOrder : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* content READ content WRITE setContent NOTIFY contentChanged)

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

    QPointer<QQuickItem> m_content;
    QSet<QQuickItem*> m_followed;
    bool m_queued = false;
};

} // namespace mirvex
