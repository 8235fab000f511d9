#pragma once

#include "core/widgets/phone/phone_country.h"
#include "core/widgets/phone/phone_number.h"

#include <QObject>
#include <QQmlEngine>

#include <optional>

namespace mirvex {

// The phone field's country: the row picked by ISO code, its length limits and the numbers the field reports.
class PhoneFieldState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The code given by the country picker; "" while no country is picked.
    Q_PROPERTY(QString countryCode READ countryCode WRITE setCountryCode NOTIFY countryChanged FINAL)
    Q_PROPERTY(bool hasCountry READ hasCountry NOTIFY countryChanged FINAL)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY countryChanged FINAL)
    // A country was picked that the table lacks: the field can't take a number for it.
    Q_PROPERTY(bool unsupportedCountry READ unsupportedCountry NOTIFY countryChanged FINAL)
    Q_PROPERTY(QString isoCode READ isoCode NOTIFY countryChanged FINAL)
    Q_PROPERTY(QString dialCode READ dialCode NOTIFY countryChanged FINAL)
    Q_PROPERTY(QString flag READ flag NOTIFY countryChanged FINAL)
    Q_PROPERTY(QString flagAsset READ flagAsset NOTIFY countryChanged FINAL)
    // 0 when there is no limit.
    Q_PROPERTY(int maxLength READ maxLength NOTIFY countryChanged FINAL)
    Q_PROPERTY(int countryRowCount READ countryRowCount CONSTANT FINAL)
    // An example mobile number of the picked country (digits only); "" without one.
    Q_PROPERTY(QString exampleNumber READ exampleNumber NOTIFY countryChanged FINAL)

public:
    explicit PhoneFieldState(QObject* parent = nullptr);

    [[nodiscard]] QString countryCode() const { return m_countryCode; }
    void setCountryCode(const QString& code);
    [[nodiscard]] bool hasCountry() const { return !m_countryCode.isEmpty(); }
    [[nodiscard]] bool hasSelection() const { return m_selected.has_value(); }
    [[nodiscard]] bool unsupportedCountry() const { return hasCountry() && !hasSelection(); }
    [[nodiscard]] const std::optional<PhoneCountry>& selected() const { return m_selected; }
    [[nodiscard]] QString isoCode() const { return m_selected ? m_selected->isoCode : QString(); }
    [[nodiscard]] QString dialCode() const { return m_selected ? m_selected->dialCode : QString(); }
    [[nodiscard]] QString flag() const { return m_selected ? m_selected->flag : QString(); }
    [[nodiscard]] QString flagAsset() const;
    [[nodiscard]] int maxLength() const { return m_selected ? m_selected->maxDigits : 0; }
    [[nodiscard]] int countryRowCount() const { return static_cast<int>(phoneCountries().size()); }
    [[nodiscard]] QString exampleNumber() const;

    // The message for a typed number, or nothing when it is acceptable.
    [[nodiscard]] std::optional<QString> validationMessage(const QString& text) const;
    // The number to report for a typed text; nothing without a country row to take its code from.
    [[nodiscard]] std::optional<PhoneNumber> phoneNumberFor(const QString& text) const;

    // Script forms: "" when valid; an invalid value (countryCode "") when there is nothing to report.
    Q_INVOKABLE QString validate(const QString& text) const;
    Q_INVOKABLE mirvex::PhoneNumber numberFor(const QString& text) const;
    Q_INVOKABLE bool canReport() const { return hasSelection(); }
    // The typed number in E.164 form ("+6581234567"); "" while it is not a valid number of the country.
    Q_INVOKABLE QString formatted(const QString& text) const;

    static inline const QString kInvalidNumber = QStringLiteral("Invalid Mobile Number!");

Q_SIGNALS:
    void countryChanged();

private:
    QString m_countryCode;
    std::optional<PhoneCountry> m_selected;
};

} // namespace mirvex
