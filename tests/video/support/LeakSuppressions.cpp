// SDL 1.2 frees its X graphics context only for windows it created itself;
// with SDL_WINDOWID each video start leaks one. Not ours to fix. The report of
// used suppressions stays off so that a child's standard error holds only its
// own lines.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:XCreateGC\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
