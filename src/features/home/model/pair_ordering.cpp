/*
 * Sorts market pairs and keeps the sort keys, so a small change of tickers costs little. order()
 * first checks that the kept state fits its arguments and otherwise calls rebuild(). If it fits,
 * it compares the ticker changes and moves or re-sorts only as needed. output() then turns the
 * rows into a list and notes its codes, which samePairs() checks on the next call. The quick path
 * therefore works only when callers pass back the list they last received.
 */
#include "features/home/model/pair_ordering.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace mirvex {

namespace {

// Past this many moved tickers one stable sort of the kept keys is cheaper than moving rows one by one.
constexpr qsizetype kMaxSingleMoves = 1;

} // namespace

PairOrdering::Pairs PairOrdering::order(const Pairs& pairs, const QStringList& pinned, const QList<TickerPair>& tickers,
                                        bool sortDescending)
{
    if (!m_valid || sortDescending != m_descending || pinned != m_pinned || !samePairs(pairs) ||
        !sameTickerCodes(tickers)) {
        // Set before rebuild(), because before() reads the direction while sorting.
        m_descending = sortDescending;
        rebuild(pairs, pinned, tickers);
        return output(pairs);
    }

    // The pairs come in the order last returned: number the rows afresh against them.
    for (qsizetype i = 0; i < static_cast<qsizetype>(m_rows.size()); ++i)
        m_rows[static_cast<size_t>(i)].source = i;

    std::vector<qsizetype> moved;
    for (qsizetype t = 0; t < tickers.size(); ++t) {
        const double change = tickers[t].changePercent();
        double& kept = m_tickerChange[static_cast<size_t>(t)];
        // NaN compares false with every number, so it would seem tied with both 1 and 5 although
        // these differ, and the searches in reposition() rely on a consistent order.
        if (std::isnan(change) || std::isnan(kept)) {
            // No consistent order to keep: sort the given order the plain way.
            rebuild(pairs, pinned, tickers);
            return output(pairs);
        }
        if (change == kept)
            continue;
        kept = change;
        // Indexes are added in rising order, which the binary search below needs.
        moved.push_back(t);
    }
    if (moved.empty())
        return output(pairs);

    std::vector<qsizetype> rows;
    for (qsizetype r = 0; r < static_cast<qsizetype>(m_rows.size()); ++r) {
        Row& row = m_rows[static_cast<size_t>(r)];
        if (row.ticker >= 0 && std::binary_search(moved.begin(), moved.end(), row.ticker)) {
            row.change = m_tickerChange[static_cast<size_t>(row.ticker)];
            rows.push_back(r);
        }
    }
    // Moving a row shifts others, so the indexes in rows hold only until the first move; a limit
    // of 1 stays within that. One ticker can still touch two rows, when two codes differ only in
    // case, and then the full sort runs.
    if (static_cast<qsizetype>(rows.size()) <= kMaxSingleMoves) {
        for (const qsizetype r : rows)
            reposition(r);
    } else {
        std::stable_sort(m_rows.begin(), m_rows.end(), [this](const Row& a, const Row& b) { return before(a, b); });
    }
    return output(pairs);
}

// Looks at codes only. Other fields may differ from the last call, and output() takes them from
// the list given now.
bool PairOrdering::samePairs(const Pairs& pairs) const
{
    if (pairs.size() != m_codes.size())
        return false;
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        if (pairs[i].code != m_codes[i])
            return false;
    }
    return true;
}

// Order counts too, because a ticker's position is its index into m_tickerChange.
bool PairOrdering::sameTickerCodes(const QList<TickerPair>& tickers) const
{
    if (tickers.size() != m_tickerCodes.size())
        return false;
    for (qsizetype i = 0; i < tickers.size(); ++i) {
        if (tickers[i].pair != m_tickerCodes[i])
            return false;
    }
    return true;
}

// Pinned rows rise by index whatever the direction. Equal keys give false both ways, which leaves
// ties to the stable sort.
bool PairOrdering::before(const Row& a, const Row& b) const
{
    const bool ap = a.pinnedIndex >= 0;
    const bool bp = b.pinnedIndex >= 0;
    if (ap != bp)
        return ap;
    if (ap)
        return a.pinnedIndex < b.pinnedIndex;
    return m_descending ? a.change > b.change : a.change < b.change;
}

void PairOrdering::rebuild(const Pairs& pairs, const QStringList& pinned, const QList<TickerPair>& tickers)
{
    m_pinned = pinned;
    // The first mention wins: in a list a, b, a the pair a keeps index 0.
    QHash<QString, qsizetype> pinnedAt;
    for (qsizetype i = 0; i < pinned.size(); ++i)
        if (!pinnedAt.contains(pinned[i]))
            pinnedAt.insert(pinned[i], i);

    m_tickerCodes.clear();
    m_tickerCodes.reserve(tickers.size());
    m_tickerChange.clear();
    m_tickerChange.reserve(static_cast<size_t>(tickers.size()));
    QHash<QString, qsizetype> tickerOf; // upper-case pair -> first ticker
    tickerOf.reserve(tickers.size());
    for (qsizetype t = 0; t < tickers.size(); ++t) {
        m_tickerCodes << tickers[t].pair;
        m_tickerChange.push_back(tickers[t].changePercent());
        // The change is stored before this skip, so positions still match the ticker list.
        if (!tickers[t].pair)
            continue;
        const QString key = tickers[t].pair->toUpper();
        if (!tickerOf.contains(key))
            tickerOf.insert(key, t);
    }

    m_rows.clear();
    m_rows.reserve(static_cast<size_t>(pairs.size()));
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        const auto& code = pairs[i].code;
        Row row;
        row.source = i;
        row.pinnedIndex = code ? pinnedAt.value(*code, -1) : -1;
        // Pinned rows get no ticker, so price moves never shift them. An unpinned pair without one
        // counts as 0: changes 3, none, -2 keep that order when descending.
        if (row.pinnedIndex < 0) {
            row.ticker = tickerOf.value(code ? code->toUpper() : QString(), -1);
            row.change = row.ticker >= 0 ? m_tickerChange[static_cast<size_t>(row.ticker)] : 0.0;
        }
        m_rows.push_back(row);
    }
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const Row& a, const Row& b) { return before(a, b); });
    m_valid = true;
}

void PairOrdering::reposition(qsizetype at)
{
    // Copied and taken out first, since its new key would break the sorted order the searches
    // need. Descending 5, 3, 1 with the last becoming 4 leaves 5, 3; both bounds are 1, giving 5,
    // 4, 3.
    const Row row = m_rows[static_cast<size_t>(at)];
    m_rows.erase(m_rows.begin() + at);
    const auto less = [this](const Row& a, const Row& b) { return before(a, b); };
    // Among rows of an equal key a stable sort keeps the previous order, so the row stays between the same ones.
    const auto lo = std::lower_bound(m_rows.begin(), m_rows.end(), row, less) - m_rows.begin();
    const auto hi = std::upper_bound(m_rows.begin() + lo, m_rows.end(), row, less) - m_rows.begin();
    m_rows.insert(m_rows.begin() + std::clamp<qsizetype>(at, lo, hi), row);
}

PairOrdering::Pairs PairOrdering::output(const Pairs& pairs)
{
    // Most trades leave the order as it was: hand back the same (shared) list and keep the codes.
    bool same = true;
    for (qsizetype i = 0; same && i < static_cast<qsizetype>(m_rows.size()); ++i)
        same = m_rows[static_cast<size_t>(i)].source == i;
    // Unmoved rows are not enough: after a rebuild the codes may be new and must be noted below.
    if (same && samePairs(pairs))
        return pairs;
    Pairs out;
    out.reserve(pairs.size());
    m_codes.clear();
    m_codes.reserve(pairs.size());
    for (const Row& row : m_rows) {
        out << pairs[row.source];
        m_codes << out.constLast().code;
    }
    return out;
}

} // namespace mirvex
