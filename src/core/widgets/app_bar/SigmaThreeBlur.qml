import QtQuick
import Qt5Compat.GraphicalEffects

// A Gaussian blur of sigma 3 (its kernel reaches three sigmas). Its own file so that the effects module, and the
// shader compiler it builds the blur's shaders with (several MiB), are loaded only once a blur is shown.
GaussianBlur {
    deviation: 3
    radius: 9
    samples: 19
}
