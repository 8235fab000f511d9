#pragma once

#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/pro_trade/model/order_models.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

class WalletViewModel;

// What the wallet page shows of the wallet view model: the selected coin and the header coin with their texts,
// the estimated total, and the page's own actions.
class WalletPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool selectedIsFiat READ selectedIsFiat NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedCode READ selectedCode NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedLogo READ selectedLogo NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedTotalText READ selectedTotalText NOTIFY changed FINAL)
    Q_PROPERTY(bool selectedAllowDeposit READ selectedAllowDeposit NOTIFY changed FINAL)
    Q_PROPERTY(bool selectedAllowWithdraw READ selectedAllowWithdraw NOTIFY changed FINAL)
    Q_PROPERTY(bool headerReady READ headerReady NOTIFY changed FINAL)
    Q_PROPERTY(QString headerCode READ headerCode NOTIFY changed FINAL)
    Q_PROPERTY(QString headerName READ headerName NOTIFY changed FINAL)
    Q_PROPERTY(QString headerLogo READ headerLogo NOTIFY changed FINAL)
    Q_PROPERTY(QString headerBalanceText READ headerBalanceText NOTIFY changed FINAL)
    Q_PROPERTY(QString headerNativeText READ headerNativeText NOTIFY changed FINAL)
    Q_PROPERTY(bool headerAllowDeposit READ headerAllowDeposit NOTIFY changed FINAL)
    Q_PROPERTY(bool headerAllowWithdraw READ headerAllowWithdraw NOTIFY changed FINAL)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY changed FINAL)
    Q_PROPERTY(bool canGoForward READ canGoForward NOTIFY changed FINAL)
    // "≈ <total> <native>"; empty while the prices are not loaded.
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed FINAL)
    Q_PROPERTY(QString nativeCurrency READ nativeCurrency NOTIFY changed FINAL)

public:
    explicit WalletPageState(QObject* parent = nullptr);
    // Tests: a wallet of their own.
    explicit WalletPageState(WalletViewModel* wallet, QObject* parent = nullptr);

    [[nodiscard]] bool selectedIsFiat() const;
    [[nodiscard]] QString selectedCode() const;
    [[nodiscard]] QString selectedName() const;
    [[nodiscard]] QString selectedLogo() const;
    [[nodiscard]] QString selectedTotalText() const;
    [[nodiscard]] bool selectedAllowDeposit() const;
    [[nodiscard]] bool selectedAllowWithdraw() const;
    [[nodiscard]] bool headerReady() const;
    [[nodiscard]] QString headerCode() const;
    [[nodiscard]] QString headerName() const;
    [[nodiscard]] QString headerLogo() const;
    [[nodiscard]] QString headerBalanceText() const;
    [[nodiscard]] QString headerNativeText() const;
    [[nodiscard]] bool headerAllowDeposit() const;
    [[nodiscard]] bool headerAllowWithdraw() const;
    [[nodiscard]] bool canGoBack() const;
    [[nodiscard]] bool canGoForward() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] static QString nativeCurrency();

    // The estimated total of the balances in the native currency: (native code, formatted total), none while
    // there are no prices.
    [[nodiscard]] static std::optional<std::pair<QString, QString>>
    findPriceAndCurrency(const QList<WalletData>& balances, const std::optional<QList<SinglePriceResponse>>& prices,
                         const QList<ConstantCoin>& coins, const QString& native);

    // Deposit (0) or withdraw (1) of the header coin or of the selected coin; nothing when not allowed.
    Q_INVOKABLE void openHeaderTransfer(int operation);
    Q_INVOKABLE void openSelectedTransfer(int operation);
    // Back to the overview with no coin selected.
    Q_INVOKABLE void backToWallet();
    // The home shell's transaction history at a tab (0 all), and the wallet page.
    Q_INVOKABLE static void openHistory(bool desktop, int tab = 0);
    Q_INVOKABLE static void openWallet(bool desktop);
    Q_INVOKABLE static void openHelp();
    // The file of the page's content for the operation (-1 the overview).
    Q_INVOKABLE [[nodiscard]] QString routeSource(int operation, bool mobile) const;
    // The operation shows the overview, which scrolls in its own list rather than with the page.
    Q_INVOKABLE [[nodiscard]] static bool isOverview(int operation);
    // A day in the locale's year-month-day form ("Jan 5, 2026").
    Q_INVOKABLE [[nodiscard]] static QString dayText(const QDateTime& day);
    // The wallet sub-screen of the kind, for no coin in particular (the dust page, the balance performance).
    Q_INVOKABLE void openOperation(int operation);

Q_SIGNALS:
    void changed();

private:
    void follow(WalletViewModel* wallet);
    [[nodiscard]] const ConstantCoin* selected() const;
    [[nodiscard]] const ConstantCoin* header() const;
    [[nodiscard]] double totalOf(const QString& code) const;
    [[nodiscard]] QString amountText(const ConstantCoin& coin, double amount) const;
    void openTransfer(const ConstantCoin* coin, int operation);

    QPointer<WalletViewModel> m_wallet;
};

} // namespace mirvex
