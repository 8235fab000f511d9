#pragma once

#include <QString>

#include <exception>

namespace mirvex {

// The message a caught failure carries, for the log and the failure screen.
[[nodiscard]] QString failureText(const std::exception_ptr& failure);

} // namespace mirvex
