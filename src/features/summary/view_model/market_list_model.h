#pragma once

#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"
#include "features/summary/view_model/market_row_values.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;

// The markets order: the catalogue pairs narrowed by the search text (quote code, base code or the base coin's
// name, ignoring case), then, when a sort is asked, pinned pairs first in pinned order and the others by 24-hour
// change. Tickers and coins are found through indexes by upper-case code, never by a scan per pair.
class MarketOrdering
{
public:
    // sortDescending: none keeps the catalogue order.
    [[nodiscard]] QList<qsizetype> order(const CatalogueStore& catalogue, const QString& search,
                                         std::optional<bool> sortDescending) const;
    // The coins' index and names; again whenever the catalogue is replaced.
    void setCoins(const QList<ConstantCoin>& coins);
    // The pairs' upper-case codes, made once per catalogue rather than for every pair on every ticker change.
    void setPairs(const QList<ConstantPair>& pairs);
    // The catalogue coin of the code, any case; none when there is none.
    [[nodiscard]] const ConstantCoin* coin(const QList<ConstantCoin>& coins, const std::optional<QString>& code) const;

private:
    QHash<QString, qsizetype> m_coinIndex; // upper-case code -> first coin
    QHash<QString, QString> m_upperNames;  // upper-case code -> upper-case shown name
    struct UpperPair
    {
        QString code;
        QString base;
        QString quote;
    };
    QList<UpperPair> m_upperPairs; // per catalogue pair, in its order
};

// The markets table's rows: the first `limit` pairs of the ordered list, or nine placeholder rows while the home
// data are not ready. A ticker change re-orders and refreshes only the rows whose values moved.
class MarketListModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged FINAL)
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged FINAL)
    Q_PROPERTY(bool ready READ ready WRITE setReady NOTIFY readyChanged FINAL)
    // -1 unsorted, 1 largest change first, 0 smallest first.
    Q_PROPERTY(int sortState READ sortState WRITE setSortState NOTIFY sortStateChanged FINAL)
    // Pairs in the ordered list (past the limit too).
    Q_PROPERTY(int orderedCount READ orderedCount NOTIFY orderChanged FINAL)
    Q_PROPERTY(bool hasMore READ hasMore NOTIFY orderChanged FINAL)
    Q_PROPERTY(int count READ count NOTIFY orderChanged FINAL)

public:
    enum Roles
    {
        PlaceholderRole = Qt::UserRole + 1,
        RowIndexRole,
        PairIdRole,
        PairCodeRole,
        LabelRole,
        BaseCodeRole,
        BaseNameRole,
        BaseLogoRole,
        PriceTextRole,
        ChangeRole,
        VolumeTextRole,
        // The row's values as one typed object (MarketRowValues), the same object for as long as the row exists.
        ValuesRole
    };

    explicit MarketListModel(QObject* parent = nullptr);
    // A fixed catalogue (tests and benches); the registry's otherwise.
    explicit MarketListModel(std::shared_ptr<CatalogueStore> catalogue, QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;

    [[nodiscard]] QString searchText() const { return m_search; }
    void setSearchText(const QString& text);
    [[nodiscard]] int limit() const { return m_limit; }
    void setLimit(int limit);
    [[nodiscard]] bool ready() const { return m_ready; }
    void setReady(bool ready);
    [[nodiscard]] int sortState() const { return m_sort ? (*m_sort ? 1 : 0) : -1; }
    void setSortState(int state);
    [[nodiscard]] int orderedCount() const { return static_cast<int>(m_order.size()); }
    [[nodiscard]] bool hasMore() const { return m_ready && m_limit < orderedCount(); }
    [[nodiscard]] int count() const { return rowCount(); }
    // The pair codes of the shown rows, in order.
    [[nodiscard]] QStringList shownCodes() const;

    // Works the order out again from the catalogue (the catalogue's signals call it).
    void refresh();

Q_SIGNALS:
    void searchTextChanged();
    void limitChanged();
    void readyChanged();
    void sortStateChanged();
    void orderChanged();

private:
    struct Shown
    {
        qsizetype pair = -1; // -1: a placeholder row
        // The pair's code: a new catalogue order can put another pair at the same index.
        std::optional<QString> code;
        std::optional<double> close;
        std::optional<double> open;
        std::optional<double> volume;
        bool hasTicker = false;
        bool operator==(const Shown&) const = default;
    };
    void attach(std::shared_ptr<CatalogueStore> catalogue);
    void catalogueReplaced();
    [[nodiscard]] const ConstantPair& pairAt(int row) const;
    [[nodiscard]] const TickerPair* tickerOf(const ConstantPair& pair) const;
    [[nodiscard]] Shown shownOf(int row) const;
    // The roles whose values differ between two states of a row; none listed (every role) when its pair changed.
    [[nodiscard]] static QList<int> changedRoles(const Shown& before, const Shown& after);
    [[nodiscard]] int shownRows() const;
    // Brings the row's values object up to date with the roles listed (every role when none is).
    void fillValues(int row, const QList<int>& roles);

    std::shared_ptr<CatalogueStore> m_catalogue;
    MarketOrdering m_ordering;
    LookupContext m_context;
    QList<qsizetype> m_order;         // rows of the catalogue's pairs
    QList<Shown> m_shown;             // the ticker values each shown row last carried
    QList<MarketRowValues*> m_values; // per shown row, owned by the model
    QString m_search;
    int m_limit = 10;
    bool m_ready = false;
    std::optional<bool> m_sort;
    bool m_complete = false;
    bool m_lastHasMore = false;
};

} // namespace mirvex
