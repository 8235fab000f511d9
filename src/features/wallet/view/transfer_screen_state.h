#pragma once

#include "features/wallet/model/transfer_steps.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

class AddressBookViewModel;
class HistoryViewModel;
class HomeStreamViewModel;
class WalletViewModel;
class WithdrawAddressPicker;

// What the crypto deposit and withdrawal pages show of the wallet: the steps by id (a step that stays keeps its
// fields), the coin and network choices, the deposit address, the card's balances and the latest transfers. The
// pages change the wallet only through this object and the wallet view model.
class TransferScreenState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool withdraw READ withdraw WRITE setWithdraw NOTIFY changed FINAL)
    // The names of the present steps, in order, and of the active ones.
    Q_PROPERTY(QStringList steps READ steps NOTIFY changed FINAL)
    Q_PROPERTY(QStringList activeSteps READ activeSteps NOTIFY changed FINAL)
    Q_PROPERTY(bool allowed READ allowed NOTIFY changed FINAL)
    Q_PROPERTY(QString coinCode READ coinCode NOTIFY changed FINAL)
    Q_PROPERTY(QString coinFullname READ coinFullname NOTIFY changed FINAL)
    Q_PROPERTY(QString coinIcon READ coinIcon NOTIFY changed FINAL)
    Q_PROPERTY(QStringList coinLabels READ coinLabels NOTIFY changed FINAL)
    Q_PROPERTY(int coinIndex READ coinIndex NOTIFY changed FINAL)
    Q_PROPERTY(QStringList pinnedCodes READ pinnedCodes NOTIFY changed FINAL)
    // The coin's networks as the network selector lists them ({network, label, icon, iconWidthFactor}).
    Q_PROPERTY(QVariantList networkItems READ networkItems NOTIFY changed FINAL)
    Q_PROPERTY(int networkIndex READ networkIndex NOTIFY changed FINAL)
    // A coin with one network has it chosen already; its selector cannot be opened.
    Q_PROPERTY(bool networkLocked READ networkLocked NOTIFY changed FINAL)
    Q_PROPERTY(QString depositAddress READ depositAddress NOTIFY changed FINAL)
    Q_PROPERTY(QString depositTag READ depositTag NOTIFY changed FINAL)
    Q_PROPERTY(bool showGenerate READ showGenerate NOTIFY changed FINAL)
    Q_PROPERTY(bool showQr READ showQr NOTIFY changed FINAL)
    Q_PROPERTY(QString totalText READ totalText NOTIFY changed FINAL)
    Q_PROPERTY(QString availableText READ availableText NOTIFY changed FINAL)
    Q_PROPERTY(bool hasWalletData READ hasWalletData NOTIFY changed FINAL)
    Q_PROPERTY(int heldOrders READ heldOrders NOTIFY changed FINAL)
    Q_PROPERTY(QString heldText READ heldText NOTIFY changed FINAL)
    Q_PROPERTY(QStringList addressLabels READ addressLabels NOTIFY changed FINAL)
    Q_PROPERTY(int addressIndex READ addressIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool showAddressField READ showAddressField NOTIFY changed FINAL)
    Q_PROPERTY(bool showManageLink READ showManageLink NOTIFY changed FINAL)
    Q_PROPERTY(QString addressError READ addressError NOTIFY changed FINAL)
    Q_PROPERTY(QString emailError READ emailError NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList estimateValues READ estimateValues NOTIFY changed FINAL)
    // The withdraw button: the wallet's rules and the steps' (a tag coin needs its tag or a confirmed "no tag").
    Q_PROPERTY(bool canWithdraw READ canWithdraw NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList historyRows READ historyRows NOTIFY historyChanged FINAL)
    Q_PROPERTY(bool historyLoaded READ historyLoaded NOTIFY historyChanged FINAL)

public:
    explicit TransferScreenState(QObject* parent = nullptr);
    // Tests hand in their own view models.
    TransferScreenState(WalletViewModel* wallet, AddressBookViewModel* book, HomeStreamViewModel* stream,
                        HistoryViewModel* history, QObject* parent = nullptr);
    ~TransferScreenState() override;

    [[nodiscard]] bool withdraw() const { return m_withdraw; }
    void setWithdraw(bool value);
    [[nodiscard]] QList<StepState> stepStates() const;
    [[nodiscard]] QStringList steps() const;
    [[nodiscard]] QStringList activeSteps() const;
    [[nodiscard]] bool allowed() const;
    [[nodiscard]] QString coinCode() const;
    [[nodiscard]] QString coinFullname() const;
    [[nodiscard]] QString coinIcon() const;
    [[nodiscard]] QStringList coinLabels() const;
    [[nodiscard]] int coinIndex() const;
    [[nodiscard]] QStringList pinnedCodes() const;
    [[nodiscard]] QVariantList networkItems() const;
    [[nodiscard]] int networkIndex() const;
    [[nodiscard]] bool networkLocked() const;
    [[nodiscard]] QString depositAddress() const;
    [[nodiscard]] QString depositTag() const;
    [[nodiscard]] bool showGenerate() const;
    [[nodiscard]] bool showQr() const;
    [[nodiscard]] QString totalText() const;
    [[nodiscard]] QString availableText() const;
    [[nodiscard]] bool hasWalletData() const;
    [[nodiscard]] int heldOrders() const;
    [[nodiscard]] QString heldText() const;
    [[nodiscard]] QStringList addressLabels() const;
    [[nodiscard]] int addressIndex() const;
    [[nodiscard]] bool showAddressField() const;
    [[nodiscard]] bool showManageLink() const;
    [[nodiscard]] QString addressError() const;
    [[nodiscard]] QString emailError() const;
    [[nodiscard]] QVariantList estimateValues() const;
    [[nodiscard]] bool canWithdraw() const;
    [[nodiscard]] QVariantList historyRows() const;
    [[nodiscard]] bool historyLoaded() const;

    Q_INVOKABLE void selectCoinAt(int index);
    // A pinned chip: no tag warning follows.
    Q_INVOKABLE void selectPinned(const QString& code);
    Q_INVOKABLE void clearCoin();
    Q_INVOKABLE void selectNetworkAt(int index);
    Q_INVOKABLE void clearNetwork();
    Q_INVOKABLE void selectEmailMethod(bool email);
    Q_INVOKABLE void pickAddress(int index);
    Q_INVOKABLE void clearAddress();
    // Ticking asks first; unticking is at once.
    Q_INVOKABLE void requestNoTag(bool value);
    Q_INVOKABLE void openQr();
    Q_INVOKABLE void generate();
    Q_INVOKABLE void submitWithdrawal();
    Q_INVOKABLE void openScanner();
    Q_INVOKABLE void openAddressBook();
    Q_INVOKABLE void openDeposit();
    Q_INVOKABLE void backToWallet();
    Q_INVOKABLE void openHelp();
    Q_INVOKABLE void openHistory();
    // The selectable coins and their networks, for the address book's wizard.
    Q_INVOKABLE [[nodiscard]] int coinIndexOf(const QString& code) const;
    Q_INVOKABLE [[nodiscard]] QString coinCodeAt(int index) const;
    Q_INVOKABLE [[nodiscard]] QStringList networkKeysOf(const QString& code) const;
    Q_INVOKABLE [[nodiscard]] QVariantList networkItemsOf(const QString& code) const;
    Q_INVOKABLE [[nodiscard]] bool coinAllowsWithdrawal(const QString& code) const;
    Q_INVOKABLE [[nodiscard]] static QString networkLabel(const QString& key);
    // The latest transfers of the page's kind; the tag warning where it applies.
    Q_INVOKABLE void pageShown();

    // The held text's amount: total less available, exactly, shown to the coin's own digits.
    [[nodiscard]] static QString heldAmountText(double total, double available, std::optional<int> coinDigit);

Q_SIGNALS:
    void changed();
    void historyChanged();
    // A dialog the page waits on has closed (the button's busy state ends).
    void generateFinished();
    void withdrawFinished();

private:
    void connectSources();
    QCoro::Task<> runGenerate();
    QCoro::Task<> runWithdraw();
    QCoro::Task<> runNoTag();
    QCoro::Task<> loadHistory();
    [[nodiscard]] const ConstantCoin* coin() const;
    [[nodiscard]] QList<ConstantCoin> selectableCoins() const;
    [[nodiscard]] std::optional<WalletCurrencyData> depositEntry() const;
    [[nodiscard]] bool needsTag() const;

    QPointer<WalletViewModel> m_wallet;
    QPointer<AddressBookViewModel> m_book;
    QPointer<HomeStreamViewModel> m_stream;
    QPointer<HistoryViewModel> m_history;
    WithdrawAddressPicker* m_picker = nullptr;
    bool m_withdraw = false;
    bool m_askingNoTag = false;
};

} // namespace mirvex
