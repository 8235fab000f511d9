/*
 * Checks the theme's text styles and the builder that turns spans into rich text. The first suite
 * compares font sizes computed for a style and a window size, looks up typefaces and colour keys,
 * and asks Qt which font it really picked. The second passes plain values to the builder's static
 * functions and compares the HTML, segments or strings that come back. Neither suite opens a
 * window, and the window size is passed as an argument, so the tests need no order among
 * themselves.
 */
#include "core/decorations/fonts.h"
#include "core/helpers/rich_text_builder.h"
#include "product/theme/text_styles.h"
#include "test_registry.h"

#include <QFontInfo>
#include <QTest>

using namespace mirvex;

class TestTextStyles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The expected sizes follow from a factor per style: 3 for SmallLabel, 4 for MediumBody and 9
    // for LargeDisplay. In portrait that gives 3 x 3 = 9, 3 x 4 = 12 and 3 x 9 = 27. The tablet
    // row halves 4 to 2, and its 10.78 is 7.5 ^ 1.18.
    void sizes_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<int>("type");
        QTest::addColumn<double>("expected");
        // Portrait mobile: exactly responsive size (3) times the factor.
        QTest::newRow("mobile mediumBody") << 400.0 << 800.0 << int(TextStyleTypes::MediumBody) << 12.0;
        QTest::newRow("mobile smallLabel") << 400.0 << 800.0 << int(TextStyleTypes::SmallLabel) << 9.0;
        QTest::newRow("mobile largeDisplay") << 400.0 << 800.0 << int(TextStyleTypes::LargeDisplay) << 27.0;
        // Landscape desktop: (7.2 x 0.45 f) ^ 1.18.
        QTest::newRow("desktop mediumBody") << 1920.0 << 1080.0 << int(TextStyleTypes::MediumBody) << 20.55;
        // 7.2 x 0.45 x 9 = 29.16 and 29.16 ^ 1.18 = 53.51; with factor 3 the next row has 9.72 ^
        // 1.18 = 14.64.
        QTest::newRow("desktop largeDisplay") << 1920.0 << 1080.0 << int(TextStyleTypes::LargeDisplay) << 53.51;
        QTest::newRow("desktop smallLabel") << 1920.0 << 1080.0 << int(TextStyleTypes::SmallLabel) << 14.64;
        // Square window: tablet (half the factor) and landscape.
        QTest::newRow("tablet mediumBody") << 1000.0 << 1000.0 << int(TextStyleTypes::MediumBody) << 10.78;
    }
    void sizes()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(int, type);
        QFETCH(double, expected);
        const double size = TextStyles::instance()->fontSize(type, width, height);
        // The expected values are rounded to two decimals, so the comparison needs a tolerance.
        QVERIFY2(qAbs(size - expected) < 0.01, qPrintable(QString::number(size)));
    }

    void typefacesAndColours()
    {
        TextStyles* styles = TextStyles::instance();
        QCOMPARE(styles->family(TextStyleTypes::LargeTitle), Fonts::raleway());
        QCOMPARE(styles->family(TextStyleTypes::MediumTitle), Fonts::openSans());
        QCOMPARE(styles->colorKey(TextStyleTypes::SmallBody),
                 QStringLiteral("labels_secondary-inactive-label-text-graphics"));
        QCOMPARE(styles->colorKey(TextStyleTypes::MediumBody),
                 QStringLiteral("labels_important-active-labels-text-graphics"));
        // The ladder stops at both ends.
        QCOMPARE(styles->step(TextStyleTypes::SmallLabel, -1), int(TextStyleTypes::SmallLabel));
        QCOMPARE(styles->step(TextStyleTypes::LargeBody, -1), int(TextStyleTypes::MediumBody));
        QCOMPARE(styles->step(TextStyleTypes::LargeDisplay, 1), int(TextStyleTypes::LargeDisplay));
    }

    void fontsLoadFromTheBuild()
    {
        // The build's font folder holds both typefaces (scripts/setup); without it the system sans stands in.
        const QStringList dirs = Fonts::searchDirs();
        // One file stands for the whole folder: once it is found, both families must load, and a
        // missing Open Sans fails the test instead of skipping it.
        const bool shipped = std::any_of(dirs.cbegin(), dirs.cend(), [](const QString& d) {
            return QFile::exists(d + QStringLiteral("/Raleway-Regular.ttf"));
        });
        if (!shipped)
            QSKIP("no font folder in this build");
        QCOMPARE(Fonts::raleway(), QStringLiteral("Raleway"));
        QCOMPARE(Fonts::openSans(), QStringLiteral("Open Sans"));
        QFont f = TextStyles::instance()->font(TextStyleTypes::LargeDisplay, 400, 800);
        // QFontInfo reports the font Qt matched, while QFont::family() would only repeat the
        // requested name.
        QCOMPARE(QFontInfo(f).family(), QStringLiteral("Raleway"));
    }
};

class TestRichTextBuilder : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void outsideTextIsEscaped()
    {
        // A server message with markup must show as the characters it holds.
        const QString hostile = QStringLiteral("<img src=\"http://evil/x.png\"><b>bold</b> & \"q\"");
        const QString html = RichTextBuilder::build({QVariantMap{{"text", hostile}, {"clickable", true}}});
        QVERIFY(!html.contains(QStringLiteral("<img")));
        QVERIFY(!html.contains(QStringLiteral("<b>")));
        QVERIFY(html.contains(QStringLiteral("&lt;img src=&quot;http://evil/x.png&quot;&gt;")));
        // The only link target is the span's index.
        QVERIFY(html.contains(QStringLiteral("href=\"seg:0\"")));
        // linkIndex reverses the href made by build; a foreign address or a negative number gives
        // -1, which no span has.
        QCOMPARE(RichTextBuilder::linkIndex(QStringLiteral("seg:3")), 3);
        QCOMPARE(RichTextBuilder::linkIndex(QStringLiteral("http://evil")), -1);
        QCOMPARE(RichTextBuilder::linkIndex(QStringLiteral("seg:-1")), -1);
    }

    void segmentsTraceValues()
    {
        const QVariantList values{QVariantMap{{"value", "A"}, {"underline", true}}, QVariantMap{{"value", "B"}}};
        const QVariantList segs = RichTextBuilder::segments(QStringLiteral("Send {0} to {1}"), values);
        QCOMPARE(segs.size(), 5);
        QStringList texts;
        QList<int> indexes;
        for (const QVariant& s : segs) {
            texts << s.toMap().value("value").toString();
            indexes << s.toMap().value("valueIndex").toInt();
        }
        // Literal text and values alternate, so a template that ends with a placeholder still
        // yields a last, empty piece. Literal pieces carry the index -1, values their position in
        // the list.
        QCOMPARE(texts, (QStringList{"Send ", "A", " to ", "B", ""}));
        QCOMPARE(indexes, (QList<int>{-1, 0, -1, 1, -1}));
        QVERIFY(segs.at(1).toMap().value("underline").toBool());
    }

    void normalize_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<bool>("allWords");
        QTest::addColumn<bool>("capitalize");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty is one space") << "" << 100 << false << false << false << " ";
        // Cutting to five characters leaves "abc d"; capitalising each word then turns the lone
        // "d" into "D".
        QTest::newRow("cut before capitalising") << "abc def" << 5 << true << false << false << "Abc D";
        QTest::newRow("all upper") << "abc" << 100 << false << false << true << "ABC";
    }
    void normalize()
    {
        QFETCH(QString, text);
        QFETCH(int, maxLength);
        QFETCH(bool, allWords);
        QFETCH(bool, capitalize);
        QFETCH(bool, all);
        QFETCH(QString, expected);
        QCOMPARE(RichTextBuilder::normalize(text, maxLength, allWords, capitalize, all), expected);
    }
};

MIRVEX_TEST(TestTextStyles)
MIRVEX_TEST(TestRichTextBuilder)
#include "tst_text_styles.moc"
