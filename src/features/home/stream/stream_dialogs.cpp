/*
 * Formats a filled order or a received deposit into the properties of a QML dialog and opens that
 * dialog through the registered builder. The property functions are static and open nothing, while
 * the two coroutines fetch the builder first and finish at once when there is none. The catalogue
 * held since construction supplies the coin list, which only the deposit dialog needs. Audio cues
 * pass by the dialogs and go straight to the audio manager, with switches worked out from the
 * user's settings.
 */
#include "features/home/stream/stream_dialogs.h"
#include "features/home/model/audio_switches.h"

#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "core/managers/audio/audio_manager.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view/i_help_dialog.h"
#include "product/constants/icon_keys.h"

namespace mirvex {

namespace {

// Null when the registered builder is not a DialogBuilder, so a caller must test the result before
// it opens anything.
std::shared_ptr<DialogBuilder> streamDialogBuilder()
{
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

// "<amount> <COIN>" through the translated amount format; a single blank stands for a missing part.
QString amountText(const std::optional<double>& amount, const QString& coin)
{
    const QString value = amount ? NumberExtensions::valueString(amount) : QStringLiteral(" ");
    const QString code = coin.isEmpty() ? QStringLiteral(" ") : coin.toUpper();
    return Translations::instance()->tr(QStringLiteral("AMOUNT_FORMAT"), QVariantList{value, code});
}

QString label(const char* key)
{
    return Translations::instance()->tr(QString::fromLatin1(key)) + QStringLiteral(": ");
}

} // namespace

StreamAlerts::StreamAlerts(std::shared_ptr<CatalogueStore> catalogue) : m_catalogue(std::move(catalogue))
{
    if (!m_catalogue)
        m_catalogue = DI::safeGetI<CatalogueStore>();
}

QUrl StreamAlerts::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Home/stream/dialogs/") + fileName);
}

QVariantMap StreamAlerts::filledOrderProperties(const OrderResponseData& order)
{
    // The side is matched without regard to case, so "BUY" and "buy" are the same; an order
    // without a side gets the sell texts.
    const bool buy = order.side && order.side->compare(QLatin1String("buy"), Qt::CaseInsensitive) == 0;
    const QString symbol = order.symbol.value_or(QString());
    // An order without a symbol is not split into coins; the empty codes then show as blanks in
    // amountText.
    const QString base = symbol.isEmpty() ? QString() : firstCoin(symbol);
    const QString quote = symbol.isEmpty() ? QString() : secondCoin(symbol);
    // The test is for presence, not for size: a filled amount of 0 still wins over the ordered
    // size. With size 2, filled 0.5 and price 100, the dialog shows 0.5 and a total of 50.
    const std::optional<double> amount = order.filled ? order.filled : order.size;
    // The exact product; a missing operand counts as 0.
    const Decimal total = NumberExtensions::toDecimal(order.price).value_or(Decimal(0)) *
                          NumberExtensions::toDecimal(amount).value_or(Decimal(0));
    Translations& tr = *Translations::instance();
    return {
        {QStringLiteral("side"),
         tr.tr(QStringLiteral("SIDES_VALUES_") + (buy ? QStringLiteral("buy") : QStringLiteral("sell")))},
        {QStringLiteral("amountLabel"), label(buy ? "ORDER_BOUGHT" : "ORDER_SOLD")},
        {QStringLiteral("amountText"), amountText(amount, base)},
        {QStringLiteral("priceLabel"), label("ORDER_PRICE")},
        {QStringLiteral("priceText"), amountText(order.price, quote)},
        {QStringLiteral("totalLabel"), label(order.isBuy() ? "ORDER_SPENT" : "ORDER_RECEIVED")},
        {QStringLiteral("totalText"), amountText(NumberExtensions::toNearestDouble(total), quote)},
    };
}

QVariantMap StreamAlerts::completedDepositProperties(const DepositNotification& deposit,
                                                     const QList<ConstantCoin>& coins)
{
    // A coin missing from the catalogue is tolerated: the full name stays empty, the amount keeps
    // the default digits and the icon is chosen from the code alone.
    const ConstantCoin* coin = CoinListHelper::findCoin(coins, deposit.currency);
    ValueStringOptions options;
    if (coin)
        options.coinDigit = ConstantCoinExtension::digit(*coin);
    const QString code = deposit.currency.value_or(QString());
    // A missing amount is shown as 0 here, whereas the filled-order dialog shows a blank for one.
    return {
        {QStringLiteral("fullName"), coin ? ConstantCoinExtension::fullname(*coin).value_or(QString()) : QString()},
        {QStringLiteral("amountText"), NumberExtensions::valueString(deposit.amount.value_or(0), options)},
        {QStringLiteral("coinIcon"), IconKeys::coinIcon(code, coin ? coin->logo : std::optional<QString>())},
    };
}

QCoro::Task<> StreamAlerts::filledOrder(OrderResponseData order)
{
    const auto builder = streamDialogBuilder();
    if (!builder)
        co_return;
    auto shown =
        builder->platformSpecific(kindUrl(QStringLiteral("FilledOrderDialog.qml")), filledOrderProperties(order));
    co_await std::move(shown);
}

// True when the user asked for help or the dialog closed with a true value; false when there is no
// builder or the dialog gave no result.
QCoro::Task<bool> StreamAlerts::completedDeposit(DepositNotification deposit)
{
    const auto builder = streamDialogBuilder();
    if (!builder)
        co_return false;
    const QList<ConstantCoin> coins = m_catalogue ? m_catalogue->coins() : QList<ConstantCoin>{};
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("CompletedDepositDialog.qml")),
                                           completedDepositProperties(deposit, coins));
    const std::optional<QVariant> result = co_await std::move(shown);
    // Help is tested before the conversion to bool, because the text "help" would itself convert
    // to true and the help dialog would then not open.
    if (result && result->toString() == QLatin1String("help")) {
        // The help dialog is started but not awaited, so the answer does not depend on how it
        // ends.
        if (const auto help = DI::safeGetI<IHelpDialog>())
            (void)help->helpDialog();
        co_return true;
    }
    co_return result && result->toBool();
}

void StreamAlerts::playAudioCue(AudioCuesItem cue, const std::optional<Settings>& settings)
{
    AudioManager::instance().playAudioCue(cue, audioSwitches(settings));
}

} // namespace mirvex
