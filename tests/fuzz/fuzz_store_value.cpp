// A stored value read back from arbitrary bytes: it decodes, or it counts as absent.
#include "fuzz_support.h"

#include "core/managers/auth/token_response.h"
#include "core/managers/storage/store_values.h"
#include "features/pro_trade/model/orderbook_response.h"
#include "product/theme/kit/kits_response.h"

#include <exception>

namespace {

// The kit's adapter is registered for box files under its own id but has no StoreTypeOf; read it the same way.
mirvex::KitsResponse decodeKit(const QByteArray& bytes)
{
    using namespace mirvex;
    auto adapter = std::dynamic_pointer_cast<TypeAdapter<KitsResponse>>(
        TypeAdapterRegistry::instance().adapter(StoreConfigs::kitsResponse));
    fuzz::check(adapter != nullptr, "the kit's adapter is registered");
    BinaryReader reader(bytes);
    return adapter->read(reader);
}

void decodeKitOrAbsent(const QByteArray& bytes)
{
    using namespace mirvex;
    std::optional<KitsResponse> kit;
    try {
        kit = decodeKit(bytes);
    } catch (const StoreFormatError&) {
        return;
    }
    auto adapter = std::dynamic_pointer_cast<TypeAdapter<KitsResponse>>(
        TypeAdapterRegistry::instance().adapter(StoreConfigs::kitsResponse));
    BinaryWriter writer;
    adapter->write(writer, *kit);
    std::optional<KitsResponse> again;
    try {
        again = decodeKit(writer.bytes());
    } catch (const StoreFormatError&) {
        fuzz::fail("a kit written back reads again");
    }
    fuzz::checkSame(again->toJson(), kit->toJson(), "a kit written back reads again the same");
}

template <class T> void decode(const QByteArray& bytes)
{
    using namespace mirvex;
    const std::optional<T> value = StoreCodec<T>::decode(StoredRecord{StoreTypeOf<T>::id, bytes});
    if (!value)
        return;
    // What was read once must read again the same after it is written back.
    const std::optional<T> again = StoreCodec<T>::decode(StoreCodec<T>::encode(*value));
    fuzz::check(again.has_value(), "a value written back reads again");
    fuzz::checkSame(again->toJson(), value->toJson(), "a value written back reads again the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::registerStoreAdapters();
    if (size == 0)
        return 0;
    const QByteArray bytes = fuzz::bytes(data + 1, size - 1);
    switch (data[0] % 12) {
    case 0:
        decode<TokenResponse>(bytes);
        break;
    case 1:
        decode<GetUserResponse>(bytes);
        break;
    case 2:
        decode<GetTiersResponse>(bytes);
        break;
    case 3:
        decode<GetConstantsResponse>(bytes);
        break;
    case 4:
        decode<GetTickersResponse>(bytes);
        break;
    case 5:
        decode<WalletResponse>(bytes);
        break;
    case 6:
        decode<TradeResponse>(bytes);
        break;
    case 7:
        decode<OrderStreamResponse>(bytes);
        break;
    case 8:
        decodeKitOrAbsent(bytes);
        break;
    case 9:
        decode<OrderbookResponse>(bytes);
        break;
    case 10:
        decode<Settings>(bytes);
        break;
    default: {
        // The binary reader's single values, one after another until the bytes run out or stop making sense.
        BinaryReader reader(bytes);
        try {
            while (reader.available() > 0)
                (void)readJson(reader);
        } catch (const StoreFormatError&) {
        }
        (void)StoreCodec<QString>::decode(StoredRecord{Box::textTypeId, bytes});
        break;
    }
    }
    return 0;
}
