/*
 * Lays buttons out in a row from the right edge and repeats the layout whenever the event filter
 * on one of them reports a change.
 */
#include "questionnaires/AreaRespostas.h"

#include <QEvent>
#include <QPushButton>

#include <algorithm>

TFileiraBotoes::TFileiraBotoes(QWidget *janela, QList<QPushButton *> botoes, int direita, int folga)
    : QObject(janela), janela_(janela), direita_(direita), folga_(folga)
{
    for (QPushButton *b : botoes) {
        botoes_ << b;
        larguras_ << b->width();
        b->installEventFilter(this);
    }
    Dispoe();
}

void TFileiraBotoes::Dispoe()
{
    if (dispondo_)
        return;
    // setGeometry sends Move events back through eventFilter, so without this flag each placement
    // would start another layout inside this one.
    dispondo_ = true;
    int direita = direita_;
    for (qsizetype i = botoes_.size() - 1; i >= 0; --i) {
        // A button being destroyed is no longer a button.
        QPushButton *b = qobject_cast<QPushButton *>(botoes_[i].data());
        if (!b || !b->isVisibleTo(janela_))
            continue;
        // Measured from the width at construction, so a button widened for a long caption shrinks
        // again. With direita 500, folga 3 and widths 75, the lefts are 425, then 347.
        const int largura = std::max(larguras_[i], b->sizeHint().width());
        b->setGeometry(direita - largura, b->y(), largura, b->height());
        direita -= largura + folga_;
    }
    dispondo_ = false;
}

bool TFileiraBotoes::eventFilter(QObject *o, QEvent *e)
{
    if (!qobject_cast<QPushButton *>(o))
        return QObject::eventFilter(o, e);
    switch (e->type()) {
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
    case QEvent::Move:
        Dispoe();
        break;
    default:
        break;
    }
    return QObject::eventFilter(o, e);
}
