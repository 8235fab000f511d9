# Runs qmllint with the QML compiler's checks over every QML file of the app; fails on any warning that is not
# on the list below. The C++ sources' co_await operands are checked here too.
include("${CMAKE_CURRENT_LIST_DIR}/coawait_lint.cmake")
file(GLOB_RECURSE files "${SRC}/*.qml")
if(NOT files)
  if(coawait_findings GREATER 0)
    message(FATAL_ERROR "lint reported ${coawait_findings} findings")
  endif()
  return()
endif()

# Findings of Qt 6.4's QML compiler that no change of the QML source can remove, as regular expressions matched
# inside the warning. Keep the list short and say why.
set(allowed
  # No code for these JavaScript instructions in 6.4 (block-scoped let/const, try/catch, bit operators, instanceof,
  # regular expression literals, calls of a function value): the function runs interpreted.
  [[Instruction "generate_(InitializeBlockDeadTemporalZone|DeadTemporalZoneCheck|PushBlockContext)" not implemented]]
  [[Instruction "generate_(PushCatchContext|SetUnwindHandler|UnwindToLabel)" not implemented]]
  [[Instruction "generate_(BitAnd|BitOr|MoveRegExp|CallValue|CmpInstanceOf|JumpNotUndefined|StoreLocal)" not implemented]]
  # A member of a `var` value (a JavaScript object or array: style maps, paddings, row lists): 6.4 has no type
  # for JavaScript values, and QML 6.4 has no typed declaration for these shapes.
  [[Cannot load property [A-Za-z_]+ from (QVariant of|conversion to QVariant)]]
  # Qt.callLater has no type in 6.4 (a QJSValue member of Qt): a handler or function that calls it runs interpreted.
  [[Property "callLater" is a QJSValue property]]
  [[Could not compile (binding for on[A-Za-z]+|function [A-Za-z_]+): Type QtObject of QtObject does not have a property callLater]]
  # A member of a C++ type that a derived type could redeclare: Qt's own types are declared so, and so are our base
  # classes (the view-model and history bases, the mini chart); every other property of ours says FINAL.
  [[Member [A-Za-z_]+ of .* can be shadowed]]
)

# Debian's Qt5Compat.GraphicalEffects ships without its private type file: files that import it are checked with
# import problems as information only.
set(compat_files)
foreach(f IN LISTS files)
  file(STRINGS "${f}" uses REGEX "^import Qt5Compat\\.GraphicalEffects")
  if(uses)
    list(APPEND compat_files "${f}")
  endif()
endforeach()
if(compat_files)
  list(REMOVE_ITEM files ${compat_files})
endif()

# Qt 6.4's qmllint now and then crashes part-way through the app's files, depending on where its memory lands:
# it runs with address randomisation off where the system allows it, which makes its runs the same every time.
set(launcher)
find_program(SETARCH setarch)
if(SETARCH)
  execute_process(COMMAND "${SETARCH}" -R true RESULT_VARIABLE setarch_result OUTPUT_QUIET ERROR_QUIET)
  if(setarch_result EQUAL 0)
    set(launcher "${SETARCH}" -R)
  endif()
endif()

set(findings ${coawait_findings})
set(raw_warnings 0)
# CMake's lists do not split at a ";" inside square brackets, and a backslash escapes the ";" after it: a source
# excerpt with an unmatched "[" would join every later line into one item and hide the warnings in it. Those
# characters are masked before the output is split into lines and put back in each line.
string(ASCII 1 open_mask)
string(ASCII 2 close_mask)
string(ASCII 3 semicolon_mask)
string(ASCII 4 backslash_mask)
function(run_qmllint)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "" "OPTIONS;FILES")
  execute_process(COMMAND ${launcher} "${QMLLINT}" --compiler warning ${arg_OPTIONS} ${arg_FILES} -I "${IMPORT}"
                          -I /usr/lib/x86_64-linux-gnu/qt6/qml
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  # 0 when clean, 255 with warnings; anything else (a crash) leaves the files after it unchecked.
  if(NOT result MATCHES "^(0|255)$")
    list(LENGTH arg_FILES file_count)
    if(file_count GREATER 1)
      # Each file again on its own, so the crash costs no file its check.
      foreach(f IN LISTS arg_FILES)
        run_qmllint(OPTIONS ${arg_OPTIONS} FILES "${f}")
      endforeach()
      set(findings ${findings} PARENT_SCOPE)
      set(raw_warnings ${raw_warnings} PARENT_SCOPE)
      return()
    endif()
    # The crash follows where qmllint's memory lands: more runs of the one file with randomisation on. A file can
    # crash in one run of five that way, so three runs left about one CI run in a hundred red; ten leave none.
    foreach(attempt RANGE 1 10)
      execute_process(COMMAND "${QMLLINT}" --compiler warning ${arg_OPTIONS} ${arg_FILES} -I "${IMPORT}"
                              -I /usr/lib/x86_64-linux-gnu/qt6/qml
                      RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
      if(result MATCHES "^(0|255)$")
        break()
      endif()
    endforeach()
    if(NOT result MATCHES "^(0|255)$")
      message("qmllint did not finish (${result}) on ${arg_FILES}: its warnings are unknown")
      math(EXPR findings "${findings} + 1")
    endif()
  endif()
  set(text "${out}${err}")
  string(REPLACE "\\" "${backslash_mask}" text "${text}")
  string(REPLACE "[" "${open_mask}" text "${text}")
  string(REPLACE "]" "${close_mask}" text "${text}")
  string(REPLACE ";" "${semicolon_mask}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(count ${findings})
  set(raw ${raw_warnings})
  foreach(masked IN LISTS lines)
    if(NOT masked MATCHES "^Warning: ")
      continue()
    endif()
    math(EXPR raw "${raw} + 1")
    string(REPLACE "${open_mask}" "[" line "${masked}")
    string(REPLACE "${close_mask}" "]" line "${line}")
    string(REPLACE "${semicolon_mask}" ";" line "${line}")
    string(REPLACE "${backslash_mask}" "\\" line "${line}")
    set(known FALSE)
    foreach(allow IN LISTS allowed)
      if(line MATCHES "${allow}")
        set(known TRUE)
        break()
      endif()
    endforeach()
    if(NOT known)
      message("${line}")
      math(EXPR count "${count} + 1")
    endif()
  endforeach()
  set(findings ${count} PARENT_SCOPE)
  set(raw_warnings ${raw} PARENT_SCOPE)
endfunction()

# One qmllint process over every file has crashed part-way through; a few files a process keeps each run small.
set(batch)
foreach(f IN LISTS files)
  list(APPEND batch "${f}")
  list(LENGTH batch batch_size)
  if(batch_size EQUAL 25)
    run_qmllint(FILES ${batch})
    set(batch)
  endif()
endforeach()
if(batch)
  run_qmllint(FILES ${batch})
endif()
if(compat_files)
  run_qmllint(OPTIONS --import info FILES ${compat_files})
endif()
message("qmllint: ${raw_warnings} warnings, ${findings} findings outside the allow-list")
if(findings GREATER 0)
  message(FATAL_ERROR "qmllint reported ${findings} findings")
endif()
