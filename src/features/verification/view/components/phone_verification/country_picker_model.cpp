/*
 * Builds the rows of the phone country picker and serves them to the view by role. Construction
 * and each changed search text run the same rebuild(), which filters the country table and puts
 * the favourites on top. The row list changes only between the model reset calls, so views never
 * read a half-built list. The picked row is turned back into a country code by isoCodeAt().
 */
#include "features/verification/view/components/phone_verification/country_picker_model.h"

#include "core/managers/localisation/languages.h"
#include "product/constants/icon_keys.h"

#include <algorithm>

namespace mirvex {

CountryPickerModel::CountryPickerModel(QObject* parent) : QAbstractListModel(parent)
{
    rebuild();
}

QStringList CountryPickerModel::favouriteCodes()
{
    QStringList codes;
    for (Languages language : LanguagesHelpers::all) {
        // Languages that share a territory give one entry, and a locale without a territory code
        // gives none.
        const QString code = QLocale::territoryToCode(LanguagesHelpers::locale(language).territory()).toUpper();
        if (code.isEmpty() || code == QLatin1String("MN") || code == QLatin1String("VN") || codes.contains(code))
            continue;
        codes << code;
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

void CountryPickerModel::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    rebuild();
    Q_EMIT searchChanged();
}

void CountryPickerModel::rebuild()
{
    const int before = count();
    const QString needle = m_search.trimmed();
    // The code must match whole, while the dialling code matches from its start: "+9" becomes "9"
    // and finds 98. A lone "+" leaves an empty dial text, which would match every country without
    // the isEmpty() test.
    const auto passes = [&](const PhoneCountry& c) {
        if (needle.isEmpty())
            return true;
        QString dial = needle;
        if (dial.startsWith(QLatin1Char('+')))
            dial.remove(0, 1);
        return c.name.contains(needle, Qt::CaseInsensitive) || c.isoCode.compare(needle, Qt::CaseInsensitive) == 0 ||
               (!dial.isEmpty() && c.dialCode.startsWith(dial));
    };
    beginResetModel();
    m_rows.clear();
    const QStringList favourites = favouriteCodes();
    for (const QString& code : favourites)
        if (const std::optional<PhoneCountry> c = phoneCountryRow(code); c && passes(*c))
            m_rows.append(Row{*c, true});
    // Favourites are skipped here because they already stand above; otherwise they would appear
    // twice.
    for (const PhoneCountry& c : phoneCountries())
        if (!favourites.contains(c.isoCode.toUpper()) && passes(c))
            m_rows.append(Row{c, false});
    endResetModel();
    // Compared after the reset, so a search that swaps rows but keeps their number emits no
    // countChanged.
    if (count() != before)
        Q_EMIT countChanged();
}

QString CountryPickerModel::isoCodeAt(int row) const
{
    return row >= 0 && row < count() ? m_rows.at(row).country.isoCode : QString();
}

int CountryPickerModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant CountryPickerModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows.at(index.row());
    switch (role) {
    case IsoCodeRole:
        return row.country.isoCode;
    case Qt::DisplayRole:
    case NameRole:
        return row.country.name;
    case DialCodeRole:
        return QLatin1Char('+') + row.country.dialCode;
    case FlagRole:
        return IconKeys::phoneFlagIcon(row.country.isoCode);
    case FavouriteRole:
        return row.favourite;
    default:
        return {};
    }
}

QHash<int, QByteArray> CountryPickerModel::roleNames() const
{
    return {{IsoCodeRole, "isoCode"},
            {NameRole, "name"},
            {DialCodeRole, "dialCode"},
            {FlagRole, "flag"},
            {FavouriteRole, "favourite"}};
}

} // namespace mirvex
