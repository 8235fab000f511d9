#pragma once

#include "core/base/decimal.h"
#include "features/home/model/constant_records.h"

#include <QMap>
#include <QString>

#include <optional>
#include <utility>

namespace mirvex {

// The withdrawal fee and the coin it is paid in.
struct TransactFee
{
    Decimal fee;
    std::optional<QString> feeCoin;
    bool operator==(const TransactFee&) const = default;
};

// Pure helpers of the wallet: network names, fees, the bank of a card and the gateway deposit fee.
namespace WalletHelpers {

// "eth" shows as "ERC20" and so on; any other key upper-cased; none gives "".
[[nodiscard]] QString getNetworkLabelByKey(const std::optional<QString>& key);
// The inverse, matching the label lower-cased; any other label lower-cased.
[[nodiscard]] std::optional<QString> getNetworkKeyByLabel(const std::optional<QString>& label);

// The fee of a withdrawal of `coin` on `network`; `markup` is the kit's fee markup of the coin and `fiatFee` the
// national-currency plug-in's fee.
[[nodiscard]] TransactFee findTransactFee(const ConstantCoin* coin, const std::optional<QString>& network,
                                          bool isEmailMethod, const Decimal& fiatFee, const Decimal& markup);
// The kit's fee markup of the coin; 0 without a kit or a customisation.
[[nodiscard]] Decimal feeMarkup(const ConstantCoin* coin);
// The fee of that network is paid in the coin named by the network key.
[[nodiscard]] bool warnCoin(const ConstantCoin* coin, const std::optional<QString>& network);

// {"english": bank key, "icon": "/assets/150p/<key>.png"}, or "--" for both when no prefix matches.
[[nodiscard]] QMap<QString, QString> getCardBankInfo(const QString& cardNumber);
// 0.02 % of a gateway deposit, held between 120 and 4000; none or 0 gives 0.
[[nodiscard]] Decimal calculateIRTDepositFee(const std::optional<Decimal>& amount);

} // namespace WalletHelpers

} // namespace mirvex
