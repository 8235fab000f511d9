#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// One entry of the account drawer: its title (a translation key) and its icon, as a kit icon key and as the
// picture that key stands for now. What a press does is the drawer owner's (it reports the entry's index).
struct DrawerItem
{
    Q_GADGET
    QML_VALUE_TYPE(drawerItem)
    Q_PROPERTY(QString title MEMBER title FINAL)
    Q_PROPERTY(QString iconKey MEMBER iconKey FINAL)
    Q_PROPERTY(QString icon MEMBER icon FINAL)

public:
    QString title;
    QString iconKey;
    QString icon;

    bool operator==(const DrawerItem&) const = default;
};

} // namespace mirvex
