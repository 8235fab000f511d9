#include "features/home/model/settings_record.h"

#include "features/home/model/record_support.h"

namespace mirvex {

using namespace records;

namespace {

// A switch that is on unless the answer holds a JSON boolean saying otherwise.
bool onUnlessFalse(const json::object& o, std::string_view key)
{
    return BaseModel::getWithDefault<bool>(BaseModel::field(o, key), true);
}

template <class M> json::value nested(const std::optional<M>& m)
{
    return m ? json::value(m->toJson()) : json::value(nullptr);
}

} // namespace

Chat Chat::fromJson(const json::object& o)
{
    return Chat{read<bool>(o, "set_username")};
}

json::object Chat::toJson() const
{
    json::object o;
    o["set_username"] = toJsonValue(setUsername);
    return o;
}

Risk Risk::fromJson(const json::object& o)
{
    return Risk{read<double>(o, "order_portfolio_percentage"),
                BaseModel::getWithDefault<bool>(BaseModel::field(o, "popup_warning"), false)};
}

json::object Risk::toJson() const
{
    json::object o;
    o["order_portfolio_percentage"] = toJsonValue(orderPortfolioPercentage);
    o["popup_warning"] = popupWarning;
    return o;
}

Audio Audio::fromJson(const json::object& o)
{
    Audio a;
    a.publicTrade = onUnlessFalse(o, "public_trade");
    a.orderCompleted = onUnlessFalse(o, "order_completed");
    a.orderPartiallyCompleted = onUnlessFalse(o, "order_partially_completed");
    a.all = onUnlessFalse(o, "all");
    a.orderPlaced = onUnlessFalse(o, "order_placed");
    a.orderCanceled = onUnlessFalse(o, "order_canceled");
    a.clickAmounts = onUnlessFalse(o, "click_amounts");
    a.getQuoteQuickTrade = onUnlessFalse(o, "get_quote_quick_trade");
    a.quickTradeSuccess = onUnlessFalse(o, "quick_trade_success");
    a.quickTradeTimeout = onUnlessFalse(o, "quick_trade_timeout");
    return a;
}

json::object Audio::toJson() const
{
    json::object o;
    o["public_trade"] = publicTrade;
    o["order_completed"] = orderCompleted;
    o["order_partially_completed"] = orderPartiallyCompleted;
    o["all"] = all;
    o["order_placed"] = orderPlaced;
    o["order_canceled"] = orderCanceled;
    o["click_amounts"] = clickAmounts;
    o["get_quote_quick_trade"] = getQuoteQuickTrade;
    o["quick_trade_success"] = quickTradeSuccess;
    o["quick_trade_timeout"] = quickTradeTimeout;
    return o;
}

Interface Interface::fromJson(const json::object& o)
{
    return Interface{readText(o, "theme"), read<qint64>(o, "order_book_levels")};
}

json::object Interface::toJson() const
{
    json::object o;
    o["theme"] = toJsonValue(theme);
    o["order_book_levels"] = toJsonValue(orderBookLevels);
    return o;
}

NotificationItem NotificationItem::fromJson(const json::object& o)
{
    return NotificationItem{read<bool>(o, "popup_order_completed"), read<bool>(o, "popup_order_confirmation"),
                            read<bool>(o, "popup_order_partially_filled")};
}

json::object NotificationItem::toJson() const
{
    json::object o;
    o["popup_order_completed"] = toJsonValue(popupOrderCompleted);
    o["popup_order_confirmation"] = toJsonValue(popupOrderConfirmation);
    o["popup_order_partially_filled"] = toJsonValue(popupOrderPartiallyFilled);
    return o;
}

Settings Settings::fromJson(const json::object& o)
{
    Settings s;
    s.chat = BaseModel::embeddedModelFromJson(BaseModel::field(o, "chat"), Chat{});
    s.risk = BaseModel::embeddedModelFromJson(BaseModel::field(o, "risk"), Risk{});
    s.audio = BaseModel::embeddedModelFromJson(BaseModel::field(o, "audio"), Audio{});
    s.language = readText(o, "language");
    s.interfaceSettings = BaseModel::embeddedModelFromJson(BaseModel::field(o, "interface"), Interface{});
    s.notification = BaseModel::embeddedModelFromJson(BaseModel::field(o, "notification"), NotificationItem{});
    s.requiresLocalAuth = BaseModel::getWithDefault<bool>(BaseModel::field(o, "requiresLocalAuth"), false);
    return s;
}

json::object Settings::toJson() const
{
    json::object o;
    o["chat"] = nested(chat);
    o["risk"] = nested(risk);
    o["audio"] = nested(audio);
    o["language"] = toJsonValue(language);
    o["interface"] = nested(interfaceSettings);
    o["notification"] = nested(notification);
    o["requiresLocalAuth"] = requiresLocalAuth;
    return o;
}

Settings Settings::copyWith(const Changes& c) const
{
    Settings s;
    const NotificationItem oldN = notification.value_or(NotificationItem{});
    s.notification = NotificationItem{c.completePopup ? c.completePopup : oldN.popupOrderCompleted,
                                      c.confirmPopup ? c.confirmPopup : oldN.popupOrderConfirmation,
                                      c.partialPopup ? c.partialPopup : oldN.popupOrderPartiallyFilled};

    const Audio oldA = audio.value_or(Audio{}); // a missing audio record counts as all switches on
    Audio a;
    a.publicTrade = c.publicTrade.value_or(oldA.publicTrade);
    a.orderCompleted = c.orderCompletedAudio.value_or(oldA.orderCompleted);
    a.orderPartiallyCompleted = c.orderPartiallyCompleted.value_or(oldA.orderPartiallyCompleted);
    a.all = c.all.value_or(oldA.all);
    a.orderPlaced = c.orderPlaced.value_or(oldA.orderPlaced);
    a.orderCanceled = c.orderCanceled.value_or(oldA.orderCanceled);
    a.clickAmounts = c.clickAmounts.value_or(oldA.clickAmounts);
    a.getQuoteQuickTrade = true;
    a.quickTradeSuccess = c.quickTradeSuccess.value_or(oldA.quickTradeSuccess);
    a.quickTradeTimeout = oldA.quickTradeTimeout;
    s.audio = a;

    s.chat = Chat{c.setUsername ? c.setUsername : (chat ? chat->setUsername : std::nullopt)};
    s.interfaceSettings =
        Interface{c.theme ? c.theme : (interfaceSettings ? interfaceSettings->theme : std::nullopt),
                  c.orderBookLevels ? c.orderBookLevels
                                    : (interfaceSettings ? interfaceSettings->orderBookLevels : std::nullopt)};
    s.risk = Risk{c.orderPortfolioPercentage ? c.orderPortfolioPercentage
                                             : (risk ? risk->orderPortfolioPercentage : std::nullopt),
                  risk ? risk->popupWarning : false};
    s.language = c.language ? c.language : language;
    s.requiresLocalAuth = c.requiresLocalAuth.value_or(requiresLocalAuth);
    s.pin = c.pin ? c.pin : pin;
    return s;
}

} // namespace mirvex
