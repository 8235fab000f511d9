#pragma once

#include "features/quick_trade/view/i_quick_trade_confirm_owner.h"

#include <QObject>
#include <QPointer>
#include <QUrl>

#include <chrono>

#include <QCoro/QCoroTask>

namespace mirvex {

class DialogRoute;

// While the quote confirmation is open, the Return key closes it with true, from anywhere in the app; a release
// whose press came before the dialog is not counted. The keypad's Enter is another key and goes on as usual.
class ReturnKeyCloser : public QObject
{
    Q_OBJECT
public:
    explicit ReturnKeyCloser(QPointer<DialogRoute> route, QObject* parent = nullptr);
    ~ReturnKeyCloser() override;
    // Stops listening, then goes away once the event that closed the dialog has been handled.
    void finish();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<DialogRoute> m_route;
    bool m_pressSeen = false;
};

// The dialogs of quick trade.
class QuickTradeDialogs
{
public:
    // The quote about to be executed, with its countdown. True only when Return closed it; the confirm executes
    // the quote and closes it on success.
    static QCoro::Task<bool> quickOrderConfirm(std::chrono::milliseconds left, std::chrono::milliseconds validity);

    // Size, price and side from the form's texts: the size is the amount of the pair's first coin.
    [[nodiscard]] static QuickTradeExecution executionOf(const QuickTradeConfirmData& data);

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

} // namespace mirvex
