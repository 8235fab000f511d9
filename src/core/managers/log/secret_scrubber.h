#pragma once

#include <QString>

#include <optional>

namespace mirvex {

// Masks credentials in any text before it is logged or reported: the value of an "authorization=" query
// item and the token after "Bearer".
class SecretScrubber
{
public:
    [[nodiscard]] static QString scrub(const QString& text);
    [[nodiscard]] static std::optional<QString> scrub(const std::optional<QString>& text);
    static inline const QString mask = QStringLiteral("***");
};

} // namespace mirvex
