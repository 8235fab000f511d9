/*
 * Keeps a list of fields and runs saving and validation over it. Fields enter and leave through
 * addField and removeField, and of finds an item's form by walking up its parents. The list holds
 * guarded pointers, so a deleted field becomes a null entry that the loops skip.
 */
#include "core/widgets/fields/custom_form.h"

#include "core/widgets/fields/field_validation.h"

#include <utility>

namespace mirvex {

CustomForm::CustomForm(QQuickItem* parent) : QQuickItem(parent) {}

CustomForm::~CustomForm()
{
    // The fields must not reach back into a form that is going away while its items are unparented.
    const auto fields = std::exchange(m_fields, {});
    for (const auto& field : fields) {
        if (field)
            field->leaveForm(this);
    }
}

void CustomForm::addField(FieldValidation* field)
{
    if (field && !m_fields.contains(field))
        m_fields.append(field);
}

void CustomForm::removeField(FieldValidation* field)
{
    m_fields.removeAll(field);
}

bool CustomForm::customValidate()
{
    save();
    return validate();
}

void CustomForm::save()
{
    // The loop runs over a copy, so a field may join or leave the form while it is being saved.
    const auto fields = m_fields;
    for (const auto& field : fields) {
        if (field)
            field->save();
    }
}

bool CustomForm::validate()
{
    bool valid = true;
    const auto fields = m_fields;
    for (const auto& field : fields) {
        // An invalid field does not end the loop; the fields after it are validated too.
        if (field && !field->validate())
            valid = false;
    }
    return valid;
}

CustomForm* CustomForm::of(QQuickItem* item)
{
    // Starts at the parent, so a form passed in finds the form around it, not itself.
    for (QQuickItem* p = item ? item->parentItem() : nullptr; p; p = p->parentItem()) {
        if (auto* form = qobject_cast<CustomForm*>(p))
            return form;
    }
    return nullptr;
}

} // namespace mirvex
