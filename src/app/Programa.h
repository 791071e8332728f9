#pragma once

// The program block: the start-up sequence that main() runs, kept here so
// that tests can drive it.

#include <QString>
#include <QStringList>
#include <functional>

struct OpcoesPrograma {
    QStringList argumentos;           // the command line after the program's name
    int tempoMinimoSplash = 1000;     // milliseconds the splash stays up at least
    // Runs the event loop once the main window is up; QApplication::exec by
    // default. Tests pass their own, which looks at the running program and
    // closes it.
    std::function<int()> lacoMensagens;
};

// Runs the start-up sequence and the event loop. Returns the loop's result,
// or 1 when the database could not be found, opened or used (no window is
// shown and no event loop runs then).
int ExecutaPrograma(const OpcoesPrograma &opcoes);

// Installs Qt's Portuguese translations, so that Qt's own dialogs and
// buttons (file and folder pickers, Ok/Cancel...) speak the user's language.
// Once per process; false when the translations are not installed.
bool CarregaTraducoesQt();

// Self-registration of a library listed in Dlls.TXT; false when it cannot be
// loaded or has no registration entry.
bool RegistraServidorCOM(const QString &biblioteca);

// Dlls.TXT, the list of libraries to register at start-up, one path a line:
// in the directory of the files beside the program, found without regard to
// case. Each library is registered in file order and the file is deleted; a
// file that cannot be read is reported and kept.
QString ArquivoListaServidores();
void RegistraServidoresListados();
