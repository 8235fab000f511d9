/*
 * Pins the fixed values that other code relies on: tab numbers and labels, enum texts and
 * positions, the stored byte of a language, an animation curve and the paddings per window shape.
 * The test functions share no state, and each builds its own inputs. The language tests go through
 * the binary writer and reader, so they check the stored form as well as the enum. The padding
 * test recomputes its expectations from the responsiveness helpers instead of fixed pixels.
 */
#include "test_registry.h"

#include "core/managers/storage/binary_io.h"
#include "core/responsiveness/responsiveness.h"
#include "product/constants/api_key_security_types.h"
#include "product/constants/delay_tween.h"
#include "product/constants/home_bottom_bar.h"
#include "product/constants/languages.h"
#include "product/constants/padding_values.h"
#include "product/constants/quick_trade_forms.h"

#include <QTest>

using namespace mirvex;

class TestProductConstants : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void bottomBarTabs()
    {
        QCOMPARE(homeBottomBarInfo(HomeBarTab::wallet).tabNumber, 3);
        QCOMPARE(homeBottomBarInfo(HomeBarTab::quickTrade).tabNumber, 2);
        QCOMPARE(homeBottomBarInfo(HomeBarTab::quickTrade).label, QStringLiteral("CONVERT"));
        QVERIFY(homeBottomBarInfo(HomeBarTab::more).subTabs.isEmpty());
        QVERIFY(homeBottomBarInfo(HomeBarTab::quickTrade).subTabs.isEmpty());
        QCOMPARE(homeBottomBarInfo(HomeBarTab::account).subTabs.at(1), QStringLiteral("accounts_TAB_SECURITY"));
        QCOMPARE(homeBottomBarEnumToString(HomeBarTab::quickTrade), QStringLiteral("HomeBarTab.quickTrade"));
        // The number is the enumerator's position, so inserting a tab before quickTrade breaks
        // this check.
        QCOMPARE(static_cast<int>(HomeBarTab::quickTrade), 4);
    }

    void languageAdapter_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("language");
        QTest::newRow("ar") << 0 << "ar";
        QTest::newRow("mn") << 13 << "mn";
        // 13 is the highest byte here that maps to its own language; 14 and 255 cover bytes beyond
        // it, which fall back to the first language instead of failing.
        QTest::newRow("14 reads as ar") << 14 << "ar";
        QTest::newRow("255 reads as ar") << 255 << "ar";
    }
    void languageAdapter()
    {
        QFETCH(int, byte);
        QFETCH(QString, language);
        BinaryWriter writer;
        writer.writeByte(static_cast<std::uint8_t>(byte));
        BinaryReader reader(writer.bytes());
        QCOMPARE(LanguagesHelpers::name(LanguagesAdapter().read(reader)), language);
        // This 14 is the adapter's type id and has nothing to do with the byte 14 in the rows
        // above.
        QCOMPARE(LanguagesAdapter().typeId(), 14);
    }

    void languageAdapterWritesThePosition()
    {
        BinaryWriter writer;
        LanguagesAdapter().write(writer, Languages::tr);
        // Exactly one byte is written, holding the enumerator's position: 12 for tr. Reordering
        // the enum would change what already stored bytes mean.
        QCOMPARE(writer.bytes(), QByteArray(1, char(12)));
    }

    void delayTween()
    {
        const DelayTween tween{0, 1, 0};
        // The expected points fit a sine wave scaled to 0..1: (sin(2πt) + 1) / 2 gives 0.5 at t =
        // 0, 1 at 0.25 and 0 at 0.75.
        QVERIFY(qFuzzyCompare(tween.lerp(0) + 1, 1.5));
        QVERIFY(qFuzzyCompare(tween.lerp(0.25), 1.0));
        // qFuzzyCompare is relative and does not work against zero, so the low point needs
        // qFuzzyIsNull.
        QVERIFY(qFuzzyIsNull(tween.lerp(0.75)));
        const DelayTween shifted{0, 1, 0.25};
        // The delay is subtracted from the time: 0.5 - 0.25 = 0.25, which is the peak of the wave.
        QVERIFY(qFuzzyCompare(shifted.evaluate(0.5), 1.0));
    }

    void smallEnums()
    {
        QCOMPARE(HelperQuick::text(QuickTradeForms::convert), QStringLiteral("CONVERT"));
        QCOMPARE(HelperQuick::text(QuickTradeForms::to), QStringLiteral("to"));
        QCOMPARE(apiKeySecurityTypesEnumToString(ApiKeySecurityTypes::deleteAccount),
                 QStringLiteral("ApiKeySecurityTypes.deleteAccount"));
        QCOMPARE(static_cast<int>(ApiKeySecurityTypes::revoke), 2);
    }

    // A tapped balance lands in the field of its form value, and only there.
    void updateControllerWritesTheMatchingField()
    {
        struct Amounts : IQuickTradeAmounts
        {
            // Both overrides append to one list, so the comparison below catches a wrong field, an
            // extra call and a wrong order.
            QStringList calls;
            void updateConvert(const QString& a) override { calls << QStringLiteral("convert ") + a; }
            void updateTo(const QString& a) override { calls << QStringLiteral("to ") + a; }
        } amounts;
        HelperQuick::updateController(QuickTradeForms::convert, amounts, QStringLiteral("1.5"));
        HelperQuick::updateController(QuickTradeForms::to, amounts, QStringLiteral("2"));
        QCOMPARE(amounts.calls, (QStringList{QStringLiteral("convert 1.5"), QStringLiteral("to 2")}));
    }

    // Mobile takes the first column; a tablet-shaped window takes the desktop one.
    void paddings()
    {
        using R = ResponsivenessExtensions;
        const QSizeF phone(412, 860), tablet(1000, 1000), desktop(1600, 900);
        QCOMPARE(PaddingValues(phone).walletPadding(), R::symmetricPadding(phone, Sizes::lowMed, Sizes::low));
        QCOMPARE(PaddingValues(tablet).walletPadding(), R::symmetricPadding(tablet, Sizes::extremeHigh, Sizes::high));
        QCOMPARE(PaddingValues(desktop).medCardPadding(), R::symmetricPadding(desktop, Sizes::high, Sizes::medHigh));
        for (const QSizeF& w : {phone, tablet, desktop}) {
            const double rs = R::responsiveSize(w);
            QCOMPARE(PaddingValues(w).assetsPadding().top(), 5.6 * rs); // on every screen type
            // Only the side padding depends on the screen type: 6 units on the phone, 18 on the
            // tablet and the desktop, each times the window's responsive size.
            QCOMPARE(PaddingValues(w).assetsPadding().left(), (w == phone ? 6 : 18) * rs);
        }
        QCOMPARE(PaddingValues(phone).quickTradePadding(), QMarginsF(5, 5, 5, 5) * R::responsiveSize(phone));
        QCOMPARE(PaddingValues(desktop).closePadding().left(), 18 * R::responsiveSize(desktop));
    }
};

MIRVEX_TEST(TestProductConstants)
#include "tst_product_constants.moc"
