/*
 * Turns dates into text through ICU and compares local days. The named helpers choose the time
 * zone and a pattern or skeleton; a skeleton is first resolved to the locale's own pattern, and
 * then formatDatePattern prints the wall-clock fields. Formatters and resolved patterns are cached
 * per thread, so no locking is needed. An ICU failure gives an empty string.
 */
#include "core/helpers/date_extensions.h"

#include "core/base/clock.h"

#include <QHash>
#include <QTimeZone>

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace mirvex {

namespace {

icu::UnicodeString toIcu(const QString& text)
{
    // QString and ICU both hold UTF-16, so the code units are copied unchanged and the length
    // counts units, not characters.
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(text.utf16()), static_cast<int32_t>(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

icu::Locale icuLocale(const QLocale& locale)
{
    return icu::Locale(locale.name().toLatin1().constData());
}

QDateTime localOrNow(const std::optional<QDateTime>& date)
{
    return (date ? *date : Clock::now()).toLocalTime();
}

} // namespace

QString formatDatePattern(const QDateTime& date, const QString& pattern, const QLocale& locale)
{
    // Building a formatter loads locale data: each thread keeps one per locale and pattern (a handful in all).
    thread_local QHash<QString, std::shared_ptr<icu::SimpleDateFormat>> formats;
    // A locale name holds no newline, so two different locale and pattern pairs cannot make the
    // same key.
    const QString key = locale.name() + QLatin1Char('\n') + pattern;
    std::shared_ptr<icu::SimpleDateFormat> format = formats.value(key);
    if (!format) {
        UErrorCode status = U_ZERO_ERROR;
        format = std::make_shared<icu::SimpleDateFormat>(toIcu(pattern), icuLocale(locale), status);
        // Returning before the insert keeps a failed formatter out of the cache; the next call
        // tries again.
        if (U_FAILURE(status))
            return {};
        // The wall-clock fields are formatted as they are: read them as UTC and format in UTC.
        format->adoptTimeZone(icu::TimeZone::createTimeZone(u"Etc/UTC"));
        formats.insert(key, format);
    }
    // The same clock reading is relabelled as UTC, not converted: 14:30 at +03:30 becomes 14:30
    // UTC and prints as 14:30, whatever the date's own offset or daylight saving.
    const QDateTime wall(date.date(), date.time(), QTimeZone::utc());
    icu::UnicodeString out;
    format->format(static_cast<UDate>(wall.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString formatDateSkeleton(const QDateTime& date, const QString& skeleton, const QLocale& locale)
{
    // The pattern generator is costly to create; the best pattern of a skeleton never changes for a locale.
    thread_local QHash<QString, QString> patterns;
    const QString key = locale.name() + QLatin1Char('\n') + skeleton;
    auto found = patterns.constFind(key);
    if (found == patterns.constEnd()) {
        UErrorCode status = U_ZERO_ERROR;
        std::unique_ptr<icu::DateTimePatternGenerator> generator(
            icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
        if (U_FAILURE(status))
            return {};
        // The skeleton names only the fields; order and punctuation come from the locale. For
        // en-US, "yMMMd" gives "MMM d, y".
        const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
        if (U_FAILURE(status))
            return {};
        found = patterns.insert(key, fromIcu(pattern));
    }
    return formatDatePattern(date, *found, locale);
}

QString convertDefault(const std::optional<QDateTime>& date)
{
    return formatDatePattern(localOrNow(date), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

QString ymd(const std::optional<QDateTime>& date)
{
    return formatDatePattern(localOrNow(date), QStringLiteral("yyyy-MM-dd"));
}

QString hms(const std::optional<QDateTime>& date)
{
    // The capital H asks for the 24-hour clock, also in locales that normally use AM and PM.
    return formatDateSkeleton(localOrNow(date), QStringLiteral("Hms"));
}

QString yMMMdHm(const std::optional<QDateTime>& date)
{
    return formatDatePattern(localOrNow(date), QStringLiteral("d MMM - HH:mm"));
}

bool dmyEquals(const std::optional<QDateTime>& date, const std::optional<QDateTime>& other)
{
    // The two arguments differ when missing: no date means now, so dmyEquals(std::nullopt, x) asks
    // whether x is today, while no other is never equal.
    if (!other)
        return false;
    return localOrNow(date).date() == other->toLocalTime().date();
}

QString utcString(const QDateTime& date)
{
    // The quoted 'Z' is literal text, true only because toUTC runs first. The fixed locale keeps
    // the app language, which may bring its own digits, out of the result.
    return formatDatePattern(date.toUTC(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSS'Z'"), QLocale::c());
}

QString jsDate(const QDateTime& date)
{
    return formatDatePattern(date.toUTC(), QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSS'Z'"),
                             QLocale(QLocale::English, QLocale::UnitedStates));
}

QString fullDate(const QDateTime& date)
{
    return formatDatePattern(date, QStringLiteral("yyyy-MM-dd – HH:mm:ss"));
}

QString dMMMY(const QDateTime& date)
{
    return formatDateSkeleton(date, QStringLiteral("yMMMd"));
}

QString dMMM(const QDateTime& date)
{
    return formatDateSkeleton(date, QStringLiteral("MMMd"));
}

QString yMd(const QDateTime& date)
{
    return formatDateSkeleton(date, QStringLiteral("yMd"));
}

} // namespace mirvex
