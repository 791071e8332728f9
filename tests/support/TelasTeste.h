#pragma once

// Included by one source file of a window test: under the offscreen platform
// the screens become the displays the test names (the platform's own is one
// of 800x800), so that what a window may take of a screen is what the user of
// such a display has. Made before the application starts (a variable at file
// scope); the file describing the screens goes away when the test ends.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtGlobal>

namespace vek::test {

struct TelasTeste {
    QString arquivo;
    // telas: the platform's list of screens, as JSON ([{"name": ..., "x": ...,
    // "y": ..., "width": ..., "height": ..., "logicalDpi": 96,
    // "logicalBaseDpi": 96, "dpr": 1}, ...]).
    explicit TelasTeste(const char *telas)
    {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        arquivo = QDir::temp().filePath(QStringLiteral("vek-telas-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(QByteArray(R"({"screens": )") + telas + "}");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo));
    }
    ~TelasTeste()
    {
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
    }
    TelasTeste(const TelasTeste &) = delete;
    TelasTeste &operator=(const TelasTeste &) = delete;
};

} // namespace vek::test
