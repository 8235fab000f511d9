/*
 * Renders one log event as a list of console lines, framed by box-drawing borders where the level
 * asks for a box. The constructor prepares what does not depend on the event: the border strings,
 * the start time for the elapsed milliseconds, the box choice per level and the stack frame
 * patterns. log() combines this with the event and calls stackFrames() to shorten a trace before
 * adding it. Nothing is written to a console here; the caller gets the lines.
 */
#include "core/managers/log/custom_pretty_printer.h"

namespace mirvex {

namespace {

// Limit on the lines kept from one trace, for recognised frames and raw lines alike.
constexpr int kMaxStackFrames = 8;

} // namespace

CustomPrettyPrinter::CustomPrettyPrinter() : CustomPrettyPrinter(Settings{}) {}

// m_startTime reads m_settings, not the moved-from parameter; this relies on m_settings being
// declared first in the class.
CustomPrettyPrinter::CustomPrettyPrinter(Settings settings)
    : m_settings(std::move(settings)), m_startTime(m_settings.startTime.value_or(QDateTime::currentDateTime())),
      // gdb / backtrace style "#0 0x... in fn at file:line", V8 style "at fn (file:line:col)", and "fn@file:line:col".
      m_deviceFrame(QStringLiteral(R"(^#\d+\s+.+$)")), m_webFrame(QStringLiteral(R"(^\s*at\s+.+$)")),
      m_browserFrame(QStringLiteral(R"(^\S*@\S+:\d+(:\d+)?$)"))
{
    // The corner takes one column, so the default length of 100 gives 99 dashes after it; a length
    // of 0 or less leaves the corner alone.
    const int rest = qMax(0, m_settings.lineLength - 1);
    m_topBorder = QStringLiteral("┌") + QString(rest, QChar(0x2500));
    m_middleBorder = QStringLiteral("├") + QString(rest, QChar(0x2504));
    m_bottomBorder = QStringLiteral("└") + QString(rest, QChar(0x2500));
    // Each level gets the default first so that excludeBox can override it afterwards. The stored
    // value is inverted: an excludeBox entry of true becomes false here, and an entry of false
    // forces a box even with noBoxingByDefault.
    for (LogLevel l : {LogLevel::all, LogLevel::trace, LogLevel::debug, LogLevel::info, LogLevel::warning,
                       LogLevel::error, LogLevel::fatal, LogLevel::off})
        m_includeBox.insert(l, !m_settings.noBoxingByDefault);
    for (auto it = m_settings.excludeBox.cbegin(); it != m_settings.excludeBox.cend(); ++it)
        m_includeBox.insert(it.key(), !it.value());
}

QStringList CustomPrettyPrinter::stackFrames(const QString& trace) const
{
    // Recognised frames are kept; a trace in no known form is printed line by line.
    QStringList frames;
    QStringList raw;
    const QStringList lines = trace.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.isEmpty())
            continue;
        if (m_deviceFrame.match(t).hasMatch() || m_webFrame.match(t).hasMatch() || m_browserFrame.match(t).hasMatch())
            frames << t;
        // Holds recognised lines too, but is used only if no line matched: a single recognised
        // frame drops all unrecognised lines.
        raw << t;
    }
    QStringList& chosen = frames.isEmpty() ? raw : frames;
    // Cutting from the end keeps the lines at the top of the trace.
    if (chosen.size() > kMaxStackFrames)
        chosen.resize(kMaxStackFrames);
    return chosen;
}

QStringList CustomPrettyPrinter::log(const LogEvent& event) const
{
    const bool box = includesBox(event.level);
    const QString prefix = box ? QStringLiteral("│ ") : QString();
    const QDateTime time = event.time.isValid() ? event.time : QDateTime::currentDateTime();
    const qint64 sinceStart = m_startTime.msecsTo(time);

    QStringList out;
    if (box)
        out << m_topBorder;
    out << prefix + time.toString(QStringLiteral("HH:mm:ss.zzz")) + QStringLiteral(" (+%1ms)").arg(sinceStart);
    if (box)
        out << m_middleBorder;
    // Empty parts are kept, so blank lines inside a message survive and an empty message still
    // prints a line with its level mark.
    const QStringList messageLines = event.message.split(QLatin1Char('\n'));
    for (int i = 0; i < messageLines.size(); ++i)
        out << prefix + (i == 0 ? logLevelLabel(event.level) + QLatin1Char(' ') : QString()) + messageLines.at(i);
    if (event.error && !event.error->isEmpty()) {
        if (box)
            out << m_middleBorder;
        for (const QString& l : event.error->split(QLatin1Char('\n')))
            out << prefix + l;
    }
    if (event.stackTrace && !event.stackTrace->isEmpty()) {
        const QStringList frames = stackFrames(*event.stackTrace);
        // A trace of blank lines alone gives no frames, and then no divider is drawn for it.
        if (!frames.isEmpty()) {
            if (box)
                out << m_middleBorder;
            for (const QString& f : frames)
                out << prefix + f;
        }
    }
    if (box)
        out << m_bottomBorder;
    return out;
}

} // namespace mirvex
