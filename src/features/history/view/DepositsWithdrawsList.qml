import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// Deposit or withdrawal rows in the list frame.
HistoryListWrapper {
    id: root

    // The rows are built by the paged list of another file, which a bound component may not enter under Qt 6.4,
    // so this one reads the frame's id from the file's scope.
    // qmllint disable unqualified compiler
    itemBuilder: Component {
        DepositWithdrawItem {
            screenState: root.screenState
            listType: root.listType
        }
    }
    // qmllint enable unqualified compiler
}
