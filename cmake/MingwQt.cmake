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

