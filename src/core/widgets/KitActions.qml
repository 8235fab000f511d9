pragma Singleton
import QtQuick

// Runs an optional callback given as a property: nothing happens when it is not a function.
QtObject {
    function run(action, a, b) {
        if (typeof action === "function")
            return action(a, b);
        return undefined;
    }
}
