#pragma once

#include "core/managers/network/response_model.h"

#include <QString>

#include <optional>

namespace mirvex {

// The text shown for a failed call: the server's message, else the raw answer, else the transport error's cause,
// else "Undetermined Error Message".
[[nodiscard]] QString failureText(const std::optional<ErrorModel>& error);

} // namespace mirvex
