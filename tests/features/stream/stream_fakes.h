/*
 * Fakes for the interfaces through which the home stream, the wake handling and the connection
 * check reach the screen. What the tested code sends out is kept in public lists, counters and
 * last values, and what it asks for is read from public fields that a test sets beforehand. None
 * of them checks anything itself. The coroutines finish without suspending, apart from the two in
 * the connection dialogs, which can wait for a timer or for the reconnect passed in.
 */
#pragma once

#include "features/home/stream/app_sleep_handler.h"
#include "features/home/stream/stream_connection_checker.h"
#include "features/home/stream/stream_ports.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <QCoro/QCoroTimer>

#include <optional>
#include <utility>

namespace mirvex::test {

// The home shell with settable tabs and selection; records ticker updates.
class FakeStreamHome : public IStreamHomeHost
{
public:
    bool mounted = true;
    bool pairScreen = false;
    // Separate from pairSelected, since a pair code can be present without the user having chosen
    // it; tests set the two independently.
    std::optional<QString> selectedPair;
    bool pairSelected = false;
    // Empty stands for settings that are not there, which is a different case from settings with a
    // switch turned off.
    std::optional<Settings> settings;
    // One updateTickerPair() call as it came in; an absent price or size stays absent instead of
    // becoming zero.
    struct Tick
    {
        QString symbol;
        std::optional<double> price;
        std::optional<double> size;
    };
    QList<Tick> ticks;

    [[nodiscard]] bool isMounted() const override { return mounted; }
    [[nodiscard]] bool showsPairScreen() const override { return pairScreen; }
    [[nodiscard]] std::optional<QString> selectedPairCode() const override { return selectedPair; }
    [[nodiscard]] bool isPairSelected() const override { return pairSelected; }
    [[nodiscard]] std::optional<Settings> userSettings() const override { return settings; }
    void updateTickerPair(const QString& symbol, const std::optional<double>& price,
                          const std::optional<double>& size) override
    {
        ticks << Tick{symbol, price, size};
    }
};

// Records what the views were told.
class FakeStreamListeners : public IStreamListeners
{
public:
    QList<json::object> orderbooks;
    int ordersCalls = 0;
    // Holds the last call only. It is empty until the first one, so a test can tell views that
    // were never told from views told of an empty list.
    std::optional<QList<OrderResponseData>> orders;
    int balanceCalls = 0;
    QList<WalletData> balances;
    bool onScreen = true;
    QList<int> inserts;
    QList<std::pair<int, QString>> removals; // row, order id
    std::optional<QList<UsertradeData>> trades;

    void setOrderbookResponse(const json::object& message) override { orderbooks << message; }
    void setOrders(const std::optional<QList<OrderResponseData>>& o) override
    {
        ++ordersCalls;
        orders = o;
    }
    void setTrades(const std::optional<QList<UsertradeData>>& t) override { trades = t; }
    void setBalances(const QList<WalletData>& b) override
    {
        ++balanceCalls;
        balances = b;
    }
    [[nodiscard]] bool openOrdersShowSelectedPair() const override { return onScreen; }
    void animateOpenOrderInsert(int row) override { inserts << row; }
    void animateOpenOrderRemoval(int row, const OrderResponseData& order) override
    {
        // An order without an id is recorded with an empty string, so the row number is still
        // kept.
        removals << std::pair{row, order.id.value_or(QString())};
    }
};

// Keeps the alerts in the order they were asked for, with no dialog and no sound.
class FakeStreamAlerts : public IStreamAlerts
{
public:
    QList<OrderResponseData> filled;
    QList<DepositNotification> deposits;
    QList<AudioCuesItem> cues;

    QCoro::Task<> filledOrder(OrderResponseData order) override
    {
        filled << order;
        co_return;
    }
    QCoro::Task<bool> completedDeposit(DepositNotification deposit) override
    {
        deposits << deposit;
        co_return true;
    }
    // The settings are ignored here: a cue is recorded even if they would mute it.
    void playAudioCue(AudioCuesItem cue, const std::optional<Settings>&) override { cues << cue; }
};

// The home shell for a wake: counts reloads and remembers the PIN dialog flag.
class FakeWakeHost : public IWakeHost
{
public:
    bool mounted = true;
    bool authEnabled = false;
    // Empty until the flag is first set, so "never touched" differs from "closed".
    std::optional<bool> dialogOpen;
    std::optional<QString> pair;
    int reloads = 0;

    [[nodiscard]] bool isMounted() const override { return mounted; }
    [[nodiscard]] bool localAuthEnabled() const override { return authEnabled; }
    void setLocalAuthDialogOpen(bool open) override { dialogOpen = open; }
    [[nodiscard]] std::optional<QString> selectedPairCode() const override { return pair; }
    QCoro::Task<> reloadAllData() override
    {
        ++reloads;
        co_return;
    }
};

// Answers the check dialog as told and counts the calls; with `hold` the check stays open until the running
// `gate` fires.
class FakeConnectionDialogs : public IConnectionDialogs
{
public:
    bool answer = false;
    bool hold = false;
    int checks = 0;
    int confirms = 0;
    // The test has to start it before a held check; waiting on a timer that is not running ends at
    // once.
    QTimer gate;

    // Single shot, so each held check needs a new start.
    FakeConnectionDialogs() { gate.setSingleShot(true); }

    QCoro::Task<bool> checkConnection(ConnectionStatus, QPointer<QObject>) override
    {
        ++checks;
        if (hold)
            co_await qCoro(&gate).waitForTimeout();
        // Read after the wait, so a test can still change the answer while the check is open.
        co_return answer;
    }
    QCoro::Task<bool> confirmReconnect(std::function<QCoro::Task<>()> reconnect, QPointer<QObject>) override
    {
        ++confirms;
        // Acts as a user who agrees at once: the reconnect runs to its end before true is
        // returned.
        co_await reconnect();
        co_return true;
    }
};

} // namespace mirvex::test
