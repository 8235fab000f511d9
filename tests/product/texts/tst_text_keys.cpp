#include "test_registry.h"
#include "text_key_scanner.h"

#include "core/managers/localisation/app_localizations.h"

#include <QDirIterator>
#include <QFile>
#include <QTest>

using namespace mirvex;
using mirvex::test::TextKeyScanner;

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Key-shaped names in the code that are no screen texts.
TextKeyScanner productScanner()
{
    TextKeyScanner scanner;
    // Settings of the environment file, and the ones it may leave out.
    const QStringList envLines = readText(QStringLiteral(MIRVEX_SOURCE_DIR "/assets/.env")).split(QLatin1Char('\n'));
    for (const QString& line : envLines) {
        const QString name = line.section(QLatin1Char('='), 0, 0).trimmed();
        if (!name.isEmpty() && !name.startsWith(QLatin1Char('#')))
            scanner.ignore(name);
    }
    for (const char* name :
         {"ASSET_LOGO_DARK", "ASSET_LOGO_LIGHT", "CREDIT_CARD_PLUGIN", "FIREBASE_API_KEY", "FIREBASE_APP_ID",
          "FIREBASE_AUTH_DOMAIN", "FIREBASE_MEASUREMENT_ID", "FIREBASE_MESSAGING_SENDER_ID", "FIREBASE_PROJECT_ID",
          "FIREBASE_STORAGE_BUCKET",
          // request flags and counters
          "requires_auth", "retry_count", "order_id", "show_custom_in_app_error_screen", "show_in_app_error_dialog",
          // audio cues, store names, notification channel, process events and arguments
          "cancel_order", "limit_order_placed", "order_hit", "orderbook_click", "public_sale", "string_cache",
          "default_channel", "terminate_app", "woke_up", "web_view_title_bar",
          // kit icon keys asked for by name
          "SIDEBAR_ACCOUNT_INACTIVE",
          // keys of the payment plug-in's bank and fee settings
          "account_name", "account_number", "bank_name", "min_withdrawal_amount", "withdrawal_fee",
          // the same for the national-currency deposit plug-in, and the card plug-in's fields and settings
          "jibit_payid", "vandar_unique", "max_deposit_amount", "min_deposit_amount", "payment_method_id", "quote_id",
          "CARD_CHECKOUT_HOST", "CARD_FIAT_ICON_HOST",
          // a bare text shown as written, and the phone form's failure marker
          "ADS", "custom_error"})
        scanner.ignore(QString::fromLatin1(name));
    return scanner;
}

// Every key the code under src/ hands to the translation table, with a file that uses it.
QHash<QString, QString> keysInSources(const TextKeyScanner& scanner)
{
    QHash<QString, QString> keys;
    QDirIterator it(QStringLiteral(MIRVEX_SOURCE_DIR "/src"), {"*.qml", "*.cpp", "*.h"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString source = readText(path);
        const QSet<QString> found =
            path.endsWith(QLatin1String(".qml")) ? scanner.scanQml(source) : scanner.scanCpp(source);
        for (const QString& key : found)
            keys.insert(key, path.mid(qstrlen(MIRVEX_SOURCE_DIR) + 1));
    }
    return keys;
}

} // namespace

class TestTextKeys : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void scannerFindsEveryCallForm_data()
    {
        QTest::addColumn<bool>("qml");
        QTest::addColumn<QString>("source");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("qml tr") << true << R"(text: Translations.tr("login_text", [x]))" << QStringList{"login_text"};
        QTest::newRow("qml translate") << true << R"(text: root.translate( "Sure"))" << QStringList{"Sure"};
        QTest::newRow("qml replace") << true << R"(Translations.replaceFirstReplaced("a_b", v))" << QStringList{"a_b"};
        QTest::newRow("qml properties") << true
                                        << "text: \"copy_success_text\"\nhintText: \"search_txt\"\n"
                                           "titleKey: \"step_one\"\nsubtitleButtonText: \"go_on\"\n"
                                           "text: root.on ? \"otp_title\" : \"SKIP\""
                                        << QStringList{"SKIP",      "copy_success_text", "go_on",
                                                       "otp_title", "search_txt",        "step_one"};
        QTest::newRow("qml plain texts and other properties")
            << true << "text: \"Exit\"\nsource: \"images/a_b.svg\"\nobjectName: \"phone_error\"" << QStringList{};
        QTest::newRow("cpp literals") << false
                                      << R"(return {QStringLiteral("server_error"), u"ONE_WEEK"_s, QLatin1String("x"),
                                                   QStringLiteral("BTC_ICON"), QStringLiteral("requires_auth")};)"
                                      << QStringList{"ONE_WEEK", "server_error"};
    }
    void scannerFindsEveryCallForm()
    {
        QFETCH(bool, qml);
        QFETCH(QString, source);
        QFETCH(QStringList, keys);
        TextKeyScanner scanner;
        scanner.ignore(QStringLiteral("requires_auth"));
        QStringList found = (qml ? scanner.scanQml(source) : scanner.scanCpp(source)).values();
        found.sort();
        QCOMPARE(found, keys);
    }

    // A key without English text shows "NOT FOUND" in every language.
    void everyKeyOfTheCodeHasEnglishText()
    {
        const QHash<QString, QString> keys = keysInSources(productScanner());
        QVERIFY(keys.size() > 100);
        const AppLocalizations::Table english = AppLocalizations::shippedTable(Languages::en);
        QStringList missing;
        for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
            if (english.value(it.key().toLower()).trimmed().isEmpty())
                missing << it.key() + QStringLiteral(" (") + it.value() + QLatin1Char(')');
        }
        missing.sort();
        QVERIFY2(missing.isEmpty(),
                 qPrintable(QStringLiteral("keys without English text:\n") + missing.join(QLatin1Char('\n'))));
    }
};

MIRVEX_TEST(TestTextKeys)
#include "tst_text_keys.moc"
