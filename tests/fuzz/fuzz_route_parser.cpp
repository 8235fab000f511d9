// A route path, as the navigation restores it or a link hands it over.
#include "fuzz_support.h"

#include "core/managers/navigation/custom_route_info_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace mirvex;
    const CustomRouteInfoParser parser([] { return ScreenConfig::login(); });
    const ScreenConfig config = parser.parseRouteInformation(fuzz::text(data, size));
    fuzz::check(config.path.startsWith(QLatin1Char('/')), "every route is a path");
    // A parsed route restores to a path that parses to the same route.
    if (const std::optional<QUrl> restored = parser.restoreRouteInformation(config))
        fuzz::check(parser.parseRouteInformation(*restored) == config, "a restored route parses the same");
    return 0;
}
