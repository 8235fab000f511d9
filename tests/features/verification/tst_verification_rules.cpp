/*
 * Checks the rules that turn a user record into what the verification steps show: a status, a
 * button label and whether the button is there. It also pins how many steps each edition has and
 * the exact JSON of two request bodies. The tests are table driven: a row gives raw status
 * numbers, two helpers build the record from them, and the static functions of
 * VerificationTypeHelpers are asked for the result. Only the edition test needs shared state, the
 * environment text, which it loads before asking for the steps.
 */
#include "core/managers/env/env.h"
#include "features/verification/constants/verification_type.h"
#include "features/verification/model/verification_records.h"
#include "test_base.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

using Statuses = QList<int>;

// One account per number, in the same order, with nothing but the status set, so any result can
// depend only on the statuses. An empty list gives an empty list, which is a different input from
// no list at all.
QList<BankAccount> accountsWith(const Statuses& statuses)
{
    QList<BankAccount> out;
    for (int s : statuses) {
        BankAccount a;
        a.status = s;
        out.append(a);
    }
    return out;
}

// The identity data is set even when both numbers are absent, so such a row means "a record
// without a status", not "no record". Without a third argument the user has an empty bank list.
GetUserResponse userWithIdentity(std::optional<qint64> status, std::optional<qint64> basic, const Statuses& banks = {})
{
    GetUserResponse u;
    IDData id;
    id.status = status;
    id.basicStatus = basic;
    u.idData = id;
    u.bankAccount = accountsWith(banks);
    return u;
}

} // namespace

// How each verification step's status, button label and button visibility follow from the user record.
class TestVerificationRules : public mirvex::test::TestBase
{
    Q_OBJECT

private Q_SLOTS:
    void bankPrecedence_data()
    {
        QTest::addColumn<Statuses>("statuses");
        QTest::addColumn<int>("expected");
        // A 3 anywhere wins, then a 1, then a 2; a list with none of them, such as {5}, counts as
        // nothing. The deciding number stands last in the first two rows and first in the third,
        // so its position plays no part.
        QTest::newRow("2,1,3 verified") << Statuses{2, 1, 3} << int(VerifiedStatus::Verified);
        QTest::newRow("2,1 pending") << Statuses{2, 1} << int(VerifiedStatus::Pending);
        QTest::newRow("2,5 rejected") << Statuses{2, 5} << int(VerifiedStatus::Rejected);
        QTest::newRow("5 nothing") << Statuses{5} << int(VerifiedStatus::Nothing);
        QTest::newRow("empty nothing") << Statuses{} << int(VerifiedStatus::Nothing);
    }
    void bankPrecedence()
    {
        QFETCH(Statuses, statuses);
        QFETCH(int, expected);
        QCOMPARE(int(VerificationTypeHelpers::bankListStatus(accountsWith(statuses))), expected);
        GetUserResponse u;
        u.bankAccount = accountsWith(statuses);
        // The general entry point must agree with the direct call for the same accounts.
        QCOMPARE(int(VerificationTypeHelpers::getVerifiedStatus(VerificationType::bank, u)), expected);
        // A missing list is treated like an empty one.
        QCOMPARE(VerificationTypeHelpers::bankListStatus(std::nullopt), VerifiedStatus::Nothing);
    }

    void emailAndPhone_data()
    {
        // QVariant columns carry a third case beside a value and an empty value: an invalid
        // variant stands for a field that is not set.
        QTest::addColumn<QVariant>("emailVerified");
        QTest::addColumn<QVariant>("phone");
        QTest::addColumn<int>("email");
        QTest::addColumn<int>("phoneStatus");
        QTest::newRow("verified both") << QVariant(true) << QVariant(QStringLiteral("+6581234567"))
                                       << int(VerifiedStatus::Verified) << int(VerifiedStatus::Verified);
        // QVariant(QString("")) is valid, so the phone number is set, but to an empty text, and
        // that still counts as nothing. E-mail differs: both false and missing give Rejected.
        QTest::newRow("false, empty phone") << QVariant(false) << QVariant(QString("")) << int(VerifiedStatus::Rejected)
                                            << int(VerifiedStatus::Nothing);
        QTest::newRow("missing both") << QVariant() << QVariant() << int(VerifiedStatus::Rejected)
                                      << int(VerifiedStatus::Nothing);
    }
    void emailAndPhone()
    {
        QFETCH(QVariant, emailVerified);
        QFETCH(QVariant, phone);
        QFETCH(int, email);
        QFETCH(int, phoneStatus);
        GetUserResponse u;
        // Skipped for an invalid variant, which leaves the field as a new record has it; toBool()
        // would turn "missing" into false.
        if (emailVerified.isValid())
            u.emailVerified = emailVerified.toBool();
        if (phone.isValid())
            u.phoneNumber = phone.toString();
        QCOMPARE(int(VerificationTypeHelpers::getVerifiedStatus(VerificationType::email, u)), email);
        QCOMPARE(int(VerificationTypeHelpers::getVerifiedStatus(VerificationType::phone, u)), phoneStatus);
        // Without a user: e-mail rejected, the others nothing.
        QCOMPARE(VerificationTypeHelpers::getVerifiedStatus(VerificationType::email, std::nullopt),
                 VerifiedStatus::Rejected);
        QCOMPARE(VerificationTypeHelpers::getVerifiedStatus(VerificationType::bank, std::nullopt),
                 VerifiedStatus::Nothing);
    }

    // The identity status, and whether the bank step's button leads to the bank form.
    void identityAndBankButton_data()
    {
        // status and basic are independent inputs: identity follows from status, while the bank
        // label can also follow from basic.
        QTest::addColumn<QVariant>("status");
        QTest::addColumn<QVariant>("basic");
        QTest::addColumn<Statuses>("banks");
        QTest::addColumn<int>("identity");
        QTest::addColumn<QString>("bankLabel");
        QTest::addColumn<bool>("bankButton");
        const QString startId = QStringLiteral("USER_VERIFICATION_START_IDENTITY_VERIFICATION");
        const QString startBank = QStringLiteral("USER_VERIFICATION_START_BANK_VERIFICATION");
        const QString another = QStringLiteral("USER_VERIFICATION_ADD_ANOTHER_BANK_ACCOUNT");
        // Status 2 makes the identity rejected, yet basic 3 already opens the bank form. Compare
        // the third row, where status 1 and basic 1 still send the user to the identity step.
        QTest::newRow("rejected, basic 3 opens the bank form")
            << QVariant(2) << QVariant(3) << Statuses{} << int(VerifiedStatus::Rejected) << startBank << true;
        QTest::newRow("status 4 is nothing")
            << QVariant(4) << QVariant() << Statuses{} << int(VerifiedStatus::Nothing) << startId << true;
        QTest::newRow("pending, not accepted")
            << QVariant(1) << QVariant(1) << Statuses{} << int(VerifiedStatus::Pending) << startId << true;
        // A rejected account beside the verified one does not block a further account; the pending
        // one in the next row does, though the label stays the same.
        QTest::newRow("verified, one verified account")
            << QVariant(3) << QVariant() << Statuses{3, 2} << int(VerifiedStatus::Verified) << another << true;
        QTest::newRow("verified, a pending account hides the button")
            << QVariant(3) << QVariant() << Statuses{3, 1} << int(VerifiedStatus::Verified) << another << false;
        // The parentheses matter: Statuses(10, 3) is ten accounts of status 3, whereas braces
        // would give two accounts with statuses 10 and 3. Together with the nine-account row this
        // fixes the limit: nine still show the button, ten hide it.
        QTest::newRow("ten verified accounts hide the button")
            << QVariant(3) << QVariant() << Statuses(10, 3) << int(VerifiedStatus::Verified) << another << false;
        QTest::newRow("nine verified may add another")
            << QVariant(3) << QVariant() << Statuses(9, 3) << int(VerifiedStatus::Verified) << another << true;
        // Without a verified account the label offers to start, not to add another.
        QTest::newRow("a rejected account only")
            << QVariant(3) << QVariant() << Statuses{2} << int(VerifiedStatus::Verified) << startBank << true;
    }
    void identityAndBankButton()
    {
        QFETCH(QVariant, status);
        QFETCH(QVariant, basic);
        QFETCH(Statuses, banks);
        QFETCH(int, identity);
        QFETCH(QString, bankLabel);
        QFETCH(bool, bankButton);
        // toLongLong() gives 0 for an invalid variant, so validity is asked first; otherwise a
        // missing status would be tested as status 0.
        const GetUserResponse u =
            userWithIdentity(status.isValid() ? std::optional<qint64>(status.toLongLong()) : std::nullopt,
                             basic.isValid() ? std::optional<qint64>(basic.toLongLong()) : std::nullopt, banks);
        QCOMPARE(int(VerificationTypeHelpers::getVerifiedStatus(VerificationType::identity, u)), identity);
        QCOMPARE(VerificationTypeHelpers::actionTextKey(VerificationType::bank, u), bankLabel);
        QCOMPARE(VerificationTypeHelpers::showsVerifyButton(VerificationType::bank, u), bankButton);
        // The identity step's button shows only while nothing has been submitted.
        QCOMPARE(VerificationTypeHelpers::showsVerifyButton(VerificationType::identity, u),
                 identity == int(VerifiedStatus::Nothing));
    }

    void stepsPerEdition_data()
    {
        QTest::addColumn<QString>("appName");
        QTest::addColumn<int>("count");
        // The editions fall into two groups, three steps and four. The screen tests open the bank
        // step as index 3, which exists only in the second group.
        QTest::newRow("default (Mirvex)") << "Mirvex" << 3;
        QTest::newRow("Parlune") << "Parlune" << 3;
        QTest::newRow("Orun") << "Orun" << 4;
        QTest::newRow("Lumenfold") << "Lumenfold" << 4;
    }
    void stepsPerEdition()
    {
        QFETCH(QString, appName);
        QFETCH(int, count);
        // The app name is all that differs between rows, so it alone decides the count. It must be
        // loaded before shownSteps() is called.
        Env::instance().loadFromText(QStringLiteral("APP_NAME=") + appName + QLatin1Char('\n'));
        const QList<VerificationType> steps = VerificationTypeHelpers::shownSteps();
        QCOMPARE(steps.size(), count);
        QCOMPARE(steps.first(), VerificationType::email);
    }

    // The bank body carries each edition's keys only; "bank_name" always, null when empty.
    void bankRequestKeys()
    {
        // The values are given in field order: note, bank name, account name, account number, then
        // card and shaba numbers. The last two are unset and must be missing from the body, not
        // written as null.
        VerifyBankRequest other{QStringLiteral("checking"),
                                QStringLiteral("Banco"),
                                QStringLiteral("Ana"),
                                QStringLiteral("0001"),
                                std::nullopt,
                                std::nullopt};
        // The serialised text is compared as a whole, so the order of the keys is fixed as well as
        // their values.
        QCOMPARE(
            QString::fromStdString(json::serialize(other.toJson())),
            QStringLiteral(R"({"note":"checking","bank_name":"Banco","account_name":"Ana","account_number":"0001"})"));
        // Note, account name and account number stay unset here and leave no key behind, while the
        // empty bank name is written as null.
        VerifyBankRequest orun;
        orun.bankName = QString();
        orun.cardNumber = QStringLiteral("6037991234567890");
        orun.shabaNumber = QStringLiteral("IR-1");
        QCOMPARE(QString::fromStdString(json::serialize(orun.toJson())),
                 QStringLiteral(R"({"bank_name":null,"card_number":"6037991234567890","shaba_number":"IR-1"})"));
        // Unlike the bank body, this request keeps both keys when nothing is set and writes them
        // as null.
        QCOMPARE(QString::fromStdString(json::serialize(VerifySMSCodeRequest{}.toJson())),
                 QStringLiteral(R"({"phone":null,"code":null})"));
    }
};

MIRVEX_TEST(TestVerificationRules)
#include "tst_verification_rules.moc"
