#pragma once

// What the window tests of the questionnaires share: finding a control,
// going to a question by its id, activating the window and typing into a grid cell.

#include "frame/KERVOGrid.h"

#include <QApplication>
#include <QDialog>
#include <QtTest>

namespace janelas_questionario {

template <class T>
T *Filho(QWidget *w, const QString &nome)
{
    return w->findChild<T *>(nome);
}

template <class Janela>
void VaiPara(Janela *f, int qstid)
{
    const auto &q = f->Questoes();
    for (size_t i = 0; i < q.size(); ++i)
        if (q[i].QstId == qstid) {
            f->VaiParaQuestao(int(i));
            return;
        }
    QFAIL(qPrintable(QString("question %1 not listed").arg(qstid)));
}

inline bool Ativa(QDialog *d)
{
    QApplication::setActiveWindow(d);
    return QTest::qWaitForWindowActive(d);
}

// Types into cell (c, r), its editor left open.
inline void DigitaSemSair(TKervoStringGrid *g, int c, int r, const QString &texto)
{
    g->setFocus();
    g->setCurrentCell(r, c);
    QApplication::processEvents();
    QTest::keyClicks(g, texto.left(1));
    QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
}

// Types into cell (c, r) and leaves it with Tab.
inline void Digita(TKervoStringGrid *g, int c, int r, const QString &texto)
{
    DigitaSemSair(g, c, r, texto);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

// Closes the window by its button sair pressed with the mouse (a box the
// press brings, leaving a cell, comes before the release), or, with no
// button, as its title bar's close box does.
inline void Fecha(QDialog *d, const char *sair)
{
    if (!sair) {
        d->close();
        return;
    }
    auto *b = d->findChild<QWidget *>(QLatin1String(sair));
    QTest::mousePress(b, Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseRelease(b, Qt::LeftButton);
    QApplication::processEvents();
}

} // namespace janelas_questionario
