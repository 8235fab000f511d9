/*
 * Keeps the wallet's working state: balances, deposit addresses, prices, the header and selected
 * coins, the deposit and withdrawal forms and the one-time code. Balances and the user are pushed
 * in from outside, the forms through the setters, and notify tells the views to read again.
 * Requests are coroutines that hold a guarded pointer to this object, and those tied to an account
 * also hold a ticket, so an answer that comes too late is dropped. A withdrawal runs in a fixed
 * order: beginReview freezes the form, checkReview drops that copy when an edit would change the
 * request, and sendWithdrawal sends the frozen copy. Max-amount queries are numbered so that a
 * change of coin, network or method makes a pending answer worthless.
 */
#include "features/wallet/view_model/wallet_view_model.h"

#include "core/extensions/settings_box_provider_settings.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/url_launcher_helper.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/network/failure_text.h"
#include "core/providers/theme_provider.h"
#include "features/home/constants/home_constants.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_store.h"
#include "features/home/store/account_ticket.h"
#include "features/home/store/catalogue_store.h"
#include "features/pro_trade/service/i_pro_trade_service.h"
#include "features/wallet/service/i_wallet_service.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <exception>

Q_LOGGING_CATEGORY(lcWallet, "mirvex.wallet")

namespace mirvex {

namespace {

const QString kAddressLabelKey = QStringLiteral("USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_ADDRESS_LABEL");

const QList<ConstantCoin>& noCoins()
{
    // coins() returns a reference, so the empty case needs a list that outlives the call.
    static const QList<ConstantCoin> empty;
    return empty;
}

// Started and not waited for: a failed write keeps the choice for this run.
QCoro::Task<> writeSetting(std::shared_ptr<IProviderSettings> settings, SettingsStorageKeys key, QString value)
{
    // Nobody awaits this task, so an exception has to be caught here. The parameters are taken by
    // value because the caller is gone before the write ends, and the coroutine must own them.
    try {
        co_await settings->put(key, std::move(value));
    } catch (const std::exception& e) {
        qCDebug(lcWallet) << "Storing a setting failed:" << e.what();
    }
}

} // namespace

// The selected bank starts from an empty record; clearTexts and initViewModel replace it with the
// first bank once there is one.
WalletViewModel::WalletViewModel(GetUserResponse user, Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies)), m_user(std::move(user)),
      m_selectedMetaBank(FiatMetaBank::fromJson(json::object{}, 0))
{}

WalletViewModel::~WalletViewModel() = default;

std::shared_ptr<IWalletService> WalletViewModel::service()
{
    // Looked up on first use and then kept. A failed lookup is not remembered, so the next call
    // tries again, and callers must be ready for null.
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IWalletService>();
    return m_deps.service;
}

std::shared_ptr<IProTradeService> WalletViewModel::trading()
{
    if (!m_deps.trading)
        m_deps.trading = DI::safeGetI<IProTradeService>();
    return m_deps.trading;
}

std::shared_ptr<IProviderSettings> WalletViewModel::settings()
{
    if (!m_deps.settings)
        m_deps.settings = SettingsBoxProviderSettings::shared();
    return m_deps.settings;
}

QString WalletViewModel::nativeCurrency() const
{
    // A currency given in the dependencies wins over the theme's; an empty one means "use the
    // theme's".
    return m_deps.nativeCurrency.isEmpty() ? ThemeProvider::formattedNativeCur() : m_deps.nativeCurrency;
}

const QList<ConstantCoin>& WalletViewModel::coins() const
{
    return m_deps.catalogue ? m_deps.catalogue->coins() : noCoins();
}

std::optional<json::object> WalletViewModel::fiatPluginMeta() const
{
    return m_deps.fiatMeta ? m_deps.fiatMeta() : std::nullopt;
}

QList<FiatMetaBank> WalletViewModel::bankMetaList() const
{
    return m_deps.bankMetaList ? m_deps.bankMetaList() : QList<FiatMetaBank>{};
}

QString WalletViewModel::addressMethodLabel()
{
    return Translations::instance()->tr(kAddressLabelKey);
}

// --- lifecycle and feeds

QCoro::Task<> WalletViewModel::initViewModel()
{
    // The object may be destroyed while a coroutine is suspended. The guarded pointer then reads
    // null, and it has to be tested after each wait before a member is touched.
    QPointer<WalletViewModel> self(this);
    const QList<ConstantCoin>& all = coins();
    // The header coin is a copy, so it outlives a catalogue reload; selectorCoinIndex finds its
    // place again by id.
    m_headerCoin = all.isEmpty() ? std::nullopt : std::optional<ConstantCoin>(all.first());
    try {
        const std::optional<QString> stored = settings()->get(SettingsStorageKeys::hideZeroBalances);
        // Just the text "true", in any case, switches the option on; a missing value or other text
        // means off.
        m_hideZeroBalances = stored && stored->compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
    } catch (const std::exception& e) {
        qCDebug(lcWallet) << "Reading the settings failed:" << e.what();
    }
    // Quiet, because the prices are still to come and no view has to redraw for the reset alone.
    assignDefault(false);
    if (m_deps.prices) {
        try {
            auto pending = m_deps.prices();
            auto prices = co_await std::move(pending);
            if (!self)
                co_return;
            m_coinPrices = std::move(prices);
        } catch (const std::exception& e) {
            // A failed load leaves the prices as they were, and the setup goes on with the banks.
            qCDebug(lcWallet) << "Loading the prices failed:" << e.what();
        }
    }
    // Tested again because the exception path reaches this point without passing the check inside
    // the try block.
    if (!self)
        co_return;
    // The list is read anew after the wait, since it may have been empty when clearTexts looked at
    // it.
    const QList<FiatMetaBank> banks = bankMetaList();
    if (!banks.isEmpty())
        m_selectedMetaBank = banks.first();
}

void WalletViewModel::initView()
{
    setOtpCode(QString());
    if (!m_deps.prices)
        return;
    // Refreshes the shared cache when it is stale; the list shown stays the one taken before.
    auto refresh = m_deps.prices();
    // A QCoro task starts when it is called and runs on after its Task object is gone, so dropping
    // it does not cancel the refresh.
    Q_UNUSED(refresh);
}

void WalletViewModel::disposeView()
{
    // The coin selection survives the closing of the view; the sub-screen and the search box do
    // not.
    m_operationType.reset();
    m_showSearchBox = false;
    BaseViewModel::disposeView();
}

void WalletViewModel::setDefault()
{
    // The reset is quiet so that the views hear of it once, at the end, and never see the old
    // account's balances beside an empty form.
    assignDefault(false);
    m_walletList.clear();
    m_depositAddresses.clear();
    m_user = GetUserResponse{};
    m_noTag = false;
    m_showAssetBreakdown = false;
    // sendWithdrawal returns early when the account has changed and leaves this flag set, so it is
    // released here; otherwise the next account could neither review nor send.
    m_withdrawRunning = false;
    m_isMaxLoading = false;
    // The quiet reset above has already run checkReview, but that one leaves a review alone while
    // a request is running. This line clears it in that case too.
    m_reviewed.reset();
    setOtpState(false, std::nullopt);
    setOtpCode(QString());
    notify();
}

void WalletViewModel::updateWalletData(const QList<WalletData>& balances, const QList<WalletCurrencyData>& addresses)
{
    // The feed may repeat itself; equal data must not cause a redraw.
    if (balances == m_walletList && addresses == m_depositAddresses)
        return;
    // Has to be read before the list is overwritten, as it decides below whether to notify.
    const bool wasEmpty = m_walletList.isEmpty();
    m_walletList = balances;
    m_depositAddresses = addresses;
    const std::optional<QString> code =
        m_selectedWalletData ? std::optional<QString>(m_selectedWalletData->coin) : std::optional<QString>(QString());
    // The selected entry is a copy and would otherwise keep its old balance. When the coin is
    // missing from the new list, the earlier entry stays.
    if (const WalletData* entry = WalletListHelpers::findByCoin(m_walletList, code))
        m_selectedWalletData = *entry;
    // The first balances after creation arrive with the screen that shows them.
    if (!wasEmpty)
        notify();
}

void WalletViewModel::updateUser(const GetUserResponse& user)
{
    if (user == m_user)
        return;
    m_user = user;
    notify();
}

// --- selection

void WalletViewModel::assignDefault(bool notifyNow, bool setMethod, bool setOperationType)
{
    // Forgetting the last warned choice lets the tag warning appear again for the same coin and
    // network.
    m_tagWarnedChoice.clear();
    // Done before the coin goes, so that a maximum still on its way cannot fill the emptied form.
    dropMaxQuery();
    m_selectedAddressItem.reset();
    m_selectedCoin.reset();
    m_selectedWalletData.reset();
    m_selectedNetwork.reset();
    // Both flags let a caller drop the coin while staying on the current sub-screen or keeping the
    // chosen method.
    if (setOperationType)
        m_operationType.reset();
    if (setMethod)
        m_selectedMethod.clear();
    m_networkError = false;
    m_isFormValid = false;
    m_dopWithdrawalMethod = DopWithdrawalMethods::ach;
    m_showSearchBox = false;
    clearTexts();
    // Even a silent reset changes what would be sent, so the open review is checked on that path
    // too.
    if (notifyNow)
        notify();
    else
        checkReview();
}

void WalletViewModel::clearTexts()
{
    // Writes the members directly and tells nobody; the callers notify or check the review once
    // they are done.
    m_addressText.clear();
    m_amountText.clear();
    m_tagText.clear();
    m_emailText.clear();
    m_selectedBankAccount.reset();
    m_fiatAmount.reset();
    m_transactionId.reset();
    m_nextFiatStep = false;
    // The bank falls back to the first of the list. With an empty list the earlier one stays.
    const QList<FiatMetaBank> banks = bankMetaList();
    if (!banks.isEmpty())
        m_selectedMetaBank = banks.first();
}

void WalletViewModel::clearCoinSelection(bool setMethod, bool setOperationType)
{
    // With nothing selected the call leaves everything alone, including the sub-screen and the
    // method.
    if (!m_selectedCoin && !m_selectedWalletData)
        return;
    assignDefault(false, setMethod, setOperationType);
    notify();
}

void WalletViewModel::selectCoin(const ConstantCoin& coin, std::optional<CoinOperationType> operationType,
                                 std::optional<WalletData> walletData)
{
    // An entry passed in wins over the wallet list; the lookup by code fills in when none is
    // given. None is also a valid end result.
    std::optional<WalletData> entry = walletData;
    if (!entry) {
        if (const WalletData* found = WalletListHelpers::findByCoin(m_walletList, coin.code))
            entry = *found;
    }
    const std::optional<QString> entryCoin = entry ? std::optional<QString>(entry->coin) : std::nullopt;
    const std::optional<QString> selectedEntryCoin =
        m_selectedWalletData ? std::optional<QString>(m_selectedWalletData->coin) : std::nullopt;
    // Coins without ids are told apart by their code: two of them would otherwise pass for the same coin.
    const bool sameCoin = m_selectedCoin && (m_selectedCoin->id && coin.id
                                                 ? m_selectedCoin->id == coin.id
                                                 : m_selectedCoin->code.value_or(QString()).compare(
                                                       coin.code.value_or(QString()), Qt::CaseInsensitive) == 0);
    // Entries are compared by coin code and not by balance, so a balance that moved meanwhile does
    // not count as a new selection and does not wipe the form.
    if (sameCoin && selectedEntryCoin == entryCoin) {
        // The same coin again: only the sub-screen may change; the typed form stays.
        if (operationType != m_operationType) {
            // No operation in the call means "keep the current sub-screen", not "close it".
            if (operationType)
                m_operationType = operationType;
            notify();
        }
        return;
    }
    // A picked address and a pending maximum belong to the coin being left, so both go before the
    // new coin is stored.
    forgetAddressPick();
    dropMaxQuery();
    m_selectedCoin = coin;
    m_tagWarnedChoice.clear();
    m_selectedWalletData = entry;
    if (operationType)
        m_operationType = operationType;
    // Must follow the assignment of the coin, whose network list it reads.
    setDefaultNetwork();
    // A method chosen earlier carries over to the next coin; the address method is filled in when
    // there is none.
    if (m_selectedMethod.isEmpty())
        m_selectedMethod = addressMethodLabel();
    clearTexts();
    notify();
}

bool WalletViewModel::selectCoinByCode(const QString& code, int operationType)
{
    const ConstantCoin* coin = CoinListHelper::findCoin(coins(), code);
    if (!coin)
        return false;
    std::optional<CoinOperationType> operation;
    // A value outside the range leaves the sub-screen as it is, while the coin is still selected.
    if (operationType >= 0 && operationType <= static_cast<int>(CoinOperationType::addresses))
        operation = static_cast<CoinOperationType>(operationType);
    selectCoin(*coin, operation);
    return true;
}

void WalletViewModel::setDefaultNetwork()
{
    const QString networks = m_selectedCoin ? m_selectedCoin->network.value_or(QString()) : QString();
    // One network is chosen for the user, several are left open: "trx" gives one key and is
    // selected, "eth,trx" gives two and selects none. Splitting an empty text also gives one key,
    // the empty one.
    const QStringList keys = networks.split(QLatin1Char(','));
    // A coin without networks chooses the empty network, which counts as chosen.
    m_selectedNetwork = keys.size() == 1 ? std::optional<QString>(keys.first()) : std::nullopt;
}

void WalletViewModel::selectNetwork(const QString& network, bool notifyNow)
{
    if (m_selectedNetwork == network)
        return;
    // An address picked for the network being left must not go out on the new one.
    forgetAddressPick();
    dropMaxQuery();
    m_selectedNetwork = network;
    m_tagWarnedChoice.clear();
    m_networkError = false;
    // Comes after the network is stored, since the fields are judged against the new one. It
    // notifies by itself when the validity flips.
    formOnChanged();
    if (notifyNow)
        notify();
    else
        checkReview();
}

void WalletViewModel::clearNetwork(bool notifyNow)
{
    if (!m_selectedNetwork)
        return;
    // The picked address stays here; it is dropped in selectNetwork as soon as another network is
    // chosen.
    dropMaxQuery();
    m_selectedNetwork.reset();
    m_tagWarnedChoice.clear();
    formOnChanged();
    if (notifyNow)
        notify();
    else
        checkReview();
}

void WalletViewModel::setCanceledError()
{
    // Two outcomes of leaving the choice: with no network the error is shown, with one the network
    // is dropped without an error and the review is checked.
    if (!m_selectedNetwork) {
        m_networkError = true;
        notify();
        return;
    }
    dropMaxQuery();
    m_selectedNetwork.reset();
    checkReview();
}

void WalletViewModel::selectMethod(const QString& label)
{
    if (label == m_selectedMethod)
        return;
    dropMaxQuery();
    m_selectedMethod = label;
    // The email method has no chain to choose, so it uses the fixed network name "email".
    // Switching back to another method restores the coin's default.
    if (label.compare(WithdrawalRules::emailMethod, Qt::CaseInsensitive) == 0)
        m_selectedNetwork = QStringLiteral("email");
    else
        setDefaultNetwork();
    m_networkError = false;
    // The fields follow the method in the next frames; the form is checked once they have.
    QTimer::singleShot(40, this, &WalletViewModel::formOnChanged);
    // The views have to switch their fields at once; the delayed check signals again if the form's
    // validity changed.
    notify();
}

int WalletViewModel::operationTypeValue() const
{
    return m_operationType ? static_cast<int>(*m_operationType) : -1;
}

void WalletViewModel::setOperationTypeValue(int operation)
{
    // Anything out of range clears the operation, so the -1 that operationTypeValue gives for
    // "none" can be written back.
    if (operation < 0 || operation > static_cast<int>(CoinOperationType::addresses))
        setOperationType(std::nullopt);
    else
        setOperationType(static_cast<CoinOperationType>(operation));
}

void WalletViewModel::setOperationType(std::optional<CoinOperationType> operation)
{
    if (operation == m_operationType)
        return;
    m_operationType = operation;
    if (operation == CoinOperationType::walletDuster) {
        // The old prices are emptied before the fresh ones load, so the dust is not figured from
        // stale values. findPriceAndCurrency treats an empty list as no prices, so the page's
        // total is blank meanwhile.
        m_coinPrices = QList<SinglePriceResponse>{};
        m_baseCurrencyPrices = QList<SinglePriceResponse>{};
        m_usdtPrices = QList<SinglePriceResponse>{};
        notify();
        auto loading = loadDusterPrices();
        Q_UNUSED(loading);
    } else if (operation == CoinOperationType::withdraw && m_selectedMethod.isEmpty()) {
        // The withdrawal form needs a method to judge its fields by, so the address method is
        // chosen when none is set.
        m_selectedMethod = addressMethodLabel();
    }
    notify();
}

QCoro::Task<> WalletViewModel::loadDusterPrices()
{
    QPointer<WalletViewModel> self(this);
    // With USDT as the native currency the shared prices are already in USDT, which spares the
    // third request.
    const bool usdtNative = nativeCurrency().compare(QLatin1String("usdt"), Qt::CaseInsensitive) == 0;
    // All three start now and run side by side.
    std::optional<QCoro::Task<std::optional<QList<SinglePriceResponse>>>> shared;
    if (m_deps.prices)
        shared.emplace(m_deps.prices());
    auto base = getBaseCurrencyPrices();
    std::optional<QCoro::Task<QList<SinglePriceResponse>>> usdt;
    if (!usdtNative)
        usdt.emplace(getUSDTPrices());
    std::optional<QList<SinglePriceResponse>> sharedList;
    // The waits follow one another, but the requests are already running: answers after 200, 300
    // and 100 ms are all in after about 300 ms, not 600.
    if (shared)
        sharedList = co_await std::move(*shared);
    // The result is ignored because getBaseCurrencyPrices has stored it itself; the wait just
    // makes the final notify cover it. The same goes for the USDT prices below.
    co_await std::move(base);
    if (usdt)
        co_await std::move(*usdt);
    if (!self)
        co_return;
    // Written even when it is none, so a missing answer replaces the empty list set by
    // setOperationType.
    m_coinPrices = sharedList;
    if (usdtNative)
        m_usdtPrices = sharedList;
    notify();
}

void WalletViewModel::assignNeighborCoin(bool forward)
{
    const QList<ConstantCoin>& all = coins();
    if (all.isEmpty())
        return;
    const int i = selectorCoinIndex();
    // The ends do not wrap round: of three coins, index 2 refuses to go forward and index 0
    // refuses to go back.
    if ((i == 0 && !forward) || (i == all.size() - 1 && forward))
        return;
    // A header coin that has left the catalogue has index -1, and either direction then leads to
    // the first coin.
    m_headerCoin = all.at(i == -1 ? 0 : (forward ? i + 1 : i - 1));
    notify();
}

int WalletViewModel::selectorCoinIndex() const
{
    if (!m_headerCoin)
        return -1;
    const QList<ConstantCoin>& all = coins();
    // Searched anew on each call, so the index follows a catalogue that was reloaded or reordered.
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).id == m_headerCoin->id)
            return i;
    }
    return -1;
}

QString WalletViewModel::selectedCoinCode() const
{
    return m_selectedCoin ? m_selectedCoin->code.value_or(QString()) : QString();
}

QString WalletViewModel::headerCoinCode() const
{
    return m_headerCoin ? m_headerCoin->code.value_or(QString()) : QString();
}

// --- form fields

void WalletViewModel::assignAddress(const QString& text)
{
    m_addressText = text;
    // Notifies even for an unchanged text and does not judge the form; validity is worked out
    // separately in formOnChanged.
    notify();
}

void WalletViewModel::assignTag(const QString& text)
{
    m_tagText = text;
    notify();
}

void WalletViewModel::assignAmount(const QString& text)
{
    m_amountText = text;
    notify();
}

void WalletViewModel::assignEmail(const QString& text)
{
    m_emailText = text;
    notify();
}

void WalletViewModel::assignTagControllerText(const QString& text)
{
    // Unlike assignTag, this one stays silent for an equal text, which stops a text field and the
    // view model from echoing each other.
    if (text == m_tagText)
        return;
    m_tagText = text;
    notify();
}

void WalletViewModel::setNoTag(bool value)
{
    if (value == m_noTag)
        return;
    // A tag typed earlier must not remain in the form once the user states that there is none.
    if (value)
        m_tagText.clear();
    m_noTag = value;
    notify();
}

void WalletViewModel::addressOnSelected(const WithdrawAddressItem& item)
{
    if (m_selectedAddressItem == item)
        return;
    m_selectedAddressItem = item;
    switch (item.kind) {
    case WithdrawAddressItem::Kind::newAddress:
        m_addressText.clear();
        break;
    case WithdrawAddressItem::Kind::viewAddressBook:
        m_addressText.clear();
        // Opening the address book is an action and not a choice. With the pick dropped, the same
        // item can be used again instead of being stopped by the equality check above.
        m_selectedAddressItem.reset();
        break;
    case WithdrawAddressItem::Kind::entry:
        // The address is copied into the text field, which is what the withdrawal form reads.
        m_addressText = item.address;
        break;
    }
    notify();
}

void WalletViewModel::addressOnClear()
{
    if (forgetAddressPick())
        notify();
}

bool WalletViewModel::forgetAddressPick()
{
    // An address typed without a pick is left alone. A pick of newAddress counts as one, so text
    // typed under it is cleared.
    if (!m_selectedAddressItem)
        return false;
    m_selectedAddressItem.reset();
    m_addressText.clear();
    return true;
}

void WalletViewModel::formOnChanged()
{
    const bool valid = fieldsValid();
    // The views hear of a flip between valid and invalid, not of each keystroke.
    if (valid == m_isFormValid)
        return;
    m_isFormValid = valid;
    notify();
}

void WalletViewModel::selectBankAccount(std::optional<BankAccount> account)
{
    (void)selectBank(account);
}

bool WalletViewModel::selectBank(const std::optional<BankAccount>& account)
{
    if (account == m_selectedBankAccount)
        return false;
    // Worked out before the assignment overwrites the old account. Going from none to A or from A
    // to none gives true; going from A to B gives false, as does no change.
    const bool firstOrCleared = !account || !m_selectedBankAccount;
    m_selectedBankAccount = account;
    notify();
    return firstOrCleared;
}

// --- national-currency deposit

bool WalletViewModel::isOrun() const
{
    // A value in the dependencies overrides the build's own setting.
    return m_deps.orun.value_or(HomeConstants::isOrun());
}

void WalletViewModel::updateFiatAmount(const std::optional<Decimal>& amount)
{
    if (amount == m_fiatAmount)
        return;
    m_fiatAmount = amount;
    notify();
}

void WalletViewModel::updateFiatAmountText(const QString& text)
{
    updateFiatAmount(FiatDepositRules::parseAmount(text));
}

void WalletViewModel::updateTransactionId(const QString& text)
{
    // None and an empty text differ here, so a first empty entry still counts as a change.
    if (m_transactionId == text)
        return;
    m_transactionId = text;
    notify();
}

void WalletViewModel::updateNextFiatStep(bool value)
{
    if (value == m_nextFiatStep)
        return;
    m_nextFiatStep = value;
    notify();
}

void WalletViewModel::selectMetaBank(const QString& label)
{
    for (const FiatMetaBank& bank : bankMetaList()) {
        // The page knows a bank by its label, so the first bank with that label is taken; an
        // unknown label changes nothing.
        if (FiatMeta::bankLabel(bank) != label)
            continue;
        if (bank == m_selectedMetaBank)
            return;
        m_selectedMetaBank = bank;
        notify();
        return;
    }
}

void WalletViewModel::setFiatTitleTabIndex(int index, bool notifyNow)
{
    if (index == m_fiatTitleTabIndex)
        return;
    m_fiatTitleTabIndex = index;
    // The index can be stored silently, for a caller that is already redrawing.
    if (notifyNow)
        notify();
}

void WalletViewModel::setJibitVandarTabIndex(int index, bool notifyNow)
{
    if (index == m_jibitVandarIndex)
        return;
    m_jibitVandarIndex = index;
    if (notifyNow)
        notify();
}

Decimal WalletViewModel::fiatDepositFee() const
{
    return FiatDepositRules::depositFee(fiatPluginMeta(), m_user.verificationLevel);
}

Decimal WalletViewModel::fiatAmountMin() const
{
    return FiatDepositRules::amountMin(fiatPluginMeta());
}

std::optional<Decimal> WalletViewModel::fiatAmountMax() const
{
    return FiatDepositRules::amountMax(fiatPluginMeta());
}

std::optional<FiatAmountError> WalletViewModel::validateFiatAmount() const
{
    // The coin goes in as a pointer, null when none is selected, together with the user's level
    // and the plugin data the limits come from.
    return FiatDepositRules::validate(m_fiatAmount, m_selectedCoin ? &*m_selectedCoin : nullptr, fiatPluginMeta(),
                                      m_user.verificationLevel);
}

QCoro::Task<std::optional<QString>> WalletViewModel::depositFiatRequest(DepositFiatRequest request)
{
    auto sending = sendFiatDeposit(std::move(request));
    const FiatDepositOutcome outcome = co_await std::move(sending);
    // Callers get one text: the request's own error first, else the reason why the payment page
    // was refused.
    co_return outcome.error ? outcome.error : outcome.refused;
}

QCoro::Task<std::optional<QString>> WalletViewModel::depositIRTAction()
{
    DepositFiatRequest request;
    request.amount = m_fiatAmount;
    auto sending = sendFiatDeposit(std::move(request));
    const FiatDepositOutcome outcome = co_await std::move(sending);
    // Reports a refused payment page but not a failed request, unlike depositFiatRequest.
    co_return outcome.refused;
}

QCoro::Task<WalletViewModel::FiatDepositOutcome> WalletViewModel::sendFiatDeposit(DepositFiatRequest request)
{
    QPointer<WalletViewModel> self(this);
    const auto wallet = service();
    if (!wallet)
        co_return FiatDepositOutcome{QStringLiteral("Undetermined Error Message"), std::nullopt};
    // Taken before the request leaves, so it stands for the account that asked.
    const AccountTicket ticket(m_deps.account.get());
    auto pending = wallet->depositFiat(std::move(request));
    const ResponseModel<DepositFiatResponse> answer = co_await std::move(pending);
    // The payment page of a signed-out account never opens for the next one.
    if (!self || !ticket.holds())
        co_return FiatDepositOutcome{};
    if (answer.error())
        co_return FiatDepositOutcome{failureText(answer.error()), std::nullopt};
    // An answer with neither error nor data ends as an empty outcome, and the typed transaction id
    // stays.
    if (!answer.data())
        co_return FiatDepositOutcome{};
    m_transactionId.reset();
    FiatDepositOutcome outcome;
    // The payment page is opened just for this variant; otherwise the deposit ends with the answer
    // itself.
    if (isOrun()) {
        const std::optional<QString>& url = answer.data()->redirectUrl;
        if (!url) {
            qCWarning(lcWallet) << "ERROR[URL_LAUNCHER] => Given url is null.";
        } else if (!FiatDepositRules::isSecureGatewayUrl(*url)) {
            // Only an https payment page may reach the browser.
            qCWarning(lcWallet) << "A payment page that is not https was refused";
            // The log line leaves the address out, and the user gets a translated reason in the
            // outcome.
            outcome.refused = Translations::instance()->tr(QStringLiteral("FIAT_GATEWAY_URL_REFUSED"));
        } else if (m_deps.openUrl) {
            // An opener from the dependencies takes the place of the system browser.
            m_deps.openUrl(*url);
        } else {
            UrlLauncherHelper::launch(*url, UrlLauncherHelper::LaunchMode::externalApplication);
        }
    }
    const QList<FiatMetaBank> banks = bankMetaList();
    if (!banks.isEmpty())
        m_selectedMetaBank = banks.first();
    co_return outcome;
}

QCoro::Task<std::optional<QString>> WalletViewModel::createJibitId()
{
    return createPaymentId(PaymentIdProvider::jibit);
}

QCoro::Task<std::optional<QString>> WalletViewModel::createVandarId()
{
    return createPaymentId(PaymentIdProvider::vandar);
}

QCoro::Task<std::optional<QString>> WalletViewModel::createPaymentId(PaymentIdProvider provider)
{
    QPointer<WalletViewModel> self(this);
    const auto wallet = service();
    if (!wallet)
        co_return QStringLiteral("Undetermined Error Message");
    const AccountTicket ticket(m_deps.account.get());
    // Both providers answer with the same type, so everything after the call is shared; they
    // differ in the request and in the key the code is stored under.
    auto pending = provider == PaymentIdProvider::jibit ? wallet->createJibitId() : wallet->createVandarId();
    const ResponseModel<CreateJibitVandarId> answer = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return std::nullopt;
    if (answer.error())
        co_return failureText(answer.error());
    if (!answer.data() || !answer.data()->code)
        co_return std::nullopt;
    // Works on a copy of the user's meta, so the other keys survive when the new code is added.
    json::object meta = m_user.meta.value_or(json::object{});
    meta[FiatDepositRules::userMetaKey(provider).toStdString()] = answer.data()->code->toStdString();
    GetUserResponse::Changes changes;
    changes.meta = meta;
    m_user = m_user.copyWith(changes);
    if (m_deps.account)
        m_deps.account->setUser(m_user);
    // setUser may run foreign code that destroys this object, so the pointer is tested once more.
    if (!self)
        co_return std::nullopt;
    notify();
    co_return std::nullopt;
}

void WalletViewModel::updateDopWithdrawalMethod(DopWithdrawalMethods method)
{
    if (method == m_dopWithdrawalMethod)
        return;
    m_dopWithdrawalMethod = method;
    notify();
}

// --- toggles

void WalletViewModel::setHideZeroBalances(bool value)
{
    if (value == m_hideZeroBalances)
        return;
    m_hideZeroBalances = value;
    // Stored as text, in the form initViewModel reads back. The member is already set, so the
    // choice holds before the write has finished.
    auto writing = writeSetting(settings(), SettingsStorageKeys::hideZeroBalances,
                                value ? QStringLiteral("true") : QStringLiteral("false"));
    Q_UNUSED(writing);
    notify();
}

void WalletViewModel::setShowAssetBreakdown(std::optional<bool> value)
{
    if (value && *value == m_showAssetBreakdown)
        return;
    // No value means toggle: with the breakdown shown, none hides it, while an explicit true
    // returned early above.
    m_showAssetBreakdown = value.value_or(!m_showAssetBreakdown);
    notify();
}

void WalletViewModel::setShowSearchBox(bool value)
{
    if (value == m_showSearchBox)
        return;
    m_showSearchBox = value;
    notify();
}

// --- prices

QCoro::Task<QList<SinglePriceResponse>> WalletViewModel::queryPrices(QString quote)
{
    const auto service = trading();
    if (!service)
        co_return QList<SinglePriceResponse>{};
    QStringList codes;
    // All catalogue coins go into one request as a list such as "btc,eth,trx", instead of one
    // request per coin.
    for (const ConstantCoin& coin : coins())
        codes << coin.code.value_or(QString());
    auto pending = service->getPrices({{QStringLiteral("assets"), codes.join(QLatin1Char(','))},
                                       {QStringLiteral("quote"), quote},
                                       {QStringLiteral("amount"), QStringLiteral("1")}});
    const ResponseModel<GetPricesResponse> answer = co_await std::move(pending);
    // A failed request and an empty answer look the same to the caller. No member is used after
    // the wait, so no pointer check is needed here.
    co_return answer.data() ? answer.data()->prices : QList<SinglePriceResponse>{};
}

QCoro::Task<QList<SinglePriceResponse>> WalletViewModel::getBaseCurrencyPrices()
{
    QPointer<WalletViewModel> self(this);
    auto pending = queryPrices(ThemeProvider::baseCoinCode().value_or(QString()).toLower());
    QList<SinglePriceResponse> prices = co_await std::move(pending);
    // When this object is gone just the storing is skipped; the caller still receives the prices.
    if (self)
        m_baseCurrencyPrices = prices;
    co_return prices;
}

QCoro::Task<QList<SinglePriceResponse>> WalletViewModel::getUSDTPrices()
{
    QPointer<WalletViewModel> self(this);
    auto pending = queryPrices(QStringLiteral("usdt"));
    QList<SinglePriceResponse> prices = co_await std::move(pending);
    if (self)
        m_usdtPrices = prices;
    co_return prices;
}

// --- deposit address

QCoro::Task<ResponseModel<AnyModel>> WalletViewModel::generateWallet()
{
    QPointer<WalletViewModel> self(this);
    const auto wallet = service();
    if (!wallet)
        co_return ResponseModel<AnyModel>::failure(ErrorModel(nullptr, QStringLiteral("Undetermined Error Message")));
    // Code and network are copied before the wait, so the new record names what was asked for even
    // if the selection moves on meanwhile.
    const QString code = selectedCoinCode();
    const std::optional<QString> network = m_selectedNetwork;
    const AccountTicket ticket(m_deps.account.get());
    auto pending = wallet->generateWallet(code, network);
    ResponseModel<AnyModel> answer = co_await std::move(pending);
    // The address belongs to the account that asked; another account's record never takes it.
    if (!self || answer.error() || !ticket.holds())
        co_return answer;
    WalletCurrencyData entry;
    entry.currency = code;
    const json::object data = answer.data() ? answer.data()->toJson() : json::object{};
    // An answer without an address field gives an empty address; the record is added all the same.
    entry.address = data.contains("address")
                        ? BaseModel::getByType<QString>(BaseModel::field(data, "address")).value_or(QString())
                        : QString();
    entry.network = network;
    entry.isValid = true;
    entry.createdAt = QDateTime::currentDateTime();
    if (m_deps.account) {
        GetUserResponse::Changes changes;
        changes.data = entry;
        // The store's user is preferred because it may be newer than the copy held here, and
        // writing back an old copy would undo its changes.
        const GetUserResponse user = m_deps.account->user().value_or(m_user);
        m_deps.account->setUser(user.copyWith(changes));
    }
    // Storing the user notifies others, which may end this object's life.
    if (!self)
        co_return answer;
    QList<WalletCurrencyData> addresses = m_depositAddresses;
    addresses.append(entry);
    // The new address joins the list at once, so the deposit screen need not wait for the next
    // updateWalletData.
    m_depositAddresses = std::move(addresses);
    notify();
    co_return answer;
}

bool WalletViewModel::showTagWarning() const
{
    if (!m_selectedCoin)
        return false;
    return ConstantCoinExtension::showTagWarning(&*m_selectedCoin, m_selectedNetwork, m_depositAddresses);
}

bool WalletViewModel::claimTagWarning()
{
    if (!showTagWarning())
        return false;
    // Coin and network form the key in lower case, so "XRP" on network "xrp" gives "xrp/xrp". The
    // first call for it returns true and the next false, until a new choice clears the stored key.
    const QString choice =
        selectedCoinCode().toLower() + QLatin1Char('/') + m_selectedNetwork.value_or(QString()).toLower();
    if (choice == m_tagWarnedChoice)
        return false;
    m_tagWarnedChoice = choice;
    return true;
}

// --- withdrawal

WithdrawalForm WalletViewModel::withdrawalForm() const
{
    // A snapshot by value: the withdrawal rules see nothing but this form, and a review can keep
    // it while the live fields go on changing.
    WithdrawalForm form;
    form.coin = m_selectedCoin;
    form.network = m_selectedNetwork;
    form.method = m_selectedMethod;
    form.balances = m_walletList;
    form.addressText = m_addressText;
    form.tagText = m_tagText;
    form.emailText = m_emailText;
    form.amountText = m_amountText;
    form.bankAccount = m_selectedBankAccount;
    form.dopMethod = m_dopWithdrawalMethod;
    form.verificationLevel = m_user.verificationLevel;
    form.fiatMeta = fiatPluginMeta();
    form.markup = WalletHelpers::feeMarkup(m_selectedCoin ? &*m_selectedCoin : nullptr);
    form.catalogue = coins();
    return form;
}

std::optional<QString> WalletViewModel::amountValidator(const QString& text,
                                                        const std::optional<ValidationContext>& context) const
{
    return WithdrawalRules::amountValidator(withdrawalForm(), text, context);
}

QString WalletViewModel::amountError() const
{
    // An untouched field shows no error, although the validator itself may reject an empty amount.
    if (m_amountText.isEmpty())
        return QString();
    return amountValidator(m_amountText, ValidationContext{Translations::instance()->localizations()})
        .value_or(QString());
}

Decimal WalletViewModel::fiatWithdrawalFee() const
{
    return WithdrawalRules::fiatWithdrawalFee(withdrawalForm());
}

bool WalletViewModel::validAmount() const
{
    // The form is rebuilt on each call, so the answer follows the live fields and not the reviewed
    // copy.
    return WithdrawalRules::validAmount(withdrawalForm());
}

bool WalletViewModel::fieldsValid() const
{
    return WithdrawalRules::fieldsValid(withdrawalForm());
}

bool WalletViewModel::isActiveWithdraw() const
{
    // While the maximum loads, the amount shown is about to change: nothing is reviewed or sent.
    return !m_withdrawRunning && !m_isMaxLoading && WithdrawalRules::isActiveWithdraw(withdrawalForm());
}

bool WalletViewModel::isMethodEmail() const
{
    return m_selectedMethod.compare(WithdrawalRules::emailMethod, Qt::CaseInsensitive) == 0;
}

bool WalletViewModel::otpEnabled() const
{
    // Two-factor authentication may have been switched on since this wallet last heard of the user.
    if (m_deps.account && m_deps.account->user())
        return m_deps.account->user()->otpEnabled.value_or(false);
    // Used when there is no account store or it has no user; an unknown setting counts as off.
    return m_user.otpEnabled.value_or(false);
}

std::optional<WithdrawalForm> WalletViewModel::beginReview()
{
    // The amount is about to change, or a request is on its way: there is nothing settled to review.
    if (m_isMaxLoading || m_withdrawRunning)
        return std::nullopt;
    // From here on sendWithdrawal uses this copy. A second call replaces it with the current form.
    m_reviewed = withdrawalForm();
    return m_reviewed;
}

void WalletViewModel::endReview()
{
    // Closes the review on the caller's wish, so reviewDropped is not sent.
    m_reviewed.reset();
}

void WalletViewModel::checkReview()
{
    // A request on its way was built already; what it sends cannot change any more.
    if (!m_reviewed || m_withdrawRunning)
        return;
    const QString noCode;
    // The requests are compared, not the forms, so a change that would not alter what is sent
    // leaves the review open. The same blank code on both sides keeps the one-time code out of the
    // comparison.
    if (WithdrawalRules::buildRequest(*m_reviewed, noCode) == WithdrawalRules::buildRequest(withdrawalForm(), noCode))
        return;
    // Cleared before the signal, so a listener that looks again finds no review.
    m_reviewed.reset();
    Q_EMIT reviewDropped();
}

void WalletViewModel::dropMaxQuery()
{
    if (!m_isMaxLoading)
        return;
    // Raising the number disowns the pending answer: query 4 is under way, the counter becomes 5,
    // and the answer to 4 no longer matches in setMaxAmount. Notifying is left to the caller.
    ++m_maxQuery;
    m_isMaxLoading = false;
}

void WalletViewModel::fillMaxAmount()
{
    auto filling = setMaxAmount();
    Q_UNUSED(filling);
}

QCoro::Task<> WalletViewModel::setMaxAmount()
{
    QPointer<WalletViewModel> self(this);
    const WithdrawalForm form = withdrawalForm();
    const bool fiat = WithdrawalRules::isFiat(form);
    // Needs a balance and a coin, and also a network, unless the coin is fiat or an email address
    // has been typed.
    if (!WithdrawalRules::findBalance(form) || !m_selectedCoin ||
        !(m_selectedNetwork || fiat || !m_emailText.isEmpty()))
        co_return;
    Decimal maximum;
    if (fiat) {
        // The whole fee comes off the balance, so the maximum always passes the balance rule.
        maximum = WithdrawalRules::fiatMaximum(form);
    } else {
        const auto wallet = service();
        // One query at a time; a second press while the first is loading does nothing.
        if (!wallet || m_isMaxLoading)
            co_return;
        m_isMaxLoading = true;
        // The number is kept in the coroutine and compared with the counter after the wait.
        const quint64 query = ++m_maxQuery;
        notify();
        const QString network =
            WithdrawalRules::isMethodEmail(form) ? QStringLiteral("email") : m_selectedNetwork.value_or(QString());
        const AccountTicket ticket(m_deps.account.get());
        auto pending = wallet->maxWithdrawal(m_selectedCoin->code.value_or(QString()), network);
        const ResponseModel<MaxWithdrawalResponse> answer = co_await std::move(pending);
        // Another account, or a coin, network or method changed since: the answer belongs to a form no longer shown.
        if (!self || !ticket.holds() || query != m_maxQuery)
            co_return;
        // Reached by the current query alone; for a superseded one, dropMaxQuery has already
        // cleared the flag.
        m_isMaxLoading = false;
        if (answer.error() || !answer.data()) {
            notify();
            co_return;
        }
        // An amount that cannot be read becomes zero.
        maximum = NumberExtensions::toDecimal(answer.data()->amount).value_or(Decimal());
    }
    // The form is built anew because other fields may have changed during the wait. assignAmount
    // also notifies, which tells the views that loading has ended.
    assignAmount(WithdrawalRules::maxText(withdrawalForm(), maximum));
}

QCoro::Task<WithdrawOutcome> WalletViewModel::sendWithdrawal(QString otpCode)
{
    QPointer<WalletViewModel> self(this);
    // Only what the user reviewed is sent; a review dropped by an edit sends nothing.
    if (m_withdrawRunning || !m_reviewed)
        co_return WithdrawOutcome{std::nullopt, false, true};
    // Copied, since the review may be cleared or replaced while the request is under way.
    const WithdrawalForm form = *m_reviewed;
    const std::optional<Decimal> amount = WithdrawalRules::amountValue(form.amountText);
    // The amount is checked again right before sending. The review stays open, and the text
    // reaches the page through both the OTP state and the outcome.
    if (!amount || amount->sign() <= 0) {
        const QString text = QStringLiteral("Enter an amount above 0");
        setOtpState(false, text);
        co_return WithdrawOutcome{text, false, false};
    }
    const auto wallet = service();
    if (!wallet)
        co_return WithdrawOutcome{QStringLiteral("Undetermined Error Message"), false, false};
    // Set before the notify, so that listeners already see sending as blocked; it also holds off
    // beginReview and checkReview.
    m_withdrawRunning = true;
    notify();
    WithdrawRequest request = WithdrawalRules::buildRequest(form, otpCode);
    // The request carries the code now, so this copy need not stay in the coroutine during the
    // wait.
    otpCode.clear();
    const AccountTicket ticket(m_deps.account.get());
    auto pending = WithdrawalRules::isFiat(form) ? wallet->withdrawFiat(std::move(request))
                                                 : wallet->requestWithdraw(std::move(request));
    const ResponseModel<WithdrawResponse> answer = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return WithdrawOutcome{};
    m_withdrawRunning = false;
    WithdrawOutcome outcome;
    // An answer without data counts as a failure even when no error came with it.
    if (answer.error() || !answer.data())
        outcome.error = failureText(answer.error());
    outcome.otpError = isOtpError(outcome.error);
    // A wrong code leaves the review open for another code; anything else ends it.
    if (!outcome.otpError)
        m_reviewed.reset();
    // The error is set before the code is emptied. This holds because setOtpCode clears an error
    // for a non-empty code only, so the message survives the reset below.
    setOtpState(outcome.otpError, outcome.error);
    // A code is good for one request only.
    setOtpCode(QString());
    notify();
    co_return outcome;
}

bool WalletViewModel::isOtpError(const std::optional<QString>& text)
{
    return WithdrawalRules::isOtpError(text);
}

void WalletViewModel::setOtpState(bool error, std::optional<QString> message)
{
    // Other failures pass through here as well, with the flag false and a message, so both values
    // take part in the comparison.
    if (error == m_otpError && message == m_withdrawError)
        return;
    m_otpError = error;
    m_withdrawError = std::move(message);
    Q_EMIT otpErrorChanged();
}

void WalletViewModel::setOtpCode(const QString& code)
{
    if (code == m_otpCode)
        return;
    m_otpCode = code;
    // Typing again takes the last error away.
    if (m_otpError && !m_otpCode.isEmpty())
        setOtpState(false, std::nullopt);
    Q_EMIT otpCodeChanged();
    // The code has its own signal for the input field; the general one follows for views bound to
    // the rest of the state.
    notify();
}

void WalletViewModel::setOtpDefault()
{
    setOtpState(false, std::nullopt);
    setOtpCode(QString());
    // setOtpCode returns silently when the code is already empty, so this call makes sure the
    // views are told.
    notify();
}

} // namespace mirvex
