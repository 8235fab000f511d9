/*
 * Works out which steps a deposit or withdrawal has and which of them are active, and prepares
 * values shown beside them: the address choices, the held amount and the estimated value. The step
 * lists are derived afresh from an input struct at each call, so a change of input takes effect
 * only through a new call. Being listed and being active are separate: a step can stand in the
 * list while it is still inactive. Amounts are worked out in Decimal, so binary rounding does not
 * creep into differences and products.
 */
#include "features/wallet/model/transfer_steps.h"

#include "core/helpers/number_extensions.h"

namespace mirvex {

QString transferStepName(TransferStep step)
{
    switch (step) {
    case TransferStep::method:
        return QStringLiteral("method");
    case TransferStep::asset:
        return QStringLiteral("asset");
    case TransferStep::email:
        return QStringLiteral("email");
    case TransferStep::network:
        return QStringLiteral("network");
    case TransferStep::address:
        return QStringLiteral("address");
    case TransferStep::tag:
        return QStringLiteral("tag");
    case TransferStep::amount:
        return QStringLiteral("amount");
    }
    return {};
}

QList<StepState> withdrawSteps(const WithdrawStepInput& in)
{
    QList<StepState> steps{{TransferStep::method, true}, {TransferStep::asset, true}};
    if (in.emailMethod) {
        steps.append({TransferStep::email, in.hasCoin && in.allowed});
    } else {
        steps.append({TransferStep::network, in.hasCoin && in.allowed});
        steps.append({TransferStep::address, in.hasCoin && in.networkSelected && in.allowed});
    }
    // When withdrawal is not allowed the tag step is left out, not merely inactive. Ticking "no
    // tag" keeps it in the list but turns it off.
    if (in.needsTag && in.allowed)
        steps.append({TransferStep::tag, in.hasCoin && in.networkSelected && !in.noTag});
    bool amountActive = in.hasCoin && in.allowed;
    // The recipient must be valid first: the e-mail for the e-mail method, otherwise a chosen
    // network and a valid address.
    if (amountActive)
        amountActive = in.emailMethod ? in.emailValid : (in.networkSelected && in.addressValid);
    if (amountActive && in.needsTag)
        amountActive = in.tagFilled || in.noTag;
    steps.append({TransferStep::amount, amountActive});
    return steps;
}

QList<StepState> depositSteps(const DepositStepInput& in)
{
    QList<StepState> steps{{TransferStep::asset, true}, {TransferStep::network, in.hasCoin && in.allowed}};
    const bool chosen = in.hasCoin && in.networkSelected;
    // Until coin and network are both chosen the address step is absent. After that, a coin that
    // does not allow deposits still lists the step, but inactive and without a tag step.
    if (chosen)
        steps.append({TransferStep::address, in.allowed});
    if (chosen && in.allowed && in.entryHasTag)
        steps.append({TransferStep::tag, true});
    return steps;
}

QList<WithdrawAddressItem> withdrawAddressItems(const QList<AddressBookAddress>& book,
                                                const std::optional<QString>& coinCode,
                                                const std::optional<QString>& network,
                                                const QList<ConstantCoin>& catalogue, const QString& newAddressText,
                                                const QString& tagText, const QString& viewBookText)
{
    QList<WithdrawAddressItem> items{{WithdrawAddressItem::Kind::newAddress, newAddressText, {}, {}}};
    for (const AddressBookAddress& e : AddressBookListExt::filteredCoinNetwork(book, coinCode, network)) {
        const auto [address, tag] = WalletCurrencyData::addressAndTag(e.currency, e.network, e.address, catalogue);
        const QString head = e.label.value_or(QString()) + QStringLiteral(": ");
        QString label = head + address;
        // The tag goes on a second line, indented by the length of the head. A label "Home" makes
        // the head "Home: ", so six spaces come before the tag text.
        if (!tag.isEmpty())
            label += QLatin1Char('\n') + QString(head.size(), QLatin1Char(' ')) + tagText + QLatin1Char(' ') + tag;
        items.append({WithdrawAddressItem::Kind::entry, label, address, tag});
    }
    items.append({WithdrawAddressItem::Kind::viewAddressBook, viewBookText, {}, {}});
    return items;
}

Decimal heldAmount(double total, double available)
{
    // Both doubles become decimals before the subtraction, because 1.5 - 1.2 in double arithmetic
    // gives 0.30000000000000004. A value that cannot be converted counts as zero.
    return NumberExtensions::toDecimal(total).value_or(Decimal()) -
           NumberExtensions::toDecimal(available).value_or(Decimal());
}

QString estimatedNativeValue(const QString& amountText, const std::optional<QList<SinglePriceResponse>>& prices,
                             const std::optional<QString>& coinCode)
{
    if (!prices || !coinCode)
        return QStringLiteral("-");
    const SinglePriceResponse* price = nullptr;
    for (const SinglePriceResponse& p : *prices) {
        if (p.coin.compare(*coinCode, Qt::CaseInsensitive) == 0) {
            // Points into the caller's list, which outlives this call. The first entry of the coin
            // decides.
            price = &p;
            break;
        }
    }
    if (!price)
        return QStringLiteral("-");
    QString text = amountText;
    text.remove(QLatin1Char(','));
    // Text that does not parse, such as an empty field, counts as zero; the dash is kept for a
    // missing price. "1,250.5" at a price of 2 gives "2501".
    const Decimal amount = Decimal::parse(text).value_or(Decimal());
    const Decimal value = amount * NumberExtensions::toDecimal(price->price).value_or(Decimal());
    return value.toFixed(0, Decimal::Rounding::HalfUp);
}

} // namespace mirvex
