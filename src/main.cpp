// The program: everything happens in the start-up sequence of the frame.
#include "app/Programa.h"

#include <QApplication>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    OpcoesPrograma opcoes;
    opcoes.argumentos = app.arguments().mid(1);
    return ExecutaPrograma(opcoes);
}
