/*
 * Checks the settings view model without loading a page: how edits gather in a working copy, how a
 * save sends them to the simulated exchange, which languages are offered and when the cue switches
 * react. Before each test, init opens a session on the exchange, wraps the real service in one
 * that notes its calls and builds the view model with callbacks that only record what the app
 * would be told. A test edits the model and runs saveSection, which waits for the save to end. It
 * then compares the noted calls, the request the exchange received, the recorded callbacks and the
 * model's saved and edited states.
 */
#include "../../core/navigation/fake_dialog_builder.h"
#include "../../core/network/async_result.h"
#include "sim_test_session.h"
#include "test_base.h"
#include "test_registry.h"

#include "features/settings/model/settings_options.h"
#include "features/settings/service/settings_service.h"
#include "features/settings/view_model/settings_view_model.h"

#include <QSignalSpy>

using namespace mirvex;
using namespace mirvex::test;

namespace {

namespace json = boost::json;

// The exchange's record is read and its next failure is set under this path, so it must match the
// path the service requests.
constexpr const char* kSettingsPath = "/api/v2/user/settings";
constexpr const char* kUsernamePath = "/api/v2/user/username";

// The exchange's service, noting the order of the calls.
class RecordingSettingsService : public ISettingsService
{
public:
    // Wraps a real service instead of replacing it, so the requests still reach the exchange.
    explicit RecordingSettingsService(std::shared_ptr<ISettingsService> inner) : m_inner(std::move(inner)) {}
    QStringList calls;

    // A plain function that hands on the inner task, not a coroutine. The name is therefore noted
    // at the moment of the call, even if the exchange then refuses the request.
    QCoro::Task<ResponseModel<GetUserResponse>> updateSettings(Settings settings, CancelTokenPtr cancel) override
    {
        calls.append(QStringLiteral("settings"));
        return m_inner->updateSettings(std::move(settings), std::move(cancel));
    }
    QCoro::Task<ResponseModel<AnyModel>> updateUsername(QString username, CancelTokenPtr cancel) override
    {
        calls.append(QStringLiteral("username"));
        return m_inner->updateUsername(std::move(username), std::move(cancel));
    }

private:
    std::shared_ptr<ISettingsService> m_inner;
};

// The demo user's settings, with the device's lock on and the quote cue off.
Settings lockedSettings(bool usernameSet)
{
    Settings s;
    // With false the username can still be set, which is where usernameComesFirst starts.
    s.chat = Chat{usernameSet};
    s.audio = Audio{};
    // Off here so that settingsBodyLeavesTheDeviceLock can see it arrive as true after an edit to
    // another cue.
    s.audio->getQuoteQuickTrade = false;
    s.language = QStringLiteral("en");
    // The baseline for the edit checks: choosing dark or 20 again changes nothing, while white or
    // 5 makes an edit.
    s.interfaceSettings = Interface{QStringLiteral("dark"), 20};
    s.notification = NotificationItem{true, true, true};
    // The lock and the pin are filled in so that their absence from the request body shows they
    // were left out, not that they were empty.
    s.requiresLocalAuth = true;
    s.pin = QStringLiteral("$argon2id$v=19$stored");
    return s;
}

} // namespace

// The settings' working copy and its save against the simulated exchange, the language table and the cue gate.
class TestSettingsViewModel : public TestBase
{
    Q_OBJECT

    SimTestSession m_s;
    std::shared_ptr<RecordingSettingsService> m_service;
    std::unique_ptr<SettingsViewModel> m_vm;
    // The kit's language codes as the view model gets them, read through a callback at each
    // request.
    QString m_validLanguages = QStringLiteral("en,fa,de");
    // This list and the two below record what the callbacks received, in order. They stay empty
    // when a save tells the app nothing.
    QStringList m_appliedLanguages;
    QStringList m_appliedThemes;
    QList<GetUserResponse> m_appliedUsers;

    // Expects a count even for a path that has had no call: usernameComesFirst compares it with 0,
    // and a missing key would make at() throw.
    int calls(const char* path)
    {
        return static_cast<int>(m_s.sim.lastCall(QString::fromLatin1(path)).at("count").as_int64());
    }

    // A test may call this again to replace the view model from init. The settings go in both as
    // the model's own and inside the user. themeFlagMs sets how long themeUpdated stays raised
    // after a theme is saved.
    void makeViewModel(const Settings& settings, int themeFlagMs = 1000)
    {
        SettingsViewModel::Dependencies deps;
        deps.service = m_service;
        deps.validLanguages = [this] { return std::optional(m_validLanguages); };
        deps.applyLanguage = [this](const QString& code) { m_appliedLanguages.append(code); };
        deps.applyTheme = [this](const QString& theme) { m_appliedThemes.append(theme); };
        deps.applyUser = [this](const GetUserResponse& user) { m_appliedUsers.append(user); };
        deps.themeFlagMs = themeFlagMs;
        GetUserResponse user;
        user.username = QStringLiteral("dana");
        user.settings = settings;
        // The new view model is fully built before the assignment destroys the previous one.
        m_vm = std::make_unique<SettingsViewModel>(deps, settings, QStringLiteral("dana"), user);
    }

    // Gives nullopt for an accepted save, the refusal's message for a refused one, and "did not
    // finish" when the task fails or takes longer than 20 seconds. Comparing with nullopt thus
    // checks both that the save ended and that it was accepted.
    std::optional<QString> saveSection(int option)
    {
        auto saving = startTask(m_vm->save(option));
        // Waiting this way keeps the event loop running, so replies can arrive. The error is
        // looked at only once the task is done, and the value only when there was no error.
        if (!QTest::qWaitFor([&] { return saving->done; }, 20000) || saving->error)
            return QStringLiteral("did not finish");
        return *saving->value;
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        QVERIFY(m_s.start());
    }
    void init()
    {
        TestBase::init();
        // Comes before the lines below, which use the session's navigation and network.
        QVERIFY(m_s.begin(storeDir()));
        m_s.navigation->dialogs = std::make_shared<FakeDialogBuilder>();
        QVERIFY(m_s.storeToken());
        m_service = std::make_shared<RecordingSettingsService>(std::make_shared<SettingsService>(m_s.network));
        // The test object is shared by all test functions, so whatever a test may have changed is
        // set back here.
        m_validLanguages = QStringLiteral("en,fa,de");
        m_appliedLanguages.clear();
        m_appliedThemes.clear();
        m_appliedUsers.clear();
        makeViewModel(lockedSettings(false));
    }
    void cleanup()
    {
        // Taken down from the user to the used: the view model holds the service, and the service
        // works on the session's network.
        m_vm.reset();
        m_service.reset();
        m_s.end();
        TestBase::cleanup();
    }

    // Runs first: the exchange keeps the username once set. A refused username stops the save before the
    // settings; an accepted one goes before them.
    void usernameComesFirst()
    {
        QVERIFY(m_vm->usernameEditable());
        m_vm->setUsername(QStringLiteral("Da na"));
        // The blank in the name does not disable the save, so the refused name does get as far as
        // the service.
        QVERIFY(m_vm->canSave());
        QCOMPARE(saveSection(SettingsOptions::Chat), std::optional<QString>(QStringLiteral("Invalid username")));
        QCOMPARE(m_service->calls, QStringList{QStringLiteral("username")});
        // The noted calls show that the settings were not asked for after the refusal, and the
        // exchange's own count confirms that no such request arrived.
        QCOMPARE(calls(kSettingsPath), 0);
        QVERIFY(m_vm->canSave());
        QCOMPARE(m_vm->editedUsername(), QStringLiteral("Da na"));

        // Emptied so that the next comparison sees only the calls of the second save.
        m_service->calls.clear();
        m_vm->setUsername(QStringLiteral("dana_01"));
        QCOMPARE(saveSection(SettingsOptions::Chat), std::nullopt);
        QCOMPARE(m_service->calls, (QStringList{QStringLiteral("username"), QStringLiteral("settings")}));
        QCOMPARE(m_vm->savedUsername(), QStringLiteral("dana_01"));
        QVERIFY(!m_vm->usernameEditable());
        QVERIFY(!m_vm->canSave());
        // The list was not emptied between the two saves, so one entry also shows that the refused
        // save applied no user.
        QCOMPARE(m_appliedUsers.size(), 1);
        QCOMPARE(m_appliedUsers.first().username, std::optional<QString>(QStringLiteral("dana_01")));
        // Another section's button sends no username.
        m_service->calls.clear();
        // All three notification switches start on, so this is a real edit and gives the save
        // something to send.
        m_vm->confirmToggle(false);
        QCOMPARE(saveSection(SettingsOptions::Notification), std::nullopt);
        QCOMPARE(m_service->calls, QStringList{QStringLiteral("settings")});
    }

    // The body carries the six groups only, with the quote cue switched on by the edit.
    void settingsBodyLeavesTheDeviceLock()
    {
        m_vm->audioToggle(static_cast<int>(AudioCuesItem::publicTrade), false);
        QVERIFY(m_vm->canSave());
        QCOMPARE(saveSection(SettingsOptions::AudioCue), std::nullopt);
        // The exchange's record holds the request body as text, so the body is parsed separately
        // from the record.
        const json::object call = m_s.sim.lastCall(QString::fromLatin1(kSettingsPath));
        QCOMPARE(call.at("method").as_string(), "PUT");
        const json::object body = json::parse(call.at("body").as_string()).as_object();
        QVERIFY(!body.contains("requiresLocalAuth"));
        QVERIFY(!body.contains("pin"));
        // One cue was edited, yet all six groups must be sent. The names are those used in the
        // request, such as "interface" for the interfaceSettings field.
        for (const char* group : {"chat", "risk", "audio", "language", "interface", "notification"})
            QVERIFY2(body.contains(group), group);
        // The edit touched only the public trade cue. The quote cue started as false in
        // lockedSettings and must still arrive as true, because audioToggle turns it on.
        QCOMPARE(body.at("audio").at("get_quote_quick_trade").as_bool(), true);
        QCOMPARE(body.at("audio").at("public_trade").as_bool(), false);
        QVERIFY(!m_vm->canSave());
        QCOMPARE(m_vm->savedSettings().audio->publicTrade, false);
    }

    // A refused save keeps the edits and the button.
    void failedSaveKeepsTheWorkingCopy()
    {
        m_vm->updateOrderbookValue(QStringLiteral("5"));
        // The next request to this path is answered with status 400, and the message in its body
        // is what saveSection must return.
        m_s.sim.failNext(QString::fromLatin1(kSettingsPath), 400, R"({"message":"Invalid settings"})");
        QCOMPARE(saveSection(SettingsOptions::Interface), std::optional<QString>(QStringLiteral("Invalid settings")));
        QVERIFY(m_vm->canSave());
        QCOMPARE(m_vm->orderBookLevel(), QStringLiteral("5"));
        // The two states now differ: the working copy has 5, while the saved settings still have
        // 20.
        QCOMPARE(m_vm->savedSettings().interfaceSettings->orderBookLevels, std::optional<qint64>(20));
        QVERIFY(m_appliedUsers.isEmpty());
    }

    // The app follows a saved language only when it is one of its own; the exchange gets it either way.
    void savedLanguageReachesTheApp_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("applied");
        QTest::newRow("fa") << "فارسی"
                            << "fa" << true;
        QTest::newRow("de") << "Deutsch"
                            << "de" << true;
        QTest::newRow("it") << "Italiano"
                            << "it" << false;
        // This label is in lower case and the Russian one below in upper case, so the lookup must
        // ignore case as well.
        QTest::newRow("nl") << "dutch"
                            << "nl" << false;
        QTest::newRow("ru") << "РУССКИЙ"
                            << "ru" << false;
    }
    void savedLanguageReachesTheApp()
    {
        QFETCH(QString, label);
        QFETCH(QString, code);
        QFETCH(bool, applied);
        m_vm->setLanguage(label);
        // The label is turned into its code at the edit, before any save.
        QCOMPARE(m_vm->editedSettings().language, std::optional(code));
        QCOMPARE(saveSection(SettingsOptions::Language), std::nullopt);
        const json::object body =
            json::parse(m_s.sim.lastCall(QString::fromLatin1(kSettingsPath)).at("body").as_string()).as_object();
        QCOMPARE(QString::fromUtf8(body.at("language").as_string().c_str()), code);
        QCOMPARE(m_appliedLanguages, applied ? QStringList{code} : QStringList{});
    }

    // A theme save raises the flag, so the page that is rebuilt for the new theme stays on its tab.
    void themeSaveKeepsTheInterfaceTab()
    {
        // The flag lasts 200 ms here instead of the default 1000, which is long enough for the
        // checks right after the save and short enough to see it drop.
        makeViewModel(lockedSettings(true), 200);
        m_vm->setTabBar(SettingsOptions::Interface);
        m_vm->updateTheme(QStringLiteral("dark"));
        QVERIFY(!m_vm->canSave());
        m_vm->updateTheme(QStringLiteral("white"));
        QVERIFY(m_vm->canSave());
        QCOMPARE(saveSection(m_vm->tabIndex()), std::nullopt);
        QCOMPARE(m_appliedThemes, QStringList{QStringLiteral("white")});
        QVERIFY(m_vm->themeUpdated());
        // While the flag is up, setDefault keeps the Interface tab. The same call after the flag
        // has dropped goes back to tab 0.
        m_vm->setDefault(false);
        QCOMPARE(m_vm->tabIndex(), static_cast<int>(SettingsOptions::Interface));
        QTRY_VERIFY(!m_vm->themeUpdated());
        m_vm->setDefault(false);
        QCOMPARE(m_vm->tabIndex(), 0);
    }

    // Saving one tab applies only that tab's choice: the account's stored theme and language (dark, en) stay out
    // of the app when another tab is saved.
    void saveAppliesOnlyItsOwnTab_data()
    {
        QTest::addColumn<int>("option");
        QTest::addColumn<QStringList>("themes");
        QTest::addColumn<QStringList>("languages");
        QTest::newRow("notifications") << int(SettingsOptions::Notification) << QStringList{} << QStringList{};
        QTest::newRow("audio cues") << int(SettingsOptions::AudioCue) << QStringList{} << QStringList{};
        // The language itself is not edited in this test. Saving its tab still applies the stored
        // "en", just as the interface row applies the stored "dark".
        QTest::newRow("language") << int(SettingsOptions::Language) << QStringList{} << QStringList{"en"};
        QTest::newRow("interface") << int(SettingsOptions::Interface) << QStringList{"dark"} << QStringList{};
    }
    void saveAppliesOnlyItsOwnTab()
    {
        QFETCH(int, option);
        QFETCH(QStringList, themes);
        QFETCH(QStringList, languages);
        makeViewModel(lockedSettings(true));
        // The tab is set before the edit, because a tab change would drop it.
        m_vm->setTabBar(option);
        // Every row makes this same notification edit, so only the saved option differs between
        // them.
        m_vm->confirmToggle(false);
        QCOMPARE(saveSection(option), std::nullopt);
        QCOMPARE(m_appliedUsers.size(), 1);
        QCOMPARE(m_appliedThemes, themes);
        QCOMPARE(m_appliedLanguages, languages);
        QCOMPARE(m_vm->themeUpdated(), !themes.isEmpty());
    }

    // A tab change drops the edits; equal choices and unreadable levels edit nothing.
    void editsAndTabs()
    {
        QSignalSpy changed(m_vm.get(), &SettingsViewModel::changed);
        // Four calls that must not signal a change: a level that is no number, the level already
        // set, a switch already on, and a language missing from the table.
        m_vm->updateOrderbookValue(QStringLiteral("ten"));
        m_vm->updateOrderbookValue(QStringLiteral("20"));
        m_vm->confirmToggle(true);
        m_vm->setLanguage(QStringLiteral("Klingon"));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!m_vm->canSave());
        m_vm->partialToggle(false);
        QVERIFY(m_vm->canSave());
        m_vm->setShowDangerZone(true);
        m_vm->setTabBar(SettingsOptions::AudioCue);
        QVERIFY(!m_vm->canSave());
        QVERIFY(!m_vm->showDangerZone());
        QCOMPARE(m_vm->tabIndex(), static_cast<int>(SettingsOptions::AudioCue));
        // Position 2 is the switch that partialToggle turned off above; the tab change has put it
        // back on.
        QCOMPARE(m_vm->notificationSwitches().at(2).toBool(), true);
    }

    // With "all" off the cue switches do not react, whichever way they show; "all" itself always does.
    void cueGate_data()
    {
        QTest::addColumn<int>("cue");
        QTest::addColumn<bool>("reacts");
        QTest::newRow("all") << static_cast<int>(AudioCuesItem::all) << true;
        QTest::newRow("public trade (shows off)") << static_cast<int>(AudioCuesItem::publicTrade) << false;
        QTest::newRow("placed order (shows on)") << static_cast<int>(AudioCuesItem::placedOrder) << false;
        QTest::newRow("quick trade") << static_cast<int>(AudioCuesItem::successfulQuickTrade) << false;
    }
    void cueGate()
    {
        QFETCH(int, cue);
        QFETCH(bool, reacts);
        Settings s = lockedSettings(true);
        s.audio->all = false;
        s.audio->publicTrade = false;
        makeViewModel(s);
        // Pressing for the opposite of the shown state makes each press a real change. In the
        // "all" row, off becomes on and is accepted; the placed order shows on and must stay on.
        const bool before = m_vm->audioSwitches().at(cue).toBool();
        QCOMPARE(m_vm->audioCuePressed(cue, !before), reacts);
        QCOMPARE(m_vm->audioSwitches().at(cue).toBool(), reacts ? !before : before);
        QCOMPARE(m_vm->canSave(), reacts);
        // Once "all" is on, the cue reacts.
        m_vm->audioCuePressed(static_cast<int>(AudioCuesItem::all), true);
        // In the "all" row this press turns "all" off again, which is also accepted.
        QVERIFY(m_vm->audioCuePressed(cue, !m_vm->audioSwitches().at(cue).toBool()));
    }

    // The kit's list is split at bare commas, exactly; rows come in table order.
    void offeredLanguages_data()
    {
        QTest::addColumn<QString>("valid");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("bare comma") << "en,fa" << QStringList{"en", "fa"};
        // The second piece is " fa" with its blank, which matches no code, so only "en" is left.
        QTest::newRow("blank after comma") << "en, fa" << QStringList{"en"};
        QTest::newRow("kit order ignored") << "mn,de,en" << QStringList{"en", "de", "mn"};
        // Codes in the kit's list are matched with their case, so "EN" is not offered, whereas
        // languageCode finds labels in any case.
        QTest::newRow("case kept") << "EN,fa" << QStringList{"fa"};
        QTest::newRow("empty") << "" << QStringList{};
    }
    void offeredLanguages()
    {
        QFETCH(QString, valid);
        QFETCH(QStringList, codes);
        QStringList got;
        for (const auto& row : SettingsViewModel::offeredLanguages(valid))
            got.append(row.value);
        QCOMPARE(got, codes);
        QVERIFY(SettingsViewModel::offeredLanguages(std::nullopt).isEmpty());
    }

    // Every row of the table is found by its label in any case, offered or not.
    void languageCodeOfEveryRow_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("code");
        const QList<QPair<const char*, const char*>> rows{{"English", "en"},
                                                          {"Français", "fr"},
                                                          {"Español", "es"},
                                                          {"Deutsch", "de"},
                                                          {"Italiano", "it"},
                                                          {"Português", "pt"},
                                                          {"Dutch", "nl"},
                                                          {"Türkçe", "tr"},
                                                          {"русский", "ru"},
                                                          {"한국어", "ko"},
                                                          {"日本語", "ja"},
                                                          {"中文", "zh"},
                                                          {"Bahasa Indonesia", "id"},
                                                          {"Tiếng Việt", "vi"},
                                                          {"فارسی", "fa"},
                                                          {"العربية", "ar"},
                                                          {"Монгол", "mn"}};
        // Guards the list itself: a row lost from it would otherwise only mean fewer tests.
        QCOMPARE(rows.size(), 17);
        for (const auto& [label, code] : rows) {
            const QString text = QString::fromUtf8(label);
            // Each language gives two rows, tagged for example "fr" and "fr upper", so 17
            // languages make 34 rows and the unknown label one more. QString changes case without
            // regard to the system's locale. Scripts without case, such as Korean, give the same
            // text in both rows.
            QTest::newRow(code) << text.toLower() << QString::fromLatin1(code);
            QTest::newRow(qPrintable(QStringLiteral("%1 upper").arg(QLatin1String(code))))
                << text.toUpper() << QString::fromLatin1(code);
        }
        QTest::newRow("unknown") << "Klingon" << QString();
    }
    void languageCodeOfEveryRow()
    {
        QFETCH(QString, label);
        QFETCH(QString, code);
        // An unknown label gives nullopt, which is compared as an empty string with the empty code
        // of its row.
        QCOMPARE(SettingsViewModel::languageCode(label).value_or(QString()), code);
        // Label and flag come only for offered rows (the kit offers en, fa and de).
        const bool offered = QStringList{"en", "fa", "de"}.contains(code);
        // The code is passed in upper case, so the label lookup must ignore case. The "it" row,
        // for example, has a code but must get neither label nor flag.
        QCOMPARE(m_vm->languageLabelOf(code.toUpper()).isEmpty(), !offered);
        QCOMPARE(m_vm->languageIconOf(code).isEmpty(), !offered);
    }
};

MIRVEX_TEST(TestSettingsViewModel)
#include "tst_settings_view_model.moc"
