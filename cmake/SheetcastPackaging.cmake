# Debian packages (cpack -G DEB in the build tree):
#   libsheetcast-core1       the library with its Fonts and PlotStyles folders; depends on the
#                            Debian packages of its run-time libraries and of the fonts the font
#                            map points to (the Fonts folder links to them, it holds no copies)
#   libsheetcast-core-dev    headers, link name, CMake and pkg-config files
#   sheetcast-convert        the command-line host
# The architecture follows the build: amd64, or i386 for the 32-bit build.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sheetcast-core)
set(CPACK_PACKAGE_VENDOR "sheetcast maintainers")
set(CPACK_PACKAGE_CONTACT "sheetcast maintainers <maintainers@users.noreply.c-seed-39639141.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts DWG and DXF drawings into PDF documents")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR}/packages)

if(CMAKE_SIZEOF_VOID_P EQUAL 4)
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE i386)
else()
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE amd64)
endif()

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL runtime development host)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libsheetcast-core${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-liberation, fonts-wqy-microhei")
set(CPACK_COMPONENT_RUNTIME_DESCRIPTION
  "Converts DWG and DXF drawings into PDF documents: shared library, font map and plot-style folder")

set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_NAME libsheetcast-core-dev)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "libsheetcast-core${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION})")
set(CPACK_COMPONENT_DEVELOPMENT_DESCRIPTION
  "Converts DWG and DXF drawings into PDF documents: headers, CMake package and pkg-config file")

set(CPACK_DEBIAN_HOST_PACKAGE_NAME sheetcast-convert)
set(CPACK_DEBIAN_HOST_PACKAGE_SECTION graphics)
# The host needs only the library package (which brings the C++ run time) and the C library;
# the Debian tools cannot look the library up before it is installed.
set(CPACK_DEBIAN_HOST_PACKAGE_DEPENDS "libsheetcast-core${PROJECT_VERSION_MAJOR} (= ${PROJECT_VERSION}), libc6, libstdc++6")
set(CPACK_COMPONENT_HOST_DESCRIPTION "Converts DWG and DXF drawings into PDF documents from the command line")

include(CPack)
