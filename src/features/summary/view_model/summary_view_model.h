#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/constant_records.h"
#include "features/home/model/tier_records.h"
#include "features/pro_trade/model/order_models.h"
#include "features/summary/model/chart_records.h"

#include <QDateTime>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class ISummaryService;
class QuickTradeViewModel;

namespace SummaryScreenTypesNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(SummaryScreenTypes)
enum Value
{
    Main,
    FeesLimits,
    Assets,
    Referral,
    CoinInfo
};
Q_ENUM_NS(Value)
} // namespace SummaryScreenTypesNs
using SummaryScreenTypes = SummaryScreenTypesNs::Value;

// One chart set with its index; when it was last fetched (a failure counts) decides whether it is reused.
struct ChartSet
{
    QList<PairChartList> charts;
    PairChartIndex index;
    std::optional<QDateTime> lastFetch;

    // The pair's candles, or none when the set has no entry for it.
    [[nodiscard]] const QList<PairGraphInfo>* find(const QString& pairName) const;
};

// What the summary screens share: the sub-screen and its back stack, the chart sets of every market, the price
// list taken with them, row counts and sort of the market lists, the coin of the information pane, the shown tier
// and the touched slice of the allocation rings.
class SummaryViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(SummaryViewModel)
    Q_PROPERTY(int touchedIndex READ touchedIndex WRITE setTouchedIndex NOTIFY touchedIndexChanged FINAL)
    Q_PROPERTY(bool chartsLoaded READ chartsLoaded NOTIFY chartsChanged FINAL)
    Q_PROPERTY(int marketLength READ marketLength NOTIFY changed FINAL)
    Q_PROPERTY(int proMarketLength READ proMarketLength NOTIFY changed FINAL)
    Q_PROPERTY(mirvex::SummaryScreenTypesNs::Value summaryScreenType READ summaryScreenType NOTIFY changed FINAL)
    // -1 unsorted, 1 largest change first, 0 smallest first.
    Q_PROPERTY(int sortState READ sortState NOTIFY changed FINAL)
    Q_PROPERTY(QString selectedCoinCode READ selectedCoinCode NOTIFY changed FINAL)

public:
    using PricesSource = std::function<QCoro::Task<std::optional<QList<SinglePriceResponse>>>()>;
    static constexpr std::chrono::seconds reuseFor{60};

    struct Dependencies
    {
        std::shared_ptr<ISummaryService> service; // the registry's when empty
        PricesSource prices;                      // the process-wide price list; none when empty
        std::function<QList<Tier>()> tiers;       // the home view model's tiers
    };

    explicit SummaryViewModel(Dependencies dependencies, QObject* parent = nullptr);

    // --- charts
    // Reuses a set fetched less than 60 s ago; otherwise asks, replaces that set (a failure keeps it), takes the
    // price list and stamps the set. No duration and no resolution: the 24-hour set; else the custom set.
    QCoro::Task<QList<PairChartList>> getCharts(std::optional<std::chrono::seconds> durationAgo = std::nullopt,
                                                bool notify = true, std::optional<QString> resolution = std::nullopt);
    [[nodiscard]] const ChartSet& charts() const { return m_charts; }
    [[nodiscard]] const ChartSet& customCharts() const { return m_customCharts; }
    [[nodiscard]] bool chartsLoaded() const { return m_chartsLoaded; }
    [[nodiscard]] const std::optional<QList<SinglePriceResponse>>& prices() const { return m_prices; }
    // A price load has ended (with or without prices), or there is no price source to wait for.
    [[nodiscard]] bool pricesSettled() const { return m_pricesSettled; }

    // --- sub-screens
    void setSummaryScreenType(SummaryScreenTypes type, bool isPop = false, bool notify = true);
    Q_INVOKABLE void setSummaryScreenTypeValue(int type)
    {
        setSummaryScreenType(static_cast<SummaryScreenTypes>(type));
    }
    Q_INVOKABLE void goBack();
    [[nodiscard]] SummaryScreenTypes summaryScreenType() const { return m_screenType; }
    [[nodiscard]] const QList<SummaryScreenTypes>& screenTypeStack() const { return m_stack; }
    void setSelectedCoinInfo(QuickTradeViewModel* quickTrade, const std::optional<ConstantCoin>& coin);
    [[nodiscard]] const std::optional<ConstantCoin>& selectedCoin() const { return m_selectedCoin; }
    [[nodiscard]] QString selectedCoinCode() const;

    // --- rows and sorting
    Q_INVOKABLE void increaseMarketLength();
    Q_INVOKABLE void increaseProMarketLength();
    Q_INVOKABLE void setSortDescending();
    [[nodiscard]] int marketLength() const { return m_marketLength; }
    [[nodiscard]] int proMarketLength() const { return m_proMarketLength; }
    [[nodiscard]] const std::optional<bool>& sortDescending() const { return m_sortDescending; }
    [[nodiscard]] int sortState() const { return m_sortDescending ? (*m_sortDescending ? 1 : 0) : -1; }

    // --- tier
    void setTier(const Tier& tier);
    void selectTier(std::optional<qint64> id);
    // The icon of the home tier with the id; none when the id is none or no tier has it.
    [[nodiscard]] std::optional<QString> accountLevelIcon(std::optional<qint64> id) const;
    [[nodiscard]] const Tier& tier() const { return m_tier; }

    // --- allocation rings
    [[nodiscard]] int touchedIndex() const { return m_touchedIndex; }
    void setTouchedIndex(int index);

    void disposeView() override;
    // Back to unsorted, 10 rows and no coin, without notifying (also on sign-out).
    void disposeViewActions();

Q_SIGNALS:
    void touchedIndexChanged();
    // A chart set was replaced or the first answer arrived.
    void chartsChanged();
    // The price list differs from the one before, whichever fetch brought it.
    void pricesChanged();
    // The page brings its summary pane into view.
    void scrollToSummary();

protected:
    QCoro::Task<> initViewModel() override;

private:
    QCoro::Task<> firstCharts();

    Dependencies m_deps;
    ChartSet m_charts;
    ChartSet m_customCharts;
    bool m_firstChartsDone = false;
    bool m_chartsLoaded = false;
    std::optional<QList<SinglePriceResponse>> m_prices;
    bool m_pricesSettled = false;
    int m_touchedIndex = 0;
    Tier m_tier;
    int m_marketLength = 10;
    int m_proMarketLength = 10;
    SummaryScreenTypes m_screenType = SummaryScreenTypes::Main;
    QList<SummaryScreenTypes> m_stack{SummaryScreenTypes::Main};
    std::optional<bool> m_sortDescending;
    std::optional<ConstantCoin> m_selectedCoin;
};

} // namespace mirvex
