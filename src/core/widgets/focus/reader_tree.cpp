#include "reader_tree.h"

#include <QAccessible>
#include <QEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex::reader {

QObject* attachedOf(const QQuickItem* item)
{
    if (!item)
        return nullptr;
    for (QObject* child : item->children()) {
        if (qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0)
            return child;
    }
    return nullptr;
}

bool isNode(const QQuickItem* item)
{
    const QObject* properties = attachedOf(item);
    return properties && !properties->property("ignored").toBool();
}

namespace {

// The nodes found below one item, kept on the item until the part of the tree they came from changes: a reader
// asks a node's child count and each child in turn, and collecting them afresh for every question made a walk of
// a long page quadratic. Dropped when an item walked through gains or loses a child item or an object (its
// `Accessible` properties may come late: Qt Quick adds them to text items once a reader is active), or when any
// item met starts or stops being ignored; the next question collects again.
class CollectedNodes : public QObject
{
    Q_OBJECT
public:
    static CollectedNodes* of(QQuickItem* item)
    {
        for (QObject* child : item->children()) {
            if (auto* found = qobject_cast<CollectedNodes*>(child))
                return found;
        }
        return new CollectedNodes(item);
    }

    const QList<QQuickItem*>& nodes()
    {
        if (!m_valid) {
            collect(m_item);
            m_valid = true;
        }
        return m_nodes;
    }

private Q_SLOTS:
    void drop()
    {
        for (const QMetaObject::Connection& watch : std::as_const(m_watches))
            disconnect(watch);
        m_watches.clear();
        for (const QPointer<QQuickItem>& item : std::as_const(m_filtered)) {
            if (item)
                item->removeEventFilter(this);
        }
        m_filtered.clear();
        m_nodes.clear();
        m_valid = false;
    }

private:
    explicit CollectedNodes(QQuickItem* item) : QObject(item), m_item(item) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && m_valid)
            drop();
        return QObject::eventFilter(watched, event);
    }

    void collect(const QQuickItem* item)
    {
        m_watches << connect(item, &QQuickItem::childrenChanged, this, &CollectedNodes::drop);
        for (QQuickItem* child : item->childItems()) {
            const QObject* properties = attachedOf(child);
            if (!properties) {
                child->installEventFilter(this);
                m_filtered << child;
            } else {
                watchIgnored(properties);
            }
            if (properties && !properties->property("ignored").toBool())
                m_nodes << child;
            else
                collect(child);
        }
    }

    void watchIgnored(const QObject* properties)
    {
        const QMetaObject* type = properties->metaObject();
        const int changed = type->indexOfSignal("ignoredChanged()");
        if (changed < 0)
            return;
        static const QMetaMethod dropSlot = staticMetaObject.method(staticMetaObject.indexOfSlot("drop()"));
        m_watches << connect(properties, type->method(changed), this, dropSlot);
    }

    QQuickItem* m_item;
    QList<QQuickItem*> m_nodes;
    QList<QMetaObject::Connection> m_watches;
    QList<QPointer<QQuickItem>> m_filtered;
    bool m_valid = false;
};

} // namespace

QList<QQuickItem*> childNodes(const QQuickItem* item)
{
    if (!item)
        return {};
    return CollectedNodes::of(const_cast<QQuickItem*>(item))->nodes();
}

QAccessibleInterface* parentNode(const QQuickItem* item, const QAccessibleInterface* self)
{
    if (!item)
        return nullptr;
    QQuickWindow* window = item->window();
    for (QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (window && up == window->contentItem())
            break;
        QAccessibleInterface* node = QAccessible::queryAccessibleInterface(up);
        if (node && node->indexOfChild(self) >= 0)
            return node;
    }
    return window ? QAccessible::queryAccessibleInterface(window) : nullptr;
}

} // namespace mirvex::reader

#include "reader_tree.moc"
