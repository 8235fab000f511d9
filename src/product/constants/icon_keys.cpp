/*
 * Resolves icon names to asset paths or web addresses. Lookups end in keyHelper(), which tries the
 * fixed coin table, then the theme's icon map, then the default it was handed. The named getters
 * get there through namedIcon() with a fixed row number, while named() searches the rows by getter
 * name; coin, flag, tier and tutorial icons build their key and default from their arguments. The
 * icon map is shared by the whole process, and setIcons() replaces it and then signals through the
 * singleton. Until its first call the map is empty, so lookups give coin table entries or
 * defaults.
 */
#include "product/constants/icon_keys.h"

#include <QHash>
#include <QQmlEngine>

#include <array>

namespace mirvex {

namespace {

// One row ties a getter name to the key searched in the icon map and to the text returned when the
// map has nothing usable. The pointers refer to string literals, so they stay valid for the whole
// run.
struct NamedIcon
{
    const char* getter;
    // Matched exactly, case included. Some rows use capitals and others lower case, so "tidying"
    // the case here would lose the kit's icon.
    const char* kitKey;
    // Either an asset path or a full web address. The lookup hands both back unchanged, so whoever
    // uses the result has to tell them apart.
    const char* builtIn;
};

// Row order matters: the getters below use fixed positions, so a row inserted at 10 would make
// cancelOrders() return the new row's icon and put the getters after it off by one. Add a row at
// the end, or renumber the getters. The size is fixed as well: with 92 kept and a row removed, the
// last element would hold null pointers, while a 93rd row would not compile.
constexpr std::array<NamedIcon, 92> kNamedIcons{{
    {"accountRecovery", "ACCOUNT_RECOVERY", "icons/account-recovery.svg"},
    {"apiKeyActive", "TOKEN_ACTIVE", "icons/api-key-active.svg"},
    {"apiKeyCreated", "TOKEN_CREATED", "icons/api-key-created.svg"},
    {"apiKeyGenerate", "TOKEN_GENERATE", "icons/api-key-generate.svg"},
    {"apiKeyRevoked", "TOKEN_REVOKED", "icons/api-key-revoked.svg"},
    {"appInfo", "APP_INFO", "icons/app-info.svg"},
    {"assetsScreen", "digital_assets_coins", "icons/assets-screen.svg"},
    {"bitcoinWalletIcon", "BITCOIN_WALLET", "icons/bitcoin-wallet-icon.svg"},
    {"blueQuestion", "BLUE_QUESTION", "accounts/account-icons-08.svg"},
    {"cancelCrossActive", "CANCEL_CROSS_ACTIVE", "icons/cancel-cross-active.svg"},
    {"cancelOrders", "CANCEL_ORDERS", "icons/cancel-orders.svg"},
    {"cancelWithdraw", "cancel_withdraw", "icons/cancel-withdraw.svg"},
    {"check", "CHECK", "images/check.svg"},
    {"checkOrder", "CHECK_ORDER", "icons/check-order.svg"},
    {"completeVerification", "COMPLETE_VERIFICATION", "icons/complete-verification.svg"},
    {"confirmEmail", "WITHDRAW_MAIL_CONFIRMATION", "icons/confirm-email.svg"},
    {"connectLoadingIcon", "CONNECT_LOADING", "icons/connect-loading-icon.svg"},
    {"convertDust", "convert_dust", "icons/convert-dust.svg"},
    {"copyIcon", "COPY_NOTIFICATION", "images/copy-icon-snack.svg"},
    {"creditCard", "CREDIT_CARD", "icons/credit-card.svg"},
    {"darkBackground", "EXCHANGE_BOARDING_IMAGE", "dark-background.jpg"},
    {"dataDownload", "DATA", "icons/data-download.svg"},
    {"depositCoin", "DEPOSIT_BITCOIN", "icons/deposit-coin.svg"},
    {"depositCompleted", "DEPOSIT_RECEIVED_BITCOIN", "icons/deposit-completed.svg"},
    {"emailCode", "EMAIL_CODE", "icons/email-code.svg"},
    {"expired", "EXPIRED_ICON", "icons/expired.svg"},
    {"feesLimits", "FEES_LIMITS", "icons/fees_limits_icon.svg"},
    {"helpTab", "SIDEBAR_HELP", "icons/help-tab.svg"},
    {"historyTab", "TAB_HISTORY", "icons/history-tab.svg"},
    {"laptop", "LAPTOP", "icons/compute-play-black.svg"},
    {"letter", "LETTER", "accounts/account-icons-24.png"},
    {"lightBackground", "EXCHANGE_BOARDING_IMAGE", "light-background.png"},
    {"loggedOut", "SESSION_TIMED_OUT", "icons/logged-out.svg"},
    {"logo", "EXCHANGE_LOGO", "images/parlune-logo-white"},
    {"moonTheme", "THEME_MOON", "accounts/moon-theme.svg"},
    {"mustLogin", "must_login", "icons/must-login.svg"},
    {"noActiveOrderIcon", "NO_ACTIVE_ORDERS", "icons/no-active-order-icon.svg"},
    {"noDepositIcon", "NO_ACTIVE_DEPOSITS", "icons/no-deposit-icon.svg"},
    {"noTradeIcon", "NO_ACTIVE_TRADES", "icons/no-trade-icon.svg"},
    {"noWithdrawalIcon", "NO_ACTIVE_WITHDRAWALS", "icons/no-withdrawal-icon.svg"},
    {"otpCode", "OTP_CODE", "icons/otp-code.svg"},
    {"otpKeysIcon", "OTP_KEYS", "icons/otp-keys-icon.svg"},
    {"paperClip", "PAPER_CLIP", "icons/paper-clip.svg"},
    {"parluneCreditCard", "banxa", "https://files.mirvex.example/providers/banxa-logo.png"},
    {"passwordReset", "PASSWORD_RESET", "icons/password-reset.svg"},
    {"pendingTime", "PENDING_TIMER", "icons/pending-time.svg"},
    {"plusBlue", "BLUE_PLUS", "icons/plus-blue.svg"},
    {"questionMark", "QUESTION_MARK", "icons/question-mark.svg"},
    {"quickTrade", "SIDEBAR_QUICK_TRADING_INACTIVE", "images/quick-trade.svg"},
    {"quickTradeSuccessful", "QUICK_TRADE_SUCCESSFUL", "icons/quick-trade-successful.svg"},
    {"redWarning", "RED_WARNING", "accounts/account-icons-09.svg"},
    {"referIcon", "REFER_ICON", "icons/refer-icon.svg"},
    {"refreshIcon", "REFRESH", "icons/refresh-icon.svg"},
    {"revokeApiKey", "TOKEN_TRASHED", "icons/revoke-api-key.svg"},
    {"rightIcon", "BLUE_ARROW_RIGHT", "icons/right-icon.svg"},
    {"riskManageWarning", "SETTING_RISK_MANAGE_WARNING_ICON", "icons/risk-manage-warning.svg"},
    {"search", "SEARCH", "icons/search.svg"},
    {"secureIcon", "SECURE", "icons/secure-icon.svg"},
    {"securityTab", "TAB_SECURITY", "icons/security-tab.svg"},
    {"settingsAudioIcon", "SETTING_AUDIO_ICON", "icons/settings-audio-icon.svg"},
    {"settingsChatIcon", "SETTING_CHAT_ICON", "icons/settings-chat-icon.svg"},
    {"settingsInterfaceIcon", "SETTING_INTERFACE_ICON", "icons/settings-interface-icon.svg"},
    {"settingsLanguageIcon", "SETTING_LANGUAGE_ICON", "icons/settings-language-icon.svg"},
    {"settingsNotificationIcon", "SETTING_NOTIFICATION_ICON", "icons/settings-notification-icon.svg"},
    {"settingTab", "TAB_SETTING", "icons/setting-tab.svg"},
    {"sidebarActiveTrade", "SIDEBAR_TRADING_ACTIVE", "icons/sidebar-active-trade.svg"},
    {"sidebarQuickTrade", "SIDEBAR_QUICK_TRADING_ACTIVE", "images/sidebar_quick_trade.svg"},
    {"signoutTab", "TAB_SIGNOUT", "icons/signout-tab.svg"},
    {"simplex", "SIMPLEX", "https://files.mirvex.example/providers/simplex-logo.png"},
    {"successBlack", "SUCCESS_BLACK", "icons/success-black.svg"},
    {"successConvertDust", "success_dust_conversion", "icons/success-convert-dust.svg"},
    {"summaryTab", "TAB_SUMMARY", "icons/summary-tab.svg"},
    {"sunTheme", "THEME_SUN", "accounts/sun-theme.svg"},
    {"telegram", "TELEGRAM", "icons/telegram.svg"},
    {"twoFAActive", "OTP_ACTIVE", "icons/two-f-a-active.svg"},
    {"twoFADeActive", "OTP_DEACTIVATED", "icons/two-f-a-de-active.svg"},
    {"userEmailUnverifiedIcon", "VERIFICATION_EMAIL_UNVERIFIED", "icons/user-email-unverified-icon.svg"},
    {"userEmailVerifiedIcon", "VERIFICATION_EMAIL_VERIFIED", "icons/user-email-verified-icon.svg"},
    {"verificationAttention", "VERIFICATION_INCOMPLETE", "icons/verification-attention.svg"},
    {"verificationBank", "VERIFICATION_BANK", "icons/verification-bank.svg"},
    {"verificationEmail", "VERIFICATION_EMAIL_NEW", "icons/verification-email.svg"},
    {"verificationIdentity", "VERIFICATION_ID_NEW", "icons/verification-identity.svg"},
    {"verificationNothing", "VERIFICATION_NOTHING", "icons/verification-nothing.svg"},
    {"verificationPhone", "VERIFICATION_PHONE_NEW", "icons/verification-phone.svg"},
    {"verifyTab", "TAB_VERIFY", "icons/verify-tab.svg"},
    {"walletDeposit", "wallet_deposit", "icons/wallet-deposit.svg"},
    {"walletDuster", "wallet_duster", "icons/wallet-duster.svg"},
    {"walletTab", "TAB_WALLET", "icons/wallet-tab.svg"},
    {"walletTrade", "wallet_trade", "icons/wallet-trade.svg"},
    {"walletWithdraw", "wallet_withdraw", "icons/wallet-withdraw.svg"},
    {"withdrawCoin", "WITHDRAW", "icons/withdraw-coin.svg"},
    {"withdrawReview", "CHECK_SENDING_BITCOIN", "icons/withdraw-review.svg"},
}};

// Coin icons that the kit cannot replace, since keyHelper() looks here first. The keys must be
// lower case because the searched key is lowered: the code APE becomes APE_ICON in coinIcon() and
// matches ape_icon here.
const QHash<QString, QString>& assetCoins()
{
    // Built at the first call and then kept, so the iterator that keyHelper() gets from one call
    // can be compared with the end taken from another.
    static const QHash<QString, QString> coins{
        {QStringLiteral("ape_icon"), QStringLiteral("coin-icons/ape-logo-01.svg")},
        {QStringLiteral("paxg_icon"), QStringLiteral("coin-icons/paxos-standard-usdp-logo.svg")},
        {QStringLiteral("sand_icon"), QStringLiteral("coin-icons/sandbox-sand-logo.svg")},
        {QStringLiteral("mana_icon"), QStringLiteral("coin-icons/decentraland-mana-logo-01.svg")},
        {QStringLiteral("atom_icon"), QStringLiteral("coin-icons/cosmos-atom-logo-01.svg")},
        {QStringLiteral("cake_icon"), QStringLiteral("coin-icons/pancakeswap-cake-01.svg")}};
    return coins;
}

// Resolves the row afresh at each call, so a getter follows the current icon map and holds no
// state of its own.
QString namedIcon(size_t index)
{
    // at() checks the range: an index of 92 or more throws std::out_of_range instead of reading
    // past the table.
    const NamedIcon& icon = kNamedIcons.at(index);
    return IconKeys::keyHelper(QLatin1String(icon.kitKey), QLatin1String(icon.builtIn));
}

} // namespace

// The one object that carries the revision and the signal. The icon map lives outside it, in
// icons(), which is why the static lookups work without touching the object.
IconKeys* IconKeys::instance()
{
    static IconKeys* keys = new IconKeys(); // lives until the process ends
    return keys;
}

// The factory through which the QML engine gets its singleton. It hands out the object that C++
// uses too, so a setIcons() call from C++ reaches the QML bindings.
IconKeys* IconKeys::create(QQmlEngine*, QJSEngine*)
{
    // Without C++ ownership the engine could delete the object at its own teardown, and instance()
    // would go on returning a dangling pointer.
    QQmlEngine::setObjectOwnership(instance(), QQmlEngine::CppOwnership);
    return instance();
}

// The map is created at first use, so it is ready even if another static's initialiser asks for an
// icon. The reference is writable, and setIcons() is the place that writes through it.
json::object& IconKeys::icons()
{
    static json::object map;
    return map;
}

// The new map replaces the old one as a whole, without merging: a key that only the former theme
// had goes back to its default.
void IconKeys::setIcons(const json::object& map)
{
    icons() = map;
    // The map and the revision change before the signal is emitted, because directly connected
    // slots run inside the emit and must already read the new values.
    ++instance()->m_revision;
    Q_EMIT instance()->iconsChanged();
}

// A missing key, a value that is not a string and an empty text all lead to the default. Nothing
// is reported, so a misspelt kit key shows up only as the built-in icon.
QString IconKeys::keyHelper(const QString& key, const QString& defaultValue)
{
    // Only the coin test ignores case. The map search below uses the key as given, so sand_icon
    // and SAND_ICON both hit the coin table, while logo would not find EXCHANGE_LOGO.
    const auto coin = assetCoins().constFind(key.toLower());
    if (coin != assetCoins().cend())
        return *coin;
    const std::string k = key.toStdString();
    const auto it = icons().find(k);
    if (it != icons().end() && it->value().is_string() && !it->value().get_string().empty()) {
        const auto& s = it->value().get_string();
        // Makes a copy of the text, so the result stays valid after a later setIcons() has
        // replaced the map.
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    return defaultValue;
}

// The code btc gives the key BTC_ICON. With no match and no default path the result is an empty
// string, so the caller must be ready for a coin without an icon.
QString IconKeys::coinIcon(const QString& code, const std::optional<QString>& defaultPath)
{
    return keyHelper(code.toUpper() + QStringLiteral("_ICON"), defaultPath.value_or(QString()));
}

// The file name carries the country code in lower case: US and us both give phone-flags/us.svg.
QString IconKeys::phoneFlagIcon(const QString& isoCode)
{
    // The flag set is vector art.
    return keyHelper(QString(), QStringLiteral("phone-flags/") + isoCode.toLower() + QStringLiteral(".svg"));
}

QString IconKeys::tierIcon(std::optional<int> level, const std::optional<QString>& icon)
{
    // A missing level counts as level 1, in the key as well as in the file name:
    // LEVEL_ACCOUNT_ICON_1 and images/level-1.svg.
    const QString l = QString::number(level.value_or(1));
    // The icon passed in replaces only the built-in image. A kit text under the level's key still
    // wins over it.
    const QString fallback =
        icon && !icon->isEmpty() ? *icon : QStringLiteral("images/level-") + l + QStringLiteral(".svg");
    return keyHelper(QStringLiteral("LEVEL_ACCOUNT_ICON_") + l, fallback);
}

// Steps count from 0 while the file names count from 1: step 0 gives
// images/tutorial-step-1-of-5.svg and step 4 gives images/tutorial-step-5-of-5.svg. The path is
// key and default at once, so a kit replaces a step under its full path.
QString IconKeys::tutorialSteps(int step)
{
    const QString path =
        QStringLiteral("images/tutorial-step-") + QString::number(step + 1) + QStringLiteral("-of-5.svg");
    return keyHelper(path, path);
}

QStringList IconKeys::namedGetters()
{
    QStringList out;
    for (const NamedIcon& icon : kNamedIcons)
        out << QLatin1String(icon.getter);
    return out;
}

QString IconKeys::named(const QString& getter) const
{
    // A linear search over the getter names, not the kit keys: "copyIcon" stops at row 18, while
    // "COPY_NOTIFICATION" matches nothing. The comparison is case-sensitive.
    for (size_t i = 0; i < kNamedIcons.size(); ++i) {
        if (getter == QLatin1String(kNamedIcons.at(i).getter))
            return namedIcon(i);
    }
    return {};
}

// This getter and those after it differ only in their row number, which must be the position of
// the row bearing the getter's name.
QString IconKeys::accountRecovery()
{
    return namedIcon(0);
}

QString IconKeys::apiKeyActive()
{
    return namedIcon(1);
}

QString IconKeys::apiKeyCreated()
{
    return namedIcon(2);
}

QString IconKeys::apiKeyGenerate()
{
    return namedIcon(3);
}

QString IconKeys::apiKeyRevoked()
{
    return namedIcon(4);
}

QString IconKeys::appInfo()
{
    return namedIcon(5);
}

QString IconKeys::assetsScreen()
{
    return namedIcon(6);
}

QString IconKeys::bitcoinWalletIcon()
{
    return namedIcon(7);
}

QString IconKeys::blueQuestion()
{
    return namedIcon(8);
}

QString IconKeys::cancelCrossActive()
{
    return namedIcon(9);
}

QString IconKeys::cancelOrders()
{
    return namedIcon(10);
}

QString IconKeys::cancelWithdraw()
{
    return namedIcon(11);
}

QString IconKeys::check()
{
    return namedIcon(12);
}

QString IconKeys::checkOrder()
{
    return namedIcon(13);
}

QString IconKeys::completeVerification()
{
    return namedIcon(14);
}

QString IconKeys::confirmEmail()
{
    return namedIcon(15);
}

QString IconKeys::connectLoadingIcon()
{
    return namedIcon(16);
}

QString IconKeys::convertDust()
{
    return namedIcon(17);
}

QString IconKeys::copyIcon()
{
    return namedIcon(18);
}

QString IconKeys::creditCard()
{
    return namedIcon(19);
}

// Shares its kit key with lightBackground(): one kit text replaces both backgrounds, and only the
// defaults differ.
QString IconKeys::darkBackground()
{
    return namedIcon(20);
}

QString IconKeys::dataDownload()
{
    return namedIcon(21);
}

QString IconKeys::depositCoin()
{
    return namedIcon(22);
}

QString IconKeys::depositCompleted()
{
    return namedIcon(23);
}

QString IconKeys::emailCode()
{
    return namedIcon(24);
}

QString IconKeys::expired()
{
    return namedIcon(25);
}

QString IconKeys::feesLimits()
{
    return namedIcon(26);
}

QString IconKeys::helpTab()
{
    return namedIcon(27);
}

QString IconKeys::historyTab()
{
    return namedIcon(28);
}

QString IconKeys::laptop()
{
    return namedIcon(29);
}

QString IconKeys::letter()
{
    return namedIcon(30);
}

QString IconKeys::lightBackground()
{
    return namedIcon(31);
}

QString IconKeys::loggedOut()
{
    return namedIcon(32);
}

QString IconKeys::logo()
{
    return namedIcon(33);
}

QString IconKeys::moonTheme()
{
    return namedIcon(34);
}

QString IconKeys::mustLogin()
{
    return namedIcon(35);
}

QString IconKeys::noActiveOrderIcon()
{
    return namedIcon(36);
}

QString IconKeys::noDepositIcon()
{
    return namedIcon(37);
}

QString IconKeys::noTradeIcon()
{
    return namedIcon(38);
}

QString IconKeys::noWithdrawalIcon()
{
    return namedIcon(39);
}

QString IconKeys::otpCode()
{
    return namedIcon(40);
}

QString IconKeys::otpKeysIcon()
{
    return namedIcon(41);
}

QString IconKeys::paperClip()
{
    return namedIcon(42);
}

// The default is a web address, not an asset path, so the result may need the network even when no
// kit is set.
QString IconKeys::parluneCreditCard()
{
    return namedIcon(43);
}

QString IconKeys::passwordReset()
{
    return namedIcon(44);
}

QString IconKeys::pendingTime()
{
    return namedIcon(45);
}

QString IconKeys::plusBlue()
{
    return namedIcon(46);
}

QString IconKeys::questionMark()
{
    return namedIcon(47);
}

QString IconKeys::quickTrade()
{
    return namedIcon(48);
}

QString IconKeys::quickTradeSuccessful()
{
    return namedIcon(49);
}

QString IconKeys::redWarning()
{
    return namedIcon(50);
}

QString IconKeys::referIcon()
{
    return namedIcon(51);
}

QString IconKeys::refreshIcon()
{
    return namedIcon(52);
}

QString IconKeys::revokeApiKey()
{
    return namedIcon(53);
}

QString IconKeys::rightIcon()
{
    return namedIcon(54);
}

QString IconKeys::riskManageWarning()
{
    return namedIcon(55);
}

QString IconKeys::search()
{
    return namedIcon(56);
}

QString IconKeys::secureIcon()
{
    return namedIcon(57);
}

QString IconKeys::securityTab()
{
    return namedIcon(58);
}

QString IconKeys::settingsAudioIcon()
{
    return namedIcon(59);
}

QString IconKeys::settingsChatIcon()
{
    return namedIcon(60);
}

QString IconKeys::settingsInterfaceIcon()
{
    return namedIcon(61);
}

QString IconKeys::settingsLanguageIcon()
{
    return namedIcon(62);
}

QString IconKeys::settingsNotificationIcon()
{
    return namedIcon(63);
}

QString IconKeys::settingTab()
{
    return namedIcon(64);
}

QString IconKeys::sidebarActiveTrade()
{
    return namedIcon(65);
}

// Has a kit key of its own, apart from the one of quickTrade(), so a kit must set both to change
// the active and the inactive picture.
QString IconKeys::sidebarQuickTrade()
{
    return namedIcon(66);
}

QString IconKeys::signoutTab()
{
    return namedIcon(67);
}

QString IconKeys::simplex()
{
    return namedIcon(68);
}

QString IconKeys::successBlack()
{
    return namedIcon(69);
}

QString IconKeys::successConvertDust()
{
    return namedIcon(70);
}

QString IconKeys::summaryTab()
{
    return namedIcon(71);
}

QString IconKeys::sunTheme()
{
    return namedIcon(72);
}

QString IconKeys::telegram()
{
    return namedIcon(73);
}

QString IconKeys::twoFAActive()
{
    return namedIcon(74);
}

QString IconKeys::twoFADeActive()
{
    return namedIcon(75);
}

QString IconKeys::userEmailUnverifiedIcon()
{
    return namedIcon(76);
}

QString IconKeys::userEmailVerifiedIcon()
{
    return namedIcon(77);
}

QString IconKeys::verificationAttention()
{
    return namedIcon(78);
}

QString IconKeys::verificationBank()
{
    return namedIcon(79);
}

QString IconKeys::verificationEmail()
{
    return namedIcon(80);
}

QString IconKeys::verificationIdentity()
{
    return namedIcon(81);
}

QString IconKeys::verificationNothing()
{
    return namedIcon(82);
}

QString IconKeys::verificationPhone()
{
    return namedIcon(83);
}

QString IconKeys::verifyTab()
{
    return namedIcon(84);
}

QString IconKeys::walletDeposit()
{
    return namedIcon(85);
}

QString IconKeys::walletDuster()
{
    return namedIcon(86);
}

QString IconKeys::walletTab()
{
    return namedIcon(87);
}

QString IconKeys::walletTrade()
{
    return namedIcon(88);
}

QString IconKeys::walletWithdraw()
{
    return namedIcon(89);
}

QString IconKeys::withdrawCoin()
{
    return namedIcon(90);
}

// Row 91 is the last of the 92. A getter for an appended row would use 92, after the array size
// has been raised.
QString IconKeys::withdrawReview()
{
    return namedIcon(91);
}

} // namespace mirvex
