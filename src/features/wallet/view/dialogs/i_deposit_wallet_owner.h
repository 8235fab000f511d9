#pragma once

#include "core/managers/di/di.h"

#include <QString>

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// The wallet as the deposit dialogs reach it.
class IDepositWalletOwner
{
public:
    virtual ~IDepositWalletOwner() = default;
    // Asks the exchange for a deposit address of the selected coin and network; the error text, none on success.
    virtual QCoro::Task<std::optional<QString>> generateWallet() = 0;
    // Whether the tag warning opens now: the selected coin needs a tag on the selected network, the user holds an
    // address there, and the warning has not yet opened for this choice (it then counts as opened).
    virtual bool claimTagWarning() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IDepositWalletOwner)
