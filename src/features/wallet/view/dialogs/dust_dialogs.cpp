/*
 * Runs the small-balance conversion as two dialogs, one after the other. convertDust turns the
 * view model into a property map, gives the dialog builder a confirm job that places the order,
 * and waits for the dialog to close. The job reports through a shared flag, because the dialog's
 * own result does not tell whether the order went through. A set flag starts the success dialog,
 * whose answer can open the history page.
 */
#include "features/wallet/view/dialogs/dust_dialogs.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/view_model/wallet_duster_view_model.h"
#include "product/constants/icon_keys.h"

#include <QPointer>
#include <QVariantList>

namespace mirvex {

namespace {

// Null when the container yields nothing or an implementation other than DialogBuilder; both
// dialogs then complete with false and show nothing.
std::shared_ptr<DialogBuilder> builder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

// The dialog closes with true whether or not the conversion went through.
QCoro::Task<> orderWork(QPointer<WalletDusterViewModel> vm, std::shared_ptr<bool> converted)
{
    // The view model may be gone by the time the user confirms. The flag then stays false and no
    // success dialog follows.
    if (!vm)
        co_return;
    auto pending = vm->orderDust();
    // No error text means success. After this wait only the shared flag is touched, as the view
    // model may have been destroyed meanwhile.
    const std::optional<QString> error = co_await std::move(pending);
    *converted = !error;
}

} // namespace

QUrl DustDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/") + fileName);
}

QVariantMap DustDialogs::convertProperties(const WalletDusterViewModel& duster)
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    const QList<ConstantCoin> coins = catalogue ? catalogue->coins() : QList<ConstantCoin>{};
    const LookupContext context = LookupContext::live();
    QVariantList ticked;
    for (const QString& code : duster.selectedCoins()) {
        // A code the catalogue does not know keeps its row, with an empty name and logo.
        const ConstantCoin* coin = CoinListHelper::findCoin(coins, code);
        ticked << QVariantMap{{QStringLiteral("code"), code},
                              {QStringLiteral("name"),
                               coin ? ConstantCoinExtension::fullname(*coin, context).value_or(QString()) : QString()},
                              {QStringLiteral("logo"), coin ? coin->logo.value_or(QString()) : QString()}};
    }
    const QString base = duster.baseCoinCode();
    const std::optional<QString> kitBase = duster.kitBaseCoin();
    // The fee is a fixed zero in front of the base coin's code: a base of "usdt" reads "0 usdt".
    return {{QStringLiteral("coins"), ticked},
            {QStringLiteral("totalText"), duster.estimateTotalText()},
            {QStringLiteral("feeText"), QStringLiteral("0 ") + base},
            {QStringLiteral("noteValues"),
             QVariantList{QVariantMap{{QStringLiteral("value"), kitBase.value_or(QString()).toUpper()},
                                      {QStringLiteral("translate"), false}},
                          QVariantMap{{QStringLiteral("value"), QStringLiteral("USDT")},
                                      {QStringLiteral("translate"), false}}}}};
}

QVariantMap DustDialogs::successProperties(const WalletDusterViewModel& duster)
{
    return {{QStringLiteral("receivedText"), duster.receivedTotalText()}};
}

QCoro::Task<bool> DustDialogs::convertDust(WalletDusterViewModel* duster)
{
    const auto dialogs = builder();
    if (!dialogs || !duster)
        co_return false;
    QPointer<WalletDusterViewModel> vm(duster);
    auto converted = std::make_shared<bool>(false);
    DialogRouteOptions options;
    options.confirmWork = [vm, converted] { return orderWork(vm, converted); };
    auto shown = dialogs->platformSpecific(kindUrl(QStringLiteral("ConvertDustDialog.qml")), convertProperties(*duster),
                                           options);
    const std::optional<QVariant> result = co_await std::move(shown);
    // The success dialog is started but not awaited, so this task completes while that dialog may
    // still be open. The view model is checked again because the wait above may have outlived it.
    if (*converted && vm) {
        auto success = successDustConversion(vm);
        Q_UNUSED(success);
    }
    co_return result && result->toBool();
}

QCoro::Task<bool> DustDialogs::successDustConversion(WalletDusterViewModel* duster)
{
    const auto dialogs = builder();
    if (!dialogs || !duster)
        co_return false;
    auto shown =
        dialogs->platformSpecific(kindUrl(QStringLiteral("SuccessDustDialog.qml")), successProperties(*duster));
    const std::optional<QVariant> result = co_await std::move(shown);
    const bool viewHistory = result && result->toBool();
    ProviderList& list = ProviderList::instance();
    // The argument is true on layouts other than mobile, and also when there is no Responsive
    // instance to ask.
    if (viewHistory && list.isDeclared<HomeViewModel>())
        list.get<HomeViewModel>()->openHistory(!Responsive::instance() || !Responsive::instance()->isMobile());
    co_return viewHistory;
}

} // namespace mirvex
