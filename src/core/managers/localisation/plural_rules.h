#pragma once

#include "core/managers/localisation/languages.h"

#include <QString>

namespace mirvex {

// The plural category ("zero", "one", "two", "few", "many" or "other") of a whole count in a language, by the
// language's CLDR rules. A text that counts something may carry one form per category under "<key>_<category>".
class PluralRules
{
public:
    [[nodiscard]] static QString category(Languages language, qint64 count);
};

} // namespace mirvex
