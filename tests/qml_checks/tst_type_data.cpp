/*
 * Scans the generated .qmltypes files for reference types in the mirvex namespace that name no
 * prototype. The scan is a static function over plain text, so one test can feed it a small sample
 * with a known answer before the other runs it on the files in the build directory. The second
 * test needs a finished build, as it reads its output.
 */
#include "test_registry.h"

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

// The QML type data the build generates must name the base class of every object type of ours; without it
// qmllint and the QML compiler cannot see inherited properties such as a view model's viewState or busy.
class TestTypeData : public QObject
{
    Q_OBJECT
public:
    // Names of our reference types that carry no prototype, in one .qmltypes text.
    static QStringList typesWithoutBase(const QString& text)
    {
        QStringList missing;
        // The lazy match ends at the first closing brace indented by four spaces, so blocks nested
        // deeper stay inside the body.
        static const QRegularExpression component(QStringLiteral("\\n    Component \\{(.*?)\\n    \\}"),
                                                  QRegularExpression::DotMatchesEverythingOption);
        // Exactly eight spaces after a line break pick the component's own name, not the name of a
        // property or method within it.
        static const QRegularExpression name(QStringLiteral("\\n        name: \"([^\"]+)\""));
        for (auto it = component.globalMatch(text); it.hasNext();) {
            const QString body = it.next().captured(1);
            const QString typeName = name.match(body).captured(1);
            if (!typeName.startsWith(QStringLiteral("mirvex::")))
                continue;
            // Value types and types without access semantics may lack a prototype, so only
            // reference types are held to it.
            const bool reference = body.contains(QStringLiteral("accessSemantics: \"reference\""));
            if (reference && !body.contains(QStringLiteral("\n        prototype: ")))
                missing << typeName;
        }
        return missing;
    }

private Q_SLOTS:
    void theCheckSeesAMissingBase()
    {
        // Of the three, A is a reference type without a prototype and is reported, B has one, and
        // N is no reference type. A's name stands on its second line, so the name need not come
        // first.
        const QString text = QStringLiteral("Module {\n    Component {\n        file: \"a.h\"\n        name: "
                                            "\"mirvex::A\"\n        accessSemantics: \"reference\"\n    }\n"
                                            "    Component {\n        name: \"mirvex::B\"\n        accessSemantics: "
                                            "\"reference\"\n        prototype: \"QObject\"\n    }\n"
                                            "    Component {\n        name: \"mirvex::N\"\n        accessSemantics: "
                                            "\"none\"\n    }\n}\n");
        QCOMPARE(typesWithoutBase(text), QStringList{QStringLiteral("mirvex::A")});
    }

    void everyTypeOfOursNamesItsBase()
    {
        const QString root = QStringLiteral(MIRVEX_BUILD_DIR "/qml/Mirvex");
        QDirIterator files(root, {QStringLiteral("*.qmltypes")}, QDir::Files, QDirIterator::Subdirectories);
        int seen = 0;
        QStringList missing;
        while (files.hasNext()) {
            QFile file(files.next());
            QVERIFY(file.open(QIODevice::ReadOnly));
            ++seen;
            for (const QString& type : typesWithoutBase(QString::fromUtf8(file.readAll())))
                missing << file.fileName().section(QLatin1Char('/'), -1) + QLatin1Char(':') + type;
        }
        // An empty or wrong directory would leave the list of missing bases empty and pass, so at
        // least four files must have been read.
        QVERIFY2(seen > 3, "no generated type data found");
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1Char('\n'))));
    }
};

MIRVEX_TEST(TestTypeData)
#include "tst_type_data.moc"
