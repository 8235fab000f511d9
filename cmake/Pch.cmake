# Precompiled headers keep a clean build short on small machines.
option(MIRVEX_PCH "Use precompiled headers" ON)
set(MIRVEX_PCH_HEADER "${CMAKE_SOURCE_DIR}/cmake/pch.h")

# The one precompiled header of every target built with the modules' flags (modules, tests, benchmarks, fuzz
# targets): a header costs about as much as compiling a dozen sources, so it is made once, by a target of its own
# that nothing else waits on. GCC takes it only where the flags that shape it match; -Winvalid-pch says where not.
function(mirvex_pch_owner deps)
  add_library(mirvex_pch OBJECT "${CMAKE_SOURCE_DIR}/cmake/pch.cpp")
  target_link_libraries(mirvex_pch PRIVATE ${deps})
  set_target_properties(mirvex_pch PROPERTIES AUTOMOC OFF)
  if(MIRVEX_PCH)
    target_precompile_headers(mirvex_pch PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${MIRVEX_PCH_HEADER}>")
  endif()
endfunction()

# mirvex_pch(<target> [REUSE <other>] [HEADER <file>]): the target reuses the shared precompiled header (or another
# target's), or gets one of its own from HEADER, for targets with flags of their own.
function(mirvex_pch target)
  if(NOT MIRVEX_PCH)
    return()
  endif()
  cmake_parse_arguments(P "" "REUSE;HEADER" "" ${ARGN})
  if(P_HEADER)
    target_precompile_headers(${target} PRIVATE "$<$<COMPILE_LANGUAGE:CXX>:${P_HEADER}>")
    return()
  endif()
  if(NOT P_REUSE)
    set(P_REUSE mirvex_pch)
  endif()
  target_precompile_headers(${target} REUSE_FROM ${P_REUSE})
endfunction()

# mirvex_moc_unit_without_pch(<target>): the target's classes are moc'ed where they are declared (the .moc include
# at the end of each test source), so its moc collection unit is empty or nearly so; loading the precompiled header
# for it alone costs more CPU than compiling it (about 13 s against 0.2 s).
function(mirvex_moc_unit_without_pch target)
  get_target_property(bin ${target} BINARY_DIR)
  set_source_files_properties("${bin}/${target}_autogen/mocs_compilation.cpp" PROPERTIES SKIP_PRECOMPILE_HEADERS ON)
endfunction()
