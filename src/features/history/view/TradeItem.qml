import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// One trade of the history's trades tab (row 0 is the header).
TableRow {
    columns: [
        { title: "PAIR", role: "pair", weight: 4, share: 20 },
        { title: "TYPE", role: "side", weight: 2, share: 13 },
        { title: "SIZE", role: "size", weight: 3, share: 20 },
        { title: "PRICE", role: "price", weight: 4, share: 20 },
        { title: "AMOUNT", role: "amount", weight: 4, share: 20 },
        { title: "fee", role: "fee", weight: 5, share: 25 },
        { title: "TIME", role: "time", weight: 5, share: 30 }
    ]
}
