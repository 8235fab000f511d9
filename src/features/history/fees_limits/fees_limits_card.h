#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/tier_records.h"

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The fees-and-limits page's state: the tier shown (the user's own at first), the search text, the tab, and the
// rows of the three tabs for that tier. The tiers, coins and pairs are taken when the page starts; the limits are
// read at every change.
class FeesLimitsCard : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool ready READ ready NOTIFY changed FINAL)
    Q_PROPERTY(int selectedTab READ selectedTab WRITE setSelectedTab NOTIFY changed FINAL)
    Q_PROPERTY(QStringList tierNames READ tierNames NOTIFY changed FINAL)
    Q_PROPERTY(QString tierName READ tierName NOTIFY changed FINAL)
    Q_PROPERTY(QString tierDescription READ tierDescription NOTIFY changed FINAL)
    Q_PROPERTY(QString tierIcon READ tierIcon NOTIFY changed FINAL)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList tradingFees READ tradingFees NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList withdrawalFees READ withdrawalFees NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList independentLimits READ independentLimits NOTIFY changed FINAL)
    Q_PROPERTY(QVariantList collectiveLimits READ collectiveLimits NOTIFY changed FINAL)

public:
    explicit FeesLimitsCard(QObject* parent = nullptr);
    ~FeesLimitsCard() override;

    // The tab the next page opens on.
    static void setOpeningTab(int tab) { s_openingTab = tab; }

    [[nodiscard]] bool ready() const;
    [[nodiscard]] int selectedTab() const { return m_selectedTab; }
    void setSelectedTab(int tab);
    [[nodiscard]] QStringList tierNames() const;
    [[nodiscard]] QString tierName() const { return m_tier.name.value_or(QString()); }
    [[nodiscard]] QString tierDescription() const { return m_tier.description.value_or(QString()); }
    [[nodiscard]] QString tierIcon() const;
    [[nodiscard]] QString search() const { return m_search; }
    void setSearch(const QString& text);
    [[nodiscard]] QVariantList tradingFees() const;
    [[nodiscard]] QVariantList withdrawalFees() const;
    [[nodiscard]] QVariantList independentLimits() const;
    [[nodiscard]] QVariantList collectiveLimits() const;

    // The first tier of that name; unchanged when none has it.
    Q_INVOKABLE void selectTier(const QString& name);

Q_SIGNALS:
    void changed();

private:
    void load();

    static inline int s_openingTab = 0;
    int m_selectedTab = 0;
    QList<Tier> m_tiers;
    Tier m_tier;
    QList<ConstantCoin> m_coins;
    QList<ConstantPair> m_pairs;
    QString m_search;
};

} // namespace mirvex
