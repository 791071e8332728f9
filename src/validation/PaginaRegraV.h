#pragma once

// "Cruzamentos (V)": the value rules (and the automatic ones, shown read-only
// as such), chosen in the picker or by number, with their descriptions,
// pivot, the expression editor (quadro chooser, field and operator lists
// dragged into the two expressions), the original expressions of an automatic
// rule, the compiled and the substituted SQL, the quadro links, the result of
// a test run and the fields of the expressions.

#include "validation/PaginaRegra.h"

class TPaginaRegraV : public TPaginaRegra {
public:
    explicit TPaginaRegraV(TfrmMostraRegras &Janela);

    void Abre() override;
    void MostraEscolhida() override;
    void Fecha() override;

    // Shows the rule with this number (nothing when it is no rule of kind V or A).
    void MostraRegra(int RegId);
    // Reads the rule numbers again and refills the picker; the rule
    // Selecionar (or the one chosen before) is chosen and shown.
    void Recarrega(int Selecionar = 0);
    // The compiled SQL the page shows.
    QString SqlMostrada() const;
    // Brings the tab of the test run's rows forward.
    void MostraConsulta();
    // The fields of the rule's expressions.
    const vek::data::DataSet &Expressoes() const { return sqlExpressoesV; }

    // The expression editor's drop: the item chosen in the drag source (a
    // field, in the super-normalised form when so ticked, or an operator)
    // into the expression memo at its caret.
    void SoltaNaExpressao(vek::data::DBMemo *Memo);
    // The list a drag starts from (the field or the operator list).
    void DefineFonteArrasto(QListWidget *Fonte);

protected:
    int RegraDosQuadros() const override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void CriaEditorExpressoes(QWidget *a);
    void PesquisaRegra();
    void MostraFlagsV();
    void MostraSqlV();
    void AbreExpressoesV(int RegId);
    void LimpaEditorExpressoes();
    void PreencheEscolhaQuadro();
    void EscolheQuadro();
    void Compila();

    vek::data::DataSet sqlOperadores, sqlSelecionaRegra, sqlExpressoesV, sqlCamposQuadro, sqlQuadrosTotais;
    vek::data::DataSource dtsOperadores, dtsExpressoesV;

    QLineEdit *edtPesquisaRegra;
    QCheckBox *chkAutomatica, *chkAlertaV, *chkExecutadaProgV;
    QTabWidget *pgcV;
    QWidget *tabDescricaoV, *tabOperOrigV, *tabConsultaV;
    vek::data::DBMemo *memPivotV, *memExpOp1 = nullptr, *memExpOp2 = nullptr;
    QPlainTextEdit *memSqlV, *memSqlConvertidaV;
    QComboBox *cboEscolhaQuadro;
    QListWidget *lstCampos, *lstOperadores;
    QCheckBox *chkSuperNormalizado;
    QListWidget *FonteArrasto = nullptr; // the list last used as drag source
    bool ModoOperador = false;           // it is the operator list
};
