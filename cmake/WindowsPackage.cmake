# The product a Windows user installs: `cmake --build --preset windows --target
# package` makes build/windows/package/alarming-VERSION-win64.zip and .msi (the
# installed folder, stripped) and alarming-VERSION-win64-debug.zip (the
# program's and the module's debug information).
find_program(ALARMING_WIXL wixl)
find_program(ALARMING_WIXL_HEAT wixl-heat)
find_program(ALARMING_MSIEXTRACT msiextract)
set(ALARMING_PACKAGE_COMMAND bash ${PROJECT_SOURCE_DIR}/cmake/windows-package.sh ${CMAKE_BINARY_DIR})
if(ALARMING_WIXL AND ALARMING_WIXL_HEAT)
    add_custom_target(package
        COMMAND ${ALARMING_PACKAGE_COMMAND} ${CMAKE_BINARY_DIR}/package ${PROJECT_VERSION}
        USES_TERMINAL VERBATIM)
    # What the install takes.
    add_dependencies(package alarming-host alarming velkor translations)
else()
    message(STATUS "No wixl (Debian's wixl package, scripts/setup.sh installs it): no package target")
endif()
