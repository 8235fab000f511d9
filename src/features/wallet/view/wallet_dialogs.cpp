/*
 * Runs the last steps of a withdrawal: the review of the filled form, then either the
 * one-time-code dialog or the e-mail notice. The review's confirm runs a coroutine that sends the
 * request or decides that a code is needed, and leaves its result in a shared outcome, which the
 * review reads once its dialog has gone. The form belongs to the registered review owner; a review
 * opened there is closed again on each way out, after the code dialog when there is one. If the
 * form changes meanwhile, the owner's callback takes the dialogs down.
 */
#include "features/wallet/view/wallet_dialogs.h"

#include "core/base/decimal.h"
#include "core/helpers/number_extensions.h"
#include "core/managers/dialog/otp_dialog_types.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/model/catalogue_lookups.h"

#include <QStringList>

#include <memory>

namespace mirvex {

namespace {

const QString kEmailMethod = QStringLiteral("form_fields_email_label");

// Null also when the registered builder is of another class, so callers test the result before
// using it.
std::shared_ptr<DialogBuilder> dialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

// Where the review's confirm led, and the dialogs showing the reviewed form.
struct ReviewOutcome
{
    bool toOtp = false;
    bool sent = false;
    // The form changed behind the review: nothing of it may be sent any more.
    bool dropped = false;
    // Set only once the code dialog has been seen to open; until then the owner's callback has
    // nothing to dismiss there.
    QPointer<DialogRoute> codeRoute;
};

// The route is not known when this work is handed to the dialog, only after the dialog has opened,
// hence a shared pointer to a guarded one. Both parameters are taken by value so that the
// coroutine keeps them alive while the request is under way.
QCoro::Task<> confirmWithdrawal(std::shared_ptr<QPointer<DialogRoute>> route, std::shared_ptr<ReviewOutcome> outcome)
{
    const auto owner = DI::safeGetI<IWithdrawReviewOwner>();
    if (!owner)
        co_return;
    if (owner->otpEnabled()) {
        // The code dialog sends the withdrawal; it opens once the review has gone.
        outcome->toOtp = true;
        if (*route)
            (*route)->close(true);
        co_return;
    }
    auto pending = owner->withdrawAction();
    const WithdrawRequestResult result = co_await std::move(pending);
    // Sent without a code, a code error means two-factor authentication was turned on after the user was read:
    // the code dialog takes over, as it would have had the flag been current.
    if (result.wrongOtpCode) {
        outcome->toOtp = true;
        if (*route)
            (*route)->close(true);
        co_return;
    }
    // Recorded before the dismissal, because the review reads it as soon as its wait on the dialog
    // ends. A failed request closes the review too, but no e-mail notice follows.
    outcome->sent = result.succeeded;
    if (*route)
        (*route)->dismiss();
}

// The code dialog opens clean, without the error the codeless request left behind.
void clearWithdrawalCode()
{
    if (const auto resolver = DI::safeGetI<IOtpOwnerResolver>()) {
        if (IOtpCodeOwner* codeOwner = resolver->owner(OtpDialogTypes::withdrawal))
            codeOwner->setOtpDefault();
    }
}

// The reviewed form lives as long as its code dialog.
QCoro::Task<> closeReviewAfter(QCoro::Task<std::optional<QString>> codeDialog)
{
    co_await std::move(codeDialog);
    if (const auto owner = DI::safeGetI<IWithdrawReviewOwner>())
        owner->closeReview();
}

} // namespace

QUrl WalletDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/") + fileName);
}

WithdrawReviewTexts WalletDialogs::reviewTexts(const WithdrawReviewForm& form)
{
    WithdrawReviewTexts texts;
    const ConstantCoin* coin = form.coin ? &*form.coin : nullptr;
    const QString code = coin ? coin->code.value_or(QString()) : QString();
    texts.isEmail = form.method.compare(kEmailMethod, Qt::CaseInsensitive) == 0;

    // An e-mail transfer costs nothing, in the coin itself.
    const Decimal fee = texts.isEmail ? Decimal() : Decimal::fromDouble(form.fee).value_or(Decimal());
    // For an e-mail transfer the fee coin is the coin itself, so a coin with a code counts as the
    // same coin below and its total is the amount plus zero.
    const QString feeCoin = texts.isEmail ? code : form.feeCoin;
    Decimal local;
    // Without a price list the local value stays zero; with a list but no price for the fee coin
    // the fee is taken as it is. A fee of 0.5 at a price of 2000 gives 1000, without a price 0.5.
    if (form.hasPriceList) {
        local = fee;
        if (form.feeCoinPrice)
            local = fee * Decimal::fromDouble(*form.feeCoinPrice).value_or(Decimal());
    }
    texts.fee = NumberExtensions::valueString(fee.toDouble()) + QLatin1Char(' ') + feeCoin.toUpper();
    ValueStringOptions localOptions;
    localOptions.coinDigit = form.nativeDigit;
    localOptions.minFraction = 3;
    localOptions.isRound = true;
    texts.localValue = NumberExtensions::valueString(local.toDouble(), localOptions) + QLatin1Char(' ') +
                       form.nativeCurrency.toUpper();

    texts.sameCoin = !feeCoin.isEmpty() && !code.isEmpty() && feeCoin.compare(code, Qt::CaseInsensitive) == 0;
    // The typed amount may carry grouping commas, which are taken out before parsing. "1,250.5"
    // with a fee of 0.5 in the same coin totals 1251; with the fee in another coin it stays
    // 1250.5. Text that does not parse counts as zero.
    QString amountText = form.amountText;
    amountText.remove(QLatin1Char(','));
    const Decimal amount = Decimal::parse(amountText.trimmed()).value_or(Decimal());
    const Decimal total = texts.sameCoin ? amount + fee : amount;
    ValueStringOptions totalOptions;
    totalOptions.coinDigit = coin ? ConstantCoinExtension::digit(*coin) : std::nullopt;
    texts.total = NumberExtensions::valueString(total.toDouble(), totalOptions) + QLatin1Char(' ') + code.toUpper();

    texts.isIrt = code.compare(QLatin1String("irt"), Qt::CaseInsensitive) == 0;
    texts.isFiat = ConstantCoinExtension::isFiat(coin);
    texts.destination = texts.isEmail ? form.email : form.address;
    texts.coinFullname =
        coin ? ConstantCoinExtension::fullname(*coin, LookupContext::live()).value_or(QString()) : QString();
    texts.networkLabel = form.networkLabel;
    texts.showTag =
        !texts.isEmail && ConstantCoinExtension::isSpecial(
                              coin, form.networkKey.isEmpty() ? std::nullopt : std::optional<QString>(form.networkKey));
    texts.tag = form.tag;
    return texts;
}

QCoro::Task<bool> WalletDialogs::withdrawReview()
{
    const auto builder = dialogBuilder();
    const auto owner = DI::safeGetI<IWithdrawReviewOwner>();
    if (!builder || !owner)
        co_return false;
    // Shared by this coroutine, the owner's callback and the confirm work, which may each run when
    // the others are done or waiting; none of them may rely on another's locals.
    auto route = std::make_shared<QPointer<DialogRoute>>();
    auto outcome = std::make_shared<ReviewOutcome>();
    const std::optional<WithdrawReviewForm> reviewed = owner->openReview([route, outcome] {
        outcome->dropped = true;
        if (*route)
            (*route)->dismiss();
        if (outcome->codeRoute)
            outcome->codeRoute->dismiss();
    });
    // Not sendable as it stands (the maximum still loading, a request running): no review.
    if (!reviewed)
        co_return false;
    const WithdrawReviewForm& form = *reviewed;
    const WithdrawReviewTexts texts = reviewTexts(form);
    QStringList bankLabels;
    QStringList bankValues;
    for (const auto& [label, value] : form.bankDetails) {
        bankLabels << label;
        bankValues << value;
    }
    const QVariantMap properties{{QStringLiteral("total"), texts.total},
                                 {QStringLiteral("feeText"), texts.fee},
                                 {QStringLiteral("localValue"), texts.localValue},
                                 {QStringLiteral("sameCoin"), texts.sameCoin},
                                 {QStringLiteral("isEmail"), texts.isEmail},
                                 {QStringLiteral("isIrt"), texts.isIrt},
                                 {QStringLiteral("isFiat"), texts.isFiat},
                                 {QStringLiteral("destination"), texts.destination},
                                 {QStringLiteral("coinFullname"), texts.coinFullname},
                                 {QStringLiteral("networkLabel"), texts.networkLabel},
                                 {QStringLiteral("showTag"), texts.showTag},
                                 {QStringLiteral("tag"), texts.tag},
                                 {QStringLiteral("bankLabels"), bankLabels},
                                 {QStringLiteral("bankValues"), bankValues}};

    DialogRouteOptions options;
    // The lambda only calls the coroutine and passes copies of its captures, so the running work
    // does not depend on the lambda object staying alive.
    options.confirmWork = [route, outcome] { return confirmWithdrawal(route, outcome); };
    // The count tells whether a dialog really opened. If none did, the top route would be some
    // other dialog's, and closing it from here would hit the wrong one; the route then stays null.
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("WithdrawReviewDialog.qml")), properties, options);
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    co_await std::move(shown);
    // A form that changed after the confirm asked for a code opens no code dialog: it falls
    // through to closing the review and returns false.
    if (outcome->toOtp && !outcome->dropped) {
        clearWithdrawalCode();
        const int beforeCode = builder->openDialogs();
        auto code = builder->otpDialog(OtpDialogTypes::withdrawal);
        if (builder->openDialogs() > beforeCode)
            outcome->codeRoute = builder->topRoute();
        // QCoro starts a task at once and lets it run on after its Task object is gone. The caller
        // thus gets its answer while the code dialog is still open, and the review is closed when
        // that dialog ends.
        auto closing = closeReviewAfter(std::move(code));
        Q_UNUSED(closing);
        co_return true;
    }
    // Closed before the notice opens. The notice is not awaited, and a withdrawal that was sent
    // still returns false, since true stands for the code dialog alone.
    owner->closeReview();
    if (outcome->sent)
        confirmEmail();
    co_return false;
}

QCoro::Task<bool> WalletDialogs::confirmEmail()
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("ConfirmEmailDialog.qml")), {});
    const std::optional<QVariant> result = co_await std::move(shown);
    // Dismissed or confirmed, the withdrawal is on its way: the form starts afresh.
    if (const auto owner = DI::safeGetI<IWithdrawReviewOwner>())
        owner->clearCoinSelection();
    // A dismissed dialog gives no value and counts as false.
    co_return result && result->toBool();
}

} // namespace mirvex
