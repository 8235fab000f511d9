#include "test_registry.h"

#include "core/widgets/phone/phone_country.h"
#include "product/constants/home_bottom_bar.h"
#include "product/constants/icon_keys.h"

#include <QImageReader>
#include <QTest>

using namespace mirvex;

namespace {

// The picture behind a built-in asset path must exist and decode; web addresses are fetched, not shipped.
QString problemOf(const QString& path)
{
    if (path.startsWith(QLatin1String("http")))
        return {};
    const QString file = QStringLiteral(":/assets/static/") + path;
    if (!QFile::exists(file))
        return path + QStringLiteral(": missing");
    QImageReader reader(file);
    if (reader.read().isNull())
        return path + QStringLiteral(": unreadable (") + reader.errorString() + QLatin1Char(')');
    return {};
}

} // namespace

class TestBuiltinPictures : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init() { IconKeys::setIcons({}); }

    void everyBuiltInIconHasItsPicture()
    {
        QStringList paths;
        const QStringList getters = IconKeys::namedGetters();
        QCOMPARE(getters.size(), 92);
        for (const QString& getter : getters)
            paths << IconKeys::instance()->named(getter);
        for (const char* coin : {"ape", "paxg", "sand", "mana", "atom", "cake"})
            paths << IconKeys::coinIcon(QString::fromLatin1(coin));
        for (int step = 0; step < 5; ++step)
            paths << IconKeys::tutorialSteps(step);
        for (int level = 1; level <= 6; ++level)
            paths << IconKeys::tierIcon(level, std::nullopt);
        for (const HomeBarTab tab :
             {HomeBarTab::account, HomeBarTab::markets, HomeBarTab::wallet, HomeBarTab::more, HomeBarTab::quickTrade})
            paths << homeBottomBarInfo(tab).icon << homeBottomBarInfo(tab).secondPicture;
        QStringList problems;
        for (const QString& path : paths) {
            if (const QString problem = problemOf(path); !problem.isEmpty())
                problems << problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    // The kit still replaces a built-in icon.
    void kitOverridesABuiltInIcon()
    {
        json::object kit;
        kit["SEARCH"] = "https://kit.example/search.svg";
        IconKeys::setIcons(kit);
        QCOMPARE(IconKeys::search(), QStringLiteral("https://kit.example/search.svg"));
        IconKeys::setIcons({});
        QCOMPARE(problemOf(IconKeys::search()), QString());
    }

    void everyCountryHasItsFlag()
    {
        QStringList problems;
        for (const PhoneCountry& country : phoneCountries()) {
            if (country.flag.isEmpty()) // a country that no longer exists
                continue;
            if (const QString problem = problemOf(IconKeys::phoneFlagIcon(country.isoCode)); !problem.isEmpty())
                problems << country.isoCode + QStringLiteral(" ") + problem;
        }
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }
};

MIRVEX_TEST(TestBuiltinPictures)
#include "tst_builtin_pictures.moc"
