#pragma once

#include <QObject>
#include <QPointF>
#include <QQmlEngine>
#include <QSizeF>

namespace mirvex {

// Placement of the full-width pop menu for QML.
class PopMenuPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit PopMenuPlacement(QObject* parent = nullptr) : QObject(parent) {}

    // The menu's top-left in overlay coordinates for a menu opened from `point`.
    Q_INVOKABLE [[nodiscard]] QPointF place(const QPointF& point, const QSizeF& overlay, const QSizeF& menu) const;
};

} // namespace mirvex
