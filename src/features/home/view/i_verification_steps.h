#pragma once

#include "core/managers/di/di.h"

namespace mirvex {

// The identity verification's steps, for screens of other features that send the user to one of them.
class IVerificationSteps
{
public:
    virtual ~IVerificationSteps() = default;
    // The bank step with its bank-account form: the verification page shows it when it opens next.
    virtual void chooseBankStep() = 0;
    // The bank step alone, on the page's step overview.
    virtual void chooseBankOption() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IVerificationSteps)
