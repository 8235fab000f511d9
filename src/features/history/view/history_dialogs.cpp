/*
 * Opens the cancel-withdrawal and deposit-status dialogs and gives each a coroutine as its confirm
 * work. The cancel dialog gets only finished texts and an icon address as properties; the work
 * itself goes to the HistoryViewModel, found through ProviderList when the work runs. Without a
 * DialogBuilder in the registry nothing is shown, and the status check answers false.
 */
#include "features/history/view/history_dialogs.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/history/helpers/history_helpers.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/model/catalogue_lookups.h"
#include "product/constants/icon_keys.h"

#include <stdexcept>

namespace mirvex {

namespace {

QCoro::Task<> cancelWork(std::optional<qint64> id)
{
    // A failure has been shown by the HTTP layer; a success has replaced the row.
    if (HistoryViewModel* vm = ProviderList::instance().get<HistoryViewModel>()) {
        auto pending = vm->cancelWithdraw(id);
        co_await std::move(pending);
    }
}

// Asks isDeclared first, so get is not called for a view model that was never declared; the
// callers take null as none.
HistoryViewModel* statusHistory()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HistoryViewModel>() ? list.get<HistoryViewModel>() : nullptr;
}

// Confirm work of the status dialog. A Task without a value can report failure only by throwing,
// so a missing view model and an error from checkDeposit both end as exceptions.
QCoro::Task<> statusCheck()
{
    HistoryViewModel* vm = statusHistory();
    if (!vm)
        throw std::runtime_error("no history to check");
    const std::optional<QString> error = co_await vm->checkDeposit();
    if (error)
        throw std::runtime_error("the deposit was not found");
}

} // namespace

QCoro::Task<> HistoryDialogs::cancelWithdraw(DepositWithdrawData record, ConstantCoin coin)
{
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    if (!builder)
        co_return;
    ValueStringOptions digits;
    digits.coinDigit = ConstantCoinExtension::digit(coin);
    const QString code = record.currency.value_or(QString()).toLower();
    const QVariantMap properties{
        {QStringLiteral("coinName"), ConstantCoinExtension::fullname(coin).value_or(QString())},
        {QStringLiteral("coinIcon"),
         code.isEmpty() ? QString() : IconKeys::coinIcon(code, HistoryHelpers::ownPicture(coin.logo))},
        {QStringLiteral("amountText"),
         record.amount ? NumberExtensions::valueString(record.amount, digits) : QString()},
    };
    DialogRouteOptions options;
    // The lambda holds only a copy of the id and cancelWork takes it by value, so the running
    // coroutine owns what it needs.
    options.confirmWork = [id = record.id] { return cancelWork(id); };
    auto shown = builder->platformSpecific(
        QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/History/view/CancelWithdrawDialog.qml")), properties, options);
    co_await std::move(shown);
}

QCoro::Task<bool> HistoryDialogs::checkDepositStatus()
{
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    if (!builder)
        co_return false;
    DialogRouteOptions options;
    options.confirmWork = [] { return statusCheck(); };
    auto shown = builder->platformSpecific(
        QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/DepositStatusDialog.qml")), QVariantMap(), options);
    const std::optional<QVariant> result = co_await std::move(shown);
    // Looked up again after the wait instead of keeping a pointer across it. afterDialog runs
    // whatever the result was.
    if (HistoryViewModel* vm = statusHistory())
        vm->afterDialog();
    co_return result && result->toBool();
}

} // namespace mirvex
