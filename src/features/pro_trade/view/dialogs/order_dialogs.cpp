/*
 * Opens the order dialogs and runs what their confirm buttons start. OrderDialogs works out the
 * texts as QML properties, opens the dialog through the DialogBuilder and awaits its result, while
 * the work itself (cancelAll, placeOrder, openWallet) is handed over as confirmWork.
 * OrderEntryDialogs and TradeDialogs are thin entrances to it for the order entry panel and for
 * QML, and ItemOrderScreen stands for the form that asked. View models and items are held weakly,
 * because they can go away while a dialog is open.
 */
#include "features/pro_trade/view/dialogs/order_dialogs.h"

#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/view_model/home_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"

namespace mirvex {

namespace {

// Null when the registered builder is of another class, so callers check the result before use.
std::shared_ptr<DialogBuilder> dialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

// Asks isDeclared first, so that a model that was not declared gives null instead of being
// fetched.
template <class T> T* provided()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<T>() ? list.get<T>() : nullptr;
}

// First letter upper case, the rest lower case.
QString sentenceCase(const QString& text)
{
    return capitalize(text.toLower());
}

QString translated(const QString& key)
{
    return Translations::instance()->tr(key);
}

// The parameters are taken by value because the coroutine frame must own them across the await;
// references could dangle once the caller has returned. The view model is tested again after the
// await, as it may have been destroyed while the request ran.
QCoro::Task<> cancelAll(QPointer<ProTradeViewModel> viewModel, QString pairCode)
{
    if (!viewModel)
        co_return;
    auto pending = viewModel->cancelAllOrders(pairCode);
    const ResponseModel<DeleteOrderResponse> response = co_await std::move(pending);
    // A failure closes the dialog all the same: the HTTP layer has reported it.
    if (!viewModel || response.error())
        co_return;
    auto cue = viewModel->playUserAudioCue(AudioCuesItem::canceledOrder);
    co_await std::move(cue);
}

// The dialog is gone before the order is sent; what follows the order is the form's, as without the check.
QCoro::Task<> placeOrder(std::shared_ptr<QPointer<DialogRoute>> route, QPointer<ProTradeViewModel> viewModel,
                         std::shared_ptr<IOrderScreen> screen)
{
    if (*route)
        (*route)->dismiss();
    // The form may have been hidden or destroyed while the dialog was up; then no order is sent.
    if (!viewModel || !screen->isShown())
        co_return;
    OrderPopupOptions options;
    options.showErrorDialog = false;
    options.pop = false;
    auto placing = viewModel->createOrderAndPopup(screen, options);
    co_await std::move(placing);
}

QCoro::Task<> openWallet()
{
    if (HomeViewModel* home = provided<HomeViewModel>())
        home->openWallet(!Responsive::instance()->isMobile());
    co_return;
}

} // namespace

QUrl OrderDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/ProTrade/view/dialogs/") + fileName);
}

QString OrderDialogs::cancelPairCode(const ProTradeViewModel& viewModel)
{
    const std::optional<ConstantPair>& pair = viewModel.selectedOpenOrderPair();
    return pair ? pair->code.value_or(QString()) : QString();
}

// "1,250.500" loses its comma, then its end zeros, and comes out as "1,250.5". Zeros are cut only
// when there is a decimal point, since otherwise 1200 would be at risk of turning into 12.
QString OrderDialogs::fieldAmount(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    plain = plain.trimmed();
    if (plain.contains(QLatin1Char('.')))
        plain = NumberExtensions::deleteTrailingZeros(plain);
    return NumberExtensions::thousandComma(plain);
}

QVariantMap OrderDialogs::marketOrderProperties(const ProTradeViewModel& viewModel)
{
    // Tab 0 is the market order; every other index counts as limit, and only then is a price
    // shown.
    const bool limit = viewModel.tabIndex() != 0;
    const QString type = sentenceCase(
        translated(QStringLiteral("TYPES_VALUES_") + (limit ? QStringLiteral("limit") : QStringLiteral("market"))));
    const QString side = sentenceCase(translated(QStringLiteral("SIDES_VALUES_") +
                                                 (viewModel.isBuy() ? QStringLiteral("buy") : QStringLiteral("sell"))));
    const ConstantPair& pair = viewModel.selectedPair();
    return {
        {QStringLiteral("typeText"), type + QLatin1Char(' ') + side},
        {QStringLiteral("sizeText"),
         fieldAmount(viewModel.sizeText()) + QLatin1Char(' ') + pair.pairBase.value_or(QString()).toUpper()},
        {QStringLiteral("isLimit"), limit},
        {QStringLiteral("priceText"),
         limit ? fieldAmount(viewModel.priceText()) + QLatin1Char(' ') + pair.pair2.value_or(QString()).toUpper()
               : QString()},
    };
}

QVariantMap OrderDialogs::orderFilledProperties(const OrderResponseData& order)
{
    // Case does not matter, and an order without a side is worded as sold.
    const bool buy = order.side && order.side->compare(QLatin1String("buy"), Qt::CaseInsensitive) == 0;
    ValueStringOptions forced;
    forced.forceFormat = true;
    const QString size = NumberExtensions::valueString(order.size.value_or(0), forced);
    // "btc-usdt" gives "BTC", and a symbol without a dash is used whole. A missing symbol gives a
    // single space.
    const QString base =
        isNullString(order.symbol) ? QStringLiteral(" ") : order.symbol->section(QLatin1Char('-'), 0, 0).toUpper();
    const QString verb = translated(buy ? QStringLiteral("ORDER_BOUGHT") : QStringLiteral("ORDER_SOLD")).toLower();
    return {{QStringLiteral("message"), Translations::instance()->tr(QStringLiteral("QUOTE_SUCCESS_REVIEW_MESSAGE"),
                                                                     QVariantList{verb, size, base})}};
}

QCoro::Task<bool> OrderDialogs::cancelOrders(QPointer<ProTradeViewModel> viewModel)
{
    if (!viewModel)
        co_return false;
    auto asked = cancelOrders(viewModel, cancelPairCode(*viewModel));
    co_return co_await std::move(asked);
}

QCoro::Task<bool> OrderDialogs::cancelOrders(QPointer<ProTradeViewModel> viewModel, QString code)
{
    const auto builder = dialogBuilder();
    if (!builder || !viewModel)
        co_return false;
    DialogRouteOptions options;
    // The lambda keeps the code as it was when the dialog opened, so a change of the panel's
    // filter in the meantime does not alter which pair is cancelled. Only the displayed copy is
    // upper case; the request gets the code unchanged.
    options.confirmWork = [viewModel, code] { return cancelAll(viewModel, code); };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("CancelOrdersDialog.qml")),
                                           {{QStringLiteral("pairCode"), code.toUpper()}}, options);
    const std::optional<QVariant> result = co_await std::move(shown);
    // A dialog that ends without a value counts as not confirmed.
    co_return result && result->toBool();
}

QCoro::Task<bool> OrderDialogs::marketOrder(QPointer<ProTradeViewModel> viewModel, std::shared_ptr<IOrderScreen> screen)
{
    const auto builder = dialogBuilder();
    if (!builder || !viewModel || !screen)
        co_return false;
    // The confirm work has to be built before the dialog exists, yet must dismiss that very
    // dialog. Both sides therefore share this holder, which is filled in once the route is known;
    // the QPointer inside turns null if the route is destroyed first.
    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    options.confirmWork = [route, viewModel, screen] { return placeOrder(route, viewModel, screen); };
    // A QCoro task starts running at the call, so the count can already have risen when
    // platformSpecific returns. If it has not, the top route belongs to some other dialog, and
    // storing it would make the confirm dismiss the wrong one.
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("MarketOrderDialog.qml")),
                                           marketOrderProperties(*viewModel), options);
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    // Awaited only for its end: the order is placed by the confirm work, so the dialog's own
    // result is dropped.
    co_await std::move(shown);
    co_return false;
}

QCoro::Task<bool> OrderDialogs::orderFilled(OrderResponseData order)
{
    const auto builder = dialogBuilder();
    if (!builder)
        co_return false;
    DialogRouteOptions options;
    options.confirmWork = &openWallet;
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("OrderFilledDialog.qml")),
                                           orderFilledProperties(order), options);
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return result && result->toBool();
}

bool ItemOrderScreen::isShown() const
{
    // The pointer turns null when the item is destroyed, and the window is null when the item is
    // in no scene. isVisible also covers hidden parents.
    return m_item && m_item->window() && m_item->isVisible();
}

void ItemOrderScreen::closeTopRoute()
{
    // Closes whichever dialog is on top, not one tied to this item.
    if (const auto builder = dialogBuilder())
        builder->closeTopDialog();
}

QCoro::Task<bool> ItemOrderScreen::orderFilled(OrderResponseData order)
{
    auto shown = OrderDialogs::orderFilled(std::move(order));
    co_return co_await std::move(shown);
}

QCoro::Task<> OrderEntryDialogs::marketOrder(std::shared_ptr<IOrderScreen> screen)
{
    QPointer<ProTradeViewModel> vm = ProviderList::instance().get<ProTradeViewModel>();
    auto shown = OrderDialogs::marketOrder(vm, std::move(screen));
    co_await std::move(shown);
}

QCoro::Task<bool> OrderEntryDialogs::orderFilled(OrderResponseData order)
{
    auto shown = OrderDialogs::orderFilled(std::move(order));
    co_return co_await std::move(shown);
}

TradeDialogs* TradeDialogs::create(QQmlEngine*, QJSEngine*)
{
    return new TradeDialogs;
}

void TradeDialogs::cancelOrders()
{
    // Dropping the task does not stop the coroutine, which runs on by itself; nobody here waits
    // for the answer.
    auto task = OrderDialogs::cancelOrders(provided<ProTradeViewModel>());
    Q_UNUSED(task);
}

void TradeDialogs::marketOrder(QQuickItem* form)
{
    // The dialog's coroutine and confirm work share ownership of the screen, which itself holds
    // the form only weakly. With a null form the dialog still opens, but isShown is false and no
    // order is placed.
    auto task = OrderDialogs::marketOrder(provided<ProTradeViewModel>(), std::make_shared<ItemOrderScreen>(form));
    Q_UNUSED(task);
}

} // namespace mirvex
