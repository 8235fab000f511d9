#pragma once

#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The mobile bottom bar's items in bar order (account, markets, quick trade, wallet, more): {icon, label, subTabs}.
class BottomBarItems : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList items READ items CONSTANT FINAL)
public:
    explicit BottomBarItems(QObject* parent = nullptr) : QObject(parent) {}
    [[nodiscard]] static QVariantList items();
};

} // namespace mirvex
