#pragma once

// Finding a window's control by its object name, so that a test reaches the
// controls a window keeps private without the window publishing its layout.

#include <QComboBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtTest/QTest>

#include <stdexcept>

namespace vek::test {

// Thrown after the failure is recorded: the test function stops there instead
// of going on with a null control.
struct ControleAusente : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The child of `pai` (at any depth) named `nome` and of class T. A missing
// control, or one of another class, fails the test with its name and the
// window's.
template <class T>
T *controle(const QObject *pai, const QString &nome)
{
    QObject *achado = pai ? pai->findChild<QObject *>(nome) : nullptr;
    if (T *c = qobject_cast<T *>(achado))
        return c;
    const QString dono = pai ? pai->objectName() : QStringLiteral("(nenhuma janela)");
    const QString texto = achado ? QStringLiteral("control %1 of %2 is a %3, not the class asked for")
                                       .arg(nome, dono, QString::fromLatin1(achado->metaObject()->className()))
                                 : QStringLiteral("no control named %1 in %2").arg(nome, dono);
    QTest::qFail(qPrintable(texto), __FILE__, __LINE__);
    throw ControleAusente(texto.toStdString());
}

// The texts a combo lists, in order.
inline QStringList itensCombo(const QComboBox *cmb)
{
    QStringList r;
    for (int i = 0; i < cmb->count(); ++i)
        r << cmb->itemText(i);
    return r;
}

} // namespace vek::test
