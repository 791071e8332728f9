#pragma once

// The risk questionnaire window (insurers' questionnaire 5, pension entities'
// questionnaire 3): the questions of the month on the left and, for the
// current question, the answer area built from its tables: the Sim/Não pair,
// labels, check boxes, Sim/Não radio groups, scale lists, a memo, grids and
// attachments. There is no save button: every answer is stored when its
// control is clicked or left.

#include "frame/FormVEK.h"
#include "questionnaires/AreaRespostas.h"
#include "questionnaires/GradesQuestao.h"
#include "questionnaires/QuestoesRiscos.h"

#include <QDate>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class TKervoStringGrid;

// The menu commands: "Riscos (Seguros)..." and "Riscos (Previdência)..."
// (which sets TipoQuestionario to 3 first). The month rules are the main
// window's.
void AbreQuestoesRiscos();

class TformQuestoesR : public TFormVEK {
    Q_OBJECT
public:
    TformQuestoesR(QWidget *owner, const QString &empresa, QDate mesAno, int mercado, int questionario);
    ~TformQuestoesR() override;

    int Questionario() const { return questionario_; }
    const std::vector<TQuestao> &Questoes() const { return questoes_; }
    // Makes question i (0-based) current, as a click on the list does.
    void VaiParaQuestao(int i);
    // What the answer area of the current question holds.
    const TAreaRisco &Area() const { return area_; }
    // The grid of the i-th grid table of the current question, in tqtid order.
    TKervoStringGrid *Grade(size_t i) const { return i < grades_.size() ? grades_[i] : nullptr; }
    QPlainTextEdit *Memo() const { return memo_; }

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    enum class Construido { SimNao, Rotulo, CheckBox, RadioGroup, Escala, Memo, Grade };

    void InicializaQuestoes();
    void AbreTabelas();
    void qryQuestoesBeforeScroll();
    void dtsQuestoesDataChange();
    void rbtSimNaoClick(bool sim);
    void AplicaSimNao(std::optional<bool> sim);
    void ConstroiArea(const TAreaRisco &area);
    void VerificaVigQuestao1();
    void PosicionaClearMemo();

    void CriaRadioButtons();
    void CriaLabel(const TWidgetRisco &w);
    void CriarCheckBox(const TWidgetRisco &w);
    void CriaRadioGroup(const TWidgetRisco &w);
    void CriaCheckList(const TWidgetRisco &w);
    void CriaMemo(const TWidgetRisco &w);
    void CriaGrid();

    void Memo1Exit();
    void Memo1Change();
    bool StringGrid1SelectCell(TKervoStringGrid *grade, int ACol, int ARow, const QString &valor);
    void GravaCelulaPendente();
    void btnClearMemoClick();
    void btnlimpaChClick();
    void SelecionaAnexo(size_t grade);
    void LimpaAnexo(size_t grade);
    void btnImportarClick();

    QWidget *Adiciona(QWidget *w, Construido tipo);
    void Retira(std::initializer_list<Construido> tipos);
    void RetiraTudo();

    const TQuestao *QuestaoAtual() const;

    TServicoRespostas servico_;
    TRespostasRiscos respostas_;
    int mercado_;
    int questionario_;
    std::vector<TQuestao> questoes_;
    std::vector<TTabelaQuestao> tabelas_;
    int atual_ = -1;
    TAreaRisco area_;

    QListWidget *grdQuestoes = nullptr;
    QPlainTextEdit *memoQuestoes = nullptr;
    QWidget *pnlQuestoes = nullptr;
    QScrollArea *ScrollQuestoes = nullptr;
    QWidget *caixa_ = nullptr; // the scroll box's contents: every control built at run time
    QLabel *lblQuestao = nullptr, *lblQuestao1 = nullptr;
    QPushButton *btnorg = nullptr, *btnholding = nullptr, *btnLimpa0 = nullptr, *btnLimpa1 = nullptr;
    QPushButton *btnImportar = nullptr, *btnClearMemo = nullptr, *btnlimpaCh = nullptr, *btnSair = nullptr;

    TControlesArea<Construido> construidos_;
    QRadioButton *rbSim_ = nullptr, *rbNao_ = nullptr;
    QPlainTextEdit *memo_ = nullptr;
    QLabel *legendaMemo_ = nullptr;
    int tabelaMemo_ = 0;
    std::vector<TKervoStringGrid *> grades_;
    std::vector<TLayoutGrade> layouts_;
    int cursor_ = 30;       // where the next label, check box or radio group goes
    int radioGroups_ = 0;   // names the next radio group "RGLabel" + n
    bool gradeTocada_ = false; // a grid cell was entered: the empty answers stay
    bool saindo_ = false;      // the memo is being stored as the user left it
    bool gravandoCelula_ = false;
};
