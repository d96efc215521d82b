# The Windows build's Qt: built once from Debian's source package by
# scripts/build-qt-mingw.sh and kept in a cache outside the tree. The script
# runs at every configure, so that a changed recipe is built and used; it
# answers at once when its build is there already.
set(ALARMING_MINGW_QT_PREFIX "" CACHE PATH "Prefix of a Qt built for mingw-w64 (empty: the script's)")
if(ALARMING_MINGW_QT_PREFIX)
    set(ALARMING_MINGW_QT ${ALARMING_MINGW_QT_PREFIX})
else()
    message(STATUS "Qt for Windows: scripts/build-qt-mingw.sh (a first run builds it: 10 minutes on 15 cores, 25 on 2)")
    execute_process(COMMAND bash ${PROJECT_SOURCE_DIR}/scripts/build-qt-mingw.sh
                    OUTPUT_VARIABLE ALARMING_MINGW_QT OUTPUT_STRIP_TRAILING_WHITESPACE
                    RESULT_VARIABLE mingw_qt_result)
    if(NOT mingw_qt_result EQUAL 0 OR NOT IS_DIRECTORY "${ALARMING_MINGW_QT}")
        message(FATAL_ERROR "scripts/build-qt-mingw.sh failed (${mingw_qt_result}); its log is in its cache folder")
    endif()
endif()
# Another Qt than last time: find it afresh.
if(NOT ALARMING_MINGW_QT STREQUAL "${ALARMING_MINGW_QT_USED}")
    foreach(module Qt5 Qt5Core Qt5Gui Qt5Widgets Qt5Test)
        unset(${module}_DIR CACHE)
    endforeach()
    set(ALARMING_MINGW_QT_USED ${ALARMING_MINGW_QT} CACHE INTERNAL "")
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
# Qt's own texts (standard buttons, dialogs) in German: the .qm files are the
# same on every platform, so Debian's serve.
install(FILES /usr/share/qt5/translations/qtbase_de.qm DESTINATION ${ALARMING_INSTALL_TRANSLATIONSDIR})
