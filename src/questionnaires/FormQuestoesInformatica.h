#pragma once

// The information-technology questionnaire window (questionnaire 4): the
// questions of the month on the left and, for the current question, the
// answer area built from its tables: the Sim/Não pair, labels, memos, grids,
// choice lists and masked edits. Every answer is stored when its control is
// left; what the focused control holds is stored as the window closes.

#include "questionnaires/AreaRespostas.h"
#include "questionnaires/JanelaQuestoes.h"
#include "questionnaires/QuestoesInformatica.h"

#include <QDate>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class TKervoStringGrid;

// The menu command "Informática...", on questionnaire questionario (4; the
// month rule is the main window's).
void AbreQuestoesInformatica(int questionario);

class TformQuestoesInformatica : public TJanelaQuestoes {
    Q_OBJECT
public:
    TformQuestoesInformatica(QWidget *owner, const QString &empresa, QDate mesAno, int mercado, int questionario);
    ~TformQuestoesInformatica() override;

    const TAreaInformatica &Area() const { return area_; }

    struct TMemo {
        QPlainTextEdit *Memo;
        int TqtId;
    };
    struct TGrade {
        TKervoStringGrid *Grade;
        int TqtId;
    };
    struct TMascara {
        QLineEdit *Edit;
        int TqtId;
        QString Tipo;
    };
    struct TEscolha {
        QListWidget *Lista;
        int TqtId;
    };
    const std::vector<TMemo> &Memos() const { return memos_; }
    const std::vector<TGrade> &Grades() const { return grades_; }
    const std::vector<TMascara> &Mascaras() const { return mascaras_; }
    const std::vector<TEscolha> &Escolhas() const { return escolhas_; }

protected:
    bool eventFilter(QObject *o, QEvent *e) override;
    void ConstroiArea() override;
    void AntesDeSair() override { GravaPendente(); }
    bool GravaPendente() override;
    QString TextoQuestao(const TQuestao &q) const override;
    void SimNaoClicado(bool sim) override;
    void ControleDeixado(QObject *o) override;
    bool DaGrade(const QObject *o) const override;

private:
    enum class Construido { SimNao, Rotulo, Memo, Grade, Mascara, Escolha };

    void CriarRadioButton();
    void AplicaSimNao();
    void VerificaCriacaoComponente(std::optional<bool> resposta);

    void CriaLabel(const TTabelaQuestao &t);
    void CriaMemo(const TTabelaQuestao &t);
    void CriaGrid(const TTabelaQuestao &t);
    void CriaCheckListBox(const TTabelaQuestao &t);
    void CriaMask(const TTabelaQuestao &t);
    QLabel *CriaLegenda(const QString &texto, QRect r, bool quebra);

    void Memo1Exit(const TMemo &m);
    bool StringGrid1SelectCell(TKervoStringGrid *grade, int ACol, int ARow, const QString &valor);
    bool MaskEdit1Exit(const TMascara &m);
    void CheckListBox1Exit(const TEscolha &e);
    void btnLimpaSNClick();
    void btnLimpaContClick();

    QWidget *Adiciona(QWidget *w, Construido tipo);
    void Retira(std::initializer_list<Construido> tipos);
    int Contagem() const { return contagem_; }

    TRespostasInformatica respostas_;
    TAreaInformatica area_;
    int reentrada_ = 1;   // 0 while the stored answer is put into the buttons

    QPushButton *btnCopiaMesAnt = nullptr, *btnLimpaCont = nullptr, *btnLimpaSN = nullptr, *BitBtn1 = nullptr;

    TControlesArea<Construido> construidos_;
    int contagem_ = 0;
    std::vector<TMemo> memos_;
    std::vector<TGrade> grades_;
    std::vector<TMascara> mascaras_;
    std::vector<TEscolha> escolhas_;
    int proximoTopoGrade_ = 0;
    int proximoTopoEscolha_ = 0;
};
