#pragma once

#include "features/wallet/model/transfer_steps.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <optional>

namespace mirvex {

class AddressBookViewModel;
class WalletViewModel;

// The address drop-down of the withdrawal: the book's entries for the wallet's coin and network, and the wallet's
// picked one. A picked entry fills the form from its own address and tag, never from the label it is shown with;
// the wallet forgets the pick and its address when the coin or network changes.
class WithdrawAddressPicker : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList labels READ labels NOTIFY changed FINAL)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY changed FINAL)
    Q_PROPERTY(bool showField READ showField NOTIFY changed FINAL)

public:
    WithdrawAddressPicker(WalletViewModel* wallet, AddressBookViewModel* book, QObject* parent = nullptr);

    [[nodiscard]] QList<WithdrawAddressItem> items() const;
    [[nodiscard]] QStringList labels() const;
    [[nodiscard]] std::optional<WithdrawAddressItem> selected() const;
    // -1 without a pick.
    [[nodiscard]] int selectedIndex() const;
    // The typed address field shows for the new-address pick or when the book has no entry here.
    [[nodiscard]] bool showField() const;

    Q_INVOKABLE void select(int index);
    Q_INVOKABLE void clear();

Q_SIGNALS:
    void changed();
    // The view-address-book item was picked.
    void openAddressBook();

private:
    [[nodiscard]] QString coinCode() const;

    QPointer<WalletViewModel> m_wallet;
    QPointer<AddressBookViewModel> m_book;
};

} // namespace mirvex
