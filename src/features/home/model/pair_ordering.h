#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

namespace mirvex {

// The markets order of sortPairsTop3 (pinned pairs first in pinned order, then the others by 24-hour change, ties
// kept in their previous order), kept between calls. The upper-case codes and the pair-to-ticker links are worked
// out once per change of the pairs, the pinned list or the ticker codes; when only some tickers moved and the
// pairs come back in the order last returned, only the rows of those tickers move.
class PairOrdering
{
public:
    using Pairs = QList<ConstantPair>;

    [[nodiscard]] Pairs order(const Pairs& pairs, const QStringList& pinned, const QList<TickerPair>& tickers,
                              bool sortDescending = true);

private:
    struct Row
    {
        qsizetype pinnedIndex = -1; // -1 when not pinned
        double change = 0.0;
        qsizetype ticker = -1; // the ticker that gives the change, or -1
        qsizetype source = 0;  // the row in the pairs given
    };

    [[nodiscard]] bool samePairs(const Pairs& pairs) const;
    [[nodiscard]] bool sameTickerCodes(const QList<TickerPair>& tickers) const;
    [[nodiscard]] bool before(const Row& a, const Row& b) const;
    void rebuild(const Pairs& pairs, const QStringList& pinned, const QList<TickerPair>& tickers);
    // Moves the row at `at`, whose change alone is new, to where a stable sort of the current order would put it.
    void reposition(qsizetype at);
    [[nodiscard]] Pairs output(const Pairs& pairs);

    bool m_valid = false;
    bool m_descending = true;
    QStringList m_pinned;
    QList<std::optional<QString>> m_codes;       // the pairs' codes in the order last returned
    QList<std::optional<QString>> m_tickerCodes; // the tickers' pairs as last given
    std::vector<double> m_tickerChange;          // each ticker's change as last given
    std::vector<Row> m_rows;                     // in the order last returned
};

} // namespace mirvex
