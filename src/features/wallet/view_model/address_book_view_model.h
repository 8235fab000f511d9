#pragma once

#include "core/base/base_view_model.h"
#include "core/providers/provider_list.h"
#include "features/home/model/constant_records.h"
#include "features/wallet/model/address_book_records.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>

namespace mirvex {

class CatalogueStore;
class IWalletService;

// The user's address book: the whole list as the exchange keeps it, paged here 20 a page, and the entry being
// added by the wizard. Adding or removing sends the whole new list; the exchange's answer becomes the list.
class AddressBookViewModel : public mirvex::BaseViewModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    MIRVEX_PROVIDED_SINGLETON(AddressBookViewModel)
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed FINAL)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY changed FINAL)
    Q_PROPERTY(bool saving READ saving NOTIFY changed FINAL)
    Q_PROPERTY(int page READ page NOTIFY changed FINAL)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed FINAL)
    Q_PROPERTY(int totalCount READ totalCount NOTIFY changed FINAL)
    Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY changed FINAL)
    Q_PROPERTY(bool canNext READ canNext NOTIFY changed FINAL)
    // The current page's entries: label, currency, network, address, tag, date and the entry's index in the book.
    Q_PROPERTY(QVariantList pageEntries READ pageEntries NOTIFY changed FINAL)
    Q_PROPERTY(QString newCoinCode READ newCoinCode NOTIFY changed FINAL)
    Q_PROPERTY(QString newNetwork READ newNetworkText NOTIFY changed FINAL)
    Q_PROPERTY(bool hasNewNetwork READ hasNewNetwork NOTIFY changed FINAL)
    Q_PROPERTY(QString newAddress READ newAddressText NOTIFY changed FINAL)
    Q_PROPERTY(QString newTag READ newTagText NOTIFY changed FINAL)
    // The tag as it will be saved: none on a network that takes no tag.
    Q_PROPERTY(QString savedTag READ savedTagText NOTIFY changed FINAL)
    Q_PROPERTY(QString newLabel READ newLabelText NOTIFY changed FINAL)
    Q_PROPERTY(bool isTagActive READ isTagActive NOTIFY changed FINAL)
    Q_PROPERTY(bool canCreateAddress READ canCreateAddress NOTIFY changed FINAL)
    Q_PROPERTY(bool labelValid READ labelValid NOTIFY changed FINAL)

public:
    static constexpr int pageSize = 20;

    struct Dependencies
    {
        std::shared_ptr<IWalletService> service; // the registry's when empty
        std::shared_ptr<CatalogueStore> catalogue;
    };

    explicit AddressBookViewModel(Dependencies dependencies, QObject* parent = nullptr);
    ~AddressBookViewModel() override;

    // Loads the whole book again and goes back to the first page.
    QCoro::Task<> getInitialData();
    Q_INVOKABLE void load();
    void clearData();

    [[nodiscard]] const std::optional<QList<AddressBookAddress>>& addresses() const { return m_addresses; }
    [[nodiscard]] QList<AddressBookAddress> pageAddresses() const;
    [[nodiscard]] QVariantList pageEntries() const;
    [[nodiscard]] bool loaded() const { return m_addresses.has_value(); }
    [[nodiscard]] bool loadFailed() const { return m_addresses && !m_lastLoadOk; }
    [[nodiscard]] bool saving() const { return m_saving; }
    [[nodiscard]] int page() const { return m_page; }
    [[nodiscard]] int pageCount() const;
    [[nodiscard]] int totalCount() const { return m_addresses ? static_cast<int>(m_addresses->size()) : 0; }
    [[nodiscard]] bool canPrevious() const { return m_page > 1; }
    [[nodiscard]] bool canNext() const { return m_page < pageCount(); }
    Q_INVOKABLE void previousPage();
    Q_INVOKABLE void nextPage();

    // --- the entry being added
    void selectCoin(const std::optional<ConstantCoin>& coin);
    Q_INVOKABLE bool selectCoinByCode(const QString& code);
    Q_INVOKABLE void clearCoinSelection();
    Q_INVOKABLE void selectNetwork(const QString& network);
    Q_INVOKABLE void clearNetwork();
    Q_INVOKABLE void assignAddress(const QString& text);
    Q_INVOKABLE void assignTag(const QString& text);
    Q_INVOKABLE void assignLabel(const QString& text);
    Q_INVOKABLE void clearLabel();
    Q_INVOKABLE void setDefault() override;
    // Forgets the last account's book and forms (sign-out, another user).
    void resetAccount();
    Q_INVOKABLE void newAddressFlowClear();
    [[nodiscard]] const std::optional<ConstantCoin>& newCoin() const { return m_newCoin; }
    [[nodiscard]] QString newCoinCode() const;
    [[nodiscard]] QString newNetworkText() const { return m_newNetwork.value_or(QString()); }
    [[nodiscard]] bool hasNewNetwork() const { return m_newNetwork.has_value(); }
    [[nodiscard]] QString newAddressText() const { return m_newAddress.value_or(QString()); }
    [[nodiscard]] QString newTagText() const { return m_newTag.value_or(QString()); }
    [[nodiscard]] QString savedTagText() const;
    [[nodiscard]] QString newLabelText() const { return m_newLabel.value_or(QString()); }
    [[nodiscard]] bool isTagActive() const;
    [[nodiscard]] bool canCreateAddress() const;
    [[nodiscard]] bool labelValid() const;
    // The entry the wizard would save.
    [[nodiscard]] AddressBookAddress createAddressModel() const;

    // Saves the book with the new entry, or without every entry equal to `entry`. A book whose last load failed is
    // loaded again first and nothing is saved unless that load succeeds. True when the exchange stored it.
    QCoro::Task<bool> createAddress();
    QCoro::Task<bool> removeAddress(AddressBookAddress entry);
    // The book's entry at `index` (as pageEntries names it), or none.
    [[nodiscard]] std::optional<AddressBookAddress> entryAt(int index) const;

Q_SIGNALS:
    // A save finished: true when stored.
    void saveFinished(bool stored);

protected:
    QCoro::Task<> initViewModel() override;

private:
    void notify() { Q_EMIT changed(); }
    QCoro::Task<bool> fetchAddresses();
    QCoro::Task<bool> editAddresses(std::function<void(QList<AddressBookAddress>&)> edit);
    QCoro::Task<bool> updateAddress(QList<AddressBookAddress> list);
    QCoro::Task<bool> ensureLoaded();
    [[nodiscard]] std::shared_ptr<IWalletService> service();
    [[nodiscard]] const QList<ConstantCoin>& coins() const;

    Dependencies m_deps;
    std::optional<QList<AddressBookAddress>> m_addresses;
    // The last load answered; saves need it, so a failed load is never written back as the whole book.
    bool m_lastLoadOk = false;
    bool m_saving = false;
    // Counts loads and saves as they start: an answer to a load that an other load or a save followed is dropped.
    quint64 m_loadSerial = 0;
    quint64 m_lastSaveSerial = 0;
    quint64 m_serial = 0;
    int m_page = 1;
    std::optional<ConstantCoin> m_newCoin;
    std::optional<QString> m_newNetwork;
    std::optional<QString> m_newAddress;
    std::optional<QString> m_newTag;
    std::optional<QString> m_newLabel;
};

} // namespace mirvex
