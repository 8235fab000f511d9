/*
 * Builds theme records with and without a palette or a previous record and compares single
 * colours, to pin down which source wins for each.
 */
#include "product/theme/base_theme_colors.h"
#include "product/theme/theme_creator.h"
#include "test_registry.h"

#include <QTest>

using namespace mirvex;

// The theme record: palette colours, the built-in palettes as fallbacks, and colours carried over.
class TestThemeCreator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void darkWithoutPaletteUsesTheBuiltInDarkPalette()
    {
        const ThemeRecord r = ThemeCreator(std::nullopt, QStringLiteral("dark"), nullptr).theme();
        QVERIFY(r.dark);
        QCOMPARE(r.scaffoldBackground, QColor(0xFF202020));
        QCOMPARE(r.focusedBorder, QColor(0xFFE1E2D8));
    }

    // The expected backgrounds are read from plain(false) instead of being written as numbers, so
    // a new base colour needs no change here; the border, switch and tab colours are fixed
    // fallbacks.
    void whiteWithoutPaletteKeepsTheBaseAndTheSubThemeFallbacks()
    {
        const ThemeRecord base = ThemeCreator::plain(false);
        const ThemeRecord r = ThemeCreator(std::nullopt, QStringLiteral("white"), nullptr).theme();
        QVERIFY(!r.dark);
        QVERIFY(!r.palette);
        QCOMPARE(r.scaffoldBackground, base.scaffoldBackground);
        QCOMPARE(r.dialogBackground, base.dialogBackground);
        QCOMPARE(r.enabledBorder, QColor(Qt::black));
        QCOMPARE(r.switchTrack, QColor(Qt::white));
        QCOMPARE(r.tabIndicator, QColor(Qt::white));
    }

    void aPaletteThatLacksAColourKeepsThePreviousOne()
    {
        // Handed on by address below, so this record has to live until the second one is built.
        const ThemeRecord dark = ThemeCreator(std::nullopt, QStringLiteral("dark"), nullptr).theme();
        ColorsResponse partial =
            ColorsResponse::fromJson(boost::json::object{{"specials_buttons-links-and-highlights", "#3d7eff"}});
        const ThemeRecord r = ThemeCreator(partial, QStringLiteral("custom"), &dark).theme();
        // The palette names only the highlight colour: it arrives as indicatorColor, while the
        // background is still the 0xFF202020 of the dark record.
        QCOMPARE(r.scaffoldBackground, QColor(0xFF202020));
        QCOMPARE(r.indicatorColor, QColor(QStringLiteral("#3d7eff")));
        // Composite parts are rebuilt whole: the text colour is gone, so the fallbacks apply.
        QCOMPARE(r.focusedBorder, QColor(Qt::black));
    }

    // The same name without a palette takes the base background; here #f8f8f8 must come from the
    // palette passed in.
    void whiteFromTheBuiltInLightPaletteHasItsBackground()
    {
        const ThemeRecord r = ThemeCreator(BaseThemeColors::lightColors(), QStringLiteral("white"), nullptr).theme();
        QCOMPARE(r.scaffoldBackground, QColor(QStringLiteral("#f8f8f8")));
        QVERIFY(!r.dark);
    }
};

MIRVEX_TEST(TestThemeCreator)
#include "tst_theme_creator.moc"
