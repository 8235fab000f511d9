#pragma once

#include "core/managers/dialog/otp_dialog_types.h"
#include "features/wallet/view/dialogs/i_deposit_wallet_owner.h"
#include "features/wallet/view/i_withdraw_review_owner.h"

#include <QMetaObject>
#include <QPointer>

#include <memory>

namespace mirvex {

class DialogRoute;
class WalletViewModel;

// The app's wallet view model as the deposit and withdrawal dialogs reach it.
class WalletDialogOwner : public IDepositWalletOwner, public IWithdrawReviewOwner
{
public:
    ~WalletDialogOwner() override;
    QCoro::Task<std::optional<QString>> generateWallet() override;
    bool claimTagWarning() override;
    std::optional<WithdrawReviewForm> openReview(std::function<void()> onDropped) override;
    void closeReview() override;
    [[nodiscard]] bool otpEnabled() const override;
    QCoro::Task<WithdrawRequestResult> withdrawAction() override;
    void clearCoinSelection() override;

    // What the review shows of a wallet's form.
    [[nodiscard]] static WithdrawReviewForm formOf(const WalletViewModel& wallet, const WithdrawalForm& form);

private:
    QMetaObject::Connection m_dropped;
};

// The withdrawal's one-time code: the wallet view model holds it; a complete code sends the withdrawal and closes
// the code dialog it was typed in, unless the code was wrong.
class WithdrawOtpOwner : public IOtpCodeOwner
{
public:
    QObject* otpObject() override;
    void submitOtp() override;
    void setOtpDefault() override;

private:
    static QCoro::Task<> submit(QPointer<WalletViewModel> wallet, QPointer<DialogRoute> dialog);
};

// The withdrawal purpose is the wallet's; the others stay with the resolver before it.
class WalletOtpOwnerResolver : public IOtpOwnerResolver
{
public:
    explicit WalletOtpOwnerResolver(std::shared_ptr<IOtpOwnerResolver> next);
    [[nodiscard]] IOtpCodeOwner* owner(OtpDialogTypes type) override;

private:
    std::shared_ptr<IOtpOwnerResolver> m_next;
    WithdrawOtpOwner m_withdraw;
};

} // namespace mirvex
