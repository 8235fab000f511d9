/*
 * Presents the wallet's national-currency deposit and withdrawal forms to the view as texts,
 * lists, indexes and flags. Nearly all of it is read from WalletViewModel on demand; what is kept
 * here is the title tabs, the coin they were built for and a flag for a running payment id
 * request. Setters pass input to the view model, whose change notice refreshes the tabs and is
 * sent on from here so that bindings read again. Dialogs and requests run as coroutines nobody
 * awaits, which report by a finished signal if this object still exists. Destruction puts both tab
 * selections in the wallet back to 0.
 */
#include "features/wallet/view/fiat_transfer_state.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/provider_list.h"
#include "core/responsiveness/responsive.h"
#include "features/home/constants/home_constants.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/view/i_help_dialog.h"
#include "features/home/view/i_verification_steps.h"
#include "features/home/view_model/home_view_model.h"
#include "features/wallet/view/dialogs/fiat_dialogs.h"
#include "features/wallet/view/wallet_dialogs.h"
#include "features/wallet/view_model/wallet_view_model.h"
#include "product/constants/icon_keys.h"

#include <QVariantMap>

#include <limits>

namespace mirvex {

namespace {

// Null when T is not declared. The constructor passes such a null on, and the getters then answer
// with empty texts and lists, 0, -1 or false.
template <class T> T* fiatProvided()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<T>() ? list.get<T>() : nullptr;
}

// Titles in tab order. The second is added when payment ids are offered, which makes its index 1,
// the value gatewayNote tests for.
const QString kFirstTab = QStringLiteral("Deposit Toman");
const QString kSecondTab = QStringLiteral("Deposit +25 Million Toman");

} // namespace

// Takes the wallet from the provider list and the two edition flags from HomeConstants; the other
// constructor accepts them from its caller, a null wallet included.
FiatTransferState::FiatTransferState(QObject* parent)
    : FiatTransferState(fiatProvided<WalletViewModel>(), HomeConstants::isOrun(), HomeConstants::isParlune(), parent)
{}

FiatTransferState::FiatTransferState(WalletViewModel* wallet, bool orun, bool parlune, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_orun(orun), m_parlune(parlune)
{
    // Builds the tabs once up front, so they exist before the first change notice arrives.
    refreshTabs();
    if (m_wallet) {
        connect(m_wallet, &WalletViewModel::changed, this, [this] {
            // The tabs are refreshed before the signal goes out, so that whoever reads them in
            // response sees those of the new coin.
            refreshTabs();
            Q_EMIT changed();
        });
    }
    // Several texts are translated at the moment they are read, so a new language has to make the
    // bindings read them again.
    connect(Translations::instance(), &Translations::languageChanged, this, &FiatTransferState::changed);
}

FiatTransferState::~FiatTransferState()
{
    // The tabs start on their first entries next time.
    if (m_wallet) {
        m_wallet->setFiatTitleTabIndex(0, false);
        m_wallet->setJibitVandarTabIndex(0);
    }
}

// Points into the optional the view model holds, not at a copy. Use it at once and do not keep it
// across a change of the selected coin.
const ConstantCoin* FiatTransferState::coin() const
{
    return m_wallet && m_wallet->selectedCoin() ? &*m_wallet->selectedCoin() : nullptr;
}

// The order of this list is what the card and withdrawal menus count by: their labels, current
// index and pick methods all go through it. Filtering or sorting in just one of them would select
// the wrong account.
QList<BankAccount> FiatTransferState::verified() const
{
    return m_wallet ? m_wallet->user().verifiedAccounts() : QList<BankAccount>{};
}

void FiatTransferState::refreshTabs()
{
    // The tabs are fixed for a coin's card: they change only with the coin.
    const QString code = coinCode();
    // The second test lets the first call through when no coin is selected: the code and
    // m_tabsCoin are then both empty and would compare equal, leaving no tabs at all.
    if (code == m_tabsCoin && !m_titleTabs.isEmpty())
        return;
    m_tabsCoin = code;
    m_titleTabs = {kFirstTab};
    if (paymentIdsOffered())
        m_titleTabs << kSecondTab;
}

bool FiatTransferState::allowed() const
{
    return m_wallet && m_wallet->user().canFiatWorD();
}

// Upper case whatever the catalogue holds, so "dop" becomes "DOP" and the comparisons with "DOP"
// and "IRT" work. Empty without a coin.
QString FiatTransferState::coinCode() const
{
    return coin() ? coin()->code.value_or(QString()).toUpper() : QString();
}

QString FiatTransferState::coinFullname() const
{
    return coin() ? ConstantCoinExtension::fullname(*coin(), LookupContext::live()).value_or(QString()) : QString();
}

QString FiatTransferState::coinIcon() const
{
    return coin() ? IconKeys::coinIcon(coin()->code.value_or(QString()), coin()->logo) : QString();
}

bool FiatTransferState::isIrt() const
{
    return coin() && ConstantCoinExtension::isIRT(*coin());
}

bool FiatTransferState::isDop() const
{
    return coinCode() == QLatin1String("DOP");
}

QString FiatTransferState::coinValue(const Decimal& value) const
{
    ValueStringOptions options;
    // Without a coin the digit count stays unset and the formatter decides.
    options.coinDigit = coin() ? ConstantCoinExtension::digit(*coin()) : std::nullopt;
    return NumberExtensions::valueString(value.toDouble(), options);
}

QString FiatTransferState::totalText() const
{
    // Missing wallet data counts as 0, and so does a balance that cannot be turned into a Decimal.
    const double value = m_wallet && m_wallet->selectedWalletData() ? m_wallet->selectedWalletData()->balance : 0.0;
    return coinValue(Decimal::fromDouble(value).value_or(Decimal()));
}

QString FiatTransferState::availableText() const
{
    const double value = m_wallet && m_wallet->selectedWalletData() ? m_wallet->selectedWalletData()->available : 0.0;
    return coinValue(Decimal::fromDouble(value).value_or(Decimal()));
}

// --- deposit

bool FiatTransferState::secondStep() const
{
    return m_wallet && m_wallet->nextFiatStep();
}

QString FiatTransferState::minText() const
{
    if (!coin() || !m_wallet)
        return {};
    // The shown minimum depends on the deposit fee as well as on the coin, which is why this text
    // needs the wallet and maxText does not.
    return Translations::instance()->tr(QStringLiteral("MIN_DEPOSIT")) + QStringLiteral(":  ") +
           coinValue(FiatDepositRules::shownMinimum(*coin(), m_wallet->fiatDepositFee())) + QLatin1Char(' ') +
           coinCode();
}

QString FiatTransferState::maxText() const
{
    if (!coin())
        return {};
    // The coin's own maximum; none reads 0.
    const Decimal max = coin()->max ? Decimal::fromDouble(*coin()->max).value_or(Decimal()) : Decimal();
    return Translations::instance()->tr(QStringLiteral("MAX_DEPOSIT")) + QStringLiteral(":  ") + coinValue(max) +
           QLatin1Char(' ') + coinCode();
}

QString FiatTransferState::feeText() const
{
    if (!m_wallet)
        return {};
    return Translations::instance()->tr(QStringLiteral("AMOUNT_FORMAT"),
                                        {coinValue(m_wallet->fiatDepositFee()), coinCode()});
}

QString FiatTransferState::amountText() const
{
    // No amount gives an empty text rather than a zero, so "nothing entered" stays distinct from
    // an entered 0.
    return m_wallet && m_wallet->fiatAmount() ? coinValue(*m_wallet->fiatAmount()) : QString();
}

QString FiatTransferState::amountError() const
{
    if (!m_wallet)
        return {};
    const std::optional<FiatAmountError> error = m_wallet->validateFiatAmount();
    if (!error)
        return {};
    // The error carries a translation key and the bound that was broken; the bound is formatted
    // with the coin's digits and put into the translated text.
    return Translations::instance()->tr(error->key, {coinValue(error->bound)});
}

bool FiatTransferState::nextEnabled() const
{
    if (!m_wallet || m_wallet->validateFiatAmount())
        return false;
    // A valid amount is enough unless m_orun is set; then a bank account must have been selected
    // too.
    return !m_orun || m_wallet->selectedBankAccount().has_value();
}

QStringList FiatTransferState::exchangeAccounts() const
{
    QStringList labels;
    if (m_wallet) {
        for (const FiatMetaBank& bank : m_wallet->bankMetaList())
            labels << FiatMeta::bankLabel(bank);
    }
    return labels;
}

int FiatTransferState::exchangeAccountIndex() const
{
    if (!m_wallet)
        return -1;
    // Found by equality; -1 when the selected bank is not in the list.
    return static_cast<int>(m_wallet->bankMetaList().indexOf(m_wallet->selectedMetaBank()));
}

QVariantList FiatTransferState::rowsOf(const QList<BankDetailRow>& rows)
{
    QVariantList list;
    for (const BankDetailRow& row : rows)
        list << QVariantMap{{QStringLiteral("label"), row.labelKey}, {QStringLiteral("value"), row.value}};
    return list;
}

QVariantList FiatTransferState::exchangeAccountRows() const
{
    if (!m_wallet)
        return {};
    const FiatMetaBank bank = m_wallet->selectedMetaBank();
    // The first argument is for a user's own account and the second for an exchange's bank.
    // withdrawAccountRows uses the first one instead.
    return rowsOf(FiatDepositRules::bankDetailItems(nullptr, &bank));
}

QString FiatTransferState::transactionId() const
{
    return m_wallet ? m_wallet->transactionIdText() : QString();
}

bool FiatTransferState::proceedEnabled() const
{
    return !transactionId().isEmpty();
}

QStringList FiatTransferState::cardLabels() const
{
    QStringList labels;
    // An account without a card number still adds an empty label, so label i stays the label of
    // verified account i.
    for (const BankAccount& account : verified())
        labels << account.cardNumber.value_or(QString());
    return labels;
}

int FiatTransferState::cardIndex() const
{
    if (!m_wallet || !m_wallet->selectedBankAccount())
        return -1;
    // Gives -1 when the selected account is not among the verified ones.
    return static_cast<int>(verified().indexOf(*m_wallet->selectedBankAccount()));
}

int FiatTransferState::titleTabIndex() const
{
    return m_wallet ? m_wallet->fiatTitleTabIndex() : 0;
}

QString FiatTransferState::gatewayNote() const
{
    if (titleTabIndex() == 1)
        return QStringLiteral("According to the restrictions set by CBI, in order to deposit more than 25M IRT, use "
                              "the payment ID service.");
    return QStringLiteral("Only payments from your registered banks will be accepted.");
}

QString FiatTransferState::gatewayAmountTitle() const
{
    // A missing maximum is handed to the formatter as infinity, not as an empty value.
    std::optional<double> max;
    if (m_wallet && m_wallet->fiatAmountMax())
        max = m_wallet->fiatAmountMax()->toDouble();
    else
        max = std::numeric_limits<double>::infinity();
    return QStringLiteral("Input amount (max ") + NumberExtensions::withUnit(max) + QLatin1Char(' ') + coinFullname() +
           QLatin1Char(')');
}

bool FiatTransferState::paymentIdsOffered() const
{
    // The answer depends on the edition, the coin, the plugin data and the user's verification
    // level. refreshTabs asks when it builds the tabs, so a change in the last two alone does not
    // add or remove a tab.
    return m_wallet && FiatDepositRules::paymentIdsOffered(m_orun, coin(), m_wallet->fiatPluginMeta(),
                                                           m_wallet->user().verificationLevel);
}

// --- payment ids

QStringList FiatTransferState::providerTabs() const
{
    QStringList tabs;
    if (m_wallet) {
        for (const PaymentIdProvider p : FiatDepositRules::offeredProviders(m_wallet->fiatPluginMeta()))
            tabs << FiatDepositRules::providerTitle(p);
    }
    return tabs;
}

int FiatTransferState::providerIndex() const
{
    return m_wallet ? m_wallet->jibitVandarIndex() : 0;
}

std::optional<PaymentIdProvider> FiatTransferState::provider() const
{
    if (!m_wallet)
        return std::nullopt;
    // The same list in the same order as providerTabs, so tab i is provider i. The stored index
    // may no longer fit: with one provider offered, index 1 gives none.
    const QList<PaymentIdProvider> offered = FiatDepositRules::offeredProviders(m_wallet->fiatPluginMeta());
    const int index = providerIndex();
    if (index < 0 || index >= offered.size())
        return std::nullopt;
    return offered.at(index);
}

bool FiatTransferState::hasPaymentId() const
{
    const std::optional<PaymentIdProvider> p = provider();
    // A provider implies a wallet, because provider() returns none without one; that is why
    // m_wallet is used here with no check of its own.
    return p && FiatDepositRules::issuedId(m_wallet->user(), *p).has_value();
}

QVariantList FiatTransferState::paymentIdRows() const
{
    const std::optional<PaymentIdProvider> p = provider();
    if (!p)
        return {};
    const QString id = FiatDepositRules::issuedId(m_wallet->user(), *p).value_or(QString());
    QVariantList rows;
    // A row with a fixed text shows that text, the others show the issued id. Before an id is
    // issued those rows have an empty value.
    for (const PaymentIdRow& row : FiatDepositRules::rows(*p))
        rows << QVariantMap{{QStringLiteral("name"), row.name},
                            {QStringLiteral("title"), row.title},
                            {QStringLiteral("value"), row.fixedText.value_or(id)}};
    return rows;
}

QStringList FiatTransferState::paymentIdWarnings() const
{
    const std::optional<PaymentIdProvider> p = provider();
    return p ? FiatDepositRules::warnings(*p) : QStringList{};
}

// --- withdrawal

QStringList FiatTransferState::withdrawAccounts() const
{
    QStringList labels;
    const bool irt = coinCode() == QLatin1String("IRT");
    // The labels follow the order of verified(), which pickWithdrawAccount relies on when it
    // compares them by position. The IRT flag matters just for the label used with m_orun.
    for (const BankAccount& account : verified())
        labels << (m_orun ? FiatDepositRules::gatewayAccountLabel(account, irt)
                          : FiatDepositRules::accountLabel(account));
    return labels;
}

int FiatTransferState::withdrawAccountIndex() const
{
    // The wallet has a single selected bank account, so the deposit card menu and the withdrawal
    // menu show the same choice.
    return cardIndex();
}

QVariantList FiatTransferState::withdrawAccountRows() const
{
    if (!m_wallet || !m_wallet->selectedBankAccount())
        return {};
    return rowsOf(FiatDepositRules::bankDetailItems(&*m_wallet->selectedBankAccount(), nullptr, false));
}

int FiatTransferState::dopMethod() const
{
    // 1 stands for lbtr and 0 for anything else, including no wallet. setDopMethod reverses this:
    // 1 selects lbtr, other numbers ach.
    return m_wallet && m_wallet->dopWithdrawalMethod() == DopWithdrawalMethods::lbtr ? 1 : 0;
}

QString FiatTransferState::withdrawFeeText() const
{
    return m_wallet ? coinValue(m_wallet->fiatWithdrawalFee()) : QString();
}

QString FiatTransferState::withdrawAmountText() const
{
    return m_wallet ? m_wallet->amountText() : QString();
}

QString FiatTransferState::withdrawAmountError() const
{
    // An empty field shows no error, so the form does not complain before the user has typed.
    return m_wallet && !m_wallet->amountText().isEmpty() ? m_wallet->amountError() : QString();
}

bool FiatTransferState::canWithdraw() const
{
    return m_wallet && m_wallet->isActiveWithdraw();
}

// --- actions

void FiatTransferState::setAmount(const QString& text)
{
    if (m_wallet)
        m_wallet->updateFiatAmountText(text);
}

void FiatTransferState::next()
{
    // With m_orun set the form has no second step and this call does nothing.
    if (m_wallet && nextEnabled() && !m_orun)
        m_wallet->updateNextFiatStep(true);
}

void FiatTransferState::back()
{
    if (m_wallet)
        m_wallet->updateNextFiatStep(false);
}

void FiatTransferState::pickExchangeAccount(int index)
{
    const QStringList labels = exchangeAccounts();
    // The wallet selects by label, not by index. The range check also turns away the -1 that a
    // menu without a selection reports.
    if (m_wallet && index >= 0 && index < labels.size())
        m_wallet->selectMetaBank(labels.at(index));
}

void FiatTransferState::setTransactionId(const QString& text)
{
    if (m_wallet)
        m_wallet->updateTransactionId(text);
}

void FiatTransferState::openDepositReview()
{
    // Tested again here, since the method can be called whatever state the view's button is in.
    if (!proceedEnabled())
        return;
    // The coroutine starts with the call and runs on after its task object is dropped. The view
    // learns of the end through reviewFinished.
    auto running = runDepositReview();
    Q_UNUSED(running);
}

QCoro::Task<> FiatTransferState::runDepositReview()
{
    // Taken before the wait: the page, and this object with it, may be destroyed while the dialog
    // is open, and the signal must then not be sent.
    QPointer<FiatTransferState> self(this);
    co_await FiatDialogs::fiatDeposit();
    if (self)
        Q_EMIT reviewFinished();
}

void FiatTransferState::openGatewayReview()
{
    if (!nextEnabled())
        return;
    auto running = runGatewayReview();
    Q_UNUSED(running);
}

QCoro::Task<> FiatTransferState::runGatewayReview()
{
    QPointer<FiatTransferState> self(this);
    // The result is ignored because it is false in every case; what counts is that the review has
    // closed.
    co_await FiatDialogs::depositIRTReview();
    if (self)
        Q_EMIT reviewFinished();
}

void FiatTransferState::pickCard(int index)
{
    const QList<BankAccount> accounts = verified();
    if (!m_wallet || index < 0 || index >= accounts.size())
        return;
    // The first account with that card number, as the menu shows it.
    const QString number = accounts.at(index).cardNumber.value_or(QString());
    // With accounts 0 and 2 on the same card number, picking index 2 passes account 0 to the
    // wallet. Accounts without a number compare as equal empty texts.
    for (const BankAccount& account : accounts) {
        if (account.cardNumber.value_or(QString()).compare(number, Qt::CaseInsensitive) == 0) {
            (void)m_wallet->selectBank(account);
            return;
        }
    }
}

void FiatTransferState::setTitleTab(int index)
{
    // Checked against the tabs as built for this coin, so index 1 is accepted only when the second
    // tab was added.
    if (m_wallet && index >= 0 && index < m_titleTabs.size())
        m_wallet->setFiatTitleTabIndex(index);
}

void FiatTransferState::setProviderTab(int index)
{
    if (m_wallet && index >= 0 && index < providerTabs().size())
        m_wallet->setJibitVandarTabIndex(index);
}

void FiatTransferState::resetProviderTab()
{
    // After the change that hid the pane has been handed on: the tab's notice must not re-enter that change.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Runs on a later turn of the event loop, where the wallet is tested afresh. Qt
            // discards the queued call if this object has been destroyed by then.
            if (m_wallet)
                m_wallet->setJibitVandarTabIndex(0);
        },
        Qt::QueuedConnection);
}

void FiatTransferState::generatePaymentId()
{
    // One request at a time. The provider test is also a precondition of runGenerate, which reads
    // the provider without checking it.
    if (m_generating || !provider())
        return;
    auto running = runGenerate();
    Q_UNUSED(running);
}

QCoro::Task<> FiatTransferState::runGenerate()
{
    QPointer<FiatTransferState> self(this);
    QPointer<WalletViewModel> wallet(m_wallet);
    // Fixed before the request, so switching the tab while it runs does not change which provider
    // is asked.
    const PaymentIdProvider which = *provider();
    // Set and announced before the request starts; until it is cleared, another generatePaymentId
    // returns at once.
    m_generating = true;
    Q_EMIT changed();
    // A failure is reported by the HTTP layer; the button stays for another try.
    if (which == PaymentIdProvider::jibit)
        co_await wallet->createJibitId();
    else
        co_await wallet->createVandarId();
    // From here on members may be touched only if this object has survived the wait.
    if (!self)
        co_return;
    m_generating = false;
    Q_EMIT changed();
    Q_EMIT generateFinished();
}

void FiatTransferState::pickWithdrawAccount(int index)
{
    const QStringList labels = withdrawAccounts();
    const QList<BankAccount> accounts = verified();
    if (!m_wallet || index < 0 || index >= labels.size())
        return;
    // The first verified account with that label.
    const Qt::CaseSensitivity cs = m_orun ? Qt::CaseInsensitive : Qt::CaseSensitive;
    // Finds a match at index at the latest, since that label equals itself. With labels "Bank A
    // 12" and "bank a 12", picking index 1 selects account 0 when m_orun is set and account 1
    // otherwise.
    for (int i = 0; i < accounts.size(); ++i) {
        if (labels.at(i).compare(labels.at(index), cs) != 0)
            continue;
        const bool first = m_wallet->selectBank(accounts.at(i));
        // The gateway edition validates the form on a first choice.
        if (m_orun && first)
            m_wallet->formOnChanged();
        return;
    }
}

void FiatTransferState::setDopMethod(int method)
{
    if (m_wallet)
        m_wallet->updateDopWithdrawalMethod(method == 1 ? DopWithdrawalMethods::lbtr : DopWithdrawalMethods::ach);
}

void FiatTransferState::setWithdrawAmount(const QString& text)
{
    if (m_wallet)
        m_wallet->assignAmount(text);
}

void FiatTransferState::fillMax()
{
    if (m_wallet)
        m_wallet->fillMaxAmount();
}

void FiatTransferState::submitWithdrawal()
{
    // No check at this point: runWithdraw makes it, so that the view still gets its finished
    // signal.
    auto running = runWithdraw();
    Q_UNUSED(running);
}

QCoro::Task<> FiatTransferState::runWithdraw()
{
    QPointer<FiatTransferState> self(this);
    // When the form is not ready the review is skipped, yet withdrawFinished is sent all the same,
    // so a view waiting on its submit is released.
    if (canWithdraw())
        co_await WalletDialogs::withdrawReview();
    if (self)
        Q_EMIT withdrawFinished();
}

void FiatTransferState::goToVerification()
{
    // The bank option is chosen before the page opens, so the page finds it already set. Without
    // the verification service the page still opens.
    if (const auto steps = DI::safeGetI<IVerificationSteps>())
        steps->chooseBankOption();
    if (auto* home = fiatProvided<HomeViewModel>())
        home->openVerification(!Responsive::instance()->isMobile());
}

void FiatTransferState::addNewCard()
{
    auto* home = fiatProvided<HomeViewModel>();
    // Leaves before touching the verification step, so the step is not changed when there is no
    // page to open.
    if (!home)
        return;
    // The verification page opens on the bank form, where a card is added.
    if (const auto steps = DI::safeGetI<IVerificationSteps>())
        steps->chooseBankStep();
    // Desktop goes through the drawer, the other layouts through the account entry of the bottom
    // bar.
    if (Responsive::instance()->isDesktop())
        home->drawerOnPressed(4);
    else
        home->setBottomNavIndex(HomeBottomBar::account, 2);
}

void FiatTransferState::backToWallet()
{
    if (m_wallet)
        m_wallet->clearCoinSelection();
}

void FiatTransferState::openHelp()
{
    if (const auto help = DI::safeGetI<IHelpDialog>()) {
        // Shown without waiting for it to close; with no help dialog registered the call does
        // nothing.
        auto shown = help->helpDialog();
        Q_UNUSED(shown);
    }
}

} // namespace mirvex
