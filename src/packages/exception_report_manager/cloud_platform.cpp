/*
 * Holds one process-wide platform object that gives out a shared crash-report client. Options are
 * read through a lookup function, initialize stores them and creates the client, and
 * crashReportClient throws until that has succeeded, so callers never receive a null client.
 */
#include "packages/exception_report_manager/cloud_platform.h"

#include <stdexcept>

namespace mirvex {

CloudPlatformOptions CloudPlatformOptions::fromSettings(const std::function<QString(const QString&)>& lookup)
{
    // An empty function yields empty options, which initialize refuses.
    if (!lookup)
        return {};
    // The values are matched by position, so this order must follow the field order of the struct.
    return CloudPlatformOptions{
        lookup(QStringLiteral("FIREBASE_API_KEY")),
        lookup(QStringLiteral("FIREBASE_APP_ID")),
        lookup(QStringLiteral("FIREBASE_MESSAGING_SENDER_ID")),
        lookup(QStringLiteral("FIREBASE_PROJECT_ID")),
        lookup(QStringLiteral("FIREBASE_AUTH_DOMAIN")),
        lookup(QStringLiteral("FIREBASE_STORAGE_BUCKET")),
        lookup(QStringLiteral("FIREBASE_MEASUREMENT_ID")),
    };
}

CloudPlatform& CloudPlatform::instance()
{
    static CloudPlatform platform;
    return platform;
}

bool CloudPlatform::initialize(const CloudPlatformOptions& options)
{
    if (options.isEmpty())
        return false;
    m_options = options;
    // A repeated initialisation replaces the options but keeps the client, so pointers given out
    // earlier still refer to the current one.
    if (!m_crashClient)
        m_crashClient = std::make_shared<LocalCrashReportClient>();
    m_initialized = true;
    return true;
}

std::shared_ptr<ICrashReportClient> CloudPlatform::crashReportClient() const
{
    if (!m_initialized || !m_crashClient)
        throw std::runtime_error("No cloud platform app has been created: the platform was not initialised");
    return m_crashClient;
}

void CloudPlatform::reset()
{
    m_initialized = false;
    m_options = {};
    m_crashClient.reset();
}

} // namespace mirvex
