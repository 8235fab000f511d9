#include "features/quick_trade/view/quick_trade_dialogs.h"

#include "core/base/decimal.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/dialog/dialog_view_model.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>

#include <memory>
#include <stdexcept>

namespace mirvex {

namespace {

// A field's number with its thousands separators removed; 0 when it does not read as one.
Decimal dialogAmountOf(const QString& text)
{
    QString plain = text;
    plain.remove(QLatin1Char(','));
    return Decimal::parse(plain.trimmed()).value_or(Decimal());
}

// A difference between what was confirmed and what the exchange executed: told over the closed confirmation.
QCoro::Task<> reportDifference(QString text)
{
    const auto builder = DI::safeGetI<IDialogBuilder>();
    if (!builder)
        co_return;
    TextDialogOptions options;
    options.title = QStringLiteral("error_text");
    options.text = std::move(text);
    auto shown = builder->textDialog(std::move(options));
    co_await std::move(shown);
}

// Executes the quote the dialog was opened with, and only while it is still the live one: a quote replaced or
// withdrawn since is refused and the dialog shows it as expired.
QCoro::Task<> executeQuote(std::shared_ptr<QPointer<DialogRoute>> route, QuickTradeConfirmData shown)
{
    const auto owner = DI::safeGetI<IQuickTradeConfirmOwner>();
    if (!owner)
        co_return;
    const QuickTradeConfirmData live = owner->confirmData();
    if (shown.token.isEmpty() || live.token != shown.token || live.quoteExpired) {
        DialogViewModel::create(nullptr, nullptr)->setIsExpired(true, true);
        throw std::runtime_error("the quote shown is no longer the live one");
    }
    auto pending = owner->executeQuote(QuickTradeDialogs::executionOf(shown));
    const QuickTradeResult result = co_await std::move(pending);
    // A failed execution keeps the dialog open with the same quote; the HTTP layer has shown the error.
    if (!result.executed)
        throw std::runtime_error("the quote was not executed");
    // The dialog may have been closed by Return or a tap outside meanwhile: then nothing else is closed.
    if (*route)
        (*route)->dismiss();
    if (result.difference) {
        auto told = reportDifference(*result.difference);
        Q_UNUSED(told);
    }
}

} // namespace

ReturnKeyCloser::ReturnKeyCloser(QPointer<DialogRoute> route, QObject* parent)
    : QObject(parent), m_route(std::move(route))
{
    qApp->installEventFilter(this);
}

ReturnKeyCloser::~ReturnKeyCloser()
{
    qApp->removeEventFilter(this);
}

void ReturnKeyCloser::finish()
{
    qApp->removeEventFilter(this);
    deleteLater();
}

bool ReturnKeyCloser::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return || !m_route)
        return QObject::eventFilter(watched, event);
    // A control of the dialog that holds the focus takes its own Return: CONFIRM trades, BACK goes back.
    if (auto* focused = qobject_cast<QQuickItem*>(QGuiApplication::focusObject());
        focused && focused->activeFocusOnTab() && m_route->isAncestorOf(focused))
        return QObject::eventFilter(watched, event);
    // The release of the Return whose press opened the dialog (on the trade button) is not one for the dialog.
    if (type == QEvent::KeyPress)
        m_pressSeen = true;
    else if (type == QEvent::KeyRelease && !m_pressSeen)
        return QObject::eventFilter(watched, event);
    // Accepted as an override so that no shortcut takes it; the press or release itself closes the dialog.
    key->accept();
    if (type != QEvent::ShortcutOverride)
        m_route->close(true);
    return true;
}

QUrl QuickTradeDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/QuickTrade/view/dialogs/") + fileName);
}

QuickTradeExecution QuickTradeDialogs::executionOf(const QuickTradeConfirmData& data)
{
    // The quote's own amounts where it has them; the texts show them floored.
    const Decimal spending = data.spendingAmount ? Decimal::fromDouble(*data.spendingAmount).value_or(Decimal())
                                                 : dialogAmountOf(data.spendingText);
    const Decimal receiving = data.receivingAmount ? Decimal::fromDouble(*data.receivingAmount).value_or(Decimal())
                                                   : dialogAmountOf(data.receivingText);
    const Decimal& size = data.isBuy ? receiving : spending;
    const Decimal& other = data.isBuy ? spending : receiving;
    QuickTradeExecution execution;
    execution.size = size.toDouble();
    execution.value = other.toDouble();
    // Without a size there is no price; the quote executes by its token all the same.
    if (const std::optional<Decimal> price = other.dividedBy(size))
        execution.price = price->toDouble();
    execution.side = data.isBuy ? QStringLiteral("buy") : QStringLiteral("sell");
    execution.pairCode = data.symbol;
    execution.token = data.token;
    return execution;
}

QCoro::Task<bool> QuickTradeDialogs::quickOrderConfirm(std::chrono::milliseconds left,
                                                       std::chrono::milliseconds validity)
{
    const auto builder = std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
    const auto owner = DI::safeGetI<IQuickTradeConfirmOwner>();
    if (!builder || !owner)
        co_return false;
    const QuickTradeConfirmData data = owner->confirmData();
    DialogViewModel::create(nullptr, nullptr)->setIsExpired(data.quoteExpired, false);

    auto route = std::make_shared<QPointer<DialogRoute>>();
    DialogRouteOptions options;
    options.confirmWork = [route, data] { return executeQuote(route, data); };
    const QVariantMap properties{{QStringLiteral("spendingCode"), data.spendingCode},
                                 {QStringLiteral("spendingLogo"), data.spendingLogo},
                                 {QStringLiteral("receivingCode"), data.receivingCode},
                                 {QStringLiteral("receivingLogo"), data.receivingLogo},
                                 {QStringLiteral("spendingText"), data.spendingText},
                                 {QStringLiteral("receivingText"), data.receivingText},
                                 {QStringLiteral("remainingMs"), qMax<qint64>(0, left.count())},
                                 {QStringLiteral("totalMs"), qMax<qint64>(1, validity.count())}};
    const int before = builder->openDialogs();
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("QuickTradeConfirmDialog.qml")), properties, options);
    // The route is open once platformSpecific has started; without a window nothing opened.
    if (builder->openDialogs() > before)
        *route = builder->topRoute();
    // Added with the dialog and removed when it has closed, whichever way.
    QPointer<ReturnKeyCloser> keys = *route ? new ReturnKeyCloser(*route) : nullptr;
    const std::optional<QVariant> result = co_await std::move(shown);
    if (keys)
        keys->finish();
    co_return result && result->toBool();
}

} // namespace mirvex
