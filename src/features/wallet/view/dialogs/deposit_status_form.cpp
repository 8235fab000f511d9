/*
 * Holds the choices of a deposit status check and passes them to the HistoryViewModel, which also
 * takes the typed texts and supplies the error and the active state. Only the chosen coin and
 * network stay here, as indices into lists rebuilt from the catalogue at every call. A coin has to
 * be selected before a network, since the network list comes from the coin. Changes made here or
 * in the history reach readers through the same changed signal.
 */
#include "features/wallet/view/dialogs/deposit_status_form.h"

#include "core/managers/di/di.h"
#include "core/providers/provider_list.h"
#include "features/history/view/history_dialogs.h"
#include "features/history/view_model/history_view_model.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/model/wallet_helpers.h"

#include <memory>

namespace mirvex {

namespace {

HistoryViewModel* statusHistory()
{
    ProviderList& list = ProviderList::instance();
    return list.isDeclared<HistoryViewModel>() ? list.get<HistoryViewModel>() : nullptr;
}

QList<ConstantCoin> statusCoins()
{
    const auto catalogue = DI::safeGetI<CatalogueStore>();
    return catalogue ? catalogue->coins() : QList<ConstantCoin>{};
}

// A failed check shows its error in the form and keeps the dialog open.
} // namespace

// The history is looked up once; if it is not declared, the setters and selections below do
// nothing.
DepositStatusForm::DepositStatusForm(QObject* parent) : QObject(parent), m_history(statusHistory())
{
    if (m_history)
        connect(m_history, &HistoryViewModel::changed, this, &DepositStatusForm::changed);
}

QStringList DepositStatusForm::coinEntries() const
{
    QStringList out;
    // Keeps the catalogue's order, since selectCoin takes a position in this list; an entry reads
    // like "Bitcoin (btc)".
    for (const ConstantCoin& c : statusCoins())
        out << ConstantCoinExtension::fullname(c).value_or(QString()) + QStringLiteral(" (") +
                   c.code.value_or(QString()).toLower() + QLatin1Char(')');
    return out;
}

int DepositStatusForm::coinIndex() const
{
    return m_coin;
}

QStringList DepositStatusForm::networkLabels() const
{
    const QList<ConstantCoin> coins = statusCoins();
    QStringList out;
    if (m_coin >= 0 && m_coin < coins.size()) {
        for (const QString& key : ConstantCoinExtension::networkList(coins.at(m_coin)))
            out << WalletHelpers::getNetworkLabelByKey(key);
    }
    return out;
}

int DepositStatusForm::networkIndex() const
{
    return m_network;
}

bool DepositStatusForm::needsTag() const
{
    const QList<ConstantCoin> coins = statusCoins();
    if (m_coin < 0 || m_coin >= coins.size())
        return false;
    // The stored index is turned back into a network key by way of its label; with no network
    // chosen, the coin is judged without one.
    const QStringList labels = networkLabels();
    const std::optional<QString> network = m_network >= 0 && m_network < labels.size()
                                               ? WalletHelpers::getNetworkKeyByLabel(labels.at(m_network))
                                               : std::nullopt;
    return ConstantCoinExtension::isSpecial(&coins.at(m_coin), network);
}

QString DepositStatusForm::checkError() const
{
    return m_history ? m_history->checkErrorText() : QString();
}

bool DepositStatusForm::isActive() const
{
    return m_history && m_history->isActive();
}

void DepositStatusForm::setTransactionId(const QString& text)
{
    if (m_history)
        m_history->setTransactionIdText(text);
}

void DepositStatusForm::setAddress(const QString& text)
{
    if (m_history)
        m_history->setAddressText(text);
}

void DepositStatusForm::setTag(const QString& text)
{
    if (m_history)
        m_history->setTagText(text);
}

void DepositStatusForm::selectCoin(int index)
{
    const QList<ConstantCoin> coins = statusCoins();
    if (index == m_coin || !m_history)
        return;
    // An index outside the list, such as 5 with 5 coins, clears the choice. The network goes with
    // it because its index belonged to the old coin's list.
    m_coin = index >= 0 && index < coins.size() ? index : -1;
    m_network = -1;
    m_history->selectDepositCurrency(m_coin >= 0 ? std::optional<ConstantCoin>(coins.at(m_coin)) : std::nullopt);
    Q_EMIT changed();
}

// Unlike in selectCoin, an index out of range is ignored and the old choice stays. The index is
// stored before the history is told, so a change the history signals already finds the new one.
void DepositStatusForm::selectNetwork(int index)
{
    const QStringList labels = networkLabels();
    if (index < 0 || index >= labels.size() || !m_history)
        return;
    m_network = index;
    m_history->selectNetwork(labels.at(index));
    Q_EMIT changed();
}

QCoro::Task<bool> DepositStatusForm::checkDepositStatus()
{
    return HistoryDialogs::checkDepositStatus();
}

// Starts the check without waiting for its result; the task runs on after it is dropped here.
void DepositStatusForm::open()
{
    auto shown = checkDepositStatus();
    Q_UNUSED(shown);
}

} // namespace mirvex
