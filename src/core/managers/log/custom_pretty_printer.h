#pragma once

#include "core/managers/log/log_event.h"

#include <QDateTime>
#include <QMap>
#include <QRegularExpression>
#include <QStringList>

#include <optional>

namespace mirvex {

// Turns a log event into boxed console lines: time, level mark, message, error and stack frames.
class CustomPrettyPrinter
{
public:
    struct Settings
    {
        int lineLength = 100;
        // level -> true: that level is printed without a box.
        QMap<LogLevel, bool> excludeBox;
        bool noBoxingByDefault = false;
        std::optional<QDateTime> startTime;
    };

    CustomPrettyPrinter();
    explicit CustomPrettyPrinter(Settings settings);
    virtual ~CustomPrettyPrinter() = default;

    [[nodiscard]] virtual QStringList log(const LogEvent& event) const;

    [[nodiscard]] const QString& topBorder() const { return m_topBorder; }
    [[nodiscard]] const QString& middleBorder() const { return m_middleBorder; }
    [[nodiscard]] const QString& bottomBorder() const { return m_bottomBorder; }
    [[nodiscard]] bool includesBox(LogLevel level) const { return m_includeBox.value(level, true); }
    [[nodiscard]] const QDateTime& startTime() const { return m_startTime; }
    [[nodiscard]] int lineLength() const { return m_settings.lineLength; }

private:
    [[nodiscard]] QStringList stackFrames(const QString& trace) const;

    Settings m_settings;
    QDateTime m_startTime;
    QString m_topBorder;
    QString m_middleBorder;
    QString m_bottomBorder;
    QMap<LogLevel, bool> m_includeBox;
    QRegularExpression m_deviceFrame;
    QRegularExpression m_webFrame;
    QRegularExpression m_browserFrame;
};

// The printer with every setting at its default.
class DefaultPrettyPrinter : public CustomPrettyPrinter
{
public:
    DefaultPrettyPrinter() = default;
};

} // namespace mirvex
