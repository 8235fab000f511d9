#pragma once

#include "../navigation/fake_dialog_builder.h"

#include "core/managers/network/interceptor.h"

#include <QCoro/QCoroSignal>

namespace mirvex::test {

// Opens and closes held dialogs on the tests' word. The error and rate-limit dialogs stay open while `holdOpen`
// is set, until closeOpen().
class HoldingDialogBuilder : public FakeDialogBuilder
{
public:
    QCoro::Task<bool> textDialog(TextDialogOptions options) override
    {
        textDialogs << options;
        co_await waitWhileHeld();
        co_return textAnswer;
    }
    QCoro::Task<bool> tooManyRequests() override
    {
        ++tooManyRequestsCalls;
        co_await waitWhileHeld();
        co_return true;
    }
    void closeOpen() { m_gate.leave(); }
    [[nodiscard]] int openCount() const { return m_open; }

    bool holdOpen = false;

private:
    QCoro::Task<> waitWhileHeld()
    {
        if (!holdOpen)
            co_return;
        ++m_open;
        co_await qCoro(&m_gate, &Turnstile::advanced);
        --m_open;
    }

    Turnstile m_gate; // its signal closes every open dialog
    int m_open = 0;
};

} // namespace mirvex::test
