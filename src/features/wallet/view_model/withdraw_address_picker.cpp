/*
 * Offers the withdrawal form a list of saved addresses without storing that list or the pick
 * itself. The items are rebuilt on each read from the address book, the coins and the chosen
 * network, while the pick lives in the wallet view model. A change in either view model is passed
 * on as this object's own signal, so labels, index and field visibility are read again together.
 */
#include "features/wallet/view_model/withdraw_address_picker.h"

#include "core/managers/localisation/translations.h"
#include "features/wallet/view_model/address_book_view_model.h"
#include "features/wallet/view_model/wallet_view_model.h"

namespace mirvex {

WithdrawAddressPicker::WithdrawAddressPicker(WalletViewModel* wallet, AddressBookViewModel* book, QObject* parent)
    : QObject(parent), m_wallet(wallet), m_book(book)
{
    if (wallet)
        connect(wallet, &WalletViewModel::changed, this, &WithdrawAddressPicker::changed);
    if (book)
        connect(book, &AddressBookViewModel::changed, this, &WithdrawAddressPicker::changed);
}

QString WithdrawAddressPicker::coinCode() const
{
    return m_wallet ? m_wallet->selectedCoinCode() : QString();
}

QList<WithdrawAddressItem> WithdrawAddressPicker::items() const
{
    // An empty result is a normal state here: showField() answers it by showing the typed address
    // field.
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

std::optional<WithdrawAddressItem> WithdrawAddressPicker::selected() const
{
    return m_wallet ? m_wallet->selectedAddressItem() : std::nullopt;
}

int WithdrawAddressPicker::selectedIndex() const
{
    const std::optional<WithdrawAddressItem> picked = selected();
    // The pick is looked up by value in a freshly built list, so one that is no longer listed
    // gives -1 as well.
    return picked ? static_cast<int>(items().indexOf(*picked)) : -1;
}

bool WithdrawAddressPicker::showField() const
{
    const std::optional<WithdrawAddressItem> picked = selected();
    return items().isEmpty() || (picked && picked->kind == WithdrawAddressItem::Kind::newAddress);
}

void WithdrawAddressPicker::select(int index)
{
    const QList<WithdrawAddressItem> all = items();
    // With five items, 0 to 4 pass; the -1 that selectedIndex() gives without a pick is ignored.
    if (!m_wallet || index < 0 || index >= all.size())
        return;
    const WithdrawAddressItem item = all.at(index);
    // Picking the current item again ends here, so a tag edited since the first pick is not
    // overwritten.
    if (selected() == item)
        return;
    m_wallet->addressOnSelected(item);
    if (item.kind == WithdrawAddressItem::Kind::viewAddressBook) {
        Q_EMIT openAddressBook();
        return;
    }
    // An entry without a tag leaves the tag field as it was.
    if (item.kind == WithdrawAddressItem::Kind::entry && !item.tag.isEmpty())
        m_wallet->assignTagControllerText(item.tag);
}

void WithdrawAddressPicker::clear()
{
    if (m_wallet)
        m_wallet->addressOnClear();
}

} // namespace mirvex
