#pragma once

// The quarterly questionnaire window: the questions the definition tables
// offer for the month and the company's market, and for the current question
// the answer controls built from its definition (yes/no radio buttons and
// their detail, grids, a free-text box, a CNPJ or CPF edit). There is no save
// button: each value is stored when the user leaves it.

#include "questionnaires/AreaRespostas.h"
#include "questionnaires/ControleSimNao.h"
#include "questionnaires/GradesQuestao.h"
#include "questionnaires/JanelaQuestoes.h"
#include "questionnaires/Respostas.h"

#include <QDate>
#include <optional>
#include <vector>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TKervoStringGrid;

// The menu's month rule: from 2005 on only February, April, August and October.
bool QuestoesTrimestraisDisponiveis(QDate mesAno);
// The menu command: the window, modal, for the current company and month.
void AbreQuestoesTrimestrais();

class TformQuestoes : public TJanelaQuestoes {
    Q_OBJECT
public:
    TformQuestoes(QWidget *owner, const QString &empresa, QDate mesAno, int mercado);
    ~TformQuestoes() override;

    // The grid of table slot i of the current question (null for a "Memo" table).
    TKervoStringGrid *Grade(size_t i) const;

protected:
    void ConstroiArea() override;
    void QuestaoMostrada() override;
    void AntesDeSair() override;
    bool GravaPendente() override;
    void SemQuestoes() override { RetiraTudo(); }
    void SimNaoClicado(bool sim) override;
    void ControleDeixado(QObject *o) override;
    bool DaGrade(const QObject *o) const override;
    bool CelulaDeNumero(const QObject *o) const override;

private:
    enum class Construido { Grade, Memo, Rotulo, Mascara, Radio, BotaoExtra };

    void rbtSimNaoClick();
    void ConstroiDetalhe(const TDetalheSimNao &d);
    void btnlimpaChClick();
    void btnClearMemoClick();
    void Memo1Exit();
    void MaskEdit1Exit();
    void PreencheMemo();

    void CriaRadioButtons();
    void CriaMemo();
    void CriaMemo2(const TTabelaQuestao &tabela);
    void CriaMask(const QString &tipo, const QString &rotulo);
    void CriaGrid();
    TKervoStringGrid *CriaGrade(const TLayoutGrade &layout, int slot);

    // --- the grids' cells
    TCelulasQuestao Celulas();
    bool StringGrid1SelectCell(TKervoStringGrid *origem, int ACol, int ARow, const QString &valor);
    void StringGrid1Exit();
    void VerificaCelula(size_t slot, int coluna, int linha, const QString &texto);
    void EscreveCelula(TKervoStringGrid *grade, int coluna, int linha, const QString &texto, bool gravado);
    void EsvaziaGrades();
    void btnZerarCamposClick();
    void VerificaQuestao18();
    void CriaBotoesExtras();
    void btnAdicionarClick();
    void btnVisualizarClick();

    // Every control built in the answer area is listed with its kind; each
    // remover takes away every control of its kinds.
    QWidget *Adiciona(QWidget *w, Construido tipo);
    void Retira(std::initializer_list<Construido> tipos);
    void RetiraSpeedButton() { Retira({Construido::BotaoExtra}); }
    void RetiraTudo();
    void RetiraDetalhe(); // every control but the radio buttons
    void AjustaArea();
    void PosicionaBotoes();

    int PrimeiraTabela() const { return tabelas_.empty() ? 0 : tabelas_.front().TqtId; }

    TControleSimNao controle_;

    QPushButton *btnClearMemo = nullptr, *btnlimpaCh = nullptr, *btnZerarCampos = nullptr, *btnSair = nullptr;

    TControlesArea<Construido> construidos_;
    std::optional<bool> simMostrado_; // the yes/no answer the area was built for
    QPlainTextEdit *memo_ = nullptr;
    int tabelaMemo_ = 0;
    QLineEdit *mascara_ = nullptr;
    QString tipoMascara_;
    std::vector<QWidget *> grades_; // one slot per table of the question; empty for a "Memo" table
    std::vector<std::optional<TLayoutGrade>> layouts_;
    bool gradeTocada_ = false;      // a grid cell of the question was entered
    bool verificando_ = false;      // the cells of the grids are being checked
};

extern TformQuestoes *formQuestoes; // while the window is open
