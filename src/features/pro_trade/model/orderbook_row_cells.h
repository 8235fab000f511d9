#pragma once

#include "core/widgets/text/zero_lead.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The texts of one order-book row, for its delegate to bind to directly. A delegate's own string properties live
// on the script engine's heap, so feeding cell texts through them at 50 snapshots a second kept its collector
// busy; C++ properties read into the text items allocate nothing there.
class OrderbookRowCells : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the order-book side model")
    // One signal per cell: under a stream most snapshots move a row's total alone, and its price and amount
    // bindings then stay asleep.
    Q_PROPERTY(QString priceText READ priceText NOTIFY priceChanged FINAL)
    Q_PROPERTY(QString amountLead READ amountLead NOTIFY amountChanged FINAL)
    Q_PROPERTY(QString amountRest READ amountRest NOTIFY amountChanged FINAL)
    Q_PROPERTY(QString totalLead READ totalLead NOTIFY totalChanged FINAL)
    Q_PROPERTY(QString totalRest READ totalRest NOTIFY totalChanged FINAL)
    // What a screen reader reads for the row: its three numbers. Joined here rather than in the row's binding, so
    // a changed cell costs the script engine no strings.
    Q_PROPERTY(QString readText READ readText NOTIFY readTextChanged FINAL)
public:
    using QObject::QObject;

    [[nodiscard]] const QString& priceText() const { return m_price; }
    [[nodiscard]] const QString& amountLead() const { return m_amount.lead; }
    [[nodiscard]] const QString& amountRest() const { return m_amount.rest; }
    [[nodiscard]] const QString& totalLead() const { return m_total.lead; }
    [[nodiscard]] const QString& totalRest() const { return m_total.rest; }
    [[nodiscard]] QString readText() const;

    // Signals each cell whose text differs.
    void set(const QString& price, const ZeroLead::Parts& amount, const ZeroLead::Parts& total);

Q_SIGNALS:
    void priceChanged();
    void amountChanged();
    void totalChanged();
    void readTextChanged();

private:
    QString m_price;
    ZeroLead::Parts m_amount;
    ZeroLead::Parts m_total;
};

} // namespace mirvex
