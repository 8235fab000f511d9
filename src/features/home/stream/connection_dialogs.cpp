/*
 * Gathers what the connection dialogs show, opens them and reduces their result to a bool, and
 * times a health request for the ping row. A check first waits for the probe's answers, then opens
 * the dialog with finished texts, so missing answers become blank texts and not errors. The ping
 * row works apart from that: a generation counter decides which of several overlapping
 * measurements may show its result.
 */
#include "features/home/stream/connection_dialogs.h"

#include "core/helpers/date_extensions.h"
#include "core/managers/di/di.h"
#include "core/widgets/dialog/dialog_builder.h"
#include "core/widgets/phone/phone_country.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QVariantMap>

#include <exception>

namespace mirvex {

namespace ConnectionCheckText {

QString ipAndCountry(const std::optional<json::value>& lookup)
{
    if (!lookup || !lookup->is_object())
        return QStringLiteral(" ");
    const json::object& o = lookup->get_object();
    const auto text = [&o](std::string_view key) -> QString {
        const json::value* v = o.if_contains(key);
        // A field that is missing or not a string reads as empty, so an object without either
        // field gives a space and an empty pair of brackets.
        return v && v->is_string() ? QString::fromStdString(std::string(v->get_string())) : QString();
    };
    const QString code = text("country");
    // A code with no row in the phone country table leaves the brackets empty; the code itself is
    // not shown.
    const std::optional<PhoneCountry> country = code.isEmpty() ? std::nullopt : phoneCountryRow(code.toUpper());
    return text("ip") + QStringLiteral(" (") + (country ? country->name : QString()) + QLatin1Char(')');
}

PingClass classifyPing(qint64 milliseconds)
{
    // The limits at work: 99 is fast, 100 and 200 are slow, 201 is very slow.
    if (milliseconds < 100)
        return {QStringLiteral("Fast"), 1, QColor::fromRgba(0xFF059200)};
    if (milliseconds <= 200)
        return {QStringLiteral("Slow"), 2, QColor::fromRgba(0xFFFFCC00)};
    return {QStringLiteral("Very Slow"), 3, QColor::fromRgba(0xFFFF0000)};
}

} // namespace ConnectionCheckText

namespace {

std::shared_ptr<DialogBuilder> dialogBuilder()
{
    // platformSpecific() is called on the concrete class, so another implementation of the
    // interface gives null here, and both dialogs then answer false without opening.
    return std::dynamic_pointer_cast<DialogBuilder>(DI::safeGetI<IDialogBuilder>());
}

} // namespace

QUrl ConnectionDialogs::kindUrl(const QString& fileName)
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Mirvex/Home/stream/dialogs/") + fileName);
}

QCoro::Task<bool> ConnectionDialogs::checkConnection(ConnectionStatus status, QPointer<QObject> caller)
{
    const std::shared_ptr<IConnectionProbe> probe = DI::safeGetI<IConnectionProbe>();
    std::optional<QDateTime> loginTime;
    std::optional<json::value> lookup;
    if (probe) {
        // Both requests run side by side; the dialog opens once both have ended.
        auto sessions = probe->sessionLoginTime();
        auto ip = probe->lookupIp();
        loginTime = co_await std::move(sessions);
        lookup = co_await std::move(ip);
    }
    // The screen that asked went while the answers came in: nothing opens.
    const auto builder = dialogBuilder();
    if (!builder || !caller)
        co_return false;
    QVariantMap properties{
        {QStringLiteral("status"), static_cast<int>(status)},
        {QStringLiteral("statusText"), connectionStatusDisplayText(status)},
        {QStringLiteral("statusColor"), connectionStatusColor(status)},
        {QStringLiteral("ipText"), ConnectionCheckText::ipAndCountry(lookup)},
        {QStringLiteral("loginTime"), loginTime && loginTime->isValid() ? fullDate(*loginTime) : QString()},
    };
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("CheckConnectionDialog.qml")), properties);
    const std::optional<QVariant> result = co_await std::move(shown);
    // A dialog that closes without a result counts as false.
    co_return result && result->toBool();
}

QCoro::Task<bool> ConnectionDialogs::confirmReconnect(std::function<QCoro::Task<>()> reconnect,
                                                      QPointer<QObject> caller)
{
    const auto builder = dialogBuilder();
    if (!builder || !caller)
        co_return false;
    DialogRouteOptions options;
    // The work travels with the dialog's options; this method does not run it and waits only for
    // the dialog's result.
    options.confirmWork = std::move(reconnect);
    auto shown = builder->platformSpecific(kindUrl(QStringLiteral("ConfirmReconnectDialog.qml")), {}, options);
    const std::optional<QVariant> result = co_await std::move(shown);
    co_return result && result->toBool();
}

PingIndicator::PingIndicator(QObject* parent) : QObject(parent) {}

void PingIndicator::measure()
{
    // Raising the counter makes a measurement still under way stale, so its late answer is
    // dropped.
    runMeasure(++m_generation);
}

void PingIndicator::show(int milliseconds)
{
    // A value shown directly also outdates a measurement that is still waiting.
    ++m_generation;
    m_ms = milliseconds;
    m_class = ConnectionCheckText::classifyPing(milliseconds);
    m_state = 2;
    Q_EMIT changed();
}

QCoro::Task<> PingIndicator::runMeasure(quint64 generation)
{
    QPointer<PingIndicator> self(this);
    // Only the state changes for now; the former time, label and bars stay until show() replaces
    // them.
    m_state = 1;
    Q_EMIT changed();
    const std::shared_ptr<IConnectionProbe> probe = DI::safeGetI<IConnectionProbe>();
    QElapsedTimer watch;
    watch.start();
    if (probe) {
        auto pending = probe->health();
        co_await std::move(pending);
    }
    // A newer measurement replaced this one.
    if (!self || generation != m_generation)
        co_return;
    show(static_cast<int>(watch.elapsed()));
    // show() has raised the counter, say from 4 to 5; this puts back 4, the number this
    // measurement was started under.
    m_generation = generation;
}

} // namespace mirvex
