#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace mirvex {

// The HTTP method of a request. The request carries the name; the client sends it in upper case.
enum class MethodTypes
{
    get,
    post,
    put,
    delete_
};

[[nodiscard]] inline QString methodTypeName(MethodTypes type)
{
    switch (type) {
    case MethodTypes::get:
        return QStringLiteral("get");
    case MethodTypes::post:
        return QStringLiteral("post");
    case MethodTypes::put:
        return QStringLiteral("put");
    case MethodTypes::delete_:
        return QStringLiteral("delete");
    }
    return QStringLiteral("get");
}

[[nodiscard]] inline std::optional<MethodTypes> methodTypeFromName(const QString& name)
{
    for (MethodTypes t : {MethodTypes::get, MethodTypes::post, MethodTypes::put, MethodTypes::delete_}) {
        if (methodTypeName(t) == name)
            return t;
    }
    return std::nullopt;
}

} // namespace mirvex
