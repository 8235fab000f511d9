# Runs qmllint over every QML file of the app; fails on any warning.
file(GLOB_RECURSE files "${SRC}/*.qml")
if(NOT files)
  return()
endif()
execute_process(COMMAND "${QMLLINT}" -I "${IMPORT}" -I /usr/lib/x86_64-linux-gnu/qt6/qml ${files}
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "qmllint reported problems")
endif()
