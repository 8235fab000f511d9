#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QString>

#include <optional>

namespace mirvex {

// One detail of an exchange bank account as the national-currency plug-in publishes it.
struct FiatMetaBankDetails
{
    std::optional<QString> type;
    std::optional<QString> value;
    std::optional<QString> description;
    std::optional<bool> required;

    static const records::FieldTable<FiatMetaBankDetails>& fields();
    static FiatMetaBankDetails fromJson(const json::object& object);
    bool operator==(const FiatMetaBankDetails&) const = default;
};

// Exchange bank account n (from 1) of the plug-in's public settings: keys prefixed "<n>_" when n > 1.
struct FiatMetaBank
{
    FiatMetaBankDetails bankName;
    FiatMetaBankDetails accountName;
    FiatMetaBankDetails accountNumber;
    FiatMetaBankDetails accountType;
    FiatMetaBankDetails dominicanRncNumber;

    static FiatMetaBank fromJson(const json::object& publicMeta, int n);
    // Both the bank name and the account number hold a value ("null" counts as none).
    [[nodiscard]] bool isComplete() const;
    bool operator==(const FiatMetaBank&) const = default;
};

} // namespace mirvex
