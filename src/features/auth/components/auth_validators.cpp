#include "features/auth/components/auth_validators.h"

#include "core/helpers/validators.h"

namespace mirvex {

namespace {

QVariant toVariant(const Validators::Message& message)
{
    return message ? QVariant(*message) : QVariant();
}

} // namespace

QVariant AuthValidators::email(const QString& value) const
{
    return toVariant(Validators::email(value));
}

QVariant AuthValidators::password(const QString& value) const
{
    return toVariant(Validators::password(value));
}

} // namespace mirvex
