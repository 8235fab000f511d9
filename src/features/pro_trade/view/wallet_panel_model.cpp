/*
 * Turns the catalogue, the balances, the price list and the selected pair into at most two rows
 * for a QML list. Notices from the catalogue store, the stream and the trading view model lead to
 * pullFromApp, which gathers fresh Inputs, compares them with the held ones and calls rebuild when
 * something shown may have moved. rebuild picks the coins of the rows, while data reads balances
 * and prices from m_in at call time, so m_in must be replaced before rebuild signals the views.
 * setInputs cuts the model off from the app and feeds the same path by hand.
 */
#include "features/pro_trade/view/wallet_panel_model.h"

#include "core/helpers/number_extensions.h"
#include "core/managers/di/di.h"
#include "core/managers/localisation/translations.h"
#include "core/providers/provider_list.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/home/store/catalogue_store.h"
#include "features/home/stream/home_stream_view_model.h"
#include "features/pro_trade/view_model/pro_trade_view_model.h"
#include "product/constants/icon_keys.h"

#include <cmath>

namespace mirvex {

QList<SinglePriceResponse>
ProTradeWalletHelpers::calculatePrices(const QList<WalletData>& balances,
                                       const std::optional<QList<SinglePriceResponse>>& prices)
{
    QList<SinglePriceResponse> out;
    for (const WalletData& balance : balances) {
        // The negated test also drops a NaN balance, which a test for "balance <= 0" would let
        // through.
        if (!(balance.balance > 0))
            continue;
        double price = 0;
        if (prices) {
            // The first entry with the coin's code wins, in whatever letter case. Without a match
            // the price stays 0 and the product is dropped below.
            for (const SinglePriceResponse& entry : *prices) {
                if (entry.coin.compare(balance.coin, Qt::CaseInsensitive) == 0) {
                    price = entry.price;
                    break;
                }
            }
        }
        const double value = NumberExtensions::safeMultiply(balance.balance, price);
        if (!std::isnan(value) && value > 0)
            out << SinglePriceResponse{balance.coin.toUpper(), value};
    }
    return out;
}

WalletPanelModel::WalletPanelModel(QObject* parent) : QAbstractListModel(parent), m_fromApp(true)
{
    if (const auto catalogue = DI::safeGetI<CatalogueStore>())
        connect(catalogue.get(), &CatalogueStore::constantsChanged, this, [this] { pullFromApp(); });
    // A provider that is not declared by now is not connected later, so the model must be created
    // after those it should follow.
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<HomeStreamViewModel>())
        connect(list.get<HomeStreamViewModel>(), &HomeStreamViewModel::changed, this, [this] { pullFromApp(); });
    if (list.isDeclared<ProTradeViewModel>()) {
        connect(list.get<ProTradeViewModel>(), &ProTradeViewModel::changed, this, [this] { pullFromApp(false); });
        // The shared price cache says nothing when it fills; a trade used to bring its new prices in here.
        connect(list.get<ProTradeViewModel>(), &ProTradeViewModel::tickerChanged, this, [this] {
            if (!(ProTradeViewModel::priceCache().cachedPrices() == m_in.prices))
                pullFromApp(false);
        });
    }
    pullFromApp();
}

WalletPanelModel::~WalletPanelModel() = default;

void WalletPanelModel::pullFromApp(bool fromStream)
{
    if (!m_fromApp)
        return;
    Inputs in;
    if (const auto catalogue = DI::safeGetI<CatalogueStore>()) {
        in.coins = catalogue->coins();
        in.pairs = catalogue->pairs();
    }
    ProviderList& list = ProviderList::instance();
    if (list.isDeclared<HomeStreamViewModel>()) {
        // openOrdersOf outlives this call inside m_in, so it holds a QPointer: once the stream
        // view model is gone the count is 0 instead of a read through a dangling pointer.
        QPointer<HomeStreamViewModel> stream = list.get<HomeStreamViewModel>();
        if (stream->walletState())
            in.balances = stream->walletState()->data();
        in.openOrdersOf = [stream](const QString& coin) { return stream ? stream->noOfSymbols(coin) : 0; };
    }
    in.prices = ProTradeViewModel::priceCache().cachedPrices();
    in.nativeCurrency = ThemeProvider::formattedNativeCur();
    const QString selected = list.isDeclared<ProTradeViewModel>()
                                 ? list.get<ProTradeViewModel>()->selectedPair().code.value_or(QString())
                                 : QString();
    // Functions cannot be compared, so openOrdersOf is merely tested for being set. While the held
    // one is empty, nothing counts as the same and a rebuild follows.
    const bool same = in.coins == m_in.coins && in.pairs == m_in.pairs && in.balances == m_in.balances &&
                      in.prices == m_in.prices && in.nativeCurrency == m_in.nativeCurrency &&
                      selected == m_selectedCode && static_cast<bool>(m_in.openOrdersOf);
    // The trading view model notifies on every order-book snapshot; only a change of what is shown counts,
    // and the stream's open orders (the held counts) change only with a stream message.
    if (same && !fromStream)
        return;
    m_selectedCode = selected;
    m_in = std::move(in);
    rebuild();
}

void WalletPanelModel::setInputs(Inputs inputs)
{
    // Cleared first so that later notices from the connected view models return early in
    // pullFromApp and do not overwrite the given inputs.
    m_fromApp = false;
    m_in = std::move(inputs);
    rebuild();
}

void WalletPanelModel::setPairCode(const QString& code)
{
    if (code == m_pairCode)
        return;
    m_pairCode = code;
    // m_pairCode is no part of the comparison in pullFromApp, so the call relies on the default
    // fromStream = true to reach rebuild.
    if (m_fromApp)
        pullFromApp();
    else
        rebuild();
}

void WalletPanelModel::rebuild()
{
    QList<ConstantCoin> next;
    const QString code = m_pairCode.isEmpty() ? m_selectedCode : m_pairCode;
    if (const ConstantPair* pair = ConstantPairListExtensions::findPair(m_in.pairs, code)) {
        for (const auto& side : {pair->pairBase, pair->pair2}) {
            if (const ConstantCoin* coin = CoinListHelper::findCoin(m_in.coins, side))
                next << *coin;
        }
    }
    // The rows hold coins alone, so a moved balance does not show in this comparison. dataChanged
    // without a role list makes the views read the roles again while they keep their delegates.
    if (next == m_rows) {
        // Same coins: a balance or price moved.
        if (!m_rows.isEmpty())
            Q_EMIT dataChanged(index(0), index(rowCount() - 1));
    } else {
        beginResetModel();
        m_rows = std::move(next);
        endResetModel();
    }
    Q_EMIT changed();
}

int WalletPanelModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QString WalletPanelModel::amountText(const ConstantCoin& coin, double amount) const
{
    ValueStringOptions options;
    options.coinDigit = ConstantCoinExtension::digit(coin);
    return NumberExtensions::valueString(amount, options);
}

QString WalletPanelModel::equivalent(const QString& coin, double amount) const
{
    if (!m_in.prices)
        return {};
    const double price = PriceListHelpers::findByCoin(*m_in.prices, coin).price;
    // The catalogue may lack the native currency; its plain text then stands in for the code and
    // no digit count is passed on.
    const ConstantCoin* native = CoinListHelper::findCoin(m_in.coins, m_in.nativeCurrency);
    const QString nativeCode = native ? native->code.value_or(QString()) : m_in.nativeCurrency;
    if (!(price > 0) || nativeCode.compare(coin, Qt::CaseInsensitive) == 0)
        return {};
    // 0.5 of a coin priced 30,000 is worth 15,000, written with the native coin's digits, not
    // those of the coin itself.
    const double value = NumberExtensions::safeMultiply(amount, price);
    ValueStringOptions options;
    options.coinDigit = native ? ConstantCoinExtension::digit(*native) : std::nullopt;
    const QString text = NumberExtensions::valueString(value, options);
    return QStringLiteral("\n(≈ ") + nativeCode.toUpper() + QLatin1Char(' ') + text + QLatin1Char(')');
}

QVariant WalletPanelModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ConstantCoin& coin = m_rows.at(index.row());
    const QString code = coin.code.value_or(QString());
    // Without a record the balance texts are empty and the order count is 0, while code and icon
    // still show.
    const WalletData* record = WalletListHelpers::findByCoin(m_in.balances, code);
    Translations* tr = Translations::instance();
    switch (role) {
    case CodeRole:
        return code.toUpper();
    case CoinIconRole:
        return IconKeys::coinIcon(code, coin.logo);
    case HasRecordRole:
        return record != nullptr;
    case AvailableRole:
    case TotalRole: {
        if (!record)
            return QString();
        const double amount = role == AvailableRole ? record->available : record->balance;
        const QString key = role == AvailableRole ? QStringLiteral("available_coin") : QStringLiteral("TOTAL_BALANCE");
        return tr->tr(key, {amountText(coin, amount), code.toUpper()});
    }
    case AvailableEquivalentRole:
        return record ? equivalent(code, record->available) : QString();
    case TotalEquivalentRole:
        return record ? equivalent(code, record->balance) : QString();
    case OpenOrdersRole:
        return record && m_in.openOrdersOf ? m_in.openOrdersOf(code) : 0;
    default:
        return {};
    }
}

QHash<int, QByteArray> WalletPanelModel::roleNames() const
{
    // The names are what QML delegates bind to, so a renamed one breaks them without a compile
    // error here.
    return {{CodeRole, "code"},
            {CoinIconRole, "coinIcon"},
            {HasRecordRole, "hasRecord"},
            {AvailableRole, "available"},
            {AvailableEquivalentRole, "availableEquivalent"},
            {TotalRole, "total"},
            {TotalEquivalentRole, "totalEquivalent"},
            {OpenOrdersRole, "openOrders"}};
}

} // namespace mirvex
