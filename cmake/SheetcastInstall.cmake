# Installation of libsheetcast_core for host programs, under any prefix:
#
#   <libdir>/sheetcast_core/libsheetcast_core.so.<version>   the library, with its SONAME link
#   <libdir>/sheetcast_core/Fonts, PlotStyles                 the folders it looks for beside itself
#   <libdir>/libsheetcast_core.so.1                           where the loader finds it by SONAME
#   <libdir>/libsheetcast_core.so                             the link-time name (development)
#   <libdir>/cmake/sheetcast_core/                            find_package(sheetcast_core): sheetcast::core
#   <libdir>/pkgconfig/sheetcast_core.pc                      pkg-config --cflags --libs sheetcast_core
#   <includedir>/sheetcast_core/sheetcast_api.h, export_params.h
#   <bindir>/sheetcast-convert
#
# The library keeps its data in a folder of its own and resolves its real location at run time,
# so the folders are found whichever link the library was loaded through.
# Components: runtime (library and data), development (headers, link name, package files),
# host (sheetcast-convert).
include(GNUInstallDirs)
include(CMakePackageConfigHelpers)

# Debian's multiarch library folder when the compiler names one (lib/x86_64-linux-gnu,
# lib/i386-linux-gnu), so the same paths serve a prefix install and the Debian packages.
if(CMAKE_LIBRARY_ARCHITECTURE)
  set(SHEETCAST_INSTALL_LIBDIR_DEFAULT lib/${CMAKE_LIBRARY_ARCHITECTURE})
else()
  set(SHEETCAST_INSTALL_LIBDIR_DEFAULT ${CMAKE_INSTALL_LIBDIR})
endif()
set(SHEETCAST_INSTALL_LIBDIR ${SHEETCAST_INSTALL_LIBDIR_DEFAULT}
    CACHE STRING "Library folder below the install prefix")
set(SHEETCAST_INSTALL_PRIVATE_DIR ${SHEETCAST_INSTALL_LIBDIR}/sheetcast_core)
set(SHEETCAST_INSTALL_CMAKE_DIR ${SHEETCAST_INSTALL_LIBDIR}/cmake/sheetcast_core)

set(sheetcast_soname libsheetcast_core.so.${PROJECT_VERSION_MAJOR})
set(sheetcast_real_name libsheetcast_core.so.${PROJECT_VERSION})

# The library, its SONAME link and its data folders, side by side.
install(TARGETS sheetcast_core EXPORT sheetcast_core_targets
  LIBRARY DESTINATION ${SHEETCAST_INSTALL_PRIVATE_DIR} COMPONENT runtime NAMELINK_SKIP
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
install(DIRECTORY $<TARGET_FILE_DIR:sheetcast_core>/Fonts
  DESTINATION ${SHEETCAST_INSTALL_PRIVATE_DIR} COMPONENT runtime USE_SOURCE_PERMISSIONS)
install(DIRECTORY $<TARGET_FILE_DIR:sheetcast_core>/PlotStyles
  DESTINATION ${SHEETCAST_INSTALL_PRIVATE_DIR} COMPONENT runtime USE_SOURCE_PERMISSIONS)

# Relative links in the library folder: the loader's SONAME look-up and the linker's -l name.
set(sheetcast_link_dir ${CMAKE_BINARY_DIR}/install-links)
file(MAKE_DIRECTORY ${sheetcast_link_dir})
file(CREATE_LINK sheetcast_core/${sheetcast_real_name} ${sheetcast_link_dir}/${sheetcast_soname} SYMBOLIC)
file(CREATE_LINK ${sheetcast_soname} ${sheetcast_link_dir}/libsheetcast_core.so SYMBOLIC)
install(FILES ${sheetcast_link_dir}/${sheetcast_soname}
  DESTINATION ${SHEETCAST_INSTALL_LIBDIR} COMPONENT runtime)
install(FILES ${sheetcast_link_dir}/libsheetcast_core.so
  DESTINATION ${SHEETCAST_INSTALL_LIBDIR} COMPONENT development)

install(FILES
  ${PROJECT_SOURCE_DIR}/src/sheetcast_core/sheetcast_api.h
  ${PROJECT_SOURCE_DIR}/src/sheetcast_core/export_params.h
  DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/sheetcast_core COMPONENT development)

# find_package(sheetcast_core) -> sheetcast::core
install(EXPORT sheetcast_core_targets NAMESPACE sheetcast::
  FILE sheetcast_core-targets.cmake
  DESTINATION ${SHEETCAST_INSTALL_CMAKE_DIR} COMPONENT development)
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/sheetcast_core-config.cmake.in
  ${CMAKE_BINARY_DIR}/sheetcast_core-config.cmake
  INSTALL_DESTINATION ${SHEETCAST_INSTALL_CMAKE_DIR})
write_basic_package_version_file(${CMAKE_BINARY_DIR}/sheetcast_core-config-version.cmake
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_BINARY_DIR}/sheetcast_core-config.cmake
  ${CMAKE_BINARY_DIR}/sheetcast_core-config-version.cmake
  DESTINATION ${SHEETCAST_INSTALL_CMAKE_DIR} COMPONENT development)

# pkg-config: paths relative to the .pc file, so the file is right under any prefix.
file(RELATIVE_PATH sheetcast_pc_to_prefix
  /root/${SHEETCAST_INSTALL_LIBDIR}/pkgconfig /root)
string(REGEX REPLACE "/$" "" sheetcast_pc_to_prefix "${sheetcast_pc_to_prefix}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/sheetcast_core.pc.in
  ${CMAKE_BINARY_DIR}/sheetcast_core.pc @ONLY)
install(FILES ${CMAKE_BINARY_DIR}/sheetcast_core.pc
  DESTINATION ${SHEETCAST_INSTALL_LIBDIR}/pkgconfig COMPONENT development)

if(TARGET sheetcast-convert)
  file(RELATIVE_PATH sheetcast_bin_to_private
    /root/${CMAKE_INSTALL_BINDIR} /root/${SHEETCAST_INSTALL_PRIVATE_DIR})
  set_target_properties(sheetcast-convert PROPERTIES INSTALL_RPATH "$ORIGIN/${sheetcast_bin_to_private}")
  install(TARGETS sheetcast-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT host)
endif()

include(${PROJECT_SOURCE_DIR}/cmake/SheetcastPackaging.cmake)
