/*
 * Holds the phone field's picked country and judges typed text against it. setCountryCode() is the
 * only place that changes the state: it stores the normalised code and the matching table row
 * together, and the other methods read these two. A code without a row is kept, which is how an
 * unsupported country differs from none picked.
 */
#include "core/widgets/phone/phone_field_state.h"

#include "core/widgets/phone/phone_numbering.h"
#include "product/constants/icon_keys.h"

namespace mirvex {

PhoneFieldState::PhoneFieldState(QObject* parent) : QObject(parent) {}

void PhoneFieldState::setCountryCode(const QString& code)
{
    const QString normalised = code.trimmed().toUpper();
    // Compared after normalising, so " sg" following "SG" emits nothing.
    if (normalised == m_countryCode)
        return;
    m_countryCode = normalised;
    m_selected = m_countryCode.isEmpty() ? std::nullopt : phoneCountryRow(m_countryCode);
    // Emitted once both members are set, because all the notifying properties share this signal
    // and are read again on it.
    Q_EMIT countryChanged();
}

QString PhoneFieldState::flagAsset() const
{
    return m_selected ? IconKeys::phoneFlagIcon(m_selected->isoCode) : QString();
}

std::optional<QString> PhoneFieldState::validationMessage(const QString& text) const
{
    // A picked country without a row has no length rule to check against: no number is acceptable for it.
    if (unsupportedCountry())
        return kInvalidNumber;
    // Empty text passes, so a required field has to be enforced by the caller.
    if (!m_selected || text.isEmpty())
        return std::nullopt;
    const auto length = text.size();
    // The cheap length test comes first; it counts characters, so spaces or dashes in the text
    // count too.
    if (length < m_selected->minDigits || length > m_selected->maxDigits)
        return kInvalidNumber;
    // Where the country has a numbering plan, the number must also be one of its numbers.
    if (PhoneNumbering::hasPlan(m_selected->isoCode) && !PhoneNumbering::isValid(text, m_selected->isoCode))
        return kInvalidNumber;
    return std::nullopt;
}

QString PhoneFieldState::exampleNumber() const
{
    return m_selected ? PhoneNumbering::exampleNumber(m_selected->isoCode) : QString();
}

QString PhoneFieldState::formatted(const QString& text) const
{
    return m_selected ? PhoneNumbering::e164(text, m_selected->isoCode) : QString();
}

std::optional<PhoneNumber> PhoneFieldState::phoneNumberFor(const QString& text) const
{
    if (!m_selected)
        return std::nullopt;
    // The text is passed on as typed, without validation.
    return PhoneNumber{m_selected->isoCode, QStringLiteral("+") + m_selected->dialCode, text};
}

QString PhoneFieldState::validate(const QString& text) const
{
    return validationMessage(text).value_or(QString());
}

PhoneNumber PhoneFieldState::numberFor(const QString& text) const
{
    return phoneNumberFor(text).value_or(PhoneNumber{});
}

} // namespace mirvex
