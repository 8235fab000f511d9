/*
 * Maps the token pair to and from JSON through one field table, which names each key, its member
 * and its conversions.
 */
#include "token_response.h"

namespace mirvex {

const records::FieldTable<TokenResponse>& TokenResponse::fields()
{
    using records::field;
    using records::textOrNothing;
    using T = TokenResponse;
    // Built once, at the first call, and shared afterwards. The leading numbers are the index
    // bytes of stored records, so renumbering a field would make existing records read wrongly.
    static const records::FieldTable<TokenResponse> table(
        {
            // A session without a token leaves the key out.
            field(0, "token", &T::token).from(&textOrNothing).omitNull(),
            field(1, "refresh_token", &T::refreshToken).from(&textOrNothing),
            field(2, "access_expires", &T::accessExpires).to(&records::primitiveDate),
            field(3, "refresh_expires", &T::refreshExpires).to(&records::primitiveDate),
        },
        {.absent = {}, .omitNulls = false, .skipUnknown = true});
    return table;
}

TokenResponse TokenResponse::fromJson(const json::object& object)
{
    return fields().fromJson(object);
}

json::object TokenResponse::toJson() const
{
    return fields().toJson(*this);
}

// An empty argument clears that expiry time; it does not keep the old one.
TokenResponse TokenResponse::copyWith(std::optional<QDateTime> access, std::optional<QDateTime> refresh) const
{
    TokenResponse t = *this;
    t.accessExpires = std::move(access);
    t.refreshExpires = std::move(refresh);
    return t;
}

} // namespace mirvex
