/*
 * Shows the two reviews of a national-currency deposit and runs the request behind each one's
 * confirm. The texts are taken from WalletViewModel when a review opens, while the confirm
 * coroutine looks the wallet up again when it runs. Each coroutine shares with its opener a route
 * pointer that is filled in after the dialog is up. Throwing from a confirm is how the review is
 * kept open: the bank transfer throws on a refusal and closes its route on success, the gateway
 * payment ends in a throw either way.
 */
#include "features/wallet/view/dialogs/fiat_dialogs.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/model/fiat_deposit_rules.h"
#include "features/wallet/model/wallet_helpers.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "product/constants/icon_keys.h"

#include <QQuickItem>
#include <QStringList>

#include <memory>
#include <stdexcept>

namespace mirvex {

namespace {

std::shared_ptr<DialogBuilder> fiatDialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

// Asks the provider list for T after checking that it is declared; an undeclared T gives null,
// which the callers test for.
template <class T> T* provided()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<T>() ? list.get<T>() : nullptr;
}

// Formats with the selected coin's number of digits; without a coin the formatter's default
// options apply.
QString coinValueText(const WalletViewModel& wallet, const Decimal& value)
{
    ValueStringOptions options;
    if (wallet.selectedCoin())
        options.coinDigit = ConstantCoinExtension::digit(*wallet.selectedCoin());
    return NumberExtensions::valueString(value.toDouble(), options);
}

QString coinFullname(const WalletViewModel& wallet)
{
    if (!wallet.selectedCoin())
        return {};
    return ConstantCoinExtension::fullname(*wallet.selectedCoin(), LookupContext::live()).value_or(QString());
}

// Registers the transfer; a refusal keeps the review open (the HTTP layer has shown why). On success the deposit
// history opens, the form starts afresh and the review closes.
QCoro::Task<> registerDeposit(std::shared_ptr<QPointer<DialogRoute>> route)
{
    // Held weakly, since the wallet can go away while the request is running.
    QPointer<WalletViewModel> wallet(provided<WalletViewModel>());
    if (!wallet)
        throw std::runtime_error("no wallet to deposit to");
    // The amount and transaction id are read at confirm time, not taken from the texts the review
    // was opened with.
    DepositFiatRequest request{wallet->fiatAmount(), wallet->transactionId()};
    auto pending = wallet->depositFiatRequest(std::move(request));
    const std::optional<QString> error = co_await std::move(pending);
    if (error)
        throw std::runtime_error("the deposit was not registered");
    if (auto* home = provided<HomeViewModel>())
        home->openDepositHistory(!Responsive::instance()->isMobile());
    // Checked again after the wait. The form is reset only here, past the refusal above, so a
    // refused deposit keeps what the user entered.
    if (wallet)
        wallet->assignDefault(true);
    // Null when no dialog was recorded at opening or when it has been destroyed since.
    if (*route)
        (*route)->close(true);
}

// Asks the gateway for a payment page; the review stays open whatever the answer, and shows a refused page's
// message itself.
QCoro::Task<> payThroughGateway(std::shared_ptr<QPointer<DialogRoute>> route)
{
    QPointer<WalletViewModel> wallet(provided<WalletViewModel>());
    if (!wallet)
        throw std::runtime_error("no wallet to deposit to");
    auto pending = wallet->depositIRTAction();
    const std::optional<QString> refused = co_await std::move(pending);
    if (refused && *route) {
        // The item is found by its object name, so the name in the QML has to match this string or
        // the message is not shown.
        if (auto* dialog = (*route)->findChild<QQuickItem*>(QStringLiteral("depositIrtReviewDialog")))
            dialog->setProperty("errorText", *refused);
    }
    // Not a failure: the review is closed by the user, not by its confirm.
    throw std::runtime_error("the gateway review stays open");
}

} // namespace

QUrl FiatDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/") + fileName);
}

QVariantMap FiatDialogs::fiatDepositProperties(const WalletViewModel& wallet)
{
    QStringList labels;
    QStringList values;
    const FiatMetaBank bank = wallet.selectedMetaBank();
    // Labels and values are filled in step: entry i of one list belongs to entry i of the other.
    for (const BankDetailRow& row : FiatDepositRules::bankDetailItems(nullptr, &bank)) {
        labels << row.labelKey;
        values << row.value;
    }
    const ConstantCoin* coin = wallet.selectedCoin() ? &*wallet.selectedCoin() : nullptr;
    // Without a coin the icon is empty, and a missing amount is shown as zero.
    return {
        {QStringLiteral("bankLabels"), labels},
        {QStringLiteral("bankValues"), values},
        {QStringLiteral("coinIcon"), coin ? IconKeys::coinIcon(coin->code.value_or(QString()), coin->logo) : QString()},
        {QStringLiteral("amountText"), coinValueText(wallet, wallet.fiatAmount().value_or(Decimal()))},
        {QStringLiteral("feeText"), coinValueText(wallet, wallet.fiatDepositFee())},
        {QStringLiteral("transactionId"), wallet.transactionIdText()}};
}

QVariantMap FiatDialogs::depositIRTProperties(const WalletViewModel& wallet)
{
    const std::optional<Decimal>& amount = wallet.fiatAmount();
    // This fee is computed from the entered amount, unlike the bank transfer's, which comes from
    // the wallet's fiatDepositFee.
    const Decimal fee = WalletHelpers::calculateIRTDepositFee(amount);
    const QString fullname = coinFullname(wallet);
    const QString received =
        NumberExtensions::safeSubStr(amount ? std::optional<double>(amount->toDouble()) : std::nullopt, fee.toDouble());
    return {{QStringLiteral("receivedText"), received},
            {QStringLiteral("coinFullname"), fullname},
            {QStringLiteral("feeLine"), Translations::instance()->tr(QStringLiteral("fee")) + QStringLiteral(": ") +
                                            coinValueText(wallet, fee) + QLatin1Char(' ') + fullname}};
}

QCoro::Task<> FiatDialogs::fiatDeposit()
{
    const auto builder = fiatDialogBuilder();
    auto* wallet = provided<WalletViewModel>();
    if (!builder || !wallet)
        co_return;
    // The confirm closure has to exist before the dialog does, so it captures a shared holder that
    // is still empty and gets its route below.
    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    options.confirmWork = [route] { return registerDeposit(route); };
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("FiatDepositDialog.qml")),
                                           fiatDepositProperties(*wallet), options);
    // The task starts running when platformSpecific is called, so the dialog may already be up. A
    // count that went from 1 to 2 shows that the top route is this review; if it stayed at 1, the
    // holder remains null rather than pointing at another dialog.
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    co_await std::move(shown);
}

QCoro::Task<bool> FiatDialogs::depositIRTReview()
{
    const auto builder = fiatDialogBuilder();
    auto* wallet = provided<WalletViewModel>();
    if (!builder || !wallet)
        co_return false;
    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    // Same arrangement as in fiatDeposit: the route is filled in once the dialog is up, and here
    // it serves to find the item that shows the error.
    options.confirmWork = [route] { return payThroughGateway(route); };
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("DepositIrtReviewDialog.qml")),
                                           depositIRTProperties(*wallet), options);
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    // The dialog's result is dropped, as its confirm does not complete normally and so carries no
    // answer.
    co_await std::move(shown);
    co_return false;
}

} // namespace mirvex
