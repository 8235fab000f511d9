import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Security

// The account's active sessions, newest sign-in first, each with its revoke link.
HistoryListWrapper {
    id: root

    listType: HistoryScreenState.Sessions
    items: root.screenState.sessions
    description: "Below are your account's active sessions. To end an active session, click \"Revoke\" and it will log that session out."
    showFilters: false
    itemBuilder: Component { SessionItem {} }
}
