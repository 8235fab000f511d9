#pragma once

#include <QString>

#include <optional>

namespace mirvex {

// The stream's topics, sent and matched by name.
enum class TopicTypes
{
    trade,
    wallet,
    deposit,
    order,
    orderbook,
    usertrade
};
// The action of a pushed message.
enum class TopicAction
{
    partial,
    insert,
    update
};
// The client's operations, sent by name as a frame's "op".
enum class SubscriptionType
{
    subscribe,
    unsubscribe
};

[[nodiscard]] QString topicTypeName(TopicTypes topic);
[[nodiscard]] QString topicActionName(TopicAction action);
[[nodiscard]] std::optional<TopicAction> topicActionFromName(const QString& name);
[[nodiscard]] QString subscriptionTypeName(SubscriptionType type);

struct TopicTypeListExt
{
    // The topic whose name equals the text exactly; nothing for nothing or an unknown name.
    [[nodiscard]] static std::optional<TopicTypes> findByName(const std::optional<QString>& name);
};

} // namespace mirvex
