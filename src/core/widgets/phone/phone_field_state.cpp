#include "core/widgets/phone/phone_field_state.h"

namespace mirvex {

PhoneFieldState::PhoneFieldState(QObject* parent) : QObject(parent) {}

void PhoneFieldState::setCountryCode(const QString& code)
{
    const QString normalised = code.trimmed().toUpper();
    if (normalised == m_countryCode)
        return;
    m_countryCode = normalised;
    m_selected = m_countryCode.isEmpty() ? std::nullopt : phoneCountryRow(m_countryCode);
    Q_EMIT countryChanged();
}

QString PhoneFieldState::flagAsset() const
{
    return m_selected ? QStringLiteral("phone-flags/") + m_selected->isoCode.toLower() + QStringLiteral(".png")
                      : QString();
}

std::optional<QString> PhoneFieldState::validationMessage(const QString& text) const
{
    // A picked country without a row has no length rule to check against: no number is acceptable for it.
    if (unsupportedCountry())
        return kInvalidNumber;
    if (!m_selected || text.isEmpty())
        return std::nullopt;
    const auto length = text.size();
    if (length < m_selected->minDigits || length > m_selected->maxDigits)
        return kInvalidNumber;
    return std::nullopt;
}

std::optional<PhoneNumber> PhoneFieldState::phoneNumberFor(const QString& text) const
{
    if (!m_selected)
        return std::nullopt;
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
