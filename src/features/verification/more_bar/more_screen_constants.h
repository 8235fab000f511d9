#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace mirvex {

// What a more-menu entry asks the app to show.
enum class MoreAction
{
    deposit,
    trade,
    convert,
    referral,
    api,
    buyCrypto,
    profitLoss,
    fees,
    limits,
    wallet,
    language,
    p2p,
    history,
    asset,
    twoFactor,
    password,
    logins,
    sessions,
    bank,
    audio,
    addresses,
    interface,
    notification,
    chat,
    help,
    withdraw,
    identity,
    phone,
    email
};

// One shortcut of the more menu: its picture, label key, the keys whose texts also find it, and whether a coin
// named in the search finds it (only coins some pair trades, when it needs a pair).
struct FunctionItem
{
    QString icon;
    QString title;
    QStringList searchKeys;
    MoreAction action = MoreAction::deposit;
    bool coinSearchable = false;
    bool needsPair = false;

    bool operator==(const FunctionItem&) const = default;
};

// The hot and the other shortcuts, built once, at their first use, from the kit held then.
class MoreScreenConstants
{
public:
    MoreScreenConstants() = delete;

    [[nodiscard]] static const QList<FunctionItem>& hotFunctions();
    [[nodiscard]] static const QList<FunctionItem>& otherFunctions();
    // Tests: build the tables again at their next use.
    static void resetTables();
};

} // namespace mirvex
