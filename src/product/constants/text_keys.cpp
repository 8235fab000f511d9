#include "product/constants/text_keys.h"

#include "core/managers/env/env.h"

namespace mirvex {

QString TextKeys::helpPopup()
{
    // Built once per loaded environment file: the app name does not change while one is loaded.
    static quint64 builtFor = 0;
    static QString text;
    const Env& env = Env::instance();
    const QString appName = env.isLoaded() ? env.maybeGet(QStringLiteral("APP_NAME")).value_or(QString()) : QString();
    if (text.isEmpty() || builtFor != env.generation()) {
        text = QStringLiteral("View a short tutorial on ") + appName + QStringLiteral(" {0}.");
        builtFor = env.generation();
    }
    return text;
}

} // namespace mirvex
