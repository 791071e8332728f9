#include "support/ProgramaTestes.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace vek::test {

namespace {

const char *const kVariable = "VEK_TESTE_PROGRAMA";

const TestMember *find(std::initializer_list<TestMember> members, const std::string &name)
{
    for (const TestMember &m : members) {
        if (name == m.program)
            return &m;
    }
    return nullptr;
}

} // namespace

int runMember(int argc, char **argv, std::initializer_list<TestMember> members)
{
    const std::string path = argc > 0 && argv[0] ? argv[0] : "";
    // The folder keeps its slash; without one both start at 0 (npos + 1).
    const std::size_t slash = path.rfind('/');
    const std::string dir = path.substr(0, slash + 1);
    const TestMember *member = find(members, path.substr(slash + 1));
    if (!member) {
        const char *chosen = std::getenv(kVariable);
        if (chosen)
            member = find(members, chosen);
    }
    if (!member && members.size() == 1)
        member = members.begin();
    if (!member) {
        std::fprintf(stderr, "%s runs one of these tests, by its name (a link to this program beside it) or by %s:\n",
                     path.c_str(), kVariable);
        for (const TestMember &m : members)
            std::fprintf(stderr, "  %s\n", m.program);
        return 2;
    }
    setenv(kVariable, member->program, 1);
    // The test's own name for the application (its temporary folders are
    // named by it), also when started as the shared program.
    static std::string ownPath;
    ownPath = dir + member->program;
    if (argc > 0)
        argv[0] = ownPath.data();
    return member->main(argc, argv);
}

} // namespace vek::test
