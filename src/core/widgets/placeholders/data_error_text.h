#pragma once

#include "core/managers/network/response_model.h"

#include <QString>

#include <optional>

namespace mirvex {

// The text of a failed data load: "Failed to load data:\n" and the reason.
class DataErrorText
{
public:
    [[nodiscard]] static QString text(const std::optional<ErrorModel>& error);
    template <class T> [[nodiscard]] static QString text(const ResponseModel<T>* response)
    {
        return text(response ? response->error() : std::optional<ErrorModel>());
    }
};

} // namespace mirvex
