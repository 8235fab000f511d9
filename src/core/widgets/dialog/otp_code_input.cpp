/*
 * Ties a one-time-code field to an owner object looked up by purpose. Setting the purpose resolves
 * the owner and connects its property notifications to the slots here; from then on code and error
 * are read from the owner's properties on demand, not cached. Typed text passes through edit,
 * which filters it, stores it and may submit. Loading lasts from submit until an owner
 * notification or a reset ends it. With no owner the code lives in m_localCode and submit does
 * nothing.
 */
#include "otp_code_input.h"

#include "core/managers/dialog/i_dialog_builder.h"
#include "core/widgets/buttons/clipboard_helper.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QRegularExpression>

namespace mirvex {

namespace {

// Gives an invalid property for a null object or an unknown name. Its hasNotifySignal() is false,
// so callers need no other test before connecting.
QMetaProperty propertyOf(const QObject* object, const char* name)
{
    if (!object)
        return {};
    const QMetaObject* meta = object->metaObject();
    const int index = meta->indexOfProperty(name);
    return index < 0 ? QMetaProperty() : meta->property(index);
}

bool isMissingText(const QString& text)
{
    // The word "null" in any letter case counts as no message, so such text never reaches the
    // user.
    return text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}

QString digitsOnly(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        // Accepts ASCII digits only; QChar::isDigit would also let digits of other scripts
        // through. "12a-34 567" becomes "1234567" here and is cut to "123456" below.
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            out.append(c);
    }
    return out.left(OtpCodeInput::kLength);
}

// Both parameters are taken by value so that the coroutine owns its copies. The QPointer turns
// null if the input is destroyed while the dialog is still open.
QCoro::Task<> enterCode(QPointer<OtpCodeInput> input, QString code)
{
    if (input)
        input->edit(code);
    co_return;
}

} // namespace

OtpCodeInput::OtpCodeInput(QObject* parent) : QObject(parent)
{
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive && m_offersClipboard)
            offerClipboard();
    });
}

void OtpCodeInput::setOffersClipboard(bool offers)
{
    if (m_offersClipboard == offers)
        return;
    m_offersClipboard = offers;
    Q_EMIT offersClipboardChanged();
}

void OtpCodeInput::setPurpose(int purpose)
{
    if (m_purpose == purpose)
        return;
    m_purpose = purpose;
    // Must come before the signals: their handlers read code and error through the new owner.
    bindOwner();
    Q_EMIT purposeChanged();
    Q_EMIT codeChanged();
    Q_EMIT errorChanged();
}

void OtpCodeInput::bindOwner()
{
    // Without this, a former owner's notifications would still end the loading state of the new
    // one.
    if (m_ownerObject)
        disconnect(m_ownerObject.data(), nullptr, this, nullptr);
    m_owner = nullptr;
    m_ownerObject = nullptr;
    // The initial -1, or any other number outside login to apiKey, leaves the input without an
    // owner and never reaches the cast below.
    if (m_purpose < OtpDialogTypes::login || m_purpose > OtpDialogTypes::apiKey)
        return;
    const auto resolver = DI::safeGetI<IOtpOwnerResolver>();
    m_owner = resolver ? resolver->owner(static_cast<OtpDialogTypes>(m_purpose)) : nullptr;
    m_ownerObject = m_owner ? m_owner->otpObject() : nullptr;
    if (!m_ownerObject)
        return;
    // The owner's properties are known only by name at run time, so the connections are made from
    // meta-methods. That works only while the handlers stay declared as slots under exactly these
    // names. An owner lacking a property or its notify signal just goes without that connection.
    const QMetaObject* self = metaObject();
    const QMetaMethod codeSlot = self->method(self->indexOfSlot("onOwnerCodeChanged()"));
    const QMetaMethod errorSlot = self->method(self->indexOfSlot("onOwnerErrorChanged()"));
    const QMetaProperty code = propertyOf(m_ownerObject, "otpCode");
    if (code.hasNotifySignal())
        connect(m_ownerObject.data(), code.notifySignal(), this, codeSlot);
    // The owner's operation ending is its answer, whatever the answer says.
    const QMetaProperty busy = propertyOf(m_ownerObject, "busy");
    if (busy.hasNotifySignal())
        connect(m_ownerObject.data(), busy.notifySignal(), this,
                self->method(self->indexOfSlot("onOwnerBusyChanged()")));
    for (const char* name : {"otpError", "otpErrorMessage"}) {
        const QMetaProperty p = propertyOf(m_ownerObject, name);
        if (p.hasNotifySignal())
            connect(m_ownerObject.data(), p.notifySignal(), this, errorSlot);
    }
}

QObject* OtpCodeInput::ownerObject() const
{
    return m_ownerObject.data();
}

QString OtpCodeInput::code() const
{
    if (QObject* owner = ownerObject())
        return owner->property("otpCode").toString();
    return m_localCode;
}

void OtpCodeInput::setCode(const QString& code)
{
    if (code == this->code())
        return;
    if (QObject* owner = ownerObject()) {
        owner->setProperty("otpCode", code);
        return; // the owner's notification reaches onOwnerCodeChanged
    }
    m_localCode = code;
    Q_EMIT codeChanged();
}

bool OtpCodeInput::hasError() const
{
    const QObject* owner = ownerObject();
    return owner && owner->property("otpError").toBool();
}

QString OtpCodeInput::errorMessage() const
{
    const QObject* owner = ownerObject();
    const QString message = owner ? owner->property("otpErrorMessage").toString() : QString();
    return isMissingText(message) ? QStringLiteral("Invalid OTP Code") : message;
}

bool OtpCodeInput::submitsOnComplete() const
{
    return m_purpose != OtpDialogTypes::enableOtp && m_purpose != OtpDialogTypes::apiKey;
}

void OtpCodeInput::edit(const QString& text)
{
    const QString digits = digitsOnly(text);
    // Compared before setCode, which changes what code() returns. Going from "12345" to "123456"
    // submits, while "123456x" after "123456" filters to the same digits and does not submit
    // again.
    const bool changed = digits != code();
    setCode(digits);
    if (changed && digits.size() == kLength && submitsOnComplete())
        submit();
}

void OtpCodeInput::submit()
{
    if (m_loading || code().size() != kLength || m_purpose == OtpDialogTypes::apiKey)
        return;
    if (!m_owner)
        return;
    // The owner reports the end of its work by ending its busy state, by changing the code or the error (a wrong
    // code empties the field), or by closing the dialog.
    setLoading(true);
    // Called after loading is set, so an owner that answers within this call can end it. In the
    // reverse order loading would be switched on after the answer and stay on.
    m_owner->submitOtp();
}

void OtpCodeInput::reset()
{
    setLoading(false);
    if (m_owner) {
        m_owner->setOtpDefault();
        return;
    }
    setCode(QString());
}

void OtpCodeInput::offerClipboard()
{
    QString digits = ClipboardHelper::text();
    digits.remove(QRegularExpression(QStringLiteral("\\D")));
    // Unlike edit, a longer run of digits is not cut: "123-456" is offered as 123456, but seven
    // digits offer nothing.
    if (digits.size() != kLength)
        return;
    const auto builder = DI::safeGetI<IDialogBuilder>();
    if (!builder)
        return;
    TextDialogOptions options;
    options.text = QStringLiteral("Do you want to copy \"") + digits + QStringLiteral("\" as the OTP code?");
    options.translated = false;
    options.buttonText = QStringLiteral("confirm_text");
    options.cancelText = QStringLiteral("CANCEL");
    // The digits are bound now, so the code entered is the one the dialog shows, even if the
    // clipboard changes meanwhile.
    options.actionCallback = std::bind(&enterCode, QPointer<OtpCodeInput>(this), digits);
    auto offer = builder->textDialog(std::move(options));
    Q_UNUSED(offer)
}

void OtpCodeInput::onOwnerCodeChanged()
{
    setLoading(false);
    Q_EMIT codeChanged();
}

void OtpCodeInput::onOwnerBusyChanged()
{
    QObject* owner = ownerObject();
    // Only the end of busy during a submit matters; busy switching on, or changing outside a
    // submit, is ignored.
    if (!m_loading || !owner || owner->property("busy").toBool())
        return;
    setLoading(false);
    // Emptying the field also lets the same six digits count as a change in edit, so they can be
    // submitted again.
    setCode(QString());
}

void OtpCodeInput::onOwnerErrorChanged()
{
    setLoading(false);
    Q_EMIT errorChanged();
}

void OtpCodeInput::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

} // namespace mirvex
