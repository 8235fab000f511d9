/*
 * Holds copies of the tiers, coins and pairs and builds the page's rows from them on each read
 * through FeesLimitsRows. load() fills the copies during construction and, while no tiers are
 * held, again when the catalogue store emits tiersChanged. The row getters cache nothing, so
 * changed() is what makes bound properties read them again after a new tab, tier or search text.
 */
#include "features/history/fees_limits/fees_limits_card.h"

#include "core/managers/di/di.h"
#include "core/providers/theme_provider.h"
#include "features/history/fees_limits/fees_limits_rows.h"
#include "features/history/helpers/history_helpers.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "product/constants/icon_keys.h"
#include "product/theme/kit/kits_response.h"

namespace mirvex {

namespace {

// Handed to withdrawalFees as its Markup callback; without kits it returns 0.0, which leaves the
// fees as they are.
double kitMarkup(const QString& code)
{
    const auto kits = ThemeProvider::kits();
    return kits ? kits->feeMarkupValue(code) : 0.0;
}

// Returns an empty list when no catalogue store is registered, so the limit getters still work
// before there is one.
QList<ConstantTransactionLimit> catalogueLimits()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? catalogue->constants().transactionLimits : QList<ConstantTransactionLimit>{};
}

} // namespace

// s_openingTab is read only here, so setOpeningTab() has to run before the page creates this
// object.
FeesLimitsCard::FeesLimitsCard(QObject* parent) : QObject(parent), m_selectedTab(s_openingTab)
{
    load();
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        // The page waits for the home data; it takes the catalogue once that has come.
        connect(catalogue.get(), &CatalogueStore::tiersChanged, this, [this] {
            // Once tiers are held, later signals are ignored; loading again would replace a tier
            // picked through selectTier() with the user's own.
            if (m_tiers.isEmpty()) {
                load();
                Q_EMIT changed();
            }
        });
    }
}

FeesLimitsCard::~FeesLimitsCard()
{
    // A page shown again opens on the trading fees unless its caller chose another tab.
    s_openingTab = 0;
}

void FeesLimitsCard::load()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    if (!catalogue)
        return;
    m_tiers = catalogue->tiers();
    m_coins = catalogue->coins();
    m_pairs = catalogue->pairs();
    const auto account = DI::safeGetI<AccountStore>();
    // Without an account store the user is passed as nullopt, and selectedTier still supplies the
    // tier to show.
    m_tier = HomeScreenHelpers::selectedTier(m_tiers, account ? account->user() : std::nullopt);
}

bool FeesLimitsCard::ready() const
{
    return !m_tiers.isEmpty() || !m_coins.isEmpty();
}

void FeesLimitsCard::setSelectedTab(int tab)
{
    // Writing back the current value emits nothing, which keeps a two-way binding from triggering
    // itself again.
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    Q_EMIT changed();
}

QStringList FeesLimitsCard::tierNames() const
{
    QStringList out;
    for (const Tier& t : m_tiers)
        out << t.name.value_or(QString());
    return out;
}

QString FeesLimitsCard::tierIcon() const
{
    return IconKeys::tierIcon(m_tier.id ? std::optional<int>(int(*m_tier.id)) : std::nullopt,
                              HistoryHelpers::ownPicture(m_tier.icon));
}

void FeesLimitsCard::setSearch(const QString& text)
{
    if (text == m_search)
        return;
    m_search = text;
    Q_EMIT changed();
}

QVariantList FeesLimitsCard::tradingFees() const
{
    return FeesLimitsRows::tradingFees(m_tier, m_pairs, m_coins, m_search);
}

QVariantList FeesLimitsCard::withdrawalFees() const
{
    return FeesLimitsRows::withdrawalFees(m_coins, m_tier, kitMarkup, m_search);
}

QVariantList FeesLimitsCard::independentLimits() const
{
    return FeesLimitsRows::independentLimits(catalogueLimits(), m_tier, m_coins);
}

QVariantList FeesLimitsCard::collectiveLimits() const
{
    return FeesLimitsRows::collectiveLimits(catalogueLimits(), m_tier, m_coins);
}

void FeesLimitsCard::selectTier(const QString& name)
{
    for (const Tier& t : m_tiers) {
        // Unnamed tiers compare as "", matching the entries tierNames() gives them, so choosing ""
        // picks the first unnamed tier.
        if (t.name.value_or(QString()) == name) {
            m_tier = t;
            Q_EMIT changed();
            return;
        }
    }
}

} // namespace mirvex
