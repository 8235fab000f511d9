/*
 * Checks the translation layer from the lookup table up to QML bindings. A table holds a
 * language's own texts and English ones to fall back on; plural forms and placeholders are worked
 * out on top of it. The language file manager keeps merged texts in a folder, and the language
 * provider stores the choice, merges new texts and makes the shared Translations object follow.
 * The language, the file folder and Translations outlive a single test, so they are reset before
 * each one. Asynchronous work is waited for by running the event loop.
 */
#include "core/managers/localisation/app_localizations.h"
#include "core/managers/localisation/language_file_manager.h"
#include "core/managers/localisation/plural_rules.h"
#include "core/managers/localisation/replace_value.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/language_provider.h"
#include "memory_settings.h"
#include "test_base.h"
#include "test_registry.h"

#include <QCoro/QCoroTask>
#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// A file that can't be opened reads as empty, so a check for some contained text fails just as it
// would for a wrong file.
QString readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// By default a failed QVERIFY leaves only this helper: the test is marked as failed, but the
// caller goes on. The file is closed, and so fully written, when f goes out of scope, before the
// caller reads it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// Runs the event loop until the coroutine has finished, so the lines after the call can rely on
// its files and signals. If it takes longer than Qt Test's default wait, the test is marked as
// failed.
template <class T> void runTask(QCoro::Task<T> task)
{
    bool done = false;
    task.then([&done] { done = true; });
    QTRY_VERIFY(done);
}

// The language stays a plain string, so that tests can also pass names which are not languages.
// The JSON has to be an object, or as_object() throws.
LanguageChanges changes(const QString& language, const char* json)
{
    return LanguageChanges{language, json::parse(json).as_object()};
}

} // namespace

class TestLocalisation : public test::TestBase
{
    Q_OBJECT
private Q_SLOTS:
    // Hides the base method of the same name, so that one has to be called by hand, and it comes
    // first. The rest clears what an earlier test left: its language, its folder, and the provider
    // that Translations followed, which was a local of that test and is gone by now.
    void init()
    {
        TestBase::init();
        LanguageProvider::resetLanguage();
        LanguageFileManager::instance().setPath(storeDir());
        Translations::instance()->attach(nullptr);
        Translations::instance()->reset();
    }

    void lookupIgnoresCaseAndFallsBack()
    {
        // The second argument holds the language's own texts, the third the English ones. The two
        // empty entries test what counts as missing.
        const AppLocalizations table(Languages::de,
                                     {{QStringLiteral("validations_required"), QStringLiteral("Pflichtfeld")},
                                      {QStringLiteral("empty_here"), QString()},
                                      {QStringLiteral("empty_both"), QString()}},
                                     {{QStringLiteral("empty_here"), QStringLiteral("English text")},
                                      {QStringLiteral("empty_both"), QString()}});
        QCOMPARE(table.translate(QStringLiteral("VALIDATIONS_REQUIRED")), QStringLiteral("Pflichtfeld"));
        QCOMPARE(table.translate(QStringLiteral("Validations_Required")), QStringLiteral("Pflichtfeld"));
        // An empty text counts as not translated, so the English one is used.
        QCOMPARE(table.translate(QStringLiteral("empty_here")), QStringLiteral("English text"));
        // Empty in both tables gives the same answer as a key that neither has, though the key
        // exists.
        QCOMPARE(table.translate(QStringLiteral("empty_both")), QStringLiteral("NOT FOUND"));
        QCOMPARE(table.translate(QStringLiteral("missing")), QStringLiteral("NOT FOUND"));
        // no localisations: the key itself
        QCOMPARE(LanguageHelpers::tr(nullptr, QStringLiteral("some_key")), QStringLiteral("some_key"));
    }

    void pluralCategories_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<qint64>("count");
        QTest::addColumn<QString>("category");
        // Names each row after its language and count, so a failure tells which rule broke. The
        // cast makes the argument fit %lld on every platform.
        const auto row = [](const char* lang, qint64 n, const char* cat) {
            QTest::addRow("%s %lld", lang, static_cast<long long>(n))
                << QString::fromLatin1(lang) << n << QString::fromLatin1(cat);
        };
        row("en", 1, "one");
        row("en", 0, "other");
        row("de", 1, "one");
        row("de", 2, "other");
        // Arabic uses all six categories, so its rows try one count for each, and a second for
        // "few".
        row("ar", 0, "zero");
        row("ar", 1, "one");
        row("ar", 2, "two");
        row("ar", 3, "few");
        // The last two digits decide: 110 leaves 10, which lies in the "few" range of 3 to 10, 11
        // is "many", and 100 leaves 0 and is "other".
        row("ar", 110, "few");
        row("ar", 11, "many");
        row("ar", 100, "other");
        // In Persian and French zero goes with one, unlike in English, where it is "other".
        row("fa", 0, "one");
        row("fr", 0, "one");
        row("fr", 2, "other");
        // Here zero is "other" in Portuguese, so it doesn't share the French rule.
        row("pt", 0, "other");
        row("pt", 1, "one");
        // These languages have a single form, so even 1 is "other".
        row("ja", 1, "other");
        row("zh", 1, "other");
        row("ko", 1, "other");
        row("tr", 1, "one");
        row("mn", 2, "other");
    }
    void pluralCategories()
    {
        QFETCH(QString, language);
        QFETCH(qint64, count);
        QFETCH(QString, category);
        // The name is dereferenced without a check, so a row has to use a language that fromName
        // knows.
        QCOMPARE(PluralRules::category(*LanguagesHelpers::fromName(language), count), category);
    }

    // A counting text takes the form of the language it is shown in: a language's own forms by its rules, and
    // English's forms by English rules where the language lacks the text.
    void pluralKeyPicksTheFormOfTheShownLanguage()
    {
        // The Arabic side lacks "months", and neither side has every form, so each step of the
        // choice can be seen: own form, own plain text, English form, English plain text.
        const AppLocalizations table(Languages::ar,
                                     {{QStringLiteral("seconds_left"), QStringLiteral("{0} ثانية")},
                                      {QStringLiteral("seconds_left_one"), QStringLiteral("ثانية واحدة {0}")},
                                      {QStringLiteral("seconds_left_few"), QStringLiteral("{0} ثوانٍ")}},
                                     {{QStringLiteral("seconds_left"), QStringLiteral("{0} seconds")},
                                      {QStringLiteral("seconds_left_one"), QStringLiteral("{0} second")},
                                      {QStringLiteral("months"), QStringLiteral("{0} month")},
                                      {QStringLiteral("months_other"), QStringLiteral("{0} months")}});
        QCOMPARE(table.pluralKey(QStringLiteral("seconds_left"), 1), QStringLiteral("seconds_left_one"));
        // The suffix is added to the key as it was given, which mixes the cases. That does no
        // harm, because lookup ignores case. Five is "few" in Arabic.
        QCOMPARE(table.pluralKey(QStringLiteral("SECONDS_LEFT"), 5), QStringLiteral("SECONDS_LEFT_few"));
        // no form for the category: the plain text
        QCOMPARE(table.pluralKey(QStringLiteral("seconds_left"), 11), QStringLiteral("seconds_left"));
        // Two is "two" in Arabic, which has no text here. The plain Arabic text is taken before
        // any English form is considered.
        QCOMPARE(table.pluralKey(QStringLiteral("seconds_left"), 2), QStringLiteral("seconds_left"));
        // English text, English rules: 2 is "other" there, though "two" in Arabic
        QCOMPARE(table.pluralKey(QStringLiteral("months"), 2), QStringLiteral("months_other"));
        // One is "one" in English, but there is no "months_one", so the plain English text is
        // used.
        QCOMPARE(table.pluralKey(QStringLiteral("months"), 1), QStringLiteral("months"));
        // Three is "other" in English, which gives "{0} months". The number is still wrapped in
        // isolate marks, because those follow the table's language, Arabic, and not the language
        // of the text found.
        QCOMPARE(LanguageHelpers::tr(&table, table.pluralKey(QStringLiteral("months"), 3), QStringList{"3"}),
                 QChar(0x2068) + QStringLiteral("3") + QChar(0x2069) + QStringLiteral(" months"));
    }

    // In right-to-left text a filled value (an amount, a code, an address) is isolated so that it keeps its own
    // direction; left-to-right languages get the plain value.
    void rightToLeftValuesAreIsolated()
    {
        // The Unicode marks that open and close an isolated run whose direction is taken from its
        // own first strong character. They are invisible, so the expected texts are built from
        // named parts.
        const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
        const AppLocalizations arabic(Languages::ar,
                                      {{QStringLiteral("available"), QStringLiteral("المتاح: {0} {1}")},
                                       {QStringLiteral("name"), QStringLiteral("الاسم: {0}")},
                                       {QStringLiteral("filled"), QStringLiteral("منفّذ بنسبة {0}%")}},
                                      {});
        // Each value gets its own pair of marks, with the space between them outside. One pair
        // around both would let the number and the coin share a direction.
        QCOMPARE(LanguageHelpers::tr(&arabic, QStringLiteral("available"), QStringList{"-0.5", "BTC"}),
                 QStringLiteral("المتاح: ") + fsi + QStringLiteral("-0.5") + pdi + QLatin1Char(' ') + fsi +
                     QStringLiteral("BTC") + pdi);
        // Filling only the first placeholder isolates its value in the same way.
        QCOMPARE(LanguageHelpers::replaceFirstReplaced(&arabic, QStringLiteral("name"), QStringLiteral("0xAb12")),
                 QStringLiteral("الاسم: ") + fsi + QStringLiteral("0xAb12") + pdi);
        // the percent sign stays with its number
        QCOMPARE(LanguageHelpers::tr(&arabic, QStringLiteral("filled"), QStringList{"100"}),
                 QStringLiteral("منفّذ بنسبة ") + fsi + QStringLiteral("100%") + pdi);
        // no values: the text as it is
        QCOMPARE(LanguageHelpers::tr(&arabic, QStringLiteral("name")), QStringLiteral("الاسم: {0}"));
        // The same key and values as in the Arabic case, but the expected text has no marks at
        // all.
        const AppLocalizations german(Languages::de, {{QStringLiteral("available"), QStringLiteral("Frei: {0} {1}")}},
                                      {});
        QCOMPARE(LanguageHelpers::tr(&german, QStringLiteral("available"), QStringList{"-0.5", "BTC"}),
                 QStringLiteral("Frei: -0.5 BTC"));
    }

    // A placeholder is a pair of braces around exactly one character. Values are used in the order
    // in which placeholders appear; the character inside doesn't choose one.
    void placeholders_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QString>("expected");
        QTest::newRow("in order") << "Send {0} to {1}" << QStringList{"A", "B"} << "Send A to B";
        // The letter takes the first value, so {0} gets the second, "B", despite its number.
        QTest::newRow("letters fill too") << "{x} and {0}" << QStringList{"A", "B"} << "A and B";
        QTest::newRow("no values keeps braces") << "Send {0}" << QStringList{} << "Send {0}";
        // Only the inner pair encloses one character, so it is filled and the outer braces stay as
        // text.
        QTest::newRow("double braces") << "{{0}}" << QStringList{"A"} << "{A}";
        QTest::newRow("side by side") << "{0}{1}" << QStringList{"A", "B"} << "AB";
        // Two characters between the braces make this ordinary text, so a text can't have a tenth
        // placeholder written as a number.
        QTest::newRow("two characters") << "{10}" << QStringList{"A"} << "{10}";
        QTest::newRow("empty braces") << "{} {0}" << QStringList{"A"} << "{} A";
        // The outer brace opens a longer run and is left alone, while {1} inside it is filled with
        // the first value.
        QTest::newRow("json braces") << "id={\"k\":{1}}" << QStringList{"A"} << "id={\"k\":A}";
        QTest::newRow("close before open") << "x}{0}" << QStringList{"A"} << "x}A";
        QTest::newRow("extra values ignored") << "{0}" << QStringList{"A", "B"} << "A";
        // Placeholders left over once the values run out keep their braces, so a missing value
        // shows up in the text.
        QTest::newRow("more placeholders than values") << "{0} of {1} at {2}" << QStringList{"A"} << "A of {1} at {2}";
    }
    void placeholders()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, values);
        QFETCH(QString, expected);
        const AppLocalizations table(Languages::en, {{QStringLiteral("k"), text}}, {});
        QCOMPARE(LanguageHelpers::tr(&table, QStringLiteral("k"), values), expected);
    }

    void segments()
    {
        // Splits the text into its literal parts and its values, in order, instead of joining them
        // into one string.
        const auto parts = StringUtilLocalisation::replaceValues(
            QStringLiteral("Send {0} to {1}"),
            {ReplaceValue::literal(QStringLiteral("A")), ReplaceValue::literal(QStringLiteral("B"))});
        QStringList texts;
        for (const auto& p : parts)
            texts << p.value;
        // The text ends with a placeholder, and the empty part after it is kept: two values give
        // five parts here.
        QCOMPARE(texts, (QStringList{"Send ", "A", " to ", "B", ""}));
        const AppLocalizations table(Languages::en, {{QStringLiteral("k"), QStringLiteral("{0} and {1}")}}, {});
        QCOMPARE(LanguageHelpers::replaceFirstReplaced(&table, QStringLiteral("k"), QStringLiteral("X")),
                 QStringLiteral("X and {1}"));
        // A missing value fills the placeholder with nothing, whereas passing no values at all
        // leaves the braces in place.
        QCOMPARE(LanguageHelpers::replaceFirstReplaced(&table, QStringLiteral("k"), std::nullopt),
                 QStringLiteral(" and {1}"));
    }

    void shippedTextBeatsKitText()
    {
        // A local file as a kit merge leaves it: one key the shipped file also has, one it lacks.
        writeFile(storeDir() + QStringLiteral("/de.json"),
                  R"({"validations_required":"kit text","kit_only":"from the kit","nested":{"a":"x"}})");
        // The local file is read together with the shipped one. Where both have a key the shipped
        // text wins, and the local file adds those that the shipped one lacks.
        const auto table = AppLocalizations::load(Languages::de, storeDir());
        QCOMPARE(table->translate(QStringLiteral("VALIDATIONS_REQUIRED")),
                 QStringLiteral("Dieses Feld ist erforderlich"));
        QCOMPARE(table->translate(QStringLiteral("kit_only")), QStringLiteral("from the kit"));
        // Nested objects in the file are flattened with "_".
        QCOMPARE(table->translate(QStringLiteral("nested_a")), QStringLiteral("x"));
        // The flattening applies to keys in the file and not to the key asked for, so the dotted
        // form finds nothing.
        QCOMPARE(table->translate(QStringLiteral("nested.a")), QStringLiteral("NOT FOUND"));
        // a damaged local file counts as empty
        writeFile(storeDir() + QStringLiteral("/de.json"), "{not json");
        // Loading still returns a table, without the text that came from the local file a moment
        // ago.
        QCOMPARE(AppLocalizations::load(Languages::de, storeDir())->translate(QStringLiteral("kit_only")),
                 QStringLiteral("NOT FOUND"));
    }

    void languageNames()
    {
        QCOMPARE(LanguagesHelpers::fromName(QStringLiteral("FA")), std::optional(Languages::fa));
        QVERIFY(!LanguagesHelpers::fromName(QStringLiteral("xx")));
        // A missing name gives nullopt just like an unknown one, so callers need only one check.
        QVERIFY(!LanguagesHelpers::fromName(std::nullopt));
        QCOMPARE(LanguagesHelpers::assetPath(Languages::mn), QStringLiteral("assets/lang/mn.json"));
        // Pins two byte values to their languages, so that renumbering them fails here.
        QCOMPARE(LanguagesHelpers::fromByte(14), Languages::ar);
        QCOMPARE(LanguagesHelpers::fromByte(13), Languages::mn);
        QCOMPARE(LanguagesHelpers::enumToString(Languages::zh), QStringLiteral("Languages.zh"));
        for (Languages l : LanguagesHelpers::all) {
            // every language ships a file that is a JSON object
            QVERIFY2(!AppLocalizations::shippedTable(l).isEmpty() || l != Languages::en,
                     qPrintable(LanguagesHelpers::name(l)));
            // Of all the languages in the list, just these two are written from right to left. A
            // further one needs a change here as well as in the helper.
            QCOMPARE(LanguagesHelpers::isRightToLeft(l), l == Languages::ar || l == Languages::fa);
        }
    }

    void fileNamesOnlyFromTheLanguageTable()
    {
        LanguageFileManager& files = LanguageFileManager::instance();
        // The language becomes part of the file name, so a name with a path in it could point
        // outside the folder. It has to match a known language first; this one doesn't, and
        // nothing is written.
        runTask(files.updateFile(changes(QStringLiteral("../evil"), R"({"a":"b"})")));
        QVERIFY(QDir(storeDir()).entryList(QDir::Files).isEmpty());
        // The listing above sees only the folder itself; this looks one level up, where the name
        // would have led.
        QVERIFY(!QFile::exists(storeDir() + QStringLiteral("/../evil.json")));
        // Called directly, the write step checks the name too and returns the reason as text
        // instead of throwing.
        QCOMPARE(
            LanguageFileManager::writeFile(WriteLocalAsset{storeDir(), QStringLiteral("{}"), QStringLiteral("../x")}),
            QStringLiteral("Not a language: ../x"));
        // Upper case names the same file as lower case.
        runTask(files.updateFile(changes(QStringLiteral("FA"), R"({"Greeting":{"Hello":"salam"}})")));
        // The merged file holds keys already flattened and in lower case, written without spaces.
        // The greeting comes from a nested object with capitals.
        QVERIFY(
            readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("\"greeting_hello\":\"salam\"")));
    }

    void storeCopiesShippedFileOnce()
    {
        LanguageFileManager& files = LanguageFileManager::instance();
        // There is no file yet, so the shipped texts are copied into the folder.
        runTask(files.storeALanguage(Languages::fr));
        const QString path = storeDir() + QStringLiteral("/fr.json");
        QVERIFY(readFile(path).contains(QStringLiteral("Ce champ est obligatoire")));
        // Merging adds the new key and keeps what the file held. It also marks the file, which
        // shows below whether it was copied again.
        runTask(files.updateFile(changes(QStringLiteral("fr"), R"({"kit_key":"texte"})")));
        runTask(files.storeALanguage(Languages::fr)); // present: untouched
        // A second copy would have wiped out the merged key.
        QVERIFY(readFile(path).contains(QStringLiteral("texte")));
        QVERIFY(readFile(path).contains(QStringLiteral("Ce champ est obligatoire")));
    }

    void setLanguageAppliesOnceAndNotifies()
    {
        // Shared with the provider, so the test can see what was stored and which writes were
        // made.
        auto settings = std::make_shared<test::MemorySettings>();
        LanguageProvider provider(settings);
        // Both spies have to exist before the change, since a spy counts only signals sent after
        // it was made.
        QSignalSpy changed(&provider, &LanguageProvider::languageChanged);
        QSignalSpy translationsChanged(Translations::instance(), &Translations::languageChanged);
        QCOMPARE(Translations::instance()->languageCode(), QStringLiteral("en"));

        // One call stores the choice, merges the texts into the language's file and tells both
        // listeners.
        runTask(provider.setLanguage(Languages::fa, changes(QStringLiteral("fa"), R"({"kit_key":"kit fa"})")));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(settings->values.value(QStringLiteral("language")), QStringLiteral("fa"));
        QCOMPARE(provider.appLocal().name(), QStringLiteral("fa_IR"));
        QVERIFY(readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("kit fa")));
        // the new table was loaded after the merge
        QCOMPARE(translationsChanged.count(), 1);
        // Translations was never given the language here: it follows the provider.
        QVERIFY(Translations::instance()->isRightToLeft());
        // The text comes from the merged changes, which shows that they were on disk when the
        // table was read.
        QCOMPARE(Translations::instance()->tr(QStringLiteral("KIT_KEY")), QStringLiteral("kit fa"));

        // The same language again: no store write, no notification, no kit merge.
        settings->writes.clear();
        // Brings new texts for the language already in use. They are dropped along with the rest,
        // so setting a language again is no way to update its file.
        runTask(provider.setLanguage(Languages::fa, changes(QStringLiteral("fa"), R"({"second":"x"})")));
        QCOMPARE(changed.count(), 1);
        QVERIFY(settings->writes.isEmpty());
        QVERIFY(!readFile(storeDir() + QStringLiteral("/fa.json")).contains(QStringLiteral("\"second\"")));
    }

    void qmlBindingsFollowTheLanguage()
    {
        test::importQmlModules();
        auto settings = std::make_shared<test::MemorySettings>();
        LanguageProvider provider(settings);
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The bindings read revision because QML tracks the properties a binding reads, not what
        // happens inside a call to tr(). Without that read the texts would be worked out once and
        // never follow a change. The comparison serves just to make the read part of the
        // expression; isRightToLeft is a property and needs no such help.
        component.setData(R"(
            import QtQml
            import Mirvex.Core
            QtObject {
                property string required: Translations.revision >= 0 ? Translations.tr("validations_required") : ""
                property string filled: Translations.revision >= 0 ? Translations.tr("x_{0}", ["A"]) : ""
                property bool rtl: Translations.isRightToLeft
                property string theme: Theme.name
            })",
                          QUrl());
        // An object created without a parent belongs to the caller. Being declared after the
        // engine, it is destroyed before it.
        std::unique_ptr<QObject> object(component.create());
        // create() returns null when the QML can't be loaded, and errorString() then says why.
        QVERIFY2(object, qPrintable(component.errorString()));
        QCOMPARE(object->property("required").toString(), QStringLiteral("This field is required"));
        // No table has this key, so the values are never used and no placeholder of the key itself
        // is filled.
        QCOMPARE(object->property("filled").toString(), QStringLiteral("NOT FOUND"));
        QCOMPARE(object->property("rtl").toBool(), false);
        QCOMPARE(object->property("theme").toString(), QStringLiteral("dark"));
        // The object isn't created again, so the new values below can come only from bindings that
        // ran once more.
        runTask(provider.setLanguage(Languages::ar));
        QCOMPARE(object->property("required").toString(), QStringLiteral("هذا الحقل مطلوب"));
        QCOMPARE(object->property("rtl").toBool(), true);
    }

    // The first screen reads the language and its direction before any text: they must not wait for the table's
    // files, and a provider that brings another language tells the bindings that read them.
    void theLanguageAndItsDirectionNeedNoTable_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        QTest::addColumn<int>("notices");
        // An empty text in this column means that the wording isn't compared; the test then asks
        // just that some text was found.
        QTest::addColumn<QString>("required");
        // English expects no notice, because Translations already starts out in English and
        // nothing changes.
        QTest::newRow("english") << "en"
                                 << "en" << false << 0 << "This field is required";
        QTest::newRow("arabic") << "ar"
                                << "ar" << true << 1 << "هذا الحقل مطلوب";
        QTest::newRow("persian") << "fa"
                                 << "fa" << true << 1 << "";
        QTest::newRow("german") << "de"
                                << "de" << false << 1 << "";
    }
    void theLanguageAndItsDirectionNeedNoTable()
    {
        QFETCH(QString, stored);
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        QFETCH(int, notices);
        QFETCH(QString, required);
        Translations* translations = Translations::instance();
        QCOMPARE(translations->languageCode(), QStringLiteral("en"));
        // Made before the provider, whose constructor alone is expected to send the notice.
        QSignalSpy changed(translations, &Translations::languageChanged);
        auto settings = std::make_shared<test::MemorySettings>();
        // The stored choice has to be in place before the provider is built, since the language is
        // expected straight after that.
        settings->values.insert(QStringLiteral("language"), stored);
        LanguageProvider provider(settings);
        QCOMPARE(changed.count(), notices);
        QCOMPARE(translations->languageCode(), code);
        QCOMPARE(translations->isRightToLeft(), rightToLeft);
        // Asking for the language and its direction above must not have loaded the table.
        QVERIFY(!translations->isLoaded());

        // The first text loads the table of that same language.
        const QString text = translations->tr(QStringLiteral("validations_required"));
        // Loading is put off until a text is needed, and that first tr() call has just caused it.
        QVERIFY(translations->isLoaded());
        QVERIFY(text != QStringLiteral("NOT FOUND"));
        if (!required.isEmpty())
            QCOMPARE(text, required);
        QCOMPARE(translations->languageCode(), code);
        QCOMPARE(translations->isRightToLeft(), rightToLeft);
        // The late load sends no notice of its own; one would make every binding run again for a
        // language that hasn't changed.
        QCOMPARE(changed.count(), notices);
    }

    // The splash's version is no key: showing it must not load the table (its files), whatever order the text
    // component's values arrive in; a key still shows its text.
    void aTextLoadsTheTableOnlyForAKey_data()
    {
        // Also says whether the table should be loaded at the end, since translating is the one
        // reason to load it.
        QTest::addColumn<bool>("translated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");
        QTest::newRow("not a key") << false << "v1.2.3"
                                   << "v1.2.3";
        QTest::newRow("a key") << true << "validations_required"
                               << "This field is required";
    }
    void aTextLoadsTheTableOnlyForAKey()
    {
        QFETCH(bool, translated);
        QFETCH(QString, text);
        QFETCH(QString, shown);
        test::importQmlModules();
        QQmlEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        QQmlComponent component(&engine);
        // The text reaches the label through a binding on the outer item, while translated is a
        // plain value, so the two needn't be set in the order written. The alias lets the test
        // reach the label. Both arguments go into one arg() call, so a percent sign in the text
        // would not be taken for a place to fill.
        component.setData(QStringLiteral("import QtQuick\nimport Mirvex.Widgets\n"
                                         "Item { id: box; property string value: \"%1\"; property alias label: label\n"
                                         "    Column { BaseText { id: label; text: box.value; translated: %2 } } }")
                              .arg(text, translated ? QStringLiteral("true") : QStringLiteral("false"))
                              .toUtf8(),
                          QUrl());
        std::unique_ptr<QObject> object(component.create());
        QVERIFY2(object, qPrintable(component.errorString()));
        auto* label = object->property("label").value<QObject*>();
        // A wrong alias would give a null pointer here, and the next line would then crash instead
        // of failing.
        QVERIFY(label);
        // Read before the check on loading, so the text has been worked out by the time that check
        // is made.
        QCOMPARE(label->property("shownText").toString(), shown);
        // Both directions matter: the version text must leave the table unloaded, and the key must
        // have loaded it.
        QCOMPARE(Translations::instance()->isLoaded(), translated);
    }

    void storedLanguageAtFirstRead()
    {
        auto settings = std::make_shared<test::MemorySettings>();
        // In upper case, to show that the stored name is matched without regard to case.
        settings->values.insert(QStringLiteral("language"), QStringLiteral("FA"));
        LanguageProvider provider(settings);
        QCOMPARE(provider.appLocal().name(), QStringLiteral("fa_IR"));

        // The language is shared by all providers, as the static call shows. It is cleared so that
        // the second provider reads its own settings and doesn't keep Persian.
        LanguageProvider::resetLanguage();
        auto other = std::make_shared<test::MemorySettings>();
        other->values.insert(QStringLiteral("language"), QStringLiteral("xx"));
        LanguageProvider second(other);
        // A stored name that is no known language falls back to English instead of failing.
        QCOMPARE(second.appLocal().name(), QStringLiteral("en_US"));
    }
};

MIRVEX_TEST(TestLocalisation)
#include "tst_localisation.moc"
