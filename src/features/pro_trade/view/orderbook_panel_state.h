#pragma once

#include "features/pro_trade/view_model/pro_trade_view_model.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace mirvex {

// What the order-book panel shows besides its rows, and what a tap on a level does. Rows come from the view
// model's two side models, which change only the rows that differ between snapshots.
class OrderbookPanelState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::ProTradeViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(mirvex::OrderbookListModel* asks READ asks NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(mirvex::OrderbookListModel* bids READ bids NOTIFY viewModelChanged FINAL)
    Q_PROPERTY(bool hasBook READ hasBook NOTIFY bookChanged FINAL)
    Q_PROPERTY(QString spreadText READ spreadText NOTIFY bookChanged FINAL)
    Q_PROPERTY(QString lastPriceText READ lastPriceText NOTIFY lastPriceChanged FINAL)
    Q_PROPERTY(QVariantList groupingValues READ groupingValues NOTIFY pairChanged FINAL)
    Q_PROPERTY(QStringList groupingLabels READ groupingLabels NOTIFY pairChanged FINAL)
    Q_PROPERTY(int groupingIndex READ groupingIndex NOTIFY bookChanged FINAL)
    Q_PROPERTY(QString baseCoin READ baseCoin NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString quoteCoin READ quoteCoin NOTIFY pairChanged FINAL)
    Q_PROPERTY(QStringList totalItems READ totalItems NOTIFY pairChanged FINAL)
    Q_PROPERTY(QString totalSelected READ totalSelected NOTIFY totalsChanged FINAL)
    Q_PROPERTY(bool totalInBase READ totalInBase NOTIFY totalsChanged FINAL)
public:
    explicit OrderbookPanelState(QObject* parent = nullptr);

    [[nodiscard]] ProTradeViewModel* viewModel() const { return m_vm; }
    void setViewModel(ProTradeViewModel* vm);
    [[nodiscard]] OrderbookListModel* asks() const;
    [[nodiscard]] OrderbookListModel* bids() const;

    [[nodiscard]] bool hasBook() const;
    [[nodiscard]] double largerTotal() const;
    // Best ask minus best bid on the grouped rows; "—" when a side is empty, never a negative spread.
    [[nodiscard]] QString spreadText() const;
    [[nodiscard]] QString lastPriceText() const;
    [[nodiscard]] QVariantList groupingValues() const;
    [[nodiscard]] QStringList groupingLabels() const;
    [[nodiscard]] int groupingIndex() const;
    [[nodiscard]] QString baseCoin() const;
    [[nodiscard]] QString quoteCoin() const;
    [[nodiscard]] QStringList totalItems() const;
    [[nodiscard]] QString totalSelected() const;
    [[nodiscard]] bool totalInBase() const;

    Q_INVOKABLE void selectGrouping(int index);
    Q_INVOKABLE void selectTotal(const QString& coin);
    // A tap on a level's cell (0 price, 1 amount, 2 total) fills the order form. The total fills the size with
    // the level's running base size whatever currency the totals are shown in: a quote total is no size.
    Q_INVOKABLE void tapCell(bool bid, int row, int column);

    // The slider's labels for a price increment: x1, x10, x100, x1000, a whole number keeping one decimal.
    [[nodiscard]] static QStringList labelsFor(std::optional<double> incrementPrice);
    [[nodiscard]] static QVariantList valuesFor(std::optional<double> incrementPrice);

Q_SIGNALS:
    void viewModelChanged();
    void bookChanged();
    void pairChanged();
    void totalsChanged();
    void lastPriceChanged();

private:
    void refresh();
    void refreshBook();
    void refreshLastPrice();

    QPointer<ProTradeViewModel> m_vm;
    QList<QMetaObject::Connection> m_connections;
    // What the last refresh saw, so that each signal fires only on a real change.
    QString m_pairKey;
    bool m_lastTotalInBase = true;
    // The middle row's price follows every trade of the pair; it notifies only when its text moves.
    QString m_lastPriceText;
    // What the book's bindings last saw: a snapshot that changes none of it notifies nothing, so the spread and
    // the slider are not re-evaluated 50 times a second for the same values. The rows' depth bars come from the
    // side models.
    struct BookFacts
    {
        bool hasBook = false;
        QString spreadText;
        int groupingIndex = -1;
        bool operator==(const BookFacts&) const = default;
    };
    std::optional<BookFacts> m_lastBook;
};

} // namespace mirvex
