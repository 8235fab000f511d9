#pragma once

#include "core/managers/env/env.h"

#include <QList>
#include <QString>

namespace mirvex {

// The settings without which the client cannot reach its exchange. A missing or malformed one stops the start with
// an error that names the file and the key, rather than letting requests go to an empty or made-up host.
class EnvCheck
{
public:
    enum class Form
    {
        // A host with an optional port and path and no scheme: "api.exchange.com/api", "127.0.0.1:8443/api".
        HostAndPath,
        // An http or https address with a host: "https://plugins.exchange.com".
        WebAddress,
    };
    struct Rule
    {
        QString key;
        Form form;
        // An optional setting is checked only when it is present and not empty.
        bool required = true;
    };

    // Throws EnvLoadError naming the file and the first key that is missing or malformed.
    static void require(const Env& env, const QString& file, const QList<Rule>& rules);
    // What is wrong with a value of the form, or an empty text when it is well formed.
    [[nodiscard]] static QString problem(const QString& value, Form form);
};

} // namespace mirvex
