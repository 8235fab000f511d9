#pragma once

#include <QString>

#include <functional>

namespace mirvex {

class ServiceLocator;

// What the registration run takes from outside Core: the feature services (registered by the app module,
// which links the feature modules) and the settings lookup (environment values such as SENTRY_DSN).
struct RegistrationOptions
{
    std::function<void(ServiceLocator&)> featureServices;
    // Empty: the process environment.
    std::function<QString(const QString&)> settings;
};

} // namespace mirvex
