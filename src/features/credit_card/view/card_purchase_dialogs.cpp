/*
 * Shows the card provider's disclaimer and opens the provider's terms. confirmBuyCrypto hands the
 * dialog a confirmWork function, which looks up the purchase's owner in the registry and awaits
 * its confirmation, so nothing here depends on the view model's class. The dialog's own result
 * comes back as the bool.
 */
#include "features/credit_card/view/card_purchase_dialogs.h"

#include "core/helpers/url_launcher_helper.h"
#include "core/managers/env/env.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/credit_card/view/i_card_purchase_confirm_owner.h"

#include <QLoggingCategory>

#include <memory>

Q_LOGGING_CATEGORY(lcCardPurchase, "mirvex.card_purchase")

namespace mirvex {

namespace {

// The disclaimer closes with true whatever came of the confirmation: the card page shows its error.
QCoro::Task<> confirmQuote()
{
    // Held as a local so that the coroutine frame keeps the owner until the awaited confirmation
    // has ended.
    const auto owner = DI::safeGetI<ICardPurchaseConfirmOwner>();
    if (!owner)
        co_return;
    try {
        auto pending = owner->confirmQuote();
        co_await std::move(pending);
    } catch (const std::exception& e) {
        qCWarning(lcCardPurchase) << "The card quote's confirmation failed:" << e.what();
    }
}

} // namespace

QUrl CardPurchaseDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/CreditCard/view/dialogs/") + fileName);
}

QString CardPurchaseDialogs::termsUrl()
{
    return Env::instance().get(QStringLiteral("CARD_PROVIDER_TERMS"));
}

QCoro::Task<bool> CardPurchaseDialogs::confirmBuyCrypto()
{
    // platformSpecific is called on the concrete builder, so any other implementation in the
    // registry gives false and shows no dialog.
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    if (!builder)
        co_return false;
    const auto owner = DI::safeGetI<ICardPurchaseConfirmOwner>();
    DialogRouteOptions options;
    options.confirmWork = &confirmQuote;
    const QVariantMap properties{{QStringLiteral("pluginName"), owner ? owner->pluginName() : QString()},
                                 {QStringLiteral("pluginLogo"), owner ? owner->pluginLogo() : QString()}};
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("ConfirmBuyCryptoDialog.qml")), properties, options);
    const std::optional<QVariant> result = co_await std::move(shown);
    // A dialog that closes without a result yields nullopt, which counts as not agreed.
    co_return result && result->toBool();
}

bool CardTermsLink::open() const
{
    const QString url = CardPurchaseDialogs::termsUrl();
    return UrlLauncherHelper::launch(url.isEmpty() ? std::nullopt : std::optional<QString>(url));
}

} // namespace mirvex
