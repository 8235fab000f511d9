#pragma once

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

namespace mirvex {

// The help dialog (help-desk, documentation and tutorial links, the app version), for screens of any feature.
class IHelpDialog
{
public:
    virtual ~IHelpDialog() = default;
    // Completes when the dialog closes.
    virtual QCoro::Task<> helpDialog() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IHelpDialog)
