/*
 * Names the shared pointer that holds a cancel token and makes new ones.
 */
#pragma once

#include "core/managers/network/cancel_token.h"

#include <memory>

namespace mirvex {

using CancelTokenPtr = std::shared_ptr<CancelToken>;

inline CancelTokenPtr makeCancelToken()
{
    return std::make_shared<CancelToken>();
}

} // namespace mirvex
