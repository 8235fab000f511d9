#pragma once

#include "features/history/model/history_records.h"
#include "features/home/model/constant_records.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The dialogs of the history lists.
class HistoryDialogs
{
public:
    // Asks whether to cancel the pending withdrawal; confirm cancels it and the row takes the answer.
    static QCoro::Task<> cancelWithdraw(DepositWithdrawData record, ConstantCoin coin);
    // Looks a deposit up by its transaction; true when the exchange found it. The dialog is the wallet's, opened by
    // address so the history list can reach it too.
    static QCoro::Task<bool> checkDepositStatus();
};

} // namespace mirvex
