#pragma once

#include "core/helpers/debouncer.h"
#include "core/widgets/menus/custom_menu_controller.h"
#include "core/widgets/menus/menu_entry_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariant>

namespace mirvex {

// The searchable single-choice dropdown: the field is emptied when the menu opens so the user types a filter
// while the hint names the choice; the filter runs 500 ms after the last change; closing without a choice puts
// the chosen label back.
class DropdownMenuState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // Read once: a later change does not replace the entries or the choice (give the view a new instance).
    Q_PROPERTY(QVariantList entries READ entries WRITE setEntries NOTIFY entriesChanged FINAL)
    Q_PROPERTY(QVariant initialSelection READ initialSelection WRITE setInitialSelection NOTIFY entriesChanged FINAL)
    Q_PROPERTY(
        mirvex::CustomMenuController* controller READ controller WRITE setController NOTIFY controllerChanged FINAL)
    Q_PROPERTY(QVariant selectedItem READ selectedItem NOTIFY selectedItemChanged FINAL)
    Q_PROPERTY(QString selectedLabel READ selectedLabel NOTIFY selectedItemChanged FINAL)
    Q_PROPERTY(QString hintText READ hintText NOTIFY selectedItemChanged FINAL)
    Q_PROPERTY(bool isOpen READ isOpen NOTIFY isOpenChanged FINAL)
    Q_PROPERTY(QString fieldText READ fieldText NOTIFY fieldTextChanged FINAL)
    Q_PROPERTY(mirvex::MenuEntryModel* searchedItems READ searchedItems CONSTANT FINAL)

public:
    explicit DropdownMenuState(QObject* parent = nullptr);
    ~DropdownMenuState() override;

    [[nodiscard]] QVariantList entries() const { return m_allItems; }
    void setEntries(const QVariantList& entries);
    [[nodiscard]] QVariant initialSelection() const { return m_initialSelection; }
    void setInitialSelection(const QVariant& selection);
    [[nodiscard]] CustomMenuController* controller() const { return m_controller; }
    void setController(CustomMenuController* controller);
    [[nodiscard]] QVariant selectedItem() const { return m_selectedItem; }
    [[nodiscard]] QString selectedLabel() const { return MenuEntryModel::labelOf(m_selectedItem); }
    [[nodiscard]] QString hintText() const;
    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] QString fieldText() const { return m_fieldText; }
    [[nodiscard]] MenuEntryModel* searchedItems() const { return m_searched; }

    // Opens, closes or (without a value) toggles the menu.
    Q_INVOKABLE void onTapSwitch(const QVariant& newValue = {}, bool isField = false);
    Q_INVOKABLE void selectItem(const QVariant& entry);
    // Every change of the field's text, typed or set, restarts the filter's delay.
    Q_INVOKABLE void textChanged(const QString& text);
    // Empties the field; the filter then shows every entry.
    Q_INVOKABLE void clearTextField();
    // Cancels a pending filter.
    Q_INVOKABLE void dispose();

Q_SIGNALS:
    void entriesChanged();
    void controllerChanged();
    void selectedItemChanged();
    void isOpenChanged();
    void fieldTextChanged();
    // The view moves focus to or from the field.
    void focusRequested(bool focus);
    // The owner's on-selected callback.
    void selected(const QVariant& entry);
    void filtered();

private:
    void setFieldValue(const QString& text);
    void runFilter();

    QVariantList m_allItems;
    bool m_entriesRead = false;
    QVariant m_initialSelection;
    bool m_selectionRead = false;
    QPointer<CustomMenuController> m_controller;
    QVariant m_selectedItem;
    bool m_open = false;
    QString m_fieldText;
    MenuEntryModel* m_searched;
    Debouncer m_debouncer;
    bool m_disposed = false;
};

} // namespace mirvex
