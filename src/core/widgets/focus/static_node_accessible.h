#pragma once

#include <QAccessibleObject>
#include <QPointer>

class QQuickItem;

namespace mirvex {

// The screen reader's view of two kinds of node Qt Quick reports wrongly: a plain text item, static text that is
// read and never focused (Qt Quick marks every text item focusable, so a reader offers each label as a stop), and
// the kit's dialog frame, a modal dialog (Qt Quick has no modal state), so a reader keeps to it while it shows.
class StaticNodeAccessible : public QAccessibleObject
{
public:
    enum class Kind
    {
        Label,
        Dialog
    };
    StaticNodeAccessible(QQuickItem* item, Kind kind);

    // Installed once at start: answers for those nodes, leaves every other object to the others.
    static void install();

    [[nodiscard]] bool isValid() const override;
    [[nodiscard]] QWindow* window() const override;
    [[nodiscard]] QAccessibleInterface* parent() const override;
    [[nodiscard]] QAccessibleInterface* child(int index) const override;
    [[nodiscard]] int childCount() const override;
    [[nodiscard]] int indexOfChild(const QAccessibleInterface* child) const override;
    [[nodiscard]] QAccessibleInterface* childAt(int x, int y) const override;
    [[nodiscard]] QString text(QAccessible::Text type) const override;
    [[nodiscard]] QRect rect() const override;
    [[nodiscard]] QAccessible::Role role() const override;
    [[nodiscard]] QAccessible::State state() const override;

private:
    QPointer<QQuickItem> m_item;
    Kind m_kind;
};

} // namespace mirvex
