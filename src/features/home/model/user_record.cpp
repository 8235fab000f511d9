/*
 * Converts the signed-in user and the records nested in it to and from JSON, and answers questions
 * about that user. Reading and writing go through one static field table per type, with small
 * helper functions where a field's JSON form differs from its member. Account states arrive as
 * numbers, and verifiedStatusOf turns them into the enum on which the bank account rules rest.
 * Edits don't touch an existing record: copyWith returns a changed copy.
 */
#include "features/home/model/user_record.h"

#include "features/home/model/record_support.h"

#include <algorithm>
#include <stdexcept>

namespace mirvex {

using namespace records;

const FieldTable<Address>& Address::fields()
{
    using T = Address;
    static const FieldTable<T> table{
        field(0, "city", &T::city),
        field(1, "address", &T::address),
        field(2, "country", &T::country),
        field(3, "postal_code", &T::postalCode),
    };
    return table;
}

Address Address::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Address::toJson() const
{
    return fields().toJson(*this);
}

// Only the exact codes 1, 2 and 3 have a meaning here; 0, 4 or a missing status all end as
// Nothing. An empty optional compares unequal to any number, so no separate check for presence is
// needed.
VerifiedStatus verifiedStatusOf(const std::optional<qint64>& status)
{
    if (status == 3)
        return VerifiedStatus::Verified;
    if (status == 2)
        return VerifiedStatus::Rejected;
    if (status == 1)
        return VerifiedStatus::Pending;
    return VerifiedStatus::Nothing;
}

const FieldTable<BankAccount>& BankAccount::fields()
{
    using T = BankAccount;
    static const FieldTable<T> table{
        field(0, "id", &T::id),
        field(1, "note", &T::note),
        field(2, "status", &T::status),
        field(3, "bank_name", &T::bankName),
        field(4, "account_name", &T::accountName),
        field(5, "account_number", &T::accountNumber),
        field(6, "card_number", &T::cardNumber),
        field(7, "shaba_number", &T::shabaNumber),
    };
    return table;
}

BankAccount BankAccount::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object BankAccount::toJson() const
{
    return fields().toJson(*this);
}

// A single pending account decides the result at once, however few are verified. Rejected accounts
// and those without a known status don't count: nine verified and two rejected give 9 < 10, so one
// more may be added, while a tenth verified one closes the list. An empty list allows adding.
bool BankAccountListExtensions::canAddNew(const QList<BankAccount>& accounts)
{
    qsizetype verified = 0;
    for (const auto& a : accounts) {
        const auto s = verifiedStatusOf(a.status);
        if (s == VerifiedStatus::Pending)
            return false;
        if (s == VerifiedStatus::Verified)
            ++verified;
    }
    return verified < 10;
}

const FieldTable<Idenfy>& Idenfy::fields()
{
    using T = Idenfy;
    static const FieldTable<T> table{field(-1, "scanRef", &T::scanRef)};
    return table;
}

Idenfy Idenfy::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Idenfy::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<IDData>& IDData::fields()
{
    using T = IDData;
    static const FieldTable<T> table{
        field(-1, "status", &T::status),
        jsonNested(-1, "idenfy", &T::idenfy),
        field(-1, "basic_status", &T::basicStatus),
    };
    return table;
}

IDData IDData::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object IDData::toJson() const
{
    return fields().toJson(*this);
}

namespace {

// A missing, null or otherwise non-object balance is read as an empty object, so it doesn't fail
// the user record the way a wrong "meta" does.
QList<WalletData> balanceOf(const json::value& v)
{
    return walletDataFromBalanceObject(v.is_object() ? v.as_object() : json::object{});
}

// "meta" is an object or nothing; anything else fails the record.
std::optional<json::object> metaOf(const json::value& v)
{
    if (v.is_object())
        return v.as_object();
    if (!v.is_null())
        throw std::invalid_argument("user meta is not an object");
    return std::nullopt;
}

} // namespace

const FieldTable<GetUserResponse>& GetUserResponse::fields()
{
    using T = GetUserResponse;
    static const FieldTable<T> table{
        field(0, "id", &T::id),
        field(1, "email", &T::email),
        field(2, "full_name", &T::fullName),
        field(3, "gender", &T::gender),
        field(4, "nationality", &T::nationality),
        field(5, "dob", &T::dob),
        field(6, "phone_number", &T::phoneNumber),
        nested(7, "address", &T::address),
        jsonNested(8, "id_data", &T::idData),
        list(9, "bank_account", &T::bankAccount),
        field(10, "verification_level", &T::verificationLevel).from([](const json::value& v) {
            // The fallback repeats the member's initialiser in the header; keep the two equal, or
            // a parsed record and a default one would start at different levels.
            return BaseModel::getWithDefault<qint64>(v, 1);
        }),
        field(11, "email_verified", &T::emailVerified),
        field(12, "otp_enabled", &T::otpEnabled),
        field(13, "activated", &T::activated),
        field(14, "username", &T::username),
        field(15, "affiliation_code", &T::affiliationCode),
        nested(16, "settings", &T::settings),
        field(17, "affiliation_rate", &T::affiliationRate),
        field(18, "network_id", &T::networkId),
        field(19, "discount", &T::discount),
        field(20, "created_at", &T::createdAt),
        field(21, "updated_at", &T::updatedAt),
        list(22, "balance", &T::balance).from(&balanceOf).to([](const QList<WalletData>& v) {
            // The balance is a list in memory but one object in JSON. This writer is the
            // counterpart of balanceOf, so a change to the layout has to be made in both
            // directions.
            return json::value(walletDataToBalanceObject(v));
        }),
        list(23, "wallet", &T::wallet),
        field(24, "storedDate", &T::storedDate),
        field(25, "meta", &T::meta).from(&metaOf),
    };
    return table;
}

GetUserResponse GetUserResponse::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object GetUserResponse::toJson() const
{
    return fields().toJson(*this);
}

// Written by hand because a defaulted comparison would include "meta"; AccountStore::setUser
// compares that field separately. A member added to the record must be added here too, or a change
// in it alone goes unnoticed by the store. The stored date does count, so records differing only
// in it are unequal.
bool GetUserResponse::operator==(const GetUserResponse& b) const
{
    return id == b.id && email == b.email && fullName == b.fullName && gender == b.gender &&
           nationality == b.nationality && dob == b.dob && phoneNumber == b.phoneNumber && address == b.address &&
           idData == b.idData && bankAccount == b.bankAccount && verificationLevel == b.verificationLevel &&
           emailVerified == b.emailVerified && otpEnabled == b.otpEnabled && activated == b.activated &&
           username == b.username && affiliationCode == b.affiliationCode && settings == b.settings &&
           affiliationRate == b.affiliationRate && networkId == b.networkId && discount == b.discount &&
           createdAt == b.createdAt && updatedAt == b.updatedAt && balance == b.balance && wallet == b.wallet &&
           storedDate == b.storedDate;
}

// An empty optional in the changes means "keep the current value", so this method can't clear a
// field back to nullopt. An empty list of bank accounts is still a value and replaces the current
// list.
GetUserResponse GetUserResponse::copyWith(const Changes& c) const
{
    GetUserResponse u = *this;
    if (c.bankAccounts)
        u.bankAccount = *c.bankAccounts;
    if (c.enableOtp)
        u.otpEnabled = c.enableOtp;
    if (c.meta)
        u.meta = c.meta;
    if (c.phoneNumber)
        u.phoneNumber = c.phoneNumber;
    if (c.settings)
        u.settings = c.settings;
    if (c.username)
        u.username = c.username;
    // QList shares its buffer between copies until one is written to; detaching here separates the
    // copy even when nothing is appended.
    u.wallet = QList<WalletCurrencyData>(wallet); // always a list of its own
    u.wallet.detach();
    // Appends without looking for an equal entry: two addresses become three, even if the new one
    // is already among them.
    if (c.data)
        u.wallet << *c.data;
    return u;
}

// Returns copies in their original order, so changing the result leaves the record as it was.
QList<BankAccount> GetUserResponse::verifiedAccounts() const
{
    QList<BankAccount> out;
    std::copy_if(bankAccount.cbegin(), bankAccount.cend(), std::back_inserter(out),
                 [](const BankAccount& a) { return a.isVerified(); });
    return out;
}

// Both conditions must hold. With status 1, basic status 3 and one bank account of status 3 the
// result is true; without that account, or without any identity data, it is false.
bool GetUserResponse::canFiatWorD() const
{
    if (!idData)
        return false;
    // 3 is the code that verifiedStatusOf maps to Verified; a missing status compares as false.
    const bool identity = idData->status == 3 || idData->basicStatus == 3;
    return identity && !verifiedAccounts().isEmpty();
}

} // namespace mirvex
