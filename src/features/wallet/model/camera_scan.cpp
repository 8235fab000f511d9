#include "features/wallet/model/i_camera_scan.h"

#include "core/base/backend_library.h"

#include <cstdio>

namespace mirvex {

const ICameraScan* cameraScan()
{
    static const ICameraScan* const loaded = [] {
        QString failure;
        const ICameraScan* out =
            BackendLibrary::make<ICameraScan>("mirvex_camera_scan", "mirvex_camera_scan", &failure);
        if (out == nullptr)
            std::fprintf(stderr, "Camera and QR decoder unavailable: %s\n", qPrintable(failure));
        return out;
    }();
    return loaded;
}

} // namespace mirvex
