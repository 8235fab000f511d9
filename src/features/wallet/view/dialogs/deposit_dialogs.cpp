/*
 * Opens the deposit dialogs and reports how they were closed. Where a dialog has content, a plain
 * helper first builds it as a property map. Only address generation has confirm work: generate
 * calls the IDepositWalletOwner while the dialog is still open and writes a failure back into it.
 * After a success, generateWallet may go on to open the tag warning.
 */
#include "features/wallet/view/dialogs/deposit_dialogs.h"

#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/view/dialogs/i_deposit_wallet_owner.h"
#include "product/constants/icon_keys.h"

#include <QQuickItem>

#include <memory>
#include <stdexcept>

namespace mirvex {

namespace {

// Null if the registered builder is of another type; the dialog functions then return false
// without opening anything.
std::shared_ptr<DialogBuilder> depositDialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

bool hasText(const std::optional<QString>& text)
{
    return text && !text->isEmpty();
}

// A failed attempt shows its error in the dialog, which stays open; the work failing keeps it open.
QCoro::Task<> generate(std::shared_ptr<QPointer<DialogRoute>> route)
{
    const auto owner = DI::safeGetI<IDepositWalletOwner>();
    if (!owner)
        throw std::runtime_error("no wallet to generate an address for");
    auto pending = owner->generateWallet();
    const std::optional<QString> error = co_await std::move(pending);
    // No value means success; an empty string is still a failure, shown with the fallback text
    // below.
    if (!error)
        co_return;
    if (*route) {
        // The error is shown only if the route still exists and has an item of this name below it;
        // the work fails in either case.
        if (auto* dialog = (*route)->findChild<QQuickItem*>(QStringLiteral("generateWalletDialog")))
            dialog->setProperty("errorText", error->isEmpty() ? QStringLiteral("Undetermined Error Message") : *error);
    }
    throw std::runtime_error("the deposit address was not generated");
}

} // namespace

QUrl DepositDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/") + fileName);
}

// With address "abc" and tag "12" the code holds "abc:12"; with a missing or empty tag, just
// "abc".
QString DepositDialogs::qrData(const std::optional<QString>& address, const std::optional<QString>& tag)
{
    const QString plain = address.value_or(QString());
    return hasText(tag) ? plain + QLatin1Char(':') + *tag : plain;
}

// hasAddress tells a missing address from an empty one, as both give the same address text. The
// code "btc" gives the title "BTC Deposit Information".
QVariantMap DepositDialogs::depositQRProperties(const std::optional<QString>& code,
                                                const std::optional<QString>& address,
                                                const std::optional<QString>& tag)
{
    return {
        {QStringLiteral("title"), code.value_or(QString()).toUpper() + QStringLiteral(" Deposit Information")},
        {QStringLiteral("qrText"), qrData(address, tag)},
        {QStringLiteral("address"), address.value_or(QString())},
        {QStringLiteral("hasAddress"), address.has_value()},
        {QStringLiteral("tag"), hasText(tag) ? *tag : QString()},
    };
}

QVariantMap DepositDialogs::generateWalletProperties(const ConstantCoin& coin)
{
    return {
        {QStringLiteral("fullName"), ConstantCoinExtension::fullname(coin, LookupContext::live()).value_or(QString())},
        {QStringLiteral("coinIcon"), IconKeys::coinIcon(coin.code.value_or(QString()), coin.logo)},
    };
}

QCoro::Task<bool> DepositDialogs::depositQR(std::optional<QString> code, std::optional<QString> address,
                                            std::optional<QString> tag)
{
    const auto builder = depositDialogBuilder();
    if (!builder)
        co_return false;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("DepositQrDialog.qml")),
                                           depositQRProperties(code, address, tag));
    // Awaited only so that the task lasts until the dialog closes; its result is not used.
    co_await std::move(shown);
    co_return false;
}

QCoro::Task<bool> DepositDialogs::generateWallet(ConstantCoin coin)
{
    const auto builder = depositDialogBuilder();
    if (!builder)
        co_return false;
    // Shared with the confirm work, which is built before the dialog has a route and reads it only
    // when it runs.
    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    options.confirmWork = [route] { return generate(route); };
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("GenerateWalletDialog.qml")),
                                           generateWalletProperties(coin), options);
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    const std::optional<QVariant> result = co_await std::move(shown);
    const bool created = result && result->toBool();
    if (created) {
        const auto owner = DI::safeGetI<IDepositWalletOwner>();
        // Claimed only after an address was created. The warning is not awaited, so the caller
        // gets its answer while the warning may still be open.
        if (owner && owner->claimTagWarning()) {
            auto warning = tagWarning();
            Q_UNUSED(warning);
        }
    }
    co_return created;
}

QCoro::Task<bool> DepositDialogs::tagWarning()
{
    const auto builder = depositDialogBuilder();
    if (!builder)
        co_return false;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("TagWarningDialog.qml")), {});
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return result && result->toBool();
}

} // namespace mirvex
