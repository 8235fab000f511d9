/*
 * Reads KEY=VALUE text into a table held by one process-wide object and answers lookups from it. A
 * load parses the whole text and swaps the table, so entries of an earlier load do not linger.
 */
#include "env.h"

#include <QFile>

namespace mirvex {

Env& Env::instance()
{
    static Env env;
    return env;
}

QHash<QString, QString> Env::parse(const QString& text)
{
    QHash<QString, QString> out;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // Skips a line with no equals sign or nothing before it. Only the first sign splits, so
        // A=b=c gives A the value b=c.
        if (eq <= 0)
            continue;
        const QString key = line.left(eq).trimmed();
        QString value = line.mid(eq + 1).trimmed();
        // The length test keeps a lone quote character from being taken as both ends of a pair.
        if (value.size() >= 2 && (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\'')) &&
            value.back() == value.front())
            value = value.mid(1, value.size() - 2);
        if (!key.isEmpty())
            out.insert(key, value);
    }
    return out;
}

void Env::load(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw EnvLoadError("The environment file " + path.toStdString() + " cannot be read");
    const QString text = QString::fromUtf8(file.readAll());
    if (text.trimmed().isEmpty())
        throw EnvLoadError("The environment file " + path.toStdString() + " is empty");
    // Both checks come first, so a failed load leaves the earlier entries and generation
    // untouched.
    loadFromText(text);
}

void Env::loadFromText(const QString& text)
{
    m_values = parse(text);
    m_loaded = true;
    ++m_generation;
}

void Env::clear()
{
    m_values.clear();
    m_loaded = false;
    ++m_generation;
}

std::optional<QString> Env::maybeGet(const QString& key) const
{
    if (!m_loaded)
        throw EnvNotInitializedError();
    const auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

QString Env::get(const QString& key, const QString& fallback) const
{
    return maybeGet(key).value_or(fallback);
}

} // namespace mirvex
