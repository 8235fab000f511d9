#pragma once

#include "core/managers/di/di.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace mirvex {

// The card purchase as its disclaimer reaches it.
class ICardPurchaseConfirmOwner
{
public:
    virtual ~ICardPurchaseConfirmOwner() = default;
    // Confirms the quote and goes on to the provider's checkout; the card page shows a failure itself.
    virtual QCoro::Task<> confirmQuote() = 0;
    // The provider line: the card plug-in's name and logo (empty: the built-in logo).
    [[nodiscard]] virtual QString pluginName() const = 0;
    [[nodiscard]] virtual QString pluginLogo() const = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ICardPurchaseConfirmOwner)
