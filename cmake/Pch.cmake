# Precompiled headers keep a clean build short on small machines.
option(MIRVEX_PCH "Use precompiled headers" ON)
set(MIRVEX_PCH_HEADER "${CMAKE_SOURCE_DIR}/cmake/pch.h")

# mirvex_pch(<target> [REUSE <other>] [HEADER <file>]): the target gets its own precompiled header (the app's
# by default), or reuses another target's.
function(mirvex_pch target)
  if(NOT MIRVEX_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "REUSE;HEADER" "" ${ARGN})
  if(P_REUSE)
    target_precompile_headers(${target} REUSE_FROM ${P_REUSE})
    return()
  endif()
  if(NOT P_HEADER)
    set(P_HEADER "${MIRVEX_PCH_HEADER}")
  endif()
  target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${P_HEADER}>")
endfunction()
