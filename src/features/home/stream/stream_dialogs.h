#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/stream_records.h"
#include "features/home/stream/stream_ports.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <memory>

namespace mirvex {

class CatalogueStore;

// The pop-ups the stream raises: a filled order and a received deposit, and their audio cues.
class StreamAlerts : public IStreamAlerts
{
public:
    // The registry's catalogue when empty.
    explicit StreamAlerts(std::shared_ptr<CatalogueStore> catalogue = {});

    QCoro::Task<> filledOrder(OrderResponseData order) override;
    QCoro::Task<bool> completedDeposit(DepositNotification deposit) override;
    void playAudioCue(AudioCuesItem cue, const std::optional<Settings>& settings) override;

    // What each dialog shows, worked out before it opens.
    [[nodiscard]] static QVariantMap filledOrderProperties(const OrderResponseData& order);
    [[nodiscard]] static QVariantMap completedDepositProperties(const DepositNotification& deposit,
                                                                const QList<ConstantCoin>& coins);
    [[nodiscard]] static QUrl kindUrl(const QString& fileName);

private:
    std::shared_ptr<CatalogueStore> m_catalogue;
};

} // namespace mirvex
