/*
 * Drives a menu of app functions that can be searched by name or by coin. pageOpened fills the two
 * lists from the constant tables, and filterOptions narrows them and remembers the typed text.
 * activate then finds the tapped entry by its title key, targetOf adds a coin or pair matched from
 * that text, and run opens the page, mostly through the home view model. Collaborators may be
 * missing, in which case the step that needs them is skipped.
 */
#include "features/verification/more_bar/more_bar_view_model.h"

#include "core/managers/di/di.h"
#include "core/managers/dialog/i_dialog_builder.h"
#include "core/managers/localisation/translations.h"
#include "core/managers/navigation/i_navigation_manager.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/view/i_help_dialog.h"
#include "features/home/view_model/home_view_model.h"
#include "features/verification/constants/verification_type.h"
#include "features/verification/view_model/verification_view_model.h"

#include <QVariantMap>

namespace mirvex {

namespace {

// Security tabs and settings options by number, as their pages count them.
constexpr int kTwoFactorTab = 0;
constexpr int kPasswordTab = 1;
constexpr int kApiTab = 2;
constexpr int kSessionsTab = 4;
constexpr int kLoginsTab = 5;
constexpr int kInterfaceOption = 1;
constexpr int kLanguageOption = 2;
constexpr int kAudioOption = 3;
constexpr int kChatOption = 4;

// The page view models are reached by name: this menu only asks them to show a tab.
void callProvided(const char* className, const char* method, int value)
{
    // The call is resolved by name at run time, so the method must be a slot or invokable that
    // takes one int. A wrong name still compiles and shows no tab. Without a provided object
    // nothing happens.
    if (QObject* object = ProviderList::instance().get(QString::fromLatin1(className)))
        QMetaObject::invokeMethod(object, method, Q_ARG(int, value));
}

void setProvided(const char* className, const char* property, int value)
{
    // The property must be declared on the target: setProperty with an unknown name only creates a
    // dynamic property, which the page's own code would not notice.
    if (QObject* object = ProviderList::instance().get(QString::fromLatin1(className)))
        object->setProperty(property, value);
}

} // namespace

MoreBarViewModel::MoreBarViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{}

QCoro::Task<> MoreBarViewModel::initViewModel()
{
    // The text becomes set but empty here, while setDefault leaves it unset; findMatchedCoin
    // treats both as no search. The lists are not filled until pageOpened or filterOptions runs.
    m_searchText = QString();
    co_return;
}

QString MoreBarViewModel::translated(const QString& key) const
{
    // An injected translator wins, then the global translations; without either the key itself is
    // shown and searched.
    if (m_deps.translate)
        return m_deps.translate(key);
    Translations* t = Translations::instance();
    return t ? t->tr(key) : key;
}

const QList<ConstantCoin>& MoreBarViewModel::coins() const
{
    // The static empty list gives the returned reference something valid to refer to when there is
    // no store. pairs does the same.
    static const QList<ConstantCoin> none;
    const std::shared_ptr<CatalogueStore> store = m_deps.catalogue ? m_deps.catalogue : DI::safeGetI<CatalogueStore>();
    return store ? store->coins() : none;
}

const QList<ConstantPair>& MoreBarViewModel::pairs() const
{
    static const QList<ConstantPair> none;
    const std::shared_ptr<CatalogueStore> store = m_deps.catalogue ? m_deps.catalogue : DI::safeGetI<CatalogueStore>();
    return store ? store->pairs() : none;
}

// Restores the full lists and forgets the search without emitting changed; pageOpened adds the
// signal.
void MoreBarViewModel::setDefault()
{
    m_hot = MoreScreenConstants::hotFunctions();
    m_other = MoreScreenConstants::otherFunctions();
    m_searchText.reset();
}

void MoreBarViewModel::pageOpened()
{
    setDefault();
    Q_EMIT changed();
}

// Tries the cheap tests first: an empty text passes everything, then the translated title and the
// translated search keys are checked for the text anywhere inside them, ignoring case. Only
// entries marked coinSearchable go on to the coin lookup, where a match on a fiat currency does
// not count. So a coin's name can keep an entry in the list although the entry's own texts do not
// contain it.
bool MoreBarViewModel::passes(const FunctionItem& item, const QString& text) const
{
    if (text.isEmpty())
        return true;
    if (translated(item.title).contains(text, Qt::CaseInsensitive))
        return true;
    for (const QString& key : item.searchKeys)
        if (translated(key).contains(text, Qt::CaseInsensitive))
            return true;
    if (!item.coinSearchable)
        return false;
    const std::optional<ConstantCoin> coin =
        CoinListHelper::findAnySortedByMarketCap(coins(), text, item.needsPair, pairs());
    return coin && !ConstantCoinExtension::isFiat(&*coin);
}

void MoreBarViewModel::filterOptions(const QString& text)
{
    // The text is kept because a later tap uses it to find the coin to open.
    m_searchText = text;
    m_hot.clear();
    m_other.clear();
    // Filtering starts from the constant tables, not from the lists shown. Otherwise entries
    // removed by a longer text would not come back when the user deletes a letter.
    for (const FunctionItem& item : MoreScreenConstants::hotFunctions())
        if (passes(item, text))
            m_hot << item;
    for (const FunctionItem& item : MoreScreenConstants::otherFunctions())
        if (passes(item, text))
            m_other << item;
    Q_EMIT changed();
}

std::optional<ConstantCoin> MoreBarViewModel::findMatchedCoin(const QString& titleKey, bool needAPair) const
{
    // A single letter is too vague to choose a coin, so at least two characters are needed. If a
    // title translates to "Withdraw", typing "w" or "wi" gives no coin, the first for its length
    // and the second because it begins the title, while "btc" goes on to the lookup.
    if (!m_searchText || m_searchText->size() < 2)
        return std::nullopt;
    // The user typed the entry's own name, not a coin.
    if (translated(titleKey).startsWith(*m_searchText, Qt::CaseInsensitive))
        return std::nullopt;
    return CoinListHelper::findAnySortedByMarketCap(coins(), *m_searchText, needAPair, pairs());
}

// Adds to the action what the search text says about it. The four coin actions get a coin code,
// trade also gets a pair, and all others go out with the action alone. No match is normal and
// leaves the fields unset, which makes run open the general page.
MoreBarViewModel::Target MoreBarViewModel::targetOf(const FunctionItem& item) const
{
    Target t{item.action, std::nullopt, std::nullopt};
    switch (item.action) {
    case MoreAction::deposit:
    case MoreAction::convert:
    case MoreAction::asset:
    case MoreAction::withdraw:
        if (const std::optional<ConstantCoin> coin = findMatchedCoin(item.title))
            t.coin = coin->code;
        break;
    case MoreAction::trade:
        // Trading needs a market, so only a coin that has a pair is asked for here.
        if (const std::optional<ConstantCoin> coin = findMatchedCoin(item.title, true)) {
            t.coin = coin->code;
            if (const ConstantPair* pair = ConstantPairListExtensions::findByCoinCode(pairs(), coin->code))
                t.pairId = pair->id;
        }
        break;
    default:
        break;
    }
    return t;
}

QVariantList MoreBarViewModel::rowsOf(const QList<FunctionItem>& items) const
{
    QVariantList out;
    // The title goes out as its untranslated key, the same key that activate expects back.
    for (const FunctionItem& item : items)
        out << QVariantMap{{QStringLiteral("icon"), item.icon}, {QStringLiteral("title"), item.title}};
    return out;
}

void MoreBarViewModel::activate(const QString& titleKey)
{
    // Searches the full tables, so a tap is still found if the shown lists have changed meanwhile.
    // The first entry with the key wins, so a title key should occur only once across both tables;
    // an unknown key does nothing.
    for (const QList<FunctionItem>* table :
         {&MoreScreenConstants::hotFunctions(), &MoreScreenConstants::otherFunctions()})
        for (const FunctionItem& item : *table)
            if (item.title == titleKey) {
                run(targetOf(item));
                return;
            }
}

void MoreBarViewModel::run(const Target& target)
{
    // May be null. The openings are then skipped, though the security, settings and verification
    // helpers still set their tab or option.
    HomeViewModel* home = m_deps.home;
    const auto verification = [&](VerificationType type) {
        // The step is passed as its enum value, which is the index the verification page stores
        // (bank is 3). It is set before the page opens, as with the security tab.
        if (auto* vm = ProviderList::instance().get<VerificationViewModel>())
            vm->updateOptionIndex(static_cast<int>(type), false);
        if (home)
            home->openVerification(false);
    };
    // The tab first: the page that comes loads the tab it opens on.
    const auto security = [&](int tab) {
        callProvided("SecurityViewModel", "setTabBar", tab);
        if (home)
            home->openSecurity(false);
    };
    const auto settings = [&](std::optional<int> option) {
        if (option)
            setProvided("SettingsViewModel", "mobileOptionIndex", *option);
        if (home)
            home->openSettings(false);
    };
    // Deposit and withdraw get an empty code when no coin matched; the asset case tests
    // target.coin itself to choose between two pages.
    const QString coin = target.coin.value_or(QString());
    switch (target.action) {
    case MoreAction::deposit:
        if (home)
            home->openDepositScreen(coin, false);
        break;
    case MoreAction::trade:
        if (home) {
            // A matched pair is selected directly; without one the trade page opens with no pair
            // chosen here.
            if (target.pairId)
                home->selectPair(static_cast<int>(*target.pairId), false);
            else
                home->openProTrade(false);
        }
        break;
    case MoreAction::convert:
        if (home)
            home->openQuickTrade(false);
        break;
    case MoreAction::referral:
        if (home)
            home->openReferralScreen(false);
        break;
    case MoreAction::api:
        security(kApiTab);
        break;
    case MoreAction::buyCrypto:
        if (const auto navigation = DI::safeGetI<INavigationManager>())
            navigation->setNewRoutePath(ScreenConfig{QStringLiteral("/buy-crypto")});
        break;
    case MoreAction::profitLoss:
        if (home)
            home->openBalance(false);
        break;
    case MoreAction::fees:
    case MoreAction::limits:
        // Both entries open the same screen, and the second argument is true only for limits.
        if (home)
            home->openFeesLimits(false, target.action == MoreAction::limits);
        break;
    case MoreAction::wallet:
        if (home)
            home->openWallet(false);
        break;
    case MoreAction::language:
        settings(kLanguageOption);
        break;
    case MoreAction::p2p:
        break;
    case MoreAction::history:
        if (home)
            home->openHistory(false);
        break;
    case MoreAction::asset:
        if (home) {
            if (target.coin)
                home->openCoinInfo(coin, false);
            else
                home->openAssetInfo(false);
        }
        break;
    case MoreAction::twoFactor:
        security(kTwoFactorTab);
        break;
    case MoreAction::password:
        security(kPasswordTab);
        break;
    case MoreAction::logins:
        security(kLoginsTab);
        break;
    case MoreAction::sessions:
        security(kSessionsTab);
        break;
    case MoreAction::bank:
        verification(VerificationType::bank);
        break;
    case MoreAction::audio:
        settings(kAudioOption);
        break;
    case MoreAction::addresses:
        if (home)
            home->openAddressesScreen(false);
        break;
    case MoreAction::interface:
        settings(kInterfaceOption);
        break;
    case MoreAction::notification:
        // The settings page keeps the option it shows.
        settings(std::nullopt);
        break;
    case MoreAction::chat:
        settings(kChatOption);
        break;
    case MoreAction::help:
        if (const auto help = DI::safeGetI<IHelpDialog>()) {
            // Nothing here waits for the dialog; the result is held in a local only to be marked
            // as unused.
            auto showing = help->helpDialog();
            Q_UNUSED(showing);
        }
        break;
    case MoreAction::withdraw:
        if (home)
            home->openWithdrawScreen(coin, false);
        break;
    case MoreAction::identity:
        verification(VerificationType::identity);
        break;
    case MoreAction::phone:
        verification(VerificationType::phone);
        break;
    case MoreAction::email:
        verification(VerificationType::email);
        break;
    }
}

void MoreBarViewModel::signOut()
{
    // Only asks the question: the answer is not looked at here, so a caller must not take the
    // return of this method as a completed sign-out. Without a dialog builder nothing happens.
    if (const auto dialogs = DI::safeGetI<IDialogBuilder>()) {
        auto asking = dialogs->confirmExitApp(true);
        Q_UNUSED(asking);
    }
}

} // namespace mirvex
