#pragma once

#include "features/home/stream/home_stream_view_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace mirvex {

class CatalogueStore;

// The summary's coins strip: every catalogue coin in catalogue order, its logo and the live total balance.
class SummaryCoins : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QStringList codes READ codes NOTIFY codesChanged FINAL)
    Q_PROPERTY(mirvex::HomeStreamViewModel* stream READ stream WRITE setStream NOTIFY streamChanged FINAL)
    // Moves with every balance change: bindings that read balanceText follow it.
    Q_PROPERTY(int revision READ revision NOTIFY balancesChanged FINAL)

public:
    explicit SummaryCoins(QObject* parent = nullptr);
    explicit SummaryCoins(std::shared_ptr<CatalogueStore> catalogue, QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] QStringList codes() const { return m_codes; }
    [[nodiscard]] HomeStreamViewModel* stream() const { return m_stream; }
    void setStream(HomeStreamViewModel* stream);
    [[nodiscard]] int revision() const { return m_revision; }
    Q_INVOKABLE [[nodiscard]] QString logoOf(const QString& code) const;
    // The total at the coin's display precision; 0 without a wallet entry.
    Q_INVOKABLE [[nodiscard]] QString balanceText(const QString& code) const;

Q_SIGNALS:
    void codesChanged();
    void streamChanged();
    void balancesChanged();

private:
    // Takes the coins again after a catalogue change; the strip is told only when its coins differ (a public trade
    // that re-orders the pairs leaves them as they are, and a new list would rebuild every coin of the strip).
    void takeCoins();

    std::shared_ptr<CatalogueStore> m_catalogue;
    QStringList m_codes;
    QStringList m_logos;
    QPointer<HomeStreamViewModel> m_stream;
    QMetaObject::Connection m_streamConnection;
    int m_revision = 0;
};

} // namespace mirvex
