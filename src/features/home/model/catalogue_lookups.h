#pragma once

#include "features/home/model/constant_records.h"
#include "features/home/model/ticker_records.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Finding coins, pairs, quick-trade entries and limits in the catalogue. Nothing here changes a record or a list.
namespace mirvex {

struct Tier;
struct WalletCurrencyData;

// One per-language block of the kit's texts.
struct KitLanguageTexts
{
    QString language;
    QHash<QString, QString> texts;
};

// What the lookups read from outside the catalogue: the kit's texts, native currency and base coin, and the
// current language. A default context is "no kit".
struct LookupContext
{
    QList<KitLanguageTexts> kitTexts;
    QString language;
    QString nativeCurrency = QStringLiteral("USDT");
    std::optional<QString> baseCoin;

    // The context as the app holds it now: the applied kit's texts, native currency and base coin, and the
    // current language.
    [[nodiscard]] static LookupContext live();
};

// The asset kinds of a quick-trade entry, in their fixed order.
enum class AssetInfoType
{
    Orderbook,
    NetworkBrokerOtc,
    LocalBrokerOtc
};
[[nodiscard]] QString assetInfoTypeText(AssetInfoType type);
[[nodiscard]] std::optional<AssetInfoType> assetInfoTypeFromText(const std::optional<QString>& text);

namespace ConstantCoinExtension {
// The shown name: the kit's "<CODE>_FULLNAME" text of the current language, else the server's name.
[[nodiscard]] std::optional<QString> fullname(const ConstantCoin& coin, const LookupContext& context = {});
[[nodiscard]] QStringList networkList(const ConstantCoin& coin);
[[nodiscard]] bool isDOP(const ConstantCoin& coin);
[[nodiscard]] bool isIRT(const ConstantCoin& coin);
[[nodiscard]] bool isFiat(const ConstantCoin* coin);
[[nodiscard]] std::optional<int> digit(const ConstantCoin& coin);
[[nodiscard]] std::optional<QString> upperCaseCode(const ConstantCoin* coin);
[[nodiscard]] bool isRipple(const ConstantCoin* coin);
[[nodiscard]] bool isStellar(const ConstantCoin* coin);
[[nodiscard]] bool isTon(const ConstantCoin* coin);
// Coins and networks that need a destination tag or memo.
[[nodiscard]] bool isSpecial(const ConstantCoin* coin, const std::optional<QString>& network);
[[nodiscard]] bool showTagWarning(const ConstantCoin* coin, const std::optional<QString>& network,
                                  const QList<WalletCurrencyData>& addresses);
} // namespace ConstantCoinExtension

// The text cache that keeps a coin's drawn colour across runs.
class IColorCache
{
public:
    virtual ~IColorCache() = default;
    [[nodiscard]] virtual std::optional<QString> get(const QString& key) const = 0;
    [[nodiscard]] virtual QStringList allValues() const = 0;
    virtual void put(const QString& key, const QString& value) = 0;
};

// The string cache of the app as the colour cache: colours survive restarts until that store is cleared.
class StringColorCache : public IColorCache
{
public:
    [[nodiscard]] std::optional<QString> get(const QString& key) const override;
    [[nodiscard]] QStringList allValues() const override;
    void put(const QString& key, const QString& value) override;
};

namespace CoinMetaHelpers {
// randomRgb draws a 24-bit value; injectable so tests can force collisions.
[[nodiscard]] QColor getColor(const ConstantCoinMeta& meta, const QString& key, IColorCache& cache,
                              const std::function<quint32()>& randomRgb = {});
// The app's colour parser on an optional text; none for no text.
[[nodiscard]] std::optional<QColor> toColor(const std::optional<QString>& text);
// getColor on the app's string cache.
[[nodiscard]] QColor coinColor(const ConstantCoinMeta& meta, const QString& key);
} // namespace CoinMetaHelpers

namespace CoinListHelper {
[[nodiscard]] const ConstantCoin* findCoin(const QList<ConstantCoin>& coins, const std::optional<QString>& code);
[[nodiscard]] std::optional<QString> findCoinFullname(const QList<ConstantCoin>& coins,
                                                      const std::optional<QString>& code,
                                                      const LookupContext& context = {});
[[nodiscard]] QList<ConstantCoin> nonFiatCoinsWithNetwork(const QList<ConstantCoin>& coins);
[[nodiscard]] QList<ConstantCoin> marketCapSortedNonFiats(const QList<ConstantCoin>& coins);
// The seven-pass search of the menus; with needPair only coins that some pair trades are found.
[[nodiscard]] std::optional<ConstantCoin> findAnyContainsCoin(const QList<ConstantCoin>& coins, const QString& search,
                                                              bool needPair, const QList<ConstantPair>& pairs,
                                                              const LookupContext& context = {});
[[nodiscard]] std::optional<ConstantCoin> findAnySortedByMarketCap(const QList<ConstantCoin>& coins,
                                                                   const QString& search, bool needPair,
                                                                   const QList<ConstantPair>& pairs,
                                                                   const LookupContext& context = {});
} // namespace CoinListHelper

namespace PairHelper {
[[nodiscard]] int priceDigit(const ConstantPair& pair);
[[nodiscard]] int sizeDigit(const ConstantPair& pair);
} // namespace PairHelper

namespace ConstantPairListExtensions {
using Pairs = QList<ConstantPair>;
[[nodiscard]] const ConstantPair* findPair(const Pairs& pairs, const std::optional<QString>& code);
[[nodiscard]] const ConstantPair* findById(const Pairs& pairs, const std::optional<qint64>& id);
[[nodiscard]] const ConstantPair* findByCoinCode(const Pairs& pairs, const std::optional<QString>& code);
[[nodiscard]] const ConstantPair* findByFirstCoinCode(const Pairs& pairs, const std::optional<QString>& code);
[[nodiscard]] Pairs findListByFirstCoinCode(const Pairs& pairs, const std::optional<QString>& code);
[[nodiscard]] const ConstantPair* findFromCoins(const Pairs& pairs, const ConstantCoin& a, const ConstantCoin& b);
[[nodiscard]] const ConstantPair* findNativeBasedSymbol(const Pairs& pairs, const std::optional<QString>& code,
                                                        const LookupContext& context);
[[nodiscard]] Pairs findQvxBasedList(const Pairs& pairs, const std::optional<QString>& code,
                                     const LookupContext& context);
// Pinned pairs first in pinned order, then the others by 24-hour change. Each ticker is found once through an
// index and each change computed once, so the sort costs no scan per comparison.
[[nodiscard]] Pairs sortPairsTop3(const Pairs& pairs, const QStringList& pinned, const QList<TickerPair>& tickers,
                                  bool sortDescending = true);
} // namespace ConstantPairListExtensions

namespace QuickItemExtensions {
[[nodiscard]] AssetInfoType findType(const QuickTradeItem* item, const ConstantCoin* coin);
} // namespace QuickItemExtensions

namespace QuickTradeItemExtension {
[[nodiscard]] const QuickTradeItem* findFirstMatch(const QList<QuickTradeItem>& items, const QString& code);
[[nodiscard]] QList<QuickTradeItem> findAllMatch(const QList<QuickTradeItem>& items, const QString& code);
[[nodiscard]] const QuickTradeItem* findPair(const QList<QuickTradeItem>& items, const QString& a, const QString& b);
} // namespace QuickTradeItemExtension

namespace NetworkQuickTradeItemExtension {
[[nodiscard]] const NetworkQuickTradeItem* findFirstMatch(const QList<NetworkQuickTradeItem>& items,
                                                          const QString& code);
[[nodiscard]] const NetworkQuickTradeItem* findPair(const QList<NetworkQuickTradeItem>& items, const QString& a,
                                                    const QString& b);
} // namespace NetworkQuickTradeItemExtension

namespace TransactionLimitListExt {
using Limits = QList<ConstantTransactionLimit>;
[[nodiscard]] Limits tierLimits(const Limits& limits, const Tier& tier);
[[nodiscard]] Limits independents(const Limits& limits, const Tier& tier);
[[nodiscard]] const ConstantTransactionLimit* collectiveLimit(const Limits& limits, const Tier& tier);
} // namespace TransactionLimitListExt

} // namespace mirvex
