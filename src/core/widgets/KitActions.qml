pragma Singleton
import QtQuick

// Runs an optional callback given as a property: nothing happens when it is not a function.
QtObject {
    function run(action: var): var {
        if (typeof action === "function")
            return action();
        return undefined;
    }
    // The same with one value for the callback.
    function runWith(action: var, value: var): var {
        if (typeof action === "function")
            return action(value);
        return undefined;
    }
}
