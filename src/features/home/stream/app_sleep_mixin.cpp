/*
 * Builds the JSON text of a subscription frame and hands it to the channel that the socket holder
 * has at that moment. The short addToSink() only looks up the holder and the log and passes them
 * to the long one, which does the work. No state is kept here, so remembering what is subscribed
 * is left to the caller.
 */
#include "features/home/stream/app_sleep_mixin.h"

#include "core/managers/di/di.h"
#include "core/managers/log/i_log_manager.h"
#include "features/home/stream/stream_socket_holder.h"

#include <boost/json.hpp>

#include <exception>

namespace json = boost::json;

namespace mirvex {

QString AppSleepMixin::sinkMessage(SubscriptionType type, const QList<TopicTypes>& topics,
                                   const std::optional<QString>& pairCode)
{
    json::array args;
    args.reserve(static_cast<std::size_t>(topics.size()));
    // For the pair BTC-USD each topic gets the suffix :btc-usd; with no pair the topic name stands
    // alone.
    const std::optional<QString> pair = pairCode ? std::optional<QString>(pairCode->toLower()) : std::nullopt;
    for (TopicTypes topic : topics) {
        QString arg = topicTypeName(topic);
        if (pair)
            arg += QLatin1Char(':') + *pair;
        args.emplace_back(arg.toStdString());
    }
    json::object frame;
    // boost::json keeps insertion order, so setting op before args fixes the order of the keys in
    // the text.
    frame["op"] = subscriptionTypeName(type).toStdString();
    frame["args"] = std::move(args);
    return QString::fromStdString(json::serialize(frame));
}

void AppSleepMixin::addToSink(SubscriptionType type, const QList<TopicTypes>& topics,
                              const std::optional<QString>& pairCode)
{
    addToSink(DI::safeGetI<StreamSocketHolder>().get(), DI::safeGetI<ILogManager>(), type, topics, pairCode);
}

void AppSleepMixin::addToSink(StreamSocketHolder* holder, const std::shared_ptr<ILogManager>& log,
                              SubscriptionType type, const QList<TopicTypes>& topics,
                              const std::optional<QString>& pairCode)
{
    try {
        SocketChannel* channel = holder ? holder->channel() : nullptr;
        if (!channel)
            return;
        const QString frame = sinkMessage(type, topics, pairCode);
        channel->sendMessage(frame);
        if (log)
            log->lDebug(QStringLiteral("Sink message is added: ") + frame);
    } catch (const std::exception& e) {
        // The error ends here, so the caller gets no sign that the frame was not sent.
        if (log)
            log->lError(QStringLiteral("Error adding to sink"), QString::fromUtf8(e.what()));
    }
}

QList<TopicTypes> AppSleepMixin::homeTopics()
{
    // The order book is not in this list: OrderbookStream subscribes it by itself, for one pair.
    return {TopicTypes::trade, TopicTypes::order, TopicTypes::wallet, TopicTypes::deposit, TopicTypes::usertrade};
}

} // namespace mirvex
