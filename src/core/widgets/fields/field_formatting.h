#pragma once

#include "core/helpers/input_formatter.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

namespace mirvex {

// The input formatters of a text field, chosen by name from the app's formatter lists.
class FieldFormatting : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Preset preset READ preset WRITE setPreset NOTIFY presetChanged FINAL)
    // Decimals of the numeric preset; negative for no limit.
    Q_PROPERTY(int decimals READ decimals WRITE setDecimals NOTIFY decimalsChanged FINAL)

public:
    enum class Preset
    {
        None,
        Numeric,
        Code,
        DenySpace,
        OrunShabaNumber,
        OrunCardNumber,
    };
    Q_ENUM(Preset)

    explicit FieldFormatting(QObject* parent = nullptr);

    [[nodiscard]] Preset preset() const { return m_preset; }
    void setPreset(Preset preset);
    [[nodiscard]] int decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    // C++ owners may pass any list; it replaces the preset.
    void setFormatters(InputFormatters formatters);
    [[nodiscard]] const InputFormatters& formatters() const { return m_formatters; }

    // Applies the formatters to one edit; answers [text, selectionStart, selectionEnd].
    Q_INVOKABLE QVariantList format(const QString& oldText, int oldStart, int oldEnd, const QString& newText,
                                    int newStart, int newEnd) const;

Q_SIGNALS:
    void presetChanged();
    void decimalsChanged();

private:
    void rebuild();

    Preset m_preset = Preset::None;
    int m_decimals = -1;
    InputFormatters m_formatters;
};

} // namespace mirvex
