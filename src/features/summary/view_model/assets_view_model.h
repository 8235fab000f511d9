#pragma once

#include "core/base/base_view_model.h"
#include "features/home/model/constant_records.h"
#include "features/quick_trade/model/quick_trade_models.h"
#include "features/quick_trade/view_model/quick_trade_view_model.h"
#include "features/summary/view_model/asset_changes.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <array>
#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;

namespace AssetsFilterTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(AssetsFilterType)
enum Value
{
    MarketCap,
    Gainers,
    Losers,
    NewAssets
};
Q_ENUM_NS(Value)
} // namespace AssetsFilterTypeNs
using AssetsFilterType = AssetsFilterTypeNs::Value;

namespace AssetsSortTypeNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(AssetsSortType)
// The ascending sorts put the largest change first and light the up arrow; the descending ones the reverse.
enum Value
{
    Ascending24h,
    Descending24h,
    Ascending7d,
    Descending7d
};
Q_ENUM_NS(Value)
} // namespace AssetsSortTypeNs
using AssetsSortType = AssetsSortTypeNs::Value;

namespace AssetsSorts {
// The sort a tap on a change column's title asks for.
[[nodiscard]] AssetsSortType fromSortChangeTypes(std::optional<AssetsSortType> current, QuicktradeChangeType period);
[[nodiscard]] QString filterTitle(AssetsFilterType type);
} // namespace AssetsSorts

class AssetsViewModel;

// The rows the assets table shows: the first visibleItemCount coins of the view model's list.
class AssetRowsModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("read from an AssetsViewModel")
    Q_PROPERTY(int count READ count NOTIFY countChanged FINAL)

public:
    enum Roles
    {
        CodeRole = Qt::UserRole + 1,
        NameRole,
        LogoRole,
        HasEntryRole,
        PriceTextRole,
        Change24Role,
        Change7Role,
        TrendRole,
        TrendKeyRole,
        MarketCapTextRole,
        IsLastRole,
        RowIndexRole
    };

    explicit AssetRowsModel(AssetsViewModel& owner);
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] QHash<int, QByteArray> roleNames() const override;
    [[nodiscard]] int count() const { return rowCount(); }
    void rebuild();

Q_SIGNALS:
    void countChanged();

private:
    AssetsViewModel& m_owner;
    int m_rows = 0;
};

// The digital assets page's list: the filter, the search, the sort by change, the visible rows, the highlight
// switch and every coin's 24-hour and 7-day change. One per page; it reads the catalogue once.
class AssetsViewModel : public mirvex::BaseViewModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // -1: none.
    Q_PROPERTY(int selectedFilter READ selectedFilterValue NOTIFY changed FINAL)
    // -1: none.
    Q_PROPERTY(int sortType READ sortTypeValue NOTIFY changed FINAL)
    Q_PROPERTY(QString searchText READ searchTextValue WRITE setSearchText NOTIFY changed FINAL)
    Q_PROPERTY(bool showHighlights READ showHighlights WRITE setShowHighlights NOTIFY changed FINAL)
    Q_PROPERTY(bool showSearchBox READ showSearchBox WRITE setShowSearchBox NOTIFY changed FINAL)
    Q_PROPERTY(int visibleItemCount READ visibleItemCount NOTIFY changed FINAL)
    Q_PROPERTY(int coinCount READ coinCount NOTIFY changed FINAL)
    Q_PROPERTY(bool hasEntries READ hasEntries NOTIFY changed FINAL)
    Q_PROPERTY(mirvex::AssetRowsModel* rows READ rows CONSTANT FINAL)
    // Where the mini charts come from; each of its notifications hands its list in.
    // Typed as an object for QML: this module's type data cannot name the quick-trade module's types.
    Q_PROPERTY(QObject* quickTrade READ quickTradeObject WRITE setQuickTradeObject NOTIFY quickTradeChanged FINAL)

public:
    explicit AssetsViewModel(QObject* parent = nullptr);
    // A fixed catalogue (tests); the registry's otherwise.
    explicit AssetsViewModel(std::shared_ptr<CatalogueStore> catalogue, QObject* parent = nullptr);
    ~AssetsViewModel() override;

    void classBegin() override {}
    void componentComplete() override { start(); }

    void setChartDataList(const QList<ChartEntry>& list);
    void setSelectedFilter(AssetsFilterType type);
    Q_INVOKABLE void setSelectedFilterValue(int type) { setSelectedFilter(static_cast<AssetsFilterType>(type)); }
    void setSortType(std::optional<AssetsSortType> type);
    // A tap on a change column's title: 0 the 24-hour column, 1 the 7-day one.
    Q_INVOKABLE void tapSortTitle(int period);
    void setSearchText(const QString& text);
    Q_INVOKABLE void setShowSearchBox(bool value);
    Q_INVOKABLE void setShowHighlights(bool value);
    Q_INVOKABLE void increaseVisibleItemCount();

    [[nodiscard]] std::optional<AssetsFilterType> selectedFilter() const { return m_filter; }
    [[nodiscard]] int selectedFilterValue() const { return m_filter ? static_cast<int>(*m_filter) : -1; }
    [[nodiscard]] std::optional<AssetsSortType> sortType() const { return m_sort; }
    [[nodiscard]] int sortTypeValue() const { return m_sort ? static_cast<int>(*m_sort) : -1; }
    [[nodiscard]] const std::optional<QString>& searchText() const { return m_searchText; }
    [[nodiscard]] QString searchTextValue() const { return m_searchText.value_or(QString()); }
    [[nodiscard]] bool showHighlights() const { return m_showHighlights; }
    [[nodiscard]] bool showSearchBox() const { return m_showSearchBox; }
    [[nodiscard]] int visibleItemCount() const { return m_visible; }
    [[nodiscard]] int coinCount() const { return static_cast<int>(m_shown.size()); }
    [[nodiscard]] bool hasEntries() const { return !m_entries.isEmpty(); }
    [[nodiscard]] const QList<ConstantCoin>& allCoins() const { return m_all; }
    // The shown coins, in order (a copy: the view model keeps them as places in allCoins()).
    [[nodiscard]] QList<ConstantCoin> filteredSortedCoins() const;
    // The i-th shown coin.
    [[nodiscard]] const ConstantCoin& shownCoin(qsizetype i) const { return m_all.at(m_shown.at(i)); }
    [[nodiscard]] const QList<ChartEntry>& chartDataList() const { return m_entries; }
    // The coin's change over the period as last handed in; 0 when it has none.
    [[nodiscard]] double changeOf(const ConstantCoin& coin, QuicktradeChangeType period) const;
    [[nodiscard]] AssetRowsModel* rows() { return &m_rows; }
    // The points of the coin's entry; none when the coin has no entry.
    [[nodiscard]] const QList<ChartDataDetails>* entryOf(const QString& code) const;

    // One highlight card's items: {code, name, logo, hasEntry, priceText, change}; type 0 gainers, 1 losers,
    // 2 new assets.
    Q_INVOKABLE [[nodiscard]] QVariantList highlightItems(int type) const;

    [[nodiscard]] QuickTradeViewModel* quickTrade() const { return m_quickTrade; }
    [[nodiscard]] QObject* quickTradeObject() const;
    void setQuickTradeObject(QObject* vm);
    void setQuickTrade(QuickTradeViewModel* vm);

    void disposeView() override;

Q_SIGNALS:
    void quickTradeChanged();

protected:
    QCoro::Task<> initViewModel() override;

private:
    void filterAndSortCoins();
    void sortCoins();
    void takeQuickTradeCharts();
    [[nodiscard]] std::shared_ptr<CatalogueStore> catalogue() const;

    std::shared_ptr<CatalogueStore> m_catalogue;
    std::optional<AssetsFilterType> m_filter;
    std::optional<AssetsSortType> m_sort;
    std::optional<QString> m_searchText;
    bool m_showHighlights = true;
    bool m_showSearchBox = false;
    int m_visible = 10;
    QList<ChartEntry> m_entries;
    QHash<QString, qsizetype> m_entryIndex; // upper-case code -> entry
    QList<ConstantCoin> m_all;
    // Beside m_all, place by place: the upper-case code, and the 24-hour and 7-day change once charts are in.
    QList<QString> m_allKeys;
    QList<std::array<double, 2>> m_allChanges;
    // Places in m_all, in the order shown. Coins are large records: the filter and the sort move places only.
    QList<qsizetype> m_shown;
    AssetRowsModel m_rows;
    QPointer<QuickTradeViewModel> m_quickTrade;
    QMetaObject::Connection m_quickTradeConnection;
};

} // namespace mirvex
