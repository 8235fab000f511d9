/*
 * Lets QML place the dropdown's pop-up in two steps: anchorRect first, then popupRect with the
 * anchor it returned.
 */
#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>

namespace mirvex {

// The dropdown search's placement rules for QML (see DropdownSearchLayout).
class DropdownSearchPlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT

public:
    explicit DropdownSearchPlacement(QObject* parent = nullptr) : QObject(parent) {}

    Q_INVOKABLE [[nodiscard]] QRectF anchorRect(const QRectF& field, int optionCount, double rowHeight,
                                                double minPopupWidth, const QSizeF& window, bool rightToLeft) const;
    // The field's own rectangle cannot stand in for the anchor, because the anchor's bottom edge
    // is read as the field's top.
    Q_INVOKABLE [[nodiscard]] QRectF popupRect(const QSizeF& overlay, const QRectF& anchor, double contentHeight,
                                               double unit) const;
};

} // namespace mirvex
