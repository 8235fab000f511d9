# cmake --install: the program, its library and back-ends, its environment file and fonts, the desktop entry, the
# AppStream metainfo and the application icon. The QML modules, translations, sounds and icon sets are built into
# the library's resources, so they come with it.
set(MIRVEX_APP_ID "example.mirvex.Mirvex")

set_target_properties(mirvex PROPERTIES INSTALL_RPATH "$ORIGIN/${MIRVEX_LIB_FROM_PROGRAM}")
# The back-ends are loaded from the library's own folder.
set_target_properties(app mirvex_sound_output mirvex_phone_plans mirvex_camera_scan PROPERTIES INSTALL_RPATH "")
install(TARGETS mirvex RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(TARGETS app mirvex_sound_output mirvex_phone_plans mirvex_camera_scan LIBRARY DESTINATION "${MIRVEX_INSTALL_LIBDIR}")

# The environment file the operator edits: their exchange's hosts, links and texts.
install(FILES "${CMAKE_SOURCE_DIR}/assets/.env" DESTINATION "${MIRVEX_INSTALL_DATADIR}/assets")

# The weights the screens load (scripts/setup puts them in the build's font folder).
set(MIRVEX_FONT_FILES Raleway-Regular Raleway-SemiBold Raleway-Bold Raleway-Black OpenSans-Regular OpenSans-Semibold
                      OpenSans-Bold)
foreach(font IN LISTS MIRVEX_FONT_FILES)
  set(file "${CMAKE_BINARY_DIR}/fonts/${font}.ttf")
  if(EXISTS "${file}")
    install(FILES "${file}" DESTINATION "${MIRVEX_INSTALL_DATADIR}/fonts")
  else()
    message(WARNING "${file} is missing: run scripts/setup; the installed program will fall back to the system font")
  endif()
endforeach()

set(linux_dir "${CMAKE_SOURCE_DIR}/dist/linux")
install(FILES "${linux_dir}/${MIRVEX_APP_ID}.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${linux_dir}/${MIRVEX_APP_ID}.metainfo.xml" DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The application icon: the drawing, and bitmaps at the sizes desktops and menus ask for.
install(FILES "${linux_dir}/mirvex.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
        RENAME "${MIRVEX_APP_ID}.svg")
set(icon_pngs)
foreach(size IN ITEMS 16 22 24 32 48 64 128 256 512)
  set(png "${CMAKE_BINARY_DIR}/app-icon/${size}x${size}/${MIRVEX_APP_ID}.png")
  add_custom_command(OUTPUT "${png}"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${CMAKE_BINARY_DIR}/app-icon/${size}x${size}"
    COMMAND mirvex_asset_raster "${linux_dir}/mirvex.svg" "${png}" ${size} ${size}
    DEPENDS "${linux_dir}/mirvex.svg" mirvex_asset_raster
    VERBATIM)
  list(APPEND icon_pngs "${png}")
  install(FILES "${png}" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps")
endforeach()
add_custom_target(mirvex_app_icons ALL DEPENDS ${icon_pngs})

include(cmake/Package.cmake)
