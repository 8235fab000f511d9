import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// Deposit or withdrawal rows in the list frame.
HistoryListWrapper {
    id: root

    itemBuilder: Component {
        DepositWithdrawItem {
            screenState: root.screenState
            listType: root.listType
        }
    }
}
