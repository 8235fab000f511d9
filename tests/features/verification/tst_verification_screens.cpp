/*
 * Drives the verification page and the mobile more menu as loaded QML screens, with mouse clicks
 * and key presses, while requests go to a simulated exchange. begin() sets up one edition in a
 * fixed order: stores, environment, services, token, kit and view models; a test then loads a
 * screen, acts on it and checks items, view model and recorded calls. User updates make a round
 * trip: the view model reports a new record, the fixture keeps it in m_user and passes it back,
 * and the page follows. Tests that cover both themes repeat the whole set-up for each, calling
 * cleanup() and init() themselves between passes.
 */
#include "../../core/navigation/fake_dialog_builder.h"
#include "../../core/network/async_result.h"
#include "../../core/network/fakes.h"
#include "features/auth/kit_branding.h"
#include "find_item.h"
#include "key_typing.h"
#include "run_task.h"
#include "screen_grabber.h"
#include "screen_services.h"
#include "sim_exchange.h"
#include "test_base.h"
#include "test_registry.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/storage/storage_keys.h"
#include "core/providers/provider_list.h"
#include "features/home/store/catalogue_store.h"
#include "features/verification/more_bar/more_bar_view_model.h"
#include "features/verification/more_bar/more_screen_constants.h"
#include "features/verification/service/verification_service.h"
#include "features/verification/view_model/phone_countdown.h"
#include "features/verification/view_model/verification_view_model.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QUrlQuery>

using namespace mirvex;
using namespace mirvex::test;

namespace {

const QUrl kVerificationScreen(QStringLiteral("qrc:/qt/qml/Mirvex/Verification/view/VerificationScreen.qml"));
const QUrl kMoreScreen(QStringLiteral("qrc:/qt/qml/Mirvex/Verification/more_bar/view/MoreBarScreen.qml"));

// The texts follow the order of the form: note, bank, holder, number. An empty note gives an empty
// string, not an unset field.
BankAccount account(const char* id, int status, const char* note, const char* bank, const char* holder,
                    const char* number)
{
    BankAccount a;
    a.id = QString::fromLatin1(id);
    a.status = status;
    a.note = QString::fromLatin1(note);
    a.bankName = QString::fromLatin1(bank);
    a.accountName = QString::fromLatin1(holder);
    a.accountNumber = QString::fromLatin1(number);
    return a;
}

void press(QQuickItem* item)
{
    QVERIFY(item);
    // A newly created item can exist before layout has given it a size; a click at its centre
    // would then miss it, so the click waits for a visible item with an area.
    QTRY_VERIFY(item->isVisible() && item->width() > 0 && item->height() > 0);
    QTest::mouseClick(item->window(), Qt::LeftButton, Qt::NoModifier, centreOf(item));
}

// Types into a field the way a user does: focus, keys.
void typeInto(QQuickItem* field, const QString& text)
{
    QVERIFY(field);
    // A composite field exposes its inner editor as the property "input". If there is none, the
    // first item found below the field is used.
    QQuickItem* input = field->property("input").value<QQuickItem*>();
    if (!input)
        input = field->findChild<QQuickItem*>(QString(), Qt::FindChildrenRecursively);
    // Taking focus does not clear the field: the keys add to the text already there.
    // orunBankForm() uses this to supply a missing last digit.
    input->forceActiveFocus();
    typeKeys(field->window(), text);
}

// A path that was never called has no "count" and gives 0. Compare a value taken before with one
// taken after, because the screen may already have called the same path.
int callCount(SimExchange& sim, const QString& path)
{
    const json::object call = sim.lastCall(path);
    const auto it = call.find("count");
    return it == call.end() ? 0 : json::value_to<int>(it->value());
}

} // namespace

// The verification page and the mobile more menu against the simulated exchange, in both themes.
class TestVerificationScreens : public TestBase
{
    Q_OBJECT

    SimExchange m_sim;
    // Applied in begin(), switched between themes by use(), and released in cleanup().
    KitBranding m_branding;
    std::shared_ptr<NetworkManager> m_network;
    std::shared_ptr<FakeDialogBuilder> m_dialogs;
    // Read once in initTestCase(), as the exchange runs for the whole class; begin() writes it
    // into each environment text.
    quint16 m_pluginPort = 0;
    // The view model asks for this through a callback, so it is independent of the stored token. A
    // test that wants a visitor sets it before begin().
    bool m_signedIn = true;
    // Given to the view model when it is created and replaced by each update it reports. Tests
    // that need particular data must fill it before the screen first asks for the view model.
    std::optional<GetUserResponse> m_user;
    // Addresses the page wanted to open; they are recorded here and nothing is launched.
    QStringList m_launched;

    // Works only after begin() has declared the view model, and not after cleanup() has cleared
    // the registry.
    VerificationViewModel* vm() { return ProviderList::instance().get<VerificationViewModel>(); }

    // The edition, its plug-in host on the simulated exchange, the stores, the registry and the kit.
    void begin(const QString& edition)
    {
        prepareScreenStores(m_sim, storeDir());
        // Lumenfold has a host key of its own here; the other editions used below, Mirvex and
        // Orun, share the second key.
        const QString host = edition == QLatin1String("Lumenfold") ? QStringLiteral("PLUGIN_HOST_LUMENFOLD")
                                                                   : QStringLiteral("PLUGIN_HOST_MIRVEX");
        // The four values go into one arg() call, which fills the places in a single pass, so a
        // percent sign inside one value cannot be taken for the next place.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=%1\nPROD_BASE=%2\n%3=https://127.0.0.1:%4\n")
                                         .arg(edition, m_sim.prodBase(), host, QString::number(m_pluginPort)));
        (void)m_sim.request("POST", QStringLiteral("/__control/verification"), R"({"reset":true})");
        MIRVEX_AWAIT(opened, StringCacheManager::instance().initStorage());
        // The returned manager is kept because VerificationService is built on it further down.
        m_network = registerScreenServices();
        m_dialogs = std::make_shared<FakeDialogBuilder>();
        // Replaces the dialog builder in the locator, so dialogs are recorded in m_dialogs for the
        // test to read and answer.
        DI::locator().registerInstance<IDialogBuilder>(m_dialogs);
        MIRVEX_AWAIT(r, AuthLocalManager::instance().initStorage());
        // The storage has to be open before the token is written, hence the two awaits in this
        // order. The token is stored for guest() too; there m_signedIn alone makes the difference.
        MIRVEX_AWAIT(token, AuthLocalManager::instance().addOrUpdate(AuthStorageKeys::tokenRes,
                                                                     TokenResponse{QStringLiteral("t-1"), {}, {}, {}}));
        QVERIFY(m_branding.apply());
        ProviderList& list = ProviderList::instance();
        list.clear();
        // The factory reads m_user, m_network and the callbacks from the fixture when it runs, not
        // when it is declared, so the fixture must still hold them whenever the view model is
        // requested.
        list.declare<VerificationViewModel>([this] {
            VerificationViewModel::Dependencies deps;
            deps.service = std::make_shared<VerificationService>(m_network);
            deps.signedIn = [this] { return m_signedIn; };
            deps.updateUser = [this](GetUserResponse user) {
                // The copy has to come before the move: the other way round m_user would receive a
                // record already moved from.
                m_user = user;
                vm()->updateData(std::move(user));
            };
            deps.launch = [this](const QString& url) {
                m_launched << url;
                // Reports the launch as successful, which is the case that leads to the follow-up
                // question in identityCheck().
                return true;
            };
            deps.reloadUser = [] {
                // Starts the request without waiting for its answer, so a test has to poll the
                // exchange to see it arrive.
                auto loading = DI::getI<IHomeService>()->getUser();
                Q_UNUSED(loading);
            };
            return new VerificationViewModel(m_user, std::move(deps));
        });
        // Without a catalogue or a home view model the menu can still show its entries and filter
        // them by text, which is what moreMenu() needs.
        list.declare<MoreBarViewModel>([] { return new MoreBarViewModel(MoreBarViewModel::Dependencies{}); });
    }

private Q_SLOTS:
    void initTestCase()
    {
        TestBase::initTestCase();
        // The exchange is started once and shared by the tests; begin() resets its verification
        // state so that one test's accounts do not reach the next.
        QVERIFY(m_sim.start());
        // The port is known only after the start; 0 would mean that the plug-in side is not
        // listening.
        m_pluginPort = m_sim.pluginPort();
        QVERIFY(m_pluginPort != 0);
    }

    void init()
    {
        TestBase::init();
        m_signedIn = true;
        // An empty record, not the absence of a user: the page is signed in but no step has any
        // data.
        m_user = GetUserResponse{};
        m_launched.clear();
        MoreScreenConstants::resetTables();
    }

    void cleanup()
    {
        // The registry goes first, because its view models use the network manager and the
        // fixture's callbacks. The fixture's own handles are dropped before the services are
        // closed, and the base class is wound up last.
        ProviderList::instance().clear();
        m_branding.release();
        m_dialogs.reset();
        m_network.reset();
        closeScreenServices();
        MoreScreenConstants::resetTables();
        TestBase::cleanup();
    }

    // The bank step of an edition with four steps: a verified and a rejected account listed in order, another
    // account may be added; the form's submission answers the new list, which the tiles follow.
    void bankOverviewAndForm()
    {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            GetUserResponse user;
            user.email = QStringLiteral("demo@sim-exchange.test");
            user.emailVerified = true;
            IDData id;
            id.status = 3;
            user.idData = id;
            // Status 3 is a verified account and status 2 a rejected one. The same two are posted
            // to the exchange below, so the list it answers after the form can grow from two to
            // three.
            user.bankAccount = {account("b1", 3, "Checking", "Banco Popular", "Ana Marte", "0001-2222"),
                                account("b2", 2, "", "Banco Norte", "Ana Marte", "0009-1111")};
            m_user = user;
            // begin() resets the exchange's verification state, so the bank list is posted after
            // it; posted earlier it would be lost. The user record, in contrast, has to be ready
            // before.
            begin(QStringLiteral("Lumenfold"));
            (void)m_sim.request("POST", QStringLiteral("/__control/verification"),
                                R"({"banks":[{"id":"b1","status":3,"note":"Checking","bank_name":"Banco Popular",)"
                                R"("account_name":"Ana Marte","account_number":"0001-2222"},)"
                                R"({"id":"b2","status":2,"bank_name":"Banco Norte","account_name":"Ana Marte",)"
                                R"("account_number":"0009-1111"}]})");
            // begin() applies the kit, so the theme is chosen after it.
            m_branding.use(theme);
            {
                // The inner block ends the grabber's life, and with it the page, before cleanup()
                // drops the view models the page is bound to.
                ScreenGrabber grabber;
                QQuickItem* root = loadOnPageBackground(grabber, kVerificationScreen, {1600, 1000});
                QVERIFY2(root, qPrintable(grabber.lastError()));
                // Index 3 is the fourth step, which this edition has; the page may need a few
                // turns of the event loop to create it.
                QTRY_VERIFY(findItem(root, "verificationItem3"));
                press(findItem(root, "verificationItem3"));
                QCOMPARE(vm()->optionIndex(), 3);
                QTRY_VERIFY(findItem(root, "bankAccount1"));
                QVERIFY(!findItem(root, "bankAccount2"));
                // The icon is compared by its named key instead of a fixed path. Account 0 has
                // status 3 and gets the verified icon; account 1 has status 2 and gets the
                // attention icon.
                QCOMPARE(findItem(root, "bankAccount0")
                             ->findChild<QQuickItem*>(QStringLiteral("accountStatus"))
                             ->property("path")
                             .toString(),
                         IconKeys::instance()->named(QStringLiteral("userEmailVerifiedIcon")));
                QCOMPARE(findItem(root, "bankAccount1")
                             ->findChild<QQuickItem*>(QStringLiteral("accountStatus"))
                             ->property("path")
                             .toString(),
                         IconKeys::instance()->named(QStringLiteral("verificationAttention")));
                QQuickItem* verify = findItem(root, "verifyButton");
                QTRY_VERIFY(verify && verify->isVisible());
                // One verified account and no pending one: the label offers another account, and
                // the rejected one does not stand in the way.
                QCOMPARE(verify->property("text").toString(),
                         QStringLiteral("USER_VERIFICATION_ADD_ANOTHER_BANK_ACCOUNT"));
                // The theme is part of the name, so the two passes do not write the same picture.
                QVERIFY(!grabber.grab(QStringLiteral("verification_bank_overview_") + theme).isEmpty());

                // The form: submit stays off until every field is filled; Enter walks the fields, and from the last
                // one submits.
                press(verify);
                QTRY_VERIFY(findItem(root, "bankForm"));
                QQuickItem* submit = findItem(root, "bankSubmit");
                QVERIFY(submit && !submit->isEnabled());
                typeInto(findItem(root, "bankField0"), QStringLiteral("Savings"));
                QTest::keyClick(root->window(), Qt::Key_Return);
                // These keys go to the window, not to a named field. They end up in the bank name
                // only if Enter has moved the focus on, so the body checked below also proves the
                // order of the fields.
                typeKeys(root->window(), QStringLiteral("Banco Sur"));
                QTest::keyClick(root->window(), Qt::Key_Return);
                typeKeys(root->window(), QStringLiteral("Ana Marte"));
                // Three of the four fields are filled, which is not enough.
                QVERIFY(!submit->isEnabled());
                QTest::keyClick(root->window(), Qt::Key_Return);
                typeKeys(root->window(), QStringLiteral("7777-1"));
                QTRY_VERIFY(submit->isEnabled());
                QVERIFY(!grabber.grab(QStringLiteral("verification_bank_form_") + theme).isEmpty());
                QTest::keyClick(root->window(), Qt::Key_Return);
                // The form closes when the submission has been answered, so waiting for the
                // general screen makes sure that the call read next is complete.
                QTRY_COMPARE(vm()->screenType(), VerificationScreenType::general);
                // The exchange records the body as a string, so it is parsed and written out
                // again; spacing then has no effect on the comparison, while the keys and their
                // order do.
                const json::object body =
                    json::parse(
                        std::string(m_sim.lastCall(QStringLiteral("/plugins/bank/user")).at("body").as_string()))
                        .as_object();
                QCOMPARE(QString::fromStdString(json::serialize(body)),
                         QStringLiteral(R"({"note":"Savings","bank_name":"Banco Sur","account_name":"Ana Marte",)"
                                        R"("account_number":"7777-1"})"));
                // The new account is pending: three rows, and no further account may be added meanwhile.
                QTRY_VERIFY(findItem(root, "bankAccount2"));
                // The statuses are now 3, 2 and 1. The verified account still decides the status
                // of the step, while the pending one hides the button.
                QCOMPARE(vm()->statusOf(int(VerificationType::bank)), int(VerifiedStatus::Verified));
                QTRY_VERIFY(!findItem(root, "stepButtons")->isVisible());
                // The new list has also come back through updateUser into the fixture's record.
                QCOMPARE(m_user->bankAccount.size(), 3);
            }
            // QTest calls these two only around the whole function, so the second theme needs them
            // by hand. After the last pass QTest runs cleanup() once more on a fixture that was
            // only initialised, so cleanup() has to work without a preceding begin().
            cleanup();
            init();
        }
    }

    // The phone form: the SMS goes out with the number intact, the countdown runs, and on its 61st tick the code
    // field and submit are disabled; the same country keeps the typed number, another empties it.
    void phoneForm()
    {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            begin(QStringLiteral("Mirvex"));
            m_branding.use(theme);
            {
                ScreenGrabber grabber;
                QQuickItem* root = loadOnPageBackground(grabber, kVerificationScreen, {1600, 1000});
                QVERIFY2(root, qPrintable(grabber.lastError()));
                // Three steps in this edition.
                QTRY_VERIFY(findItem(root, "verificationItem2"));
                // The bank step, index 3, does not exist here.
                QVERIFY(!findItem(root, "verificationItem3"));
                press(findItem(root, "verificationItem1"));
                QTRY_COMPARE(vm()->optionIndex(), 1);
                QQuickItem* start = findItem(root, "verifyButton");
                QTRY_VERIFY(start && start->isVisible());
                press(start);
                QTRY_VERIFY(findItem(root, "phoneForm"));
                // The test has chosen no country, so this is the form's own starting value; the
                // digits typed below leave out the country code.
                QCOMPARE(findItem(root, "countryName")->property("text").toString(),
                         QStringLiteral("Singapore (SG) [+65]"));
                QQuickItem* code = findItem(root, "smsCodeField");
                QQuickItem* submit = findItem(root, "phoneSubmit");
                // The code and the submit button wait for an SMS to be sent, not merely for a
                // number to be typed.
                QVERIFY(!code->isEnabled() && !submit->isEnabled());
                QQuickItem* phone = findItem(root, "phoneField");
                QVERIFY(phone);
                // The number field is the phone field's text input.
                QQuickItem* field = nullptr;
                // The type is compared by class name because QQuickTextField is a private Qt
                // class. Only direct children are searched, and if several matched, the last would
                // be used.
                for (QQuickItem* child : phone->childItems())
                    if (child->inherits("QQuickTextField"))
                        field = child;
                QVERIFY(field);
                field->forceActiveFocus();
                typeKeys(root->window(), QStringLiteral("81234567"));
                // The full number is the dial code, a space and the typed digits: "+65", " ",
                // "81234567".
                QTRY_COMPARE(vm()->completePhone(), QStringLiteral("+65 81234567"));
                press(findItem(root, "sendSms"));
                QTRY_VERIFY(vm()->isActiveTimer());
                const json::object sms = m_sim.lastCall(QStringLiteral("/plugins/sms/verify"));
                // FullyDecoded turns an escaped plus sign and space back into plain characters, so
                // the number is compared as the user sees it.
                QCOMPARE(QUrlQuery(QString::fromStdString(std::string(sms.at("query").as_string())))
                             .queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded),
                         QStringLiteral("+65 81234567"));
                QTRY_VERIFY(findItem(root, "phoneCountdown"));
                // While the countdown runs the user may enter the code, so both controls are on
                // for exactly that time.
                QTRY_VERIFY(code->isEnabled() && submit->isEnabled());
                // Taking the countdown object from the page lets the test tick it by hand instead
                // of waiting a minute.
                auto* countdown = findItem(root, "phoneCountdown")->property("countdown").value<PhoneCountdown*>();
                QVERIFY(countdown);
                QCOMPARE(countdown->secondsLeft(), 60);
                // Five ticks bring 60 down to 55, the number looked for in the text.
                for (int i = 0; i < 5; ++i)
                    countdown->tick();
                QTRY_VERIFY(
                    findItem(root, "countdownText")->property("text").toString().contains(QStringLiteral("55")));
                QVERIFY(!grabber.grab(QStringLiteral("verification_phone_countdown_") + theme).isEmpty());
                // 5 + 56 = 61 ticks: the first 60 count down to zero and one more ends the
                // countdown.
                for (int i = 0; i < 56; ++i)
                    countdown->tick();
                QTRY_VERIFY(!vm()->isActiveTimer());
                QTRY_VERIFY(!findItem(root, "phoneCountdown"));
                QVERIFY(!code->isEnabled());
                QVERIFY(!submit->isEnabled());

                // The country picker: the same country keeps the number, another one empties it.
                QVERIFY(QMetaObject::invokeMethod(findItem(root, "phoneForm"), "pickCountry", Q_ARG(QString, "SG")));
                QTRY_VERIFY(findItem(root, "phoneField"));
                QCOMPARE(vm()->completePhone(), QStringLiteral("+65 81234567"));
                // The picker by keyboard: the search narrows the list, Down enters it, Enter picks.
                press(findItem(root, "countryButton"));
                // Looked up from the window, unlike the page's own items, which are found below
                // root.
                QQuickItem* picker = grabber.findInWindow(QStringLiteral("countrySearch"));
                QTRY_VERIFY(picker && picker->isVisible());
                // One picture of the picker is enough, so the second theme skips it.
                if (theme == QLatin1String("dark"))
                    QVERIFY(!grabber.grab(QStringLiteral("verification_country_picker_dark")).isEmpty());
                // No field is focused first: the picker's search must take the keys as soon as it
                // opens.
                typeKeys(root->window(), QStringLiteral("germ"));
                QTest::keyClick(root->window(), Qt::Key_Down);
                QTest::keyClick(root->window(), Qt::Key_Return);
                QTRY_COMPARE(findItem(root, "countryName")->property("text").toString(),
                             QStringLiteral("Germany (DE) [+49]"));
                // The typed digits are gone; the new dial code and the space after it remain.
                QTRY_COMPARE(vm()->completePhone(), QStringLiteral("+49 "));
            }
            cleanup();
            init();
        }
    }

    // The identity step: the address reaches the launcher and the question follows; its button fetches the user.
    void identityCheck()
    {
        begin(QStringLiteral("Mirvex"));
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kVerificationScreen, {1600, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, "verificationItem2"));
        press(findItem(root, "verificationItem2"));
        // Index 2 is the identity step, the last one in this edition.
        QTRY_COMPARE(vm()->optionIndex(), 2);
        QTRY_VERIFY(findItem(root, "identityIntro")->isVisible());
        press(findItem(root, "verifyButton"));
        QTRY_COMPARE(m_launched.size(), 1);
        // The address has just been launched and the question must not be up yet; it follows a
        // little later, which the next line waits for.
        QVERIFY(m_dialogs->textDialogs.isEmpty());
        QTRY_COMPARE(m_dialogs->textDialogs.size(), 1);
        const TextDialogOptions asked = m_dialogs->textDialogs.first();
        QCOMPARE(asked.title, QStringLiteral("Identity Verification"));
        // Without a close button the question has to be answered through its action.
        QVERIFY(!asked.showClose);
        // Taken just before the button is used, because the page may have fetched the user
        // earlier; only the difference of one counts.
        const int before = callCount(m_sim, QStringLiteral("/api/v2/user"));
        QVERIFY(asked.actionCallback);
        // Calling the callback stands for pressing the dialog's button. The fetch it leads to is
        // not awaited by the callback's result, so the count is polled afterwards.
        QVERIFY(runTask(asked.actionCallback()));
        QTRY_COMPARE(callCount(m_sim, QStringLiteral("/api/v2/user")), before + 1);
    }

    // The Orun edition's card and shaba fields: submit only with exactly 16 and 27 characters; the shaba field takes
    // digits only and no 28th.
    void orunBankForm()
    {
        GetUserResponse user;
        IDData id;
        id.basicStatus = 3;
        user.idData = id;
        m_user = user;
        begin(QStringLiteral("Orun"));
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kVerificationScreen, {1600, 1000});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, "verificationItem3"));
        // The test goes straight to the form through the view model, since the clicks that lead
        // there are covered by bankOverviewAndForm(). The step is chosen first, then the screen
        // within it.
        vm()->updateOptionIndex(3);
        vm()->updateScreenType(VerificationScreenType::bank);
        QTRY_VERIFY(findItem(root, "bankField1"));
        // This edition's form has two fields, card and shaba, where Lumenfold's has four.
        QVERIFY(!findItem(root, "bankField2"));
        QQuickItem* submit = findItem(root, "bankSubmit");
        // Fifteen digits, one short of the required sixteen.
        typeInto(findItem(root, "bankField0"), QStringLiteral("603799123456789"));
        // Twenty-six digits, an "x" and two more digits: the letter is dropped, the 7 becomes the
        // 27th character, and the 8 would be the 28th and is refused.
        typeInto(findItem(root, "bankField1"), QStringLiteral("12345678901234567890123456x78"));
        QCOMPARE(findItem(root, "bankField1")->property("text").toString(),
                 QStringLiteral("123456789012345678901234567"));
        // The shaba number is complete here, so the short card number alone keeps submit off, both
        // on the button and in the view model.
        QVERIFY(!submit->isEnabled());
        QVERIFY(!vm()->canSubmitBank());
        // Added to the fifteen digits already in the field, this makes sixteen and completes the
        // form.
        typeInto(findItem(root, "bankField0"), QStringLiteral("0"));
        QTRY_VERIFY(submit->isEnabled());
        QVERIFY(!grabber.grab(QStringLiteral("verification_bank_form_orun")).isEmpty());
    }

    // A visitor sees the sign-in card and no steps.
    void guest()
    {
        // Set before begin(), so the page is a visitor's from its first load.
        m_signedIn = false;
        begin(QStringLiteral("Mirvex"));
        ScreenGrabber grabber;
        QQuickItem* root = loadOnPageBackground(grabber, kVerificationScreen, {1600, 900});
        QVERIFY2(root, qPrintable(grabber.lastError()));
        QTRY_VERIFY(findItem(root, "signInCard")->isVisible());
        // The step card exists but is hidden, so its visibility is checked and not its absence.
        QVERIFY(!findItem(root, "stepCard")->isVisible());
    }

    // The mobile more menu: both grids, and a search that matches nothing hides both while the search button stays.
    void moreMenu()
    {
        for (const QString& theme : {QStringLiteral("dark"), QStringLiteral("white")}) {
            begin(QStringLiteral("Mirvex"));
            m_branding.use(theme);
            {
                ScreenGrabber grabber;
                // A narrow window, as the menu belongs to the mobile layout.
                QQuickItem* root = loadOnPageBackground(grabber, kMoreScreen, {420, 900});
                QVERIFY2(root, qPrintable(grabber.lastError()));
                // The items are named after the entry's title key, not the translated label, so
                // the lookup does not depend on the language.
                QTRY_VERIFY(findItem(root, "moreItem_MORE_OPTIONS_LABEL_ICONS_DEPOSIT"));
                QVERIFY(findItem(root, "moreItem_USER_VERIFICATION_TITLE_EMAIL"));
                QVERIFY(!grabber.grab(QStringLiteral("more_menu_") + theme).isEmpty());
                // No label, search word or coin matches this text, so both grids run empty.
                typeInto(findItem(root, "moreSearch"), QStringLiteral("zzzz"));
                // The first check waits for the filter to take effect; the second section follows
                // from the same change and needs no wait of its own.
                QTRY_VERIFY(!findItem(root, "hotSection")->isVisible());
                QVERIFY(!findItem(root, "otherSection")->isVisible());
                QVERIFY(findItem(root, "moreSearchButton")->isVisible());
            }
            // As in the other theme loops, the next pass starts from a fresh fixture, here with
            // the shortcut tables reset as well.
            cleanup();
            init();
        }
    }
};

MIRVEX_TEST(TestVerificationScreens)
#include "tst_verification_screens.moc"
