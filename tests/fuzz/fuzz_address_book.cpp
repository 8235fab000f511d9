// The saved withdrawal addresses, as their answer arrives, and the pick of one coin's addresses on a network.
#include "fuzz_support.h"

#include "features/wallet/model/address_book_records.h"

// Reads the bytes both as a bare record and as a full answer, then uses each parsed address as a
// query against its own book.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::readRecord<AddressBookResponse>(data, size);
    const auto result = fuzz::readAnswer<AddressBookResponse>(data, size);
    if (!result.data())
        return 0;
    const QList<AddressBookAddress>& book = result.data()->addresses;
    for (const AddressBookAddress& entry : book) {
        // The loop below dereferences both fields, so a pick for a missing currency or network has
        // to come back empty.
        const QList<AddressBookAddress> picked =
            AddressBookListExt::filteredCoinNetwork(book, entry.currency, entry.network);
        for (const AddressBookAddress& p : picked)
            fuzz::check(p.currency->compare(*entry.currency, Qt::CaseInsensitive) == 0 &&
                            p.network->compare(*entry.network, Qt::CaseInsensitive) == 0,
                        "a picked address is of the coin and network asked for");
        // An entry lacking either field cannot be asked for, so only complete ones must find
        // themselves.
        if (entry.currency && entry.network)
            fuzz::check(!picked.isEmpty(), "an address is among those of its own coin and network");
    }
    return 0;
}
