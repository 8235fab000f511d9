/*
 * Turns the wallet's current selection into the texts, lists, indexes and step names that the
 * deposit and withdrawal pages show, and passes their actions back to the wallet, the address
 * picker, the dialogs or navigation. Hardly anything is cached: the getters compute from the
 * wallet on each call, and the changed and historyChanged signals tell the page to read again. One
 * flag, m_withdraw, switches the permission, the steps and the history between the two directions.
 * Dialogs run as coroutines that check whether this object still exists before they touch it
 * again.
 */
#include "features/wallet/view/transfer_screen_state.h"

#include "core/helpers/decimal_text.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/validators.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/navigation_manager.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/home/view/i_help_dialog.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/model/deposit_network_searchable_item.h"
#include "features/wallet/model/wallet_helpers.h"
#include "features/wallet/view/dialogs/address_dialogs.h"
#include "features/wallet/view/dialogs/deposit_dialogs.h"
#include "features/wallet/view/wallet_dialogs.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "features/wallet/view_model/withdraw_address_picker.h"
#include "product/constants/icon_keys.h"

namespace mirvex {

namespace {

// Asks for a view model only when it is declared and gives null otherwise. This is why the methods
// below test their sources before using them.
template <class T> T* screenProvided()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<T>() ? list.get<T>() : nullptr;
}

std::optional<QString> screenNonEmpty(const QString& text)
{
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

} // namespace

TransferScreenState::TransferScreenState(QObject* parent)
    : TransferScreenState(screenProvided<WalletViewModel>(), screenProvided<AddressBookViewModel>(),
                          screenProvided<HomeStreamViewModel>(), screenProvided<HistoryViewModel>(), parent)
{}

TransferScreenState::TransferScreenState(WalletViewModel* wallet, AddressBookViewModel* book,
                                         HomeStreamViewModel* stream, HistoryViewModel* history, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_book(book), m_stream(stream), m_history(history)
{
    // The picker has to exist before connectSources, which connects to its signals.
    m_picker = new WithdrawAddressPicker(wallet, book, this);
    connectSources();
}

TransferScreenState::~TransferScreenState() = default;

void TransferScreenState::connectSources()
{
    connect(m_picker, &WithdrawAddressPicker::changed, this, &TransferScreenState::changed);
    connect(m_picker, &WithdrawAddressPicker::openAddressBook, this, &TransferScreenState::openAddressBook);
    if (m_stream)
        connect(m_stream, &HomeStreamViewModel::changed, this, &TransferScreenState::changed);
    if (m_history)
        connect(m_history, &HistoryViewModel::changed, this, &TransferScreenState::historyChanged);
    // Labels and messages are translated inside the getters, so a language change has to make the
    // page read them again.
    connect(Translations::instance(), &Translations::languageChanged, this, &TransferScreenState::changed);
}

void TransferScreenState::setWithdraw(bool value)
{
    if (m_withdraw == value)
        return;
    m_withdraw = value;
    Q_EMIT changed();
    // The history rows and their loaded state depend on the direction too, so both signals are
    // needed.
    Q_EMIT historyChanged();
}

const ConstantCoin* TransferScreenState::coin() const
{
    return m_wallet && m_wallet->selectedCoin() ? &*m_wallet->selectedCoin() : nullptr;
}

bool TransferScreenState::allowed() const
{
    // Without a chosen coin, or when the coin leaves the permission unset, the transfer counts as
    // allowed. Only an explicit false blocks it.
    const ConstantCoin* c = coin();
    if (!c)
        return true;
    return (m_withdraw ? c->allowWithdrawal : c->allowDeposit).value_or(true);
}

bool TransferScreenState::needsTag() const
{
    return m_wallet && coin() && m_wallet->hasSelectedNetwork() &&
           ConstantCoinExtension::isSpecial(coin(), m_wallet->selectedNetwork());
}

// Finds the deposit entry of the chosen coin and network and returns a copy, so callers hold no
// pointer into the wallet's list. Address, tag, QR code and the deposit steps all build on this
// lookup.
std::optional<WalletCurrencyData> TransferScreenState::depositEntry() const
{
    if (!m_wallet || !coin())
        return std::nullopt;
    const WalletCurrencyData* entry = WalletCurrencyDataHelpers::findByCoinAndNetwork(
        m_wallet->depositAddresses(), coin()->code, m_wallet->selectedNetwork());
    return entry ? std::optional<WalletCurrencyData>(*entry) : std::nullopt;
}

// Collects the form's facts for the step rules, which decide what is shown and what is active. The
// deposit branch returns early because it needs neither the address nor the e-mail checks.
QList<StepState> TransferScreenState::stepStates() const
{
    if (!m_wallet)
        return {};
    if (!m_withdraw) {
        DepositStepInput in;
        in.hasCoin = coin() != nullptr;
        in.allowed = allowed();
        in.networkSelected = m_wallet->hasSelectedNetwork();
        in.entryHasTag = !depositTag().isEmpty();
        return depositSteps(in);
    }
    WithdrawStepInput in;
    in.hasCoin = coin() != nullptr;
    in.allowed = allowed();
    in.emailMethod = m_wallet->isMethodEmail();
    in.networkSelected = m_wallet->hasSelectedNetwork();
    in.needsTag = needsTag();
    in.noTag = m_wallet->noTag();
    // The e-mail validator returns an error text, so no value means valid. The address validator
    // on the next line returns the verdict itself.
    in.emailValid = !Validators::email(m_wallet->emailText()).has_value();
    in.addressValid = Validators::addressValidator(m_wallet->addressText());
    in.tagFilled = !m_wallet->tagText().isEmpty();
    return withdrawSteps(in);
}

QStringList TransferScreenState::steps() const
{
    QStringList out;
    for (const StepState& s : stepStates())
        out << transferStepName(s.id);
    return out;
}

// The subset of steps() that is active, in the same order. canWithdraw relies on it as well, so a
// change in the step rules also changes when the withdrawal button is enabled.
QStringList TransferScreenState::activeSteps() const
{
    QStringList out;
    for (const StepState& s : stepStates()) {
        if (s.active)
            out << transferStepName(s.id);
    }
    return out;
}

QString TransferScreenState::coinCode() const
{
    return coin() ? coin()->code.value_or(QString()).toUpper() : QString();
}

QString TransferScreenState::coinFullname() const
{
    return coin() ? ConstantCoinExtension::fullname(*coin()).value_or(QString()) : QString();
}

QString TransferScreenState::coinIcon() const
{
    return coin() ? IconKeys::coinIcon(coin()->code.value_or(QString()), coin()->logo) : QString();
}

// The list behind the coin selector. coinLabels, coinIndexOf, coinCodeAt and selectCoinAt share
// its order, so an index from the page is valid only against this list.
QList<ConstantCoin> TransferScreenState::selectableCoins() const
{
    return m_wallet ? CoinListHelper::nonFiatCoinsWithNetwork(m_wallet->coins()) : QList<ConstantCoin>{};
}

QStringList TransferScreenState::coinLabels() const
{
    QStringList out;
    // A coin with the full name Bitcoin and the code btc becomes "Bitcoin (BTC)".
    for (const ConstantCoin& c : selectableCoins())
        out << ConstantCoinExtension::fullname(c).value_or(QString()) + QStringLiteral(" (") +
                   c.code.value_or(QString()).toUpper() + QLatin1Char(')');
    return out;
}

int TransferScreenState::coinIndex() const
{
    return coinIndexOf(coinCode());
}

QStringList TransferScreenState::pinnedCodes() const
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    if (!catalogue || !m_wallet)
        return {};
    QStringList out;
    for (const QString& code : catalogue->pinnedAssets()) {
        // A pinned code that no catalogue coin has gets no chip.
        if (CoinListHelper::findCoin(m_wallet->coins(), code))
            out << code.toUpper();
    }
    return out;
}

QVariantList TransferScreenState::networkItems() const
{
    QVariantList out;
    if (coin() && m_wallet) {
        for (const QString& key : ConstantCoinExtension::networkList(*coin()))
            out << DepositNetworkSearchableItem::of(key, m_wallet->coins()).toMap();
    }
    return out;
}

// The position within the coin's network list, which is also the order of networkItems and
// selectNetworkAt. It is -1 when nothing is selected or the selected network isn't one of this
// coin's.
int TransferScreenState::networkIndex() const
{
    if (!coin() || !m_wallet || !m_wallet->hasSelectedNetwork())
        return -1;
    const QStringList keys = ConstantCoinExtension::networkList(*coin());
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i).compare(m_wallet->selectedNetworkText(), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool TransferScreenState::networkLocked() const
{
    // With no network or a single one there is nothing to choose. Two networks give a size of 2
    // and unlock the selector.
    return !coin() || ConstantCoinExtension::networkList(*coin()).size() <= 1;
}

QString TransferScreenState::depositAddress() const
{
    const auto entry = depositEntry();
    if (!entry || !m_wallet)
        return {};
    // The stored address may carry a tag, so the helper splits it into a pair: the address is
    // taken here and the tag in depositTag.
    return WalletCurrencyData::addressAndTag(entry->currency, entry->network, entry->address, m_wallet->coins()).first;
}

QString TransferScreenState::depositTag() const
{
    const auto entry = depositEntry();
    if (!entry || !m_wallet)
        return {};
    return WalletCurrencyData::addressAndTag(entry->currency, entry->network, entry->address, m_wallet->coins()).second;
}

// Offers to create an address only while there is none. A coin without networks qualifies at once;
// otherwise the selected network must be in the coin's list, compared without regard to case.
bool TransferScreenState::showGenerate() const
{
    if (!coin() || !m_wallet || !depositAddress().isEmpty())
        return false;
    const QStringList networks = ConstantCoinExtension::networkList(*coin());
    return networks.isEmpty() || networks.contains(m_wallet->selectedNetworkText(), Qt::CaseInsensitive);
}

bool TransferScreenState::showQr() const
{
    return m_wallet && !depositAddress().isEmpty() &&
           !ConstantCoinExtension::isSpecial(coin(), m_wallet->selectedNetwork());
}

// Guards the balance getters: once it is true, both the wallet pointer and its optional data can
// be dereferenced.
bool TransferScreenState::hasWalletData() const
{
    return m_wallet && m_wallet->selectedWalletData().has_value();
}

QString TransferScreenState::totalText() const
{
    if (!hasWalletData())
        return QStringLiteral("0");
    ValueStringOptions options;
    options.coinDigit = coin() ? ConstantCoinExtension::digit(*coin()) : std::nullopt;
    return NumberExtensions::valueString(m_wallet->selectedWalletData()->balance, options);
}

QString TransferScreenState::availableText() const
{
    if (!hasWalletData())
        return QStringLiteral("0");
    ValueStringOptions options;
    options.coinDigit = coin() ? ConstantCoinExtension::digit(*coin()) : std::nullopt;
    return NumberExtensions::valueString(m_wallet->selectedWalletData()->available, options);
}

int TransferScreenState::heldOrders() const
{
    return m_stream && coin() ? m_stream->noOfSymbols(coin()->code.value_or(QString())) : 0;
}

QString TransferScreenState::heldAmountText(double total, double available, std::optional<int> coinDigit)
{
    ValueStringOptions options;
    options.coinDigit = coinDigit;
    return DecimalText::valueString(heldAmount(total, available), options);
}

// The sentence about funds held by open orders, empty when there are no balances or no orders.
QString TransferScreenState::heldText() const
{
    if (!hasWalletData() || heldOrders() <= 0)
        return {};
    Translations* t = Translations::instance();
    const WalletData& data = *m_wallet->selectedWalletData();
    // A coin without a code is named by its full name, so the sentence doesn't end up with a gap.
    const QString code = coinCode().isEmpty() ? coinFullname() : coinCode();
    // The arguments are positional: order count, noun, held amount, then the code twice. A count
    // of 1 takes the singular and 2 the plural; zero never gets here.
    return t->tr(
        QStringLiteral("WALLET_HOLD_ORDERS"),
        {QString::number(heldOrders()),
         t->tr(heldOrders() < 2 ? QStringLiteral("WALLET_ORDERS_SINGULAR") : QStringLiteral("WALLET_ORDERS_PLURAL")),
         heldAmountText(data.balance, data.available, coin() ? ConstantCoinExtension::digit(*coin()) : std::nullopt),
         code, code});
}

QStringList TransferScreenState::addressLabels() const
{
    return m_picker->labels();
}

int TransferScreenState::addressIndex() const
{
    return m_picker->selectedIndex();
}

bool TransferScreenState::showAddressField() const
{
    return m_picker->showField();
}

// Shown when the address field is open and no saved address is selected.
bool TransferScreenState::showManageLink() const
{
    return m_picker->selectedIndex() < 0 && m_picker->showField();
}

QString TransferScreenState::addressError() const
{
    // An untouched field shows no message. The steps still treat it as unfinished, because they
    // validate the text separately.
    if (!m_wallet || m_wallet->addressText().isEmpty())
        return {};
    return Validators::lengthCheck(m_wallet->addressText(), 3, false, true).value_or(QString());
}

QString TransferScreenState::emailError() const
{
    if (!m_wallet || m_wallet->emailText().isEmpty())
        return {};
    return Validators::email(m_wallet->emailText()).value_or(QString());
}

// Four positional values for the estimate line: the amount's value in the local currency, that
// currency's name, the fee, and the upper-case code of the coin the fee is paid in. Their order
// must stay as it is for the text that consumes them.
QVariantList TransferScreenState::estimateValues() const
{
    if (!m_wallet)
        return {};
    const TransactFee fee =
        WalletHelpers::findTransactFee(coin(), m_wallet->selectedNetwork(), m_wallet->isMethodEmail(),
                                       m_wallet->fiatWithdrawalFee(), WalletHelpers::feeMarkup(coin()));
    // Without a price for the coin the line says "-", never the amount itself.
    return {estimatedNativeValue(m_wallet->amountText(), m_wallet->coinPrices(), screenNonEmpty(coinCode())),
            ThemeProvider::formattedNativeCur(), DecimalText::valueString(fee.fee),
            fee.feeCoin.value_or(QString()).toUpper()};
}

bool TransferScreenState::canWithdraw() const
{
    if (!m_wallet || !m_withdraw || !m_wallet->isActiveWithdraw())
        return false;
    // The wallet's rule knows nothing of tags: the amount step is the one that needs the tag or "no tag".
    return activeSteps().contains(transferStepName(TransferStep::amount));
}

// At most the first five entries of the current direction, in the order the history holds them.
// Until that direction has loaded the list is empty, and historyLoaded lets the page tell this
// from a history without entries.
QVariantList TransferScreenState::historyRows() const
{
    QVariantList out;
    if (!historyLoaded())
        return out;
    const QList<DepositWithdrawData>& list = m_withdraw ? m_history->withdrawals() : m_history->deposits();
    for (qsizetype i = 0; i < list.size() && i < 5; ++i) {
        const DepositWithdrawData& d = list.at(i);
        // The flags are tested in this order, so an entry with status set is completed even if
        // another flag is set too. With none set it is pending. The values are translation keys,
        // not translated text.
        QString status = d.status      ? QStringLiteral("DEPOSIT_STATUS_COMPLETED")
                         : d.rejected  ? QStringLiteral("DEPOSIT_STATUS_REJECTED")
                         : d.dismissed ? QStringLiteral("DEPOSIT_STATUS_DISMISSED")
                                       : QStringLiteral("DEPOSIT_STATUS_PENDING");
        out << QVariantMap{
            {QStringLiteral("currency"), d.currency.value_or(QString()).toUpper()},
            {QStringLiteral("amount"), NumberExtensions::valueString(d.amount)},
            {QStringLiteral("status"), status},
            {QStringLiteral("date"),
             d.createdAt ? d.createdAt->toLocalTime().toString(QStringLiteral("d MMM - HH:mm")) : QStringLiteral("-")}};
    }
    return out;
}

bool TransferScreenState::historyLoaded() const
{
    return m_history &&
           m_history->loaded(m_withdraw ? HistoryViewModel::Kind::withdraws : HistoryViewModel::Kind::deposits);
}

int TransferScreenState::coinIndexOf(const QString& code) const
{
    const QList<ConstantCoin> coins = selectableCoins();
    for (int i = 0; i < coins.size(); ++i) {
        // An empty code would otherwise match a coin that has no code, and the selector would show
        // a choice nobody made.
        if (!code.isEmpty() && coins.at(i).code.value_or(QString()).compare(code, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The code as the catalogue writes it, unlike coinCode, which is upper-case. An index outside the
// list, such as -1 for no choice, gives an empty text.
QString TransferScreenState::coinCodeAt(int index) const
{
    const QList<ConstantCoin> coins = selectableCoins();
    return index >= 0 && index < coins.size() ? coins.at(index).code.value_or(QString()) : QString();
}

// The networks of any coin the wallet knows by this code, not just the selected one. This lets a
// form look at a coin without changing the wallet's selection.
QStringList TransferScreenState::networkKeysOf(const QString& code) const
{
    const ConstantCoin* c = m_wallet ? CoinListHelper::findCoin(m_wallet->coins(), code) : nullptr;
    return c ? ConstantCoinExtension::networkList(*c) : QStringList{};
}

QVariantList TransferScreenState::networkItemsOf(const QString& code) const
{
    QVariantList out;
    if (!m_wallet)
        return out;
    for (const QString& key : networkKeysOf(code))
        out << DepositNetworkSearchableItem::of(key, m_wallet->coins()).toMap();
    return out;
}

bool TransferScreenState::coinAllowsWithdrawal(const QString& code) const
{
    const ConstantCoin* c = m_wallet ? CoinListHelper::findCoin(m_wallet->coins(), code) : nullptr;
    // A coin that isn't found counts as allowed, the same default as for an unset permission.
    return !c || c->allowWithdrawal.value_or(true);
}

QString TransferScreenState::networkLabel(const QString& key)
{
    return WalletHelpers::getNetworkLabelByKey(screenNonEmpty(key));
}

void TransferScreenState::selectCoinAt(int index)
{
    const QList<ConstantCoin> coins = selectableCoins();
    // The list is computed anew on each call, so an index taken from an earlier list may now be
    // past its end.
    if (!m_wallet || index < 0 || index >= coins.size())
        return;
    // The coin is selected first, so that the warning is asked about the new selection and not the
    // previous one.
    m_wallet->selectCoin(coins.at(index));
    if (m_wallet->claimTagWarning()) {
        auto warning = DepositDialogs::tagWarning();
        Q_UNUSED(warning);
    }
}

void TransferScreenState::selectPinned(const QString& code)
{
    if (m_wallet)
        m_wallet->selectCoinByCode(code);
}

void TransferScreenState::clearCoin()
{
    if (m_wallet)
        m_wallet->clearCoinSelection(false, false);
}

void TransferScreenState::selectNetworkAt(int index)
{
    if (!m_wallet || !coin())
        return;
    const QStringList keys = ConstantCoinExtension::networkList(*coin());
    if (index >= 0 && index < keys.size())
        m_wallet->selectNetwork(keys.at(index));
}

void TransferScreenState::clearNetwork()
{
    if (m_wallet)
        m_wallet->clearNetwork();
}

void TransferScreenState::selectEmailMethod(bool email)
{
    if (m_wallet)
        m_wallet->selectMethod(email ? QStringLiteral("form_fields_email_label")
                                     : WalletViewModel::addressMethodLabel());
}

void TransferScreenState::pickAddress(int index)
{
    m_picker->select(index);
}

void TransferScreenState::clearAddress()
{
    m_picker->clear();
}

// Turning the option off takes effect at once, while turning it on needs the user's confirmation.
// The flag keeps a second click from opening another dialog while the first is waiting.
void TransferScreenState::requestNoTag(bool value)
{
    if (!m_wallet)
        return;
    if (!value) {
        m_wallet->setNoTag(false);
        return;
    }
    if (!m_askingNoTag) {
        auto asking = runNoTag();
        Q_UNUSED(asking);
    }
}

QCoro::Task<> TransferScreenState::runNoTag()
{
    QPointer<TransferScreenState> self(this);
    // The task runs up to its first wait as soon as it is called, so the flag is already set when
    // requestNoTag returns.
    m_askingNoTag = true;
    const bool confirmed = co_await AddressDialogs::confirmRemoveTag();
    // The page may be closed while the dialog is open. Members, the flag included, may be touched
    // only after this check.
    if (!self)
        co_return;
    m_askingNoTag = false;
    if (confirmed && m_wallet)
        m_wallet->setNoTag(true);
    else
        Q_EMIT changed(); // the box shows the unticked state again
}

void TransferScreenState::openQr()
{
    if (showQr()) {
        auto shown = DepositDialogs::depositQR(coinCode().toLower(), depositAddress(), screenNonEmpty(depositTag()));
        Q_UNUSED(shown);
    }
}

void TransferScreenState::generate()
{
    auto running = runGenerate();
    Q_UNUSED(running);
}

// Runs the dialog for the chosen coin and then signals the end. The signal also comes when there
// is no coin, so a page that waits for it isn't left waiting.
QCoro::Task<> TransferScreenState::runGenerate()
{
    QPointer<TransferScreenState> self(this);
    if (coin())
        co_await DepositDialogs::generateWallet(*coin());
    if (self)
        Q_EMIT generateFinished();
}

void TransferScreenState::submitWithdrawal()
{
    auto running = runWithdraw();
    Q_UNUSED(running);
}

QCoro::Task<> TransferScreenState::runWithdraw()
{
    QPointer<TransferScreenState> self(this);
    // Checked again here, since the form may have changed after the button was drawn. A refused
    // request opens no review but still ends with withdrawFinished.
    if (canWithdraw())
        co_await WalletDialogs::withdrawReview();
    if (self)
        Q_EMIT withdrawFinished();
}

void TransferScreenState::openScanner()
{
    NavigationManager::instance()->setNewRoutePath(ScreenConfig{QStringLiteral("/scan-qr")});
}

// Prefers the home view model, which opens the screen itself. Without one the wallet is switched
// to the matching operation directly; openDeposit follows the same pattern.
void TransferScreenState::openAddressBook()
{
    if (auto* home = screenProvided<HomeViewModel>())
        home->openAddressesScreen();
    else if (m_wallet)
        m_wallet->setOperationType(CoinOperationType::addresses);
}

void TransferScreenState::openDeposit()
{
    if (auto* home = screenProvided<HomeViewModel>())
        home->openDepositScreen();
    else if (m_wallet)
        m_wallet->setOperationType(CoinOperationType::deposit);
}

void TransferScreenState::backToWallet()
{
    // Also without a chosen coin (the address book, a page opened from the overview's buttons).
    if (m_wallet)
        m_wallet->assignDefault(true);
}

void TransferScreenState::openHelp()
{
    if (const auto help = DI::safeGetI<IHelpDialog>()) {
        auto shown = help->helpDialog();
        Q_UNUSED(shown);
    }
}

void TransferScreenState::openHistory()
{
    // The tab is chosen before the history opens: 3 when this screen is for withdrawals, 2 for
    // deposits.
    if (m_history)
        m_history->openOnTab(m_withdraw ? 3 : 2);
    if (auto* home = screenProvided<HomeViewModel>())
        home->openHistory(true);
}

// Called when the page appears. The direction must be set by then, because loadHistory reads it to
// decide which list to fetch. The load isn't awaited, so the tag warning doesn't have to wait for
// the history.
void TransferScreenState::pageShown()
{
    auto loading = loadHistory();
    Q_UNUSED(loading);
    if (m_wallet && m_wallet->claimTagWarning()) {
        auto warning = DepositDialogs::tagWarning();
        Q_UNUSED(warning);
    }
}

QCoro::Task<> TransferScreenState::loadHistory()
{
    auto* home = screenProvided<HomeViewModel>();
    // A logged-out user has no history to request. When no home view model is declared, the login
    // state can't be asked and the load goes ahead.
    if (!m_history || (home && !home->isLoggedIn()))
        co_return;
    if (m_withdraw)
        co_await m_history->getWithdraws();
    else
        co_await m_history->getDeposits();
}

} // namespace mirvex
