#pragma once

#include "core/widgets/phone/phone_country.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The phone countries of the country picker: the favourites (the countries of the app's languages) first, then
// every country, narrowed by a search over name, code and dialling code.
class CountryPickerModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Role
    {
        IsoCodeRole = Qt::UserRole + 1,
        NameRole,
        DialCodeRole,
        FlagRole,
        FavouriteRole
    };

    explicit CountryPickerModel(QObject* parent = nullptr);

    // The favourite codes, sorted: the languages' countries without MN and VN.
    [[nodiscard]] static QStringList favouriteCodes();

    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString& text);
    [[nodiscard]] int count() const { return static_cast<int>(m_rows.size()); }
    // The code of a shown row; "" outside the rows.
    [[nodiscard]] Q_INVOKABLE QString isoCodeAt(int row) const;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void searchChanged();
    void countChanged();

private:
    struct Row
    {
        PhoneCountry country;
        bool favourite = false;
    };
    void rebuild();

    QString m_search;
    QList<Row> m_rows;
};

} // namespace mirvex
