#pragma once

#include "core/managers/di/di.h"

#include <QString>

#include <QCoro/QCoroTask>

namespace mirvex {

// Compares a typed PIN with the stored local PIN; the sign-in side registers it.
class ILocalPinCheck
{
public:
    virtual ~ILocalPinCheck() = default;
    // False when no PIN is stored, whatever the text.
    virtual QCoro::Task<bool> checkPin(QString text) = 0;
};

} // namespace mirvex

MIRVEX_DI_NAME(mirvex::ILocalPinCheck)
