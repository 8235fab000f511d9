/*
 * Stands in for the dialog builder so that tests can script the answers and inspect the requests.
 * Each request notes itself, then passes through waitIfHeld(), which may park it on a gate object;
 * deleting that gate lets the request go on to its answer.
 */
#pragma once

#include "core/managers/dialog/i_dialog_builder.h"

#include <QList>
#include <QObject>

#include <QCoro/QCoroSignal>

namespace mirvex::test {

// Records what was asked; answers at once, or, with `hold` set, when the test calls closeAll().
class FakeDialogBuilder : public IDialogBuilder
{
public:
    ~FakeDialogBuilder() override { closeAll(); }

    QCoro::Task<std::optional<bool>> confirmExitApp(bool signout) override
    {
        // Noted before the wait, so a test can see the request while the dialog is still open.
        exitSignouts << signout;
        co_await waitIfHeld();
        // Read after the wait, so a test may choose the answer while the dialog is held.
        co_return exitAnswer;
    }

    QCoro::Task<bool> textDialog(TextDialogOptions options) override
    {
        textDialogs << options;
        co_await waitIfHeld();
        co_return textAnswer;
    }

    QCoro::Task<bool> tooManyRequests() override
    {
        ++tooManyRequestsCalls;
        co_await waitIfHeld();
        co_return true;
    }

    QCoro::Task<std::optional<QString>> otpDialog(OtpDialogTypes type) override
    {
        otpDialogs << type;
        co_await waitIfHeld();
        co_return std::nullopt;
    }

    QCoro::Task<std::optional<QVariant>> loadingIndicator() override
    {
        ++loadingIndicators;
        co_await waitIfHeld();
        co_return std::nullopt;
    }

    void closeTopDialog() override
    {
        if (m_gates.isEmpty())
            return;
        // The gate leaves the list before it is deleted, so openDialogs() is already right when
        // its destroyed signal fires.
        delete m_gates.takeLast();
    }

    // Closes every dialog still open.
    void closeAll()
    {
        // Works on a copy, because a request that resumes may open another dialog and add a gate
        // to m_gates during the loop.
        const QList<QObject*> gates = m_gates;
        m_gates.clear();
        qDeleteAll(gates);
    }
    [[nodiscard]] int openDialogs() const { return static_cast<int>(m_gates.size()); }

    bool hold = false;
    std::optional<bool> exitAnswer = true;
    bool textAnswer = true;
    QList<bool> exitSignouts;
    QList<TextDialogOptions> textDialogs;
    int tooManyRequestsCalls = 0;
    QList<OtpDialogTypes> otpDialogs;
    int loadingIndicators = 0;

private:
    QCoro::Task<> waitIfHeld()
    {
        if (!hold)
            co_return;
        // An open dialog is a gate object; closing it destroys the gate.
        auto* gate = new QObject;
        m_gates << gate;
        co_await qCoro(gate, &QObject::destroyed);
    }

    // Gates in the order of opening, the top dialog last. They have no parent, so this list is
    // what keeps track of them for deletion.
    QList<QObject*> m_gates;
};

} // namespace mirvex::test
