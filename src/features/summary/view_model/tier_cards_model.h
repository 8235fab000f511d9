#pragma once

#include "features/home/model/tier_records.h"
#include "features/summary/view_model/summary_view_model.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace mirvex {

class AccountStore;
class CatalogueStore;

// The tier cards' data: the account's current tier (once the home data are ready), every tier of the exchange and
// the tier the detail shows. A tier reads as {hasTier, id, hasId, name, description, hasIconField, image, note,
// hasNote}; image is "" where the question mark stands in.
class TierCardsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready WRITE setReady NOTIFY changed FINAL)
    Q_PROPERTY(mirvex::SummaryViewModel* summary READ summary WRITE setSummary NOTIFY changed FINAL)
    Q_PROPERTY(QVariantMap currentTier READ currentTier NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList tiers READ tiers NOTIFY changed FINAL)
    Q_PROPERTY(QVariantMap shownTier READ shownTier NOTIFY changed FINAL)

public:
    explicit TierCardsModel(QObject* parent = nullptr);
    TierCardsModel(std::shared_ptr<CatalogueStore> catalogue, std::shared_ptr<AccountStore> account,
                   QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;

    [[nodiscard]] bool ready() const { return m_ready; }
    void setReady(bool ready);
    [[nodiscard]] SummaryViewModel* summary() const { return m_summary; }
    void setSummary(SummaryViewModel* summary);

    // None while the home data are not ready.
    [[nodiscard]] std::optional<Tier> current() const;
    [[nodiscard]] QVariantMap currentTier() const;
    [[nodiscard]] QVariantList tiers() const;
    [[nodiscard]] QVariantMap shownTier() const;
    // The picture of a tier: its own icon when it has one, else the level picture of the exchange's tier with that
    // id; "" when neither (the question mark).
    [[nodiscard]] QString imageOf(const Tier& tier) const;
    [[nodiscard]] QVariantMap toMap(const std::optional<Tier>& tier) const;

    Q_INVOKABLE void selectTier(int id);

Q_SIGNALS:
    void changed();

private:
    void attach();

    std::shared_ptr<CatalogueStore> m_catalogue;
    std::shared_ptr<AccountStore> m_account;
    QPointer<SummaryViewModel> m_summary;
    QMetaObject::Connection m_summaryConnection;
    bool m_ready = false;
};

} // namespace mirvex
