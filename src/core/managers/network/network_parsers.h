#pragma once

#include <boost/json.hpp>

#include <exception>
#include <optional>
#include <type_traits>

namespace mirvex::NetworkParsers {

// The prototype's fromJson of a JSON object; none for anything else. A fromJson that throws on data of the
// wrong shape gives none too: a bad answer must not take the caller down.
template <class Res>
[[nodiscard]] std::optional<Res> responseParser(const Res& prototype, const boost::json::value& data)
{
    (void)prototype;
    if (!data.is_object())
        return std::nullopt;
    try {
        return Res::fromJson(data.as_object());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace mirvex::NetworkParsers
