/*
 * Checks the messages of the text-field validators and the text and caret left by the input
 * formatters. Two data tables drive most of it: one names the validator to call in a column and
 * holds the bare message, the other holds typed text and what remains of it. Two small helpers
 * turn a missing value and a missing message into marker texts, because the table columns hold
 * plain strings. The remaining tests call the functions directly for arguments that the tables
 * have no column for.
 */
#include "core/helpers/input_formatter.h"
#include "core/helpers/validators.h"
#include "core/managers/localisation/app_localizations.h"
#include "test_registry.h"

#include <QTest>

using mirvex::TextEditingValue;
using mirvex::TextFieldHelpers;
using mirvex::Validators;

namespace {

// Compared when a validator returns no message; the angle brackets keep it apart from the real
// messages in the rows.
const QString kNoMessage = QStringLiteral("<valid>");

// Unwraps the optional message so that QCOMPARE compares two strings and prints both on a failure.
QString shown(const Validators::Message& m)
{
    return m ? *m : kNoMessage;
}

Validators::Value val(const QString& s)
{
    return s == QLatin1String("<none>") ? std::nullopt : Validators::Value(s);
}

} // namespace

class TestValidators : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Rows hold the message without its warning sign, which messages() adds for its second
    // compare. A validator name that messages() doesn't know ends in its last branch and runs the
    // label rules, so spell the first column exactly.
    void messages_data()
    {
        QTest::addColumn<QString>("validator");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        const QString shortMail = QStringLiteral("Must be longer than or equal to 3 characters");
        const QString space = QStringLiteral("Must not contain any white space.");
        QTest::newRow("email two letters") << "email"
                                           << "ab" << shortMail;
        // A missing email gets the same length message as one that is too short, not a message of
        // its own.
        QTest::newRow("email none") << "email"
                                    << "<none>" << shortMail;
        // At 17 characters the length rule is met, and the space is reported in place of the
        // general "valid email" message.
        QTest::newRow("email space in local part") << "email"
                                                   << "jo hn@example.com" << space;
        QTest::newRow("email domain without dot") << "email"
                                                  << "john@example"
                                                  << "Please enter a valid email";
        // An address in brackets is accepted as the domain, while the plain name without a dot in
        // the row before is refused.
        QTest::newRow("email ip literal") << "email"
                                          << "john@[10.0.0.1]" << kNoMessage;
        QTest::newRow("email plain") << "email"
                                     << "john.doe@mail.example.com" << kNoMessage;
        // Two dots in a row are accepted here inside a quoted local part.
        QTest::newRow("email quoted local") << "email"
                                            << "\"a..b\"@example.com" << kNoMessage;
        // A line break counts as white space and is not trimmed first, so text pasted with its
        // newline is refused.
        QTest::newRow("email trailing newline") << "email"
                                                << "john@example.com\n"
                                                << space;
        QTest::newRow("username upper case") << "username"
                                             << "Ab_1"
                                             << "Please enter a valid username";
        // The pattern asks for more than the length rule: "a1" meets the minimum of 2 and is still
        // refused, while "a" in the next row stops at the length.
        QTest::newRow("username too short for pattern") << "username"
                                                        << "a1"
                                                        << "Please enter a valid username";
        QTest::newRow("username one char") << "username"
                                           << "a"
                                           << "Must be longer than or equal to 2 characters";
        QTest::newRow("username ok") << "username"
                                     << "trader_01" << kNoMessage;
        QTest::newRow("ip over 255") << "ip"
                                     << "256.1.1.1"
                                     << "Please enter a valid ip";
        // Five characters pass the minimum of 4, so this reaches the pattern; "1.2" below has
        // three and gets the length message instead.
        QTest::newRow("ip three parts") << "ip"
                                        << "1.2.3"
                                        << "Please enter a valid ip";
        QTest::newRow("ip leading zeros") << "ip"
                                          << "010.001.1.1" << kNoMessage;
        QTest::newRow("ip short") << "ip"
                                  << "1.2"
                                  << "Must be longer than or equal to 4 characters";
        QTest::newRow("password no number") << "password"
                                            << "abcdefgh"
                                            << "Must contain at least one number.";
        QTest::newRow("password no letter") << "password"
                                            << "12345678"
                                            << "Must contain at least one character.";
        QTest::newRow("password space") << "password"
                                        << "abcd 1234" << space;
        // Eight characters with digits, but Ä, Ö and Ü don't count as letters, so the answer is
        // the same as for digits alone.
        QTest::newRow("password non-ascii letters") << "password"
                                                    << "ÄÖÜ12345"
                                                    << "Must contain at least one character.";
        QTest::newRow("password short") << "password"
                                        << "a1"
                                        << "Must be longer than or equal to 8 characters";
        // One case of letters is enough: no lower-case letter is asked for.
        QTest::newRow("password upper only") << "password"
                                             << "ABCDEFG1" << kNoMessage;
        // This space has a hyphen on both sides and is accepted, unlike the one between "d" and
        // "1" in the earlier password row.
        QTest::newRow("password space between symbols") << "password"
                                                        << "abc1- -x" << kNoMessage;
        QTest::newRow("label none") << "label"
                                    << "<none>"
                                    << "Please enter a label";
        // Six characters as typed, two after trimming, which is too short for a label.
        QTest::newRow("label two after trim") << "label"
                                              << "  ab  "
                                              << "Please enter a valid label";
        // Three characters with a single letter among them are enough; the digits-only row below
        // shows that the letter is needed.
        QTest::newRow("label digits and letter") << "label"
                                                 << "a12" << kNoMessage;
        QTest::newRow("label no letter") << "label"
                                         << "123"
                                         << "Please enter a valid label";
    }
    void messages()
    {
        QFETCH(QString, validator);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        Validators::Message m;
        if (validator == QLatin1String("email"))
            m = Validators::email(val(value));
        else if (validator == QLatin1String("username"))
            m = Validators::username(val(value));
        else if (validator == QLatin1String("ip"))
            m = Validators::ip(val(value));
        else if (validator == QLatin1String("password"))
            m = Validators::password(val(value));
        else
            m = Validators::labelValidator(val(value));
        // A failed compare returns from the test, so the check below runs only when the bare
        // message is already known to be right.
        QCOMPARE(shown(m), expected);
        if (m)
            QCOMPARE(Validators::shown(*m), QStringLiteral("⚠ ") + expected);
    }

    // The third argument of lengthCheck asks for an exact length and the fourth trims first. That
    // is why " ab ", four characters as typed, counts as two and misses the minimum of 3.
    void lengthAndRequired()
    {
        QCOMPARE(shown(Validators::lengthCheck(QStringLiteral("abc"), 3)), kNoMessage);
        QCOMPARE(shown(Validators::lengthCheck(std::nullopt, 3, true)),
                 QStringLiteral("Must be equal to 3 characters"));
        QCOMPARE(shown(Validators::lengthCheck(QStringLiteral(" ab "), 3, false, true)),
                 QStringLiteral("Must be longer than or equal to 3 characters"));
        // Trimming comes before counting here too: five characters shrink to two and fail, while
        // three pass. A missing address fails as well.
        QVERIFY(!Validators::addressValidator(QStringLiteral("  ab ")));
        QVERIFY(Validators::addressValidator(QStringLiteral("abc")));
        QVERIFY(!Validators::addressValidator(std::nullopt));

        // The key is stored in lower case and found although the validator asks for it in upper
        // case, as the result without a table shows.
        const mirvex::AppLocalizations table(
            mirvex::Languages::en, {{QStringLiteral("validations_required"), QStringLiteral("Required!")}}, {});
        // A lone space counts as filled in, so this check does not trim; only empty or missing
        // text is refused.
        QCOMPARE(shown(Validators::required(QStringLiteral(" "), &table)), kNoMessage);
        QCOMPARE(shown(Validators::required(QString(), &table)), QStringLiteral("Required!"));
        // Without a table the key itself comes back as the message.
        QCOMPARE(shown(Validators::required(std::nullopt, nullptr)), QStringLiteral("VALIDATIONS_REQUIRED"));
    }

    // An int column has no empty state, so -1 means that no limit is passed to the formatter.
    void numericFormatter_data()
    {
        QTest::addColumn<int>("decimals");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("comma to point") << 2 << "1,5"
                                        << "1.5";
        QTest::newRow("only the leading number") << 2 << "12.3.4"
                                                 << "12.3";
        QTest::newRow("letter first") << 2 << "a12"
                                      << "";
        // A leading zero before another digit is removed together with that digit: "05" loses both
        // characters, and "007" loses "00" and keeps "7". A zero before a point stays.
        QTest::newRow("zero lead removed with next") << 2 << "05"
                                                     << "";
        QTest::newRow("double zero lead") << 2 << "007"
                                          << "7";
        QTest::newRow("zero point stays") << 2 << "0.5"
                                          << "0.5";
        QTest::newRow("at most two decimals") << 2 << "1.234"
                                              << "1.23";
        // With a limit set, a leading point empties the text; without one, ".5" is kept as typed.
        QTest::newRow("leading point removed") << 2 << ".5"
                                               << "";
        QTest::newRow("no limit keeps decimals") << -1 << "1.23456"
                                                 << "1.23456";
        QTest::newRow("no limit keeps leading point") << -1 << ".5"
                                                      << ".5";
        // With no decimals allowed the point goes too, leaving "12" and not "12.".
        QTest::newRow("zero decimals") << 0 << "12.5"
                                       << "12";
    }
    void numericFormatter()
    {
        QFETCH(int, decimals);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        const auto list =
            TextFieldHelpers::numericFormatter(decimals < 0 ? std::nullopt : std::optional<int>(decimals));
        const TextEditingValue typedValue{typed, int(typed.size()), int(typed.size())};
        // The old value is empty, so the formatters see the whole text arrive at once, as with a
        // paste into an empty field.
        const TextEditingValue out = mirvex::applyFormatters(list, {}, typedValue);
        QCOMPARE(out.text, expected);
        QCOMPARE(out.selectionEnd, int(expected.size())); // the caret stays at the end of the kept text
    }

    void otherFormatters()
    {
        // Start and end of the selection are the same offset, which makes it a plain caret.
        const auto apply = [](const mirvex::InputFormatters& list, const QString& text, int caret) {
            return mirvex::applyFormatters(list, {}, TextEditingValue{text, caret, caret});
        };
        // The no-break space is removed like an ordinary one. The escape takes exactly four hex
        // digits, so the "d" after it is a letter of its own.
        QCOMPARE(apply(TextFieldHelpers::denySpace(), QStringLiteral("ab c\u00A0d"), 2).text, QStringLiteral("abcd"));
        // the caret before a removed character keeps its place
        QCOMPARE(apply(TextFieldHelpers::denySpace(), QStringLiteral("ab cd"), 2).selectionEnd, 2);
        // The removed space lies before the caret, so the caret moves back by one, from 5 to 4.
        QCOMPARE(apply(TextFieldHelpers::denySpace(), QStringLiteral("ab cd"), 5).selectionEnd, 4);
        // The text is cut at the first character that isn't a digit; skipping the letter would
        // have given "124".
        QCOMPARE(apply(TextFieldHelpers::codeFormatter(), QStringLiteral("12a4"), 4).text, QStringLiteral("12"));
        // The prefix and the hyphen are dropped, and of the 30 digits left the first 27 are kept.
        const QString shaba = QStringLiteral("IR12-3456789012345678901234567890");
        QCOMPARE(apply(TextFieldHelpers::orunShabaNumber(), shaba, int(shaba.size())).text,
                 QStringLiteral("123456789012345678901234567"));
        QCOMPARE(apply(TextFieldHelpers::orunCardNumber(), QStringLiteral("12345678901234567890"), 20).text,
                 QStringLiteral("1234567890123456"));
        QCOMPARE(TextFieldHelpers::calculateTextSpace(QString(), QFont()), QString());
        // The result depends on the font, so only its not being empty is checked.
        QVERIFY(!TextFieldHelpers::calculateTextSpace(QStringLiteral("Label"), QFont()).isEmpty());
    }
};

// The include that follows holds the meta-object code for the Q_OBJECT class above and needs its
// full definition, so it stays below the class.
MIRVEX_TEST(TestValidators)
#include "tst_validators.moc"
