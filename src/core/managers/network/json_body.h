#pragma once

#include "core/base/decimal.h"

#include <boost/json.hpp>

#include <algorithm>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mirvex {

// A request body as it goes on the wire. A number member that a double cannot hold (an amount with 18 fraction
// digits) keeps its decimal digits and is written as that number token, so the exchange books what the user
// reviewed; readers of value() see the nearest double.
class JsonBody
{
public:
    JsonBody() = default;
    JsonBody(boost::json::value value) : m_value(std::move(value)) {}  // NOLINT(google-explicit-constructor)
    JsonBody(boost::json::object value) : m_value(std::move(value)) {} // NOLINT(google-explicit-constructor)

    // Sets the member `key` of an object body (in place when present, else last) to the exact number.
    void setExactNumber(std::string_view key, const Decimal& number);

    [[nodiscard]] const boost::json::value& value() const { return m_value; }
    [[nodiscard]] std::string serialize() const;

    // The plain decimal text of a value as a JSON number token ("-0.5", "12", "1.000000000000000001").
    [[nodiscard]] static std::string numberToken(const Decimal& number);

    bool operator==(const JsonBody&) const = default;

private:
    boost::json::value m_value;
    std::vector<std::pair<std::string, std::string>> m_exact; // member key, number token
};

inline void JsonBody::setExactNumber(std::string_view key, const Decimal& number)
{
    if (!m_value.is_object())
        m_value = boost::json::object();
    m_value.as_object()[key] = number.toDouble();
    const std::string token = numberToken(number);
    const auto known = std::find_if(m_exact.begin(), m_exact.end(), [&](const auto& e) { return e.first == key; });
    if (known != m_exact.end())
        known->second = token;
    else
        m_exact.emplace_back(std::string(key), token);
}

inline std::string JsonBody::numberToken(const Decimal& number)
{
    // Amounts are terminating decimals; 30 digits is far beyond any coin's precision.
    return number.toString(30).toStdString();
}

inline std::string JsonBody::serialize() const
{
    if (m_exact.empty() || !m_value.is_object())
        return boost::json::serialize(m_value);
    std::string out = "{";
    bool first = true;
    for (const boost::json::key_value_pair& member : m_value.as_object()) {
        if (!first)
            out += ',';
        first = false;
        out += boost::json::serialize(boost::json::string(member.key()));
        out += ':';
        const auto exact =
            std::find_if(m_exact.begin(), m_exact.end(), [&](const auto& e) { return e.first == member.key(); });
        // Only while the member still holds the number it was set to: a later plain assignment wins.
        if (exact != m_exact.end() && member.value().is_double())
            out += exact->second;
        else
            out += boost::json::serialize(member.value());
    }
    out += '}';
    return out;
}

} // namespace mirvex
