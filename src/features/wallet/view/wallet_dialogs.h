#pragma once

#include "features/wallet/view/i_withdraw_review_owner.h"

#include <QUrl>

#include <QCoro/QCoroTask>

namespace mirvex {

// What the withdrawal review shows, worked out from the form.
struct WithdrawReviewTexts
{
    // The amount with the fee when it is paid in the same coin, and the coin's code.
    QString total;
    QString fee;
    QString localValue;
    bool sameCoin = false;
    bool isEmail = false;
    // "IRT": the message and the amount box only.
    bool isIrt = false;
    bool isFiat = false;
    QString destination;
    QString coinFullname;
    QString networkLabel;
    bool showTag = false;
    QString tag;
};

// The dialogs of the withdrawal flow.
class WalletDialogs
{
public:
    // True when the confirmation went on to the one-time-code dialog; false when cancelled, dismissed or sent.
    static QCoro::Task<bool> withdrawReview();
    // The notice after a withdrawal request: it waits for the e-mailed confirmation. The form is reset after it.
    static QCoro::Task<bool> confirmEmail();

    [[nodiscard]] static WithdrawReviewTexts reviewTexts(const WithdrawReviewForm& form);
    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

} // namespace mirvex
