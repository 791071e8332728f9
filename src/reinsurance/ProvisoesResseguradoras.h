#pragma once

// The claims provisions with reinsurers: the shape both quadros share (a
// grid of the month's reinsurers with the six age bands, their Total and
// the footer of sums), Quadro 65 with the guarantees of the foreign
// reinsurers, and Quadro 66 of the local ones.

#include "frame/FormVEK.h"
#include "frame/NovoModelCadDetalhe.h"
#include "reinsurance/ProvisoesRessegRegras.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class TFrameFiltroCadastro;
class TKERVODBDateEdit;
class TKERVODBGrid;
struct TKERVODBColumn;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
} // namespace vek::data

class TfrmProvisoesFaixas : public TFormVEKMDI {
    Q_OBJECT
public:
    // Posts a row the user is still changing.
    void PostaPendente();
    vek::data::DataSet *Provisoes() const { return sqlProvisoes; }
    TKERVODBGrid *Grade() const { return grade_; }

protected:
    // sql: the month's rows (parameters entCodigo and mrfMesAno); colunas: the
    // grid's columns left of the bands; formato: how the amounts are shown.
    TfrmProvisoesFaixas(QWidget *owner, const QString &sql, const char *nomeGrade, QList<TKERVODBColumn> colunas,
                        const char *TFaixaProvisao::*legenda, const QString &formato);
    // Reopens the rows for the current company and month.
    void ReabreProvisoes();
    void FormClose(AcaoFechamento &Acao) override;

    vek::data::DataSet *sqlProvisoes;
    vek::data::DataSource *dtsProvisoes;
    TKERVODBGrid *grade_;
    QPushButton *btnValidar, *btnSair;
    QLayout *layBotoes;

private:
    QString formato_;
};

class TfrmProvisoesResseguradoras : public TfrmProvisoesFaixas {
    Q_OBJECT
public:
    explicit TfrmProvisoesResseguradoras(QWidget *owner = nullptr);
    void DoChangeFilter() override;

    // The kind of guarantee shown ("C" or "D") and the reinsurer remembered
    // before an insert or edit: the detail window reads them.
    const TTipoGarantia &TipoAtual() const { return *tipo_; }
    int ResseguradoraLembrada() const { return rsgIDLembrado_; }
    void DefineTipo(const TTipoGarantia &tipo) { tipo_ = &tipo; }
    vek::data::DataSet *Garantias() const { return sqlGarantias; }
    // What a click on a column of the grid shows below it.
    void ColunaClicada(const QString &campo);
    void MostraGarantias(const TTipoGarantia &tipo);
    void MostraSemGarantia();

private:
    void InsereOuEdita(bool inserir);
    void ExcluiGarantia();
    void AtualizaNome();

    vek::data::DataSet *sqlGarantias;
    QLabel *lblResseguradora;
    QStackedWidget *pgcInferior;
    QGroupBox *grpGarantias;
    TFrameFiltroCadastro *FrameFiltroCadastro1;
    QWidget *tabSemGarantia;
    QList<vek::data::DBEdit *> edtFaixas;
    const TTipoGarantia *tipo_ = &CartasDeCredito;
    int rsgIDLembrado_ = 0;
};

class TfrmProvisoesResseguradorasCredDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmProvisoesResseguradorasCredDet(QWidget *owner = nullptr);
    // The quadro 65 window it works for: its kind of guarantee and remembered reinsurer.
    void Configura(TfrmProvisoesResseguradoras *quadro);

protected:
    void FormShow() override;
    void VerificaGravacao() override;

private:
    TfrmProvisoesResseguradoras *quadro_ = nullptr;
    vek::data::DataSet *qryBancos, *qryMoedas;
    vek::data::DBLookupComboBox *cmbBanco, *cmbMoeda;
    vek::data::DBEdit *edtAgencia, *edtAgenciaNumero, *edtValor, *edtVinculo;
    TKERVODBDateEdit *edtEmissao, *edtVencimento;
};

class TfrmProvRessegLocais : public TfrmProvisoesFaixas {
    Q_OBJECT
public:
    explicit TfrmProvRessegLocais(QWidget *owner = nullptr);
    void DoChangeFilter() override;
};

void AbreProvisoesResseguradoras();
void AbreProvRessegLocais();
