#pragma once

#include <QAccessibleActionInterface>
#include <QAccessibleObject>
#include <QPointer>

class QQuickItem;

namespace mirvex {

// The screen reader's view of the kit's pressable controls (the shared press area and the main button). Qt Quick
// reports such an item as enabled even when it is switched off; this one reports it disabled and not focusable
// then, and takes its role, name and actions from the item's `Accessible` properties like Qt Quick does.
class PressableAccessible : public QAccessibleObject, public QAccessibleActionInterface
{
public:
    explicit PressableAccessible(QQuickItem* item);

    // Installed once at start: answers for the kit's pressable controls, leaves every other object to Qt.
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
    void* interface_cast(QAccessible::InterfaceType type) override;

    [[nodiscard]] QStringList actionNames() const override;
    void doAction(const QString& actionName) override;
    [[nodiscard]] QStringList keyBindingsForAction(const QString& actionName) const override;

private:
    [[nodiscard]] QQuickItem* item() const;
    [[nodiscard]] QObject* attached() const;
    [[nodiscard]] bool isAvailable() const;

    QPointer<QQuickItem> m_item;
};

} // namespace mirvex
