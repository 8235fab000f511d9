#pragma once

#include "core/base/base_model.h"
#include "core/managers/storage/record_fields.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// The kit's default theme, country and language.
struct Defaults
{
    std::optional<QString> theme;
    std::optional<QString> country;
    std::optional<QString> language;

    static const records::FieldTable<Defaults>& fields();
    static Defaults fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const Defaults&) const = default;
};

// Small-balance conversion settings.
struct DustModel
{
    std::optional<QString> quote;
    std::optional<qint64> spread;
    std::optional<qint64> makerId;

    static const records::FieldTable<DustModel>& fields();
    static DustModel fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const DustModel&) const = default;
};

// Facts about the exchange.
struct AppInfo
{
    std::optional<QString> name;
    std::optional<bool> active;
    std::optional<qint64> exchangeId;
    std::optional<qint64> userId;
    std::optional<QString> url;
    std::optional<bool> isTrial;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> expiry;
    std::optional<QString> collateralLevel;
    std::optional<QString> type;
    std::optional<QString> plan;
    std::optional<QString> period;
    std::optional<bool> status;
    std::optional<bool> initialized;

    static const records::FieldTable<AppInfo>& fields();
    static AppInfo fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    // False for the plans crypto, fiat, boost and enterprise (any case); true otherwise, also without a plan.
    [[nodiscard]] bool handleUpgrade() const;
    bool operator==(const AppInfo&) const = default;
};

// Default sorts and pinned markets and assets.
struct MetaInfo
{
    std::optional<QString> defaultSort;
    QStringList pinnedAssets;
    QStringList pinnedMarkets;
    std::optional<QString> defaultWalletSort;
    std::optional<QString> defaultDigitalAssetsSort;

    static const records::FieldTable<MetaInfo>& fields();
    static MetaInfo fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const MetaInfo&) const = default;
};

struct BalanceHistoryConfig
{
    bool active = false;
    std::optional<QString> currency;
    QDateTime dateEnabled; // now minus 90 days when the kit has none

    static const records::FieldTable<BalanceHistoryConfig>& fields();
    static BalanceHistoryConfig fromJson(const json::object& object);
    static BalanceHistoryConfig makeDefault();
    [[nodiscard]] json::object toJson() const;
    bool operator==(const BalanceHistoryConfig&) const = default;
};

struct ReferralHistoryConfig
{
    bool active = false;
    std::optional<QString> currency;
    QDateTime enabledDate; // now minus 90 days when the kit has none
    int earningRate = 30;
    int distributorId = 1;
    int earningPeriod = 0;
    double minimumAmount = 1.0;

    // A number text that does not parse throws std::invalid_argument.
    static const records::FieldTable<ReferralHistoryConfig>& fields();
    static ReferralHistoryConfig fromJson(const json::object& object);
    static ReferralHistoryConfig makeDefault();
    [[nodiscard]] json::object toJson() const;
    // The currency, else the kit's native currency, in upper case.
    [[nodiscard]] QString formattedCurrency() const;
    bool operator==(const ReferralHistoryConfig&) const = default;
};

// Feature switches; an unset switch counts as off.
struct FeaturesConfig
{
    std::optional<bool> apps;
    std::optional<bool> chat;
    std::optional<bool> homePage;
    std::optional<bool> proTrade;
    std::optional<bool> cefiStake;
    std::optional<bool> stakePage;
    std::optional<bool> quickTrade;
    std::optional<bool> ultimateFiat;
    std::optional<bool> balanceHistoryConfig;
    std::optional<bool> referralHistoryConfig;
    std::optional<bool> defiStake;

    static const records::FieldTable<FeaturesConfig>& fields();
    static FeaturesConfig fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const FeaturesConfig&) const = default;
};

struct CoinCustomizationItem
{
    std::optional<QString> symbol;
    std::optional<QString> fullname;
    std::optional<double> feeMarkup;

    // A number text that does not parse throws std::invalid_argument.
    static const records::FieldTable<CoinCustomizationItem>& fields();
    static CoinCustomizationItem fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const CoinCustomizationItem&) const = default;
};

struct P2PConfig
{
    bool active = false;

    static const records::FieldTable<P2PConfig>& fields();
    static P2PConfig fromJson(const json::object& object);
    [[nodiscard]] json::object toJson() const;
    bool operator==(const P2PConfig&) const = default;
};

namespace KitJson {
// "Now minus 90 days", read from the clock at the moment of reading.
[[nodiscard]] QDateTime ninetyDaysAgo();
// ISO-8601 with milliseconds, "Z" only for a UTC value.
[[nodiscard]] json::value isoWithMillis(const std::optional<QDateTime>& value);
// A real number: JSON numbers and numeric texts; a text that does not parse throws std::invalid_argument.
[[nodiscard]] std::optional<double> strictDouble(const json::value& value);
[[nodiscard]] json::value nullable(const std::optional<QString>& v);
[[nodiscard]] json::value nullable(const std::optional<bool>& v);
[[nodiscard]] json::value nullable(const std::optional<qint64>& v);
[[nodiscard]] json::value nullable(const std::optional<double>& v);
} // namespace KitJson

} // namespace mirvex
