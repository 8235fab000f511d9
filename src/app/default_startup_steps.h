#pragma once

#include "product/init/startup_steps.h"

namespace mirvex {

// The app's steps: the authentication box, the kit, and the plug-in list with the catalogue.
class DefaultStartupSteps : public IStartupSteps
{
public:
    QCoro::Task<> openAuthStorage() override;
    QCoro::Task<> fetchKits(ThemeProvider* theme, LanguageProvider* language) override;
    QCoro::Task<> initialUnauthorizedData() override;
};

} // namespace mirvex
