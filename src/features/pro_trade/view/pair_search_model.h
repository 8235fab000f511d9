#pragma once

#include "features/home/model/constant_records.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mirvex {

class CatalogueStore;
class IProviderSettings;

// The pairs the trading tab offers for a search text: base, quote or the base coin's full name match; catalogue
// order; the first `shownLength` of them (10 more per "view more"). Also holds the card-or-list choice, which is
// stored under isCardView as "true" or "false".
class PairSearchModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY changed FINAL)
    Q_PROPERTY(bool isCard READ isCard WRITE setIsCard NOTIFY isCardChanged FINAL)
    Q_PROPERTY(int shownLength READ shownLength NOTIFY changed FINAL)
    Q_PROPERTY(int matchCount READ matchCount NOTIFY changed FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY changed FINAL)
public:
    enum Roles
    {
        PairIdRole = Qt::UserRole + 1,
        CodeRole,
        BaseRole,
        QuoteRole,
        NameRole,
        CoinIconRole,
        CloseRole,
        ChangeRole
    };
    static constexpr int kPageLength = 10;

    explicit PairSearchModel(QObject* parent = nullptr);
    PairSearchModel(std::shared_ptr<CatalogueStore> catalogue, std::shared_ptr<IProviderSettings> settings,
                    QObject* parent = nullptr);
    ~PairSearchModel() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    [[nodiscard]] bool isCard() const { return m_isCard; }
    void setIsCard(bool card);
    [[nodiscard]] int shownLength() const { return m_shownLength; }
    [[nodiscard]] int matchCount() const { return static_cast<int>(m_matches.size()); }
    [[nodiscard]] bool hasMore() const { return m_shownLength < matchCount(); }

    Q_INVOKABLE void viewMore();
    // Back to the first page (the page state of the markets is reset).
    Q_INVOKABLE void resetLength();

Q_SIGNALS:
    void changed();
    void isCardChanged();

private:
    void rebuild();
    [[nodiscard]] int shownRows() const;

    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<IProviderSettings> m_settings;
    QString m_search;
    bool m_isCard = false;
    int m_shownLength = kPageLength;
    QList<ConstantPair> m_matches;
};

} // namespace mirvex
