/*
 * Feeds an external program its input through QProcess, waits for it within a time limit and
 * collects its exit code and both outputs.
 */
#include "support/Tool.h"

#include <QProcess>

namespace vek::test {

QString debianPython() { return QStringLiteral("/usr/bin/python3"); }

ToolRun runTool(const QString &program, const QStringList &arguments, const QByteArray &input, int timeoutMs)
{
    ToolRun r;
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForStarted(timeoutMs))
        return r;
    r.started = true;
    p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished();
    }
    // A program that crashed or was killed at the timeout reports -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

} // namespace vek::test
