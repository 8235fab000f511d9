#include "features/splash/model/fiat_meta_bank.h"

namespace mirvex {

using BaseModel::field;
using BaseModel::getByType;

namespace {

FiatMetaBankDetails details(const json::object& meta, int n, const char* key)
{
    const std::string name = n > 1 ? std::to_string(n) + "_" + key : std::string(key);
    const json::value* v = meta.if_contains(name);
    if (!v || !v->is_object())
        return {};
    return FiatMetaBankDetails::fromJson(v->get_object());
}

bool present(const std::optional<QString>& value)
{
    return value && *value != QLatin1String("null");
}

} // namespace

FiatMetaBankDetails FiatMetaBankDetails::fromJson(const json::object& o)
{
    return FiatMetaBankDetails{getByType<QString>(field(o, "type")), getByType<QString>(field(o, "value")),
                               getByType<QString>(field(o, "description")), getByType<bool>(field(o, "required"))};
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
