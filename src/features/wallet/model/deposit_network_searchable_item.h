#pragma once

#include "features/home/model/constant_records.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace mirvex {

// One entry of a coin's network selector: the network's label and, when the catalogue has a coin of the network's
// code, that coin's icon before it.
struct DepositNetworkSearchableItem
{
    QString network;
    // "" for no network.
    QString label;
    // "" when no coin of the catalogue has the network's code.
    QString icon;
    bool enabled = true;
    double iconWidthFactor = 2.0;

    [[nodiscard]] static DepositNetworkSearchableItem of(const std::optional<QString>& network,
                                                         const QList<ConstantCoin>& coins);
    // {network, label, icon, enabled, iconWidthFactor}, for the screens.
    [[nodiscard]] QVariantMap toMap() const;
    bool operator==(const DepositNetworkSearchableItem&) const = default;
};

} // namespace mirvex
