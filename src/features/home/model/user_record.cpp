#include "features/home/model/user_record.h"

#include "features/home/model/record_support.h"

#include <algorithm>
#include <stdexcept>

namespace mirvex {

using namespace records;

namespace {

template <class M> json::value nested(const std::optional<M>& m)
{
    return m ? json::value(m->toJson()) : json::value(nullptr);
}

} // namespace

Address Address::fromJson(const json::object& o)
{
    return Address{readText(o, "city"), readText(o, "address"), readText(o, "country"), readText(o, "postal_code")};
}

json::object Address::toJson() const
{
    json::object o;
    o["city"] = toJsonValue(city);
    o["address"] = toJsonValue(address);
    o["country"] = toJsonValue(country);
    o["postal_code"] = toJsonValue(postalCode);
    return o;
}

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

BankAccount BankAccount::fromJson(const json::object& o)
{
    BankAccount b;
    b.id = readText(o, "id");
    b.note = readText(o, "note");
    b.status = read<qint64>(o, "status");
    b.bankName = readText(o, "bank_name");
    b.accountName = readText(o, "account_name");
    b.accountNumber = readText(o, "account_number");
    b.cardNumber = readText(o, "card_number");
    b.shabaNumber = readText(o, "shaba_number");
    return b;
}

json::object BankAccount::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["note"] = toJsonValue(note);
    o["status"] = toJsonValue(status);
    o["bank_name"] = toJsonValue(bankName);
    o["account_name"] = toJsonValue(accountName);
    o["account_number"] = toJsonValue(accountNumber);
    o["card_number"] = toJsonValue(cardNumber);
    o["shaba_number"] = toJsonValue(shabaNumber);
    return o;
}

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

Idenfy Idenfy::fromJson(const json::object& o)
{
    return Idenfy{readText(o, "scanRef")};
}

json::object Idenfy::toJson() const
{
    json::object o;
    o["scanRef"] = toJsonValue(scanRef);
    return o;
}

IDData IDData::fromJson(const json::object& o)
{
    IDData d;
    d.status = read<qint64>(o, "status");
    d.idenfy = BaseModel::embeddedModelFromJson(BaseModel::field(o, "idenfy"), Idenfy{});
    d.basicStatus = read<qint64>(o, "basic_status");
    return d;
}

json::object IDData::toJson() const
{
    json::object o;
    o["status"] = toJsonValue(status);
    o["idenfy"] = nested(idenfy);
    o["basic_status"] = toJsonValue(basicStatus);
    return o;
}

GetUserResponse GetUserResponse::fromJson(const json::object& o)
{
    GetUserResponse u;
    const json::value& balance = BaseModel::field(o, "balance");
    u.balance = walletDataFromBalanceObject(balance.is_object() ? balance.as_object() : json::object{});
    u.id = read<qint64>(o, "id");
    u.email = readText(o, "email");
    u.fullName = readText(o, "full_name");
    u.gender = read<bool>(o, "gender");
    u.nationality = readText(o, "nationality");
    u.dob = readAny(o, "dob");
    u.phoneNumber = readText(o, "phone_number");
    u.address = BaseModel::embeddedModelFromJson(BaseModel::field(o, "address"), Address{});
    u.idData = BaseModel::embeddedModelFromJson(BaseModel::field(o, "id_data"), IDData{});
    u.bankAccount = BaseModel::embeddedListFromJson(BaseModel::field(o, "bank_account"), BankAccount{});
    u.verificationLevel = BaseModel::getWithDefault<qint64>(BaseModel::field(o, "verification_level"), 1);
    u.emailVerified = read<bool>(o, "email_verified");
    u.otpEnabled = read<bool>(o, "otp_enabled");
    u.activated = read<bool>(o, "activated");
    u.username = readText(o, "username");
    u.affiliationCode = readText(o, "affiliation_code");
    u.settings = BaseModel::embeddedModelFromJson(BaseModel::field(o, "settings"), Settings{});
    u.affiliationRate = read<qint64>(o, "affiliation_rate");
    u.networkId = read<qint64>(o, "network_id");
    u.discount = read<qint64>(o, "discount");
    u.createdAt = read<QDateTime>(o, "created_at");
    u.updatedAt = read<QDateTime>(o, "updated_at");
    u.wallet = BaseModel::embeddedListFromJson(BaseModel::field(o, "wallet"), WalletCurrencyData{});
    u.storedDate = read<QDateTime>(o, "storedDate");
    const json::value& meta = BaseModel::field(o, "meta");
    if (meta.is_object())
        u.meta = meta.as_object();
    else if (!meta.is_null())
        throw std::invalid_argument("user meta is not an object");
    return u;
}

json::object GetUserResponse::toJson() const
{
    json::object o;
    o["id"] = toJsonValue(id);
    o["email"] = toJsonValue(email);
    o["full_name"] = toJsonValue(fullName);
    o["gender"] = toJsonValue(gender);
    o["nationality"] = toJsonValue(nationality);
    o["dob"] = dob;
    o["phone_number"] = toJsonValue(phoneNumber);
    o["address"] = nested(address);
    o["id_data"] = nested(idData);
    o["bank_account"] = BaseModel::embeddedListToJson(bankAccount);
    o["verification_level"] = verificationLevel;
    o["email_verified"] = toJsonValue(emailVerified);
    o["otp_enabled"] = toJsonValue(otpEnabled);
    o["activated"] = toJsonValue(activated);
    o["username"] = toJsonValue(username);
    o["affiliation_code"] = toJsonValue(affiliationCode);
    o["settings"] = nested(settings);
    o["affiliation_rate"] = toJsonValue(affiliationRate);
    o["network_id"] = toJsonValue(networkId);
    o["discount"] = toJsonValue(discount);
    o["created_at"] = isoDate(createdAt);
    o["updated_at"] = isoDate(updatedAt);
    o["balance"] = walletDataToBalanceObject(balance);
    o["wallet"] = BaseModel::embeddedListToJson(wallet);
    o["storedDate"] = isoDate(storedDate);
    o["meta"] = meta ? json::value(*meta) : json::value(nullptr);
    return o;
}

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
    u.wallet = QList<WalletCurrencyData>(wallet); // always a list of its own
    u.wallet.detach();
    if (c.data)
        u.wallet << *c.data;
    return u;
}

QList<BankAccount> GetUserResponse::verifiedAccounts() const
{
    QList<BankAccount> out;
    std::copy_if(bankAccount.cbegin(), bankAccount.cend(), std::back_inserter(out),
                 [](const BankAccount& a) { return a.isVerified(); });
    return out;
}

bool GetUserResponse::canFiatWorD() const
{
    if (!idData)
        return false;
    const bool identity = idData->status == 3 || idData->basicStatus == 3;
    return identity && !verifiedAccounts().isEmpty();
}

} // namespace mirvex
