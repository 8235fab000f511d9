/*
 * Compares the text table of each shipped language with the English one, one test row per
 * language. A first pass follows the English keys and looks for missing, blank, untranslated or
 * wrongly filled texts; a second follows the language's own keys and looks for ones English does
 * not know. Two allow-lists name the keys whose text may equal English, and a suffix lookup tells
 * plural forms from plain keys. The findings gather in one list that is checked at the very end,
 * so one run shows them together.
 */
#include "test_registry.h"

#include "core/managers/localisation/app_localizations.h"

#include <QRegularExpression>
#include <QTest>

using namespace mirvex;

namespace {

// The placeholders of a text in order of appearance: "{", one character, "}". They are filled in that order, so a
// translation must keep the order of English, or the values would change places.
QStringList placeholders(const QString& text)
{
    // Exactly one character may stand between the braces: "{0}" matches, "{10}" does not and is
    // left to braceWords(). In "{{0}}" the inner "{0}" is found, because the character itself
    // can't be a brace.
    static const QRegularExpression placeholder(QStringLiteral("\\{[^{}]\\}"));
    QStringList found;
    // Matches come from left to right and repeats are kept, so "{1} of {0}" gives ["{1}", "{0}"]
    // and "{0}, {0}" gives two entries. Comparing two such lists therefore checks number and order
    // at once.
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// Other braces, such as "{count}", are replaced by the screen itself and must stay as they are.
QStringList braceWords(const QString& text)
{
    // Two characters at least, so this pattern and the one in placeholders() never claim the same
    // braces. An empty "{}" matches neither of them.
    static const QRegularExpression word(QStringLiteral("\\{[^{}]{2,}\\}"));
    QStringList found;
    for (auto it = word.globalMatch(text); it.hasNext();)
        found << it.next().captured();
    return found;
}

// Texts that read the same in every language: names, codes, units and links.
const QSet<QString>& sameEverywhere()
{
    // Filled once by the lambda on the first call; later calls get a reference to the same set.
    // Being listed only lifts the check for left-over English: the key must still exist, have a
    // text and keep its placeholders.
    static const QSet<QString> keys = [] {
        QSet<QString> out;
        for (const char* key : {"app_title",
                                "help_telegram_link",
                                "account_security_otp_content_app_store",
                                "account_security_otp_content_google_play",
                                "account_security_otp_content_google_authenticator",
                                "more_options_label_icons_api",
                                "more_options_label_icons_p2p",
                                "more_options_label_other_functions_pnl",
                                "more_options_label_other_functions_mfa",
                                "more_options_label_other_functions_otp",
                                "more_options_label_other_functions_sms",
                                "more_options_label_other_functions_kyc_caps",
                                "more_options_label_other_functions_kyc",
                                "more_options_label_other_functions_id",
                                "more_options_label_other_functions_ui",
                                "more_options_label_other_functions_faq",
                                "more_options_label_other_functions_api_lower",
                                "developers_tokens_popup_api_key_label",
                                "developer_section_title",
                                "developers_tokens_table_api_key",
                                "user_verification_dominican_rnc_number",
                                "ip",
                                "ok",
                                "amount_format",
                                "deposit_to_wallet",
                                "summary_7d",
                                "summary_1d"})
            out.insert(QString::fromLatin1(key));
        return out;
    }();
    return keys;
}

// Words that a language shares with English (checked by hand, one language at a time).
QSet<QString> sameInLanguage(const QString& code)
{
    // Keyed by the code that LanguagesHelpers::name() gives, since the test passes that in. A key
    // belongs here only if its translation is rightly the same as the English text; the same key
    // stays checked in the languages that don't list it.
    static const QHash<QString, QStringList> words{
        // Trading words German shares with English: wallet, order, asset, coin, chart, limit, spread, ...
        {QStringLiteral("de"),
         {"accounts_tab_assets",
          "accounts_tab_wallet",
          "address_assets",
          "address_check_confirm_name",
          "address_name",
          "address_name_address_asset",
          "address_name_address_field_label",
          "address_name_address_tag",
          "asset",
          "asset_name",
          "asset_txt",
          "assets",
          "code",
          "coin",
          "coins",
          "developers_tokens_table_name",
          "explorer",
          "highlights_asset",
          "highlights_switch_label",
          "link",
          "markets_table_asset",
          "max_buy_crypto_limit",
          "min_buy_crypto_limit",
          "more_options_label_icons_audio",
          "more_options_label_icons_bank",
          "more_options_label_icons_limits",
          "orderbook_spread",
          "orders",
          "ping",
          "pro_trade",
          "status",
          "summary_account_assets",
          "tag",
          "trade_tab_chart",
          "trade_tab_orders",
          "transaction_history_trades",
          "types_limit",
          "types_market",
          "user_verification_title_bank",
          "wallet_tab_wallet",
          "wallet_title",
          "website"}},
        // Spanish: error, total, the memo tag, spread, post only, stops, coin names among the search words
        {QStringLiteral("es"),
         {"address_name_address_tag", "cumulative_amount_symbol", "error_text", "more_options_label_hot_function_btc",
          "more_options_label_hot_function_eth", "more_options_label_hot_function_swap",
          "more_options_label_hot_function_ustd", "more_options_label_icons_audio",
          "more_options_label_other_functions_algo", "more_options_label_other_functions_bot",
          "more_options_label_other_functions_fiat", "orderbook_spread", "ping", "post_only", "stops", "tag",
          "tag_optional", "total_balance"}},
        // French words spelled as in English: session, type, source, notifications, support, ...
        {QStringLiteral("fr"),
         {"address_name_address_tag",
          "calculate_max",
          "code",
          "cumulative_amount_symbol",
          "destination",
          "developers_tokens_table_secret",
          "more_options_label_hot_function_affiliation",
          "more_options_label_hot_function_bonus",
          "more_options_label_hot_function_btc",
          "more_options_label_hot_function_eth",
          "more_options_label_hot_function_swap",
          "more_options_label_hot_function_usd",
          "more_options_label_hot_function_ustd",
          "more_options_label_icons_audio",
          "more_options_label_icons_sessions",
          "more_options_label_other_functions_algo",
          "more_options_label_other_functions_assistance",
          "more_options_label_other_functions_bot",
          "more_options_label_other_functions_commission",
          "more_options_label_other_functions_contact",
          "more_options_label_other_functions_contact_lower",
          "more_options_label_other_functions_crypto",
          "more_options_label_other_functions_design",
          "more_options_label_other_functions_dollar",
          "more_options_label_other_functions_fiat",
          "more_options_label_other_functions_gains",
          "more_options_label_other_functions_guides",
          "more_options_label_other_functions_maximum",
          "more_options_label_other_functions_message",
          "more_options_label_other_functions_notifications",
          "more_options_label_other_functions_performance",
          "more_options_label_other_functions_restrictions",
          "more_options_label_other_functions_support",
          "more_options_label_other_functions_transactions",
          "orderbook_spread",
          "ping",
          "post_only",
          "qr_code",
          "quick_trade_component_footer_text_1",
          "refer_docs_link",
          "session",
          "sessions_history_title",
          "stops",
          "tag",
          "type",
          "user_settings_title_interface",
          "user_settings_title_notification",
          "user_verification_mobile",
          "wallet_tab_transactions"}},
        // Indonesian exchanges say deposit, market, limit, order, email, tag
        {QStringLiteral("id"),
         {"address_name_address_tag",
          "cumulative_amount_symbol",
          "deposit",
          "explorer",
          "form_fields_email_label",
          "min_buy_crypto_limit",
          "more_options_label_hot_function_bonus",
          "more_options_label_hot_function_btc",
          "more_options_label_hot_function_eth",
          "more_options_label_hot_function_swap",
          "more_options_label_hot_function_transfer",
          "more_options_label_hot_function_ustd",
          "more_options_label_icons_audio",
          "more_options_label_icons_bank",
          "more_options_label_icons_deposit",
          "more_options_label_other_functions_algo",
          "more_options_label_other_functions_bot",
          "more_options_label_other_functions_email_lower",
          "more_options_label_other_functions_fiat",
          "more_options_label_other_functions_log",
          "orderbook_spread",
          "ping",
          "post_only",
          "status",
          "tag",
          "tag_optional",
          "total_balance",
          "types_limit",
          "types_market",
          "types_values_limit",
          "types_values_market",
          "user_verification_title_bank",
          "user_verification_title_email",
          "wallet_button_base_deposit",
          "wallet_orders_singular"}},
        // Japanese traders write ping in Latin letters
        {QStringLiteral("ja"), {"ping"}},
        // Portuguese: status, link, interface, the memo tag, spread, post only, coin names among the search words
        {QStringLiteral("pt"),
         {"address_name_address_tag",
          "cumulative_amount_symbol",
          "link",
          "more_options_label_hot_function_btc",
          "more_options_label_hot_function_eth",
          "more_options_label_hot_function_swap",
          "more_options_label_hot_function_ustd",
          "more_options_label_icons_logins",
          "more_options_label_other_functions_algo",
          "more_options_label_other_functions_fiat",
          "more_options_label_other_functions_layout",
          "more_options_label_other_functions_log",
          "orderbook_spread",
          "ping",
          "post_only",
          "qr_code",
          "status",
          "stops",
          "tag",
          "tag_optional",
          "total_balance",
          "user_settings_title_interface"}},
        // Turkish: coin, limit, transfer, bonus, coin names among the search words
        {QStringLiteral("tr"),
         {"coin", "coins", "min_buy_crypto_limit", "more_options_label_hot_function_bonus",
          "more_options_label_hot_function_btc", "more_options_label_hot_function_eth",
          "more_options_label_hot_function_swap", "more_options_label_hot_function_transfer",
          "more_options_label_hot_function_ustd", "more_options_label_other_functions_algo",
          "more_options_label_other_functions_bot", "ping", "types_limit", "types_values_limit"}},
        // Vietnamese exchanges keep these trading words in English
        {QStringLiteral("vi"),
         {"address_name_address_tag", "coin", "coins", "form_fields_email_label", "more_options_label_hot_function_btc",
          "more_options_label_hot_function_eth", "more_options_label_hot_function_ustd",
          "more_options_label_other_functions_bot", "more_options_label_other_functions_email_lower", "ping", "tag",
          "tag_optional", "user_verification_title_email"}},

    };
    QSet<QString> out;
    // A language without an entry yields an empty list and so an empty set, which leaves just the
    // keys of sameEverywhere() exempt for it.
    for (const QString& key : words.value(code))
        out.insert(key);
    return out;
}

// The plural categories of Unicode CLDR, written as key endings. None of them is the end of
// another, so at most one fits a key and their order here doesn't matter.
const char* const kPluralSuffixes[] = {"_zero", "_one", "_two", "_few", "_many", "_other"};

// The English key a plural form belongs to, or "" when the key names no plural form.
QString pluralBase(const QString& key, const AppLocalizations::Table& english)
{
    // The suffix alone proves nothing, as a plain key may end the same way. "minutes_two" belongs
    // to "minutes" only if English has "minutes"; "level_one" without a "level" in English is an
    // ordinary key. endsWith() comes first and so guarantees that chopped() never removes more
    // than the key holds.
    for (const char* suffix : kPluralSuffixes) {
        const QString s = QString::fromLatin1(suffix);
        if (key.endsWith(s) && english.contains(key.chopped(s.size())))
            return key.chopped(s.size());
    }
    return {};
}

} // namespace

// Qt Test runs the test function once per data row and goes on after a failed one, so an
// incomplete language doesn't hide the state of those after it.
class TestLanguageFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds this by its name, the test function's name plus "_data", and calls it first to
    // fill the rows.
    void languageFileIsComplete_data()
    {
        // The language travels as a plain int, which needs no metatype of its own, and is cast
        // back in the test.
        QTest::addColumn<int>("language");
        for (const Languages language : LanguagesHelpers::all)
            QTest::newRow(qPrintable(LanguagesHelpers::name(language))) << static_cast<int>(language);
    }

    // Every key of English, none empty, the same placeholders in the same order, and no English text left where
    // the language has a word of its own. Plural forms ("<key>_one", ...) are allowed for keys of English; a form
    // may leave out trailing placeholders ("two seconds" in words), never one before another that it keeps.
    void languageFileIsComplete()
    {
        QFETCH(int, language);
        const auto lang = static_cast<Languages>(language);
        const QString code = LanguagesHelpers::name(lang);
        // In the English row both tables are the same. Comparing them finds no difference there,
        // but the checks for blank texts and for keys shown as text still have an effect.
        const AppLocalizations::Table english = AppLocalizations::shippedTable(Languages::en);
        const AppLocalizations::Table texts = AppLocalizations::shippedTable(lang);
        // With an empty or cut-off English table the first loop would have little or nothing to
        // check and the test would pass. The number is a floor and not the exact count, so adding
        // keys needs no change here.
        QVERIFY(english.size() > 900);
        const QSet<QString> same = sameEverywhere() + sameInLanguage(code);
        // Three Latin letters in a row count as a word. A text like "24h" or "{0} %" may equal
        // English without being listed, while "USDT" has four letters and needs an allow-list
        // entry.
        static const QRegularExpression latinWord(QStringLiteral("[A-Za-z]{3,}"));

        // Problems are collected instead of verified one by one, because QVERIFY leaves the test
        // function at the first failure.
        QStringList problems;
        for (auto it = english.cbegin(); it != english.cend(); ++it) {
            const QString& key = it.key();
            // Only keys whose base is in English too are skipped. A key that merely ends in "_one"
            // gets an empty base and is required like the rest.
            if (!pluralBase(key, english).isEmpty())
                continue; // a plural form: each language has the forms its own rules need
            // Going on to the next key matters: value() would return an empty text for the missing
            // key, and it would be reported again as empty and perhaps for its placeholders.
            if (!texts.contains(key)) {
                problems << QStringLiteral("missing: ") + key;
                continue;
            }
            const QString text = texts.value(key);
            // Blanks alone count as empty. There is no "continue" here, so one key can appear in
            // the list for several reasons.
            if (text.trimmed().isEmpty())
                problems << QStringLiteral("empty: ") + key;
            // A key for its own text would show the user the key ("START_DATE").
            if (key.contains(QLatin1Char('_')) && text.compare(key, Qt::CaseInsensitive) == 0)
                problems << QStringLiteral("key as text: ") + key;
            // For English "{0} of {1}" a translation "{1} / {0}" gives ["{1}", "{0}"] against
            // ["{0}", "{1}"] and is reported, although both values are present.
            if (placeholders(text) != placeholders(it.value()))
                problems << QStringLiteral("placeholders: ") + key + QStringLiteral(" = ") + text;
            // The words inside the braces must match to the letter: a "{count}" that was
            // translated along with the text would no longer be found by the screen that replaces
            // it.
            if (braceWords(text) != braceWords(it.value()))
                problems << QStringLiteral("braces: ") + key + QStringLiteral(" = ") + text;
            // English is left out because it would match itself on each key. The comparison is
            // exact, so a text that differs from English just in its capitals passes. "Wallet"
            // left under a key that neither list names is reported.
            if (lang != Languages::en && text == it.value() && text.contains(latinWord) && !same.contains(key))
                problems << QStringLiteral("English: ") + key + QStringLiteral(" = ") + text;
        }
        // The other direction: what the language has beyond English is either a plural form its
        // own grammar needs or a key that nothing in English backs, such as a misspelt one.
        for (auto it = texts.cbegin(); it != texts.cend(); ++it) {
            if (english.contains(it.key()))
                continue;
            const QString base = pluralBase(it.key(), english);
            // mid() cuts the base's placeholders to the number the form has. With a base of "{0}
            // {1}", a form with "{0}" passes, one with only "{1}" fails as ["{0}"] differs from
            // ["{1}"], and one with three fails because the cut list stays at two. A form without
            // placeholders compares two empty lists and passes.
            if (base.isEmpty())
                problems << QStringLiteral("unknown key: ") + it.key();
            else if (placeholders(english.value(base)).mid(0, placeholders(it.value()).size()) !=
                     placeholders(it.value()))
                problems << QStringLiteral("plural placeholders: ") + it.key() + QStringLiteral(" = ") + it.value();
        }
        // Keeps the allow-lists in step with English: a key that was renamed or removed there has
        // to leave the lists too. An entry of sameEverywhere() that names no key fails in each
        // language's row.
        for (const QString& key : same) {
            if (english.contains(key))
                continue;
            problems << QStringLiteral("allow-list names no key: ") + key;
        }
        // A QSet has no fixed order, so without sorting the output could change from run to run.
        // Sorting also groups the lines by kind, as each starts with its kind.
        problems.sort();
        QVERIFY2(problems.isEmpty(), qPrintable(code + QStringLiteral(":\n") + problems.join(QLatin1Char('\n'))));
    }
};

MIRVEX_TEST(TestLanguageFiles)
#include "tst_language_files.moc"
