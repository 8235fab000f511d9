// Writes the seeds that come from the simulated exchange's demo data into the corpus folders:
//   seed_corpus <tests/fuzz/corpus>
// Run again after the demo data changes; the other seeds in the folders are kept by hand.
#include "fuzz_support.h"

#include "demo_data.h"
#include "order_engine.h"

#include "features/pro_trade/model/orderbook_response.h"

#include <QDir>
#include <QFile>

#include <cstdio>

namespace {

using namespace mirvex;

// Puts one seed at root/reader/name and replaces what stood there. Gives false, after a line on
// stderr, when the file cannot be opened or takes fewer bytes than it was given.
bool put(const QString& root, const QString& reader, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(root + QLatin1Char('/') + reader);
    QFile file(root + QLatin1Char('/') + reader + QLatin1Char('/') + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file.fileName()));
        return false;
    }
    return true;
}

// Serializes the parsed demo value again, so the seed is JSON as boost writes it.
QByteArray text(const boost::json::value& v)
{
    return QByteArray::fromStdString(boost::json::serialize(v));
}

// The store target's input: the byte that picks the model, then the stored record.
template <class T> QByteArray stored(std::uint8_t selector, const boost::json::object& object)
{
    // The object passes through the model first, so the seed holds what the store codec writes for
    // a T and not the demo JSON itself. With selector 9, for example, byte 0x09 stands before the
    // encoded order book.
    return QByteArray(1, static_cast<char>(selector)) + StoreCodec<T>::encode(T::fromJson(object)).bytes;
}

} // namespace

int main(int argc, char** argv)
{
    // Made before argc is looked at, since Qt takes argc by reference and may remove arguments it
    // handles itself.
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: seed_corpus <corpus folder>\n");
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    fuzz::registerStoreAdapters();
    namespace demo = sim::demo;
    const boost::json::object& user = demo::user();
    // A user without a settings object gives an empty one, so the settings seeds are still
    // written.
    const boost::json::object settings = user.contains("settings") && user.at("settings").is_object()
                                             ? user.at("settings").as_object()
                                             : boost::json::object{};
    sim::OrderEngine engine(nullptr);
    // One snapshot serves both order book seeds below, the plain JSON and the stored form.
    const boost::json::object book = engine.bookPartial(QStringLiteral("btc-usdt"), 5);
    // The frames become a single seed with a newline after each: frames a and b give "a\nb\n".
    QByteArray frames;
    for (const QString& frame : engine.partialsFor({QStringLiteral("trade"), QStringLiteral("order"),
                                                    QStringLiteral("wallet"), QStringLiteral("orderbook:btc-usdt")},
                                                   true))
        frames += frame.toUtf8() + '\n';

    // The chain stops at the first failed write; seeds written before it stay in their folders.
    // The order book's JSON has a byte of its own in front, 0xc5.
    bool ok = put(root, QStringLiteral("catalogue_record"), QStringLiteral("demo"), text(demo::constants())) &&
              put(root, QStringLiteral("ticker_record"), QStringLiteral("demo"), text(demo::tickers())) &&
              put(root, QStringLiteral("user_record"), QStringLiteral("demo"), text(user)) &&
              put(root, QStringLiteral("tier_record"), QStringLiteral("demo"), text(demo::tiers())) &&
              put(root, QStringLiteral("settings_record"), QStringLiteral("demo"), text(settings)) &&
              put(root, QStringLiteral("orderbook"), QStringLiteral("demo"), QByteArray(1, '\xc5') + text(book)) &&
              put(root, QStringLiteral("stream_frame"), QStringLiteral("demo"), frames);
    // The seeds from here on share the store_value folder, so their names must differ, and the
    // selector must fit the model given as the template argument.
    ok = ok && put(root, QStringLiteral("store_value"), QStringLiteral("demo_user"), stored<GetUserResponse>(1, user));
    ok = ok && put(root, QStringLiteral("store_value"), QStringLiteral("demo_tiers"),
                   stored<GetTiersResponse>(2, demo::tiers()));
    ok = ok && put(root, QStringLiteral("store_value"), QStringLiteral("demo_constants"),
                   stored<GetConstantsResponse>(3, demo::constants()));
    ok = ok && put(root, QStringLiteral("store_value"), QStringLiteral("demo_tickers"),
                   stored<GetTickersResponse>(4, demo::tickers()));
    ok = ok &&
         put(root, QStringLiteral("store_value"), QStringLiteral("demo_orderbook"), stored<OrderbookResponse>(9, book));
    ok =
        ok && put(root, QStringLiteral("store_value"), QStringLiteral("demo_settings"), stored<Settings>(10, settings));
    // 2 means wrong usage, 1 a seed that could not be written.
    return ok ? 0 : 1;
}
