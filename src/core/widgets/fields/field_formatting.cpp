/*
 * Holds a list of input formatters and runs single edits through it. Changing the preset or the
 * decimals rebuilds the list, while setFormatters replaces it directly until the next rebuild. The
 * text and selection stay with the caller, which passes the old and new values to format.
 */
#include "core/widgets/fields/field_formatting.h"

namespace mirvex {

FieldFormatting::FieldFormatting(QObject* parent) : QObject(parent) {}

void FieldFormatting::setPreset(Preset preset)
{
    if (m_preset == preset)
        return;
    m_preset = preset;
    rebuild();
    Q_EMIT presetChanged();
}

void FieldFormatting::setDecimals(int decimals)
{
    if (m_decimals == decimals)
        return;
    m_decimals = decimals;
    // Runs under every preset, though only Numeric reads the decimals, so it also replaces a list
    // given to setFormatters.
    rebuild();
    Q_EMIT decimalsChanged();
}

void FieldFormatting::setFormatters(InputFormatters formatters)
{
    // The preset keeps its value, so setting that same preset again returns early and does not
    // restore its list.
    m_formatters = std::move(formatters);
}

QVariantList FieldFormatting::format(const QString& oldText, int oldStart, int oldEnd, const QString& newText,
                                     int newStart, int newEnd) const
{
    const TextEditingValue result =
        applyFormatters(m_formatters, {oldText, oldStart, oldEnd}, {newText, newStart, newEnd});
    return {result.text, result.selectionStart, result.selectionEnd};
}

void FieldFormatting::rebuild()
{
    switch (m_preset) {
    case Preset::None:
        m_formatters.clear();
        break;
    case Preset::Numeric:
        // Zero is passed on as a real limit; only a negative number becomes nullopt.
        m_formatters =
            TextFieldHelpers::numericFormatter(m_decimals >= 0 ? std::optional<int>(m_decimals) : std::nullopt);
        break;
    case Preset::Code:
        m_formatters = TextFieldHelpers::codeFormatter();
        break;
    case Preset::DenySpace:
        m_formatters = TextFieldHelpers::denySpace();
        break;
    case Preset::OrunShabaNumber:
        m_formatters = TextFieldHelpers::orunShabaNumber();
        break;
    case Preset::OrunCardNumber:
        m_formatters = TextFieldHelpers::orunCardNumber();
        break;
    }
}

} // namespace mirvex
