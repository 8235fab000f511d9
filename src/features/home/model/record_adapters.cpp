#include "features/home/model/record_adapters.h"

#include "core/managers/storage/store_configs.h"
#include "core/managers/storage/store_values.h"
#include "features/home/model/record_support.h"

#include <cstring>

namespace mirvex {

namespace {

// ---- values in the store's encoding ----

void writeReal(BinaryWriter& w, const std::optional<double>& v)
{
    if (!v) {
        writeTag(w, StoreValueTag::null);
        return;
    }
    writeTag(w, StoreValueTag::real);
    unsigned char bytes[sizeof(double)];
    std::memcpy(bytes, &*v, sizeof bytes);
    for (unsigned char b : bytes)
        w.writeByte(b);
}

void writeInt(BinaryWriter& w, const std::optional<qint64>& v)
{
    if (v)
        w.writeInteger(*v);
    else
        writeTag(w, StoreValueTag::null);
}

std::optional<double> asReal(const StoreValue& v)
{
    if (v.tag == StoreValueTag::real)
        return v.real;
    if (v.tag == StoreValueTag::integer || v.tag == StoreValueTag::byte)
        return static_cast<double>(v.integer);
    return std::nullopt;
}

std::optional<qint64> asInt(const StoreValue& v)
{
    if (v.tag == StoreValueTag::integer || v.tag == StoreValueTag::byte)
        return v.integer;
    return std::nullopt;
}

// ---- field tables ----

template <class T> using F = StoreField<T>;

template <class T> F<T> field(int i, std::optional<QString> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { w.writeNullableText(v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = storeValueAsText(r.readValue()); }};
}

template <class T> F<T> field(int i, std::optional<qint64> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeInt(w, v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = asInt(r.readValue()); }};
}

template <class T> F<T> field(int i, std::optional<double> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeReal(w, v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = asReal(r.readValue()); }};
}

template <class T> F<T> field(int i, std::optional<bool> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeBool(w, v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = storeValueAsBool(r.readValue()); }};
}

template <class T> F<T> field(int i, std::optional<QDateTime> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { w.writeNullableDateTime(v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = storeValueAsDateTime(r.readValue()); }};
}

template <class T> F<T> field(int i, json::value T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeJson(w, v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = readJson(r); }};
}

template <class T> F<T> field(int i, std::optional<json::object> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeJson(w, v.*m ? json::value(*(v.*m)) : json::value()); },
            [m](BinaryReader& r, T& v) {
                json::value j = readJson(r);
                v.*m = j.is_object() ? std::optional<json::object>(j.as_object()) : std::nullopt;
            }};
}

// Fields that are never none: written as values; when present they must read as one.
template <class T> F<T> plain(int i, json::object T::*m, bool required)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeJson(w, v.*m); },
            [m](BinaryReader& r, T& v) {
                json::value j = readJson(r);
                v.*m = j.is_object() ? j.as_object() : json::object{};
            },
            required};
}

template <class T> F<T> plain(int i, bool T::*m, bool required)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeBool(w, v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = storeValueAsBool(r.readValue()).value_or(false); }, required};
}

template <class T> F<T> plain(int i, double T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeReal(w, v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = asReal(r.readValue()).value_or(0.0); }};
}

template <class T> F<T> plain(int i, qint64 T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { w.writeInteger(v.*m); },
            [m](BinaryReader& r, T& v) {
                if (const auto n = asInt(r.readValue()))
                    v.*m = *n;
            }};
}

template <class T> F<T> plain(int i, QString T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { w.writeNullableText(v.*m); },
            [m](BinaryReader& r, T& v) { v.*m = storeValueAsText(r.readValue()).value_or(QString()); }};
}

// A nested record through its own adapter: a marker byte (or null), then the record.
template <class T, class N> F<T> nested(int i, std::optional<N> T::*m)
{
    return {i,
            [m](BinaryWriter& w, const T& v) {
                if (!(v.*m)) {
                    writeTag(w, StoreValueTag::null);
                    return;
                }
                writeTag(w, StoreValueTag::byte);
                w.writeByte(1);
                homeAdapter<N>()->write(w, *(v.*m));
            },
            [m](BinaryReader& r, T& v) {
                const StoreValue marker = r.readValue();
                if (marker.tag == StoreValueTag::null)
                    v.*m = std::nullopt;
                else
                    v.*m = homeAdapter<N>()->read(r);
            }};
}

// A typed list: its length, then each element through the element's adapter.
template <class T, class N> F<T> list(int i, QList<N> T::*m)
{
    return {i,
            [m](BinaryWriter& w, const T& v) {
                w.writeInteger((v.*m).size());
                const auto adapter = homeAdapter<N>();
                for (const N& e : v.*m)
                    adapter->write(w, e);
            },
            [m](BinaryReader& r, T& v) {
                const auto n = asInt(r.readValue());
                if (!n || *n < 0)
                    throw StoreFormatError("A stored list has no length.");
                const auto adapter = homeAdapter<N>();
                QList<N> out;
                for (qint64 k = 0; k < *n; ++k)
                    out << adapter->read(r);
                v.*m = std::move(out);
            },
            true};
}

// Records without a type id of their own travel as their JSON form.
template <class T, class N> F<T> jsonList(int i, QList<N> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeJson(w, BaseModel::embeddedListToJson(v.*m)); },
            [m](BinaryReader& r, T& v) {
                const json::value j = readJson(r);
                if (!j.is_array())
                    throw StoreFormatError("A stored list is missing.");
                v.*m = BaseModel::embeddedListFromJson(j, N{});
            },
            true};
}

template <class T, class N> F<T> jsonNested(int i, std::optional<N> T::*m)
{
    return {i, [m](BinaryWriter& w, const T& v) { writeJson(w, v.*m ? json::value((v.*m)->toJson()) : json::value()); },
            [m](BinaryReader& r, T& v) {
                const json::value j = readJson(r);
                v.*m = j.is_object() ? std::optional<N>(N::fromJson(j.as_object())) : std::nullopt;
            }};
}

template <class T> std::shared_ptr<RecordAdapter<T>> make(std::vector<F<T>> fields, T absent = T{})
{
    return std::make_shared<RecordAdapter<T>>(std::move(fields), std::move(absent));
}

} // namespace

template <> std::shared_ptr<RecordAdapter<ConstantCoinMeta>> homeAdapter<ConstantCoinMeta>()
{
    using T = ConstantCoinMeta;
    static const auto a = make<T>({field(0, &T::color), field(1, &T::supply), field(2, &T::decimalPoints),
                                   field(3, &T::website), field(4, &T::explorer)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<ConstantCoin>> homeAdapter<ConstantCoin>()
{
    using T = ConstantCoin;
    static const auto a = make<T>({
        field(0, &T::id),
        field(1, &T::fullnameField),
        field(2, &T::symbol),
        field(3, &T::active),
        field(4, &T::verified),
        field(5, &T::allowDeposit),
        field(6, &T::allowWithdrawal),
        field(7, &T::withdrawalFee),
        field(8, &T::min),
        field(9, &T::max),
        field(10, &T::incrementUnit),
        field(11, &T::logo),
        field(12, &T::code),
        field(13, &T::isPublic),
        nested(14, &T::meta),
        field(15, &T::estimatedPrice),
        field(16, &T::description),
        field(17, &T::type),
        field(18, &T::network),
        field(19, &T::standard),
        field(20, &T::issuer),
        field(21, &T::withdrawalFees),
        field(22, &T::createdAt),
        field(23, &T::updatedAt),
        field(24, &T::createdBy),
        field(25, &T::ownerId),
        field(26, &T::displayName),
        field(27, &T::marketCap),
    });
    return a;
}

template <> std::shared_ptr<RecordAdapter<ConstantPair>> homeAdapter<ConstantPair>()
{
    using T = ConstantPair;
    static const auto a = make<T>({
        field(0, &T::id),
        field(1, &T::name),
        field(2, &T::pairBase),
        field(3, &T::pair2),
        field(4, &T::minSize),
        field(5, &T::maxSize),
        field(6, &T::minPrice),
        field(7, &T::maxPrice),
        field(8, &T::incrementSize),
        field(9, &T::incrementPrice),
        field(10, &T::active),
        field(11, &T::verified),
        field(12, &T::code),
        field(13, &T::isPublic),
        field(14, &T::estimatedPrice),
        field(15, &T::circuitBreaker),
        field(16, &T::createdAt),
        field(17, &T::updatedAt),
        field(18, &T::createdBy),
    });
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetConstantsResponse>> homeAdapter<GetConstantsResponse>()
{
    using T = GetConstantsResponse;
    static const auto a =
        make<T>({list(0, &T::coins), list(1, &T::pairs), field(2, &T::storedDate), jsonList(3, &T::quicktrade),
                 jsonList(4, &T::transactionLimits), jsonList(5, &T::networkQuickTrades)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<TradeData>> homeAdapter<TradeData>()
{
    using T = TradeData;
    static const auto a =
        make<T>({field(0, &T::size), field(1, &T::price), field(2, &T::side), field(3, &T::timestamp)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<TradeResponse>> homeAdapter<TradeResponse>()
{
    using T = TradeResponse;
    static const auto a = make<T>({field(0, &T::topic), field(1, &T::action), field(2, &T::symbol), list(3, &T::trades),
                                   field(4, &T::time), field(5, &T::storedDate)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<OrderStreamResponse>> homeAdapter<OrderStreamResponse>()
{
    using T = OrderStreamResponse;
    static const auto a = make<T>({field(0, &T::topic), field(1, &T::action), field(2, &T::userId),
                                   jsonList(3, &T::orders), field(4, &T::time), field(5, &T::storedDate),
                                   field(6, &T::count), field(7, &T::list), field(8, &T::symbol)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<TickerPair>> homeAdapter<TickerPair>()
{
    using T = TickerPair;
    static const auto a = make<T>({field(0, &T::pair), field(1, &T::open), field(2, &T::close), field(3, &T::high),
                                   field(4, &T::low), field(5, &T::last), field(6, &T::volume)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetTickersResponse>> homeAdapter<GetTickersResponse>()
{
    using T = GetTickersResponse;
    static const auto a = make<T>({list(0, &T::tickers), field(1, &T::storedDate)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<WalletData>> homeAdapter<WalletData>()
{
    using T = WalletData;
    static const auto a = make<T>({plain(0, &T::coin), plain(1, &T::balance), plain(2, &T::available)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<WalletResponse>> homeAdapter<WalletResponse>()
{
    using T = WalletResponse;
    static const auto a = make<T>({field(0, &T::topic), field(1, &T::action), field(2, &T::userId),
                                   list(3, &T::entries), field(4, &T::time), field(5, &T::storedDate)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<WalletCurrencyData>> homeAdapter<WalletCurrencyData>()
{
    using T = WalletCurrencyData;
    static const auto a = make<T>({field(0, &T::currency), field(1, &T::address), field(2, &T::network),
                                   field(3, &T::standard), plain(4, &T::isValid, false), field(5, &T::createdAt)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<Address>> homeAdapter<Address>()
{
    using T = Address;
    static const auto a =
        make<T>({field(0, &T::city), field(1, &T::address), field(2, &T::country), field(3, &T::postalCode)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<BankAccount>> homeAdapter<BankAccount>()
{
    using T = BankAccount;
    static const auto a = make<T>({field(0, &T::id), field(1, &T::note), field(2, &T::status), field(3, &T::bankName),
                                   field(4, &T::accountName), field(5, &T::accountNumber), field(6, &T::cardNumber),
                                   field(7, &T::shabaNumber)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<Chat>> homeAdapter<Chat>()
{
    using T = Chat;
    static const auto a = make<T>({field(0, &T::setUsername)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<Risk>> homeAdapter<Risk>()
{
    using T = Risk;
    static const auto a = make<T>({field(0, &T::orderPortfolioPercentage), plain(1, &T::popupWarning, true)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<Audio>> homeAdapter<Audio>()
{
    using T = Audio;
    static const auto a = make<T>({
        plain(0, &T::publicTrade, true),
        plain(1, &T::orderCompleted, true),
        plain(2, &T::orderPartiallyCompleted, true),
        plain(3, &T::all, true),
        plain(4, &T::orderPlaced, true),
        plain(5, &T::orderCanceled, true),
        plain(6, &T::clickAmounts, true),
        plain(7, &T::getQuoteQuickTrade, true),
        plain(8, &T::quickTradeSuccess, true),
        plain(9, &T::quickTradeTimeout, true),
    });
    return a;
}

template <> std::shared_ptr<RecordAdapter<Interface>> homeAdapter<Interface>()
{
    using T = Interface;
    static const auto a = make<T>({field(0, &T::theme), field(1, &T::orderBookLevels)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<NotificationItem>> homeAdapter<NotificationItem>()
{
    using T = NotificationItem;
    static const auto a = make<T>({field(0, &T::popupOrderCompleted), field(1, &T::popupOrderConfirmation),
                                   field(2, &T::popupOrderPartiallyFilled)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<Settings>> homeAdapter<Settings>()
{
    using T = Settings;
    static const auto a =
        make<T>({nested(0, &T::chat), nested(1, &T::risk), nested(2, &T::audio), field(3, &T::language),
                 nested(4, &T::interfaceSettings), nested(5, &T::notification), plain(6, &T::requiresLocalAuth, true),
                 field(7, &T::pin)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetUserResponse>> homeAdapter<GetUserResponse>()
{
    using T = GetUserResponse;
    static const auto a = make<T>({
        field(0, &T::id),
        field(1, &T::email),
        field(2, &T::fullName),
        field(3, &T::gender),
        field(4, &T::nationality),
        field(5, &T::dob),
        field(6, &T::phoneNumber),
        nested(7, &T::address),
        jsonNested(8, &T::idData),
        list(9, &T::bankAccount),
        plain(10, &T::verificationLevel),
        field(11, &T::emailVerified),
        field(12, &T::otpEnabled),
        field(13, &T::activated),
        field(14, &T::username),
        field(15, &T::affiliationCode),
        nested(16, &T::settings),
        field(17, &T::affiliationRate),
        field(18, &T::networkId),
        field(19, &T::discount),
        field(20, &T::createdAt),
        field(21, &T::updatedAt),
        list(22, &T::balance),
        list(23, &T::wallet),
        field(24, &T::storedDate),
        field(25, &T::meta),
    });
    return a;
}

template <> std::shared_ptr<RecordAdapter<Fees>> homeAdapter<Fees>()
{
    using T = Fees;
    static const auto a = make<T>({plain(0, &T::maker, true), plain(1, &T::taker, true)});
    return a;
}

template <> std::shared_ptr<RecordAdapter<Tier>> homeAdapter<Tier>()
{
    using T = Tier;
    Tier absent;
    absent.name = QString();
    absent.description = QString();
    static const auto a = make<T>({field(0, &T::id), field(1, &T::name), field(2, &T::icon), field(3, &T::description),
                                   field(4, &T::depositLimit), field(5, &T::withdrawalLimit), nested(6, &T::fees),
                                   field(7, &T::note), field(8, &T::createdAt), field(9, &T::updatedAt)},
                                  absent);
    return a;
}

template <> std::shared_ptr<RecordAdapter<GetTiersResponse>> homeAdapter<GetTiersResponse>()
{
    using T = GetTiersResponse;
    static const auto a = make<T>({list(0, &T::tiers), field(1, &T::storedDate)});
    return a;
}

namespace {

template <class T> void provide()
{
    StoreConfigs::provideAdapter(StoreTypeOf<T>::id,
                                 [] { return std::static_pointer_cast<ITypeAdapter>(homeAdapter<T>()); });
}

} // namespace

void provideHomeStoreAdapters()
{
    provide<GetUserResponse>();
    provide<Address>();
    provide<Settings>();
    provide<Interface>();
    provide<NotificationItem>();
    provide<GetTiersResponse>();
    provide<Tier>();
    provide<Fees>();
    provide<GetConstantsResponse>();
    provide<ConstantCoin>();
    provide<ConstantCoinMeta>();
    provide<WalletResponse>();
    provide<WalletData>();
    provide<TradeResponse>();
    provide<TradeData>();
    provide<OrderStreamResponse>();
    provide<GetTickersResponse>();
    provide<TickerPair>();
    provide<ConstantPair>();
    provide<WalletCurrencyData>();
    provide<Audio>();
    provide<Risk>();
    provide<Chat>();
    provide<BankAccount>();
}

} // namespace mirvex
