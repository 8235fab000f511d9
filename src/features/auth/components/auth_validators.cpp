/*
 * Answers QML's questions about sign-in fields by testing for an empty value first and then
 * handing the text to the shared rules, whose optional message becomes a QVariant.
 */
#include "features/auth/components/auth_validators.h"

#include "core/helpers/validators.h"
#include "core/managers/localisation/translations.h"

namespace mirvex {

namespace {

QVariant toVariant(const Validators::Message& message)
{
    return message ? QVariant(*message) : QVariant();
}

std::optional<QString> required(const QString& value)
{
    if (!value.isEmpty())
        return std::nullopt;
    return Translations::instance()->tr(QStringLiteral("VALIDATIONS_REQUIRED"));
}

} // namespace

QVariant AuthValidators::email(const QString& value) const
{
    if (auto message = required(value))
        return *message;
    return toVariant(Validators::email(value));
}

QVariant AuthValidators::password(const QString& value) const
{
    if (auto message = required(value))
        return *message;
    return toVariant(Validators::password(value));
}

QVariant AuthValidators::repeatPassword(const QString& value, const QString& password) const
{
    // The repeated text passes the password rules first, so a short "abc" typed twice gets the
    // rule's message, if there is one, and not a match.
    const QVariant message = AuthValidators::password(value);
    if (!message.isNull())
        return message;
    // The comparison is exact, case included: "Secret1" and "secret1" differ.
    if (value != password)
        return QStringLiteral("Passwords do not match");
    return {};
}

} // namespace mirvex
