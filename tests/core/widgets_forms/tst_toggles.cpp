/*
 * Checks the slider, the date filter, the toggle switch, the checkbox and the Cupertino-style
 * switch, mostly by loading one control, clicking it and reading signals and properties back. Two
 * rules run through the cases: a control reports a change only when the choice really differs, and
 * some controls leave the final state to their owner. Each case builds its own `QmlFixture`, so no
 * state passes from one to the next. The date options are plain functions and are tested without
 * QML.
 */
#include "core/widgets/toggles/date_filter_options.h"
#include "qml_fixture.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using namespace mirvex;

class TestToggles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void dateFilterOptions()
    {
        using O = DateFilterOptions::Option;
        // One option has several spellings: ONE_MONTH is its text key, oneMonth its name, and the
        // answer key follows another pattern, as 7d for a week. `fromName()` takes the name only
        // and returns nothing for the text key.
        QCOMPARE(DateFilterOptions::textKey(O::OneMonth), QStringLiteral("ONE_MONTH"));
        QCOMPARE(DateFilterOptions::periodDays(O::ThreeMonths), 90);
        QCOMPARE(DateFilterOptions::answerKey(O::OneWeek), QStringLiteral("7d"));
        QCOMPARE(DateFilterOptions::fromName(QStringLiteral("oneMonth")), std::optional<O>(O::OneMonth));
        QVERIFY(!DateFilterOptions::fromName(QStringLiteral("ONE_MONTH")));
    }

    void sliderReportsTheIndex()
    {
        test::QmlFixture f;
        QVERIFY(f.load(R"(
CustomizedSlider {
    x: 20; y: 20; width: 500
    values: [0, 25, 50, 75, 100]
    property var labels: []
    Component.onCompleted: {
        const out = []
        for (let i = 0; i < values.length; ++i) out.push(valueText(values[i]))
        labels = out
    }
}
)"));
        // The labels are made by calling `valueText()` from QML for each entry, which shows the
        // one decimal place.
        QCOMPARE(f.root->property("labels").toStringList(), QStringList({"0.0", "25.0", "50.0", "75.0", "100.0"}));
        auto* slider = qvariant_cast<QQuickItem*>(f.root->property("slider"));
        QVERIFY(slider);
        // The inner slider runs over positions and not over values: five entries give a range of 0
        // to 4.
        QCOMPARE(slider->property("to").toDouble(), 4.0);
        QSignalSpy changed(f.root, SIGNAL(changed(double)));
        f.click(slider);
        QCOMPARE(changed.size(), 1);
        // The click lands on position 2, the middle of 0 to 4. The signal carries that index and
        // not the value 50 found there.
        QCOMPARE(changed.first().first().toDouble(), 2.0);
        QCOMPARE(f.root->property("_valueIndex").toInt(), 2);
    }

    void dateFilterRowReportsOnlyChanges()
    {
        test::QmlFixture f;
        QVERIFY(f.load("DateFilterRow { x: 20; y: 20 }"));
        QSignalSpy selected(f.root, SIGNAL(optionSelected(int)));
        auto* week = f.find("option_ONE_WEEK");
        auto* month = f.find("option_ONE_MONTH");
        QVERIFY(week && month);
        // The week is the option selected at the start, so clicking it is no change and sends
        // nothing.
        f.click(week);
        QCOMPARE(selected.size(), 0);
        f.click(month);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().toInt(), int(DateFilterOptions::Option::OneMonth));
        // The month is now the active option, and the count must stay at one for the second click.
        f.click(month);
        QCOMPARE(selected.size(), 1);
    }

    void toggleSwitchIgnoresTheActiveOption()
    {
        test::QmlFixture f;
        QVERIFY(f.load("ToggleSwitch { x: 20; y: 20; leftText: \"7D\"; rightText: \"1D\"; isLeft: true }"));
        QSignalSpy toggled(f.root, SIGNAL(toggled(bool)));
        f.click(f.find("leftOption"));
        QCOMPARE(toggled.size(), 0);
        f.click(f.find("rightOption"));
        QCOMPARE(toggled.size(), 1);
        // The argument tells whether the left side is chosen, so picking the right option reports
        // false.
        QCOMPARE(toggled.first().first().toBool(), false);
    }

    void checkboxNeedsTheOwnersConsent_data()
    {
        // `answer` is what the owner's `accept` function returns, and `checked` the state expected
        // after one click.
        QTest::addColumn<bool>("answer");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("checked");
        QTest::newRow("accepted") << true << true << true;
        QTest::newRow("refused") << false << true << false;
        // The owner would agree here, so an unchecked box can only be due to the tile being
        // disabled.
        QTest::newRow("disabled") << true << false << false;
    }
    void checkboxNeedsTheOwnersConsent()
    {
        QFETCH(bool, answer);
        QFETCH(bool, enabled);
        QFETCH(bool, checked);
        test::QmlFixture f;
        QVERIFY(f.load(QByteArray("CustomCheckboxTile { x: 20; y: 20; width: 300; text: \"Post only\"; enabled: ") +
                       (enabled ? "true" : "false") + "; accept: function(v) { return " + (answer ? "true" : "false") +
                       " } }"));
        // The click goes to the label and not to the box, which shows that the text is part of the
        // clickable area.
        f.click(f.find("tileLabel"));
        QCOMPARE(f.root->property("checked").toBool(), checked);
    }

    // A box drawn larger than its base size takes that room in a row: it stays inside its own bounds and clear of
    // the label beside it.
    void aLargerBoxTakesItsRoom()
    {
        test::QmlFixture f;
        QVERIFY(f.load("Row { x: 20; y: 20; CustomCheckbox { objectName: \"box\"; compact: true; scaleFactor: 1.0 }"
                       " Text { objectName: \"label\"; text: \"Hide\" } }"));
        QQuickItem* box = f.find("box");
        auto* indicator = box->property("indicator").value<QQuickItem*>();
        QVERIFY(indicator);
        QCOMPARE(indicator->width(), 36.0);
        // Box and indicator have different local coordinates, so both rectangles are mapped to the
        // scene before they are compared.
        const QRectF drawn = indicator->mapRectToScene(indicator->boundingRect());
        const QRectF slot = box->mapRectToScene(box->boundingRect());
        QVERIFY2(slot.contains(drawn), qPrintable(QStringLiteral("%1 %2").arg(drawn.left()).arg(slot.left())));
        QQuickItem* label = f.find("label");
        // The label may touch the box but not overlap it. A control that only scaled its drawing
        // would keep the smaller slot and let the 36 wide indicator run into the text.
        QVERIFY(slot.right() <= label->mapRectToScene(label->boundingRect()).left());
    }

    void switchWaitsForTheOwner()
    {
        test::QmlFixture f;
        QVERIFY(f.load("CustomCupertinoSwitch { x: 20; y: 20; value: false; switchWidth: 12; showOnOff: true }"));
        QSignalSpy toggled(f.root, SIGNAL(toggled(bool)));
        // The switch asks for the new value through its signal and does not change by itself.
        f.click(f.find("pill"));
        QCOMPARE(toggled.size(), 1);
        QCOMPARE(toggled.first().first().toBool(), true);
        // The owner did not pass the new value: the knob stays off.
        QCOMPARE(f.root->property("_position").toDouble(), 0.0);
        f.root->setProperty("value", true);
        // The knob follows once the owner sets `value`. The position may take some time to reach
        // 1.0, so it is polled.
        QTRY_COMPARE(f.root->property("_position").toDouble(), 1.0);
    }
};

MIRVEX_TEST(TestToggles)
#include "tst_toggles.moc"
