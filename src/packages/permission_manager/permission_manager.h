#pragma once

#include "packages/permission_manager/permission_types.h"

#include <QString>

#include <QCoro/QCoroTask>

#include <memory>

namespace mirvex {

class ILogManager;

// The OS side of permissions: answers with the platform's status names.
class IOsPermissions
{
public:
    virtual ~IOsPermissions() = default;
    virtual QCoro::Task<QString> status(PermissionTypes type) = 0;
    virtual QCoro::Task<QString> request(PermissionTypes type) = 0;
};

// Desktop systems have no permission prompt for notifications: granted, and the call is logged.
class DesktopOsPermissions : public IOsPermissions
{
public:
    explicit DesktopOsPermissions(std::shared_ptr<ILogManager> log);
    QCoro::Task<QString> status(PermissionTypes type) override;
    QCoro::Task<QString> request(PermissionTypes type) override;

private:
    std::shared_ptr<ILogManager> m_log;
};

class IPermissionManager
{
public:
    virtual ~IPermissionManager() = default;
    virtual QCoro::Task<PermissionStatusTypes> checkPermission(PermissionTypes type) = 0;
    virtual QCoro::Task<PermissionStatusTypes> requestPermission(PermissionTypes type) = 0;
    // Checks; when not granted, requests and gives the request's result.
    virtual QCoro::Task<PermissionStatusTypes> checkAndRequestPermission(PermissionTypes type) = 0;
};

class PermissionManagerImpl : public IPermissionManager
{
public:
    explicit PermissionManagerImpl(std::shared_ptr<IOsPermissions> os);
    QCoro::Task<PermissionStatusTypes> checkPermission(PermissionTypes type) override;
    QCoro::Task<PermissionStatusTypes> requestPermission(PermissionTypes type) override;
    QCoro::Task<PermissionStatusTypes> checkAndRequestPermission(PermissionTypes type) override;

private:
    std::shared_ptr<IOsPermissions> m_os;
};

} // namespace mirvex
