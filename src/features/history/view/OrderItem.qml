import QtQuick
import Mirvex.Core
import Mirvex.Widgets
import Mirvex.History

// One order of the history's orders tab (row 0 is the header).
TableRow {
    columns: [
        { title: "PAIR", role: "pair", weight: 4, share: 23.5 },
        { title: "TYPE", role: "type", weight: 2, share: 13 },
        { title: "SIDE", role: "side", weight: 2, share: 13 },
        { title: "SIZE", role: "size", weight: 4, share: 20 },
        { title: "PRICE", role: "price", weight: 4, share: 20 },
        { title: "AVERAGE", role: "average", weight: 4, share: 20 },
        { title: "AMOUNT", role: "amount", weight: 4, share: 20 },
        { title: " ", role: "filled", weight: 4, share: 22.5, raw: true },
        { title: "status", role: "status", weight: 2, share: 15 },
        { title: "TIME", role: "time", weight: 5, share: 30 }
    ]
}
