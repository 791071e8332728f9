#pragma once

// The two list quadros of the balance-sheet window: the related companies
// (Quadro 26, EntidadesLigadas) and the share portfolio (Quadro 29,
// CarteirasAcoes). Their lists live in the window (operations/Balanco.h);
// these are their detail windows and the checks of a post.

#include "frame/NovoModelCadDetalhe.h"

#include <QDate>
#include <QString>
#include <QVariant>

class QComboBox;
class QLineEdit;
class QPushButton;
class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DBRadioGroup;
class DataSet;
class DataSource;
}
namespace vek::sql {
class Connection;
}

// The relationships a related company may have.
extern const QStringList GrausRelacionamento; // "Controladora", "Controlada", "Coligada", "Ligada"

// The person is already a related company of the company and month.
bool EmpresaLigadaCadastrada(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 pesID);
// The share is already in the portfolio of the company and month.
bool AcaoCadastrada(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QString &acCodigo);
// The code of holdings without a listed code ("KERVO", trimmed, any case)
// may repeat in a portfolio.
bool AcaoSemCodigo(const QString &acCodigo);
// The number of a new or saved holding: the largest of the month plus 1 (1 for the first).
int ProximoCarSeq(vek::sql::Connection &conexao, const QString &empresa, QDate mes);

class TfrmBalancoEmpLigDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmBalancoEmpLigDet(QWidget *owner = nullptr);

    QWidget *pnlEntLig, *pnlValEntLig;
    vek::data::DBLookupComboBox *cmbEntLigada;
    QLineEdit *txtNomeEntLigada;
    QComboBox *cmbRelacionamento;
    vek::data::DBEdit *entlDireitos, *entlObrigacoes, *entlReceitas, *entlDespesas, *entlTotal;
    QPushButton *btnIncluiPessoa;
    vek::data::DataSet *sqlPessoas;
    vek::data::DataSource *srcPessoas;

    void btnIncluiPessoaClick();

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

    void VerificaGravacao() override;
    void CampoMudou(vek::data::Field *campo) override;

private:
    void AbrePessoas();
    void MostraNome();
    void MostraRelacionamento();
    void HabilitaPaineis(bool habilita);
    QVariant pesIDInicial_;
};

class TfrmBalancoAcoesDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmBalancoAcoesDet(QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbAcoes;
    QLineEdit *txtBolsa, *txtEmpresaAcao;
    vek::data::DBRadioGroup *grpEstDireito;
    vek::data::DBEdit *carQtdAcPossuidas, *carCustoContabil, *carCustoMedio, *carValorCotMedia, *carValorMercado,
        *carValorLucroPerda;
    TKERVODBDateEdit *carDataCotMedia;
    vek::data::DataSet *sqlAcoes;
    vek::data::DataSource *srcAcoes;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

    void VerificaGravacao() override;
    void CampoMudou(vek::data::Field *campo) override;

private:
    void MostraAcao();
    QString acCodigoInicial_;
};
