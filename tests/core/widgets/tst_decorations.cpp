/*
 * Checks the values returned by the builders of field, box and button decorations, without opening
 * a window. The field and box tests build a context with a fixed theme, hand it to a builder and
 * compare the resulting colours, widths, corners and paddings; the button test passes a window
 * size directly. Leaving the palette's colours out exercises the fallbacks, and swapping the
 * window size exercises the paddings. The tests share only constants, so they do not depend on
 * their order.
 */
#include "core/decorations/decorations.h"
#include "core/responsiveness/responsiveness.h"
#include "product/theme/text_styles.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

namespace {

// A wide and a tall window; the tall one is what makes the builders choose their phone paddings.
const QSizeF kDesktop(1920, 1080);
const QSizeF kMobile(400, 800);

// A dark theme whose palette has the named colours, or none of them.
DecoContext context(bool withColours, QSizeF window = kDesktop)
{
    DecoContext c;
    c.window = window;
    // The theme's own colours and the error colour are set in both cases; only the palette colours
    // below depend on the flag.
    c.theme.enabledBorder = QColor(0x55, 0x55, 0x55);
    c.theme.errorBorder = QColor(0xee, 0x22, 0x22);
    c.theme.focusedBorder = QColor(0xe1, 0xe2, 0xd8);
    c.theme.dialogBackground = QColor(0x20, 0x20, 0x30);
    c.errorColor = QColor(0xf4, 0x43, 0x36);
    // Without the flag these optional colours stay empty, so a test may dereference them only on a
    // context made with `true`.
    if (withColours) {
        c.textColor = QColor(0xe1, 0xe2, 0xd8);
        c.inactiveTextColor = QColor(0x90, 0x90, 0x90);
        c.highlightColor = QColor(0x00, 0x66, 0xb4);
        c.sidebarPopupColor = QColor(0x1d, 0x25, 0x35);
        c.baseBackgroundColor = QColor(0x20, 0x20, 0x20);
        c.inactiveColor = QColor(0x44, 0x44, 0x44);
    }
    return c;
}

} // namespace

class TestDecorations : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The hint takes the style one step below the field's, stopping at the smallest; without a style type the
    // hint is smallBody and the label largeBody.
    void fieldTextStyles_data()
    {
        QTest::addColumn<int>("styleType"); // -1: none
        QTest::addColumn<int>("hint");
        QTest::addColumn<int>("label");
        // The value -1 stands for no style type, as the column is a plain int.
        QTest::newRow("none") << -1 << int(TextStyleTypes::SmallBody) << int(TextStyleTypes::LargeBody);
        // SmallLabel is already the smallest style, so the hint cannot step down and equals the
        // label.
        QTest::newRow("smallLabel") << int(TextStyleTypes::SmallLabel) << int(TextStyleTypes::SmallLabel)
                                    << int(TextStyleTypes::SmallLabel);
        QTest::newRow("largeBody") << int(TextStyleTypes::LargeBody) << int(TextStyleTypes::MediumBody)
                                   << int(TextStyleTypes::LargeBody);
    }
    void fieldTextStyles()
    {
        QFETCH(int, styleType);
        QFETCH(int, hint);
        QFETCH(int, label);
        LoginDecoArgs args;
        // For -1 the argument stays unset, which is different from passing some style and selects
        // the default pair.
        if (styleType >= 0)
            args.styleType = styleType;
        const FieldDeco d = InputDeco::loginDeco(context(true), args);
        QCOMPARE(d.hintStyle, hint);
        QCOMPARE(d.labelStyle, label);
        // The error style and its line limit are the same for every data row, whatever the style
        // type.
        QCOMPARE(d.errorStyle, int(TextStyleTypes::MediumLabel));
        QCOMPARE(d.maxErrorLines, 3);
    }

    // Fields get the theme's state colours with corners of 5; a given `border` stands for all five states, and a
    // given state border is used as it is.
    void fieldBorders()
    {
        const DecoContext c = context(true);
        const FieldDeco plain = InputDeco::loginDeco(c, {});
        // The values are colour, width and corner radius. The outer parentheses keep the macro
        // from splitting the braces at their commas.
        QCOMPARE(plain.enabledBorder, (BorderDeco{c.theme.enabledBorder, 1, 5}));
        QCOMPARE(plain.disabledBorder, (BorderDeco{c.theme.enabledBorder, 1, 5}));
        QCOMPARE(plain.errorBorder, (BorderDeco{c.theme.errorBorder, 1, 5}));
        QCOMPARE(plain.focusedBorder, (BorderDeco{c.theme.focusedBorder, 1.1, 5}));
        // A field that is both focused and in error takes the focused colour and width, not the
        // error colour.
        QCOMPARE(plain.focusedErrorBorder, (BorderDeco{c.theme.focusedBorder, 1.1, 5}));

        LoginDecoArgs one;
        one.border = BorderDeco{Qt::red, 2, 9};
        // Given together with `border` to show which one wins: the loop below expects the red
        // border of width 2 in all five states, so this green one is ignored.
        one.focusedBorder = BorderDeco{Qt::green, 3, 0};
        const FieldDeco all = InputDeco::loginDeco(c, one);
        for (const BorderDeco& b :
             {all.enabledBorder, all.disabledBorder, all.errorBorder, all.focusedBorder, all.focusedErrorBorder})
            QCOMPARE(b, *one.border);

        LoginDecoArgs state;
        // With no general border, this one is taken whole, including its radius of 0, while the
        // other states keep their default corners of 5.
        state.focusedBorder = BorderDeco{Qt::green, 3, 0};
        const FieldDeco mixed = InputDeco::loginDeco(c, state);
        QCOMPARE(mixed.focusedBorder, *state.focusedBorder);
        QCOMPARE(mixed.enabledBorder.radius, 5.0);

        // The search bar: the same colours with square corners.
        const FieldDeco search = InputDeco::searchBarDeco(c);
        QCOMPARE(search.focusedBorder, (BorderDeco{c.theme.focusedBorder, 1.1, 0}));
        QCOMPARE(*search.hint, QStringLiteral("MORE_OPTIONS_LABEL_MORE_OPTION_SEARCH_TXT"));
        QCOMPARE(search.prefixIcon, QStringLiteral("search"));
    }

    // Paddings: 2 width and height units on a phone-shaped window, the med padding elsewhere; the hover colour
    // and the prefix icon's colour from the theme unless given.
    void fieldPaddingAndColours()
    {
        const FieldDeco mobile = InputDeco::loginDeco(context(true, kMobile), {});
        // One unit is a hundredth of the window: 2 * 400 / 100 = 8 on the left and right, 2 * 800
        // / 100 = 16 at the top and bottom.
        QCOMPARE(mobile.contentPadding, QMarginsF(8, 16, 8, 16));
        const FieldDeco desktop = InputDeco::loginDeco(context(true), {});
        QCOMPARE(desktop.contentPadding, ResponsivenessExtensions::allPadding(kDesktop, Sizes::med));
        // QColor stores alpha as a 16-bit integer, so 0.1 does not come back exactly and needs a
        // tolerance.
        QVERIFY(qAbs(desktop.hoverColor.alphaF() - 0.1) < 0.001);
        QVERIFY(!desktop.prefixIconColor.isValid()); // no prefix icon

        LoginDecoArgs args;
        // The prefix icon is what brings in an icon colour; the field above had none and its
        // colour stayed invalid.
        args.prefixIcon = QStringLiteral("mail");
        args.hoverColor = QColor(Qt::yellow);
        args.contentPadding = QMarginsF(1, 2, 3, 4);
        const FieldDeco given = InputDeco::loginDeco(context(true), args);
        QCOMPARE(given.hoverColor, QColor(Qt::yellow));
        QCOMPARE(given.contentPadding, QMarginsF(1, 2, 3, 4));
        QVERIFY(qAbs(given.prefixIconColor.alphaF() - 0.9) < 0.001);
        QCOMPARE(given.affixMaxHeight, 8 * ResponsivenessExtensions::responsiveSize(kDesktop));
        // With an icon but no palette colours there is no fallback, so the icon colour stays
        // invalid.
        QVERIFY(!InputDeco::loginDeco(context(false), args).prefixIconColor.isValid());
    }

    // Named boxes with the palette's colours and with the fallbacks of a palette that lacks them.
    void boxes()
    {
        const DecoContext full = context(true);
        const DecoContext bare = context(false);
        QCOMPARE(BoxDeco::rectDeco(full).border->color, *full.inactiveTextColor);
        QCOMPARE(BoxDeco::rectDeco(bare).border->color, QColor(Qt::white));
        QCOMPARE(BoxDeco::popMenuButton(bare).border->width, 0.7);
        QCOMPARE(BoxDeco::loginDeco(full).color, full.theme.dialogBackground);

        QCOMPARE(BoxDeco::highlightedDeco(full, true).color, *full.highlightColor);
        QCOMPARE(BoxDeco::highlightedDeco(full, false).color, QColor(Qt::transparent));
        // A missing highlight colour gives a transparent border even when the box is highlighted.
        QCOMPARE(BoxDeco::highlightedDeco(bare, true).border->color, QColor(Qt::transparent));
        QCOMPARE(*BoxDeco::highlightedDeco(full, true).radius, 5.0);

        QCOMPARE(BoxDeco::filterOptionDeco(full, true).border->color, *full.textColor);
        // The flag picks the border colour: the text colour when true, the inactive colour when
        // false.
        QCOMPARE(BoxDeco::filterOptionDeco(full, false).border->color, *full.inactiveColor);
        QCOMPARE(BoxDeco::filterOptionDeco(bare, false).border->color, QColor(Qt::transparent));
        // An invalid colour means that no fill was set; it is not the same as `Qt::transparent`,
        // which is a valid colour.
        QVERIFY(!BoxDeco::filterOptionDeco(full, true).color.isValid());

        QCOMPARE(BoxDeco::marketSelector(bare).border->width, 1.3);
        // A border passed in replaces the default one, whatever the palette holds.
        QCOMPARE(BoxDeco::marketSelector(full, BorderDeco{Qt::red, 2, 0}).border->color, QColor(Qt::red));
        QCOMPARE(BoxDeco::copyableDeco(full).color, *full.baseBackgroundColor);
        QCOMPARE(BoxDeco::copyableDeco(full, QColor(Qt::blue)).color, QColor(Qt::blue));

        const BoxDecoration shadow = BoxDeco::shadowedMore(bare);
        QCOMPARE(shadow.shadowColor, QColor(Qt::black));
        QCOMPARE(shadow.shadowYOffset, 4.0);
        // The second argument replaces the default shadow offset of 4.
        QCOMPARE(BoxDeco::shadowedMore(full, 9).shadowYOffset, 9.0);

        // The map form holds the fields as variants under string keys, so each one is converted
        // back before it is compared.
        const QVariantMap depth = BoxDeco::amountDecoration(Qt::green, 0.3, 0.3).toMap();
        QCOMPARE(depth.value(QStringLiteral("firstStop")).toDouble(), 0.3);
        QCOMPARE(depth.value(QStringLiteral("gradientColor")).value<QColor>(), QColor(Qt::green));
    }

    // Disabled colours are the colour at 12 % and 38 %; default corners 5; default padding from the window.
    void elevatedButtons()
    {
        const ButtonStyle s = ButtonStyles::elevated(kDesktop, QColor(0x00, 0x66, 0xb4));
        QVERIFY(qAbs(s.disabledBackground.alphaF() - 0.12) < 0.001);
        QVERIFY(qAbs(s.disabledForeground.alphaF() - 0.38) < 0.001);
        // `rgb()` leaves the alpha out, so this checks that only the opacity was changed and the
        // colour itself kept.
        QCOMPARE(s.disabledForeground.rgb(), QColor(0x00, 0x66, 0xb4).rgb());
        QCOMPARE(s.radius, 5.0);
        const double unit = ResponsivenessExtensions::responsiveSize(kDesktop);
        QCOMPARE(s.padding, QMarginsF(5 * unit, 1.2 * unit, 5 * unit, 1.2 * unit));
        const ButtonStyle mobile = ButtonStyles::elevated(kMobile, std::nullopt);
        // The phone-shaped window has its own proportions: 20 to 6.4 is not the 5 to 1.2 used
        // above, so the desktop formula cannot be reused for it.
        QCOMPARE(mobile.padding, QMarginsF(20, 6.4, 20, 6.4));
        // With no colour given there is nothing to fade, so the disabled colour stays invalid.
        QVERIFY(!mobile.disabledBackground.isValid());
        // Padding and radius passed in are used unchanged in place of the window-based padding and
        // the default 5.
        const ButtonStyle given = ButtonStyles::elevated(kDesktop, QColor(Qt::red), QMarginsF(1, 1, 1, 1), 3.0);
        QCOMPARE(given.radius, 3.0);
        QCOMPARE(given.padding, QMarginsF(1, 1, 1, 1));
    }
};

MIRVEX_TEST(TestDecorations)
#include "tst_decorations.moc"
