#pragma once

#include <QRegularExpression>
#include <QString>

namespace mirvex {

// Compiles a pattern written for ECMAScript with ECMAScript meaning on top of PCRE: "\s" and "\S" take the
// Unicode white-space set, "." stops at every line terminator and "$" (no multi-line) means the very end,
// while "\d", "\w" and "\b" stay ASCII as both engines have them.
[[nodiscard]] QRegularExpression ecmaRegex(const QString& pattern);

} // namespace mirvex
