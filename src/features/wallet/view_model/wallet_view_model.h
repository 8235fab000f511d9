#pragma once

#include "core/base/base_view_model.h"
#include "core/extensions/i_provider_settings.h"
#include "core/managers/network/response_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/user_record.h"
#include "features/pro_trade/model/order_models.h"
#include "features/splash/model/fiat_meta_bank.h"
#include "features/wallet/model/fiat_deposit_rules.h"
#include "features/wallet/model/fiat_records.h"
#include "features/wallet/model/transfer_steps.h"
#include "features/wallet/model/withdrawal_rules.h"

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class AccountStore;
class CatalogueStore;
class IProTradeService;
class IWalletService;

// The wallet sub-screens, in this order; none is the overview.
enum class CoinOperationType
{
    deposit,
    withdraw,
    currencyDetail,
    walletDuster,
    balancePerformance,
    addresses
};

// What a withdrawal request came to.
struct WithdrawOutcome
{
    // None on success.
    std::optional<QString> error;
    // The code was wrong: the code dialog stays open with an empty input.
    bool otpError = false;
    // Another withdrawal of this wallet was still running; nothing was sent.
    bool refused = false;
};

// The one view model of every wallet screen: the user, the live balances and deposit addresses, the chosen coin,
// network and method, the transfer form and its rules, the open sub-screen and the price lists.
class WalletViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(WalletViewModel)
    Q_PROPERTY(bool hideZeroBalances READ hideZeroBalances WRITE setHideZeroBalances NOTIFY changed FINAL)
    // -1: the overview.
    Q_PROPERTY(int operationType READ operationTypeValue NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedCoinCode READ selectedCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(QString headerCoinCode READ headerCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(int selectorCoinIndex READ selectorCoinIndex NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedNetwork READ selectedNetworkText NOTIFY changed FINAL)
    Q_PROPERTY(bool hasSelectedNetwork READ hasSelectedNetwork NOTIFY changed FINAL)
    Q_PROPERTY(bool networkError READ networkError NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedMethod READ selectedMethod NOTIFY changed FINAL)
    Q_PROPERTY(QString addressText READ addressText WRITE assignAddress NOTIFY changed FINAL)
    Q_PROPERTY(QString amountText READ amountText WRITE assignAmount NOTIFY changed FINAL)
    Q_PROPERTY(QString tagText READ tagText WRITE assignTag NOTIFY changed FINAL)
    Q_PROPERTY(QString emailText READ emailText WRITE assignEmail NOTIFY changed FINAL)
    Q_PROPERTY(bool isFormValid READ isFormValid NOTIFY changed FINAL)
    Q_PROPERTY(bool isMaxLoading READ isMaxLoading NOTIFY changed FINAL)
    Q_PROPERTY(bool showAssetBreakdown READ showAssetBreakdown NOTIFY changed FINAL)
    Q_PROPERTY(bool noTag READ noTag WRITE setNoTag NOTIFY changed FINAL)
    Q_PROPERTY(bool showSearchBox READ showSearchBox WRITE setShowSearchBox NOTIFY changed FINAL)
    Q_PROPERTY(bool isMethodEmail READ isMethodEmail NOTIFY changed FINAL)
    Q_PROPERTY(bool isActiveWithdraw READ isActiveWithdraw NOTIFY changed FINAL)
    // The amount field's message, translated; empty when the amount is acceptable.
    Q_PROPERTY(QString amountError READ amountError NOTIFY changed FINAL)
    Q_PROPERTY(bool showTagWarning READ showTagWarning NOTIFY changed FINAL)
    Q_PROPERTY(bool withdrawRunning READ withdrawRunning NOTIFY changed FINAL)
    // The withdrawal's one-time code, as the code dialog binds it.
    Q_PROPERTY(QString otpCode READ otpCode WRITE setOtpCode NOTIFY otpCodeChanged FINAL)
    Q_PROPERTY(bool otpError READ otpError NOTIFY otpErrorChanged FINAL)
    Q_PROPERTY(QString otpErrorMessage READ withdrawErrorText NOTIFY otpErrorChanged FINAL)
    // The national-currency deposit form.
    Q_PROPERTY(bool nextFiatStep READ nextFiatStep WRITE updateNextFiatStep NOTIFY changed FINAL)
    Q_PROPERTY(QString transactionId READ transactionIdText WRITE updateTransactionId NOTIFY changed FINAL)
    Q_PROPERTY(int fiatTitleTabIndex READ fiatTitleTabIndex WRITE setFiatTitleTabIndex NOTIFY changed FINAL)
    Q_PROPERTY(int jibitVandarIndex READ jibitVandarIndex WRITE setJibitVandarTabIndex NOTIFY changed FINAL)

public:
    using PricesSource = std::function<QCoro::Task<std::optional<QList<SinglePriceResponse>>>()>;

    struct Dependencies
    {
        std::shared_ptr<IWalletService> service;   // the registry's when empty
        std::shared_ptr<IProTradeService> trading; // the registry's when empty
        std::shared_ptr<CatalogueStore> catalogue;
        // Where a new deposit address is added to the user.
        std::shared_ptr<AccountStore> account;
        std::shared_ptr<IProviderSettings> settings; // the app's settings box when empty
        // The process-wide price list; none when empty.
        PricesSource prices;
        // The national-currency plug-in's public settings and the exchange's accounts (the plug-in load's).
        std::function<std::optional<json::object>()> fiatMeta;
        std::function<QList<FiatMetaBank>()> bankMetaList;
        QString nativeCurrency; // the theme's when empty
        // Opens a payment page in the browser; the URL launcher's when empty.
        std::function<bool(const QString&)> openUrl;
        // The edition's; tests set it.
        std::optional<bool> orun;
    };

    WalletViewModel(GetUserResponse user, Dependencies dependencies, QObject* parent = nullptr);
    ~WalletViewModel() override;

    // --- lifecycle and feeds
    void initView() override;
    void disposeView() override;
    // Forgets the account: a sign-out.
    Q_INVOKABLE void setDefault() override;
    void updateWalletData(const QList<WalletData>& balances, const QList<WalletCurrencyData>& addresses);
    void updateUser(const GetUserResponse& user);

    // --- selection
    void selectCoin(const ConstantCoin& coin, std::optional<CoinOperationType> operationType = std::nullopt,
                    std::optional<WalletData> walletData = std::nullopt);
    // The catalogue coin of the code; false when there is none.
    Q_INVOKABLE bool selectCoinByCode(const QString& code, int operationType = -1);
    Q_INVOKABLE void clearCoinSelection(bool setMethod = true, bool setOperationType = true);
    void assignDefault(bool notify = false, bool setMethod = true, bool setOperationType = true);
    Q_INVOKABLE void selectNetwork(const QString& network, bool notify = true);
    Q_INVOKABLE void clearNetwork(bool notify = true);
    Q_INVOKABLE void setCanceledError();
    Q_INVOKABLE void selectMethod(const QString& label);
    void setOperationType(std::optional<CoinOperationType> operation);
    Q_INVOKABLE void setOperationTypeValue(int operation);
    Q_INVOKABLE void assignNeighborCoin(bool forward);

    // --- form fields
    Q_INVOKABLE void assignAddress(const QString& text);
    Q_INVOKABLE void assignTag(const QString& text);
    Q_INVOKABLE void assignAmount(const QString& text);
    Q_INVOKABLE void assignEmail(const QString& text);
    Q_INVOKABLE void assignTagControllerText(const QString& text);
    Q_INVOKABLE void setNoTag(bool value);
    // The withdraw address drop-down's pick: an entry fills the address, the new-address item empties it, the
    // view-address-book item empties it and keeps no pick.
    void addressOnSelected(const WithdrawAddressItem& item);
    // Forgets a picked entry and its address; nothing without a pick.
    void addressOnClear();
    [[nodiscard]] const std::optional<WithdrawAddressItem>& selectedAddressItem() const
    {
        return m_selectedAddressItem;
    }
    // Validates the withdrawal form; notifies when the outcome changed.
    Q_INVOKABLE void formOnChanged();
    void selectBankAccount(std::optional<BankAccount> account);
    void updateDopWithdrawalMethod(DopWithdrawalMethods method);

    // --- national-currency deposit
    void updateFiatAmount(const std::optional<Decimal>& amount);
    // The amount field's text; an empty or unreadable text counts as 0.
    Q_INVOKABLE void updateFiatAmountText(const QString& text);
    Q_INVOKABLE void updateTransactionId(const QString& text);
    Q_INVOKABLE void updateNextFiatStep(bool value);
    Q_INVOKABLE void selectMetaBank(const QString& label);
    Q_INVOKABLE void setFiatTitleTabIndex(int index, bool notifyNow = true);
    Q_INVOKABLE void setJibitVandarTabIndex(int index, bool notifyNow = true);
    // True for a first choice or a clearing, false when one account replaces another or nothing changed.
    bool selectBank(const std::optional<BankAccount>& account);
    [[nodiscard]] Decimal fiatDepositFee() const;
    [[nodiscard]] Decimal fiatAmountMin() const;
    // None: no limit.
    [[nodiscard]] std::optional<Decimal> fiatAmountMax() const;
    [[nodiscard]] std::optional<FiatAmountError> validateFiatAmount() const;
    // None on success. A gateway's payment page opens in the browser only over https; any other address is
    // refused with a message.
    QCoro::Task<std::optional<QString>> depositFiatRequest(DepositFiatRequest request);
    // The gateway deposit of the typed amount. Gives only a refused payment page's message: the HTTP layer
    // presents a failed request itself.
    QCoro::Task<std::optional<QString>> depositIRTAction();
    // None on success; an issued id joins the user's meta.
    QCoro::Task<std::optional<QString>> createJibitId();
    QCoro::Task<std::optional<QString>> createVandarId();
    [[nodiscard]] const std::optional<Decimal>& fiatAmount() const { return m_fiatAmount; }
    [[nodiscard]] bool nextFiatStep() const { return m_nextFiatStep; }
    [[nodiscard]] const std::optional<QString>& transactionId() const { return m_transactionId; }
    [[nodiscard]] QString transactionIdText() const { return m_transactionId.value_or(QString()); }
    [[nodiscard]] int fiatTitleTabIndex() const { return m_fiatTitleTabIndex; }
    [[nodiscard]] int jibitVandarIndex() const { return m_jibitVandarIndex; }
    [[nodiscard]] bool isOrun() const;

    // --- toggles
    void setHideZeroBalances(bool value);
    // No value toggles.
    void setShowAssetBreakdown(std::optional<bool> value = std::nullopt);
    Q_INVOKABLE void toggleAssetBreakdown() { setShowAssetBreakdown(); }
    void setShowSearchBox(bool value);

    // --- prices
    QCoro::Task<QList<SinglePriceResponse>> getBaseCurrencyPrices();
    QCoro::Task<QList<SinglePriceResponse>> getUSDTPrices();

    // --- deposit address
    // Asks for a new deposit address of the selected coin and network; on success the address joins the user.
    QCoro::Task<ResponseModel<AnyModel>> generateWallet();

    // --- withdrawal
    [[nodiscard]] WithdrawalForm withdrawalForm() const;
    [[nodiscard]] std::optional<QString> amountValidator(const QString& text,
                                                         const std::optional<ValidationContext>& context = {}) const;
    [[nodiscard]] Decimal fiatWithdrawalFee() const;
    [[nodiscard]] bool validAmount() const;
    [[nodiscard]] bool fieldsValid() const;
    [[nodiscard]] bool isActiveWithdraw() const;
    [[nodiscard]] bool isMethodEmail() const;
    // Two-factor authentication as the user record has it now.
    [[nodiscard]] bool otpEnabled() const;
    // Takes the form as it is now as the one the review shows and a confirmation sends; none while the maximum
    // still loads or a request runs. Any later change of what would be sent drops it (`reviewDropped`).
    std::optional<WithdrawalForm> beginReview();
    // The review went without sending: its form is forgotten.
    void endReview();
    [[nodiscard]] const std::optional<WithdrawalForm>& reviewedForm() const { return m_reviewed; }
    // Fills the amount with the maximum; a failed query leaves it as it is.
    QCoro::Task<> setMaxAmount();
    Q_INVOKABLE void fillMaxAmount();
    // Sends the reviewed withdrawal once; without a review nothing is sent. The code is used for this request only
    // and then cleared.
    QCoro::Task<WithdrawOutcome> sendWithdrawal(QString otpCode);
    [[nodiscard]] static bool isOtpError(const std::optional<QString>& text);
    Q_INVOKABLE void setOtpDefault();

    // --- state
    [[nodiscard]] const GetUserResponse& user() const { return m_user; }
    [[nodiscard]] const QList<WalletData>& walletList() const { return m_walletList; }
    [[nodiscard]] const QList<WalletCurrencyData>& depositAddresses() const { return m_depositAddresses; }
    [[nodiscard]] const std::optional<ConstantCoin>& selectedCoin() const { return m_selectedCoin; }
    [[nodiscard]] const std::optional<ConstantCoin>& headerCoin() const { return m_headerCoin; }
    [[nodiscard]] const std::optional<WalletData>& selectedWalletData() const { return m_selectedWalletData; }
    [[nodiscard]] std::optional<CoinOperationType> operationType() const { return m_operationType; }
    [[nodiscard]] int operationTypeValue() const;
    [[nodiscard]] const std::optional<QString>& selectedNetwork() const { return m_selectedNetwork; }
    [[nodiscard]] QString selectedNetworkText() const { return m_selectedNetwork.value_or(QString()); }
    [[nodiscard]] bool hasSelectedNetwork() const { return m_selectedNetwork.has_value(); }
    [[nodiscard]] QString selectedCoinCode() const;
    [[nodiscard]] QString headerCoinCode() const;
    [[nodiscard]] int selectorCoinIndex() const;
    [[nodiscard]] bool hideZeroBalances() const { return m_hideZeroBalances; }
    [[nodiscard]] bool networkError() const { return m_networkError; }
    [[nodiscard]] QString selectedMethod() const { return m_selectedMethod; }
    [[nodiscard]] QString addressText() const { return m_addressText; }
    [[nodiscard]] QString amountText() const { return m_amountText; }
    [[nodiscard]] QString tagText() const { return m_tagText; }
    [[nodiscard]] QString emailText() const { return m_emailText; }
    [[nodiscard]] bool isFormValid() const { return m_isFormValid; }
    [[nodiscard]] bool isMaxLoading() const { return m_isMaxLoading; }
    [[nodiscard]] bool showAssetBreakdown() const { return m_showAssetBreakdown; }
    [[nodiscard]] bool noTag() const { return m_noTag; }
    [[nodiscard]] bool showSearchBox() const { return m_showSearchBox; }
    [[nodiscard]] QString amountError() const;
    [[nodiscard]] bool showTagWarning() const;
    // Whether the tag warning opens now: it applies (`showTagWarning`) and has not yet opened for the coin and
    // network chosen; true marks it opened for that choice. A page that opens, a pick in the coin menu and a
    // generated address may each ask for the same choice.
    bool claimTagWarning();
    [[nodiscard]] bool withdrawRunning() const { return m_withdrawRunning; }
    [[nodiscard]] QString otpCode() const { return m_otpCode; }
    void setOtpCode(const QString& code);
    [[nodiscard]] bool otpError() const { return m_otpError; }
    [[nodiscard]] const std::optional<QString>& withdrawError() const { return m_withdrawError; }
    [[nodiscard]] QString withdrawErrorText() const { return m_withdrawError.value_or(QString()); }
    [[nodiscard]] const std::optional<BankAccount>& selectedBankAccount() const { return m_selectedBankAccount; }
    [[nodiscard]] const FiatMetaBank& selectedMetaBank() const { return m_selectedMetaBank; }
    [[nodiscard]] DopWithdrawalMethods dopWithdrawalMethod() const { return m_dopWithdrawalMethod; }
    [[nodiscard]] const std::optional<QList<SinglePriceResponse>>& coinPrices() const { return m_coinPrices; }
    [[nodiscard]] const std::optional<QList<SinglePriceResponse>>& baseCurrencyPrices() const
    {
        return m_baseCurrencyPrices;
    }
    [[nodiscard]] const std::optional<QList<SinglePriceResponse>>& usdtPrices() const { return m_usdtPrices; }
    [[nodiscard]] std::optional<json::object> fiatPluginMeta() const;
    [[nodiscard]] QList<FiatMetaBank> bankMetaList() const;
    [[nodiscard]] const QList<ConstantCoin>& coins() const;
    // The address method's label in the current language.
    [[nodiscard]] static QString addressMethodLabel();

Q_SIGNALS:
    void otpCodeChanged();
    void otpErrorChanged();
    // The form changed behind an open review: the review and its code dialog close, nothing is sent.
    void reviewDropped();

protected:
    QCoro::Task<> initViewModel() override;

private:
    void notify()
    {
        checkReview();
        Q_EMIT changed();
    }
    // Forgets a picked address entry and its address without notifying; true when there was one.
    bool forgetAddressPick();
    // Drops the review when what it would send is no longer what the form holds.
    void checkReview();
    // A maximum still on its way is for the choice being left: its answer is dropped.
    void dropMaxQuery();
    void clearTexts();
    void setDefaultNetwork();
    void setOtpState(bool error, std::optional<QString> message);
    QCoro::Task<> loadDusterPrices();
    QCoro::Task<std::optional<QString>> createPaymentId(PaymentIdProvider provider);
    // The request's error text, and the refusal of a payment page that is not https.
    struct FiatDepositOutcome
    {
        std::optional<QString> error;
        std::optional<QString> refused;
    };
    QCoro::Task<FiatDepositOutcome> sendFiatDeposit(DepositFiatRequest request);
    QCoro::Task<QList<SinglePriceResponse>> queryPrices(QString quote);
    [[nodiscard]] std::shared_ptr<IWalletService> service();
    [[nodiscard]] std::shared_ptr<IProTradeService> trading();
    [[nodiscard]] std::shared_ptr<IProviderSettings> settings();
    [[nodiscard]] QString nativeCurrency() const;

    Dependencies m_deps;
    GetUserResponse m_user;
    bool m_hideZeroBalances = false;
    std::optional<QList<SinglePriceResponse>> m_coinPrices;
    QList<WalletData> m_walletList;
    QList<WalletCurrencyData> m_depositAddresses;
    std::optional<ConstantCoin> m_selectedCoin;
    std::optional<ConstantCoin> m_headerCoin;
    std::optional<WalletData> m_selectedWalletData;
    std::optional<CoinOperationType> m_operationType;
    std::optional<QString> m_selectedNetwork;
    // The coin and network the tag warning last opened for; empty after the selection was cleared.
    QString m_tagWarnedChoice;
    bool m_networkError = false;
    QString m_addressText;
    QString m_amountText;
    QString m_tagText;
    QString m_emailText;
    QString m_otpCode;
    bool m_isFormValid = false;
    bool m_otpError = false;
    std::optional<QString> m_withdrawError;
    bool m_isMaxLoading = false;
    bool m_showAssetBreakdown = false;
    QString m_selectedMethod;
    std::optional<BankAccount> m_selectedBankAccount;
    FiatMetaBank m_selectedMetaBank;
    DopWithdrawalMethods m_dopWithdrawalMethod = DopWithdrawalMethods::ach;
    std::optional<QList<SinglePriceResponse>> m_baseCurrencyPrices;
    std::optional<QList<SinglePriceResponse>> m_usdtPrices;
    bool m_noTag = false;
    bool m_showSearchBox = false;
    bool m_withdrawRunning = false;
    std::optional<WithdrawAddressItem> m_selectedAddressItem;
    std::optional<WithdrawalForm> m_reviewed;
    // Counts maximum queries; an answer whose count is no longer the last one was for a choice left since.
    quint64 m_maxQuery = 0;
    std::optional<Decimal> m_fiatAmount;
    bool m_nextFiatStep = false;
    std::optional<QString> m_transactionId;
    int m_fiatTitleTabIndex = 0;
    int m_jibitVandarIndex = 0;
};

} // namespace mirvex
