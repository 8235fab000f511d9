/*
 * Turns socket frames into the account's live state: a frame is parsed, its topic picks a handler,
 * the handler changes the held wallet, orders or trades, and signals then go out for what changed.
 * Handlers emit no signals themselves; saveStreamData does so last, once the state is complete.
 * Open orders also drive row animations: the list changes at once, while a coroutine plays the
 * removals and inserts to the listeners step by step. A cleared account empties this state and
 * announces every kind of change.
 */
#include "features/home/stream/home_stream_view_model.h"

#include "core/base/clock.h"
#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "core/managers/socket/topic_types.h"
#include "core/providers/theme_provider.h"
#include "features/home/store/account_store.h"
#include "features/home/store/catalogue_store.h"

#include <QPointer>

#include <QCoro/QCoroTimer>

#include <algorithm>
#include <exception>

namespace mirvex {

namespace {

std::optional<QString> textOf(const json::object& message, std::string_view key)
{
    const json::value* v = message.if_contains(key);
    if (!v || !v->is_string())
        return std::nullopt;
    const json::string& s = v->get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::optional<TopicAction> actionOf(const json::object& message)
{
    // Lower-cased before the lookup, so "Insert" and "insert" give the same action; a missing or
    // non-text action gives none, and the handlers then apply no action.
    const std::optional<QString> action = textOf(message, "action");
    if (!action)
        return std::nullopt;
    return topicActionFromName(action->toLower());
}

bool equalsIgnoringCase(const std::optional<QString>& a, const QString& b)
{
    return a && a->compare(b, Qt::CaseInsensitive) == 0;
}

// A missing setting, block or settings object counts as on.
bool popUpOn(const std::optional<Settings>& settings, std::optional<bool> NotificationItem::*field)
{
    if (!settings || !settings->notification)
        return true;
    return ((*settings->notification).*field).value_or(true);
}

QString shortened(const QString& text, int chars)
{
    // The dots come on top of the limit: a 501-character text cut at 500 comes out 503 long, while
    // one of exactly 500 is returned unchanged.
    return text.size() > chars ? text.left(chars) + QStringLiteral("...") : text;
}

} // namespace

HomeStreamViewModel::HomeStreamViewModel(Dependencies dependencies, QObject* parent)
    : BaseViewModel(parent), m_deps(std::move(dependencies))
{
    if (!m_deps.log)
        m_deps.log = DI::safeGetI<ILogManager>();
    // Only marks the index stale; catalogueEntry() rebuilds it at the next lookup, so several
    // changes in a row cost one rebuild.
    if (m_deps.catalogue)
        connect(m_deps.catalogue.get(), &CatalogueStore::constantsChanged, this, [this] { m_pairIndexDirty = true; });
    if (m_deps.account) {
        connect(m_deps.account.get(), &AccountStore::accountCleared, this, [this] {
            // The state is emptied before any signal goes out, so a view that reads it in its slot
            // already finds it empty. notify(kAll) then hands the listeners an empty balance list
            // too.
            setDefault();
            Q_EMIT publicTradesChanged(QString());
            notify(kAll);
        });
    }
}

HomeStreamViewModel::~HomeStreamViewModel() = default;

void HomeStreamViewModel::handleFrame(const QString& text)
{
    boost::system::error_code ec;
    // Kept in a named variable because the string_view passed to the parser points into its bytes.
    // The error_code overload reports malformed text through `ec` instead of throwing.
    const QByteArray utf8 = text.toUtf8();
    json::value value = json::parse(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), ec);
    if (ec || !value.is_object()) {
        if (m_deps.log)
            m_deps.log->lError(QStringLiteral("Stream frame dropped: not a JSON object"),
                               shortened(text, kLoggedFrameChars));
        return;
    }
    saveStreamData(value.get_object());
}

void HomeStreamViewModel::saveStreamData(const json::object& message)
{
    const std::optional<QString> topicName = textOf(message, "topic");
    // A message without a text "topic" arrives here as an empty optional and ends up in the same
    // branch as an unknown name, logged as "null".
    const std::optional<TopicTypes> topic = TopicTypeListExt::findByName(topicName);
    if (!topic) {
        if (m_deps.log)
            m_deps.log->lDebug(QStringLiteral("Topic is not found: ") + topicName.value_or(QStringLiteral("null")) +
                               QStringLiteral(".\nData: ") +
                               shortened(QString::fromStdString(json::serialize(message)), kLoggedFrameChars));
        return;
    }
    // Stays 0 for a public trade, which is announced through `tradedPair` alone, so notify() and
    // its `changed` are skipped for it.
    unsigned changes = 0;
    std::optional<QString> tradedPair;
    // An exception from reading or applying a message ends that message only: it is logged, no
    // signal follows, and the next message is handled as usual.
    try {
        switch (*topic) {
        case TopicTypes::trade:
            tradedPair = handleTrade(message);
            break;
        case TopicTypes::wallet:
            handleWallet(message);
            changes = kBalances;
            break;
        case TopicTypes::deposit:
            handleDeposit(message);
            // A deposit changes no held state, it only raises an alert, so there is nothing to
            // announce.
            return;
        case TopicTypes::order:
            handleOrder(message);
            // The listeners get the whole list, not the difference, and get it before the mounted
            // check below, so they are served even while the home screen is not mounted.
            if (m_deps.listeners)
                m_deps.listeners->setOrders(m_openOrders ? std::optional(m_openOrders->data()) : std::nullopt);
            changes = kOrders;
            break;
        case TopicTypes::orderbook:
            // Order books are not kept here: a partial is passed on whole, and other actions on
            // this topic are ignored.
            if (equalsIgnoringCase(textOf(message, "action"), QStringLiteral("partial")) && m_deps.listeners)
                m_deps.listeners->setOrderbookResponse(message);
            return;
        case TopicTypes::usertrade:
            handleUserTrade(message);
            if (m_deps.listeners)
                m_deps.listeners->setTrades(m_userTrades ? std::optional(m_userTrades->data()) : std::nullopt);
            changes = kUserTrades;
            break;
        }
    } catch (const std::exception& e) {
        if (m_deps.log)
            m_deps.log->lError(QStringLiteral("Stream message dropped"), QString::fromUtf8(e.what()));
        return;
    }
    // By now the state is up to date; an unmounted home only silences the signals. Without a home
    // host they are sent.
    if (m_deps.home && !m_deps.home->isMounted())
        return;
    if (tradedPair)
        Q_EMIT publicTradesChanged(*tradedPair);
    if (changes)
        notify(changes);
}

void HomeStreamViewModel::notify(unsigned changes)
{
    // `changes` is a bit set, so one call can announce several kinds: kOrders (2) emits
    // ordersChanged and then changed, while kAll (7) emits all three specific signals before a
    // single changed.
    if (changes & kBalances) {
        Q_EMIT balancesChanged();
        // Only the balances go to the trading page: its wallet panel is redone from them.
        if (m_deps.listeners)
            m_deps.listeners->setBalances(m_walletState ? m_walletState->data() : QList<WalletData>{});
    }
    if (changes & kOrders)
        Q_EMIT ordersChanged();
    if (changes & kUserTrades)
        Q_EMIT userTradesChanged();
    Q_EMIT changed();
}

// --- trades

const HomeStreamViewModel::PairCoins* HomeStreamViewModel::catalogueEntry(const QString& pairCode)
{
    if (!m_deps.catalogue)
        return nullptr;
    // Rebuilt here rather than per trade, so the usual lookup is one hash access. The pointer
    // returned below points into this hash and holds only until the next rebuild; callers use it
    // at once and don't keep it.
    if (m_pairIndexDirty) {
        m_pairIndex.clear();
        for (const ConstantPair& pair : m_deps.catalogue->pairs()) {
            if (!pair.code)
                continue;
            const QString key = pair.code->toLower();
            // Lookups take the first match in list order.
            if (!m_pairIndex.contains(key))
                m_pairIndex.insert(key, PairCoins{pair.pairBase.value_or(QString()), pair.pair2.value_or(QString())});
        }
        m_pairIndexDirty = false;
    }
    const auto it = m_pairIndex.constFind(pairCode.toLower());
    return it == m_pairIndex.cend() ? nullptr : &it.value();
}

std::optional<QString> HomeStreamViewModel::handleTrade(const json::object& message)
{
    const TradeResponse response = TradeResponse::fromJson(message);
    // No pair or no trades means nothing changed, and the empty result keeps saveStreamData from
    // emitting publicTradesChanged.
    if (!response.symbol || response.trades.isEmpty())
        return std::nullopt;
    const QString& pair = *response.symbol;
    const std::optional<TopicAction> action = actionOf(message);
    if (action == TopicAction::partial) {
        // operator[] creates the pair's book on its first message, which is also what makes
        // pairTradeData() return a list for that pair instead of none.
        m_publicTrades[pair].replace(response.trades);
    } else if (action == TopicAction::insert) {
        m_publicTrades[pair].insert(response.trades);
        // The cue is for new trades of the pair the user is looking at: its screen must be showing
        // and the pair selected. A partial stays silent, as it may carry many trades at once.
        if (m_deps.home && m_deps.alerts && m_deps.home->showsPairScreen() && m_deps.home->isPairSelected() &&
            m_deps.home->selectedPairCode() == pair)
            m_deps.alerts->playAudioCue(AudioCuesItem::publicTrade, m_deps.home->userSettings());
    } else if (action == TopicAction::update) {
        m_publicTrades[pair].update(response.trades);
    }

    // Looked up with find(), so a message whose action was not recognised does not leave an empty
    // book behind; `newest` is then null unless the pair already had trades.
    const auto held = m_publicTrades.find(pair);
    const TradeData* newest = held == m_publicTrades.end() ? nullptr : held->second.newest();
    const QString native =
        m_deps.nativeCurrency.isEmpty() ? ThemeProvider::formattedNativeCur() : m_deps.nativeCurrency;
    // Only pairs quoted in the native currency give a coin price. With native USD, a pair listed
    // with base btc and quote usd stores its newest price under "btc"; one quoted in another coin
    // stores nothing. The key is the base as the catalogue spells it, and coinPrice() looks it up
    // case-sensitively.
    if (newest && newest->price) {
        if (const PairCoins* coins = catalogueEntry(pair);
            coins && coins->quote.compare(native, Qt::CaseInsensitive) == 0)
            m_coinPrices.insert(coins->base, *newest->price);
    }
    // Only a new trade adds to the day's volume: a partial (each subscribe, reconnect or wake) repeats trades the
    // ticker has already counted.
    const bool isNewTrade = action == TopicAction::insert;
    if (m_deps.home)
        m_deps.home->updateTickerPair(pair, newest ? newest->price : std::nullopt,
                                      newest && isNewTrade ? newest->size : std::nullopt);
    return pair;
}

std::optional<QList<TradeData>> HomeStreamViewModel::pairTradeData(const QString& pair) const
{
    const auto it = m_publicTrades.find(pair);
    if (it == m_publicTrades.end())
        return std::nullopt;
    // Copies the book, so the caller's list is unaffected by later trades.
    return it->second.toList();
}

std::optional<double> HomeStreamViewModel::coinPrice(const QString& coin) const
{
    const auto it = m_coinPrices.constFind(coin);
    if (it == m_coinPrices.cend())
        return std::nullopt;
    return *it;
}

// --- balances, deposits, own trades

void HomeStreamViewModel::handleWallet(const json::object& message)
{
    const WalletResponse incoming = WalletResponse::fromJson(message);
    // On the first message the response becomes the state and is then merged with itself, which
    // leaves its entries where they are, so one path serves both cases.
    if (!m_walletState)
        m_walletState = incoming;
    QList<WalletData> merged = m_walletState->data();
    // Maps a coin to its row so that a known coin is replaced in place and a new one appended.
    // Held [btc, eth] with incoming [eth, xrp] gives btc, the new eth, then xrp: rows keep their
    // order, and a coin the message leaves out keeps its old balance.
    QHash<QString, qsizetype> position;
    for (qsizetype i = 0; i < merged.size(); ++i)
        position.insert(merged.at(i).coin, i);
    for (const WalletData& entry : incoming.data()) {
        const auto it = position.constFind(entry.coin);
        if (it != position.cend()) {
            merged[*it] = entry;
        } else {
            position.insert(entry.coin, merged.size());
            merged << entry;
        }
    }
    m_walletState = m_walletState->copyWith(merged);
}

void HomeStreamViewModel::handleDeposit(const json::object& message)
{
    const DepositNotification deposit = DepositNotification::fromJson(message);
    // Other statuses, and a missing one, raise no alert.
    if (!equalsIgnoringCase(deposit.status, QStringLiteral("COMPLETED")))
        return;
    // With a home host the alert needs a mounted screen; without one it is shown regardless.
    if (m_deps.alerts && (!m_deps.home || m_deps.home->isMounted()))
        m_deps.alerts->completedDeposit(deposit);
}

void HomeStreamViewModel::handleUserTrade(const json::object& message)
{
    const UserTradeResponse incoming = UserTradeResponse::fromJson(message);
    if (!m_userTrades) {
        m_userTrades = incoming;
        // The keyed book and the response are two forms of the same list, so they start empty
        // together; otherwise trades from before the reset could come back.
        m_ownTrades.clear();
    }
    // The action is not looked at: a partial that repeats held trades adds no duplicates, because
    // the book knows a trade by its value and moves a repeated one to the front.
    m_ownTrades.insert(incoming.trades);
    // Already distinct and capped: set directly, not through copyWith's de-duplication.
    m_userTrades->trades = m_ownTrades.toList();
}

// --- orders

void HomeStreamViewModel::handleOrder(const json::object& message)
{
    const OrderStreamResponse response = OrderStreamResponse::fromJson(message);
    // A first message starts from an empty list: its own orders go in only as its action says.
    if (!m_openOrders)
        m_openOrders = response.copyWith({});
    const std::optional<TopicAction> action = actionOf(message);
    const QList<OrderResponseData> orders = response.data();
    if (action == TopicAction::partial) {
        // Reversed so that the message's last order becomes row 0: orders a, b, c are listed as c,
        // b, a. This matches addOrder(), which also puts the latest arrival on top.
        applyPartial(QList<OrderResponseData>(orders.crbegin(), orders.crend()));
        return;
    }
    // Comes after the partial branch on purpose: an empty partial means no open orders and must
    // clear the list, while an empty insert or update has nothing to apply and would make first()
    // invalid.
    if (orders.isEmpty())
        return;
    const OrderResponseData& first = orders.first();
    if (action == TopicAction::insert) {
        // An order that is already filled on arrival is not open, so it is not listed.
        if (first.status != QStringLiteral("filled"))
            addOrder(first);
    } else if (action == TopicAction::update) {
        const QString status = first.status.value_or(QString()).toLower();
        const std::optional<Settings> settings = m_deps.home ? m_deps.home->userSettings() : std::nullopt;
        if (status == QLatin1String("pfilled")) {
            QList<OrderResponseData> held = m_openOrders->orders;
            // A partly filled order keeps its row and is merged with the new values. If its id is
            // not held, it is added on top like a new order.
            const auto it =
                std::find_if(held.begin(), held.end(), [&](const OrderResponseData& o) { return o.id == first.id; });
            if (it != held.end()) {
                *it = it->mergeWith(first);
                m_openOrders = m_openOrders->copyWith(held);
            } else {
                addOrder(first);
            }
            orderPopUp(first, popUpOn(settings, &NotificationItem::popupOrderPartiallyFilled),
                       AudioCuesItem::partialOrder);
        } else if (status == QLatin1String("filled")) {
            removeOrders(first.id.value_or(QString()));
            orderPopUp(first, popUpOn(settings, &NotificationItem::popupOrderCompleted),
                       AudioCuesItem::fullyFilledOrder);
        } else if (status == QLatin1String("canceled") || status == QLatin1String("triggered")) {
            // The order leaves the list without a pop-up or a cue, unlike a filled one.
            removeOrders(first.id.value_or(QString()));
        }
    }
}

void HomeStreamViewModel::orderPopUp(const OrderResponseData& order, bool enabled, AudioCuesItem cue)
{
    if (!m_deps.alerts)
        return;
    // The setting decides on the pop-up only. The cue is requested either way, with the user's
    // settings passed along.
    if (enabled)
        m_deps.alerts->filledOrder(order);
    m_deps.alerts->playAudioCue(cue, m_deps.home ? m_deps.home->userSettings() : std::nullopt);
}

bool HomeStreamViewModel::animatesOpenOrders() const
{
    return m_deps.listeners && m_deps.listeners->openOrdersShowSelectedPair();
}

void HomeStreamViewModel::addOrder(OrderResponseData order)
{
    // Fills in the arrival time when the message has none, so a listed order has a creation time
    // to show.
    if (!order.createdAt)
        order.createdAt = Clock::now();
    QList<OrderResponseData> orders{order};
    orders += m_openOrders ? m_openOrders->orders : QList<OrderResponseData>{};
    // Needs m_openOrders to be set, which handleOrder() sees to before calling here. The list is
    // replaced before the row animation, so the listener finds the new order at row 0 when told of
    // it.
    m_openOrders = m_openOrders->copyWith(orders);
    if (animatesOpenOrders())
        m_deps.listeners->animateOpenOrderInsert(0);
}

void HomeStreamViewModel::applyPartial(const QList<OrderResponseData>& incoming)
{
    // The list changes now, in the order the messages came; only the rows' animation takes its time, so an order
    // inserted meanwhile is kept.
    const QList<OrderResponseData> existing = m_openOrders ? m_openOrders->orders : QList<OrderResponseData>{};
    if (m_openOrders)
        m_openOrders = m_openOrders->copyWith(incoming);
    QList<std::pair<int, OrderResponseData>> removals;
    // Walked from the bottom up so that each recorded row is still right when its turn comes: with
    // a, b, c held and only b incoming, c goes at row 2 and then a at row 0. Top down, removing a
    // first would have moved c to row 1.
    for (qsizetype i = existing.size() - 1; i >= 0; --i) {
        if (!incoming.contains(existing.at(i)))
            removals.append({static_cast<int>(i), existing.at(i)});
    }
    int inserts = 0;
    for (const OrderResponseData& order : incoming) {
        if (!existing.contains(order))
            ++inserts;
    }
    if (!removals.isEmpty() || inserts > 0)
        animateRows(std::move(removals), inserts);
}

void HomeStreamViewModel::removeOrders(const QString& id)
{
    if (!m_openOrders)
        return;
    // Collected top down, so each row is lowered by the matches already found: matches at rows 1
    // and 2 are both recorded as row 1, because the second has moved up by then.
    QList<std::pair<int, OrderResponseData>> removals;
    QList<OrderResponseData> rest;
    const QList<OrderResponseData> orders = m_openOrders->orders;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        if (orders.at(i).id == id)
            // Each row as it stands once the matches before it have gone.
            removals.append({static_cast<int>(i - removals.size()), orders.at(i)});
        else
            rest << orders.at(i);
    }
    m_openOrders = m_openOrders->copyWith(rest);
    if (!removals.isEmpty())
        animateRows(std::move(removals), 0);
}

QCoro::Task<> HomeStreamViewModel::animateRows(QList<std::pair<int, OrderResponseData>> removals, int inserts)
{
    // The sleeps below return to the event loop, where this object can be destroyed, so it is
    // checked after each one before a member is touched. The arguments are taken by value because
    // the callers don't wait and their lists are gone by then.
    QPointer<HomeStreamViewModel> self(this);
    const auto step = Clock::interval(std::chrono::milliseconds(kAnimationStepMs));
    for (qsizetype n = 0; n < removals.size(); ++n) {
        // Only the steps after the first wait, so a single removal shows at once and three
        // removals have two pauses between them.
        if (n > 0) {
            co_await QCoro::sleepFor(step);
            if (!self)
                co_return;
        }
        // Asked again at each step, since the page or the selected pair may change during a pause;
        // rows that are not showing then are skipped.
        if (animatesOpenOrders())
            m_deps.listeners->animateOpenOrderRemoval(removals.at(n).first, removals.at(n).second);
    }
    for (int n = 0; n < inserts; ++n) {
        if (n > 0) {
            co_await QCoro::sleepFor(step);
            if (!self)
                co_return;
        }
        if (animatesOpenOrders())
            m_deps.listeners->animateOpenOrderInsert(0);
    }
}

int HomeStreamViewModel::noOfSymbols(const QString& coin) const
{
    if (!m_openOrders)
        return 0;
    int count = 0;
    for (const OrderResponseData& order : m_openOrders->data()) {
        const QString symbol = order.symbol.value_or(QString());
        // Splits the symbol at its first dash: "btc-usdt" has base btc and quote usdt, so a buy
        // counts for usdt and a sell for btc. Without a dash the whole symbol is the base, and
        // only a sell can match it.
        const qsizetype dash = symbol.indexOf(QLatin1Char('-'));
        const QString base = dash < 0 ? symbol : symbol.left(dash);
        const QString quote = dash < 0 ? QString() : symbol.mid(dash + 1);
        if (quote.compare(coin, Qt::CaseInsensitive) == 0) {
            if (order.side == QStringLiteral("buy"))
                ++count;
        } else if (base.compare(coin, Qt::CaseInsensitive) == 0 && order.side == QStringLiteral("sell")) {
            ++count;
        }
    }
    return count;
}

// Emits nothing itself, so a caller that needs the views refreshed must signal afterwards, as the
// accountCleared handler does. The pair index stays, because it comes from the catalogue and not
// from the account.
void HomeStreamViewModel::setDefault()
{
    m_walletState.reset();
    m_openOrders.reset();
    m_userTrades.reset();
    m_ownTrades.clear();
    m_publicTrades.clear();
    m_coinPrices.clear();
}

} // namespace mirvex
