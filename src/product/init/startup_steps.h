#pragma once

#include "core/managers/di/di.h"

#include <QCoro/QCoroTask>

namespace mirvex {

class LanguageProvider;
class ThemeProvider;

// The loads of later subsystems that the start-up sequence runs: registered in the registry, so tests and the
// features that own them can put their own in.
class IStartupSteps
{
public:
    virtual ~IStartupSteps() = default;
    // Opens the authentication box.
    virtual QCoro::Task<> openAuthStorage() = 0;
    // Fetches the exchange's kit and applies it; a failed request changes nothing and does not fail.
    virtual QCoro::Task<> fetchKits(ThemeProvider* theme, LanguageProvider* language) = 0;
    // The data that needs no sign-in (plug-in data, catalogue); failed requests do not fail it.
    virtual QCoro::Task<> initialUnauthorizedData() = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::IStartupSteps)
