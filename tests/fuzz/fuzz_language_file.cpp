// A language file (shipped, written by a kit or edited on disk) and the filling of its texts' placeholders.
#include "fuzz_support.h"

#include "core/helpers/map_extensions.h"
#include "core/managers/localisation/app_localizations.h"
#include "core/managers/localisation/replace_value.h"

#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    // Read from disk the way the app reads its local language file: an unreadable file gives an empty table.
    static QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fr.json"));
    {
        QFile file(path);
        fuzz::check(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the local file can be written");
        file.write(fuzz::bytes(data, size));
    }
    const AppLocalizations::Table table = AppLocalizations::localTable(path);

    const boost::json::value parsed = fuzz::parsed(data, size);
    if (parsed.is_object()) {
        const json::object flat = MapConverter::stringValuedObject(parsed.as_object());
        fuzz::check(static_cast<qsizetype>(flat.size()) >= table.size(), "the flat object holds every text");
    }

    const AppLocalizations localizations(Languages::fr, table, {});
    const QList<ReplaceValue> values{ReplaceValue::literal(QStringLiteral("A")), ReplaceValue::literal(QString()),
                                     ReplaceValue::literal(QStringLiteral("{0}"))};
    int looked = 0;
    for (auto it = table.cbegin(); it != table.cend() && looked < 64; ++it, ++looked) {
        fuzz::check(!localizations.translate(it.key()).isEmpty(), "a translation is never empty");
        (void)LanguageHelpers::tr(&localizations, it.key(), values);
        (void)LanguageHelpers::tr(&localizations, it.key(), QStringList{QStringLiteral("1"), QStringLiteral("2")});
        (void)LanguageHelpers::replaceFirstReplaced(&localizations, it.key(), QStringLiteral("x"));
        (void)StringUtilLocalisation::replaceValues(it.value(), values);
    }
    // The whole input as a template text too.
    const QString templateText = fuzz::text(data, size);
    (void)StringUtilLocalisation::replaceValues(templateText, values);
    (void)StringUtilLocalisation::putAndMergeValues(templateText, values);
    (void)StringUtilLocalisation::putAndMergeValues(templateText, {});
    return 0;
}
