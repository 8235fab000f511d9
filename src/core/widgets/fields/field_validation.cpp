/*
 * Works out which message, if any, a form field shows. Text, validator and switches feed answer(),
 * which picks the message; setMessage() adds the prefix and signals a change, and refresh() runs
 * both once the field has been edited or validated. The hold-back is the shared switch: edited()
 * and tapped() set it, save() clears it. A held-back field normally answers with no message, so
 * save() has to come before validate() for the validator to count.
 */
#include "core/widgets/fields/field_validation.h"

#include "core/widgets/fields/custom_form.h"

namespace mirvex {

FieldValidation::FieldValidation(QObject* parent) : QObject(parent) {}

FieldValidation::~FieldValidation()
{
    if (m_form)
        m_form->removeField(this);
}

void FieldValidation::setField(QQuickItem* field)
{
    if (m_field == field)
        return;
    if (m_field)
        disconnect(m_field, nullptr, this, nullptr);
    m_field = field;
    if (m_field)
        connect(m_field, &QQuickItem::parentChanged, this, &FieldValidation::joinForm);
    joinForm();
    Q_EMIT fieldChanged();
}

void FieldValidation::setText(const QString& text)
{
    if (m_text == text)
        return;
    m_text = text;
    Q_EMIT textChanged();
}

void FieldValidation::setValidator(const QJSValue& validator)
{
    m_jsValidator = validator;
    // answer() asks the C++ function first, so it has to go or the script would not be heard.
    m_validator = nullptr;
    Q_EMIT validatorChanged();
    refresh();
}

void FieldValidation::setValidatorFunction(Validator validator)
{
    m_validator = std::move(validator);
    m_jsValidator = QJSValue();
    Q_EMIT validatorChanged();
    refresh();
}

void FieldValidation::setSkipValidation(const QVariant& skip)
{
    // null and undefined both become an invalid variant, the third state beside true and false.
    const QVariant normalised = (skip.isValid() && !skip.isNull()) ? QVariant(skip.toBool()) : QVariant();
    if (m_skipValidation == normalised && m_skipValidation.isValid() == normalised.isValid())
        return;
    m_skipValidation = normalised;
    Q_EMIT skipValidationChanged();
    refresh();
}

void FieldValidation::setShowValidation(bool show)
{
    if (m_showValidation == show)
        return;
    m_showValidation = show;
    Q_EMIT showValidationChanged();
    refresh();
}

void FieldValidation::setMessagePrefix(const QString& prefix)
{
    if (m_prefix == prefix)
        return;
    m_prefix = prefix;
    Q_EMIT messagePrefixChanged();
    refresh();
}

void FieldValidation::edited(const QString& text)
{
    // The text is set before refresh(), so that a field with skipValidation false is checked
    // against the new text.
    setText(text);
    m_autovalidate = true;
    setHeldBack(true);
    refresh();
}

void FieldValidation::tapped()
{
    setHeldBack(true);
    refresh();
}

void FieldValidation::save()
{
    setHeldBack(false);
    // Changes nothing on a field neither edited nor validated yet: refresh() waits for
    // m_autovalidate.
    refresh();
}

bool FieldValidation::validate()
{
    m_autovalidate = true;
    const auto message = answer();
    setMessage(message);
    return !message.has_value();
}

std::optional<QString> FieldValidation::answer() const
{
    // A set skipValidation wins over the hold-back: with false, the validator runs even while the
    // user types.
    const bool holdBack = m_skipValidation.isValid() ? m_skipValidation.toBool() : m_heldBack;
    if (holdBack || !m_showValidation)
        return std::nullopt;
    if (m_validator)
        return m_validator(m_text);
    if (!m_jsValidator.isCallable())
        return std::nullopt;
    QJSValue validator = m_jsValidator;
    const QJSValue result = validator.call({QJSValue(m_text)});
    // A script that throws counts as no message too. An empty string does count as one, and makes
    // validate() return false.
    if (result.isError() || result.isNull() || result.isUndefined())
        return std::nullopt;
    return result.toString();
}

void FieldValidation::leaveForm(CustomForm* form)
{
    // A form the field has already left must not clear the pointer to its new one.
    if (m_form == form)
        m_form = nullptr;
}

void FieldValidation::componentComplete()
{
    joinForm();
}

void FieldValidation::setHeldBack(bool heldBack)
{
    if (m_heldBack == heldBack)
        return;
    m_heldBack = heldBack;
    Q_EMIT heldBackChanged();
}

void FieldValidation::refresh()
{
    if (m_autovalidate)
        setMessage(answer());
}

void FieldValidation::setMessage(const std::optional<QString>& message)
{
    const QString shown = message ? m_prefix + *message : QString();
    if (shown == m_message)
        return;
    m_message = shown;
    Q_EMIT errorMessageChanged();
}

void FieldValidation::joinForm()
{
    CustomForm* form = CustomForm::of(m_field);
    if (form == m_form)
        return;
    // Leaves the old form before entering the new one, so that the field is not listed in both.
    if (m_form)
        m_form->removeField(this);
    m_form = form;
    if (m_form)
        m_form->addField(this);
}

} // namespace mirvex
