#include "qml_plugins.h"
#include "test_base.h"

namespace mirvex::test {

void importQmlModules()
{
    // The static plugin registrations live in this file; calling this pulls it into the test binary.
}

} // namespace mirvex::test
