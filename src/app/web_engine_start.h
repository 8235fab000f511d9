#pragma once

namespace mirvex {

// Readies the chart's browser engine when the build has one; it must run before the application object exists.
// The engine itself is loaded by the chart's browser view when a chart is first shown; without it the chart stays
// on its placeholder.
void startWebEngine();

} // namespace mirvex
