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
  # Qt.callLater has no type in 6.4 (a QJSValue member of Qt): a handler that calls it runs interpreted.
  [[Property "callLater" is a QJSValue property]]
  [[Could not compile binding for on[A-Za-z]+: Type QtObject of QtObject does not have a property callLater]]
  # 6.4 cannot rule out that a derived type redeclares a member (Qt's own types as ours); newer Qt reads FINAL.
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

set(findings ${coawait_findings})
function(run_qmllint)
  execute_process(COMMAND "${QMLLINT}" --compiler warning ${ARGN} -I "${IMPORT}" -I /usr/lib/x86_64-linux-gnu/qt6/qml
                  OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" "," text "${out}${err}")
  string(REPLACE "\n" ";" lines "${text}")
  set(count ${findings})
  foreach(line IN LISTS lines)
    if(NOT line MATCHES "^Warning: ")
      continue()
    endif()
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
endfunction()

if(files)
  run_qmllint(${files})
endif()
if(compat_files)
  run_qmllint(--import info ${compat_files})
endif()
if(findings GREATER 0)
  message(FATAL_ERROR "qmllint reported ${findings} findings")
endif()
