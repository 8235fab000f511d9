#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/settings_record.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// The signed-in user of GET "/user".
namespace mirvex {

struct Address
{
    std::optional<QString> city;
    std::optional<QString> address;
    std::optional<QString> country;
    std::optional<QString> postalCode;

    static const records::FieldTable<Address>& fields();
    static Address fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Address&) const = default;
};

enum class VerifiedStatus
{
    Nothing,
    Pending,
    Rejected,
    Verified
};
[[nodiscard]] VerifiedStatus verifiedStatusOf(const std::optional<qint64>& status);

struct BankAccount
{
    std::optional<QString> id;
    std::optional<QString> note;
    std::optional<qint64> status;
    std::optional<QString> bankName;
    std::optional<QString> accountName;
    std::optional<QString> accountNumber;
    std::optional<QString> cardNumber;
    std::optional<QString> shabaNumber;

    static const records::FieldTable<BankAccount>& fields();
    static BankAccount fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BankAccount&) const = default;

    [[nodiscard]] bool isVerified() const { return verifiedStatusOf(status) == VerifiedStatus::Verified; }
};

namespace BankAccountListExtensions {
// No pending account and fewer than 10 verified ones.
[[nodiscard]] bool canAddNew(const QList<BankAccount>& accounts);
} // namespace BankAccountListExtensions

struct Idenfy
{
    std::optional<QString> scanRef;

    static const records::FieldTable<Idenfy>& fields();
    static Idenfy fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Idenfy&) const = default;
};

// The identity-verification state inside the user record.
struct IDData
{
    std::optional<qint64> status;
    std::optional<Idenfy> idenfy;
    std::optional<qint64> basicStatus;

    static const records::FieldTable<IDData>& fields();
    static IDData fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const IDData&) const = default;
};

struct GetUserResponse
{
    std::optional<qint64> id;
    std::optional<QString> email;
    std::optional<QString> fullName;
    std::optional<bool> gender;
    std::optional<QString> nationality;
    json::value dob; // any kind, null when missing
    std::optional<QString> phoneNumber;
    std::optional<Address> address;
    std::optional<IDData> idData;
    QList<BankAccount> bankAccount;
    qint64 verificationLevel = 1;
    std::optional<bool> emailVerified;
    std::optional<bool> otpEnabled;
    std::optional<bool> activated;
    std::optional<QString> username;
    std::optional<QString> affiliationCode;
    std::optional<Settings> settings;
    std::optional<qint64> affiliationRate;
    std::optional<qint64> networkId;
    std::optional<qint64> discount;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
    QList<WalletData> balance;
    QList<WalletCurrencyData> wallet;
    std::optional<QDateTime> storedDate;
    std::optional<json::object> meta;

    // Throws std::invalid_argument for a "meta" that is neither null nor an object, and for a bank account or
    // deposit address that is not an object.
    static const records::FieldTable<GetUserResponse>& fields();
    static GetUserResponse fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // "meta" takes no part.
    bool operator==(const GetUserResponse& other) const;

    struct Changes
    {
        std::optional<QList<BankAccount>> bankAccounts;
        std::optional<bool> enableOtp;
        std::optional<json::object> meta;
        std::optional<QString> phoneNumber;
        std::optional<Settings> settings;
        std::optional<QString> username;
        std::optional<WalletCurrencyData> data; // appended to a new copy of the deposit addresses
    };
    [[nodiscard]] GetUserResponse copyWith(const Changes& changes) const;

    [[nodiscard]] QList<BankAccount> verifiedAccounts() const;
    // National-currency deposit and withdrawal: identity verified (or basic identity) and a verified account.
    [[nodiscard]] bool canFiatWorD() const;
};

} // namespace mirvex
