#pragma once

#include <QString>

namespace mirvex {

// Fixed texts built from the app's name.
class TextKeys
{
public:
    // "View a short tutorial on <APP_NAME> {0}." with one placeholder for the tutorial link.
    [[nodiscard]] static QString helpPopup();
};

} // namespace mirvex
