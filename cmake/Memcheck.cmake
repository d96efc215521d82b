# The end-to-end tests once more under valgrind's memcheck: no errors and nothing
# definitely lost. Tests that start or fork other processes stay out (valgrind misreads
# Qt's process reaping), and so does the sanitizer build, which checks the same.
# The file-dialog test stays out too: the dialog's name filters run as PCRE's
# machine code, which memcheck cannot see into, and on two cores it reported it.
# The key pool's release is measured by glibc's count of the heap in use, which
# stays at nothing under valgrind's own allocator.
find_program(VALGRIND_PROGRAM valgrind)
if(VALGRIND_PROGRAM AND NOT ALARMING_SANITIZE AND ALARMING_QT_MAJOR STREQUAL "5")
    foreach(suite module_tests host_tests)
        add_test(NAME memcheck_${suite}
                 COMMAND ${VALGRIND_PROGRAM} --error-exitcode=1 --leak-check=full --errors-for-leak-kinds=definite
                         --show-leak-kinds=definite --num-callers=30
                         --suppressions=${PROJECT_SOURCE_DIR}/tests/valgrind.supp
                         $<TARGET_FILE:${suite}> --gtest_filter=-*Program.*:*.TheProgram*:Merge.TwoProcesses*:ProjectSave.AFullDisk*:ProjectFile.AnInterruptedSave*:ManyVariables.ExportAddsTheSuffixToATypedName:SharedKeys.AClosedProjectsKeysAreGivenBack)
        set_tests_properties(memcheck_${suite} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_ENABLE_REGEXP_JIT=0" LABELS memcheck
                                                         TIMEOUT 900)
    endforeach()
endif()
