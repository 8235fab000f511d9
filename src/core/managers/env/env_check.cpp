/*
 * Checks settings from a loaded environment against a list of rules and throws EnvLoadError at the
 * first one that fails. problem() returns the fault as a sentence ending, with an empty string
 * meaning the value passes, and require() puts the file, key and value in front of it.
 */
#include "core/managers/env/env_check.h"

#include <QUrl>

#include <algorithm>

namespace mirvex {

namespace {

bool hasSpace(const QString& value)
{
    return std::any_of(value.cbegin(), value.cend(), [](QChar c) { return c.isSpace(); });
}

// The host and port of a well-formed address, or what is wrong with them.
QString hostProblem(const QUrl& url)
{
    if (!url.isValid())
        return QStringLiteral("is not a valid address (%1)").arg(url.errorString());
    if (url.host().isEmpty())
        return QStringLiteral("has no host name");
    // QUrl gives -1 when no port is written, so only an explicit :0 stops here.
    if (url.port() == 0)
        return QStringLiteral("has port 0");
    return {};
}

} // namespace

QString EnvCheck::problem(const QString& value, Form form)
{
    if (value.isEmpty())
        return QStringLiteral("is empty");
    if (hasSpace(value))
        return QStringLiteral("contains a space");
    switch (form) {
    case Form::HostAndPath: {
        if (value.contains(QStringLiteral("://")))
            return QStringLiteral("starts with a scheme; give the host and path alone, as in api.example.com/api");
        // The scheme is added for parsing only: without it QUrl would read api.example.com/api as
        // a path and find no host.
        const QUrl url(QStringLiteral("https://") + value, QUrl::StrictMode);
        if (const QString bad = hostProblem(url); !bad.isEmpty())
            return bad + QStringLiteral("; give the host and path, as in api.example.com/api");
        if (url.hasQuery() || url.hasFragment())
            return QStringLiteral("has a query or fragment; give the host and path alone");
        return {};
    }
    case Form::WebAddress: {
        const QUrl url(value, QUrl::StrictMode);
        if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
            return QStringLiteral("is not an http or https address, as in https://plugins.example.com");
        return hostProblem(url);
    }
    }
    return {};
}

void EnvCheck::require(const Env& env, const QString& file, const QList<Rule>& rules)
{
    for (const Rule& rule : rules) {
        const std::optional<QString> value = env.maybeGet(rule.key);
        const QString trimmed = value ? value->trimmed() : QString();
        // An optional setting may be missing or blank. A required blank one goes on and is
        // reported as empty.
        if (!rule.required && trimmed.isEmpty())
            continue;
        if (!value)
            throw EnvLoadError(
                QStringLiteral("The environment file %1: the setting %2 is missing").arg(file, rule.key).toStdString());
        // Judges the trimmed value, so spaces at the ends pass, while the message below quotes the
        // value as it was stored.
        const QString reason = problem(trimmed, rule.form);
        if (reason.isEmpty())
            continue;
        // One arg call with all four strings fills the places in a single pass, so a %1 inside the
        // value is left as text.
        throw EnvLoadError(QStringLiteral("The environment file %1: the setting %2=\"%3\" %4")
                               .arg(file, rule.key, *value, reason)
                               .toStdString());
    }
}

} // namespace mirvex
