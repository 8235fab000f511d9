#pragma once

#include <QSslConfiguration>

namespace mirvex {

// The TLS settings of every outgoing connection: the system's trust store, plus the certificates in the
// file named by MIRVEX_EXTRA_CA_FILE when it is set (a private CA, such as the simulated exchange's).
// Peer verification always stays on.
class TlsConfiguration
{
public:
    [[nodiscard]] static QSslConfiguration configuration();
};

} // namespace mirvex
