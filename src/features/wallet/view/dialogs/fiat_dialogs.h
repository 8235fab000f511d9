#pragma once

#include "core/base/decimal.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

#include <QCoro/QCoroTask>

namespace mirvex {

class WalletViewModel;

// The reviews of a national-currency deposit: the bank transfer's, which registers the deposit and shows the
// deposit history, and the payment gateway's, which opens the gateway's page.
class FiatDialogs
{
public:
    // Completes once the review has closed.
    static QCoro::Task<> fiatDeposit();
    // Always false; the review stays open after its request.
    static QCoro::Task<bool> depositIRTReview();

    [[nodiscard]] static QVariantMap fiatDepositProperties(const WalletViewModel& wallet);
    [[nodiscard]] static QVariantMap depositIRTProperties(const WalletViewModel& wallet);
    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

} // namespace mirvex
