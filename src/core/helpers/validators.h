#pragma once

#include <QString>

#include <optional>

namespace mirvex {

class AppLocalizations;

// Field validators: each gives the message to show under the field, or nothing when the value is valid.
// The messages are English texts; only `required` is translated.
class Validators
{
public:
    using Value = std::optional<QString>;
    using Message = std::optional<QString>;

    [[nodiscard]] static Message email(const Value& value);
    [[nodiscard]] static Message username(const Value& value);
    [[nodiscard]] static Message ip(const Value& value);
    [[nodiscard]] static Message password(const Value& value);
    [[nodiscard]] static Message labelValidator(const Value& value);
    // Without localisations the key itself is the message.
    [[nodiscard]] static Message required(const Value& value, const AppLocalizations* localizations);
    [[nodiscard]] static Message lengthCheck(const Value& value, int n, bool force = false, bool trim = false);
    [[nodiscard]] static bool addressValidator(const Value& value);

    // The prefix a form shows in front of every validation message.
    [[nodiscard]] static QString shown(const QString& message) { return QStringLiteral("⚠ ") + message; }

private:
    using Check = Message (*)(const Value&);
    [[nodiscard]] static Message runValidations(const Value& value, std::initializer_list<Check> checks);
    [[nodiscard]] static Message spaceCheck(const Value& value);
    [[nodiscard]] static Message numberCheck(const Value& value);
    [[nodiscard]] static Message characterCheck(const Value& value);
    [[nodiscard]] static Message upperCaseCheck(const Value& value);
    [[nodiscard]] static Message lowerCaseCheck(const Value& value);
};

} // namespace mirvex
