# The SDK as a host sees it: the headers of source/dialog and the support-library
# headers they use, copied into a folder of their own. Hosts built here (and the
# support library's users) get only that folder, so they can include nothing
# else of the tree, as a host built on the installed SDK cannot.
set(ALARMING_SDK_INCLUDE ${PROJECT_BINARY_DIR}/sdk/include)
file(GLOB ALARMING_SDK_DIALOG_HEADERS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/source/dialog/*.h)
set(ALARMING_SDK_KOR_HEADERS
    ${PROJECT_SOURCE_DIR}/vel/kor/IRefCounted.h
    ${PROJECT_SOURCE_DIR}/vel/kor/RefCountedInterface.h
    ${PROJECT_SOURCE_DIR}/vel/kor/SharedString.h
    ${PROJECT_SOURCE_DIR}/vel/kor/SharedWideString.h
    ${PROJECT_SOURCE_DIR}/vel/kor/SharedWideStringList.h
    ${PROJECT_SOURCE_DIR}/vel/kor/WideChar.h)
foreach(header ${ALARMING_SDK_DIALOG_HEADERS} ${ALARMING_SDK_KOR_HEADERS})
    file(RELATIVE_PATH relative ${PROJECT_SOURCE_DIR} ${header})
    configure_file(${header} ${ALARMING_SDK_INCLUDE}/${relative} COPYONLY)
endforeach()

# The whole tree, for the module, the support library itself and the tests.
add_library(alarming_tree_includes INTERFACE)
target_include_directories(alarming_tree_includes INTERFACE $<BUILD_INTERFACE:${PROJECT_SOURCE_DIR}>)
