// Built into every program of a sanitizer build, so that the suppressions hold
// however it is started (ctest's test discovery runs it without our environment).
extern "C" {

// Qt 5's offscreen platform plugin creates its screen and cursor while the
// application starts and never deletes them (they live for the whole process).
__attribute__((visibility("default"))) const char* __lsan_default_suppressions()
{
    return "leak:QGuiApplicationPrivate::createEventDispatcher\n"
           // fontconfig keeps the fonts it matched in caches of its own.
           "leak:libfontconfig.so\n"
           // Qt 5's JSON parser loses a value when an object repeats a key whose
           // value is an array ({"a":[""],"a":[]}): Qt's, for a broken file, once.
           "leak:QJsonDocument::fromJson\n";
}

// Qt's libraries have no frame pointers: the fast unwinder would cut the
// stacks before the frames the suppression names.
__attribute__((visibility("default"))) const char* __asan_default_options()
{
    return "fast_unwind_on_malloc=0";
}

__attribute__((visibility("default"))) const char* __lsan_default_options()
{
    return "print_suppressions=0";
}

} // extern "C"
