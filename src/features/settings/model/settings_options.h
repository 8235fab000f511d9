#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace mirvex {

// The settings sections, in tab order.
namespace SettingsOptionsNs {
Q_NAMESPACE
QML_NAMED_ELEMENT(SettingsOptions)
enum Value
{
    Notification,
    Interface,
    Language,
    AudioCue,
    Chat
};
Q_ENUM_NS(Value)
} // namespace SettingsOptionsNs
using SettingsOptions = SettingsOptionsNs::Value;

} // namespace mirvex
