#include "features/home/model/catalogue_lookups.h"
#include "features/home/model/pair_ordering.h"
#include "test_registry.h"

#include <QTest>

#include <random>

using namespace mirvex;

namespace {

// What one step does to the inputs before the markets are ordered again.
enum class Step
{
    OneTrade,      // one ticker's close moves (the hot path)
    SeveralTrades, // a few tickers move at once
    Nothing,       // an update that changes no change figure
    NewTickers,    // a ticker answer with another set of codes
    NewPinned,     // the pinned list changes
    NewCatalogue,  // pairs given in another order
};

struct Scenario
{
    int pairs;
    int codes; // distinct codes among the pairs: fewer than pairs gives duplicates
    int tickers;
    int pinned;
    int distinctChanges; // few values give many ties
    bool descending;
    bool withNaN;
};

QStringList codesOf(const QList<ConstantPair>& pairs)
{
    QStringList out;
    for (const auto& p : pairs)
        out << (p.code ? *p.code : QStringLiteral("<none>"));
    return out;
}

class Inputs
{
public:
    Inputs(const Scenario& s, quint32 seed) : m_s(s), m_rng(seed)
    {
        for (int i = 0; i < s.pairs; ++i) {
            ConstantPair p;
            p.id = i;
            if (i % 97 != 96) // now and then a pair without a code
                p.code = code(i % s.codes, i % 3 == 0);
            pairs << p;
        }
        newTickers();
        newPinned();
    }

    void apply(Step step)
    {
        switch (step) {
        case Step::OneTrade:
            move(pick(tickers.size()));
            break;
        case Step::SeveralTrades:
            for (int i = 0; i < 4; ++i)
                move(pick(tickers.size()));
            break;
        case Step::Nothing:
            if (!tickers.isEmpty())
                tickers[pick(tickers.size())].volume = 5.0;
            break;
        case Step::NewTickers:
            newTickers();
            break;
        case Step::NewPinned:
            newPinned();
            break;
        case Step::NewCatalogue:
            std::shuffle(pairs.begin(), pairs.end(), m_rng);
            break;
        }
    }

    QList<ConstantPair> pairs;
    QList<TickerPair> tickers;
    QStringList pinned;

private:
    // Codes in mixed case: tickers match pairs ignoring case, pinned entries match exactly.
    static QString code(int n, bool lower)
    {
        const QString c = QStringLiteral("C%1-USDT").arg(n);
        return lower ? c.toLower() : c;
    }

    qsizetype pick(qsizetype n)
    {
        return std::uniform_int_distribution<qsizetype>(0, std::max<qsizetype>(0, n - 1))(m_rng);
    }

    double close()
    {
        if (m_s.withNaN && pick(50) == 0)
            return std::nan("");
        return 100.0 + static_cast<double>(pick(m_s.distinctChanges)) * 2.5;
    }

    void move(qsizetype t)
    {
        if (t < tickers.size())
            tickers[t].close = close();
    }

    void newTickers()
    {
        tickers.clear();
        for (int i = 0; i < m_s.tickers; ++i) {
            TickerPair t;
            if (pick(40) != 0)
                t.pair = code(static_cast<int>(pick(m_s.codes + 3)), pick(2) == 0); // some match no pair
            t.open = pick(30) == 0 ? 0.0 : 100.0;
            t.close = close();
            tickers << t;
        }
    }

    void newPinned()
    {
        pinned.clear();
        for (int i = 0; i < m_s.pinned; ++i)
            pinned << code(static_cast<int>(pick(m_s.codes)), pick(4) == 0);
    }

    Scenario m_s;
    std::mt19937 m_rng;
};

} // namespace

Q_DECLARE_METATYPE(Scenario)
Q_DECLARE_METATYPE(Step)

class TestPairOrdering : public QObject
{
    Q_OBJECT

private slots:
    // Fed its own output, as the markets store does, the kept order matches the plain stable sort of the same
    // list after every step.
    void matchesPlainOrdering_data()
    {
        QTest::addColumn<Scenario>("scenario");
        QTest::addColumn<QList<Step>>("steps");
        const QList<Step> trades(60, Step::OneTrade);
        QList<Step> mixed;
        for (int i = 0; i < 10; ++i)
            mixed << Step::OneTrade << Step::Nothing << Step::SeveralTrades << Step::OneTrade << Step::NewTickers
                  << Step::OneTrade << Step::NewPinned << Step::OneTrade << Step::NewCatalogue;
        QTest::newRow("trades, distinct changes") << Scenario{300, 300, 300, 2, 100000, true, false} << trades;
        QTest::newRow("trades, many ties") << Scenario{300, 300, 250, 3, 4, true, false} << trades;
        QTest::newRow("trades, ascending") << Scenario{200, 200, 200, 2, 6, false, false} << trades;
        QTest::newRow("duplicate codes") << Scenario{200, 60, 80, 4, 5, true, false} << mixed;
        QTest::newRow("mixed steps") << Scenario{400, 400, 380, 3, 20, true, false} << mixed;
        QTest::newRow("no tickers") << Scenario{50, 50, 0, 2, 3, true, false} << mixed;
        QTest::newRow("no pairs") << Scenario{0, 1, 20, 0, 3, true, false} << mixed;
        QTest::newRow("changes that are not numbers") << Scenario{150, 150, 150, 2, 5, true, true} << mixed;
    }
    void matchesPlainOrdering()
    {
        QFETCH(Scenario, scenario);
        QFETCH(QList<Step>, steps);
        for (quint32 seed : {1u, 2u, 3u}) {
            Inputs in(scenario, seed);
            PairOrdering ordering;
            QList<ConstantPair> kept = in.pairs;
            QList<ConstantPair> plain = in.pairs;
            for (qsizetype i = 0; i <= steps.size(); ++i) {
                if (i > 0) {
                    in.apply(steps[i - 1]);
                    if (steps[i - 1] == Step::NewCatalogue)
                        kept = plain = in.pairs;
                }
                plain = ConstantPairListExtensions::sortPairsTop3(plain, in.pinned, in.tickers, scenario.descending);
                kept = ordering.order(kept, in.pinned, in.tickers, scenario.descending);
                if (codesOf(kept) != codesOf(plain) || kept != plain)
                    QFAIL(qPrintable(QStringLiteral("seed %1, step %2 differs").arg(seed).arg(i)));
            }
        }
    }

    // A list other than the one last returned is ordered from scratch, not taken for the kept order.
    void otherListIsOrderedAfresh()
    {
        Scenario s{30, 30, 30, 1, 50, true, false};
        Inputs in(s, 9);
        PairOrdering ordering;
        const auto first = ordering.order(in.pairs, in.pinned, in.tickers);
        QCOMPARE(first, ConstantPairListExtensions::sortPairsTop3(in.pairs, in.pinned, in.tickers));
        in.apply(Step::OneTrade);
        // The original list again, not `first`: the result is still the plain sort of what was given.
        QCOMPARE(ordering.order(in.pairs, in.pinned, in.tickers),
                 ConstantPairListExtensions::sortPairsTop3(in.pairs, in.pinned, in.tickers));
        QCOMPARE(ordering.order(in.pairs, in.pinned, in.tickers, false),
                 ConstantPairListExtensions::sortPairsTop3(in.pairs, in.pinned, in.tickers, false));
    }
};

MIRVEX_TEST(TestPairOrdering)
#include "tst_pair_ordering.moc"
