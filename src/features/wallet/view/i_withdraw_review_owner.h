#pragma once

#include "core/managers/di/di.h"
#include "features/home/model/constant_records.h"

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

#include <functional>

#include <QCoro/QCoroTask>

namespace mirvex {

// The withdrawal form as the review reads it, with what the wallet worked out for it.
struct WithdrawReviewForm
{
    std::optional<ConstantCoin> coin;
    QString networkKey;
    // The network's display label.
    QString networkLabel;
    // The translation key of the method's label; "form_fields_email_label" is a transfer by e-mail address.
    QString method;
    QString address;
    QString tag;
    QString email;
    // As typed, possibly with "," separators.
    QString amountText;
    // The chosen bank account's detail rows (national currencies): label key and value.
    QList<QPair<QString, QString>> bankDetails;
    // The fee and the coin it is paid in, as the wallet's fee lookup gives them.
    double fee = 0;
    QString feeCoin;
    // Whether there is a price list, and the fee coin's price in the local currency when it has one.
    bool hasPriceList = false;
    std::optional<double> feeCoinPrice;
    // The local currency's code and its coin's display precision.
    QString nativeCurrency;
    std::optional<int> nativeDigit;
};

// The outcome of a withdrawal request sent without a one-time code.
struct WithdrawRequestResult
{
    bool succeeded = false;
    // The exchange asked for a one-time code: the review hands on to the code dialog.
    bool wrongOtpCode = false;
};

// The wallet as the withdrawal dialogs reach it.
class IWithdrawReviewOwner
{
public:
    virtual ~IWithdrawReviewOwner() = default;
    // Takes the form as it is now as the one the review shows and its confirmation sends; none when it cannot be
    // sent now. `onDropped` runs, once, when the form changes behind the review: the review then closes.
    virtual std::optional<WithdrawReviewForm> openReview(std::function<void()> onDropped) = 0;
    // The review went without sending: its form is forgotten.
    virtual void closeReview() = 0;
    // Two-factor authentication is on for the user as the account holds it now.
    [[nodiscard]] virtual bool otpEnabled() const = 0;
    // Sends the reviewed withdrawal without a code; the wallet keeps the error text and reports it.
    virtual QCoro::Task<WithdrawRequestResult> withdrawAction() = 0;
    // Resets the withdrawal form and leaves the withdraw sub-screen.
    virtual void clearCoinSelection() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IWithdrawReviewOwner)
