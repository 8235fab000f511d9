/*
 * Maps the nested settings records to and from JSON and builds changed copies of them. Each record
 * pairs its keys with its members in one static table, and its fromJson and toJson both run on
 * that table, so a key is spelled once for both directions. The Settings table ties in the five
 * smaller records as nested entries. copyWith does not use the tables: it lays a set of optional
 * changes over the current values and returns a new Settings.
 */
#include "features/home/model/settings_record.h"

#include "features/home/model/record_support.h"

namespace mirvex {

using namespace records;

namespace {

// A switch that is on unless the answer holds a JSON boolean saying otherwise.
bool onUnlessFalse(const json::value& v)
{
    return BaseModel::getWithDefault<bool>(v, true);
}

} // namespace

// The table is a function-local static, so it is built on the first call, once even with several
// threads, and later calls return the same object. The other records work the same way.
const FieldTable<Chat>& Chat::fields()
{
    using T = Chat;
    static const FieldTable<T> table{field(0, "set_username", &T::setUsername)};
    return table;
}

Chat Chat::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Chat::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<Risk>& Risk::fields()
{
    using T = Risk;
    // In these records the plain bool members are marked required() and the optional ones are not.
    // Keep to that split when adding a member.
    static const FieldTable<T> table{
        field(0, "order_portfolio_percentage", &T::orderPortfolioPercentage),
        field(1, "popup_warning", &T::popupWarning).required(),
    };
    return table;
}

Risk Risk::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Risk::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<Audio>& Audio::fields()
{
    using T = Audio;
    // Each switch is read through onUnlessFalse, which agrees with the true defaults in the
    // struct. A new switch needs both to behave like the others.
    static const FieldTable<T> table{
        field(0, "public_trade", &T::publicTrade).from(&onUnlessFalse).required(),
        field(1, "order_completed", &T::orderCompleted).from(&onUnlessFalse).required(),
        field(2, "order_partially_completed", &T::orderPartiallyCompleted).from(&onUnlessFalse).required(),
        field(3, "all", &T::all).from(&onUnlessFalse).required(),
        field(4, "order_placed", &T::orderPlaced).from(&onUnlessFalse).required(),
        field(5, "order_canceled", &T::orderCanceled).from(&onUnlessFalse).required(),
        field(6, "click_amounts", &T::clickAmounts).from(&onUnlessFalse).required(),
        field(7, "get_quote_quick_trade", &T::getQuoteQuickTrade).from(&onUnlessFalse).required(),
        field(8, "quick_trade_success", &T::quickTradeSuccess).from(&onUnlessFalse).required(),
        field(9, "quick_trade_timeout", &T::quickTradeTimeout).from(&onUnlessFalse).required(),
    };
    return table;
}

Audio Audio::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Audio::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<Interface>& Interface::fields()
{
    using T = Interface;
    static const FieldTable<T> table{field(0, "theme", &T::theme), field(1, "order_book_levels", &T::orderBookLevels)};
    return table;
}

Interface Interface::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Interface::toJson() const
{
    return fields().toJson(*this);
}

const FieldTable<NotificationItem>& NotificationItem::fields()
{
    using T = NotificationItem;
    static const FieldTable<T> table{
        field(0, "popup_order_completed", &T::popupOrderCompleted),
        field(1, "popup_order_confirmation", &T::popupOrderConfirmation),
        field(2, "popup_order_partially_filled", &T::popupOrderPartiallyFilled),
    };
    return table;
}

NotificationItem NotificationItem::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object NotificationItem::toJson() const
{
    return fields().toJson(*this);
}

// The PIN is kept in the store only, never in the JSON form.
const FieldTable<Settings>& Settings::fields()
{
    using T = Settings;
    // The keys do not all follow the member names: "interface" fills interfaceSettings, and
    // "requiresLocalAuth" is in camel case. Renaming a member is harmless, but changing a string
    // changes the JSON.
    static const FieldTable<T> table{
        nested(0, "chat", &T::chat),
        nested(1, "risk", &T::risk),
        nested(2, "audio", &T::audio),
        field(3, "language", &T::language),
        nested(4, "interface", &T::interfaceSettings),
        nested(5, "notification", &T::notification),
        field(6, "requiresLocalAuth", &T::requiresLocalAuth).required(),
        field(7, {}, &T::pin),
    };
    return table;
}

Settings Settings::fromJson(const json::object& o)
{
    return fields().fromJson(o);
}

json::object Settings::toJson() const
{
    return fields().toJson(*this);
}

Settings Settings::copyWith(const Changes& c) const
{
    // The copy starts from a default Settings, not from *this, so a member added to the struct
    // must be carried over here or it falls back to its default in the copy.
    Settings s;
    const NotificationItem oldN = notification.value_or(NotificationItem{});
    // The conditions test whether a change is present, not its value, so a change to false still
    // wins over an old true. The three values are matched to members by position and share one
    // type, so a swapped pair would compile unnoticed.
    s.notification = NotificationItem{c.completePopup ? c.completePopup : oldN.popupOrderCompleted,
                                      c.confirmPopup ? c.confirmPopup : oldN.popupOrderConfirmation,
                                      c.partialPopup ? c.partialPopup : oldN.popupOrderPartiallyFilled};

    const Audio oldA = audio.value_or(Audio{}); // a missing audio record counts as all switches on
    Audio a;
    // The audio members are plain bools, so value_or settles each one: the change if there is one,
    // else the old switch.
    a.publicTrade = c.publicTrade.value_or(oldA.publicTrade);
    a.orderCompleted = c.orderCompletedAudio.value_or(oldA.orderCompleted);
    a.orderPartiallyCompleted = c.orderPartiallyCompleted.value_or(oldA.orderPartiallyCompleted);
    a.all = c.all.value_or(oldA.all);
    a.orderPlaced = c.orderPlaced.value_or(oldA.orderPlaced);
    a.orderCanceled = c.orderCanceled.value_or(oldA.orderCanceled);
    a.clickAmounts = c.clickAmounts.value_or(oldA.clickAmounts);
    a.getQuoteQuickTrade = true;
    a.quickTradeSuccess = c.quickTradeSuccess.value_or(oldA.quickTradeSuccess);
    // Changes has no entry for this switch, so the copy can only carry the old value on.
    a.quickTradeTimeout = oldA.quickTradeTimeout;
    s.audio = a;

    // Three steps: the change, else the value in the old record, else empty when there is no old
    // record. The interface and risk values below are chosen the same way.
    s.chat = Chat{c.setUsername ? c.setUsername : (chat ? chat->setUsername : std::nullopt)};
    s.interfaceSettings =
        Interface{c.theme ? c.theme : (interfaceSettings ? interfaceSettings->theme : std::nullopt),
                  c.orderBookLevels ? c.orderBookLevels
                                    : (interfaceSettings ? interfaceSettings->orderBookLevels : std::nullopt)};
    // popupWarning has no entry in Changes either. It is carried over, or false without an old
    // risk record, as in a default Risk.
    s.risk = Risk{c.orderPortfolioPercentage ? c.orderPortfolioPercentage
                                             : (risk ? risk->orderPortfolioPercentage : std::nullopt),
                  risk ? risk->popupWarning : false};
    s.language = c.language ? c.language : language;
    s.requiresLocalAuth = c.requiresLocalAuth.value_or(requiresLocalAuth);
    // An absent change keeps the current value, so this method can replace the PIN verifier but
    // cannot remove it.
    s.pin = c.pin ? c.pin : pin;
    return s;
}

} // namespace mirvex
