#pragma once

#include <boost/json.hpp>

#include <QString>

#include <optional>

namespace mirvex {

// The body of a new referral code: the three keys always, in this order.
struct ReferralCodeRequest
{
    int discount = 0;
    int earningRate = 0;
    QString code;

    [[nodiscard]] boost::json::object toJson() const;
    bool operator==(const ReferralCodeRequest&) const = default;
};

// Reading the programme's list answers.
class ReferralRecords
{
public:
    // The answer's list: "data", or the "data" inside it when "data" is an object; empty when there is none.
    [[nodiscard]] static boost::json::array listOf(const boost::json::object& answer);
    // The answer's top-level "total"; none when it has none.
    [[nodiscard]] static std::optional<double> total(const boost::json::object& answer);
    // The sum of the entries' accumulated fees, added exactly; an entry without them counts 0.
    [[nodiscard]] static double totalFees(const boost::json::array& entries);
};

} // namespace mirvex
