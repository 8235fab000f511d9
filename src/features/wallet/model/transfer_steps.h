#pragma once

#include "core/base/decimal.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/pro_trade/model/order_models.h"
#include "features/wallet/model/address_book_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace mirvex {

// The steps of the crypto deposit and withdrawal steppers. A step keeps its id while the list around it changes,
// so its fields live as long as the step does.
enum class TransferStep
{
    method,
    asset,
    email,
    network,
    address,
    tag,
    amount
};

[[nodiscard]] QString transferStepName(TransferStep step);

struct StepState
{
    TransferStep id;
    bool active = false;
    bool operator==(const StepState&) const = default;
};

// What the withdrawal steps depend on.
struct WithdrawStepInput
{
    bool hasCoin = false;
    bool allowed = true; // the coin's allow_withdrawal; none counts as allowed
    bool emailMethod = false;
    bool networkSelected = false;
    bool needsTag = false; // the coin and network need a destination tag
    bool noTag = false;    // "no tag" ticked and confirmed
    bool emailValid = false;
    bool addressValid = false;
    bool tagFilled = false;
};

// Method, asset, e-mail or network, address (address method), tag (tag coins), amount.
[[nodiscard]] QList<StepState> withdrawSteps(const WithdrawStepInput& in);

struct DepositStepInput
{
    bool hasCoin = false;
    bool allowed = true; // the coin's allow_deposit; none counts as allowed
    bool networkSelected = false;
    bool entryHasTag = false; // the user's deposit address on that network carries a tag
};

// Asset, network, then the address and the tag once coin and network are chosen.
[[nodiscard]] QList<StepState> depositSteps(const DepositStepInput& in);

// One item of the withdrawal address drop-down. A book entry carries its address and tag as data: the label is
// only what the list shows.
struct WithdrawAddressItem
{
    enum class Kind
    {
        newAddress,
        entry,
        viewAddressBook
    };
    Kind kind = Kind::newAddress;
    QString label;
    QString address;
    QString tag;
    bool operator==(const WithdrawAddressItem&) const = default;
};

// The new-address item, one item per entry of the coin on the network (two lines for an entry with a tag), and
// the view-address-book item; `newAddressText`, `tagText` and `viewBookText` are the translated words.
[[nodiscard]] QList<WithdrawAddressItem>
withdrawAddressItems(const QList<AddressBookAddress>& book, const std::optional<QString>& coinCode,
                     const std::optional<QString>& network, const QList<ConstantCoin>& catalogue,
                     const QString& newAddressText, const QString& tagText, const QString& viewBookText);

// The held amount, total less available, exact: 1.5 and 1.2 give 0.3.
[[nodiscard]] Decimal heldAmount(double total, double available);

// The estimated native value of the amount text ("," removed): the amount × the coin's price, rounded to a whole
// number; "-" without a price for the coin.
[[nodiscard]] QString estimatedNativeValue(const QString& amountText,
                                           const std::optional<QList<SinglePriceResponse>>& prices,
                                           const std::optional<QString>& coinCode);

} // namespace mirvex
