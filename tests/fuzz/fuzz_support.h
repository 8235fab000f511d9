#pragma once

#include "core/base/base_model.h"
#include "core/managers/network/i_network_manager.h"
#include "core/managers/storage/store_codec.h"
#include "core/managers/storage/store_configs.h"
#include "features/home/model/record_adapters.h"
#include "features/pro_trade/model/trading_record_adapters.h"
#include "product/theme/kit/kit_adapters.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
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

// Equal as stored values: a real that is not a number equals another one (the store keeps any eight bytes it is
// given, and NaN never equals itself).
inline bool sameStored(const boost::json::value& a, const boost::json::value& b)
{
    if (a.is_double() && b.is_double()) {
        const double x = a.get_double();
        const double y = b.get_double();
        return x == y || (std::isnan(x) && std::isnan(y));
    }
    if (a.is_array() && b.is_array()) {
        const boost::json::array& x = a.get_array();
        const boost::json::array& y = b.get_array();
        return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), sameStored);
    }
    if (a.is_object() && b.is_object()) {
        const boost::json::object& x = a.get_object();
        const boost::json::object& y = b.get_object();
        if (x.size() != y.size())
            return false;
        for (const auto& entry : x) {
            const boost::json::value* other = y.if_contains(entry.key());
            if (!other || !sameStored(entry.value(), *other))
                return false;
        }
        return true;
    }
    // The store keeps a time's instant, not whether it was written as local time: two texts of one instant match.
    if (a.is_string() && b.is_string() && a != b) {
        const auto x = BaseModel::getByType<QDateTime>(a);
        const auto y = BaseModel::getByType<QDateTime>(b);
        return x && y && x->isValid() && *x == *y;
    }
    return a == b;
}

// Stops with both forms printed when they are not the same stored value.
inline void checkSame(const boost::json::value& got, const boost::json::value& wanted, const char* what)
{
    if (sameStored(got, wanted))
        return;
    std::fprintf(stderr, "wanted: %s\ngot:    %s\n", boost::json::serialize(wanted).c_str(),
                 boost::json::serialize(got).c_str());
    fail(what);
}

// A record read from an answer the way the HTTP layer reads it (an answer that is no object under listKey): data or
// its error, never both, and an error has a message.
template <class T>
ResponseModel<T> readAnswer(const std::uint8_t* data, std::size_t size,
                            const std::optional<QString>& listKey = std::nullopt)
{
    ResponseModel<T> result = INetworkManager::successReturn<T>(answer(data, size), T{}, listKey);
    check(result.data().has_value() != result.error().has_value(), "exactly one of data and error");
    if (result.error())
        check(!result.error()->message().isEmpty(), "an error has a message");
    return result;
}

// A record read from an answer (see readAnswer); what it read writes to JSON and reads again, and writes to the
// store and reads back.
template <class T>
void readRecord(const std::uint8_t* data, std::size_t size, const std::optional<QString>& listKey = std::nullopt)
{
    const ResponseModel<T> result = readAnswer<T>(data, size, listKey);
    if (result.error())
        return;
    const T& record = *result.data();
    // Written back to JSON it reads again; missing texts and objects come back as their defaults, so not equal.
    (void)T::fromJson(record.toJson());
    if constexpr (requires { StoreTypeOf<T>::id; }) {
        // The store gives back what it was given, sub-records kept as JSON text included (a text that was none
        // stays none), once and again.
        const std::optional<T> stored = StoreCodec<T>::decode(StoreCodec<T>::encode(record));
        check(stored.has_value(), "a stored record reads back");
        checkSame(stored->toJson(), record.toJson(), "a stored record reads back the same");
        const std::optional<T> again = StoreCodec<T>::decode(StoreCodec<T>::encode(*stored));
        check(again.has_value(), "a stored record reads back twice");
        checkSame(again->toJson(), record.toJson(), "a stored record reads back the same twice");
    }
}

} // namespace mirvex::fuzz
