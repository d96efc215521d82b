# The Windows build's Qt: built once from Debian's source package by
# scripts/build-qt-mingw.sh and kept in a cache outside the tree. The script
# answers at once when its build is there already.
set(ALARMING_MINGW_QT "" CACHE PATH "Prefix of a Qt built for mingw-w64 (empty: build or reuse the cached one)")
if(NOT ALARMING_MINGW_QT)
    message(STATUS "Qt for Windows: scripts/build-qt-mingw.sh (the first run builds it, about 8 minutes)")
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build-qt-mingw.sh
                    OUTPUT_VARIABLE mingw_qt OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE mingw_qt_result)
    if(NOT mingw_qt_result EQUAL 0 OR NOT IS_DIRECTORY "${mingw_qt}")
        message(FATAL_ERROR "scripts/build-qt-mingw.sh failed (${mingw_qt_result}); its log is in its cache folder")
    endif()
    set(ALARMING_MINGW_QT "${mingw_qt}" CACHE PATH "" FORCE)
endif()
list(APPEND CMAKE_FIND_ROOT_PATH ${ALARMING_MINGW_QT})
list(APPEND CMAKE_PREFIX_PATH ${ALARMING_MINGW_QT})

# Test programs find Qt's DLLs and the mingw runtime there; Qt finds its plugins
# relative to its own DLLs.
set(CMAKE_CROSSCOMPILING_EMULATOR env "WINEPATH=Z:${ALARMING_MINGW_QT}/bin" ${PROJECT_SOURCE_DIR}/cmake/wine-run.sh)

# The installed folder runs on a Windows machine as it is: Qt's DLLs and the
# plugins the program uses, the mingw runtime, and a qt.conf that makes the
# folder Qt's prefix (plugins/, and lib/fonts for the offscreen platform).
install(FILES
    ${ALARMING_MINGW_QT}/bin/Qt5Core.dll
    ${ALARMING_MINGW_QT}/bin/Qt5Gui.dll
    ${ALARMING_MINGW_QT}/bin/Qt5Widgets.dll
    ${ALARMING_MINGW_QT}/bin/libstdc++-6.dll
    ${ALARMING_MINGW_QT}/bin/libgcc_s_seh-1.dll
    ${ALARMING_MINGW_QT}/bin/libwinpthread-1.dll
    DESTINATION .)
install(FILES
    ${ALARMING_MINGW_QT}/plugins/platforms/qwindows.dll
    ${ALARMING_MINGW_QT}/plugins/platforms/qoffscreen.dll
    DESTINATION plugins/platforms)
install(FILES ${ALARMING_MINGW_QT}/plugins/styles/qwindowsvistastyle.dll DESTINATION plugins/styles)
install(DIRECTORY ${ALARMING_MINGW_QT}/lib/fonts DESTINATION lib)
file(WRITE ${CMAKE_BINARY_DIR}/qt.conf "[Paths]\nPrefix=.\n")
install(FILES ${CMAKE_BINARY_DIR}/qt.conf DESTINATION .)
