/*
 * Runs the address book dialogs as coroutines that await a dialog's result and then choose the
 * next step. bookShow opens them and, where a save is given, makes it the dialog's confirm work
 * through bookSaveWork, which closes the dialog only after the save reports success. The wizard
 * steps start one another without waiting, so a returned task ends with its own dialog and not
 * with the whole wizard. The steps share the AddressBookViewModel, which is looked up again after
 * a wait and may be absent.
 */
#include "features/wallet/view/dialogs/address_dialogs.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/wallet/view_model/address_book_view_model.h"

#include <QPointer>

#include <memory>
#include <stdexcept>

namespace mirvex {

namespace {

const QString kBookBack = QStringLiteral("back");

// Null when the registered builder is not a DialogBuilder; bookShow then gives no result, which
// its callers treat like a dismissal.
std::shared_ptr<DialogBuilder> addressDialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

// A save that did not store keeps its dialog open for another try.
QCoro::Task<> bookSaveWork(std::shared_ptr<QPointer<DialogRoute>> route, std::function<QCoro::Task<bool>()> save)
{
    const bool stored = co_await save();
    if (!stored)
        throw std::runtime_error("the address book was not saved");
    // The route is null here if the dialog went away while the save was awaited.
    if (*route)
        (*route)->close(true);
}

QCoro::Task<std::optional<QVariant>> bookShow(const QString& file, const QVariantMap& properties,
                                              std::function<QCoro::Task<bool>()> save = {})
{
    const auto builder = addressDialogBuilder();
    if (!builder)
        co_return std::nullopt;
    // The confirm work is made before the route exists, so both share this holder, which is filled
    // once the dialog is open.
    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    if (save)
        options.confirmWork = [route, save] { return bookSaveWork(route, save); };
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(AddressDialogs::kindUrl(file), properties, options);
    // If the count did not grow, the top route belongs to some other dialog, which bookSaveWork
    // would then close.
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    co_return co_await std::move(shown);
}

// Lets the save lambdas return a finished task without being coroutines themselves; a coroutine
// lambda's captures would live only as long as the lambda.
QCoro::Task<bool> bookNotStored()
{
    co_return false;
}

// The type is checked first because QVariant converts the text "back" to true, so toBool alone
// would read a step back as a confirmation.
bool bookIsTrue(const std::optional<QVariant>& result)
{
    return result && result->typeId() == QMetaType::Bool && result->toBool();
}

bool bookIsBack(const std::optional<QVariant>& result)
{
    return result && result->toString() == kBookBack;
}

} // namespace

QUrl AddressDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Wallet/view/dialogs/") + fileName);
}

AddressBookViewModel* AddressDialogs::book()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<AddressBookViewModel>() ? list.get<AddressBookViewModel>() : nullptr;
}

QCoro::Task<bool> AddressDialogs::addWithdrawalAddress()
{
    const std::optional<QVariant> result =
        co_await bookShow(QStringLiteral("AddWithdrawalAddressDialog.qml"), QVariantMap());
    const bool next = bookIsTrue(result);
    if (!next) {
        if (AddressBookViewModel* vm = book())
            vm->setDefault();
        co_return false;
    }
    // Started but not awaited: the task runs on by itself, and true here means only that the label
    // step was started.
    auto opened = nameAddressDialog();
    Q_UNUSED(opened);
    co_return true;
}

QCoro::Task<bool> AddressDialogs::nameAddressDialog()
{
    if (AddressBookViewModel* vm = book())
        vm->clearLabel();
    const std::optional<QVariant> result = co_await bookShow(QStringLiteral("NameAddressDialog.qml"), QVariantMap());
    if (bookIsTrue(result)) {
        auto opened = checkAndConfirmAddress();
        Q_UNUSED(opened);
        co_return true;
    }
    // A dismissal and a step back both drop the label and return false; only the step back reopens
    // the first dialog.
    if (AddressBookViewModel* vm = book())
        vm->clearLabel();
    if (bookIsBack(result)) {
        auto opened = addWithdrawalAddress();
        Q_UNUSED(opened);
    }
    co_return false;
}

QCoro::Task<bool> AddressDialogs::checkAndConfirmAddress()
{
    // The model is fetched when the save runs, not when the dialog opens; a missing one counts as
    // not stored.
    std::function<QCoro::Task<bool>()> save = []() -> QCoro::Task<bool> {
        AddressBookViewModel* vm = book();
        if (!vm)
            return bookNotStored();
        return vm->createAddress();
    };
    const std::optional<QVariant> result =
        co_await bookShow(QStringLiteral("CheckAndConfirmAddressDialog.qml"), QVariantMap(), std::move(save));
    if (bookIsTrue(result)) {
        if (AddressBookViewModel* vm = book())
            vm->newAddressFlowClear();
        co_return true;
    }
    if (bookIsBack(result)) {
        auto opened = nameAddressDialog();
        Q_UNUSED(opened);
    }
    co_return false;
}

QCoro::Task<bool> AddressDialogs::deleteAddressDialog(int index)
{
    AddressBookViewModel* vm = book();
    const std::optional<AddressBookAddress> entry = vm ? vm->entryAt(index) : std::nullopt;
    if (!entry)
        co_return false;
    QVariantMap properties;
    properties.insert(QStringLiteral("entryIndex"), index);
    // The removal works on this copy of the entry, since the index may point to another one if the
    // book changes while the dialog is open.
    std::function<QCoro::Task<bool>()> remove = [entry]() -> QCoro::Task<bool> {
        AddressBookViewModel* current = book();
        if (!current)
            return bookNotStored();
        return current->removeAddress(*entry);
    };
    const std::optional<QVariant> result =
        co_await bookShow(QStringLiteral("DeleteAddressDialog.qml"), properties, std::move(remove));
    co_return bookIsTrue(result);
}

QCoro::Task<bool> AddressDialogs::confirmRemoveTag()
{
    const std::optional<QVariant> result =
        co_await bookShow(QStringLiteral("ConfirmRemoveTagDialog.qml"), QVariantMap());
    co_return bookIsTrue(result);
}

void AddressBookActions::addAddress()
{
    auto opened = AddressDialogs::addWithdrawalAddress();
    Q_UNUSED(opened);
}

void AddressBookActions::removeAddress(int index)
{
    auto opened = AddressDialogs::deleteAddressDialog(index);
    Q_UNUSED(opened);
}

} // namespace mirvex
