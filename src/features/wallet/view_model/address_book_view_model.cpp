/*
 * Keeps the account's address book, shows it page by page, and holds the entry being added until
 * it is saved. Loads and saves go through the wallet service; a save sends the whole edited list,
 * so an edit first makes sure the stored book has been loaded. One counter numbers loads and saves
 * alike, which lets an older load's answer be told apart and dropped, and an account ticket taken
 * before each request drops answers that arrive for another account. After each wait the object is
 * checked for still being alive before its members are touched.
 */
#include "features/wallet/view_model/address_book_view_model.h"

#include "core/helpers/date_extensions.h"
#include "core/helpers/validators.h"
#include "core/managers/di/di.h"
#include "features/home/model/balance_records.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/account_ticket.h"
#include "features/home/store/catalogue_store.h"
#include "features/wallet/service/i_wallet_service.h"

#include <QLoggingCategory>
#include <QPointer>

namespace mirvex {

Q_LOGGING_CATEGORY(lcAddressBook, "mirvex.wallet.addressbook")

namespace {

// The caller returns a reference, so the empty list must outlive the call.
const QList<ConstantCoin>& noAddressCoins()
{
    static const QList<ConstantCoin> none;
    return none;
}

// A coin's only network; a coin without networks has the empty one.
std::optional<QString> onlyNetwork(const ConstantCoin& coin)
{
    // Splitting an empty text yields one empty part, so a coin without networks also gets a choice
    // here. "A" gives A, while "A,B" gives two parts and leaves the choice open.
    const QStringList parts = coin.network.value_or(QString()).split(QLatin1Char(','));
    if (parts.size() == 1)
        return parts.first();
    return std::nullopt;
}

} // namespace

AddressBookViewModel::AddressBookViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{}

AddressBookViewModel::~AddressBookViewModel() = default;

QCoro::Task<> AddressBookViewModel::initViewModel()
{
    (void)service();
    co_return;
}

std::shared_ptr<IWalletService> AddressBookViewModel::service()
{
    // Looked up on first use unless one was handed in; a lookup that finds nothing is tried again
    // on the next call.
    if (!m_deps.service)
        m_deps.service = DI::safeGetI<IWalletService>();
    return m_deps.service;
}

const QList<ConstantCoin>& AddressBookViewModel::coins() const
{
    return m_deps.catalogue ? m_deps.catalogue->coins() : noAddressCoins();
}

// --- loading and paging

void AddressBookViewModel::clearData()
{
    // Unset means not loaded yet, which differs from a loaded book that is empty.
    m_addresses.reset();
    m_lastLoadOk = false;
    m_page = 1;
}

QCoro::Task<> AddressBookViewModel::getInitialData()
{
    clearData();
    notify();
    QPointer<AddressBookViewModel> self(this);
    auto pending = fetchAddresses();
    (void)co_await std::move(pending);
    if (self)
        notify();
}

void AddressBookViewModel::load()
{
    auto loading = getInitialData();
    Q_UNUSED(loading);
}

QCoro::Task<bool> AddressBookViewModel::fetchAddresses()
{
    // Loads and saves draw from the same counter, so their numbers tell which started later. A
    // load numbered 4 is dropped if load 5 or save 5 has started since, but kept if the last save
    // was 3.
    const quint64 serial = ++m_serial;
    m_loadSerial = serial;
    QPointer<AddressBookViewModel> self(this);
    std::shared_ptr<IWalletService> wallet = service();
    if (!wallet)
        co_return false;
    const AccountTicket ticket = AccountTicket::current();
    auto pending = wallet->getAddressBook();
    ResponseModel<AddressBookResponse> answer = co_await std::move(pending);
    if (!self || !ticket.holds())
        co_return false;
    // A later load, or a save started after this load, knows the book better.
    if (m_loadSerial != serial || m_lastSaveSerial > serial) {
        qCDebug(lcAddressBook) << "address book answer dropped: a newer load or save followed";
        // The caller learns how the book stands now, not how the dropped answer went.
        co_return m_lastLoadOk;
    }
    // A failed load leaves an empty list, not an unset one; only the flag tells it from a book
    // that is truly empty.
    const bool ok = !answer.error() && answer.data();
    m_addresses = ok ? answer.data()->addresses : QList<AddressBookAddress>{};
    m_lastLoadOk = ok;
    co_return ok;
}

int AddressBookViewModel::pageCount() const
{
    // Rounds up: if a page held 10, 21 entries would give (21 + 9) / 10 = 3 pages. An empty book
    // has 0 pages although the current page stays at 1.
    return (totalCount() + pageSize - 1) / pageSize;
}

QList<AddressBookAddress> AddressBookViewModel::pageAddresses() const
{
    if (!m_addresses)
        return {};
    const qsizetype start = qsizetype(m_page - 1) * pageSize;
    if (start >= m_addresses->size())
        return {};
    return m_addresses->mid(start, std::min<qsizetype>(pageSize, m_addresses->size() - start));
}

QVariantList AddressBookViewModel::pageEntries() const
{
    QVariantList out;
    const qsizetype start = qsizetype(m_page - 1) * pageSize;
    const QList<AddressBookAddress> entries = pageAddresses();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const AddressBookAddress& e = entries.at(i);
        const auto [address, tag] = WalletCurrencyData::addressAndTag(e.currency, e.network, e.address, coins());
        // The index counts through the whole book, not the page, so that entryAt finds the same
        // entry from a later page.
        out.append(QVariantMap{{QStringLiteral("index"), int(start + i)},
                               {QStringLiteral("label"), e.label.value_or(QString())},
                               {QStringLiteral("currency"), e.currency.value_or(QString())},
                               {QStringLiteral("network"), e.network.value_or(QString())},
                               {QStringLiteral("address"), address},
                               {QStringLiteral("tag"), tag},
                               {QStringLiteral("date"), e.createdAt ? ymd(e.createdAt) : QString()}});
    }
    return out;
}

std::optional<AddressBookAddress> AddressBookViewModel::entryAt(int index) const
{
    if (!m_addresses || index < 0 || index >= m_addresses->size())
        return std::nullopt;
    return m_addresses->at(index);
}

void AddressBookViewModel::previousPage()
{
    if (m_page > 1) {
        --m_page;
        notify();
    }
}

void AddressBookViewModel::nextPage()
{
    if (canNext()) {
        ++m_page;
        notify();
    }
}

// --- the entry being added

void AddressBookViewModel::newAddressFlowClear()
{
    // Sends no notification itself; callers that need the pages to follow send one after their
    // other changes.
    m_newCoin.reset();
    m_newNetwork.reset();
    m_newAddress.reset();
    m_newTag.reset();
    m_newLabel.reset();
}

void AddressBookViewModel::setDefault()
{
    newAddressFlowClear();
}

void AddressBookViewModel::resetAccount()
{
    // A load or save still under way belongs to the last account: its answer is dropped.
    ++m_serial;
    // With the number raised to 5, a load that started as 4 no longer matches and leaves the new
    // account's book alone.
    m_loadSerial = m_serial;
    m_lastSaveSerial = m_serial;
    clearData();
    // An edit dropped because the account changed returns without lowering this flag, so it is
    // lowered here; otherwise no later edit could start.
    m_saving = false;
    newAddressFlowClear();
    notify();
}

QString AddressBookViewModel::newCoinCode() const
{
    return m_newCoin ? m_newCoin->code.value_or(QString()) : QString();
}

void AddressBookViewModel::selectCoin(const std::optional<ConstantCoin>& coin)
{
    // Choosing the same coin again, in whatever letter case, keeps the network, address, tag and
    // label already entered; another coin clears them all.
    if (!coin || (m_newCoin && coin->code.value_or(QString()).compare(newCoinCode(), Qt::CaseInsensitive) == 0))
        return;
    newAddressFlowClear();
    m_newCoin = coin;
    m_newNetwork = onlyNetwork(*coin);
    notify();
}

bool AddressBookViewModel::selectCoinByCode(const QString& code)
{
    const ConstantCoin* coin = CoinListHelper::findCoin(coins(), code);
    if (!coin)
        return false;
    selectCoin(*coin);
    // Also true when that coin was chosen already and nothing changed.
    return true;
}

void AddressBookViewModel::clearCoinSelection()
{
    newAddressFlowClear();
    notify();
}

void AddressBookViewModel::selectNetwork(const QString& network)
{
    if (m_newNetwork == network)
        return;
    m_newNetwork = network;
    notify();
}

void AddressBookViewModel::clearNetwork()
{
    if (!m_newNetwork)
        return;
    m_newNetwork.reset();
    notify();
}

void AddressBookViewModel::assignAddress(const QString& text)
{
    // An unset address differs from an empty one, so the first empty text is still stored and
    // announced.
    if (m_newAddress == text)
        return;
    m_newAddress = text;
    notify();
}

void AddressBookViewModel::assignTag(const QString& text)
{
    if (m_newTag == text)
        return;
    m_newTag = text;
    notify();
}

void AddressBookViewModel::assignLabel(const QString& text)
{
    if (m_newLabel == text)
        return;
    m_newLabel = text;
    notify();
}

void AddressBookViewModel::clearLabel()
{
    if (!m_newLabel)
        return;
    m_newLabel.reset();
    notify();
}

bool AddressBookViewModel::isTagActive() const
{
    return m_newCoin && m_newNetwork && ConstantCoinExtension::isSpecial(&*m_newCoin, m_newNetwork);
}

bool AddressBookViewModel::canCreateAddress() const
{
    return m_newCoin && m_newNetwork && Validators::addressValidator(m_newAddress);
}

bool AddressBookViewModel::labelValid() const
{
    // The two validators answer in opposite senses: a result from this one means the label is
    // refused, whereas the address validator's means accepted.
    return !Validators::labelValidator(m_newLabel);
}

QString AddressBookViewModel::savedTagText() const
{
    // A tag typed for a network that needs one is not kept once a network without tags is chosen: the stored
    // text must read back as the address alone.
    return isTagActive() ? newTagText() : QString();
}

AddressBookAddress AddressBookViewModel::createAddressModel() const
{
    AddressBookAddress entry;
    entry.label = m_newLabel;
    entry.address = m_newAddress;
    // Address and tag are stored as one text joined by a colon: "abc" with tag "12" becomes
    // "abc:12".
    if (const QString tag = savedTagText(); !tag.isEmpty())
        entry.address = m_newAddress.value_or(QString()) + QLatin1Char(':') + tag;
    entry.network = m_newNetwork;
    entry.currency = m_newCoin ? m_newCoin->code : std::nullopt;
    return entry;
}

// --- saving

QCoro::Task<bool> AddressBookViewModel::ensureLoaded()
{
    // Both are needed. After a failed load the list is set but empty, and saving an edit on top of
    // it would replace the stored book with that edit alone.
    if (m_addresses && m_lastLoadOk)
        co_return true;
    QPointer<AddressBookViewModel> self(this);
    auto pending = fetchAddresses();
    const bool ok = co_await std::move(pending);
    if (!self)
        co_return false;
    notify();
    co_return ok&& m_lastLoadOk;
}

QCoro::Task<bool> AddressBookViewModel::createAddress()
{
    // The entry is copied now, so typing on while the book loads or saves does not change what is
    // stored.
    const AddressBookAddress entry = createAddressModel();
    return editAddresses([entry](QList<AddressBookAddress>& list) { list.append(entry); });
}

QCoro::Task<bool> AddressBookViewModel::removeAddress(AddressBookAddress entry)
{
    // Every entry equal to this one goes, duplicates included.
    return editAddresses([entry](QList<AddressBookAddress>& list) { list.removeAll(entry); });
}

// The edit applies to the stored book, loaded first when it is not yet known.
QCoro::Task<bool> AddressBookViewModel::editAddresses(std::function<void(QList<AddressBookAddress>&)> edit)
{
    // One edit at a time: a second one is turned away with false and without saveFinished, which
    // belongs to the edit under way.
    if (m_saving)
        co_return false;
    m_saving = true;
    notify();
    QPointer<AddressBookViewModel> self(this);
    const AccountTicket ticket = AccountTicket::current();
    auto loading = ensureLoaded();
    const bool ready = co_await std::move(loading);
    if (!self)
        co_return false;
    // The edit was made on the last account's book: it is never sent for the next one.
    if (!ticket.holds())
        co_return false;
    if (!ready) {
        m_saving = false;
        notify();
        Q_EMIT saveFinished(false);
        co_return false;
    }
    // The edit works on a copy, so the book on show stays as it was if the save fails.
    QList<AddressBookAddress> list = *m_addresses;
    edit(list);
    auto pending = updateAddress(std::move(list));
    co_return co_await std::move(pending);
}

QCoro::Task<bool> AddressBookViewModel::updateAddress(QList<AddressBookAddress> list)
{
    // Numbered before the request goes out, so a load that started earlier cannot put the book
    // from before the edit back.
    m_lastSaveSerial = ++m_serial;
    QPointer<AddressBookViewModel> self(this);
    std::shared_ptr<IWalletService> wallet = service();
    bool stored = false;
    if (wallet) {
        AddressBookResponse book;
        book.addresses = std::move(list);
        const AccountTicket ticket = AccountTicket::current();
        auto pending = wallet->updateAddress(std::move(book));
        ResponseModel<AddressBookResponse> answer = co_await std::move(pending);
        if (!self || !ticket.holds())
            co_return false;
        if (!answer.error() && answer.data()) {
            // The list the service answers with becomes the book, not the one that was sent.
            m_addresses = answer.data()->addresses;
            m_lastLoadOk = true;
            // The last page may be gone: show the last one that is left.
            m_page = std::clamp(m_page, 1, std::max(1, pageCount()));
            stored = true;
        }
    }
    // Lowered before saveFinished, so a handler of that signal can start the next edit at once.
    // Without a service this point is reached too, and the save is reported as failed.
    m_saving = false;
    notify();
    Q_EMIT saveFinished(stored);
    co_return stored;
}

} // namespace mirvex
