/*
 * Maps the stream's topics, actions and operations to their wire names and back. The name arrays
 * are indexed by enum value, so their order has to match the enums in the header; at() throws
 * std::out_of_range for a value outside.
 */
#include "core/managers/socket/topic_types.h"

#include <array>

namespace mirvex {

namespace {

constexpr std::array<const char*, 6> kTopics{"trade", "wallet", "deposit", "order", "orderbook", "usertrade"};
constexpr std::array<const char*, 3> kActions{"partial", "insert", "update"};
constexpr std::array<const char*, 2> kSubscriptions{"subscribe", "unsubscribe"};

} // namespace

QString topicTypeName(TopicTypes topic)
{
    return QString::fromLatin1(kTopics.at(static_cast<size_t>(topic)));
}

QString topicActionName(TopicAction action)
{
    return QString::fromLatin1(kActions.at(static_cast<size_t>(action)));
}

std::optional<TopicAction> topicActionFromName(const QString& name)
{
    for (size_t i = 0; i < kActions.size(); ++i) {
        if (name == QLatin1String(kActions.at(i)))
            return static_cast<TopicAction>(i);
    }
    return std::nullopt;
}

QString subscriptionTypeName(SubscriptionType type)
{
    return QString::fromLatin1(kSubscriptions.at(static_cast<size_t>(type)));
}

// The index found is cast straight back to the enum: "orderbook" sits at 4 and gives
// TopicTypes::orderbook. Whole names are compared, so "order" does not match it.
std::optional<TopicTypes> TopicTypeListExt::findByName(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    for (size_t i = 0; i < kTopics.size(); ++i) {
        if (*name == QLatin1String(kTopics.at(i)))
            return static_cast<TopicTypes>(i);
    }
    return std::nullopt;
}

} // namespace mirvex
