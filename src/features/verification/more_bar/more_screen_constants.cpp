/*
 * Builds the two shortcut tables of the more menu and keeps them once built. The first call for
 * either list runs `build`, which takes the theme kit once and fills both lists; later calls hand
 * out the stored lists by reference without looking at the kit again. Entries whose feature is off
 * are left out altogether rather than marked. A kit that arrives after the first use therefore
 * changes nothing until `resetTables` empties the store.
 */
#include "features/verification/more_bar/more_screen_constants.h"

#include "core/providers/theme_provider.h"
#include "features/home/constants/home_constants.h"

#include <optional>

namespace mirvex {

namespace {

// Both lists travel together so that they come from one run of `build` and one kit; neither can be
// refreshed alone.
struct MoreTables
{
    QList<FunctionItem> hot;
    QList<FunctionItem> other;
};

// Returns the store itself, so callers fill or clear it in place. An empty optional means "not
// built yet".
std::optional<MoreTables>& tables()
{
    static std::optional<MoreTables> built;
    return built;
}

// Keeps the order given, duplicates included. The text is read as Latin-1, so keys must stay
// within that range.
QStringList keys(std::initializer_list<const char*> list)
{
    QStringList out;
    for (const char* k : list)
        out << QString::fromLatin1(k);
    return out;
}

// The braces below fill `FunctionItem` by position, so their order must follow its fields. The
// last two are both bools: swapping them would still compile, but would turn the coin rule into
// the pair rule. Entries that pass neither are found by their texts alone.
FunctionItem item(const char* icon, const char* title, MoreAction action, QStringList searchKeys,
                  bool coinSearchable = false, bool needsPair = false)
{
    return FunctionItem{QString::fromLatin1(icon),
                        QString::fromLatin1(title),
                        std::move(searchKeys),
                        action,
                        coinSearchable,
                        needsPair};
}

// Search keys that deposit, trade and convert share. The list is filled during static
// initialisation, so the tables must not be first asked for from another file's static
// initialiser, where it may not be ready.
const QStringList kCoinWords = keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_BTC", "MORE_OPTIONS_LABEL_HOT_FUNCTION_USTD",
                                     "MORE_OPTIONS_LABEL_HOT_FUNCTION_ETH", "MORE_OPTIONS_LABEL_HOT_FUNCTION_USD",
                                     "MORE_OPTIONS_LABEL_HOT_FUNCTION_QVX"});

// Adds entries in the order the menu shows them. The local shared pointer keeps one kit alive for
// the whole run, so all switches are read from the same kit. With no kit, the hot list holds
// deposit alone and the other list its 21 unconditional entries, plus card purchase where
// `hasCreditCard` is true.
MoreTables build()
{
    // A switch counts only when the kit is there and the switch is true.
    const std::shared_ptr<const KitsResponse> kit = ThemeProvider::kits();
    // An unset flag counts as off, so a kit that says nothing about a feature hides its entry.
    const auto on = [&](const std::optional<bool>& flag) { return kit && flag.value_or(false); };
    MoreTables t;
    // Deposit has no condition, so the hot list is never empty. The order of the joined keys is
    // part of an item's equality, since `operator==` compares the lists element by element.
    t.hot << item("icons/deposit-hot.svg", "MORE_OPTIONS_LABEL_ICONS_DEPOSIT", MoreAction::deposit,
                  keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_ADD_FUNDS", "MORE_OPTIONS_LABEL_HOT_FUNCTION_TOP_UP",
                        "MORE_OPTIONS_LABEL_HOT_FUNCTION_LOAD", "MORE_OPTIONS_LABEL_HOT_FUNCTION_CREDIT",
                        "MORE_OPTIONS_LABEL_HOT_FUNCTION_FUND_ACCOUNT"}) +
                      kCoinWords +
                      keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_TRANSFER", "MORE_OPTIONS_LABEL_HOT_FUNCTION_MONEY",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_FUNDING", "MORE_OPTIONS_LABEL_HOT_FUNCTION_RECHARGE",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_REFILL", "MORE_OPTIONS_LABEL_HOT_FUNCTION_CASH_IN",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_ADD_MONEY", "address_address"}),
                  true);
    // The outer `kit` test is needed although `on` tests it too: the argument
    // `kit->features.proTrade` is evaluated before `on` runs and would dereference a null pointer.
    // The same goes for the other switches below. This is the one entry that sets `needsPair`, so
    // a coin that no pair trades does not bring it up through the coin search.
    if (kit && on(kit->features.proTrade))
        t.hot << item("icons/trade-hot.svg", "MORE_OPTIONS_LABEL_HOT_FUNCTION_TRADE", MoreAction::trade,
                      keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_EXCHANGE", "MORE_OPTIONS_LABEL_HOT_FUNCTION_SWAP",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_BUY_SELL", "types_values_market",
                            "DEVELOPERS_TOKEN_TRADING_ACCESS", "pro_trade", "P2P_ORDER"}) +
                          kCoinWords,
                      true, true);
    // Independent of the trade switch: a kit with only `quickTrade` on gives deposit, then
    // convert. With both on, the exchange, swap and buy-sell keys belong to both entries, so one
    // such word can find both.
    if (kit && on(kit->features.quickTrade))
        t.hot << item("icons/convert.svg", "CONVERT", MoreAction::convert,
                      keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_EXCHANGE", "MORE_OPTIONS_LABEL_HOT_FUNCTION_SWAP",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_TRADE", "MORE_OPTIONS_LABEL_HOT_FUNCTION_CONVERT_CURRENCY",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_BUY_SELL"}) +
                          kCoinWords + keys({"P2P_ORDER", "QUICK_TRADE_COMPONENT_CHANGE_TEXT", "quick_trade"}),
                      true);
    if (kit && on(kit->features.referralHistoryConfig))
        t.hot << item("icons/referral-gift.svg", "MORE_OPTIONS_LABEL_ICONS_REFERRALS", MoreAction::referral,
                      keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_INVITE", "MORE_OPTIONS_LABEL_HOT_FUNCTION_REFER",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_REWARDS", "MORE_OPTIONS_LABEL_HOT_FUNCTION_BONUS",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_AFFILIATION", "MORE_OPTIONS_LABEL_HOT_FUNCTION_AFFILIATE",
                            "MORE_OPTIONS_LABEL_HOT_FUNCTION_PASSIVE_INCOME", "MORE_OPTIONS_LABEL_HOT_FUNCTION_REVENUE",
                            "STAKE_EARN"}));

    // Adds the prefix many keys of the other table share, so "BOT" becomes
    // MORE_OPTIONS_LABEL_OTHER_FUNCTIONS_BOT.
    const auto o = [](const char* k) {
        return QStringLiteral("MORE_OPTIONS_LABEL_OTHER_FUNCTIONS_") + QLatin1String(k);
    };
    // The prefixed counterpart of `keys`, again in the order given. A key that is already complete
    // must go through `keys`, as this would put the prefix in front of it and name a different
    // key.
    const auto ok = [&](std::initializer_list<const char*> suffixes) {
        QStringList out;
        for (const char* s : suffixes)
            out << o(s);
        return out;
    };
    // Keys may repeat across entries: SECURITY is also listed by password, logins and sessions, so
    // its text can find all four.
    t.other << item("icons/api-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_API", MoreAction::api,
                    ok({"INTEGRATION", "PROGRAMMATIC_ACCESS", "DEVELOPER", "AUTOMATED_TRADING", "BOT", "ALGO",
                        "ALGORITHM", "SECURITY"}));
    // Card purchase is reachable only where the build offers it.
    if (HomeConstants::hasCreditCard())
        t.other << item("icons/buy-crypto-option.svg", "MORE_OPTIONS_LABEL_ICONS_BUY_CRYPTO", MoreAction::buyCrypto,
                        ok({"FIAT", "DOLLAR", "PURCHASE", "BUY_COIN", "BUY_TOKEN"}) +
                            keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_BUY_SELL"}) + ok({"CRYPTO"}) +
                            keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_USD", "MORE_OPTIONS_LABEL_HOT_FUNCTION_QVX",
                                  "MARKET_OPTIONS_CARD", "P2P_ORDER", "currency"}));
    // Follows the balance history switch; when that is off, fees moves up into this place.
    if (kit && on(kit->features.balanceHistoryConfig))
        t.other << item("icons/profit-loss-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_PROFIT_LOSS",
                        MoreAction::profitLoss,
                        keys({"REFERRAL_LINK_EARNING"}) +
                            ok({"PERFORMANCE", "GAINS", "LOSSES", "PORTFOLIO_PROFIT", "LOSS", "PNL"}));
    t.other << item("icons/fees-option-icon.svg", "FEES", MoreAction::fees,
                    ok({"CHARGES", "COSTS", "COMMISSION", "TRADING_FEES", "TRANSACTION_FEES"}));
    t.other << item("icons/limits-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_LIMITS", MoreAction::limits,
                    ok({"RESTRICTIONS", "BOUNDARIES", "CAPS", "MAXIMUM", "WITHDRAWAL_LIMITS"}) +
                        keys({"CALCULATE_MAX"}));
    t.other << item(
        "icons/wallet-option-icon.svg", "accounts_tab_wallet", MoreAction::wallet,
        keys({"account_text"}) + ok({"STORAGE", "FUNDS", "BALANCE"}) +
            keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_MONEY", "FIAT_UNVERIFIED_DEPOSIT", "WITHDRAW_PAGE_WITHDRAW"}) +
            ok({"CRYPTO_WALLET", "MY"}));
    t.other << item("icons/language-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_LANGUAGE", MoreAction::language,
                    ok({"ENGLISH", "LOCALIZATION", "TRANSLATE", "LANGUAGE_SETTINGS", "MULTILINGUAL",
                        "LANGUAGE_PREFERENCE", "TEXT", "WORD", "SETTINGS"}));
    // `active` is read straight from the kit without `on`, so the null check in front is the only
    // guard.
    if (kit && kit->p2pConfig.active)
        t.other << item("icons/p2p-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_P2P", MoreAction::p2p,
                        ok({"PEER_TO_PEER", "DIRECT_TRADE", "USER_TO_USER"}) +
                            keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_BUY_SELL", "DEVELOPERS_TOKEN_TRADING_ACCESS"}) +
                            ok({"PRIVATE_TRADE"}) + keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_EXCHANGE"}));
    t.other << item("icons/history-option-icon.svg", "accounts_tab_history", MoreAction::history,
                    ok({"TRANSACTIONS", "ACTIVITY", "RECORD", "LOG", "TRANSACTION_HISTORY"}));
    // Lists three of the five shared coin keys by hand, because `kCoinWords` would also add the
    // USD and QVX ones. The closing `true` lets a coin find the entry with no pair needed.
    t.other << item("icons/asset-option-icon.svg", "ASSET_TXT", MoreAction::asset,
                    keys({"COINS", "MORE_OPTIONS_LABEL_MORE_OPTION_SEARCH_TXT", "assets", "currency"}) +
                        ok({"CRYPTO"}) +
                        keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_BTC", "MORE_OPTIONS_LABEL_HOT_FUNCTION_USTD",
                              "MORE_OPTIONS_LABEL_HOT_FUNCTION_ETH"}) +
                        ok({"MARKETS"}) + keys({"MORE_OPTIONS_LABEL_HOT_FUNCTION_MONEY"}),
                    true);
    // The key accounts_tab_verification also stands in the bank, identity, phone and email
    // entries, so its text can bring up the whole group, with bank only while its switch is on.
    t.other << item("icons/2fa-option-icon.svg", "account_security_otp_title", MoreAction::twoFactor,
                    ok({"TWO_FACTOR_AUTHENTICATION", "MFA", "AUTHENTICATOR", "OTP"}) +
                        keys({"accounts_TAB_SECURITY", "accounts_tab_verification"}));
    t.other << item(
        "icons/password-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_PASSWORD", MoreAction::password,
        ok({"SECURITY", "CREDENTIALS", "PASSWORD_RESET"}) +
            keys({"login_text", "DEVELOPERS_TOKEN_ACCESS", "account_security_change_password_form_button"}));
    t.other << item("icons/login-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_LOGINS", MoreAction::logins,
                    ok({"SECURITY", "SIGN_INS", "ACCOUNT_ACCESS", "SESSION_HISTORY"}) +
                        keys({"DEVELOPERS_TOKEN_ACCESS", "ACCOUNT_SECURITY_LOGIN_TITLE"}));
    t.other << item("icons/session-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_SESSIONS", MoreAction::sessions,
                    keys({"SESSIONS_CONTENT_TITLE"}) + ok({"LOGGED_IN", "SESSION_MANAGEMENT", "CURRENT_SESSIONS"}) +
                        keys({"LOGOUT_TITLE"}) + ok({"SECURITY"}));
    if (kit && on(kit->features.ultimateFiat))
        t.other << item("icons/bank-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_BANK", MoreAction::bank,
                        ok({"BANKING_DETAILS", "BANK_ACCOUNT", "FINANCIAL_INSTITUTION", "BANK_INFO",
                            "WITHDRAWAL_ACCOUNT", "FUND"}) +
                            keys({"WALLET_BUTTON_BASE_DEPOSIT", "WALLET_BUTTON_BASE_WITHDRAW"}) + ok({"KYC"}) +
                            keys({"accounts_tab_verification"}));
    t.other << item("icons/audio-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_AUDIO", MoreAction::audio,
                    ok({"SOUND", "AUDIO_SETTINGS", "ALERTS", "NOTIFICATIONS", "AUDIO_ALERTS", "SETTINGS"}));
    t.other << item("icons/address-option-icon.svg", "address_addresses", MoreAction::addresses,
                    ok({"WITHDRAWAL_ADDRESSES", "CRYPTO_ADDRESSES", "WALLET_ADDRESSES", "SAVED_ADDRESSES",
                        "ADDRESS_BOOK", "WHITE_LISTED", "MY"}));
    t.other << item("icons/interface-option-icon.svg", "USER_SETTINGS_TITLE_INTERFACE", MoreAction::interface,
                    ok({"UI", "USER_INTERFACE", "LAYOUT", "DESIGN", "DASHBOARD", "COLOR_THEME", "ORDER_BOOK", "DARK",
                        "LIGHT", "SETTINGS"}));
    t.other << item("icons/notification-option-icon.svg", "USER_SETTINGS_TITLE_NOTIFICATION", MoreAction::notification,
                    ok({"ALERT", "UPDATES", "REMINDERS", "NOTIFICATIONS"}) + keys({"trade_tab_posts"}) +
                        ok({"SETTINGS"}));
    t.other << item("icons/history-option-icon.svg", "USER_SETTINGS_TITLE_CHAT", MoreAction::chat,
                    ok({"MESSAGE", "LIVE_CHAT", "SETTINGS"}));
    t.other << item("icons/help-bubble.svg", "login_help", MoreAction::help,
                    ok({"SUPPORT", "CONTACT_LOWER", "EMAIL_LOWER", "RESOURCE", "GUIDES", "FAQ", "CUSTOMER_SERVICE",
                        "ASSISTANCE", "API_LOWER"}) +
                        keys({"REFER_DOCS_LINK"}));
    // Coin searchable like deposit, so naming a coin can offer both the way in and the way out.
    t.other << item("icons/withdraw-option-icon.svg", "MORE_OPTIONS_LABEL_ICONS_WITHDRAW", MoreAction::withdraw,
                    ok({"PAYOUT", "CASH_OUT", "REMOVE_FUNDS", "OUT"}) +
                        keys({"summary_withdrawal", "MORE_OPTIONS_LABEL_HOT_FUNCTION_TRANSFER"}),
                    true);
    t.other << item("icons/identity-option-icon.svg", "USER_VERIFICATION_TITLE_IDENTITY", MoreAction::identity,
                    ok({"PERSONAL_INFO", "IDENTITY_CHECK", "ID", "KYC_CAPS"}) + keys({"accounts_tab_verification"}) +
                        ok({"MY"}));
    t.other << item("icons/phone-option-icon.svg", "USER_VERIFICATION_USER_DOCUMENTATION_FORM_INFORMATION_TITLE_PHONE",
                    MoreAction::phone,
                    ok({"CONTACT"}) +
                        keys({"USER_VERIFICATION_MOBILE", "USER_VERIFICATION_PHONE_VERIFICATION",
                              "USER_VERIFICATION_USER_DOCUMENTATION_FORM_FORM_FIELDS_PHONE_NUMBER_LABEL"}) +
                        ok({"SMS", "KYC"}) + keys({"accounts_tab_verification"}) + ok({"MY"}));
    t.other << item("icons/email-option-icon.svg", "USER_VERIFICATION_TITLE_EMAIL", MoreAction::email,
                    ok({"CONTACT", "EMAIL_ADDRESS", "MAIL"}) + keys({"SUMMARY_EMAIL_VERIFICATION"}) +
                        ok({"EMAIL_CONTACT", "KYC"}) + keys({"accounts_tab_verification"}) + ok({"MY"}));
    return t;
}

} // namespace

// Builds both tables if there are none yet, so whichever list is asked for first fixes the other
// as well. The reference points into the shared store and holds until `resetTables`; copy the list
// if it must last longer.
const QList<FunctionItem>& MoreScreenConstants::hotFunctions()
{
    if (!tables())
        tables() = build();
    return tables()->hot;
}

const QList<FunctionItem>& MoreScreenConstants::otherFunctions()
{
    if (!tables())
        tables() = build();
    return tables()->other;
}

// Destroys both lists, so references handed out earlier must not be used after this. The next call
// of either getter builds anew from the kit held at that moment.
void MoreScreenConstants::resetTables()
{
    tables().reset();
}

} // namespace mirvex
