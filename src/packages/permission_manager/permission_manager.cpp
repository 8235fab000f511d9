/*
 * Answers permission questions by asking an OS layer for a status name and translating it into the
 * enum. The desktop layer answers granted to both checks and requests, and logs each call if it
 * has a logger. The manager uses its OS layer without a null test, so one must be given.
 */
#include "packages/permission_manager/permission_manager.h"

#include "core/managers/log/i_log_manager.h"

namespace mirvex {

DesktopOsPermissions::DesktopOsPermissions(std::shared_ptr<ILogManager> log) : m_log(std::move(log)) {}

QCoro::Task<QString> DesktopOsPermissions::status(PermissionTypes type)
{
    if (m_log)
        m_log->lDebug(QStringLiteral("Permission status of ") + permissionTypeName(type) +
                      QStringLiteral(": granted (no prompt on this system)"));
    // Must match a name in the status table exactly, or the manager would read it as undefined.
    co_return QStringLiteral("granted");
}

QCoro::Task<QString> DesktopOsPermissions::request(PermissionTypes type)
{
    if (m_log)
        m_log->lDebug(QStringLiteral("Would ask the system for the ") + permissionTypeName(type) +
                      QStringLiteral(" permission; granted (no prompt on this system)"));
    co_return QStringLiteral("granted");
}

PermissionManagerImpl::PermissionManagerImpl(std::shared_ptr<IOsPermissions> os) : m_os(std::move(os)) {}

QCoro::Task<PermissionStatusTypes> PermissionManagerImpl::checkPermission(PermissionTypes type)
{
    co_return permissionStatusFromPlatform(co_await m_os->status(type));
}

QCoro::Task<PermissionStatusTypes> PermissionManagerImpl::requestPermission(PermissionTypes type)
{
    co_return permissionStatusFromPlatform(co_await m_os->request(type));
}

QCoro::Task<PermissionStatusTypes> PermissionManagerImpl::checkAndRequestPermission(PermissionTypes type)
{
    const PermissionStatusTypes status = co_await checkPermission(type);
    // A granted check returns without a request; a denied one goes on, and the request's answer
    // becomes the result.
    if (status == PermissionStatusTypes::granted)
        co_return status;
    co_return co_await requestPermission(type);
}

} // namespace mirvex
