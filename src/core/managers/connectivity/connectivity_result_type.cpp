/*
 * Turns platform kind names into connection kinds, judges whether a list of kinds counts as
 * connected, and renders kinds as text. The strings in connectivityResultTypeName serve both
 * directions: the text functions print them and toConnectivityResultList matches against them, so
 * changing one changes parsing too. The subscription at the end connects a listener to later lists
 * and, if something was already published, queues a replay of the last one. Its two lambdas share
 * one state object so that the replay never follows a newer list.
 */
#include "core/managers/connectivity/i_connectivity_manager.h"

#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <memory>

namespace mirvex {

bool hasConnection(const QList<ConnectivityResultType>& kinds)
{
    // A none entry outweighs the rest, so [wifi, none] is not connected. Neither is [bluetooth]
    // nor an empty list, as nothing in them matches the test below.
    if (kinds.contains(ConnectivityResultType::none))
        return false;
    return std::any_of(kinds.begin(), kinds.end(), [](ConnectivityResultType k) {
        return k == ConnectivityResultType::mobile || k == ConnectivityResultType::wifi ||
               k == ConnectivityResultType::ethernet || k == ConnectivityResultType::vpn ||
               k == ConnectivityResultType::other;
    });
}

QString connectivityResultTypeName(ConnectivityResultType type)
{
    switch (type) {
    case ConnectivityResultType::bluetooth:
        return QStringLiteral("bluetooth");
    case ConnectivityResultType::wifi:
        return QStringLiteral("wifi");
    case ConnectivityResultType::ethernet:
        return QStringLiteral("ethernet");
    case ConnectivityResultType::mobile:
        return QStringLiteral("mobile");
    case ConnectivityResultType::none:
        return QStringLiteral("none");
    case ConnectivityResultType::vpn:
        return QStringLiteral("vpn");
    case ConnectivityResultType::other:
        return QStringLiteral("other");
    }
    return QStringLiteral("other");
}

QString connectivityResultTypeToString(ConnectivityResultType type)
{
    return QStringLiteral("ConnectivityResultType.") + connectivityResultTypeName(type);
}

QString connectivityListText(const QList<ConnectivityResultType>& kinds)
{
    QStringList parts;
    for (ConnectivityResultType k : kinds)
        parts << connectivityResultTypeToString(k);
    return QLatin1Char('[') + parts.join(QStringLiteral(", ")) + QLatin1Char(']');
}

QList<ConnectivityResultType> toConnectivityResultList(const QStringList& platformKinds)
{
    static const QList<ConnectivityResultType> all{ConnectivityResultType::bluetooth, ConnectivityResultType::wifi,
                                                   ConnectivityResultType::ethernet,  ConnectivityResultType::mobile,
                                                   ConnectivityResultType::none,      ConnectivityResultType::vpn,
                                                   ConnectivityResultType::other};
    QList<ConnectivityResultType> out;
    for (const QString& name : platformKinds) {
        auto it = std::find_if(all.begin(), all.end(),
                               [&](ConnectivityResultType k) { return connectivityResultTypeName(k) == name; });
        // An unknown name still takes its place, so the result is as long as the input: "wifi",
        // "abc" gives [wifi, other].
        out << (it != all.end() ? *it : ConnectivityResultType::other);
    }
    return out;
}

bool sameConnectivityKinds(QList<ConnectivityResultType> a, QList<ConnectivityResultType> b)
{
    if (a.size() != b.size())
        return false;
    // The parameters are copies, so sorting leaves the callers' lists alone. Duplicates count:
    // [wifi, wifi] differs from [wifi].
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

QMetaObject::Connection IConnectivityManager::monitorConnection(QObject* context, Listener listener)
{
    struct State
    {
        bool delivered = false;
        QMetaObject::Connection connection;
    };
    // Held by both lambdas, since each can run after this call has returned.
    auto state = std::make_shared<State>();
    state->connection = connect(this, &IConnectivityManager::connectionChanged, context,
                                [state, listener](const QList<ConnectivityResultType>& kinds) {
                                    state->delivered = true;
                                    listener(kinds);
                                });
    if (hasPublished()) {
        QPointer<IConnectivityManager> self(this);
        QTimer::singleShot(0, context, [state, listener, self] {
            // The manager may be destroyed, a newer list delivered or the listener disconnected
            // before the event loop gets here; each of these cancels the replay.
            if (!self || state->delivered || !state->connection)
                return;
            state->delivered = true;
            listener(self->lastKinds());
        });
    }
    return state->connection;
}

} // namespace mirvex
