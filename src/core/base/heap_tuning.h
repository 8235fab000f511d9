#pragma once

namespace mirvex {

// The stream parses and drops large frames many times a second (order-book partials of hundreds of levels a
// side). With the C library's default the heap shrinks and grows again around each one: every shrink is a system
// call that flushes the address cache of every core, and every growth faults the pages back in. This keeps a few
// MiB of freed heap for the next frame and serves frame-sized blocks from the heap, not from fresh mappings. It
// also caps the number of heaps the threads share.
// Call it first thing, before other threads start.
void keepHeapForStreaming();

} // namespace mirvex
