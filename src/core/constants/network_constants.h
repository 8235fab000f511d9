#pragma once

#include <QString>

namespace mirvex {

// Texts from the environment file, computed at their first read and kept until the file is loaded again.
// Reading one before the file is loaded throws EnvNotInitializedError.
class NetworkConstants
{
public:
    [[nodiscard]] static QString prodFlatBase();
    [[nodiscard]] static QString prodBase();
    [[nodiscard]] static QString prodStreamUrl();
    [[nodiscard]] static QString contactUs();
    [[nodiscard]] static QString privacyPolicy();
    [[nodiscard]] static QString termsAndConditions();
    [[nodiscard]] static QString referralLinkPrefix();

private:
    static QString cachedKey(const QString& key);
};

} // namespace mirvex
