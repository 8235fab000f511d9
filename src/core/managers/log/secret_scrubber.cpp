#include "core/managers/log/secret_scrubber.h"

#include <QRegularExpression>

namespace mirvex {

QString SecretScrubber::scrub(const QString& text)
{
    // The query value runs to the next item, fragment, blank or quote.
    static const QRegularExpression query(QStringLiteral(R"((authorization=)[^&#\s"']*)"),
                                          QRegularExpression::CaseInsensitiveOption);
    // A bearer token: the token68 character set of the authorization header.
    static const QRegularExpression bearer(QStringLiteral(R"((Bearer(?:\s+|%20|\+))[A-Za-z0-9\-._~+/=%]+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    if (text.isEmpty())
        return text;
    QString out = text;
    out.replace(query, QStringLiteral("\\1") + mask);
    out.replace(bearer, QStringLiteral("\\1") + mask);
    return out;
}

std::optional<QString> SecretScrubber::scrub(const std::optional<QString>& text)
{
    if (!text)
        return std::nullopt;
    return scrub(*text);
}

} // namespace mirvex
