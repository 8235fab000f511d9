/*
 * Checks form input and answers with a message, or with nothing when the value passes. The
 * composite validators hand an ordered list of checks to runValidations(), which stops at the
 * first failure. That order picks the message shown and also protects the later lambdas: they
 * dereference the value, which is sound only because a length check before them has already turned
 * a missing one away. Patterns are compiled on first use and then kept.
 */
#include "core/helpers/validators.h"

#include "core/helpers/validators_ecma_regex.h"
#include "core/managers/localisation/app_localizations.h"

namespace mirvex {

namespace {

const QString kWhiteSpaceMessage = QStringLiteral("Must not contain any white space.");

bool matches(const QRegularExpression& re, const QString& text)
{
    return re.match(text).hasMatch();
}

// A missing value fails whatever n is. Sizes count UTF-16 units, so an emoji outside the basic
// plane counts as two.
Validators::Message minLength(const Validators::Value& value, int n)
{
    if (!value || value->size() < n)
        return QStringLiteral("Must be longer than or equal to %1 characters").arg(n);
    return std::nullopt;
}

} // namespace

Validators::Message Validators::runValidations(const Value& value, std::initializer_list<Check> checks)
{
    // Check is a plain function pointer, so the lambdas in the list can't capture; they reach
    // their patterns because those are static locals.
    for (Check check : checks) {
        if (auto message = check(value))
            return message;
    }
    return std::nullopt;
}

Validators::Message Validators::spaceCheck(const Value& value)
{
    // White space is reported only where it touches a word character: "a b" and " a" match, while
    // "- -" passes. A missing value passes too, unlike in the checks below.
    static const QRegularExpression re = ecmaRegex(QStringLiteral("\\s\\b|\\b\\s"));
    if (value && matches(re, *value))
        return kWhiteSpaceMessage;
    return std::nullopt;
}

Validators::Message Validators::numberCheck(const Value& value)
{
    // The lookahead finds the digit, then the rest must run to the end. Since "." stops at line
    // terminators, a text with a line break fails even if it holds a digit; the two letter checks
    // behave the same way.
    static const QRegularExpression re = ecmaRegex(QStringLiteral("^(?=.*?[0-9]).{1,}$"));
    if (!value || !matches(re, *value))
        return QStringLiteral("Must contain at least one number.");
    return std::nullopt;
}

Validators::Message Validators::lowerCaseCheck(const Value& value)
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral("^(?=.*?[a-z]).{1,}$"));
    if (!value || !matches(re, *value))
        return QStringLiteral("Must contain lower case character.");
    return std::nullopt;
}

Validators::Message Validators::upperCaseCheck(const Value& value)
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral("^(?=.*?[A-Z]).{1,}$"));
    if (!value || !matches(re, *value))
        return QStringLiteral("Must contain upper case character.");
    return std::nullopt;
}

Validators::Message Validators::characterCheck(const Value& value)
{
    // No message means the letter was found, so one ASCII letter of either case is enough:
    // "1234567a" passes and "12345678" does not.
    if (!lowerCaseCheck(value) || !upperCaseCheck(value))
        return std::nullopt;
    return QStringLiteral("Must contain at least one character.");
}

Validators::Message Validators::email(const Value& value)
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral(
        "^(([^<>()[\\]\\\\.,;:\\s@\\\"]+(\\.[^<>()[\\]\\\\.,;:\\s@\\\"]+)*)|(\\\".+\\\"))@((\\[[0-9]{1,3}\\.[0-9]{1,3}"
        "\\.[0-9]{1,3}\\.[0-9]{1,3}\\])|(([a-zA-Z\\-0-9]+\\.)+[a-zA-Z]{2,}))$"));
    return runValidations(value, {[](const Value& v) { return minLength(v, 3); }, &Validators::spaceCheck,
                                  [](const Value& v) -> Message {
                                      if (!matches(re, *v))
                                          return QStringLiteral("Please enter a valid email");
                                      return std::nullopt;
                                  }});
}

Validators::Message Validators::username(const Value& value)
{
    // The pattern asks for 3 to 15 characters, more than the length check before it: "a" gets the
    // length message, "ab" the general one.
    static const QRegularExpression re = ecmaRegex(QStringLiteral("^[a-z0-9_]{3,15}$"));
    return runValidations(value, {[](const Value& v) { return minLength(v, 2); }, &Validators::spaceCheck,
                                  [](const Value& v) -> Message {
                                      if (!matches(re, *v))
                                          return QStringLiteral("Please enter a valid username");
                                      return std::nullopt;
                                  }});
}

Validators::Message Validators::ip(const Value& value)
{
    static const QRegularExpression re = ecmaRegex(QStringLiteral(
        "^(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?"
        "[0-9][0-9]?)\\.(25[0-5]|2[0-4][0-9]|[01]?[0-9][0-9]?)$"));
    return runValidations(value, {[](const Value& v) { return minLength(v, 4); }, &Validators::spaceCheck,
                                  [](const Value& v) -> Message {
                                      if (!matches(re, *v))
                                          return QStringLiteral("Please enter a valid ip");
                                      return std::nullopt;
                                  }});
}

Validators::Message Validators::password(const Value& value)
{
    // "abc" is told about its length first; "abcdefgh" gets past that and is told about the
    // missing number.
    return runValidations(value, {[](const Value& v) { return minLength(v, 8); }, &Validators::spaceCheck,
                                  &Validators::numberCheck, &Validators::characterCheck});
}

Validators::Message Validators::required(const Value& value, const AppLocalizations* localizations)
{
    // Nothing is trimmed, so a single blank counts as filled in.
    if (value && !value->isEmpty())
        return std::nullopt;
    const QString key = QStringLiteral("VALIDATIONS_REQUIRED");
    return localizations ? localizations->translate(key) : key;
}

Validators::Message Validators::labelValidator(const Value& value)
{
    static const QRegularExpression letter = ecmaRegex(QStringLiteral("[a-zA-Z]"));
    if (!value)
        return QStringLiteral("Please enter a label");
    // Length is measured without the outer blanks: " ab " fails, while "a 1" passes with three
    // characters and one ASCII letter.
    if (value->trimmed().size() >= 3 && matches(letter, *value))
        return std::nullopt;
    return QStringLiteral("Please enter a valid label");
}

Validators::Message Validators::lengthCheck(const Value& value, int n, bool force, bool trim)
{
    if (value && (trim ? value->trimmed() : *value).size() >= n)
        return std::nullopt;
    if (force)
        return QStringLiteral("Must be equal to %1 characters").arg(n);
    return QStringLiteral("Must be longer than or equal to %1 characters").arg(n);
}

bool Validators::addressValidator(const Value& value)
{
    // The message is dropped and only its absence counts: at least three characters must remain
    // after trimming.
    return !lengthCheck(value, 3, false, true);
}

} // namespace mirvex
