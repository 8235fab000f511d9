/*
 * Answers the wallet's lookups: network labels and keys, withdrawal fees, the bank behind a card
 * number and the fee of a gateway deposit. Network names and card prefixes come from fixed tables
 * searched from the front, while fees come from the catalogue coin's per-network entries with the
 * coin's own fee as fallback. The markup is read separately from the current kit and passed in by
 * the caller, so the fee calculation itself depends only on its arguments. Missing input leads to
 * a neutral answer such as zero, an empty text or dashes.
 */
#include "features/wallet/model/wallet_helpers.h"

#include "core/base/base_model.h"
#include "core/helpers/number_extensions.h"
#include "core/providers/theme_provider.h"
#include "features/home/model/catalogue_lookups.h"
#include "product/theme/kit/kits_response.h"

#include <array>

namespace mirvex {

namespace {

struct NetworkName
{
    const char* key;
    const char* label;
};

constexpr std::array<NetworkName, 8> kNetworks{{{"eth", "ERC20"},
                                                {"trx", "TRC20"},
                                                {"bnb", "BEP20"},
                                                {"klay", "Klaytn"},
                                                {"matic", "Polygon"},
                                                {"sol", "Solana"},
                                                {"xlm", "Stellar"},
                                                {"ftm", "Fantom"}}};

struct CardBank
{
    const char* key;
    // Unused places stay null.
    std::array<const char*, 7> prefixes;
};

// Built once at the first call and shared afterwards, so the returned reference stays valid. The
// prefixes are six characters long, to match the part that getCardBankInfo cuts from the number.
const std::array<CardBank, 32>& cardBanks()
{
    static const std::array<CardBank, 32> banks{{
        {"eghtesadNovin", {"627412"}},
        {"iranZamin", {"505785"}},
        {"markazi", {"636795", "599999"}},
        {"parsian", {"622106"}},
        {"pasargad", {"502229", "639347"}},
        {"postBank", {"627760"}},
        {"ayande", {"636214", "186214"}},
        {"tejarat", {"627353", "585983"}},
        {"taavon", {"502908"}},
        {"toseSaderat", {"627648"}},
        {"sepah", {"589210", "604932", "505801", "639370", "636949", "639599", "627381"}},
        {"khavaremianeh", {"585947", "505809"}},
        {"dey", {"502938"}},
        {"refah", {"589463"}},
        {"resalat", {"504172"}},
        {"saman", {"621986"}},
        {"sarmaye", {"639607"}},
        {"sina", {"639346"}},
        {"shahr", {"502806", "504706"}},
        {"saderat", {"603769"}},
        {"sanat", {"627961"}},
        {"mehrIran", {"606373"}},
        {"karAfarin", {"627488"}},
        {"keshavarzi", {"603770", "639217"}},
        {"gardeshgari", {"505416"}},
        {"maskan", {"628023"}},
        {"mellat", {"610433"}},
        {"melli", {"603799"}},
        {"moaseseTosee", {"628157"}},
        {"moaseseMellal", {"606256"}},
        {"noor", {"507677"}},
        {"iranVenezuela", {"581874"}},
    }};
    return banks;
}

// The coin's "withdrawal_fees" entry of the network (key lower-cased); none when there is none.
const json::object* feeEntry(const ConstantCoin* coin, const std::optional<QString>& network)
{
    if (!coin || !coin->withdrawalFees || !network)
        return nullptr;
    // if_contains returns null for a missing key instead of throwing. An entry that is not an
    // object counts as missing too, so callers can read its fields without checking the type.
    const json::value* entry = coin->withdrawalFees->if_contains(network->toLower().toStdString());
    return entry && entry->is_object() ? &entry->get_object() : nullptr;
}

// An absent or unconvertible number becomes zero, so the fee sums below need no case for it.
Decimal exact(std::optional<double> value)
{
    return NumberExtensions::toDecimal(value).value_or(Decimal());
}

} // namespace

namespace WalletHelpers {

QString getNetworkLabelByKey(const std::optional<QString>& key)
{
    if (!key)
        return QString();
    const QString lower = key->toLower();
    for (const NetworkName& n : kNetworks) {
        if (lower == QLatin1String(n.key))
            return QString::fromLatin1(n.label);
    }
    // An unknown key still shows something: "abc" gives "ABC", which getNetworkKeyByLabel turns
    // back into "abc".
    return key->toUpper();
}

std::optional<QString> getNetworkKeyByLabel(const std::optional<QString>& label)
{
    if (!label)
        return std::nullopt;
    const QString lower = label->toLower();
    for (const NetworkName& n : kNetworks) {
        // The table's labels are in mixed case, so they are lowered as well; otherwise "klaytn"
        // would not find "Klaytn".
        if (lower == QString::fromLatin1(n.label).toLower())
            return QString::fromLatin1(n.key);
    }
    return lower;
}

Decimal feeMarkup(const ConstantCoin* coin)
{
    // Unlike the other helpers this one reads shared state, so its result can change when the kit
    // does.
    const auto kits = ThemeProvider::kits();
    if (!kits || !coin)
        return Decimal();
    return exact(kits->feeMarkupValue(coin->code ? std::optional<QString>(coin->code->toLower()) : std::nullopt));
}

// The order of the cases decides the fee. Fiat comes first and takes the plug-in fee plus markup,
// even for the e-mail method; any other coin sent by e-mail is free and carries no markup. After
// that the network's own entry goes before the coin's general withdrawal fee.
TransactFee findTransactFee(const ConstantCoin* coin, const std::optional<QString>& network, bool isEmailMethod,
                            const Decimal& fiatFee, const Decimal& markup)
{
    const std::optional<QString> code = coin ? coin->code : std::nullopt;
    if (ConstantCoinExtension::isFiat(coin))
        return TransactFee{markup + fiatFee, code};
    if (isEmailMethod)
        return TransactFee{Decimal(), code};
    if (const json::object* entry = feeEntry(coin, network)) {
        const json::value* value = entry->if_contains("value");
        if (value && !value->is_null()) {
            // The fee may arrive as a number or as text. Text is parsed straight to a decimal,
            // without a detour through double, and unreadable text counts as zero, which leaves
            // just the markup. A value of "0.5" with a markup of 0.1 gives 0.6, paid in the
            // entry's symbol instead of the coin itself.
            const Decimal fee = value->is_number()
                                    ? exact(value->to_number<double>())
                                    : Decimal::parse(BaseModel::textForm(*value).trimmed()).value_or(Decimal());
            return TransactFee{fee + markup, BaseModel::getByType<QString>(BaseModel::field(*entry, "symbol"))};
        }
    }
    // Also reached when the network's entry exists but its value is missing or null. The fee is
    // then paid in the withdrawn coin.
    return TransactFee{exact(coin ? coin->withdrawalFee : std::nullopt) + markup, code};
}

bool warnCoin(const ConstantCoin* coin, const std::optional<QString>& network)
{
    const json::object* entry = feeEntry(coin, network);
    const std::optional<QString> symbol =
        entry ? BaseModel::getByType<QString>(BaseModel::field(*entry, "symbol")) : std::nullopt;
    if (!symbol || !network || *symbol != *network)
        return false;
    const QString code = coin && coin->code ? *coin->code : QString();
    // A coin that pays the fee in itself needs no warning. On network "trx" with fee symbol "trx",
    // "usdt" gives true and "trx" gives false.
    return symbol->compare(code, Qt::CaseInsensitive) != 0;
}

QMap<QString, QString> getCardBankInfo(const QString& cardNumber)
{
    // Fewer than six characters cannot hold a prefix, so a short or empty number goes straight to
    // the dashes.
    if (cardNumber.size() >= 6) {
        const QString prefix = cardNumber.left(6);
        for (const CardBank& bank : cardBanks()) {
            for (const char* p : bank.prefixes) {
                // Banks with fewer than seven prefixes leave null places, which must be skipped
                // before the text is compared.
                if (p && prefix == QLatin1String(p)) {
                    const QString key = QString::fromLatin1(bank.key);
                    return {{QStringLiteral("english"), key},
                            {QStringLiteral("icon"), QStringLiteral("/assets/150p/") + key + QStringLiteral(".png")}};
                }
            }
        }
    }
    return {{QStringLiteral("english"), QStringLiteral("--")}, {QStringLiteral("icon"), QStringLiteral("--")}};
}

Decimal calculateIRTDepositFee(const std::optional<Decimal>& amount)
{
    if (!amount || amount->isZero())
        return Decimal();
    // Both limits meet the 0.02 % rate: 600000 gives exactly 120 and 20000000 exactly 4000. The
    // fee therefore does not jump at either end, and changing one limit or the rate alone would
    // break that.
    if (*amount < Decimal(600000))
        return Decimal(120);
    if (*amount > Decimal(20000000))
        return Decimal(4000);
    const Decimal fee = *amount * Decimal(mpq_class(2, 10000));
    // Halves round up to a whole number: 1234567 gives 246.9134, which becomes 247.
    return fee.rounded(0, Decimal::Rounding::HalfUp);
}

} // namespace WalletHelpers

} // namespace mirvex
