# Addresses and identifiers that differ between builds. Override with -D<NAME>=...
set(MINIHUB_BUNDLE_ID "com.tessarostudio.minihub" CACHE STRING "Package identifier of the app")
set(MINIHUB_APP_VERSION "${PROJECT_VERSION}" CACHE STRING "App version compared by the ad configuration's hide-ads rule")
set(MINIHUB_CONFIG_SERVER "" CACHE STRING "Base address of the ad configuration server (empty: none, the built-in configuration is used)")
set(MINIHUB_STORE_BASE "https://play.example.com" CACHE STRING "Base address of the app store pages")
set(MINIHUB_DEVELOPER_ID "Tessaro+Studio" CACHE STRING "Publisher account name on the store")
set(MINIHUB_PRIVACY_URL "https://tessarostudio.example.com/privacy" CACHE STRING "Privacy policy address")
set(MINIHUB_PROMO_URL_1 "https://play.example.com/store/apps/details?id=com.tessarostudio.bubblegarden" CACHE STRING "Cross-promoted app 1")
set(MINIHUB_PROMO_URL_2 "https://play.example.com/store/apps/details?id=com.tessarostudio.tinychef" CACHE STRING "Cross-promoted app 2")
set(MINIHUB_PROMO_URL_3 "https://play.example.com/store/apps/details?id=com.tessarostudio.rockethop" CACHE STRING "Cross-promoted app 3")
# Where the game is installed (Debian keeps games in /usr/games) and where it finds its data: the
# data folder relative to the game's folder, so that a moved install prefix still works.
include(GNUInstallDirs)
set(MINIHUB_INSTALL_GAMESDIR "games" CACHE STRING "Folder of the installed game and simulator, under the prefix")
set(MINIHUB_INSTALL_DATADIR "${CMAKE_INSTALL_DATADIR}/minihub")
file(RELATIVE_PATH MINIHUB_DATA_FROM_BIN "/prefix/${MINIHUB_INSTALL_GAMESDIR}" "/prefix/${MINIHUB_INSTALL_DATADIR}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/build_settings.h.in ${PROJECT_BINARY_DIR}/generated/build_settings.h @ONLY)
add_library(minihub_build_settings INTERFACE)
target_include_directories(minihub_build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)

# The version the programs print for --version: the project version and, in a git checkout, the
# git description, refreshed at every build.
add_custom_target(minihub_version_header
  COMMAND ${CMAKE_COMMAND} -DVERSION=${PROJECT_VERSION} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
    -DOUT=${PROJECT_BINARY_DIR}/generated/version/minihub_version.h -P ${PROJECT_SOURCE_DIR}/cmake/GitVersion.cmake
  BYPRODUCTS ${PROJECT_BINARY_DIR}/generated/version/minihub_version.h
  COMMENT "" VERBATIM)
add_library(minihub_version INTERFACE)
target_include_directories(minihub_version INTERFACE ${PROJECT_BINARY_DIR}/generated/version)
add_dependencies(minihub_version minihub_version_header)
