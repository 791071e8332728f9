#pragma once

#include <initializer_list>

namespace vek::test {

// A test compiled into a program shared with other tests of its folder
// (cmake/VekProgramaTestes.cmake): the name of its own program, which is a
// link to the shared one, and its main().
struct TestMember {
    const char *program;
    int (*main)(int argc, char **argv);
};

// Runs the member the program was started as: the name it was called by
// (bin/<folder>_tst_<name>, a link to the shared program), or else
// VEK_TESTE_PROGRAMA, which the member chosen keeps for the programs it
// starts itself (the shared program's own file); a program of one member
// runs it whatever its name. Prints the members and returns 2 for none.
int runMember(int argc, char **argv, std::initializer_list<TestMember> members);

} // namespace vek::test
