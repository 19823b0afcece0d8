# Test discovery that copes with slow runs (qemu for the 32-bit build, sanitizers): tests are
# listed when CTest runs rather than after linking, with a generous time limit for the listing.
include(GoogleTest)

set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
set(SHEETCAST_GTEST_DISCOVERY_TIMEOUT 300 CACHE STRING "Seconds allowed for listing one test binary")

# Every folder calls gtest_discover_tests as usual; a timeout given there still wins.
if(NOT COMMAND sheetcast_gtest_discover_tests_installed)
  function(sheetcast_gtest_discover_tests_installed)
  endfunction()
  function(gtest_discover_tests target)
    _gtest_discover_tests(${target} DISCOVERY_TIMEOUT ${SHEETCAST_GTEST_DISCOVERY_TIMEOUT} ${ARGN})
  endfunction()
endif()
