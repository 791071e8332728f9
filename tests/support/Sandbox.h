#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace vek::test {

// Gives a test its own user settings (an empty INI file) and its own program
// directory (a temporary directory, holding copies of the shipped databases
// when asked), and puts the previous ones back when it goes away.
//
// Every test process starts inside a sandbox of its own already, so no test
// ever reads or writes the real user's settings or the build's program
// directory; make one per test function to start each from nothing.
class Sandbox {
public:
    enum ProgramFiles { Empty, ShippedDatabases };
    explicit Sandbox(ProgramFiles files = ShippedDatabases);
    ~Sandbox();
    Sandbox(const Sandbox &) = delete;
    Sandbox &operator=(const Sandbox &) = delete;

    QString programDir() const;     // ends in "/"
    QString settingsFile() const;
    QString path(const QString &name) const { return programDir() + name; }
    // Writes a file beside the program.
    void writeFile(const QString &name, const QByteArray &content = {}) const;

private:
    QTemporaryDir dir_;
    QString program_;
    QString previousProgramDir_;
    QString previousSettings_;
};

// Points TMPDIR, the system's temporary folder (where the packages made for
// sending go), at a folder of its own while it lives.
class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder &) = delete;
    TemporaryFolder &operator=(const TemporaryFolder &) = delete;
    QString path() const { return dir_.path(); }
    QString filePath(const QString &name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool hadPrevious_ = false;
};

} // namespace vek::test
