# Applies to everything in the tree, so the module, the host and the tests agree.
if(ALARMING_SANITIZE)
    add_compile_options(-fsanitize=${ALARMING_SANITIZE} -fno-omit-frame-pointer -fno-sanitize-recover=all)
    add_link_options(-fsanitize=${ALARMING_SANITIZE})
endif()
