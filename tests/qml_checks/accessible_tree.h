#pragma once

#include "core/managers/localisation/translations.h"

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRegularExpression>
#include <QStringList>
#include <QTest>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include <algorithm>

namespace mirvex::test {

// Walks the accessible tree of a window as a screen reader sees it and lists every visible pressable node
// (anything with a press or toggle action, or a button, link or check-box role) that has no name, and every
// pressable item that takes no keyboard focus while it is enabled. Empty means every control can be reached and read.
inline QStringList unnamedControls(QQuickWindow* window)
{
    QAccessible::setActive(true);
    QStringList faults;
    QAccessibleInterface* top = QAccessible::queryAccessibleInterface(window);
    if (!top) {
        faults << QStringLiteral("no accessible interface for the window");
        return faults;
    }
    const auto isPressableRole = [](QAccessible::Role role) {
        return role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::CheckBox ||
               role == QAccessible::RadioButton || role == QAccessible::ButtonMenu || role == QAccessible::ComboBox ||
               role == QAccessible::MenuItem || role == QAccessible::PageTab;
    };
    QList<QAccessibleInterface*> queue{top};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid())
            continue;
        if (node->state().invisible)
            continue;
        const QAccessibleActionInterface* actions = node->actionInterface();
        const bool hasPress = actions && (actions->actionNames().contains(QAccessibleActionInterface::pressAction()) ||
                                          actions->actionNames().contains(QAccessibleActionInterface::toggleAction()));
        const QString where = node->object() ? node->object()->objectName() + QLatin1Char('(') +
                                                   QString::fromLatin1(node->object()->metaObject()->className()) +
                                                   QLatin1Char(')')
                                             : QStringLiteral("?");
        if (hasPress || isPressableRole(node->role())) {
            if (!isPressableRole(node->role()))
                faults << QStringLiteral("pressable without a control role: ") + where;
            if (node->text(QAccessible::Name).trimmed().isEmpty())
                faults << QStringLiteral("pressable without a name: ") + where;
            // A switched-off control leaves the Tab order, as native ones do.
            if (!node->state().focusable && !node->state().disabled)
                faults << QStringLiteral("pressable the keyboard cannot reach: ") + where;
        }
        for (int i = 0, count = node->childCount(); i < count; ++i)
            queue << node->child(i);
    }
    return faults;
}

// Every visible node with the given role, by its name, in tree order.
inline QStringList accessibleNames(QQuickWindow* window, QAccessible::Role role)
{
    QAccessible::setActive(true);
    QStringList names;
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        if (node->role() == role)
            names << node->text(QAccessible::Name);
        for (int i = 0, count = node->childCount(); i < count; ++i)
            queue << node->child(i);
    }
    return names;
}

// The keyboard's focus stops of a window: Tab from the first stop until the focus comes back to it.
inline QList<QQuickItem*> tabCycle(QQuickWindow* window, int limit = 60)
{
    QList<QQuickItem*> stops;
    QTest::keyClick(window, Qt::Key_Tab);
    QQuickItem* first = window->activeFocusItem();
    if (!first)
        return stops;
    stops << first;
    for (int i = 0; i < limit; ++i) {
        QTest::keyClick(window, Qt::Key_Tab);
        QQuickItem* now = window->activeFocusItem();
        if (!now || now == first)
            break;
        stops << now;
    }
    return stops;
}

// What is wrong with a Tab cycle: a stop above the one before it or left of it on the same line (left-to-right
// reading order), and any visible pressable control of the accessible tree that is not a stop (nor holds one).
inline QStringList tabOrderFaults(QQuickWindow* window, const QList<QQuickItem*>& stops)
{
    QStringList faults;
    const auto name = [](QQuickItem* item) {
        for (QQuickItem* it = item; it; it = it->parentItem()) {
            QAccessibleInterface* node = QAccessible::queryAccessibleInterface(it);
            if (node && !node->text(QAccessible::Name).trimmed().isEmpty())
                return node->text(QAccessible::Name);
        }
        return item->objectName() + QLatin1Char('(') + QString::fromLatin1(item->metaObject()->className()) +
               QLatin1Char(')');
    };
    for (int i = 1; i < stops.size(); ++i) {
        const QRectF a = stops.at(i - 1)->mapRectToScene(stops.at(i - 1)->boundingRect());
        const QRectF b = stops.at(i)->mapRectToScene(stops.at(i)->boundingRect());
        const bool sameLine = b.top() < a.bottom() && a.top() < b.bottom();
        if (b.bottom() <= a.top() || (sameLine && b.center().x() < a.center().x()))
            faults << QStringLiteral("Tab goes back from %1 to %2").arg(name(stops.at(i - 1)), name(stops.at(i)));
    }
    const auto itemOf = [](QAccessibleInterface* node) { return qobject_cast<QQuickItem*>(node->object()); };
    QAccessible::setActive(true);
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        const QAccessible::Role role = node->role();
        auto* item = itemOf(node);
        // A control switched off takes no focus until it is switched on.
        const bool off = node->state().disabled || (item && !item->isEnabled());
        if (item && !off &&
            (role == QAccessible::Button || role == QAccessible::Link || role == QAccessible::CheckBox ||
             role == QAccessible::EditableText)) {
            const bool reached = std::any_of(stops.begin(), stops.end(), [item](QQuickItem* stop) {
                return stop == item || item->isAncestorOf(stop) || stop->isAncestorOf(item);
            });
            if (!reached)
                faults << QStringLiteral("no Tab stop for ") + name(item);
        }
        for (int i = 0, count = node->childCount(); i < count; ++i)
            queue << node->child(i);
    }
    return faults;
}

// One visible node of the reader's tree: its role, name and states, and the object behind it.
struct ReaderNode
{
    QObject* object = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
    QString name;
    QAccessible::State state;
    QStringList texts;
};

// Every visible node of a window's reader tree, in tree order, with every text a reader can read from it (name,
// description, value and the text interface's whole text).
inline QList<ReaderNode> readerNodes(QQuickWindow* window)
{
    QAccessible::setActive(true);
    QList<ReaderNode> nodes;
    QList<QAccessibleInterface*> queue{QAccessible::queryAccessibleInterface(window)};
    while (!queue.isEmpty()) {
        QAccessibleInterface* node = queue.takeFirst();
        if (!node || !node->isValid() || node->state().invisible)
            continue;
        ReaderNode entry{node->object(), node->role(), node->text(QAccessible::Name), node->state(), {}};
        for (QAccessible::Text t : {QAccessible::Name, QAccessible::Description, QAccessible::Value})
            entry.texts << node->text(t);
        if (QAccessibleTextInterface* text = node->textInterface())
            entry.texts << text->text(0, text->characterCount());
        nodes << entry;
        for (int i = 0, count = node->childCount(); i < count; ++i)
            queue << node->child(i);
    }
    return nodes;
}

// A node as a line of a tree dump: "role name [states]".
inline QString describeNode(const ReaderNode& node)
{
    QStringList states;
    if (node.state.focusable)
        states << QStringLiteral("focusable");
    if (node.state.disabled)
        states << QStringLiteral("disabled");
    if (node.state.checked)
        states << QStringLiteral("checked");
    if (node.state.passwordEdit)
        states << QStringLiteral("password");
    if (node.state.modal)
        states << QStringLiteral("modal");
    return QStringLiteral("%1 \"%2\" [%3] %4")
        .arg(int(node.role), 0, 16)
        .arg(node.name, states.join(QLatin1Char(',')),
             node.object ? QString::fromLatin1(node.object->metaObject()->className()) : QString());
}

// A text as a reader would say it: markup out, runs of white space as one space.
inline QString spokenText(const QString& text)
{
    QString plain = text;
    if (Qt::mightBeRichText(plain))
        plain = QTextDocumentFragment::fromHtml(plain).toPlainText();
    return plain.simplified();
}

// What a reader must never say: a translation key in place of its text, a text with an unfilled placeholder
// ("{0}"), markup, and a dialog without a name.
inline QStringList rawTextFaults(QQuickWindow* window)
{
    static const QRegularExpression markup(QStringLiteral("<\\s*/?\\s*[a-zA-Z][^>]*>|&(nbsp|amp|lt|gt|quot);"));
    static const QRegularExpression placeholder(QStringLiteral("\\{\\d\\}"));
    static const QRegularExpression keyShape(QStringLiteral("^[A-Za-z][A-Za-z0-9]*(_[A-Za-z0-9]+)+$"));
    QStringList faults;
    for (const ReaderNode& node : readerNodes(window)) {
        const QString where = node.object
                                  ? node.object->objectName() + QLatin1Char('(') +
                                        QString::fromLatin1(node.object->metaObject()->className()) + QLatin1Char(')')
                                  : QStringLiteral("?");
        if (node.role == QAccessible::Dialog && node.name.trimmed().isEmpty())
            faults << QStringLiteral("dialog without a name: ") + where;
        for (const QString& text : node.texts) {
            const bool field = node.role == QAccessible::EditableText;
            if (text.isEmpty() || field)
                continue;
            if (placeholder.match(text).hasMatch())
                faults << QStringLiteral("placeholder read: \"%1\" at %2").arg(text, where);
            else if (markup.match(text).hasMatch())
                faults << QStringLiteral("markup read: \"%1\" at %2").arg(text, where);
            else if (keyShape.match(text.trimmed()).hasMatch() &&
                     Translations::instance()->tr(text.trimmed()) != text.trimmed())
                faults << QStringLiteral("key read: \"%1\" at %2").arg(text, where);
        }
    }
    return faults;
}

// Every figure shown below `scope` (the whole window without one), a visible text with a digit in it, that no node
// of the reader's tree reads.
inline QStringList unreadFigures(QQuickWindow* window, QQuickItem* scope = nullptr)
{
    QStringList spoken;
    for (const ReaderNode& node : readerNodes(window)) {
        for (const QString& text : node.texts)
            spoken << spokenText(text);
    }
    const QString all = spoken.join(QLatin1Char('\n'));
    static const QRegularExpression digit(QStringLiteral("\\d"));
    const QRectF view(QPointF(0, 0), window->size());
    QStringList faults;
    QList<QQuickItem*> queue{scope ? scope : window->contentItem()};
    while (!queue.isEmpty()) {
        QQuickItem* item = queue.takeFirst();
        if (!item->isVisible() || qFuzzyIsNull(item->opacity()))
            continue;
        if (item->inherits("QQuickText")) {
            const QString shown = spokenText(item->property("text").toString());
            const QRectF at = item->mapRectToScene(item->boundingRect());
            if (shown.contains(digit) && at.intersects(view) && at.width() >= 1 && at.height() >= 1 &&
                !all.contains(shown))
                faults << QStringLiteral("unread figure \"%1\" in %2")
                              .arg(shown, item->parentItem() ? item->parentItem()->objectName() : QString());
        }
        queue << item->childItems();
    }
    return faults;
}

} // namespace mirvex::test
