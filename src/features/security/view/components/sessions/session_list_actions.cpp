/*
 * Opens the revoke confirmation for a session id from QML, ignoring values that do not convert to
 * an integer.
 */
#include "features/security/view/components/sessions/session_list_actions.h"

#include "features/security/view/security_dialogs.h"

namespace mirvex {

void SessionListActions::revoke(const QVariant& id)
{
    bool ok = false;
    const qint64 value = id.toLongLong(&ok);
    if (ok)
        SecurityDialogs::revokeSession(value);
}

} // namespace mirvex
