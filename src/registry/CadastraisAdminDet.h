#pragma once

// The detail windows of the administrators' list: TfrmCadastraisAdminDet for
// months before 10/2007 (homologation type, letter and filing date) and
// TfrmCadastraisAdminDet2 from then on (" Homologado? "). Both edit one row of
// Diretores: the person (a natural person of the month, not changed once
// stored), the organ and its position in force in the month, the term, the
// investiture date and the process number.

#include "registry/DetalheCadastral.h"

#include <QDate>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QToolButton;
class TKERVODBDateEdit;

namespace vek::data {
class DBLookupComboBox;
}

class TfrmAdministradorDet : public TfrmDetalheCadastral {
    Q_OBJECT
public:
    explicit TfrmAdministradorDet(QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbNome, *cmbOrgao, *cmbCargo;
    QLineEdit *txtAdmCPF;
    QToolButton *btnIncluiPessoa;
    TKERVODBDateEdit *DateEditInicioMandato, *DateEditFimMandato, *DateEditDataHomo;
    QLineEdit *edtNumProcesso;
    vek::data::DataSet *sqlPessoas, *sqlOrgaos, *sqlCargos;
    vek::data::DataSource *srcPessoas, *srcOrgaos, *srcCargos;

    // The positions of the chosen organ in force in the month; the row keeps
    // its position when it is one of them, otherwise takes the first (none
    // when the organ has none).
    void cmbOrgaoClick();
    void btnIncluiPessoaClick();

protected:
    void FormShow() override;
    void VerificaGravacao() override;
    void NavegadorClicado() override;
    void CampoMudou(vek::data::Field *campo) override;

    // What the two windows do apart.
    virtual void MostraHomologacao() = 0;            // show
    virtual void CompletaVerificacao(TDadosAdministrador &d) = 0;
    virtual void GravaHomologacao() = 0;             // after the checks
    void AdicionaProcesso();
    QString Processo() const;

private:
    void MostraCPF();
};

class TfrmCadastraisAdminDet : public TfrmAdministradorDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet(QWidget *owner = nullptr);

    TKERVODBDateEdit *DateEditDataProtocolo;
    QComboBox *CmbTipoHomo;   // "Homologação Tácita", "Carta de Aprovação", "Em Análise"
    QLineEdit *edtCartaGab;

    // Only "Carta de Aprovação" takes a letter: the other types empty and lock the box.
    void CmbTipoHomoChange();

protected:
    void MostraHomologacao() override;
    void CompletaVerificacao(TDadosAdministrador &d) override;
    void GravaHomologacao() override;
    void NavegadorClicado() override;

private:
    void MostraTipo();
};

class TfrmCadastraisAdminDet2 : public TfrmAdministradorDet {
    Q_OBJECT
public:
    explicit TfrmCadastraisAdminDet2(QWidget *owner = nullptr);

    QGroupBox *rdgHomologado;   // " Homologado? "
    QRadioButton *rbSim, *rbNao;

    // "Não" empties and locks the homologation date; "Sim" frees it.
    void rdgHomologadoClick();

protected:
    void MostraHomologacao() override;
    void CompletaVerificacao(TDadosAdministrador &d) override;
    void GravaHomologacao() override;
    void NavegadorClicado() override;

private:
    void MostraHomologado();
};

// The administrator window of a month: before 10/2007 the first, then the second.
TClasseDetalhe ClasseDetalheAdministradores(QDate mesAno);
