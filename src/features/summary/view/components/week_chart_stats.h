#pragma once

#include "features/summary/model/chart_records.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

class SummaryViewModel;

// A pair's week in the summary's seven-day set: the change from the first close to the last, in exact decimal
// arithmetic, and the volume of all candles, in the pair's size digits (the catalogue pair's unless given).
// Follows the set as it is replaced.
class WeekChartStats : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(mirvex::SummaryViewModel* summary READ summary WRITE setSummary NOTIFY inputChanged FINAL)
    Q_PROPERTY(QString pairName READ pairName WRITE setPairName NOTIFY inputChanged FINAL)
    Q_PROPERTY(int sizeDigits READ sizeDigits WRITE setSizeDigits NOTIFY inputChanged FINAL)
    Q_PROPERTY(bool hasCandles READ hasCandles NOTIFY statsChanged FINAL)
    // Percent; 0 when the first close is 0 or missing.
    Q_PROPERTY(double change READ change NOTIFY statsChanged FINAL)
    Q_PROPERTY(QString volumeText READ volumeText NOTIFY statsChanged FINAL)

public:
    explicit WeekChartStats(QObject* parent = nullptr);

    [[nodiscard]] SummaryViewModel* summary() const { return m_summary; }
    void setSummary(SummaryViewModel* summary);
    [[nodiscard]] QString pairName() const { return m_pairName; }
    void setPairName(const QString& name);
    [[nodiscard]] int sizeDigits() const { return m_sizeDigits; }
    void setSizeDigits(int digits);

    [[nodiscard]] bool hasCandles() const { return m_hasCandles; }
    [[nodiscard]] double change() const { return m_change; }
    [[nodiscard]] QString volumeText() const { return m_volumeText; }

    [[nodiscard]] static double changeOf(const QList<PairGraphInfo>& candles);
    [[nodiscard]] static QString volumeOf(const QList<PairGraphInfo>& candles, int sizeDigits);

Q_SIGNALS:
    void inputChanged();
    void statsChanged();

private:
    void refresh();

    QPointer<SummaryViewModel> m_summary;
    QMetaObject::Connection m_chartsConnection;
    QString m_pairName;
    int m_sizeDigits = -1; // -1: the catalogue pair's
    bool m_hasCandles = false;
    double m_change = 0;
    QString m_volumeText;
};

} // namespace mirvex
