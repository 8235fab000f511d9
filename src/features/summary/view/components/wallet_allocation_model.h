#pragma once

#include "features/home/stream/home_stream_view_model.h"
#include "features/summary/model/wallet_allocation.h"
#include "features/summary/view_model/summary_view_model.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The allocation ring's content: the live balances valued with the summary's prices, split into slices with
// their colours and titles, the middle text of the touched slice and the legend.
class WalletAllocationModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::SummaryViewModel* summary READ summary WRITE setSummary NOTIFY sourcesChanged FINAL)
    Q_PROPERTY(mirvex::HomeStreamViewModel* stream READ stream WRITE setStream NOTIFY sourcesChanged FINAL)
    // No balances or no prices yet.
    Q_PROPERTY(bool loading READ loading NOTIFY changed FINAL)
    // Still loading, though the summary's price load has ended without prices: nothing more is coming until the
    // next load, so the placeholders stand still.
    Q_PROPERTY(bool stalled READ stalled NOTIFY changed FINAL)
    // Values present and worth nothing.
    Q_PROPERTY(bool empty READ empty NOTIFY changed FINAL)
    Q_PROPERTY(QList<qreal> shares READ shares NOTIFY changed FINAL)
    Q_PROPERTY(QList<QColor> colors READ colors NOTIFY changed FINAL)
    Q_PROPERTY(QStringList titles READ titles NOTIFY changed FINAL)
    // Per legend item: {code, percent}, largest value first; every coin, also those inside "Others".
    Q_PROPERTY(QVariantList legend READ legend NOTIFY changed FINAL)

public:
    explicit WalletAllocationModel(QObject* parent = nullptr);

    [[nodiscard]] SummaryViewModel* summary() const { return m_summary; }
    void setSummary(SummaryViewModel* summary);
    [[nodiscard]] HomeStreamViewModel* stream() const { return m_stream; }
    void setStream(HomeStreamViewModel* stream);

    // The values straight (tests and previews); the sources are then left alone until they change.
    void setValues(std::optional<QList<SinglePriceResponse>> values);
    [[nodiscard]] const AllocationSplit& split() const { return m_split; }

    [[nodiscard]] bool loading() const { return !m_values.has_value(); }
    [[nodiscard]] bool stalled() const { return m_stalled; }
    [[nodiscard]] bool empty() const { return m_values && AllocationSplit::totalValue(m_values) == 0; }
    [[nodiscard]] QList<qreal> shares() const;
    [[nodiscard]] QList<QColor> colors() const { return m_colors; }
    [[nodiscard]] QStringList titles() const { return m_titles; }
    [[nodiscard]] QVariantList legend() const;
    // The name and share of the touched slice: "Others" past the kept coins or for a coin the catalogue lacks.
    Q_INVOKABLE [[nodiscard]] QString centerText(int touchedIndex) const;
    // The wallet page (the "open wallet" and "deposit assets" texts).
    Q_INVOKABLE static void openWallet(bool desktop);

Q_SIGNALS:
    void sourcesChanged();
    void changed();

private:
    void recompute();

    QPointer<SummaryViewModel> m_summary;
    QPointer<HomeStreamViewModel> m_stream;
    QList<QMetaObject::Connection> m_connections;
    std::optional<QList<SinglePriceResponse>> m_values;
    bool m_computed = false;
    bool m_stalled = false;
    AllocationSplit m_split;
    QList<QColor> m_colors;
    QStringList m_titles;
};

} // namespace mirvex
