#pragma once

#include <QList>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace mirvex {

class FieldValidation;

// A form: the fields inside it join it; it saves and validates them together.
class CustomForm : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit CustomForm(QQuickItem* parent = nullptr);
    ~CustomForm() override;

    void addField(FieldValidation* field);
    void removeField(FieldValidation* field);
    [[nodiscard]] int fieldCount() const { return static_cast<int>(m_fields.size()); }

    // Saves every field (releasing held-back messages), then validates every field; true when all are valid.
    // Validating without saving would find every held-back field valid.
    Q_INVOKABLE bool customValidate();
    Q_INVOKABLE void save();
    Q_INVOKABLE bool validate();

    // The nearest enclosing form of an item, or nullptr.
    [[nodiscard]] static CustomForm* of(QQuickItem* item);

private:
    QList<QPointer<FieldValidation>> m_fields;
};

} // namespace mirvex
