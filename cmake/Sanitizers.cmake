# Everything a fuzzer reaches carries libFuzzer's coverage instrumentation.
if(ALARMING_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Applies to everything in the tree, so the module, the host and the tests agree.
if(ALARMING_SANITIZE)
    add_compile_options(-fsanitize=${ALARMING_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${ALARMING_SANITIZE})
endif()

# Linked into every program: what the sanitizers must know of the libraries below us.
add_library(sanitizer_defaults INTERFACE)
if(ALARMING_SANITIZE MATCHES "address")
    add_library(sanitizer_defaults_objects OBJECT ${CMAKE_CURRENT_LIST_DIR}/SanitizerDefaults.cpp)
    target_link_libraries(sanitizer_defaults INTERFACE sanitizer_defaults_objects $<TARGET_OBJECTS:sanitizer_defaults_objects>)
endif()
