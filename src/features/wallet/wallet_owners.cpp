/*
 * Lets the deposit, withdrawal review and one-time-code dialogs act on the app's wallet view model
 * without keeping a pointer to it. The view model is looked up again for each call, and a missing
 * one gives a null, false or empty answer, or an error text. A review runs from openReview() to
 * closeReview(), or until the wallet drops it. The withdrawal is sent by withdrawAction() with an
 * empty code, or by submitOtp() with the typed one.
 */
#include "features/wallet/wallet_owners.h"

#include "core/managers/network/failure_text.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/model/fiat_deposit_rules.h"
#include "features/wallet/model/wallet_helpers.h"
#include "features/wallet/view/wallet_dialogs.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

namespace {

WalletViewModel* wallet()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<WalletViewModel>() ? list.get<WalletViewModel>() : nullptr;
}

QList<QPair<QString, QString>> bankDetails(const std::optional<BankAccount>& account)
{
    if (!account)
        return {};
    QList<QPair<QString, QString>> rows;
    for (const BankDetailRow& row : FiatDepositRules::bankDetailItems(&*account, nullptr))
        rows.append({row.labelKey, row.value});
    return rows;
}

} // namespace

// The drop callback captures this but is connected with the view model as its context, so it would
// outlive the owner and call into a destroyed object without this disconnect.
WalletDialogOwner::~WalletDialogOwner()
{
    QObject::disconnect(m_dropped);
}

WithdrawReviewForm WalletDialogOwner::formOf(const WalletViewModel& vm, const WithdrawalForm& form)
{
    const TransactFee fee = WithdrawalRules::transactFee(form);
    WithdrawReviewForm review;
    review.coin = form.coin;
    review.networkKey = form.network.value_or(QString());
    review.networkLabel = WalletHelpers::getNetworkLabelByKey(form.network);
    review.method = form.method;
    review.address = form.addressText;
    review.tag = form.tagText;
    review.email = form.emailText;
    review.amountText = form.amountText;
    review.bankDetails = bankDetails(form.bankAccount);
    review.fee = fee.fee.toDouble();
    review.feeCoin = fee.feeCoin.value_or(QString());
    const auto& prices = vm.coinPrices();
    // Tells prices that are absent altogether from a list that lacks the fee coin; feeCoinPrice
    // keeps its default in both cases.
    review.hasPriceList = prices.has_value();
    if (prices) {
        for (const SinglePriceResponse& p : *prices) {
            // The match is on the fee's coin, not the withdrawn one, and ignores case, so "usdt"
            // finds "USDT". The loop runs on after a hit, so the last match counts.
            if (p.coin.compare(review.feeCoin, Qt::CaseInsensitive) == 0)
                review.feeCoinPrice = p.price;
        }
    }
    review.nativeCurrency = ThemeProvider::formattedNativeCur();
    if (const ConstantCoin* native = CoinListHelper::findCoin(vm.coins(), review.nativeCurrency))
        review.nativeDigit = ConstantCoinExtension::digit(*native);
    return review;
}

QCoro::Task<std::optional<QString>> WalletDialogOwner::generateWallet()
{
    QPointer<WalletViewModel> vm(wallet());
    // An empty optional means success to the caller, so a missing view model has to answer with a
    // text.
    if (!vm)
        co_return QStringLiteral("Undetermined Error Message");
    auto pending = vm->generateWallet();
    const ResponseModel<AnyModel> answer = co_await std::move(pending);
    if (!answer.error())
        co_return std::nullopt;
    co_return failureText(answer.error());
}

bool WalletDialogOwner::claimTagWarning()
{
    WalletViewModel* vm = wallet();
    return vm && vm->claimTagWarning();
}

std::optional<WithdrawReviewForm> WalletDialogOwner::openReview(std::function<void()> onDropped)
{
    // Cuts the callback of an earlier review that was never closed, so one drop cannot run two
    // callbacks.
    QObject::disconnect(m_dropped);
    WalletViewModel* vm = wallet();
    if (!vm)
        return std::nullopt;
    const std::optional<WithdrawalForm> reviewed = vm->beginReview();
    if (!reviewed)
        return std::nullopt;
    // Connected only once beginReview() has returned a form, so a review that did not start leaves
    // no callback behind.
    m_dropped = QObject::connect(vm, &WalletViewModel::reviewDropped, vm, [this, onDropped = std::move(onDropped)] {
        // Disconnecting first makes the callback run once. Done after onDropped(), it would also
        // cut the connection of a new review opened from there. Qt keeps the running lambda alive,
        // so its captures stay valid.
        QObject::disconnect(m_dropped);
        if (onDropped)
            onDropped();
    });
    return formOf(*vm, *reviewed);
}

void WalletDialogOwner::closeReview()
{
    // Comes before endReview(), so a drop signalled while the review ends does not reach
    // onDropped.
    QObject::disconnect(m_dropped);
    if (WalletViewModel* vm = wallet())
        vm->endReview();
}

bool WalletDialogOwner::otpEnabled() const
{
    const WalletViewModel* vm = wallet();
    return vm && vm->otpEnabled();
}

QCoro::Task<WithdrawRequestResult> WalletDialogOwner::withdrawAction()
{
    QPointer<WalletViewModel> vm(wallet());
    if (!vm)
        co_return WithdrawRequestResult{};
    auto pending = vm->sendWithdrawal(QString());
    const WithdrawOutcome outcome = co_await std::move(pending);
    // Success needs both no error and no refusal: a refused withdrawal without an error still
    // gives false.
    co_return WithdrawRequestResult{!outcome.error && !outcome.refused, outcome.otpError};
}

void WalletDialogOwner::clearCoinSelection()
{
    if (WalletViewModel* vm = wallet())
        vm->clearCoinSelection();
}

QObject* WithdrawOtpOwner::otpObject()
{
    return wallet();
}

void WithdrawOtpOwner::submitOtp()
{
    WalletViewModel* vm = wallet();
    // A code submitted while a withdrawal is running is ignored, so it cannot start a second
    // request.
    if (!vm || vm->withdrawRunning())
        return;
    // The code's own dialog is the topmost one now; only that one is closed once the exchange has answered.
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    // The task starts at once and runs on after its handle is dropped. Without a matching builder
    // the dialog pointer is null, and the withdrawal is sent with no dialog to close.
    auto running = submit(vm, builder ? QPointer<DialogRoute>(builder->topRoute()) : QPointer<DialogRoute>());
    Q_UNUSED(running);
}

// Both pointers are taken by value, so they live in the coroutine's frame, and being QPointers
// they turn null if their object is destroyed during the wait.
QCoro::Task<> WithdrawOtpOwner::submit(QPointer<WalletViewModel> vm, QPointer<DialogRoute> dialog)
{
    auto pending = vm->sendWithdrawal(vm->otpCode());
    const WithdrawOutcome outcome = co_await std::move(pending);
    if (outcome.refused || outcome.otpError)
        co_return; // a wrong code keeps the dialog for another try
    // The dialog may have gone while the request ran. Errors other than a wrong code close it too,
    // with false as its result.
    if (dialog)
        dialog->close(!outcome.error);
    if (!outcome.error) {
        auto notice = WalletDialogs::confirmEmail();
        Q_UNUSED(notice);
    }
}

void WithdrawOtpOwner::setOtpDefault()
{
    if (WalletViewModel* vm = wallet())
        vm->setOtpDefault();
}

WalletOtpOwnerResolver::WalletOtpOwnerResolver(std::shared_ptr<IOtpOwnerResolver> next) : m_next(std::move(next)) {}

IOtpCodeOwner* WalletOtpOwnerResolver::owner(OtpDialogTypes type)
{
    // Without a wallet the withdrawal purpose has no owner and is not passed on to the next
    // resolver. The returned pointer is to a member, so it is valid only as long as this resolver.
    if (type == OtpDialogTypes::withdrawal)
        return wallet() ? &m_withdraw : nullptr;
    return m_next ? m_next->owner(type) : nullptr;
}

} // namespace mirvex
