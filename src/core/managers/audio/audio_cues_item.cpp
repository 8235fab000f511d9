/*
 * Ties each cue to its sound file and to its switch in the user's settings. The two lookups are
 * independent: isSoundOpen() gives the cue's own switch beside the master switch and leaves
 * combining them to the caller. A new cue needs a case in both.
 */
#include "core/managers/audio/audio_cues_item.h"

namespace mirvex {

std::optional<QString> audioCueFileName(AudioCuesItem cue)
{
    switch (cue) {
    case AudioCuesItem::all:
        return std::nullopt;
    case AudioCuesItem::publicTrade:
        return QStringLiteral("public_sale");
    case AudioCuesItem::partialOrder:
        return QStringLiteral("part-fill");
    case AudioCuesItem::placedOrder:
        return QStringLiteral("limit_order_placed");
    case AudioCuesItem::canceledOrder:
        return QStringLiteral("cancel_order");
    case AudioCuesItem::fullyFilledOrder:
        return QStringLiteral("order_hit");
    case AudioCuesItem::orderbookClick:
        return QStringLiteral("orderbook_click");
    case AudioCuesItem::successfulQuickTrade:
        return QStringLiteral("quick-trade-complete");
    }
    // Reached only by a value outside the enumerators.
    return std::nullopt;
}

std::pair<std::optional<bool>, bool> AudioCuesItemHelpers::isSoundOpen(AudioCuesItem cue,
                                                                       const std::optional<AudioSwitches>& audio)
{
    // Without settings the cue's own switch is unknown, while the master counts as on.
    if (!audio)
        return {std::nullopt, true};
    std::optional<bool> own;
    switch (cue) {
    case AudioCuesItem::all:
        own = audio->all;
        break;
    case AudioCuesItem::publicTrade:
        own = audio->publicTrade;
        break;
    case AudioCuesItem::partialOrder:
        own = audio->orderPartiallyCompleted;
        break;
    case AudioCuesItem::placedOrder:
        own = audio->orderPlaced;
        break;
    case AudioCuesItem::canceledOrder:
        own = audio->orderCanceled;
        break;
    case AudioCuesItem::fullyFilledOrder:
        own = audio->orderCompleted;
        break;
    case AudioCuesItem::orderbookClick:
        own = audio->clickAmounts;
        break;
    case AudioCuesItem::successfulQuickTrade:
        own = audio->quickTradeSuccess;
        break;
    }
    // An unset switch of the cue stays unset, so the caller can tell it from one turned off; only
    // the master defaults to true. For `all` with no value the pair is therefore (nothing, true).
    return {own, audio->all.value_or(true)};
}

} // namespace mirvex
