#pragma once

#include "core/managers/tls/tls_configuration.h"

namespace mirvex {

// Shorter name some callers use.
using TlsConfig = TlsConfiguration;

} // namespace mirvex
