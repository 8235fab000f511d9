#pragma once

#include <QAccessibleObject>
#include <QPointer>

class QQuickItem;
class QQuickWindow;

namespace mirvex {

// The screen reader's view of a Qt Quick window: its top nodes, and while a dialog covers the page only the
// topmost dialog's, so a reader cannot wander onto the page the dialog blocks (Qt Quick lists the page all the
// same).
class WindowAccessible : public QAccessibleObject
{
public:
    explicit WindowAccessible(QQuickWindow* window);

    // Installed once at start: answers for Qt Quick windows.
    static void install();

    // The window's top nodes a reader is given: the topmost dialog's while one shows.
    [[nodiscard]] static QList<QQuickItem*> shownNodes(const QQuickWindow* window);

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QAccessibleInterface* focusChild() const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;

private:
    QPointer<QQuickWindow> m_window;
};

} // namespace mirvex
