/*
 * Reads numbered bank accounts out of one flat settings object. Each account is five detail
 * objects, found by keys built from its number and filled through a shared field table. An account
 * is built even when details are missing, and isComplete tells afterwards whether it can be used.
 */
#include "features/splash/model/fiat_meta_bank.h"

namespace mirvex {

using namespace records;

namespace {

FiatMetaBankDetails details(const json::object& meta, int n, const char* key)
{
    // For "bank_name", n = 1 gives "bank_name" and n = 2 gives "2_bank_name".
    const std::string name = n > 1 ? std::to_string(n) + "_" + key : std::string(key);
    const json::value* v = meta.if_contains(name);
    if (!v || !v->is_object())
        return {};
    return FiatMetaBankDetails::fromJson(v->get_object());
}

bool present(const std::optional<QString>& value)
{
    // An empty text still counts as present, and the comparison with "null" is case-sensitive.
    return value && *value != QLatin1String("null");
}

} // namespace

const FieldTable<FiatMetaBankDetails>& FiatMetaBankDetails::fields()
{
    using T = FiatMetaBankDetails;
    static const FieldTable<T> table{
        field(-1, "type", &T::type).from(&textOrNothing),
        field(-1, "value", &T::value).from(&textOrNothing),
        field(-1, "description", &T::description).from(&textOrNothing),
        field(-1, "required", &T::required),
    };
    return table;
}

FiatMetaBankDetails FiatMetaBankDetails::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

FiatMetaBank FiatMetaBank::fromJson(const json::object& meta, int n)
{
    return FiatMetaBank{details(meta, n, "bank_name"), details(meta, n, "account_name"),
                        details(meta, n, "account_number"), details(meta, n, "account_type"),
                        details(meta, n, "dominican_rnc_number")};
}

bool FiatMetaBank::isComplete() const
{
    return present(bankName.value) && present(accountNumber.value);
}

} // namespace mirvex
