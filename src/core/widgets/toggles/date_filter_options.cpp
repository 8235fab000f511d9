/*
 * Maps each period option to its name, translation key, length in days and answer key. The
 * switches have no default case, which lets a compiler warn when an enumerator is not handled; the
 * return after each one catches values outside the enum. A new option needs a case in every switch
 * and an entry in both fromName and all().
 */
#include "core/widgets/toggles/date_filter_options.h"

#include <QVariantList>

namespace mirvex {

QString DateFilterOptions::name(Option option)
{
    switch (option) {
    case Option::OneWeek:
        return QStringLiteral("oneWeek");
    case Option::OneMonth:
        return QStringLiteral("oneMonth");
    case Option::ThreeMonths:
        return QStringLiteral("threeMonths");
    }
    return {};
}

std::optional<DateFilterOptions::Option> DateFilterOptions::fromName(const QString& name)
{
    // Searches through name() itself, so the two directions cannot drift apart. The match is exact
    // and case-sensitive: "OneWeek" finds nothing.
    for (const Option option : {Option::OneWeek, Option::OneMonth, Option::ThreeMonths}) {
        if (DateFilterOptions::name(option) == name)
            return option;
    }
    return std::nullopt;
}

QString DateFilterOptions::textKey(Option option)
{
    switch (option) {
    case Option::OneWeek:
        return QStringLiteral("ONE_WEEK");
    case Option::OneMonth:
        return QStringLiteral("ONE_MONTH");
    case Option::ThreeMonths:
        return QStringLiteral("THREE_MONTHS");
    }
    return {};
}

int DateFilterOptions::periodDays(Option option)
{
    switch (option) {
    case Option::OneWeek:
        return 7;
    case Option::OneMonth:
        // Months count as a fixed 30 days, whatever the calendar says.
        return 30;
    case Option::ThreeMonths:
        return 90;
    }
    return 0;
}

QString DateFilterOptions::answerKey(Option option)
{
    switch (option) {
    case Option::OneWeek:
        return QStringLiteral("7d");
    case Option::OneMonth:
        return QStringLiteral("1m");
    case Option::ThreeMonths:
        return QStringLiteral("3m");
    }
    return {};
}

QVariantList DateFilterOptions::all()
{
    return {QVariant::fromValue(Option::OneWeek), QVariant::fromValue(Option::OneMonth),
            QVariant::fromValue(Option::ThreeMonths)};
}

} // namespace mirvex
