#pragma once

#include "core/managers/network/i_network_manager.h"
#include "core/managers/storage/store_codec.h"
#include "core/managers/storage/store_configs.h"
#include "features/home/model/record_adapters.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "product/theme/kit/kit_adapters.h"

#include <QCoreApplication>
#include <QString>

#include <boost/json.hpp>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

// Shared pieces of the fuzz targets: the input as text or JSON, an answer as the HTTP layer hands it over, and the
// checks that stop the run on a fault the sanitizers cannot see.
namespace mirvex::fuzz {

// Some readers use timers and queued calls: one application object for the life of the process.
inline void ensureApp()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
}

// Every stored model's adapters, as the client registers them before it opens its boxes.
inline void registerStoreAdapters()
{
    static const bool done = [] {
        provideHomeStoreAdapters();
        provideKitStoreAdapters();
        provideTradingStoreAdapters();
        for (int m = 0; m <= static_cast<int>(StoredModel::SingleCoinOrderbookResponse); ++m)
            StoreConfigs::registerAdapter(static_cast<StoredModel>(m));
        return true;
    }();
    (void)done;
}

inline QByteArray bytes(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline QString text(const std::uint8_t* data, std::size_t size)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// The input parsed as JSON; null when it is not JSON.
inline boost::json::value parsed(const std::uint8_t* data, std::size_t size, bool* undecodable = nullptr)
{
    boost::system::error_code ec;
    boost::json::value v = boost::json::parse(std::string_view(reinterpret_cast<const char*>(data), size), ec);
    if (undecodable)
        *undecodable = static_cast<bool>(ec);
    return ec ? boost::json::value() : v;
}

// A successful JSON answer with the input as its body, decoded the way the client's transformer decodes it.
inline HttpAnswer answer(const std::uint8_t* data, std::size_t size)
{
    HttpAnswer a;
    a.statusCode = 200;
    bool undecodable = false;
    a.data = parsed(data, size, &undecodable);
    a.undecodable = undecodable;
    return a;
}

[[noreturn]] inline void fail(const char* what)
{
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

inline void check(bool condition, const char* what)
{
    if (!condition)
        fail(what);
}

// A record read from an answer: the reader gives data or its error, never both; what it read writes to JSON and
// reads again, and writes to the store and reads back.
template <class T> void readRecord(const std::uint8_t* data, std::size_t size)
{
    const ResponseModel<T> result = INetworkManager::successReturn<T>(answer(data, size), T{}, std::nullopt);
    check(result.data().has_value() != result.error().has_value(), "exactly one of data and error");
    if (result.error()) {
        check(!result.error()->message().isEmpty(), "an error has a message");
        return;
    }
    const T& record = *result.data();
    // Written back to JSON it reads again; missing texts and objects come back as their defaults, so not equal.
    (void)T::fromJson(record.toJson());
    if constexpr (requires { StoreTypeOf<T>::id; }) {
        // Texts and sub-records the store keeps as JSON text come back as JSON reads them ("null" for a missing
        // text, an empty sub-record for a missing one), so the check is that a stored record reads back at all.
        const std::optional<T> stored = StoreCodec<T>::decode(StoreCodec<T>::encode(record));
        check(stored.has_value(), "a stored record reads back");
        check(StoreCodec<T>::decode(StoreCodec<T>::encode(*stored)).has_value(), "a stored record reads back twice");
    }
}

} // namespace mirvex::fuzz
