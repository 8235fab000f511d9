/*
 * Drives the dialogs that register a referral code and settle earnings. A step coroutine shows its
 * dialog, waits for it to close, then starts the next or previous step without awaiting it, so its
 * bool tells about that step alone. Registration and settlement run as confirm work inside the
 * open dialog and signal failure by throwing. Dropping a QCoro task does not stop it, which lets
 * steps and the page's entry points start work and return.
 */
#include "features/referral/view/dialogs/referral_dialogs.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/theme_provider.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/referral/view_model/referral_view_model.h"

#include <QQuickItem>

#include <memory>
#include <stdexcept>

namespace mirvex {

namespace {

// How a step closed: forwards, backwards or away.
const QString kBack = QStringLiteral("back");

// Null when the registered object is not a DialogBuilder, so callers must check before showing
// anything.
std::shared_ptr<DialogBuilder> dialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

ReferralViewModel* referralViewModel()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<ReferralViewModel>() ? list.get<ReferralViewModel>() : nullptr;
}

// Both flags false means the dialog was dismissed or could not be shown; the chain of steps then
// ends. They are never both true.
struct StepResult
{
    bool forward = false;
    bool back = false;
};

QCoro::Task<StepResult> showStep(QString file, DialogRouteOptions options = {})
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return StepResult{};
    auto shown = builder->platformSpecific(ReferralDialogs::kindUrl(file), {}, options);
    const std::optional<QVariant> result = co_await std::move(shown);
    StepResult step;
    if (result) {
        step.back = result->toString() == kBack;
        // The text "back" converts to true as a QVariant, so without the check of step.back going
        // back would also count as forward.
        step.forward = !step.back && result->toBool();
    }
    co_return step;
}

struct Registration
{
    QPointer<DialogRoute> route;
    bool registered = false;
};

// A failed registration keeps the step open; the HTTP layer has shown why.
QCoro::Task<> registerCode(std::shared_ptr<Registration> state)
{
    QPointer<ReferralViewModel> viewModel = referralViewModel();
    if (!viewModel)
        throw std::runtime_error("no referral state");
    auto pending = viewModel->createCode();
    const std::optional<QString> error = co_await std::move(pending);
    // An engaged optional is a failure even when its text is empty: createCode returns an empty
    // string when the account changed during the request.
    if (error)
        throw std::runtime_error("the referral code was not registered");
    state->registered = true;
}

// The route comes in a shared holder because this work is bound before the dialog exists;
// earningSettlement fills the holder after showing it.
QCoro::Task<> settle(std::shared_ptr<QPointer<DialogRoute>> route)
{
    QPointer<ReferralViewModel> viewModel = referralViewModel();
    if (!viewModel)
        throw std::runtime_error("no referral state");
    auto pending = viewModel->settleEarnings();
    const std::optional<QString> error = co_await std::move(pending);
    if (error)
        throw std::runtime_error("the earnings were not settled");
    // The dialog may be gone by now; the settlement still succeeded, there is just nowhere to show
    // the notice.
    if (!*route)
        co_return;
    QQuickItem* notice = DialogHelpers::showSnackbar(
        *route, Translations::instance()->tr(QStringLiteral("referral_settle_dialog_settlement_successful")));
    // The notice is this account's: a sign-out takes it away with the rest of the account.
    if (const auto account = DI::safeGetI<AccountStore>(); notice && account)
        QObject::connect(account.get(), &AccountStore::epochChanged, notice, &QObject::deleteLater);
}

} // namespace

// The QML engine takes ownership of the returned object, so each engine gets its own.
ReferralDialogs* ReferralDialogs::create(QQmlEngine*, QJSEngine*)
{
    return new ReferralDialogs;
}

QUrl ReferralDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Referral/view/dialogs/") + fileName);
}

QString ReferralDialogs::referralCurrency()
{
    const std::shared_ptr<const KitsResponse> kits = ThemeProvider::kits();
    return kits ? kits->referralHistoryConfig.formattedCurrency() : QString();
}

QString ReferralDialogs::settleAmountText(std::optional<double> unrealized, const QString& currency,
                                          const QList<ConstantCoin>& coins)
{
    ValueStringOptions options;
    // An unknown currency leaves coinDigit at its default instead of failing.
    if (const ConstantCoin* coin = CoinListHelper::findCoin(coins, currency))
        options.coinDigit = ConstantCoinExtension::digit(*coin);
    const QString amount = NumberExtensions::valueString(unrealized.value_or(0), options);
    return Translations::instance()->tr(QStringLiteral("referral_settle_dialog_amount_to_settle"),
                                        QVariantList{amount, currency});
}

QCoro::Task<bool> ReferralDialogs::createNewReferral()
{
    auto shown = showStep(QStringLiteral("CreateNewReferralDialog.qml"));
    const StepResult step = co_await std::move(shown);
    if (step.forward) {
        auto next = earningsDiscount();
        Q_UNUSED(next);
    }
    co_return step.forward;
}

QCoro::Task<bool> ReferralDialogs::earningsDiscount()
{
    auto shown = showStep(QStringLiteral("EarningsDiscountDialog.qml"));
    const StepResult step = co_await std::move(shown);
    if (step.forward) {
        auto next = referralReviewConfirm();
        Q_UNUSED(next);
    } else if (step.back) {
        auto previous = createNewReferral();
        Q_UNUSED(previous);
    }
    co_return step.forward;
}

QCoro::Task<bool> ReferralDialogs::referralReviewConfirm()
{
    auto state = std::make_shared<Registration>();
    DialogRouteOptions options;
    options.confirmWork = [state] { return registerCode(state); };
    auto shown = showStep(QStringLiteral("ReferralReviewConfirmDialog.qml"), options);
    const StepResult step = co_await std::move(shown);
    // Registration is checked before back: once the code exists the user must see its link,
    // whichever way the dialog closed. Dismissed without either, the chain ends.
    if (state->registered) {
        auto next = createdLinkSuccessfully();
        Q_UNUSED(next);
    } else if (step.back) {
        auto previous = earningsDiscount();
        Q_UNUSED(previous);
    }
    co_return false;
}

QCoro::Task<bool> ReferralDialogs::createdLinkSuccessfully()
{
    auto shown = showStep(QStringLiteral("CreatedLinkDialog.qml"));
    const StepResult step = co_await std::move(shown);
    co_return step.forward;
}

QCoro::Task<bool> ReferralDialogs::earningSettlement()
{
    const auto builder = dialogBuilder();
    ReferralViewModel* viewModel = referralViewModel();
    if (!builder || !viewModel)
        co_return false;
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    // The text is fixed when the dialog opens; earnings reloaded meanwhile do not change it. A
    // missing catalogue means an empty coin list and so default digits.
    const QString amount = settleAmountText(viewModel->unrealizedEarnings(), referralCurrency(),
                                            catalogue ? catalogue->coins() : QList<ConstantCoin>{});
    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    options.confirmWork = [route] { return settle(route); };
    // Counting before and after tells whether this call opened a dialog; without the comparison
    // topRoute could return some other dialog and the notice would attach to it. From 1 to 2 it is
    // ours; from 1 to 1 the holder stays null and settle shows no notice.
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("EarningSettlementDialog.qml")),
                                           {{QStringLiteral("amountText"), amount}}, options);
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return result && result->toBool();
}

void ReferralDialogs::openCreateNewReferral()
{
    auto task = createNewReferral();
    Q_UNUSED(task);
}

void ReferralDialogs::openEarningSettlement()
{
    auto task = earningSettlement();
    Q_UNUSED(task);
}

} // namespace mirvex
