#pragma once

// The information-technology questionnaire window (questionnaire 4): the
// questions of the month on the left and, for the current question, the
// answer area built from its tables: the Sim/Não pair, labels, memos, grids,
// choice lists and masked edits. Every answer is stored when its control is
// left; what the focused control holds is stored as the window closes.

#include "frame/FormVEK.h"
#include "questionnaires/AreaRespostas.h"
#include "questionnaires/QuestoesInformatica.h"

#include <QDate>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TKervoStringGrid;

// The menu command "Informática..." (TipoQuestionario is set to 4 first; the
// month rule is the main window's).
void AbreQuestoesInformatica();

class TformQuestoesInformatica : public TFormVEK {
    Q_OBJECT
public:
    TformQuestoesInformatica(QWidget *owner, const QString &empresa, QDate mesAno, int mercado);
    ~TformQuestoesInformatica() override;

    const std::vector<TQuestao> &Questoes() const { return questoes_; }
    void VaiParaQuestao(int i);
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
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Construido { SimNao, Rotulo, Memo, Grade, Mascara, Escolha };

    void InicializaQuestoes();
    void dtsQuestoesDataChange();
    void CriarRadioButton();
    void rbtSimNaoClick(bool sim);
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
    void GradeCelulaAtual(TKervoStringGrid *grade, int coluna, int linha);
    bool MaskEdit1Exit(const TMascara &m);
    void CheckListBox1Exit(const TEscolha &e);
    void GravaPendente();
    void btnLimpaSNClick();
    void btnLimpaContClick();

    QWidget *Adiciona(QWidget *w, Construido tipo);
    void Retira(std::initializer_list<Construido> tipos);
    int Contagem() const { return contagem_; }
    const TQuestao *QuestaoAtual() const;

    TServicoRespostas servico_;
    TRespostasInformatica respostas_;
    int mercado_;
    std::vector<TQuestao> questoes_;
    std::vector<TTabelaQuestao> tabelas_;
    int atual_ = -1;
    TAreaInformatica area_;
    int reentrada_ = 1;   // 0 while the stored answer is put into the buttons
    bool saindo_ = false; // a control is being stored as the user left it

    QListWidget *DBGrid1 = nullptr;
    QPlainTextEdit *DBMemo1 = nullptr;
    QScrollArea *ScrollQuestoes = nullptr;
    QWidget *caixa_ = nullptr;
    QLabel *lblQuestao = nullptr;
    QPushButton *btnCopiaMesAnt = nullptr, *btnLimpaCont = nullptr, *btnLimpaSN = nullptr, *BitBtn1 = nullptr;

    TControlesArea<Construido> construidos_;
    int contagem_ = 0;
    QRadioButton *rbtSim = nullptr, *rbtNao = nullptr;
    std::vector<TMemo> memos_;
    std::vector<TGrade> grades_;
    std::vector<TMascara> mascaras_;
    std::vector<TEscolha> escolhas_;
    int proximoTopoGrade_ = 0;
    int proximoTopoEscolha_ = 0;
};
