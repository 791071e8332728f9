#pragma once

// What the questionnaire windows share about the controls they build at run
// time in their answer area: the list of those controls by kind, so that each
// remover takes away exactly the kinds it names, and the editor open on a
// grid's current cell.

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;
class TKervoStringGrid;

// The editor open on the grid's current cell, if any.
QLineEdit *EditorAbertoDaGrade(const TKervoStringGrid *grade);
// The open editor of the grid holds a text its cell does not show: typed and
// not stored (a store refused as the cell was left keeps it there).
bool TextoPendente(const TKervoStringGrid *grade);

// One button of the Sim/Não pair at the top of an answer area ("rbtSim" at
// 285, "rbtNao" at 332), bold, calling clique on the user's clicks only.
QRadioButton *CriaBotaoSimNao(QWidget *caixa, bool sim, QWidget *janela, const std::function<void(bool)> &clique);

// The buttons at the foot of a questionnaire window, whichever of them a
// question shows: each time one is shown, hidden or moved, the shown ones are
// placed side by side from the right edge leftwards, folga apart, each as wide
// as it was made or as its caption needs, so that no caption is cut and no
// button covers another.
class TFileiraBotoes : public QObject {
public:
    TFileiraBotoes(QWidget *janela, QList<QPushButton *> botoes, int direita, int folga = 3);
    void Dispoe();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    QWidget *janela_;
    QList<QPointer<QPushButton>> botoes_; // a button going with the window is passed over
    QList<int> larguras_;
    int direita_;
    int folga_;
    bool dispondo_ = false;
};

template <class Tipo>
class TControlesArea {
public:
    QWidget *Adiciona(QWidget *w, Tipo tipo)
    {
        itens_.emplace_back(w, tipo);
        w->show();
        return w;
    }

    // Deletes every control of the kinds; sai sees each one just before (to
    // forget it), after every one was taken off the list.
    void Retira(std::initializer_list<Tipo> tipos, const std::function<void(QWidget *)> &sai)
    {
        std::vector<QWidget *> saem;
        for (auto it = itens_.begin(); it != itens_.end();) {
            if (std::find(tipos.begin(), tipos.end(), it->second) == tipos.end()) {
                ++it;
                continue;
            }
            saem.push_back(it->first);
            it = itens_.erase(it);
        }
        for (QWidget *w : saem)
            sai(w);
        for (QWidget *w : saem)
            delete w;
    }

    bool Tem(Tipo tipo) const
    {
        return std::any_of(itens_.begin(), itens_.end(), [tipo](const auto &i) { return i.second == tipo; });
    }

    // Moves controls down, in the order of their tops, so that none overlaps a
    // control above it that shares some of its columns: at least folga pixels
    // apart. Everything below a moved control moves with it, so a caption
    // keeps its place above its control. A control that shares columns with
    // fixo (a caption of the area that stays in place) starts below it.
    void Separa(int folga, QRect fixo = {})
    {
        std::vector<QWidget *> ws;
        for (const auto &i : itens_)
            ws.push_back(i.first);
        std::stable_sort(ws.begin(), ws.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
        for (size_t k = 0; k < ws.size(); ++k) {
            const QRect r = ws[k]->geometry();
            int chao = r.top();
            if (fixo.isValid() && fixo.left() <= r.right() && r.left() <= fixo.right() && r.bottom() >= fixo.top())
                chao = std::max(chao, fixo.bottom() + 1 + folga);
            for (size_t j = 0; j < k; ++j) {
                const QRect a = ws[j]->geometry();
                if (a.left() <= r.right() && r.left() <= a.right() && a.height() > 0 && a.width() > 0)
                    chao = std::max(chao, a.bottom() + 1 + folga);
            }
            if (const int desce = chao - r.top(); desce > 0)
                for (size_t j = k; j < ws.size(); ++j)
                    ws[j]->move(ws[j]->x(), ws[j]->y() + desce);
        }
    }

    // The smallest rectangle holding base and every control.
    QRect Extensao(QRect base) const
    {
        for (const auto &i : itens_)
            base = base.united(i.first->geometry());
        return base;
    }

private:
    std::vector<std::pair<QWidget *, Tipo>> itens_;
};
