#pragma once

#include "core/managers/dialog/otp_dialog_types.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The six-digit input's link to the view model that owns a purpose's code: mirrors the owner's code and error,
// writes typed text back, and submits once the code is complete. Without an owner the code is kept here.
class OtpCodeInput : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int purpose READ purpose WRITE setPurpose NOTIFY purposeChanged FINAL)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged FINAL)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged FINAL)
    // The owner's message, "Invalid OTP Code" when it holds none.
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorChanged FINAL)
    Q_PROPERTY(bool loading READ isLoading NOTIFY loadingChanged FINAL)
    // Whether a complete code submits at once (not for enableOtp and apiKey).
    Q_PROPERTY(bool submitsOnComplete READ submitsOnComplete NOTIFY purposeChanged FINAL)
    Q_PROPERTY(bool hasOwner READ hasOwner NOTIFY purposeChanged FINAL)
    // The last step of switching two-factor authentication on: its own button sends the code.
    Q_PROPERTY(bool enableStep READ isEnableStep NOTIFY purposeChanged FINAL)
    // While true (the input's dialog is the topmost one), returning to the app offers a code from the clipboard.
    Q_PROPERTY(bool offersClipboard READ offersClipboard WRITE setOffersClipboard NOTIFY offersClipboardChanged FINAL)

public:
    static constexpr int kLength = 6;

    explicit OtpCodeInput(QObject* parent = nullptr);

    [[nodiscard]] int purpose() const { return m_purpose; }
    void setPurpose(int purpose);
    [[nodiscard]] QString code() const;
    void setCode(const QString& code);
    [[nodiscard]] bool hasError() const;
    [[nodiscard]] QString errorMessage() const;
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] bool submitsOnComplete() const;
    [[nodiscard]] bool hasOwner() const { return m_owner != nullptr; }
    [[nodiscard]] bool isEnableStep() const { return m_purpose == OtpDialogTypes::enableOtp; }
    [[nodiscard]] bool offersClipboard() const { return m_offersClipboard; }
    void setOffersClipboard(bool offers);

    // The field's text changed by typing or pasting: digits only, at most six; six submit once.
    Q_INVOKABLE void edit(const QString& text);
    // Runs the owner's action for the complete code; ignored while one runs or when the code is not complete.
    Q_INVOKABLE void submit();
    // Empties the code and clears the error through the owner.
    Q_INVOKABLE void reset();
    // Offers a code of exactly six digits found on the clipboard (other characters dropped); confirming the offer
    // enters it like typing would.
    Q_INVOKABLE void offerClipboard();

Q_SIGNALS:
    void purposeChanged();
    void codeChanged();
    void errorChanged();
    void loadingChanged();
    void offersClipboardChanged();

private Q_SLOTS:
    void onOwnerCodeChanged();
    void onOwnerErrorChanged();
    void onOwnerBusyChanged();

private:
    void bindOwner();
    void setLoading(bool loading);
    [[nodiscard]] QObject* ownerObject() const;

    int m_purpose = -1;
    IOtpCodeOwner* m_owner = nullptr;
    QPointer<QObject> m_ownerObject;
    QString m_localCode;
    bool m_loading = false;
    bool m_offersClipboard = false;
};

} // namespace mirvex
