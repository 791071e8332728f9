#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace vek::test {

// Debian's interpreter, whose modules tools/setup installs (the python3 first
// on the PATH may be another one).
QString debianPython();

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Runs an external program (an oracle such as python3, sha1sum or unzip) with
// the input on its stdin and waits for it to end.
ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input = {},
                int timeoutMs = 120000);

} // namespace vek::test
