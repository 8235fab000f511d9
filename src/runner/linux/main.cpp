/*
 * Starts the engine for the "data" folder, opens its window and runs the event loop until the
 * window is gone.
 */
#include "runner/engine_api.h"
#include "runner/engine_project.h"

#include <string>
#include <vector>

namespace {

constexpr int kOriginX = 10;
constexpr int kOriginY = 10;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;

} // namespace

int main(int argc, char** argv)
{
    // The app takes the arguments without the program name; Linux hands them over as UTF-8 bytes already.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    mirvex::runner::EngineProject project("data");
    project.setEntrypointArguments(std::move(arguments));

    // The view points into the project's strings, so the arguments must be set before this call.
    MxViewController* controller = MxViewControllerCreate(kWidth, kHeight, project.view());
    int exitCode = 1;
    // The checks stop at the first failure, leaving the exit code at 1; the controller is
    // destroyed either way.
    if (MxViewControllerHasEngine(controller) &&
        MxViewControllerOpenWindow(controller, "MIRVEX", kOriginX, kOriginY, kWidth, kHeight) &&
        MxViewControllerHasView(controller)) {
        MxViewControllerRunLoop(controller);
        exitCode = 0;
    }
    MxViewControllerDestroy(controller);
    return exitCode;
}
