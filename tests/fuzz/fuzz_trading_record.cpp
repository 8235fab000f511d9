// The trading page's answers: the coins' prices the price cache keeps and the orders a cancel-all gives back.
#include "fuzz_support.h"

#include "features/pro_trade/model/order_models.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    fuzz::ensureApp();
    fuzz::registerStoreAdapters();
    fuzz::readRecord<GetPricesResponse>(data, size);
    // The cancel-all answer is a bare list, read under "orders".
    fuzz::readRecord<DeleteOrderResponse>(data, size, QStringLiteral("orders"));
    const auto result = fuzz::readAnswer<GetPricesResponse>(data, size);
    if (!result.data())
        return 0;
    const QList<SinglePriceResponse>& prices = result.data()->prices;
    for (const SinglePriceResponse& price : prices) {
        // Codes are ASCII: the code asked for in upper case, by ASCII rules only (full case mapping turns one
        // letter into two, which no case-blind compare matches).
        QString upper = price.coin;
        for (QChar& c : upper)
            if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                c = QChar(c.unicode() - 'a' + 'A');
        fuzz::check(PriceListHelpers::findByCoin(prices, upper).coin.compare(price.coin, Qt::CaseInsensitive) == 0,
                    "a coin's price is found by its code in any case");
    }
    (void)PriceListHelpers::total(prices);
    return 0;
}
