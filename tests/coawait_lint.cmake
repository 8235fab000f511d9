# GCC 12 destroys some temporaries of a co_await expression twice (a double free at run time): a lambda or a
# std::function built inside the operand of co_await must be a named local made before it. Fails on each such
# operand in the C++ sources under SRC. Included by the lint test.
file(GLOB_RECURSE cxx_files "${SRC}/*.cpp" "${SRC}/*.h")
set(coawait_findings 0)
foreach(f IN LISTS cxx_files)
  file(READ "${f}" text)
  if(NOT text MATCHES "co_await")
    continue()
  endif()
  # Comments may speak of co_await; only code counts.
  string(REGEX REPLACE "/\\*([^*]|\\*+[^*/])*\\*+/" "" text "${text}")
  string(REGEX REPLACE "//[^\n]*" "" text "${text}")
  # The operand runs to the statement's end; a lambda's introducer (captures, then parameters, a body, `mutable`
  # or a return type) or a std::function inside it is a temporary of the co_await expression.
  string(REGEX MATCHALL "co_await[^;]*(\\[[^];[]*\\][ \t\r\n]*(\\(|{|mutable|->)|std::function[ \t\r\n]*<)"
         hits "${text}")
  foreach(hit IN LISTS hits)
    string(REGEX REPLACE "[ \t\r\n]+" " " shown "${hit}")
    file(RELATIVE_PATH where "${SRC}" "${f}")
    message("Warning: ${where}: a temporary lambda or std::function inside a co_await operand: ${shown}")
    math(EXPR coawait_findings "${coawait_findings} + 1")
  endforeach()
endforeach()
