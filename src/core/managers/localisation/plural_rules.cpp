#include "core/managers/localisation/plural_rules.h"

#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <mutex>

namespace mirvex {

namespace {

// One rule set per language, built at first use; ICU's rules are immutable and safe to share.
const icu::PluralRules* rulesOf(Languages language)
{
    static std::array<std::unique_ptr<icu::PluralRules>, LanguagesHelpers::all.size()> rules;
    static std::array<std::once_flag, LanguagesHelpers::all.size()> once;
    const auto index = static_cast<size_t>(language);
    std::call_once(once.at(index), [&] {
        UErrorCode status = U_ZERO_ERROR;
        const QByteArray tag = LanguagesHelpers::locale(language).name().toLatin1();
        std::unique_ptr<icu::PluralRules> made(
            icu::PluralRules::forLocale(icu::Locale::createFromName(tag.constData()), status));
        if (U_SUCCESS(status))
            rules.at(index) = std::move(made);
    });
    return rules.at(index).get();
}

} // namespace

QString PluralRules::category(Languages language, qint64 count)
{
    const icu::PluralRules* rules = rulesOf(language);
    if (!rules)
        return QStringLiteral("other");
    // select(double) is exact for every count below 2^53.
    const icu::UnicodeString keyword = rules->select(static_cast<double>(count));
    return QString(reinterpret_cast<const QChar*>(keyword.getBuffer()), keyword.length());
}

} // namespace mirvex
