# cpack: a .deb for Debian 12. Its Depends are the shared libraries' packages (dpkg-shlibdeps) and the Qt plug-ins
# and QML modules of scripts/debian/runtime-packages. Configure with -DCMAKE_INSTALL_PREFIX=/usr (scripts/package).
file(STRINGS "${CMAKE_SOURCE_DIR}/scripts/debian/runtime-packages" runtime_packages REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${CMAKE_SOURCE_DIR}/scripts/debian/runtime-packages")
list(JOIN runtime_packages ", " runtime_depends)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME mirvex)
set(CPACK_PACKAGE_VENDOR "Mirvex")
set(CPACK_PACKAGE_CONTACT "Mirvex <support@mirvex.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Desktop client for cryptocurrency exchanges")
set(CPACK_PACKAGE_DESCRIPTION
    "Buy, sell and hold digital assets on an exchange from the desktop: quick trade, the pro-trade view with the live order book and charts, deposits, withdrawals and two-factor security.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://mirvex.example/")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION net)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS "${CMAKE_BINARY_DIR}/src")
set(CPACK_DEBIAN_PACKAGE_DEPENDS "${runtime_depends}")
# The keychain that keeps the session key talks to a Secret Service; desktops bring one of their own.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "gnome-keyring | kwalletmanager")
# The environment file holds the operator's exchange: an upgrade keeps their edits.
set(conffiles "${CMAKE_BINARY_DIR}/debian/conffiles")
file(WRITE "${conffiles}" "${CMAKE_INSTALL_PREFIX}/${MIRVEX_INSTALL_DATADIR}/assets/.env\n")
set(CPACK_DEBIAN_PACKAGE_CONTROL_EXTRA "${conffiles}")
set(CPACK_STRIP_FILES ON)
include(CPack)
