// Tells LeakSanitizer of the system libraries that keep memory for the life of the process. Only a
// definition in the program itself counts.

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig\nleak:libdbus-1\n";
}

extern "C" __attribute__((visibility("default"))) const char* __lsan_default_options() {
  return "print_suppressions=0";
}

// The sanitizer sometimes misjudges the bounds of a loaded library's thread-local storage, and then
// crashes in its leak check.
extern "C" __attribute__((visibility("default"))) const char* __asan_default_options() {
  return "intercept_tls_get_addr=0";
}
