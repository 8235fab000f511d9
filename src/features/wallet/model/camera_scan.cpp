/*
 * Fetches the ICameraScan implementation from its separately loaded library by module name.
 */
#include "features/wallet/model/i_camera_scan.h"

#include "core/base/backend_library.h"

namespace mirvex {

const ICameraScan* cameraScan()
{
    return BackendLibrary::loadOnce<ICameraScan>("mirvex_camera_scan", "Camera and QR decoder");
}

} // namespace mirvex
