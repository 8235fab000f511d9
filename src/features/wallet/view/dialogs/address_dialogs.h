#pragma once

#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <QCoro/QCoroTask>

namespace mirvex {

class AddressBookViewModel;

// The address book's dialogs: the three steps of adding an entry (asset, network, address and tag; the label; the
// check and save), the removal of an entry, and the question before a withdrawal without a tag. The wizard keeps
// its state in the address book's view model; "BACK" of a later step reopens the one before it.
class AddressDialogs
{
public:
    // True when the user went on to the label.
    static QCoro::Task<bool> addWithdrawalAddress();
    // True when the user went on to the check.
    static QCoro::Task<bool> nameAddressDialog();
    // True when the entry was saved.
    static QCoro::Task<bool> checkAndConfirmAddress();
    // True when every entry equal to the book's entry at `index` was removed.
    static QCoro::Task<bool> deleteAddressDialog(int index);
    // True only from its confirm button.
    static QCoro::Task<bool> confirmRemoveTag();

    [[nodiscard]] static QUrl kindUrl(const QString& fileName);
    [[nodiscard]] static AddressBookViewModel* book();
};

// The address book page's way into the dialogs.
class AddressBookActions : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE static void addAddress();
    Q_INVOKABLE static void removeAddress(int index);
};

} // namespace mirvex
