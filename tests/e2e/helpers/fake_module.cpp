// Modules that are not what the program wants, for the broken-module tests:
// built once per kind of fault by tests/CMakeLists.txt.
//   FAKE_STAMP       the version stamp it carries (none when undefined)
//   FAKE_ENTRY       it has the window backend's entry, which must never run
//   FAKE_ANNOUNCE    it says on standard error that it was loaded at all

#include <cstdio>
#include <cstdlib>

namespace linefigs {

#ifdef FAKE_STAMP
extern "C" const char linefigs_module_stamp[] = FAKE_STAMP;
#endif

#ifdef FAKE_ENTRY
extern "C" void* linefigs_make_window_backend(const void*, void*, void*) {
    std::fputs("fake module: its entry was called\n", stderr);
    std::abort();
}
#endif

#ifdef FAKE_ANNOUNCE
namespace {
struct Announce {
    Announce() { std::fputs("fake module: loaded\n", stderr); }
} announce;
}  // namespace
#endif

}  // namespace linefigs
