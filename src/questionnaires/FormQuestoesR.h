#pragma once

// The risk questionnaire window (insurers' questionnaire 5, pension entities'
// questionnaire 3): the questions of the month on the left and, for the
// current question, the answer area built from its tables: the Sim/Não pair,
// labels, check boxes, Sim/Não radio groups, scale lists, a memo, grids and
// attachments. There is no save button: every answer is stored when its
// control is clicked or left.

#include "questionnaires/AreaRespostas.h"
#include "questionnaires/GradesQuestao.h"
#include "questionnaires/JanelaQuestoes.h"
#include "questionnaires/QuestoesRiscos.h"

#include <QDate>
#include <vector>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class TKervoStringGrid;

// The menu commands: "Riscos (Seguros)..." and "Riscos (Previdência)...", on
// questionnaire tipoQuestionario (see QuestionarioRiscos). The month rules are
// the main window's.
void AbreQuestoesRiscos(int tipoQuestionario);

class TformQuestoesR : public TJanelaQuestoes {
    Q_OBJECT
public:
    TformQuestoesR(QWidget *owner, const QString &empresa, QDate mesAno, int mercado, int questionario);
    ~TformQuestoesR() override;

    // What the answer area of the current question holds.
    const TAreaRisco &Area() const { return area_; }
    // The grid of the i-th grid table of the current question, in tqtid order.
    TKervoStringGrid *Grade(size_t i) const { return i < grades_.size() ? grades_[i] : nullptr; }
    QPlainTextEdit *Memo() const { return memo_; }

protected:
    void FormShow() override;
    void ConstroiArea() override;
    void QuestaoMostrada() override;
    void AntesDeSair() override;
    bool GravaPendente() override { return GravaCelulaPendente(); }
    void SemQuestoes() override;
    void SimNaoClicado(bool sim) override;
    void ControleDeixado(QObject *o) override;
    bool DaGrade(const QObject *o) const override;
    bool CelulaDeNumero(const QObject *o) const override;

private:
    enum class Construido { SimNao, Rotulo, CheckBox, RadioGroup, Escala, Memo, Grade };

    void AplicaSimNao(std::optional<bool> sim);
    void CriaWidgets(const TAreaRisco &area);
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
    bool GravaCelulaPendente(); // false: the cell's store was refused
    void btnClearMemoClick();
    void btnlimpaChClick();
    void SelecionaAnexo(size_t grade);
    void LimpaAnexo(size_t grade);
    void btnImportarClick();

    QWidget *Adiciona(QWidget *w, Construido tipo);
    void Retira(std::initializer_list<Construido> tipos);
    void RetiraTudo();

    TRespostasRiscos respostas_;
    TAreaRisco area_;

    QLabel *lblQuestao1 = nullptr;
    QPushButton *btnorg = nullptr, *btnholding = nullptr, *btnLimpa0 = nullptr, *btnLimpa1 = nullptr;
    QPushButton *btnImportar = nullptr, *btnClearMemo = nullptr, *btnlimpaCh = nullptr, *btnSair = nullptr;

    TControlesArea<Construido> construidos_;
    QPlainTextEdit *memo_ = nullptr;
    QLabel *legendaMemo_ = nullptr;
    int tabelaMemo_ = 0;
    std::vector<TKervoStringGrid *> grades_;
    std::vector<TLayoutGrade> layouts_;
    int cursor_ = 30;       // where the next label, check box or radio group goes
    int radioGroups_ = 0;   // names the next radio group "RGLabel" + n
    bool gradeTocada_ = false; // a grid cell was entered: the empty answers stay
    bool gravandoCelula_ = false;
};
