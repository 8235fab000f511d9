#pragma once

#include "core/managers/network/response_model.h"

#include <QString>

#include <optional>

namespace mirvex {

// What the home route shows in the home screen's place after a failed load.
struct HomeLoadError
{
    enum class Page
    {
        home,
        maintenance,
        server,
        text
    };

    Page page = Page::home;
    std::optional<int> status;
    // "Error: <message>" on the text page.
    QString text;

    // error: the load's error record; thrown: what the load threw when it did not complete (no record then).
    [[nodiscard]] static HomeLoadError describe(const std::optional<ErrorModel>& error,
                                                const std::optional<QString>& thrown = std::nullopt);
};

} // namespace mirvex
