/*
 * Serves the addresses and links that come from environment keys. Each getter ends in cachedKey,
 * which asks Env once per key and drops all kept texts when Env's generation has moved on;
 * prodBase and prodStreamUrl are joined anew from the cached flat base on each call.
 */
#include "network_constants.h"

#include "core/managers/env/env.h"

#include <QHash>

namespace mirvex {

QString NetworkConstants::cachedKey(const QString& key)
{
    static QHash<QString, QString> cache;
    static quint64 generation = 0;
    const Env& env = Env::instance();
    const QString value = [&] {
        // Compared before the lookup, so that a text kept from an earlier load is not returned
        // after a reload.
        if (generation != env.generation()) {
            cache.clear();
            generation = env.generation();
        }
        const auto it = cache.constFind(key);
        if (it != cache.constEnd())
            return *it;
        const QString read = env.get(key); // throws before the file is loaded
        cache.insert(key, read);
        return read;
    }();
    return value;
}

QString NetworkConstants::prodFlatBase()
{
    return cachedKey(QStringLiteral("PROD_BASE"));
}

QString NetworkConstants::prodBase()
{
    return QStringLiteral("https://") + prodFlatBase() + QStringLiteral("/v2");
}

QString NetworkConstants::prodStreamUrl()
{
    QString flat = prodFlatBase();
    // A flat base of host/api becomes host here; remove drops each occurrence of the text, not
    // just a trailing one.
    flat.remove(QStringLiteral("/api"));
    return QStringLiteral("wss://") + flat + QStringLiteral("/stream");
}

QString NetworkConstants::contactUs()
{
    return cachedKey(QStringLiteral("CONTACT_US"));
}

QString NetworkConstants::privacyPolicy()
{
    return cachedKey(QStringLiteral("PRIVACY_POLICY"));
}

QString NetworkConstants::termsAndConditions()
{
    return cachedKey(QStringLiteral("TERMS_AND_CONDITIONS"));
}

QString NetworkConstants::referralLinkPrefix()
{
    return cachedKey(QStringLiteral("REFERRAL_LINK"));
}

} // namespace mirvex
