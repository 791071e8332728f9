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

// Types into cell (c, r) and leaves it with Tab.
inline void Digita(TKervoStringGrid *g, int c, int r, const QString &texto)
{
    g->setFocus();
    g->setCurrentCell(r, c);
    QApplication::processEvents();
    QTest::keyClicks(g, texto.left(1));
    QTest::keyClicks(QApplication::focusWidget(), texto.mid(1));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}

} // namespace janelas_questionario
