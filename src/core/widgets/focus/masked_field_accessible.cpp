/*
 * Presents text inputs to screen readers as the user sees them. A factory hands Qt one of these
 * nodes for each text input that has an Accessible attached object. What a reader gets as value,
 * substring or character count comes from shownText(), which swaps typed text for the mask, so a
 * new way of reading text has to go through it as well. Properties are read live from the item, as
 * echo mode and content change during the node's life. The item is held by a guarded pointer and
 * may be gone before the node.
 */
#include "masked_field_accessible.h"

#include "core/widgets/focus/reader_tree.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace mirvex {

namespace {

// TextInput.Normal and TextInput.NoEcho.
constexpr int normalEcho = 0;
constexpr int noEcho = 1;

bool isTextInput(const QObject* object)
{
    // Walks up the base classes, as a QML type built on TextInput has a class name of its own. The
    // name is compared because the class is private to Qt Quick.
    for (const QMetaObject* mo = object->metaObject(); mo; mo = mo->superClass()) {
        if (qstrcmp(mo->className(), "QQuickTextInput") == 0)
            return true;
    }
    return false;
}

// Returning null lets Qt go on to the other factories. The class name passed in is not needed, as
// isTextInput() looks through the whole chain.
QAccessibleInterface* maskedFieldFactory(const QString&, QObject* object)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    return item && reader::attachedOf(item) && MaskedFieldAccessible::serves(item) ? new MaskedFieldAccessible(item)
                                                                                   : nullptr;
}

} // namespace

void MaskedFieldAccessible::install()
{
    // Qt asks the factory installed last first, so this one takes precedence over those already in
    // place.
    QAccessible::installFactory(maskedFieldFactory);
}

MaskedFieldAccessible::MaskedFieldAccessible(QQuickItem* item) : QAccessibleObject(item), m_item(item) {}

// Every text input: its node is made as it is built, before its echo mode is known, and kept for its life.
bool MaskedFieldAccessible::serves(QObject* object)
{
    return object && isTextInput(object);
}

bool MaskedFieldAccessible::masked() const
{
    // Each mode but Normal counts as masked, including the one that shows text during editing.
    return m_item && m_item->property("echoMode").toInt() != normalEcho;
}

// What the field draws: the mask, one character per typed one, while it hides the text.
QString MaskedFieldAccessible::shownText() const
{
    if (!m_item)
        return {};
    const QString typed = m_item->property("text").toString();
    if (!masked())
        return typed;
    // NoEcho draws nothing at all, so there is no mask to give.
    if (m_item->property("echoMode").toInt() == noEcho)
        return {};
    QString mask = m_item->property("passwordCharacter").toString();
    if (mask.isEmpty())
        mask = QStringLiteral("*");
    // Only the first mask character is used, once per UTF-16 unit, so offsets into the mask match
    // offsets into the typed text: "abcd" becomes four mask characters.
    return QString(typed.size(), mask.front());
}

bool MaskedFieldAccessible::isValid() const
{
    return !m_item.isNull();
}

QWindow* MaskedFieldAccessible::window() const
{
    return m_item ? m_item->window() : nullptr;
}

QAccessibleInterface* MaskedFieldAccessible::parent() const
{
    return reader::parentNode(m_item, this);
}

QAccessibleInterface* MaskedFieldAccessible::child(int index) const
{
    const QList<QQuickItem*> nodes = reader::childNodes(m_item);
    // An index out of range gives null. The list is the one childCount() and indexOfChild() use,
    // which keeps the three in agreement.
    return index >= 0 && index < nodes.size() ? QAccessible::queryAccessibleInterface(nodes.at(index)) : nullptr;
}

int MaskedFieldAccessible::childCount() const
{
    return int(reader::childNodes(m_item).size());
}

int MaskedFieldAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    if (!child)
        return -1;
    return int(reader::childNodes(m_item).indexOf(qobject_cast<QQuickItem*>(child->object())));
}

QAccessibleInterface* MaskedFieldAccessible::childAt(int x, int y) const
{
    // Goes from last to first, so where two children overlap the later one is found. Coordinates
    // are on the screen, as rect() gives them.
    for (int i = childCount() - 1; i >= 0; --i) {
        QAccessibleInterface* node = child(i);
        if (node && !node->state().invisible && node->rect().contains(x, y))
            return node;
    }
    return nullptr;
}

QString MaskedFieldAccessible::text(QAccessible::Text type) const
{
    // Name and description come from the item's Accessible attached object; the value comes from
    // the field itself.
    const QObject* properties = reader::attachedOf(m_item);
    switch (type) {
    case QAccessible::Name: {
        const QString name = properties ? properties->property("name").toString() : QString();
        // Qt blanks the name of a password edit; the field keeps its label apart for that case.
        return name.isEmpty() && m_item ? m_item->property("readerName").toString() : name;
    }
    case QAccessible::Description:
        return properties ? properties->property("description").toString() : QString();
    case QAccessible::Value:
        return shownText();
    default:
        return {};
    }
}

// A reader may fill a field that shows its text; a hidden one is typed into only.
void MaskedFieldAccessible::setText(QAccessible::Text type, const QString& text)
{
    if (type == QAccessible::Value && m_item && !masked() && !m_item->property("readOnly").toBool())
        m_item->setProperty("text", text);
}

QRect MaskedFieldAccessible::rect() const
{
    if (!m_item || !m_item->window())
        return {};
    // Mapping the whole rectangle to the scene takes in the scaling of the item and its ancestors,
    // so the size is the one on screen. The window then turns the corner into screen coordinates.
    const QRectF scene = m_item->mapRectToScene(QRectF(0, 0, m_item->width(), m_item->height()));
    return QRect(m_item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

QAccessible::Role MaskedFieldAccessible::role() const
{
    return QAccessible::EditableText;
}

QAccessible::State MaskedFieldAccessible::state() const
{
    // Flags start cleared, so a node whose item is gone reports none of them.
    QAccessible::State state;
    if (!m_item)
        return state;
    const QQuickWindow* shownIn = m_item->window();
    // isVisible() already takes hidden ancestors into account; the opacity looked at is the item's
    // own.
    state.invisible = !shownIn || !shownIn->isVisible() || !m_item->isVisible() || qFuzzyIsNull(m_item->opacity());
    state.disabled = !m_item->isEnabled();
    state.focusable = !state.disabled;
    state.focused = m_item->hasActiveFocus();
    state.readOnly = m_item->property("readOnly").toBool();
    state.editable = !state.readOnly;
    state.selectableText = !masked();
    state.passwordEdit = masked();
    return state;
}

// The caller gets a void pointer and casts it straight to the interface asked for. Each cast here
// moves the pointer to that base class; returning plain this would give the wrong address.
void* MaskedFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    if (type == QAccessible::ActionInterface)
        return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
}

void MaskedFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = 0;
    *endOffset = 0;
    // A text input has one selection, so other indexes get an empty range. Both outputs are set
    // before this, so the caller has values even without an item.
    if (selectionIndex == 0 && m_item) {
        *startOffset = m_item->property("selectionStart").toInt();
        *endOffset = m_item->property("selectionEnd").toInt();
    }
}

int MaskedFieldAccessible::selectionCount() const
{
    int start = 0;
    int end = 0;
    selection(0, &start, &end);
    // Equal ends mean only a cursor: 2 to 5 is one selection, 4 to 4 is none.
    return start != end ? 1 : 0;
}

void MaskedFieldAccessible::addSelection(int startOffset, int endOffset)
{
    // Replaces the present selection, as the field can hold only one.
    setSelection(0, startOffset, endOffset);
}

void MaskedFieldAccessible::removeSelection(int)
{
    if (m_item)
        QMetaObject::invokeMethod(m_item, "deselect");
}

void MaskedFieldAccessible::setSelection(int, int startOffset, int endOffset)
{
    // Called by name through the meta-object, as the item is known here only as a QQuickItem.
    if (m_item)
        QMetaObject::invokeMethod(m_item, "select", Q_ARG(int, startOffset), Q_ARG(int, endOffset));
}

int MaskedFieldAccessible::cursorPosition() const
{
    return m_item ? m_item->property("cursorPosition").toInt() : 0;
}

void MaskedFieldAccessible::setCursorPosition(int position)
{
    if (m_item)
        m_item->setProperty("cursorPosition", position);
}

QString MaskedFieldAccessible::text(int startOffset, int endOffset) const
{
    // The end is exclusive: 1 to 3 of "abcd" gives "bc", or two mask characters while the field is
    // masked.
    return shownText().mid(startOffset, endOffset - startOffset);
}

int MaskedFieldAccessible::characterCount() const
{
    return int(shownText().size());
}

QRect MaskedFieldAccessible::characterRect(int offset) const
{
    if (!m_item || !m_item->window())
        return {};
    QRectF at;
    // Gives the rectangle a cursor at this position would take, in item coordinates. It is then
    // mapped to the screen as in rect().
    QMetaObject::invokeMethod(m_item, "positionToRectangle", Q_RETURN_ARG(QRectF, at), Q_ARG(int, offset));
    const QRectF scene = m_item->mapRectToScene(at);
    return QRect(m_item->window()->mapToGlobal(scene.topLeft().toPoint()), scene.size().toSize());
}

int MaskedFieldAccessible::offsetAtPoint(const QPoint&) const
{
    return -1;
}

void MaskedFieldAccessible::scrollToSubstring(int, int) {}

QString MaskedFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = offset;
    *endOffset = offset;
    // No text attributes are given, and the run they would cover is empty.
    return {};
}

QStringList MaskedFieldAccessible::actionNames() const
{
    if (!m_item || !m_item->isEnabled())
        return {};
    return {setFocusAction()};
}

void MaskedFieldAccessible::doAction(const QString& actionName)
{
    // Checks again, as the field may have been disabled since the reader asked for the action
    // names.
    if (m_item && m_item->isEnabled() && actionName == setFocusAction())
        m_item->forceActiveFocus(Qt::OtherFocusReason);
}

QStringList MaskedFieldAccessible::keyBindingsForAction(const QString&) const
{
    return {};
}

} // namespace mirvex
