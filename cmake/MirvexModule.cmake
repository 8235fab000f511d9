# One static QML module per folder set. C++ and QML files are found by glob so a new file needs no CMake edit.
#   mirvex_qml_module(<target> URI <uri> DIRS <dir>... [EXCLUDE <dir>...] [DEPENDS <target>...])
function(mirvex_qml_module target)
  cmake_parse_arguments(M "" "URI" "DIRS;EXCLUDE;DEPENDS" ${ARGN})
  set(cpp)
  set(qml)
  foreach(dir IN LISTS M_DIRS)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
         "${dir}/*.cpp" "${dir}/*.h")
    list(APPEND cpp ${found})
    file(GLOB_RECURSE found_qml CONFIGURE_DEPENDS "${dir}/*.qml")
    list(APPEND qml ${found_qml})
  endforeach()
  foreach(ex IN LISTS M_EXCLUDE)
    list(FILTER cpp EXCLUDE REGEX "^${ex}/")
    list(FILTER qml EXCLUDE REGEX "^${ex}/")
  endforeach()
  set(rel_qml)
  foreach(f IN LISTS qml)
    file(RELATIVE_PATH r "${CMAKE_CURRENT_SOURCE_DIR}" "${f}")
    list(APPEND rel_qml "${r}")
    # Resource path relative to the module's own folder: qrc:/qt/qml/Mirvex/App/Main.qml, not .../app/Main.qml.
    foreach(dir IN LISTS M_DIRS)
      string(FIND "${f}" "${dir}/" pos)
      if(pos EQUAL 0)
        file(RELATIVE_PATH alias "${dir}" "${f}")
        set_source_files_properties("${r}" PROPERTIES QT_RESOURCE_ALIAS "${alias}")
        break()
      endif()
    endforeach()
    file(STRINGS "${f}" singleton REGEX "^pragma Singleton")
    if(singleton)
      set_source_files_properties("${r}" PROPERTIES QT_QML_SINGLETON_TYPE TRUE)
    endif()
  endforeach()
  # The modules this one builds on, all the way down: tooling finds base classes of other modules through them.
  set(dep_uris)
  foreach(dep IN LISTS M_DEPENDS)
    get_property(uris GLOBAL PROPERTY MIRVEX_QML_URIS_${dep})
    list(APPEND dep_uris ${uris})
  endforeach()
  list(REMOVE_DUPLICATES dep_uris)
  set_property(GLOBAL PROPERTY MIRVEX_QML_URIS_${target} ${M_URI} ${dep_uris})
  string(REPLACE "." "/" uri_path "${M_URI}")
  qt_add_library(${target} STATIC)
  mirvex_pch(${target})
  set(qml_arg)
  if(rel_qml)
    set(qml_arg QML_FILES ${rel_qml})
  endif()
  # QML is compiled ahead of time only in release builds; debug builds (tests) load it from resources.
  set(cachegen_arg)
  if(NOT CMAKE_BUILD_TYPE STREQUAL "Release")
    set(cachegen_arg NO_CACHEGEN)
  endif()
  qt_add_qml_module(${target}
    ${cachegen_arg}
    URI ${M_URI}
    VERSION 1.0
    RESOURCE_PREFIX /qt/qml
    OUTPUT_DIRECTORY "${MIRVEX_QML_OUTPUT}/${uri_path}"
    # C++ types derive from Qt Quick's (QQuickItem, QQuickPaintedItem): tooling must see its type info.
    DEPENDENCIES QtQuick ${dep_uris}
    SOURCES ${cpp}
    ${qml_arg}
  )
  target_include_directories(${target} PUBLIC "${CMAKE_SOURCE_DIR}/src")
  # The generated type registrations include QML_ELEMENT headers by bare file name.
  set(header_dirs)
  foreach(f IN LISTS cpp)
    if(f MATCHES "\\.h$")
      get_filename_component(d "${f}" DIRECTORY)
      list(APPEND header_dirs "${d}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES header_dirs)
  target_include_directories(${target} PRIVATE ${header_dirs})
  target_link_libraries(${target} PUBLIC mirvex_deps ${M_DEPENDS})
  set_property(GLOBAL APPEND PROPERTY MIRVEX_QML_MODULES ${target})
endfunction()
