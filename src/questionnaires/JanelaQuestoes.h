#pragma once

// The base of the questionnaire windows: the questions of the month in a list
// on the left, the current question's text above a scroll box holding its
// answer area, the Sim/Não pair at the top of that area and the answers
// stored as the user leaves their control. A member builds the area of the
// current question (ConstroiArea), finishes what goes with a question once it
// is shown (QuestaoMostrada) and stores what the question holds before
// another one is shown (AntesDeSair); as the window closes, what the focused
// control holds is stored (GravaPendente).

#include "frame/FormVEK.h"
#include "questionnaires/Respostas.h"

#include <QDate>
#include <QRect>
#include <QSize>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
class QScrollArea;

class TJanelaQuestoes : public TFormVEK {
    Q_OBJECT
public:
    ~TJanelaQuestoes() override;

    // The questionnaire whose questions are listed.
    int Questionario() const { return questionario_; }
    // The questions listed, in order.
    const std::vector<TQuestao> &Questoes() const { return questoes_; }
    // Makes question i (0-based) current, as a click on the list does.
    void VaiParaQuestao(int i);

protected:
    // Where the shared controls stand and what they are called in a member.
    struct TDesenho {
        const char *Lista;      // the question list
        QRect GeoLista;
        bool ListaCentrada;     // its items centred
        bool Legenda;           // the "Questões" caption above it
        const char *Painel;     // the panel over the question's text
        QRect GeoPainel;
        const char *Texto;      // the question's text, in the panel
        QRect GeoTexto;
        bool RolagemNoPainel;   // the scroll box in the panel (else on the window)
        QRect GeoRolagem;
        QSize Caixa;            // the answer area's first size
    };

    TJanelaQuestoes(QWidget *owner, const QString &empresa, QDate mesAno, int mercado, int questionario,
                    const TDesenho &desenho);

    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

    // --- the hooks
    // Builds the answer area of the current question (its tables are read first).
    virtual void ConstroiArea() = 0;
    // The question's area is built: what a member shows with it.
    virtual void QuestaoMostrada() {}
    // The current question is about to give way to another.
    virtual void AntesDeSair() {}
    // The window closes: what the focused control holds, not stored yet.
    // False when the store was refused (its box shown): the window then stays
    // open with what was typed.
    virtual bool GravaPendente() { return true; }
    // The month lists no question.
    virtual void SemQuestoes() {}
    // The question's text as its box shows it.
    virtual QString TextoQuestao(const TQuestao &q) const;
    // The user clicked "Sim" (true) or "Não".
    virtual void SimNaoClicado(bool) {}
    // The user left o (not for a box or a menu coming up, nor for another window).
    virtual void ControleDeixado(QObject *) {}
    // o is a grid of the area or a part of one.
    virtual bool DaGrade(const QObject *) const { return false; }
    // o is a grid or a part of one whose current cell holds a number: a "."
    // never reaches it (the decimal separator is the comma). A text cell (a
    // contract, a process number) takes it as typed.
    virtual bool CelulaDeNumero(const QObject *o) const { return DaGrade(o); }

    // Lists the questions of the month and shows the first.
    void InicializaQuestoes();
    const TQuestao *QuestaoAtual() const;
    // The tables of the current question.
    void AbreTabelas();
    // The Sim/Não pair at the top of the area, each button handed to adiciona.
    void CriaSimNao(const std::function<void(QWidget *)> &adiciona);
    // A control of the area goes: forgets it if it is a button of the pair.
    void EsqueceSimNao(const QWidget *w);
    // Asks before the yes/no answer is cleared; then clears it. True when cleared.
    bool LimpaSimNaoConfirmado();
    // Asks before a text is erased.
    bool ConfirmaApagar(const QString &aviso);

    static bool ParteDe(const QWidget *grade, const QObject *o);

    TServicoRespostas servico_;
    int mercado_;
    int questionario_;
    std::vector<TQuestao> questoes_;
    std::vector<TTabelaQuestao> tabelas_;
    int atual_ = -1;

    QListWidget *lista_ = nullptr;
    QWidget *painel_ = nullptr;
    QPlainTextEdit *texto_ = nullptr;
    QScrollArea *rolagem_ = nullptr;
    QWidget *caixa_ = nullptr; // the scroll box's contents: every control built at run time
    QLabel *lblQuestao = nullptr;
    QRadioButton *rbSim_ = nullptr, *rbNao_ = nullptr;
    bool saindo_ = false; // a control is being stored as the user left it

private:
    bool listaCentrada_;
};
