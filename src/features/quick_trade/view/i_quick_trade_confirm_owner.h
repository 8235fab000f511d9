#pragma once

#include "core/managers/di/di.h"

#include <QString>

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// What the quote confirmation shows of the quick-trade form.
struct QuickTradeConfirmData
{
    QString spendingCode;
    QString spendingLogo;
    QString receivingCode;
    QString receivingLogo;
    // The amount fields' texts as typed.
    QString spendingText;
    QString receivingText;
    // The receiving coin is the pair's first coin.
    bool isBuy = false;
    QString symbol;
    QString token;
    bool quoteExpired = false;
};

// The quote to execute and the values the result dialog shows. No price when the size is 0.
struct QuickTradeExecution
{
    std::optional<double> price;
    double size = 0;
    QString side;
    QString pairCode;
    QString token;
    bool operator==(const QuickTradeExecution&) const = default;
};

// The quick-trade form as the confirmation dialog reaches it.
class IQuickTradeConfirmOwner
{
public:
    virtual ~IQuickTradeConfirmOwner() = default;
    [[nodiscard]] virtual QuickTradeConfirmData confirmData() const = 0;
    // Executes the quote by its token; true on success.
    virtual QCoro::Task<bool> executeQuote(QuickTradeExecution execution) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IQuickTradeConfirmOwner)
