#pragma once

#include "packages/exception_report_manager/crash_report_client.h"

#include <QString>

#include <functional>
#include <memory>

namespace mirvex {

// The cloud project's settings. They come from the deployment's settings, never from the code.
struct CloudPlatformOptions
{
    QString apiKey;
    QString appId;
    QString messagingSenderId;
    QString projectId;
    QString authDomain;
    QString storageBucket;
    QString measurementId;

    // Without API key, application id and project id there is no cloud project to talk to.
    [[nodiscard]] bool isEmpty() const { return apiKey.isEmpty() || appId.isEmpty() || projectId.isEmpty(); }
    // FIREBASE_API_KEY, FIREBASE_APP_ID, FIREBASE_MESSAGING_SENDER_ID, FIREBASE_PROJECT_ID, FIREBASE_AUTH_DOMAIN,
    // FIREBASE_STORAGE_BUCKET, FIREBASE_MEASUREMENT_ID.
    [[nodiscard]] static CloudPlatformOptions fromSettings(const std::function<QString(const QString&)>& lookup);
};

// The cloud platform's default app: initialised once per start attempt with the project's options; its
// crash-report client exists only after a successful initialisation.
class CloudPlatform
{
public:
    static CloudPlatform& instance();

    // Empty options skip the platform: false, nothing initialised.
    bool initialize(const CloudPlatformOptions& options);
    [[nodiscard]] bool isInitialized() const { return m_initialized; }
    [[nodiscard]] const CloudPlatformOptions& options() const { return m_options; }
    // Throws std::runtime_error when the platform was not initialised.
    [[nodiscard]] std::shared_ptr<ICrashReportClient> crashReportClient() const;

    // Tests: forget the initialisation.
    void reset();

private:
    CloudPlatform() = default;

    bool m_initialized = false;
    CloudPlatformOptions m_options;
    std::shared_ptr<ICrashReportClient> m_crashClient;
};

} // namespace mirvex
