#pragma once

#include <QUrl>
#include <QVariantMap>

#include <QCoro/QCoroTask>

namespace mirvex {

class WalletDusterViewModel;

// The two dialogs of the small-balance conversion: the estimate with its confirm, and the amount received.
class DustDialogs
{
public:
    // Completes with true once its confirm has run, whatever the outcome; false from "BACK" or a dismissal.
    static QCoro::Task<bool> convertDust(WalletDusterViewModel* duster);
    // True from "VIEW_HISTORY", which also opens the history; false otherwise.
    static QCoro::Task<bool> successDustConversion(WalletDusterViewModel* duster);

    [[nodiscard]] static QVariantMap convertProperties(const WalletDusterViewModel& duster);
    [[nodiscard]] static QVariantMap successProperties(const WalletDusterViewModel& duster);
    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
};

} // namespace mirvex
