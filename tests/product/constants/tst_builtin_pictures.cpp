#include "test_registry.h"

#include "core/widgets/phone/phone_country.h"
#include "product/constants/home_bottom_bar.h"
#include "product/constants/icon_keys.h"

#include <QDirIterator>
#include <QImageReader>
#include <QRegularExpression>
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

// One picture a source file names, and where.
struct NamedPicture
{
    QString path; // under assets/static
    QString where;
};

// Every picture the QML and C++ sources name by a fixed text: asset paths, icons of the icon set by name, and the
// named icons QML asks the icon table for.
QList<NamedPicture> picturesNamedInSources()
{
    static const QRegularExpression assetPath(
        QStringLiteral(R"re("((?:images|icons|accounts|coin-icons)/[A-Za-z0-9_./-]+\.(?:svg|png|jpg))")re"));
    static const QRegularExpression iconName(QStringLiteral(R"re(\bicon:\s*"([a-z0-9_]+)")re"));
    static const QRegularExpression namedIcon(QStringLiteral(R"re(IconKeys\.named\("([A-Za-z0-9_]+)"\))re"));
    static const QRegularExpression typeOpening(
        QStringLiteral(R"re(^\s*(?:component\s+\w+\s*:\s*)?([A-Z]\w*)\s*\{)re"));
    // Components whose `icon` is the name of an entry of the icon table rather than an icon of the set.
    static const QStringList tableNamed{QStringLiteral("ResourceRow")};
    QList<NamedPicture> out;
    QDirIterator files(QStringLiteral(MIRVEX_SOURCE_DIR "/src"), {QStringLiteral("*.qml"), QStringLiteral("*.cpp")},
                       QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QStringList lines = QString::fromUtf8(in.readAll()).split(QLatin1Char('\n'));
        const bool qml = file.endsWith(QLatin1String(".qml"));
        QString type; // the QML type whose block the line is in, as far as its opening line tells
        for (int i = 0; i < lines.size(); ++i) {
            const QString& line = lines.at(i);
            const QString where =
                file.mid(file.indexOf(QLatin1String("/src/")) + 1) + QLatin1Char(':') + QString::number(i + 1);
            if (const auto opening = typeOpening.match(line); opening.hasMatch())
                type = opening.captured(1);
            for (auto it = assetPath.globalMatch(line); it.hasNext();)
                out.append({it.next().captured(1), where});
            if (!qml)
                continue;
            for (auto it = namedIcon.globalMatch(line); it.hasNext();) {
                const QString getter = it.next().captured(1);
                out.append({IconKeys::instance()->named(getter), where + QStringLiteral(" (named ") + getter + u')'});
            }
            for (auto it = iconName.globalMatch(line); it.hasNext();) {
                const QString name = it.next().captured(1);
                if (tableNamed.contains(type))
                    out.append({IconKeys::instance()->named(name), where + QStringLiteral(" (named ") + name + u')'});
                else
                    out.append({QStringLiteral("icons/material/") + name + QStringLiteral(".svg"), where});
            }
        }
    }
    return out;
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
        for (int level = 1; level <= 10; ++level)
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

    // A screen draws nothing where it names a picture that no build ships: every name in the sources resolves.
    void everyPictureTheSourcesNameShips()
    {
        const QList<NamedPicture> named = picturesNamedInSources();
        QVERIFY(named.size() > 100); // the scan found the sources
        QStringList problems;
        for (const NamedPicture& picture : named) {
            const QString problem =
                picture.path.isEmpty() ? QStringLiteral("no such named icon") : problemOf(picture.path);
            if (!problem.isEmpty())
                problems << picture.where + QStringLiteral(": ") + problem;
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
