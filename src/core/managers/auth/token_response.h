#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"
#include "core/managers/storage/type_adapter.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace mirvex {

// The signed-in user's token pair.
struct TokenResponse
{
    std::optional<QString> token;
    std::optional<QString> refreshToken;
    std::optional<QDateTime> accessExpires;
    std::optional<QDateTime> refreshExpires;

    static const records::FieldTable<TokenResponse>& fields();
    static TokenResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // Keeps both tokens and replaces both expiry times.
    [[nodiscard]] TokenResponse copyWith(std::optional<QDateTime> access, std::optional<QDateTime> refresh) const;
    bool operator==(const TokenResponse&) const = default;
};

template <> struct StoreTypeOf<TokenResponse>
{
    static constexpr int id = 0;
};

// Record: a field count (4), then per field its index byte and its value in the store's encoding.
using TokenResponseAdapter = RecordAdapter<TokenResponse>;

} // namespace mirvex
