#include "features/wallet/view_model/withdraw_address_picker.h"

#include "core/managers/localisation/translations.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

WithdrawAddressPicker::WithdrawAddressPicker(WalletViewModel* wallet, AddressBookViewModel* book, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_book(book)
{
    if (wallet)
        connect(wallet, &WalletViewModel::changed, this, &WithdrawAddressPicker::walletChanged);
    if (book)
        connect(book, &AddressBookViewModel::changed, this, &WithdrawAddressPicker::changed);
}

QString WithdrawAddressPicker::coinCode() const
{
    return m_wallet ? m_wallet->selectedCoinCode() : QString();
}

QList<WithdrawAddressItem> WithdrawAddressPicker::items() const
{
    if (!m_wallet || !m_book || !m_book->addresses() || coinCode().isEmpty() || !m_wallet->hasSelectedNetwork())
        return {};
    Translations* t = Translations::instance();
    const QList<WithdrawAddressItem> all = withdrawAddressItems(
        *m_book->addresses(), coinCode(), m_wallet->selectedNetwork(), m_wallet->coins(),
        t->tr(QStringLiteral("new_address")), t->tr(QStringLiteral("tag")), t->tr(QStringLiteral("view_address_book")));
    // Only the two fixed items: the book has nothing for this coin and network.
    return all.size() > 2 ? all : QList<WithdrawAddressItem>{};
}

QStringList WithdrawAddressPicker::labels() const
{
    QStringList out;
    for (const WithdrawAddressItem& item : items())
        out << item.label;
    return out;
}

int WithdrawAddressPicker::selectedIndex() const
{
    return m_selected ? static_cast<int>(items().indexOf(*m_selected)) : -1;
}

bool WithdrawAddressPicker::showField() const
{
    return items().isEmpty() || (m_selected && m_selected->kind == WithdrawAddressItem::Kind::newAddress);
}

void WithdrawAddressPicker::select(int index)
{
    const QList<WithdrawAddressItem> all = items();
    if (!m_wallet || index < 0 || index >= all.size())
        return;
    const WithdrawAddressItem item = all.at(index);
    if (m_selected == item)
        return;
    m_coin = coinCode();
    m_network = m_wallet->selectedNetworkText();
    switch (item.kind) {
    case WithdrawAddressItem::Kind::newAddress:
        m_selected = item;
        m_wallet->assignAddress(QString());
        break;
    case WithdrawAddressItem::Kind::viewAddressBook:
        m_selected.reset();
        m_wallet->assignAddress(QString());
        Q_EMIT changed();
        Q_EMIT openAddressBook();
        return;
    case WithdrawAddressItem::Kind::entry:
        m_selected = item;
        m_wallet->assignAddress(item.address);
        // An entry without a tag leaves the tag field as it was.
        if (!item.tag.isEmpty())
            m_wallet->assignTagControllerText(item.tag);
        break;
    }
    Q_EMIT changed();
}

void WithdrawAddressPicker::clear()
{
    m_selected.reset();
    if (m_wallet)
        m_wallet->assignAddress(QString());
    Q_EMIT changed();
}

void WithdrawAddressPicker::walletChanged()
{
    if (m_selected && m_wallet &&
        (coinCode().compare(m_coin, Qt::CaseInsensitive) != 0 || m_wallet->selectedNetworkText() != m_network))
        m_selected.reset();
    Q_EMIT changed();
}

} // namespace mirvex
