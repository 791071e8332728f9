#pragma once

// Included by one source file of a window test: under the offscreen platform
// the screen becomes a 1024x768 display (the platform's own is 800x800), so
// that what a window may take of the screen is what the user of such a
// display has. Set before the application starts; the file describing the
// screen goes away when the test ends.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtGlobal>

namespace vek::test::tela1024_detail {

struct Tela1024 {
    QString arquivo;
    Tela1024()
    {
        if (qgetenv("QT_QPA_PLATFORM") != "offscreen")
            return;
        arquivo = QDir::temp().filePath(QStringLiteral("vek-tela1024-%1.json").arg(QCoreApplication::applicationPid()));
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        f.write(R"({"screens": [{"name": "Tela1024", "x": 0, "y": 0, "width": 1024, "height": 768,
                    "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        f.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(arquivo));
    }
    ~Tela1024()
    {
        if (!arquivo.isEmpty())
            QFile::remove(arquivo);
    }
};

inline const Tela1024 tela;

} // namespace vek::test::tela1024_detail
