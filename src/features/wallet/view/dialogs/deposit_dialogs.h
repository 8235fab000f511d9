#pragma once

#include "features/home/model/constant_records.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

// The dialogs of the crypto deposit flow and the tag warning.
class DepositDialogs
{
public:
    // A coin's deposit address as a QR code and copyable text; false however it is closed.
    static QCoro::Task<bool> depositQR(std::optional<QString> code, std::optional<QString> address,
                                       std::optional<QString> tag);
    // Asks the exchange for the user's deposit address of the wallet's selected coin and network; true once one
    // was created. The coin names the dialog.
    static QCoro::Task<bool> generateWallet(ConstantCoin coin);
    // The memo or tag warning; true from its button, false when dismissed.
    static QCoro::Task<bool> tagWarning();

    // What the QR code holds: the address, and ":" and the tag when there is a tag.
    [[nodiscard]] static QString qrData(const std::optional<QString>& address, const std::optional<QString>& tag);
    [[nodiscard]] static QVariantMap depositQRProperties(const std::optional<QString>& code,
                                                         const std::optional<QString>& address,
                                                         const std::optional<QString>& tag);
    [[nodiscard]] static QVariantMap generateWalletProperties(const ConstantCoin& coin);

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

} // namespace mirvex
