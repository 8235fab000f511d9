/*
 * Filters a box's change signal by key; the connection ends when either the box or the listener is
 * destroyed.
 */
#include "local_manager.h"

namespace mirvex {

BoxListenable::BoxListenable(Box* box, QStringList keys, QObject* parent) : QObject(parent), m_keys(std::move(keys))
{
    connect(box, &Box::entryChanged, this, [this](const QString& key) {
        if (m_keys.contains(key))
            Q_EMIT changed();
    });
}

} // namespace mirvex
