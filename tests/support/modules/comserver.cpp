// A library with a self-registration entry, loaded by the start-up tests: the
// entry appends the library's name to the file named by VEK_TEST_REGISTRATION_LOG.
#include <cstdio>
#include <cstdlib>

extern "C" __attribute__((visibility("default"))) int DllRegisterServer()
{
    if (const char *log = std::getenv("VEK_TEST_REGISTRATION_LOG")) {
        if (FILE *f = std::fopen(log, "a")) {
            std::fputs(VEK_MODULE_NAME "\n", f);
            std::fclose(f);
        }
    }
    return 0;
}
