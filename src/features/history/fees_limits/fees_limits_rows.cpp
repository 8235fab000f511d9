/*
 * Turns one tier's fees and limits, together with the catalogue's coins, into flat maps whose
 * numbers are already formatted as text. The list functions keep no state and build a new list
 * from their arguments on each call. Fees arrive as loosely typed JSON, so numberOf and textOf
 * first bring them to a Decimal or a string, and small helpers then choose the names, icons and
 * units. A missing amount becomes placeholder text or zero and keeps its row, while a search text
 * or an unlisted pair removes the row.
 */
#include "features/history/fees_limits/fees_limits_rows.h"

#include "core/helpers/decimal_text.h"
#include "core/helpers/number_extensions.h"
#include "core/helpers/string_extensions.h"
#include "features/history/helpers/history_helpers.h"
#include "features/home/model/catalogue_lookups.h"
#include "features/wallet/model/wallet_helpers.h"
#include "product/constants/icon_keys.h"

#include <algorithm>

namespace mirvex::FeesLimitsRows {

namespace {

// A fee as written: an integer, a fraction or a numeric text, read exactly.
std::optional<Decimal> numberOf(const json::value* value)
{
    // Callers pass the result of a key lookup directly, so a null pointer here means the key is
    // absent.
    if (!value)
        return std::nullopt;
    if (value->is_int64())
        return Decimal(static_cast<long long>(value->as_int64()));
    // An unsigned value can exceed the signed 64-bit range, where the cast used above would change
    // it, so it goes through its decimal digits.
    if (value->is_uint64())
        return Decimal::parse(QString::number(value->as_uint64()));
    if (value->is_double())
        return Decimal::fromDouble(value->as_double());
    if (value->is_string())
        return Decimal::parse(QString::fromStdString(std::string(value->as_string())));
    return std::nullopt;
}

// Gives the text of a JSON value whatever its type: the string "0.5" and the number 2 read "0.5"
// and "2". An absent key and a JSON null both give an empty string, so callers need only one
// emptiness test.
QString textOf(const json::value* value)
{
    if (!value || value->is_null())
        return {};
    if (value->is_string())
        return QString::fromStdString(std::string(value->as_string()));
    return QString::fromStdString(json::serialize(*value));
}

// The word "null" in any letter case counts as no name, so callers fall through to their next
// choice.
bool named(const std::optional<QString>& text)
{
    return text && !text->isEmpty() && text->compare(QLatin1String("null"), Qt::CaseInsensitive) != 0;
}

QString iconOf(const ConstantCoin* coin)
{
    return coin && coin->code ? IconKeys::coinIcon(coin->code->toLower(), HistoryHelpers::ownPicture(coin->logo))
                              : QString();
}

// Prefers the display name, then the symbol, then the code. A coin that was not found gives an
// empty name, so its row is still built.
QString coinName(const ConstantCoin* coin)
{
    if (!coin)
        return {};
    if (named(coin->displayName))
        return coin->displayName->toUpper();
    if (named(coin->symbol))
        return coin->symbol->toUpper();
    return coin->code.value_or(QString()).toUpper();
}

QVariantMap limitRow(const ConstantCoin* coin, const ConstantTransactionLimit* limit, const QString& unit)
{
    QVariantMap row;
    row[QStringLiteral("name")] = coinName(coin);
    row[QStringLiteral("icon")] = iconOf(coin);
    // A null limit passes no amount, which limitText turns into the UNLIMITED key for both
    // periods.
    const LimitText daily = limitText(limit ? limit->amount : std::nullopt, unit);
    const LimitText monthly = limitText(limit ? limit->monthlyAmount : std::nullopt, unit);
    row[QStringLiteral("daily")] = daily.text;
    row[QStringLiteral("dailyTranslate")] = daily.translate;
    row[QStringLiteral("monthly")] = monthly.text;
    row[QStringLiteral("monthlyTranslate")] = monthly.translate;
    return row;
}

} // namespace

QString marketText(const QString& key)
{
    QString out = key.toUpper();
    // Only the first dash is replaced, so "a-b-c" becomes "A/B-C".
    const qsizetype dash = out.indexOf(QLatin1Char('-'));
    if (dash >= 0)
        out[dash] = QLatin1Char('/');
    return out;
}

QString percentText(const std::optional<Decimal>& fee)
{
    return fee ? DecimalText::valueStringPercent(*fee) + QLatin1Char('%') : QStringLiteral("%");
}

LimitText limitText(const std::optional<double>& amount, const QString& unit)
{
    // Both special amounts are exact comparisons and come before formatting; translate tells the
    // cell that the text is a key to look up and not a finished amount.
    if (!amount || *amount == 0)
        return {QStringLiteral("UNLIMITED"), true};
    if (*amount == -1)
        return {QStringLiteral("BLOCKED"), true};
    ValueStringOptions options;
    options.fraction = 10;
    const QString value = NumberExtensions::valueString(amount, options);
    // An empty unit adds no trailing space; a unit "btc" ends the text with " BTC".
    return {unit.isEmpty() ? value : value + QLatin1Char(' ') + unit.toUpper(), false};
}

// The maker map drives the rows: a key found only in the taker map gets none, and a maker key
// without a taker fee still gets a row whose taker reads "%".
QVariantList tradingFees(const Tier& tier, const QList<ConstantPair>& pairs, const QList<ConstantCoin>& coins,
                         const QString& search)
{
    struct Entry
    {
        QString key;
        std::optional<Decimal> maker;
        std::optional<Decimal> taker;
    };
    QList<Entry> entries;
    if (!tier.fees)
        return {};
    for (const auto& [k, v] : tier.fees->maker) {
        const QString key = QString::fromStdString(std::string(k));
        if (!search.isEmpty() && !key.contains(search, Qt::CaseInsensitive))
            continue;
        // Fees for markets the catalogue does not list are left out; the letter case of key and
        // pair code may differ.
        const bool listed = std::any_of(pairs.cbegin(), pairs.cend(), [&key](const ConstantPair& p) {
            return p.code && p.code->compare(key, Qt::CaseInsensitive) == 0;
        });
        if (!listed)
            continue;
        Entry e{key, numberOf(&v), std::nullopt};
        // The map is scanned instead of looked up by key because the two maps may spell a market
        // in different letter case.
        for (const auto& [tk, tv] : tier.fees->taker) {
            if (QString::fromStdString(std::string(tk)).compare(key, Qt::CaseInsensitive) == 0) {
                e.taker = numberOf(&tv);
                break;
            }
        }
        entries.append(e);
    }
    // Highest fee first; entries without a fee go last.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // Two entries without a maker fee compare as equal, as the sort's ordering requires, and
        // the stable sort keeps their order. Maker fees 0.1, none, 0.2 come out as 0.2, 0.1, none.
        if (!a.maker || !b.maker)
            return a.maker.has_value() && !b.maker.has_value();
        return *a.maker > *b.maker;
    });
    QVariantList out;
    for (const Entry& e : entries) {
        // Only the first coin of the pair supplies the icon; when the catalogue lacks it, coin is
        // null and the icon is empty.
        const ConstantCoin* coin = CoinListHelper::findCoin(coins, firstCoin(e.key).toLower());
        out.append(QVariantMap{{QStringLiteral("market"), marketText(e.key)},
                               {QStringLiteral("icon"), iconOf(coin)},
                               {QStringLiteral("maker"), percentText(e.maker)},
                               {QStringLiteral("taker"), percentText(e.taker)}});
    }
    return out;
}

QVariantList withdrawalFees(const QList<ConstantCoin>& coins, const Tier& tier, const Markup& markup,
                            const QString& search)
{
    QVariantList out;
    // The levels objects are keyed by the tier id as text, so id 2 looks up "2". Without an id the
    // key stays empty and levels are not consulted.
    const QString tierKey = tier.id ? QString::number(*tier.id) : QString();
    for (const ConstantCoin& coin : coins) {
        // An empty search text is contained in any code, so it filters nothing. Past this check
        // coin.code is set, and the code below dereferences it without testing again.
        if (!coin.code || !coin.code->contains(search, Qt::CaseInsensitive))
            continue;
        // Looked up once per coin and added to the fee of each of its networks. An empty callback
        // or a double that cannot be converted counts as zero.
        const Decimal extra =
            markup ? Decimal::fromDouble(markup(coin.code->toLower())).value_or(Decimal()) : Decimal();
        const QString shownName = named(coin.displayName) ? coin.displayName->toUpper() : coin.code->toUpper();
        // A coin that does not state whether withdrawal is allowed is treated as not allowed.
        const bool allowed = coin.allowWithdrawal.value_or(false);
        // Shared by the per-network fees and the single fee. It captures this iteration's
        // variables by reference, so it must not outlive the loop body.
        auto addRow = [&](const std::optional<QString>& network, const Decimal& value, const QString& type,
                          const json::value* levels, const QString& symbol) {
            QString name = shownName;
            if (network) {
                const QString label = WalletHelpers::getNetworkLabelByKey(network);
                // The label is appended only when it says more than the key itself: a network
                // "abc" labelled "ABC" adds nothing to the name.
                if (label != network->toUpper())
                    name += QStringLiteral(" (") + label + QLatin1Char(')');
            }
            QString fee;
            // This comes before any fee formatting, so a blocked coin keeps its network rows but
            // shows no amount.
            if (!allowed) {
                fee = QStringLiteral("Not allowed");
            } else {
                const bool percentage = type.compare(QLatin1String("percentage"), Qt::CaseInsensitive) == 0;
                QString base = percentage ? DecimalText::valueStringPercent(value) : DecimalText::valueString(value);
                // A level under the tier's id replaces the base text as written: for tier 2,
                // levels {"2": "0.5"} make a percentage fee read "0.5%". An absent, empty or
                // "null" level leaves the base in place.
                if (levels && levels->is_object() && !tierKey.isEmpty()) {
                    const json::value* level = levels->as_object().if_contains(tierKey.toStdString());
                    const QString levelText = textOf(level);
                    if (!levelText.isEmpty() && levelText.compare(QLatin1String("null"), Qt::CaseInsensitive) != 0)
                        base = levelText;
                }
                // The entry's own symbol wins, then the coin's display name, then its code. The
                // unit is used only for fixed amounts; a percentage ends in "%".
                const QString unit = !symbol.isEmpty()         ? symbol
                                     : named(coin.displayName) ? *coin.displayName
                                                               : *coin.code;
                fee = percentage ? base + QLatin1Char('%') : base + QLatin1Char(' ') + unit.toUpper();
            }
            out.append(QVariantMap{
                {QStringLiteral("name"), name}, {QStringLiteral("icon"), iconOf(&coin)}, {QStringLiteral("fee"), fee}});
        };
        // An empty network map is treated like a missing one; otherwise the loop would give the
        // coin no row at all.
        if (coin.withdrawalFees && !coin.withdrawalFees->empty()) {
            for (const auto& [k, v] : *coin.withdrawalFees) {
                // An entry that is not an object still yields a row, with value zero and no type,
                // levels or symbol. The markup is added before formatting, so value 1 with extra
                // 0.25 is shown from 1.25.
                const json::object* entry = v.if_object();
                const auto value = entry ? numberOf(entry->if_contains("value")) : std::nullopt;
                addRow(QString::fromStdString(std::string(k)), value.value_or(Decimal()) + extra,
                       entry ? textOf(entry->if_contains("type")) : QString(),
                       entry ? entry->if_contains("levels") : nullptr,
                       entry ? textOf(entry->if_contains("symbol")) : QString());
            }
        } else {
            // The single fee carries no type, so it is formatted as a fixed amount in the coin's
            // own unit, and no network is added to the name.
            const Decimal fee = NumberExtensions::toDecimal(coin.withdrawalFee).value_or(Decimal());
            addRow(std::nullopt, fee + extra, QString(), nullptr, QString());
        }
    }
    return out;
}

QVariantList independentLimits(const QList<ConstantTransactionLimit>& limits, const Tier& tier,
                               const QList<ConstantCoin>& coins)
{
    QVariantList out;
    for (const ConstantTransactionLimit& limit : TransactionLimitListExt::independents(limits, tier)) {
        // The row belongs to the coin in currency, while the amounts are written in limitCurrency.
        // An unknown coin leaves the name and icon empty but keeps the limit.
        const ConstantCoin* coin = CoinListHelper::findCoin(coins, limit.currency);
        out.append(limitRow(coin, &limit, limit.limitCurrency.value_or(QString())));
    }
    return out;
}

QVariantList collectiveLimits(const QList<ConstantTransactionLimit>& limits, const Tier& tier,
                              const QList<ConstantCoin>& coins)
{
    QStringList own;
    for (const ConstantTransactionLimit& l : TransactionLimitListExt::tierLimits(limits, tier)) {
        // Collects, in lower case, the currencies that have a limit of their own; "default"
        // entries are skipped because they describe the shared limit, not a coin.
        if (l.limitCurrency && l.limitCurrency->compare(QLatin1String("default"), Qt::CaseInsensitive) != 0)
            own << l.limitCurrency->toLower();
    }
    // May be null, which the code below allows for: the first row then reads UNLIMITED without a
    // unit.
    const ConstantTransactionLimit* collective = TransactionLimitListExt::collectiveLimit(limits, tier);
    QVariantList out;
    for (const ConstantCoin& coin : coins) {
        // A coin without a code cannot match a limit of its own, so it stays in the shared list.
        if (coin.code && own.contains(coin.code->toLower()))
            continue;
        QVariantMap row;
        // The position is counted in rows already added, not in catalogue coins, because skipped
        // coins would shift it. With btc, eth, usdt and an own limit for btc, eth becomes row 0
        // with the amounts and usdt row 1 with the descriptions.
        if (out.isEmpty()) {
            // "default" marks the limit as the tier's collective one; its amount is in the limit's currency.
            row = limitRow(&coin, collective, collective ? collective->currency.value_or(QString()) : QString());
        } else {
            row[QStringLiteral("name")] = coinName(&coin);
            row[QStringLiteral("icon")] = iconOf(&coin);
            // True for the second row only, so a tier with a single shared coin shows no
            // description. Later rows get empty texts, and row 0 has no "descriptions" key.
            const bool description = out.size() == 1;
            row[QStringLiteral("daily")] = description ? QStringLiteral("DAILY_LIMIT_DESC") : QString();
            row[QStringLiteral("dailyTranslate")] = description;
            row[QStringLiteral("monthly")] = description ? QStringLiteral("MONTHLY_LIMIT_DESC") : QString();
            row[QStringLiteral("monthlyTranslate")] = description;
            row[QStringLiteral("descriptions")] = description;
        }
        out.append(row);
    }
    return out;
}

} // namespace mirvex::FeesLimitsRows
