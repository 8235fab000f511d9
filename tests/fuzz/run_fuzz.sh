#!/usr/bin/env bash
# Runs one fuzz target of the clang build (build-fuzz/) for a while:
#   tests/fuzz/run_fuzz.sh <reader> <seconds>
# The repo's corpus seeds a working corpus under build-fuzz/fuzz-work/<reader>/ that grows across runs; a crash,
# leak, time-out or sanitizer report leaves its input in build-fuzz/fuzz-work/<reader>-artifacts/. The last line
# of the log carries the run's executions and corpus size.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
reader="$1"
seconds="$2"
build="${MIRVEX_FUZZ_BUILD_DIR:-$here/build-fuzz}"
work="$build/fuzz-work/$reader"
artifacts="$build/fuzz-work/$reader-artifacts"
mkdir -p "$work" "$artifacts"
export QT_QPA_PLATFORM=offscreen
# Leaks count as faults; Qt's and the system's process-long allocations are suppressed as in scripts/sanitize.
export LSAN_OPTIONS="suppressions=$here/scripts/sanitize-leaks.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$here/scripts/sanitize-ub.supp"
# The allocator's periodic hand-back of freed memory to the system, and the recycling of a large quarantine, can
# stall one input past the time-out on a loaded machine: the first is off and the quarantine small, so that a
# time-out means our code.
export ASAN_OPTIONS="detect_leaks=1:allocator_release_to_os_interval_ms=-1:quarantine_size_mb=64"
exec "$build/tests/fuzz/fuzz_$reader" "$work" "$here/tests/fuzz/corpus/$reader" \
  -max_total_time="$seconds" -timeout="${MIRVEX_FUZZ_TIMEOUT:-1}" -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
  -artifact_prefix="$artifacts/"
