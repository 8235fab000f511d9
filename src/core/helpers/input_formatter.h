#pragma once

#include <QFont>
#include <QRegularExpression>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace mirvex {

// A text field's value: its text and its selection (start == end is the caret), in UTF-16 units.
struct TextEditingValue
{
    QString text;
    int selectionStart = 0;
    int selectionEnd = 0;

    bool operator==(const TextEditingValue&) const = default;
};

// Rewrites one edit of a text field: given the old and the new value, returns the value to show.
class IInputFormatter
{
public:
    virtual ~IInputFormatter() = default;
    [[nodiscard]] virtual TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                            const TextEditingValue& newValue) const = 0;
};

using InputFormatters = std::vector<std::shared_ptr<const IInputFormatter>>;

// Applies the formatters in order, each to the previous one's result.
[[nodiscard]] TextEditingValue applyFormatters(const InputFormatters& formatters, const TextEditingValue& oldValue,
                                               const TextEditingValue& newValue);

// Keeps only what matches the pattern (allow) or removes what matches it (deny); the selection follows the
// kept text.
class FilteringTextInputFormatter : public IInputFormatter
{
public:
    FilteringTextInputFormatter(QRegularExpression pattern, bool allow);
    static std::shared_ptr<const IInputFormatter> allow(const QString& ecmaPattern);
    static std::shared_ptr<const IInputFormatter> deny(const QString& ecmaPattern);
    static std::shared_ptr<const IInputFormatter> digitsOnly();

    [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const override;

private:
    QRegularExpression m_pattern;
    bool m_allow;
};

// Keeps the first `maxLength` UTF-16 units of the new text.
class LengthLimitingTextInputFormatter : public IInputFormatter
{
public:
    explicit LengthLimitingTextInputFormatter(int maxLength) : m_maxLength(maxLength) {}
    [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const override;

private:
    int m_maxLength;
};

// Decimal commas typed on some keyboards become points.
class CommaToDotFormatter : public IInputFormatter
{
public:
    [[nodiscard]] TextEditingValue formatEditUpdate(const TextEditingValue& oldValue,
                                                    const TextEditingValue& newValue) const override;
};

// The shared input patterns (ECMAScript syntax).
class CustomRegex
{
public:
    [[nodiscard]] static QString numerical() { return QStringLiteral("(^\\d*\\.?\\d*)"); }
    [[nodiscard]] static QString zeroLeadInt() { return QStringLiteral("^0[^.]"); }
    [[nodiscard]] static QString decimalForce(int n);
};

// The formatter lists the app's fields use.
class TextFieldHelpers
{
public:
    [[nodiscard]] static InputFormatters numericFormatter(std::optional<int> decimals = std::nullopt);
    [[nodiscard]] static InputFormatters codeFormatter();
    [[nodiscard]] static InputFormatters denySpace();
    [[nodiscard]] static InputFormatters orunShabaNumber();
    [[nodiscard]] static InputFormatters orunCardNumber();
    // As many spaces as take the text's width in the font.
    [[nodiscard]] static QString calculateTextSpace(const QString& text, const QFont& font);
};

} // namespace mirvex
