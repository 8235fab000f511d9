#pragma once

#include <QLocale>
#include <QString>

namespace mirvex {

class WidgetHelpers
{
public:
    // Whether the locale's language is written right to left (of ours: Arabic and Persian).
    [[nodiscard]] static bool isDirectionRTL(const QLocale& locale = QLocale());
};

} // namespace mirvex
