#pragma once

#include "core/managers/socket/topic_types.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace mirvex {

class ILogManager;
class StreamSocketHolder;

// The client's subscription frames: built here and nowhere else, and sent through the held socket.
class AppSleepMixin
{
public:
    // {"op":"<type>","args":["<topic>" or "<topic>:<pair in lower case>", ...]}, compact, keys in this order.
    [[nodiscard]] static QString sinkMessage(SubscriptionType type, const QList<TopicTypes>& topics,
                                             const std::optional<QString>& pairCode = std::nullopt);
    // Sends the frame when a channel is held; nothing is sent or logged otherwise. Never throws.
    static void addToSink(SubscriptionType type, const QList<TopicTypes>& topics,
                          const std::optional<QString>& pairCode = std::nullopt);
    // The same with an explicit holder and log (tests, and callers that hold them already).
    static void addToSink(StreamSocketHolder* holder, const std::shared_ptr<ILogManager>& log, SubscriptionType type,
                          const QList<TopicTypes>& topics, const std::optional<QString>& pairCode = std::nullopt);

    // The home screen's topics, in the order they are subscribed.
    [[nodiscard]] static QList<TopicTypes> homeTopics();
};

} // namespace mirvex
