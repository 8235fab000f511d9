/*
 * Runs a dropdown whose text field doubles as a search box. Opening, closing and choosing all
 * rewrite the field's text, and each rewrite goes through textChanged(), which delays the filter
 * that refills the shown list. The full list stays untouched beside it. The menu itself is opened
 * and closed through an optional controller, whose callbacks may come back into onTapSwitch(), so
 * the open flag is changed before the controller is called.
 */
#include "core/widgets/menus/dropdown_menu_state.h"

#include "core/helpers/string_extensions.h"

namespace mirvex {

DropdownMenuState::DropdownMenuState(QObject* parent) : QObject(parent), m_searched(new MenuEntryModel(this)) {}

DropdownMenuState::~DropdownMenuState()
{
    // The pending callback holds this object, so it is cancelled first.
    m_debouncer.dispose();
}

void DropdownMenuState::setEntries(const QVariantList& entries)
{
    if (m_entriesRead)
        return;
    // The first call counts even when its list is empty.
    m_entriesRead = true;
    m_allItems = entries;
    m_searched->setEntries(m_allItems);
    Q_EMIT entriesChanged();
}

void DropdownMenuState::setInitialSelection(const QVariant& selection)
{
    // An empty selection does not use up the single read, so a real one can still arrive later.
    if (m_selectionRead || !selection.isValid() || selection.isNull())
        return;
    m_selectionRead = true;
    m_initialSelection = selection;
    m_selectedItem = selection;
    m_searched->setSelected({m_selectedItem});
    // The text is set directly, without textChanged(), so that showing the initial choice starts
    // no filter.
    m_fieldText = selectedLabel();
    Q_EMIT entriesChanged();
    Q_EMIT selectedItemChanged();
    Q_EMIT fieldTextChanged();
}

void DropdownMenuState::setController(CustomMenuController* controller)
{
    if (m_controller == controller)
        return;
    m_controller = controller;
    Q_EMIT controllerChanged();
}

QString DropdownMenuState::hintText() const
{
    return m_selectedItem.isValid() ? selectedLabel() : QStringLiteral("Select");
}

void DropdownMenuState::onTapSwitch(const QVariant& newValue, bool /*isField*/)
{
    if (m_disposed)
        return;
    const bool hasValue = newValue.isValid() && !newValue.isNull();
    // This ends the loop with the anchor: closing it calls back with false, which by then equals
    // m_open.
    if (hasValue && newValue.toBool() == m_open)
        return;
    m_open = hasValue ? newValue.toBool() : !m_open;
    // Closing puts the chosen label in the field, and the delayed filter then narrows the list to
    // that label. Refilling here shows every entry at the next opening, without waiting for the
    // delay.
    m_searched->setEntries(m_allItems);
    if (m_open) {
        setFieldValue(QString());
        if (m_controller && m_controller->attached())
            m_controller->open();
        Q_EMIT focusRequested(true);
    } else {
        setFieldValue(selectedLabel());
        if (m_controller && m_controller->attached())
            m_controller->close();
        Q_EMIT focusRequested(false);
    }
    Q_EMIT isOpenChanged();
}

void DropdownMenuState::selectItem(const QVariant& entry)
{
    // Picking the current choice again only closes the menu; selected() is not emitted.
    if (m_selectedItem.isValid() && entry == m_selectedItem) {
        onTapSwitch(false);
        return;
    }
    // Stored before the menu closes, because onTapSwitch(false) writes the label of m_selectedItem
    // into the field.
    m_selectedItem = entry;
    m_searched->setSelected({m_selectedItem});
    Q_EMIT selectedItemChanged();
    setFieldValue(selectedLabel());
    Q_EMIT selected(entry);
    // Closing through the controller reaches onTapSwitch(false) through the anchor's on-close.
    if (m_controller && m_controller->attached() && m_controller->isOpen())
        m_controller->close();
    else
        onTapSwitch(false);
    // Sent here too, since onTapSwitch(false) returns early when the menu is already closed.
    Q_EMIT focusRequested(false);
}

void DropdownMenuState::textChanged(const QString& text)
{
    if (m_fieldText != text) {
        m_fieldText = text;
        Q_EMIT fieldTextChanged();
    }
    // The delay restarts even when the text is unchanged.
    m_debouncer.call([this] { runFilter(); });
}

void DropdownMenuState::clearTextField()
{
    setFieldValue(QString());
}

void DropdownMenuState::dispose()
{
    // From here on onTapSwitch() and runFilter() do nothing.
    m_disposed = true;
    m_debouncer.dispose();
}

void DropdownMenuState::setFieldValue(const QString& text)
{
    textChanged(text);
}

void DropdownMenuState::runFilter()
{
    if (m_disposed)
        return;
    // The text is read when the delay ends.
    const QString text = m_fieldText;
    if (text.isEmpty()) {
        m_searched->setEntries(m_allItems);
    } else {
        QVariantList matches;
        for (const QVariant& entry : std::as_const(m_allItems)) {
            const QString label = MenuEntryModel::labelOf(entry);
            // Entries without a label appear only while the field is empty. Matches keep the order
            // of the full list.
            if (!label.isEmpty() && searchContains(label, text))
                matches.append(entry);
        }
        m_searched->setEntries(matches);
    }
    Q_EMIT filtered();
}

} // namespace mirvex
