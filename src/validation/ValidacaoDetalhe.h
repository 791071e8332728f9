#pragma once

// The error-detail dialog "Detalhamento de erro": for one value-rule error or
// warning of the validation window, the two operands with their texts and
// values and, per operand, the fields the rule reads with their quadros and
// current values (the rule's RegrasDetalhes rows and their compiled SQL).

#include "frame/FormVEK.h"

#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TKStringGrid;
class TInfoRegra;
class TInfoRegraW;
class TParametros;
namespace vek::sql {
class Connection;
class Query;
} // namespace vek::sql

// The four texts of one field row of an operand.
struct TLinhaDetalhe {
    QString Quadro;     // the quadro's number without its "Q", "------" without a quadro
    QString NomeQuadro; // QUANOME, "/" and QUASUBNOME when there is one
    QString Campo;      // CMPTITULO, " - Anterior" for a variable of another period
    QString Valor;      // the variable's current value
};

// The compiled text of a variable with the pivot alias "V." turned into
// parameter tokens (V.RAMCODIGO -> :RAMCODIGO). Only the alias is touched: a
// name that ends in V (PREV.X) and string literals stay as they are.
QString TrocaAliasPivot(const QString &Sql);

// The current value of a variable (RegrasDetalhes.rgcsqlOp) for a finding:
// the run's parameters written in, the pivot's columns taken from the
// finding's own key values, the statement run and its first cell shown with
// the finding's decimals. A text that cannot be run raises.
QString ValorVariavel(vek::sql::Connection &Conexao, const QString &SqlOp, TParametros &Execucao,
                      const TInfoRegra &Registro);

class TfrmValidacaoDetalhe : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmValidacaoDetalhe(QWidget *owner = nullptr);
    ~TfrmValidacaoDetalhe() override;

    // --- components
    QLabel *lblNumeroRegra, *lblRegra, *lblOperador;
    QGroupBox *grpOp1, *grpOp2;
    QPlainTextEdit *txtOp1, *txtOp2;
    QLineEdit *txtValorEsq, *txtValorDir;
    QStackedWidget *bokOpEsq, *bokOpDir;        // pages "Principal", "Labels", "Vazia"
    TKStringGrid *mgrdOpEsq, *mgrdOpDir;
    QLabel *lblQuadroEsq, *lblNomeQuadroEsq, *lblCampoEsq, *lblValorEsq;
    QLabel *lblQuadroDir, *lblNomeQuadroDir, *lblCampoDir, *lblValorDir;
    QPushButton *btnSair;

    const TInfoRegra *RegistroErro = nullptr;   // the finding shown (not owned)
    const TInfoRegraW *RegistroAlerta = nullptr;
    bool Vazio = true;                          // neither operand has field rows

    // Fills the dialog from the finding (the error, else the warning).
    void MostraDetalhe();
    void MostraOperando(int Posicao);
    // The four texts of the current row of sqlRegrasCampos.
    TLinhaDetalhe MostraLinha(const vek::sql::Query &Linha);

private:
    const TInfoRegra &Registro() const;
};

// Show the dialog modally for an error, or a warning; it is released when it closes.
void AbreValidacaoDetalhe(const TInfoRegra &Registro);
void AbreValidacaoDetalheW(const TInfoRegraW &Registro);
