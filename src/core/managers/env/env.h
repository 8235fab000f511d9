#pragma once

#include <QHash>
#include <QString>

#include <optional>
#include <stdexcept>

namespace mirvex {

// Raised by a read before any environment file was loaded.
class EnvNotInitializedError : public std::logic_error
{
public:
    EnvNotInitializedError() : std::logic_error("NotInitializedError: the environment file has not been loaded") {}
};

// Raised by a load of a missing or empty environment file.
class EnvLoadError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The environment file: KEY=VALUE a line. One process-wide instance; a test loads its own file into it.
class Env
{
public:
    static Env& instance();

    // Replaces the loaded entries with the file's; throws EnvLoadError when the file is missing or empty.
    void load(const QString& path);
    // Loads from text (the same format), for callers that already hold the file's content.
    void loadFromText(const QString& text);
    void clear();

    [[nodiscard]] bool isLoaded() const { return m_loaded; }
    // The value of the key, or nothing when the key is missing; throws EnvNotInitializedError before a load.
    [[nodiscard]] std::optional<QString> maybeGet(const QString& key) const;
    [[nodiscard]] QString get(const QString& key, const QString& fallback = {}) const;
    // Bumped at every load, so values derived from the file can tell when to recompute.
    [[nodiscard]] quint64 generation() const { return m_generation; }

    [[nodiscard]] static QHash<QString, QString> parse(const QString& text);

private:
    QHash<QString, QString> m_values;
    bool m_loaded = false;
    quint64 m_generation = 0;
};

} // namespace mirvex
