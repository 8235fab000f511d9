#pragma once

namespace mirvex {

// Starts the chart's browser engine when the build has one. It must run before the application object exists;
// without it the chart stays on its placeholder.
void startWebEngine();

} // namespace mirvex
