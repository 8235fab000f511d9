#pragma once

#include "core/base/decimal.h"
#include "features/wallet/model/fiat_deposit_rules.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

#include <optional>

namespace mirvex {

class WalletViewModel;

// What the national-currency receive and send pages show of the wallet: the edition's form, the limits, fee and
// accounts, the payment ids of large gateway deposits and the buttons' states. The pages change the wallet only
// through this object.
class FiatTransferState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    // The edition: a gateway (Orun), a notice (Parlune), else bank transfers.
    Q_PROPERTY(bool orun READ orun CONSTANT FINAL)
    Q_PROPERTY(bool parlune READ parlune CONSTANT FINAL)
    // The user may move national currency (verified identity and a verified account).
    Q_PROPERTY(bool allowed READ allowed NOTIFY changed FINAL)
    Q_PROPERTY(QString coinCode READ coinCode NOTIFY changed FINAL)
    Q_PROPERTY(QString coinFullname READ coinFullname NOTIFY changed FINAL)
    Q_PROPERTY(QString coinIcon READ coinIcon NOTIFY changed FINAL)
    Q_PROPERTY(bool isIrt READ isIrt NOTIFY changed FINAL)
    Q_PROPERTY(bool isDop READ isDop NOTIFY changed FINAL)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed FINAL)
    Q_PROPERTY(QString availableText READ availableText NOTIFY changed FINAL)

    // --- deposit
    Q_PROPERTY(bool secondStep READ secondStep NOTIFY changed FINAL)
    Q_PROPERTY(QString minText READ minText NOTIFY changed FINAL)
    Q_PROPERTY(QString maxText READ maxText NOTIFY changed FINAL)
    Q_PROPERTY(QString feeText READ feeText NOTIFY changed FINAL)
    Q_PROPERTY(QString amountText READ amountText NOTIFY changed FINAL)
    // The deposit amount's message, translated; empty when the amount may be deposited.
    Q_PROPERTY(QString amountError READ amountError NOTIFY changed FINAL)
    Q_PROPERTY(bool nextEnabled READ nextEnabled NOTIFY changed FINAL)
    Q_PROPERTY(QStringList exchangeAccounts READ exchangeAccounts NOTIFY changed FINAL)
    Q_PROPERTY(int exchangeAccountIndex READ exchangeAccountIndex NOTIFY changed FINAL)
    // [{label, value}] of the chosen exchange account.
    Q_PROPERTY(QVariantList exchangeAccountRows READ exchangeAccountRows NOTIFY changed FINAL)
    Q_PROPERTY(QString transactionId READ transactionId NOTIFY changed FINAL)
    Q_PROPERTY(bool proceedEnabled READ proceedEnabled NOTIFY changed FINAL)
    // Gateway deposits: the user's cards, the tabs of IRT and the note under them.
    Q_PROPERTY(QStringList cardLabels READ cardLabels NOTIFY changed FINAL)
    Q_PROPERTY(int cardIndex READ cardIndex NOTIFY changed FINAL)
    Q_PROPERTY(QStringList titleTabs READ titleTabs NOTIFY changed FINAL)
    Q_PROPERTY(int titleTabIndex READ titleTabIndex NOTIFY changed FINAL)
    Q_PROPERTY(QString gatewayNote READ gatewayNote NOTIFY changed FINAL)
    Q_PROPERTY(QString gatewayAmountTitle READ gatewayAmountTitle NOTIFY changed FINAL)
    Q_PROPERTY(bool paymentIdsOffered READ paymentIdsOffered NOTIFY changed FINAL)

    // --- payment ids
    Q_PROPERTY(QStringList providerTabs READ providerTabs NOTIFY changed FINAL)
    Q_PROPERTY(int providerIndex READ providerIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool hasPaymentId READ hasPaymentId NOTIFY changed FINAL)
    // [{name, title, value}] of the chosen provider.
    Q_PROPERTY(QVariantList paymentIdRows READ paymentIdRows NOTIFY changed FINAL)
    Q_PROPERTY(QStringList paymentIdWarnings READ paymentIdWarnings NOTIFY changed FINAL)
    Q_PROPERTY(bool generating READ generating NOTIFY changed FINAL)

    // --- withdrawal
    Q_PROPERTY(QStringList withdrawAccounts READ withdrawAccounts NOTIFY changed FINAL)
    Q_PROPERTY(int withdrawAccountIndex READ withdrawAccountIndex NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList withdrawAccountRows READ withdrawAccountRows NOTIFY changed FINAL)
    // 0 ach, 1 lbtr.
    Q_PROPERTY(int dopMethod READ dopMethod NOTIFY changed FINAL)
    Q_PROPERTY(QString withdrawFeeText READ withdrawFeeText NOTIFY changed FINAL)
    Q_PROPERTY(QString withdrawAmountText READ withdrawAmountText NOTIFY changed FINAL)
    Q_PROPERTY(QString withdrawAmountError READ withdrawAmountError NOTIFY changed FINAL)
    Q_PROPERTY(bool canWithdraw READ canWithdraw NOTIFY changed FINAL)

public:
    explicit FiatTransferState(QObject* parent = nullptr);
    // Tests: a wallet of their own and the edition.
    FiatTransferState(WalletViewModel* wallet, bool orun, bool parlune, QObject* parent = nullptr);
    ~FiatTransferState() override;

    [[nodiscard]] bool orun() const { return m_orun; }
    [[nodiscard]] bool parlune() const { return m_parlune; }
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] QString coinCode() const;
    [[nodiscard]] QString coinFullname() const;
    [[nodiscard]] QString coinIcon() const;
    [[nodiscard]] bool isIrt() const;
    [[nodiscard]] bool isDop() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString availableText() const;

    [[nodiscard]] bool secondStep() const;
    [[nodiscard]] QString minText() const;
    [[nodiscard]] QString maxText() const;
    [[nodiscard]] QString feeText() const;
    [[nodiscard]] QString amountText() const;
    [[nodiscard]] QString amountError() const;
    [[nodiscard]] bool nextEnabled() const;
    [[nodiscard]] QStringList exchangeAccounts() const;
    [[nodiscard]] int exchangeAccountIndex() const;
    [[nodiscard]] QVariantList exchangeAccountRows() const;
    [[nodiscard]] QString transactionId() const;
    [[nodiscard]] bool proceedEnabled() const;
    [[nodiscard]] QStringList cardLabels() const;
    [[nodiscard]] int cardIndex() const;
    [[nodiscard]] QStringList titleTabs() const { return m_titleTabs; }
    [[nodiscard]] int titleTabIndex() const;
    [[nodiscard]] QString gatewayNote() const;
    [[nodiscard]] QString gatewayAmountTitle() const;
    [[nodiscard]] bool paymentIdsOffered() const;

    [[nodiscard]] QStringList providerTabs() const;
    [[nodiscard]] int providerIndex() const;
    [[nodiscard]] bool hasPaymentId() const;
    [[nodiscard]] QVariantList paymentIdRows() const;
    [[nodiscard]] QStringList paymentIdWarnings() const;
    [[nodiscard]] bool generating() const { return m_generating; }

    [[nodiscard]] QStringList withdrawAccounts() const;
    [[nodiscard]] int withdrawAccountIndex() const;
    [[nodiscard]] QVariantList withdrawAccountRows() const;
    [[nodiscard]] int dopMethod() const;
    [[nodiscard]] QString withdrawFeeText() const;
    [[nodiscard]] QString withdrawAmountText() const;
    [[nodiscard]] QString withdrawAmountError() const;
    [[nodiscard]] bool canWithdraw() const;

    // --- deposit
    Q_INVOKABLE void setAmount(const QString& text);
    Q_INVOKABLE void next();
    Q_INVOKABLE void back();
    Q_INVOKABLE void pickExchangeAccount(int index);
    Q_INVOKABLE void setTransactionId(const QString& text);
    // The bank transfer's review; the gateway's review.
    Q_INVOKABLE void openDepositReview();
    Q_INVOKABLE void openGatewayReview();
    Q_INVOKABLE void pickCard(int index);
    Q_INVOKABLE void setTitleTab(int index);
    // --- payment ids
    Q_INVOKABLE void setProviderTab(int index);
    // The payment-id pane is hidden: it shows again on its first provider.
    Q_INVOKABLE void resetProviderTab();
    Q_INVOKABLE void generatePaymentId();
    // --- withdrawal
    Q_INVOKABLE void pickWithdrawAccount(int index);
    Q_INVOKABLE void setDopMethod(int method);
    Q_INVOKABLE void setWithdrawAmount(const QString& text);
    Q_INVOKABLE void fillMax();
    Q_INVOKABLE void submitWithdrawal();
    // --- ways out
    Q_INVOKABLE void goToVerification();
    // The bank step of verification, to add a card.
    Q_INVOKABLE void addNewCard();
    Q_INVOKABLE void backToWallet();
    Q_INVOKABLE void openHelp();

    // The gateway's provider of the pane's tab index; none when no provider is offered.
    [[nodiscard]] std::optional<PaymentIdProvider> provider() const;
    // The amount formatted with the coin's digits.
    [[nodiscard]] QString coinValue(const Decimal& value) const;

Q_SIGNALS:
    void changed();
    void reviewFinished();
    void withdrawFinished();
    void generateFinished();

private:
    [[nodiscard]] const ConstantCoin* coin() const;
    [[nodiscard]] QList<BankAccount> verified() const;
    [[nodiscard]] static QVariantList rowsOf(const QList<BankDetailRow>& rows);
    void refreshTabs();
    QCoro::Task<> runDepositReview();
    QCoro::Task<> runGatewayReview();
    QCoro::Task<> runGenerate();
    QCoro::Task<> runWithdraw();

    QPointer<WalletViewModel> m_wallet;
    bool m_orun = false;
    bool m_parlune = false;
    bool m_generating = false;
    // Fixed when the coin's card is made: the second IRT tab exists only when payment ids were offered then.
    QStringList m_titleTabs;
    QString m_tabsCoin;
};

} // namespace mirvex
