# Mirvex.exe: the Windows program, cross-built in a tree of its own with cmake/mingw-w64.cmake, and its tests:
# one that proves the program links as a Windows GUI program, one that runs it under wine (skipped without wine).
include(ExternalProject)

find_program(MIRVEX_MINGW_CXX NAMES x86_64-w64-mingw32-g++-posix)
if(NOT MIRVEX_MINGW_CXX)
  message(STATUS "mingw-w64 (g++-mingw-w64-x86-64-posix) not found: Mirvex.exe is not built")
  return()
endif()

set(MIRVEX_WINDOWS_DIR "${CMAKE_BINARY_DIR}/windows")
set(windows_args
  "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_SOURCE_DIR}/cmake/mingw-w64.cmake"
  -DCMAKE_BUILD_TYPE=Release)
if(CCACHE_PROGRAM)
  list(APPEND windows_args "-DCMAKE_CXX_COMPILER_LAUNCHER=${CCACHE_PROGRAM}")
endif()
ExternalProject_Add(mirvex_windows
  SOURCE_DIR "${CMAKE_SOURCE_DIR}/src/runner/windows"
  BINARY_DIR "${MIRVEX_WINDOWS_DIR}"
  CMAKE_GENERATOR Ninja
  CMAKE_ARGS ${windows_args}
  # The machine is shared: a small tree needs few jobs.
  BUILD_COMMAND "${CMAKE_COMMAND}" --build "${MIRVEX_WINDOWS_DIR}" --parallel 2
  BUILD_ALWAYS ON
  INSTALL_COMMAND ""
  USES_TERMINAL_BUILD OFF)

if(MIRVEX_BUILD_TESTS)
  set(windows_tests "${CMAKE_SOURCE_DIR}/tests/runner/windows")
  add_test(NAME runner_windows_build
    COMMAND bash "${windows_tests}/check_build.sh" "${MIRVEX_WINDOWS_DIR}")
  add_test(NAME runner_windows_wine
    COMMAND bash "${windows_tests}/run_under_wine.sh" "${MIRVEX_WINDOWS_DIR}" "${CMAKE_BINARY_DIR}/wine-tests"
            "${CMAKE_BINARY_DIR}/screenshots")
  set_tests_properties(runner_windows_wine PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
