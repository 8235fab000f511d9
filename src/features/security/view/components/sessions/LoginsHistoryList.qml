import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History
import Mirvex.Security

// The sign-in attempts on the account, newest first, with the status and period filters.
HistoryListWrapper {
    id: root

    listType: HistoryScreenState.Logins
    items: root.screenState.logins
    description: "Historical record of all failed login attempts on your account and their potential origin."
    itemBuilder: Component { LoginHistoryItem {} }
}
