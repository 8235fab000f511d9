#include "core/widgets/images/logo_files.h"

#include "core/managers/env/env.h"

namespace mirvex {

QString LogoFiles::file(bool light)
{
    // Before the environment file is read (a screen shown on its own) there is no file to name.
    if (!Env::instance().isLoaded())
        return {};
    return Env::instance()
        .maybeGet(light ? QStringLiteral("ASSET_LOGO_LIGHT") : QStringLiteral("ASSET_LOGO_DARK"))
        .value_or(QString());
}

} // namespace mirvex
