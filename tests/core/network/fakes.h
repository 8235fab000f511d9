#pragma once

#include "core/managers/auth/session_end_handler.h"
#include "core/managers/connectivity/i_connectivity_manager.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/navigation/i_navigation_manager.h"

#include <QStringList>

namespace mirvex::test {

// Records every line it is given.
class FakeLog : public ILogManager
{
public:
    void lDebug(const QString& message) override { lines << QStringLiteral("D ") + message; }
    void lInfo(const QString& message) override { lines << QStringLiteral("I ") + message; }
    void lError(const QString& message, const std::optional<QString>& error, const std::optional<QString>&,
                bool reportError) override
    {
        // The error text follows the message after a space, so a line without an error ends in
        // that space: "E failed ". The stack trace is not kept.
        lines << QStringLiteral("E ") + message + QLatin1Char(' ') + error.value_or(QString());
        // Grows with error lines alone, so its indexes do not match those of lines.
        reported << reportError;
    }
    // Runs the function straight away and ignores the options.
    int setUp(const StartFunction& start, const BaseLogOptions&) override { return start(*this); }
    // There is no stream here, so code given this log must cope with a null pointer.
    CustomStreamOutput* logStream() override { return nullptr; }

    QStringList lines;
    QList<bool> reported; // the reporting switch of each error line
};

class FakeConnectivity : public IConnectivityManager
{
public:
    QCoro::Task<bool> hasConnection() override
    {
        // Counts calls of this method; the other queries leave the counter alone.
        ++asked;
        co_return connected;
    }
    QCoro::Task<QList<ConnectivityResultType>> getConnectivityResult() override
    {
        co_return QList<ConnectivityResultType>{connected ? ConnectivityResultType::wifi
                                                          : ConnectivityResultType::none};
    }
    bool cachedHasConnection() const override { return connected; }
    // Stays wifi even while connected is false, unlike getConnectivityResult().
    QList<ConnectivityResultType> lastKinds() const override { return {ConnectivityResultType::wifi}; }
    bool hasPublished() const override { return true; }
    void dispose() override {}

    bool connected = true;
    int asked = 0;
};

// A page stack of paths.
class FakeNavigation : public INavigationManager
{
public:
    // Appends without the real manager's push rules, so the same path twice gives two entries.
    void setNewRoutePath(const ScreenConfig& config) override { stack << config.path; }
    void setInitialRoutePath(const ScreenConfig& config) override
    {
        stack = QStringList{config.path};
        ++initialCalls;
    }
    bool popUntil(const ScreenConfig&) override { return false; }
    QCoro::Task<bool> popRoute() override
    {
        // An empty stack is tolerated, and the answer is true either way.
        if (!stack.isEmpty())
            stack.removeLast();
        co_return true;
    }
    std::optional<ScreenConfig> currentConfiguration() const override
    {
        if (stack.isEmpty())
            return std::nullopt;
        return ScreenConfig{stack.last()};
    }
    // Dialogs can be shown only over a page: with an empty stack the result is null even if a
    // builder is set.
    std::shared_ptr<IDialogBuilder> dialogBuilder() const override { return stack.isEmpty() ? nullptr : dialogs; }

    QStringList stack;
    std::shared_ptr<IDialogBuilder> dialogs;
    int initialCalls = 0;
};

class FakeSession : public ISessionEndHandler
{
public:
    bool loggedOut() const override { return m_loggedOut; }
    void setLoggedOut(bool value) override { m_loggedOut = value; }
    QCoro::Task<void> resetSignedInState() override
    {
        // Counts the call and leaves m_loggedOut as it was.
        ++resets;
        co_return;
    }

    bool m_loggedOut = false;
    int resets = 0;
};

} // namespace mirvex::test
