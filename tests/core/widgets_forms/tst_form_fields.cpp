/*
 * Tests form fields at two levels. The first tests drive CustomForm, FieldValidation, FieldIntents
 * and FieldFormatting straight from C++; the later ones load QML through test::QmlFixture, click
 * and type into the controls, and read back their properties. Much of it concerns timing: an edit
 * is recorded at once, but its error message normally waits until customValidate() runs on the
 * form the field's item sits in. The tests share only the tooShort validator and otherwise build
 * their own objects.
 */
#include "core/widgets/fields/custom_form.h"
#include "core/widgets/fields/field_formatting.h"
#include "core/widgets/fields/field_intents.h"
#include "core/widgets/fields/field_validation.h"
#include "qml_fixture.h"
#include "test_registry.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

namespace {

// Follows the validator contract used here: a message means invalid, nullopt means valid. "ab" has
// 2 characters and gives the message, "abc" has 3 and passes. The "⚠ " seen in the expected
// messages is added by the field, not by the validator.
std::optional<QString> tooShort(const QString& text)
{
    if (text.size() < 3)
        return QStringLiteral("Too short");
    return std::nullopt;
}

} // namespace

// Qt Test runs each private slot as a test and pairs a slot with the one of the same name ending
// in _data, running it once for every row. A failed QCOMPARE or QVERIFY returns from the slot, so
// later lines may rely on what earlier checks established.
class TestFormFields : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void messageHeldBackWhileTypingAndReleasedOnSave()
    {
        CustomForm form;
        // The item is a child of the form, which is how the field finds the form to join. Being on
        // the stack, it must be declared after the form so that it is destroyed first; otherwise
        // the form would try to delete it as its child.
        QQuickItem fieldItem(&form);
        FieldValidation field;
        field.setField(&fieldItem);
        int calls = 0;
        field.setValidatorFunction([&calls](const QString& t) {
            ++calls;
            return tooShort(t);
        });
        QCOMPARE(form.fieldCount(), 1);

        field.edited(QStringLiteral("a"));
        field.edited(QStringLiteral("ab"));
        QCOMPARE(field.errorMessage(), QString());
        // Zero calls show that the empty message comes from the validator not having run, not from
        // a message that was computed and then hidden.
        QCOMPARE(calls, 0);

        // Validating without saving finds the held-back field valid.
        QVERIFY(form.validate());
        QCOMPARE(field.errorMessage(), QString());

        // Saving runs the validator on the last edited text, "ab", whose 2 characters are below
        // the minimum of 3, and releases the message.
        QVERIFY(!form.customValidate());
        QCOMPARE(field.errorMessage(), QStringLiteral("⚠ Too short"));

        // The next key hides the message again, even though the text is still too short.
        field.edited(QStringLiteral("ab!"));
        QCOMPARE(field.errorMessage(), QString());
        // A single character is certainly too short, so the empty message after this edit is due
        // to holding back and not to a valid text.
        field.edited(QStringLiteral("a"));
        QCOMPARE(field.errorMessage(), QString());
        QVERIFY(!form.customValidate());
        // The text is still "a" and the save has just failed, so the tap alone must be what
        // removes the message.
        field.tapped();
        QCOMPARE(field.errorMessage(), QString());

        // Exactly 3 characters is the shortest text tooShort accepts, so this checks the boundary
        // as well as the recovery after a failed save.
        field.edited(QStringLiteral("abc"));
        QVERIFY(form.customValidate());
        QCOMPARE(field.errorMessage(), QString());
    }

    void skipAndShowValidation_data()
    {
        // A QVariant holds three states where a bool holds two: an invalid value leaves the choice
        // to the field, while false and true override it.
        QTest::addColumn<QVariant>("skip");
        QTest::addColumn<bool>("show");
        QTest::addColumn<bool>("messageWhileTyping");
        QTest::addColumn<bool>("formValid");
        QTest::addColumn<bool>("validatorCalled");
        QTest::newRow("field decides") << QVariant() << true << false << false << true;
        // An explicit false is not the same as unset: here the validator runs on the edit itself,
        // so the message is there before any save.
        QTest::newRow("skip false shows at once") << QVariant(false) << true << true << false << true;
        // With validation skipped, the form counts the field as valid although its text would
        // fail, and the validator must not run even on save.
        QTest::newRow("skip true never shows") << QVariant(true) << true << false << true << false;
        QTest::newRow("show false never validates") << QVariant() << false << false << true << false;
    }
    void skipAndShowValidation()
    {
        QFETCH(QVariant, skip);
        QFETCH(bool, show);
        QFETCH(bool, messageWhileTyping);
        QFETCH(bool, formValid);
        QFETCH(bool, validatorCalled);

        CustomForm form;
        QQuickItem fieldItem(&form);
        FieldValidation field;
        field.setField(&fieldItem);
        bool called = false;
        field.setValidatorFunction([&called](const QString& t) {
            called = true;
            return tooShort(t);
        });
        field.setSkipValidation(skip);
        field.setShowValidation(show);

        // One character fails tooShort, so an error must appear in any row that lets the validator
        // run and show its result.
        field.edited(QStringLiteral("x"));
        // Must be read before customValidate(), which releases a held-back message and would hide
        // the difference between the first two rows.
        QCOMPARE(field.hasError(), messageWhileTyping);
        QCOMPARE(form.customValidate(), formValid);
        QCOMPARE(field.hasError(), !formValid);
        // Checked last so that it covers both the edit and the save: false means that neither of
        // them ran the validator.
        QCOMPARE(called, validatorCalled);
    }

    void fieldsOutsideAFormJoinNone()
    {
        // The item starts without a parent, so setField() finds no form to join. Giving it a
        // parent item later changes only the visual tree, not QObject ownership, so the form does
        // not delete this stack object when it is destroyed first.
        QQuickItem loose;
        FieldValidation field;
        field.setField(&loose);
        CustomForm form;
        QCOMPARE(form.fieldCount(), 0);
        // Moving the field into the form makes it join.
        loose.setParentItem(&form);
        // setField() is not called again, so the field has to notice the change of parent by
        // itself.
        QCOMPARE(form.fieldCount(), 1);
    }

    // The numeric fields' key bindings: only the bare key (keypad arrows too) invokes an intent, so Shift+Tab
    // still moves the focus backwards and Control+Up reaches the text field.
    void keyIntents_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("intent");
        QTest::newRow("up") << int(Qt::Key_Up) << int(Qt::NoModifier) << int(FieldIntents::IncrementIntent);
        // Qt marks keypad keys with KeypadModifier, so comparing the modifiers with NoModifier
        // alone would lose these arrows.
        QTest::newRow("keypad up") << int(Qt::Key_Up) << int(Qt::KeypadModifier) << int(FieldIntents::IncrementIntent);
        QTest::newRow("down") << int(Qt::Key_Down) << int(Qt::NoModifier) << int(FieldIntents::DecrementIntent);
        QTest::newRow("tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << int(FieldIntents::TabIntent);
        QTest::newRow("shift tab") << int(Qt::Key_Tab) << int(Qt::ShiftModifier) << int(FieldIntents::NoIntent);
        // Shift+Tab can arrive as Key_Tab with Shift or as Key_Backtab, so both forms need a row;
        // neither may be taken for TabIntent.
        QTest::newRow("backtab") << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << int(FieldIntents::NoIntent);
        QTest::newRow("control up") << int(Qt::Key_Up) << int(Qt::ControlModifier) << int(FieldIntents::NoIntent);
        QTest::newRow("alt down") << int(Qt::Key_Down) << int(Qt::AltModifier) << int(FieldIntents::NoIntent);
        QTest::newRow("meta tab") << int(Qt::Key_Tab) << int(Qt::MetaModifier) << int(FieldIntents::NoIntent);
        // A bare key without a binding gives NoIntent too, not just the modified ones.
        QTest::newRow("left") << int(Qt::Key_Left) << int(Qt::NoModifier) << int(FieldIntents::NoIntent);
    }
    void keyIntents()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, intent);
        QCOMPARE(int(FieldIntents::intentOf(key, modifiers)), intent);
    }

    void numericFormatterShapesEdits()
    {
        FieldFormatting formatting;
        formatting.setPreset(FieldFormatting::Preset::Numeric);
        formatting.setDecimals(2);
        // Replaces "1" by "1,234", each text followed by its cursor position given twice. The
        // comma becomes the decimal point and digits past the second decimal are dropped, giving
        // "1.23".
        const QVariantList result = formatting.format(QStringLiteral("1"), 1, 1, QStringLiteral("1,234"), 5, 5);
        // Element 0 of the result is the text. On an empty list value(0) yields an invalid
        // QVariant, so the check fails instead of reading out of range.
        QCOMPARE(result.value(0).toString(), QStringLiteral("1.23"));
    }

    void formScreenShowsMessagesAfterValidation()
    {
        test::QmlFixture f;
        // The validators return null for a valid text, the QML counterpart of nullopt. The amount
        // field has no validator but does have an errorText, which sets it apart from the other
        // two when the form is validated.
        QVERIFY(f.load(R"(
Rectangle {
    color: "#14161F"
    property alias form: form
    CustomForm {
        id: form
        x: 40; y: 30
        width: 520; height: 600
        ColumnLayout {
            width: parent.width
            spacing: 4
            CustomTextFormField {
                objectName: "email"
                Layout.fillWidth: true
                hintText: "E-mail"
                translateHint: false
                validator: function(t) { return t.indexOf("@") < 0 ? "Please enter a valid email" : null }
            }
            ObscuredTextFormField {
                objectName: "password"
                Layout.fillWidth: true
                hintText: "Password"
                translateHint: false
                validator: function(t) { return t.length < 8 ? "Must be longer than or equal to 8 characters" : null }
            }
            CustomTextFormField {
                objectName: "amount"
                Layout.fillWidth: true
                hintText: "Amount"
                translateHint: false
                formatterPreset: FieldFormatting.Numeric
                formatterDecimals: 2
                errorText: "Insufficient balance"
            }
        }
    }
}
)"));
        auto* email = f.find("email");
        auto* password = f.find("password");
        auto* amount = f.find("amount");
        QVERIFY(email && password && amount);
        auto* emailInput = qvariant_cast<QQuickItem*>(email->property("input"));
        QVERIFY(emailInput);

        f.click(emailInput);
        // There is no "@" in this text, so indexOf gives -1 and the validator would reject it; the
        // message stays empty because nothing has been saved yet.
        f.type(QStringLiteral("mirvex.example"));
        QCOMPARE(email->property("validationMessage").toString(), QString());

        auto* passwordInput = qvariant_cast<QQuickItem*>(password->property("input"));
        f.click(passwordInput);
        f.type(QStringLiteral("abc"));
        QCOMPARE(password->property("validationMessage").toString(), QString());

        auto* amountInput = qvariant_cast<QQuickItem*>(amount->property("input"));
        f.click(amountInput);
        f.type(QStringLiteral("12,345"));
        // The comma turned into a point and the fifth digit was refused: "12,345" ends as "12.34",
        // cut after two decimals and not rounded up to 12.35.
        QCOMPARE(amount->property("text").toString(), QStringLiteral("12.34"));

        auto* form = qvariant_cast<CustomForm*>(f.root->property("form"));
        QVERIFY(form);
        // The fields are children of the ColumnLayout, not of the form, so joining has to work
        // through items in between.
        QCOMPARE(form->fieldCount(), 3);
        QVERIFY(!form->customValidate());
        QCOMPARE(email->property("validationMessage").toString(), QStringLiteral("⚠ Please enter a valid email"));
        QCOMPARE(password->property("validationMessage").toString(),
                 QStringLiteral("⚠ Must be longer than or equal to 8 characters"));
        // A fixed errorText does not show up in validationMessage, which stays empty for a field
        // without a validator.
        QCOMPARE(amount->property("validationMessage").toString(), QString());
        // Only the presence of an image is checked here, not its pixels.
        QVERIFY(!f.grabber->grab(QStringLiteral("form_validation")).isEmpty());

        // The next key in a field hides its message only.
        f.click(emailInput);
        // The text still lacks an "@", so the message goes because of the key press and not
        // because the address became valid.
        f.type(QStringLiteral("x"));
        QCOMPARE(email->property("validationMessage").toString(), QString());
        QVERIFY(!password->property("validationMessage").toString().isEmpty());
    }

    void passwordStartsHiddenAndEyeShowsIt()
    {
        test::QmlFixture f;
        QVERIFY(f.load("ObscuredTextFormField { validator: function(t) { return null } }"));
        auto* input = qvariant_cast<QQuickItem*>(f.root->property("input"));
        QCOMPARE(input->property("echoMode").toInt(), 2); // Password
        auto* button = f.find("visibilityButton");
        QVERIFY(button);
        QVERIFY(f.find("eyeIcon")->property("crossed").toBool());
        f.click(button);
        // 0 is TextInput.Normal, plain text. The crossed eye stands for the hidden state, so both
        // properties must flip on the same click.
        QCOMPARE(input->property("echoMode").toInt(), 0);
        QVERIFY(!f.find("eyeIcon")->property("crossed").toBool());
    }

    // The start icon of a field and its text never overlap, left to right and mirrored for right-to-left
    // languages: the room kept for the icon follows it to its side.
    void startIconBesideTheText_data()
    {
        QTest::addColumn<bool>("mirrored");
        QTest::newRow("left to right") << false;
        QTest::newRow("right to left") << true;
    }
    void startIconBesideTheText()
    {
        QFETCH(bool, mirrored);
        test::QmlFixture f;
        // childrenInherit is needed because LayoutMirroring is set on the outer Item; without it
        // the field inside would stay left to right in both rows.
        QVERIFY(f.load(
            QByteArray("Item { width: 500; height: 200; LayoutMirroring.enabled: ") + (mirrored ? "true" : "false") +
            "; LayoutMirroring.childrenInherit: true\n"
            "CustomTextFormField { objectName: \"field\"; width: 400; hintText: \"E-mail\"; translateHint: false\n"
            "  prefixWidget: Rectangle { objectName: \"icon\"; width: 60; height: 30; color: \"red\" }\n"
            "  suffixIconWidget: Rectangle { objectName: \"end\"; width: 30; height: 30; color: \"blue\" } } }"));
        auto* field = f.find("field");
        auto* input = qvariant_cast<QQuickItem*>(field->property("input"));
        QQuickItem* icon = f.find("icon");
        QQuickItem* end = f.find("end");
        QVERIFY(input && icon && end);
        // The icons and the input may have different parents, so their rectangles can only be
        // compared in scene coordinates.
        const auto sceneRect = [](QQuickItem* item) {
            return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        };
        const QRectF box = sceneRect(input);
        const qreal left = input->property("leftPadding").toReal();
        const qreal right = input->property("rightPadding").toReal();
        // The text area is the input's box less its paddings. The paddings are read as physical
        // left and right, so the same sum holds for both directions.
        const QRectF textArea(box.left() + left, box.top(), box.width() - left - right, box.height());
        // QRectF::intersects does not count shared edges, so an icon may touch the text area but
        // not reach into it.
        QVERIFY2(!sceneRect(icon).intersects(textArea) && !sceneRect(end).intersects(textArea),
                 qPrintable(QStringLiteral("icon %1..%2, end %3..%4, text %5..%6")
                                .arg(sceneRect(icon).left())
                                .arg(sceneRect(icon).right())
                                .arg(sceneRect(end).left())
                                .arg(sceneRect(end).right())
                                .arg(textArea.left())
                                .arg(textArea.right())));
        // The icon sits at the side the text starts from.
        QCOMPARE(sceneRect(icon).center().x() > box.center().x(), mirrored);
        QVERIFY(
            !f.grabber->grab(mirrored ? QStringLiteral("field_icon_rtl") : QStringLiteral("field_icon_ltr")).isEmpty());
    }

    // A field given no hint shows none: an empty key is no text to look up.
    void fieldWithoutHintShowsNone()
    {
        test::QmlFixture f;
        QVERIFY(f.load("CustomTextFormField { width: 300 }"));
        auto* input = qvariant_cast<QQuickItem*>(f.root->property("input"));
        QVERIFY(input);
        QCOMPARE(input->property("placeholderText").toString(), QString());
    }

    void searchBoxClearReportsEmptyText()
    {
        test::QmlFixture f;
        QVERIFY(f.load("SearchBox { width: 400 }"));
        // The signal is named by string because the root's QML type has no C++ class here whose
        // member pointer could be used.
        QSignalSpy changed(f.root, SIGNAL(changed(QString)));
        auto* clear = f.find("clearButton");
        QVERIFY(clear);
        f.click(clear);
        // Nothing was typed before, yet the click must report once. Checking the size first also
        // protects first(), which must not be called on an empty list.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toString(), QString());
    }
};

// Q_OBJECT is used in a .cpp, so the moc output has to be included below the class definition.
MIRVEX_TEST(TestFormFields)
#include "tst_form_fields.moc"
