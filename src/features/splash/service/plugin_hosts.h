#pragma once

#include <QString>

namespace mirvex {

// The base address of the exchange's plug-in services for the running edition. Each edition's host is a
// setting of the environment file.
class PluginHosts
{
public:
    PluginHosts() = delete;

    static constexpr const char* mirvexKey = "PLUGIN_HOST_MIRVEX";
    static constexpr const char* orunKey = "PLUGIN_HOST_ORUN";
    static constexpr const char* lumenfoldKey = "PLUGIN_HOST_LUMENFOLD";
    static constexpr const char* parluneKey = "PLUGIN_HOST_PARLUNE";

    // Lumenfold, Orun and Mirvex have their own host; every other edition uses the platform's.
    [[nodiscard]] static QString baseUrl();
    // The key the edition reads.
    [[nodiscard]] static QString keyForEdition();
};

} // namespace mirvex
