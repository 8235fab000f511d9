#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>
#include <QVariant>

#include <functional>
#include <optional>

namespace mirvex {

class CustomForm;

// The validation state of one form field. Its messages are held back while the user types or taps into the
// field and released when the form is saved, so they show when the form is submitted and vanish on the next key.
class FieldValidation : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The field's item; the field joins the nearest enclosing CustomForm.
    Q_PROPERTY(QObject* field READ fieldObject WRITE setFieldObject NOTIFY fieldChanged FINAL)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged FINAL)
    // function(text) -> message, or null/undefined when the text is valid.
    Q_PROPERTY(QJSValue validator READ validator WRITE setValidator NOTIFY validatorChanged FINAL)
    // undefined lets the field decide; true never shows messages; false always shows them.
    Q_PROPERTY(QVariant skipValidation READ skipValidation WRITE setSkipValidation NOTIFY skipValidationChanged FINAL)
    Q_PROPERTY(bool showValidation READ showValidation WRITE setShowValidation NOTIFY showValidationChanged FINAL)
    Q_PROPERTY(QString messagePrefix READ messagePrefix WRITE setMessagePrefix NOTIFY messagePrefixChanged FINAL)
    Q_PROPERTY(bool heldBack READ heldBack NOTIFY heldBackChanged FINAL)
    // The message shown under the field, prefixed; "" when none shows.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorMessageChanged FINAL)

public:
    using Validator = std::function<std::optional<QString>(const QString&)>;

    explicit FieldValidation(QObject* parent = nullptr);
    ~FieldValidation() override;

    [[nodiscard]] QQuickItem* field() const { return m_field; }
    void setField(QQuickItem* field);
    [[nodiscard]] QObject* fieldObject() const { return m_field; }
    void setFieldObject(QObject* field) { setField(qobject_cast<QQuickItem*>(field)); }
    [[nodiscard]] QString text() const { return m_text; }
    void setText(const QString& text);
    [[nodiscard]] QJSValue validator() const { return m_jsValidator; }
    void setValidator(const QJSValue& validator);
    // C++ owners pass a function; it replaces a script validator.
    void setValidatorFunction(Validator validator);
    [[nodiscard]] QVariant skipValidation() const { return m_skipValidation; }
    void setSkipValidation(const QVariant& skip);
    [[nodiscard]] bool showValidation() const { return m_showValidation; }
    void setShowValidation(bool show);
    [[nodiscard]] QString messagePrefix() const { return m_prefix; }
    void setMessagePrefix(const QString& prefix);
    [[nodiscard]] bool heldBack() const { return m_heldBack; }
    [[nodiscard]] QString errorMessage() const { return m_message; }
    [[nodiscard]] bool hasError() const { return !m_message.isEmpty(); }

    // The user edited the text (call after the owner's change handler has run): holds the message back.
    Q_INVOKABLE void edited(const QString& text);
    // The user tapped the field (call before the owner's tap handler runs): holds the message back.
    Q_INVOKABLE void tapped();
    // The form saves: releases the message.
    Q_INVOKABLE void save();
    // Runs the validator and shows its message; true when the field is valid.
    Q_INVOKABLE bool validate();

    // The validator's answer under the current hold-back, without the prefix.
    [[nodiscard]] std::optional<QString> answer() const;

    // The form is going away.
    void leaveForm(CustomForm* form);

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void fieldChanged();
    void textChanged();
    void validatorChanged();
    void skipValidationChanged();
    void showValidationChanged();
    void messagePrefixChanged();
    void heldBackChanged();
    void errorMessageChanged();

private:
    void setHeldBack(bool heldBack);
    void refresh();
    void setMessage(const std::optional<QString>& message);
    void joinForm();

    QPointer<QQuickItem> m_field;
    QPointer<CustomForm> m_form;
    QString m_text;
    QJSValue m_jsValidator;
    Validator m_validator;
    QVariant m_skipValidation;
    bool m_showValidation = true;
    QString m_prefix = QStringLiteral("⚠ ");
    bool m_heldBack = true;
    // Set by the first edit or validation: from then on every change re-validates.
    bool m_autovalidate = false;
    QString m_message;
};

} // namespace mirvex
