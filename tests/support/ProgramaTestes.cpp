#include "support/ProgramaTestes.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vek::test {

namespace {

const char *const kVariable = "VEK_TESTE_PROGRAMA";

std::string baseName(const char *path)
{
    const char *slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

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
    const char *path = argc > 0 && argv[0] ? argv[0] : "";
    const TestMember *member = find(members, baseName(path));
    if (!member) {
        const char *chosen = std::getenv(kVariable);
        if (chosen)
            member = find(members, chosen);
    }
    if (!member && members.size() == 1)
        member = members.begin();
    if (!member) {
        std::fprintf(stderr, "%s runs one of these tests, by its name (a link to this program beside it) or by %s:\n",
                     path, kVariable);
        for (const TestMember &m : members)
            std::fprintf(stderr, "  %s\n", m.program);
        return 2;
    }
    setenv(kVariable, member->program, 1);
    // The test's own name for the application (its temporary folders are
    // named by it), also when started as the shared program.
    static std::string ownPath;
    const std::string full(path);
    const std::size_t slash = full.rfind('/');
    ownPath = (slash == std::string::npos ? std::string() : full.substr(0, slash + 1)) + member->program;
    if (argc > 0)
        argv[0] = ownPath.data();
    return member->main(argc, argv);
}

} // namespace vek::test
