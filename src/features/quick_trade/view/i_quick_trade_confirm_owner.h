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
    // The quote's own amounts, which the texts show floored.
    std::optional<double> spendingAmount;
    std::optional<double> receivingAmount;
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
    // The quote coin's amount: what the size is bought or sold for.
    double value = 0;
    QString side;
    QString pairCode;
    QString token;
    bool operator==(const QuickTradeExecution&) const = default;
};

// How an execution ended: refused (the quote stays on screen), or executed, as confirmed or, as the text says,
// otherwise.
struct QuickTradeResult
{
    bool executed = false;
    std::optional<QString> difference;
};

// The quick-trade form as the confirmation dialog reaches it.
class IQuickTradeConfirmOwner
{
public:
    virtual ~IQuickTradeConfirmOwner() = default;
    [[nodiscard]] virtual QuickTradeConfirmData confirmData() const = 0;
    // Executes the quote by its token and checks what came back against it.
    virtual QCoro::Task<QuickTradeResult> executeQuote(QuickTradeExecution execution) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IQuickTradeConfirmOwner)
