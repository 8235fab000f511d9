/*
 * Rewrites edited text through chains of formatters and keeps the selection in step. The filters
 * and the length limit work out which ranges to cut, and removeRanges cuts them and moves the
 * selection. TextFieldHelpers builds the ready-made chains, where order matters because each
 * formatter sees the text left by the one before.
 */
#include "core/helpers/input_formatter.h"

#include "core/helpers/validators_ecma_regex.h"

#include <QFontMetricsF>

#include <cmath>

namespace mirvex {

namespace {

// Half-open text offsets: start is cut, end is kept. Lists of ranges must be ascending and must
// not overlap, as removeRanges and mapPosition walk them once from the left.
struct Range
{
    qsizetype start;
    qsizetype end;
};

// A position in the old text moved onto the text that is left once `removed` is cut out.
int mapPosition(int position, const std::vector<Range>& removed)
{
    // With {2, 4} cut, position 5 moves to 3, position 3 lies inside the cut and lands on its
    // start at 2, and position 2 stays.
    qsizetype shift = 0;
    for (const Range& r : removed) {
        if (position >= r.end)
            shift += r.end - r.start;
        else if (position > r.start)
            shift += position - r.start;
    }
    return static_cast<int>(position - shift);
}

TextEditingValue removeRanges(const TextEditingValue& value, const std::vector<Range>& removed)
{
    if (removed.empty())
        return value;
    TextEditingValue out;
    qsizetype last = 0;
    for (const Range& r : removed) {
        out.text += value.text.mid(last, r.start - last);
        last = r.end;
    }
    out.text += value.text.mid(last);
    out.selectionStart = mapPosition(value.selectionStart, removed);
    out.selectionEnd = mapPosition(value.selectionEnd, removed);
    return out;
}

} // namespace

TextEditingValue applyFormatters(const InputFormatters& formatters, const TextEditingValue& oldValue,
                                 const TextEditingValue& newValue)
{
    TextEditingValue value = newValue;
    // The value is passed along the chain, but every formatter gets the same oldValue, the text
    // before the edit.
    for (const auto& f : formatters)
        value = f->formatEditUpdate(oldValue, value);
    return value;
}

FilteringTextInputFormatter::FilteringTextInputFormatter(QRegularExpression pattern, bool allow)
    : m_pattern(std::move(pattern)), m_allow(allow)
{}

std::shared_ptr<const IInputFormatter> FilteringTextInputFormatter::allow(const QString& ecmaPattern)
{
    return std::make_shared<FilteringTextInputFormatter>(ecmaRegex(ecmaPattern), true);
}

std::shared_ptr<const IInputFormatter> FilteringTextInputFormatter::deny(const QString& ecmaPattern)
{
    return std::make_shared<FilteringTextInputFormatter>(ecmaRegex(ecmaPattern), false);
}

std::shared_ptr<const IInputFormatter> FilteringTextInputFormatter::digitsOnly()
{
    return allow(QStringLiteral("[0-9]"));
}

TextEditingValue FilteringTextInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                               const TextEditingValue& newValue) const
{
    std::vector<Range> matches;
    auto it = m_pattern.globalMatch(newValue.text);
    while (it.hasNext()) {
        const auto m = it.next();
        // A pattern may match the empty string; such a match has nothing to cut or keep.
        if (m.capturedLength() > 0)
            matches.push_back({m.capturedStart(), m.capturedEnd()});
    }
    if (!m_allow)
        return removeRanges(newValue, matches);
    // Allow: everything between the matches goes.
    std::vector<Range> removed;
    // With [0-9] on "1a2" the matches are {0, 1} and {2, 3}, so {1, 2} is cut and "12" is left.
    // Without a match the whole text goes.
    qsizetype last = 0;
    for (const Range& m : matches) {
        if (m.start > last)
            removed.push_back({last, m.start});
        last = m.end;
    }
    if (last < newValue.text.size())
        removed.push_back({last, newValue.text.size()});
    return removeRanges(newValue, removed);
}

TextEditingValue LengthLimitingTextInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                                    const TextEditingValue& newValue) const
{
    // A negative limit means no limit. The length counts UTF-16 units.
    if (m_maxLength < 0 || newValue.text.size() <= m_maxLength)
        return newValue;
    return removeRanges(newValue, {Range{m_maxLength, newValue.text.size()}});
}

TextEditingValue CommaToDotFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) const
{
    TextEditingValue out = newValue;
    // One character replaces one character, so the copied selection still fits.
    out.text.replace(QLatin1Char(','), QLatin1Char('.'));
    return out;
}

QString CustomRegex::decimalForce(int n)
{
    // Without decimals the dot is left out too. With n = 2 the pattern keeps "12.34" of "12.345";
    // with 0 it keeps "12". Text such as ".5" has no match, because a digit must come first.
    if (n == 0)
        return QStringLiteral("^\\d+");
    return QStringLiteral("^\\d+\\.?\\d{0,%1}").arg(n);
}

InputFormatters TextFieldHelpers::numericFormatter(std::optional<int> decimals)
{
    InputFormatters list{std::make_shared<CommaToDotFormatter>(),
                         FilteringTextInputFormatter::allow(CustomRegex::numerical()),
                         FilteringTextInputFormatter::deny(CustomRegex::zeroLeadInt())};
    // Added last because the pattern is anchored at the start of the text: it must see what the
    // other filters have left, and what follows its match is cut.
    if (decimals)
        list.push_back(FilteringTextInputFormatter::allow(CustomRegex::decimalForce(*decimals)));
    return list;
}

InputFormatters TextFieldHelpers::codeFormatter()
{
    return {FilteringTextInputFormatter::allow(CustomRegex::numerical())};
}

InputFormatters TextFieldHelpers::denySpace()
{
    return {FilteringTextInputFormatter::deny(QStringLiteral("\\s"))};
}

InputFormatters TextFieldHelpers::orunShabaNumber()
{
    // Digits are filtered first, so separators in pasted text do not use up the 27 places.
    return {FilteringTextInputFormatter::digitsOnly(), std::make_shared<LengthLimitingTextInputFormatter>(27)};
}

InputFormatters TextFieldHelpers::orunCardNumber()
{
    return {std::make_shared<LengthLimitingTextInputFormatter>(16)};
}

QString TextFieldHelpers::calculateTextSpace(const QString& text, const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal space = metrics.horizontalAdvance(QLatin1Char(' '));
    // A font with no width for the space would mean a division by zero below.
    if (text.isEmpty() || space <= 0)
        return {};
    // Rounded to the nearest whole space: a text 42 wide with spaces 4 wide gives 10.5, so 11
    // spaces.
    const auto count = static_cast<qsizetype>(std::round(metrics.horizontalAdvance(text) / space));
    return QString(count, QLatin1Char(' '));
}

} // namespace mirvex
