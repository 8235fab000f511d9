/*
 * Turns tiers into plain maps that QML can bind to. The list of tiers comes from the catalogue
 * store, the account's own tier from the user record matched against that list, and the shown tier
 * from the summary view model. Nothing is cached: the getters work out their maps on each read,
 * and the single changed signal makes all bindings read again. The stores arrive through the
 * constructor or are looked up when QML completes the object.
 */
#include "features/summary/view_model/tier_cards_model.h"

#include "core/managers/di/di.h"
#include "features/home/helpers/home_screen_helpers.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"
#include "features/summary/view_model/summary_view_model.h"
#include "product/constants/icon_keys.h"

namespace mirvex {

TierCardsModel::TierCardsModel(QObject* parent) : QObject(parent) {}

TierCardsModel::TierCardsModel(std::shared_ptr<CatalogueStore> catalogue, std::shared_ptr<AccountStore> account,
                               QObject* parent)
    : QObject(parent), m_catalogue(std::move(catalogue)), m_account(std::move(account))
{
    attach();
}

void TierCardsModel::componentComplete()
{
    // Stores handed to the constructor are kept; only a missing one is looked up.
    if (!m_catalogue)
        m_catalogue = DI::safeGetI<CatalogueStore>();
    if (!m_account)
        m_account = DI::safeGetI<AccountStore>();
    attach();
}

void TierCardsModel::attach()
{
    // attach can run twice on one object, from the constructor and from componentComplete. The
    // unique connection keeps a store change from being signalled twice.
    if (m_catalogue)
        connect(m_catalogue.get(), &CatalogueStore::tiersChanged, this, &TierCardsModel::changed, Qt::UniqueConnection);
    if (m_account)
        connect(m_account.get(), &AccountStore::userChanged, this, &TierCardsModel::changed, Qt::UniqueConnection);
    Q_EMIT changed();
}

void TierCardsModel::setReady(bool ready)
{
    if (m_ready == ready)
        return;
    m_ready = ready;
    Q_EMIT changed();
}

void TierCardsModel::setSummary(SummaryViewModel* summary)
{
    if (m_summary == summary)
        return;
    // Drop the link to the previous view model first, or its changes would still refresh these
    // cards.
    QObject::disconnect(m_summaryConnection);
    m_summary = summary;
    if (summary)
        m_summaryConnection = connect(summary, &BaseViewModel::changed, this, &TierCardsModel::changed);
    Q_EMIT changed();
}

std::optional<Tier> TierCardsModel::current() const
{
    if (!m_ready)
        return std::nullopt;
    const QList<Tier> all = m_catalogue ? m_catalogue->tiers() : QList<Tier>{};
    return HomeScreenHelpers::selectedTier(all, m_account ? m_account->user() : std::nullopt);
}

QString TierCardsModel::imageOf(const Tier& tier) const
{
    const auto level = [](const std::optional<qint64>& id) {
        return id ? std::optional<int>(static_cast<int>(*id)) : std::nullopt;
    };
    if (tier.icon && !tier.icon->isEmpty())
        return IconKeys::tierIcon(level(tier.id), tier.icon);
    // Two unset ids compare equal, so without this check a tier with no id would take the icon of
    // a catalogue tier that has none either.
    if (!tier.id || !m_catalogue)
        return {};
    for (const Tier& t : m_catalogue->tiers()) {
        if (t.id == tier.id)
            return IconKeys::tierIcon(level(tier.id), t.icon);
    }
    return {};
}

QVariantMap TierCardsModel::toMap(const std::optional<Tier>& tier) const
{
    if (!tier)
        return {{QStringLiteral("hasTier"), false}};
    // A missing id reads as -1 and a missing text as "", so the has... flags are what tells
    // missing from empty.
    return {{QStringLiteral("hasTier"), true},
            {QStringLiteral("id"), tier->id ? static_cast<int>(*tier->id) : -1},
            {QStringLiteral("hasId"), tier->id.has_value()},
            {QStringLiteral("name"), tier->name.value_or(QString())},
            {QStringLiteral("description"), tier->description.value_or(QString())},
            {QStringLiteral("hasIconField"), tier->icon.has_value()},
            {QStringLiteral("image"), imageOf(*tier)},
            {QStringLiteral("note"), tier->note.value_or(QString())},
            {QStringLiteral("hasNote"), tier->note.has_value()}};
}

QVariantMap TierCardsModel::currentTier() const
{
    return toMap(current());
}

QVariantList TierCardsModel::tiers() const
{
    QVariantList out;
    if (!m_catalogue)
        return out;
    for (const Tier& t : m_catalogue->tiers())
        out.append(toMap(t));
    return out;
}

QVariantMap TierCardsModel::shownTier() const
{
    return toMap(m_summary ? m_summary->tier() : Tier{});
}

void TierCardsModel::selectTier(int id)
{
    // A negative id, such as the -1 toMap writes for a missing one, selects no tier; 0 counts as a
    // real id.
    if (m_summary)
        m_summary->selectTier(id < 0 ? std::nullopt : std::optional<qint64>(id));
}

} // namespace mirvex
