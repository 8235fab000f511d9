#pragma once

#include <QString>

#include <optional>

namespace mirvex {

class UrlLauncherHelper
{
public:
    // Where the link opens. On the desktop every mode opens in the system's handler for the URL.
    enum class LaunchMode
    {
        platformDefault,
        inAppWebView,
        externalApplication,
        externalNonBrowserApplication
    };

    // Opens the URL; false for a missing or unparsable URL, a scheme other than http, https or mailto, or a failed
    // launch.
    static bool launch(const std::optional<QString>& url, LaunchMode mode = LaunchMode::platformDefault);
};

} // namespace mirvex
