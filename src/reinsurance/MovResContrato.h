#pragma once

// The movements of the group contracts by contract and reinsurer: Quadro 51AR
// (accepted) and Quadro 51R (ceded). One window shape, two members: the user
// chooses a contract of the month of the member's kind and one of its
// reinsurers, and types the accounts of the quadro's catalogue fields.
// docs/reinsurance.md describes the pair.

#include "frame/JanelaGradeQuadro.h"
#include "platform/sql/Connection.h"

#include <QDate>

namespace vek::data {
class DataSet;
class DataSource;
class DBLookupComboBox;
} // namespace vek::data

// One of the two quadros.
struct TMovResContrato {
    const char *Legenda;             // the window's caption
    int Quadro;                      // QuadroBase and ValidaQuadros
    int CessaoAceite;                // crsCessaoAceite of the contracts listed
    const char *RotuloResseguradora; // label of the second list
    const char *Tabela;              // the value table
    const char *MsgSemContrato;      // the window does not open
};

const TMovResContrato &MovResAceite();
const TMovResContrato &MovResRepasse();

// The contracts of the member's kind of a company and month (crsID, crsNumero), by code.
QString SqlContratosMovimento(const TMovResContrato &m);
// The companies of a contract (rsgID, rsgCodigo, rsgNome, trsCodigo), by name.
QString SqlResseguradorasContrato();
int ContaContratosMovimento(vek::sql::Connection &c, const TMovResContrato &m, const QString &empresa, QDate mesAno);
// The value grid: the quadro's fields in force in the month, while the quadro
// is; keys company, month, contract and reinsurer.
TGradeCatalogo GradeMovResContrato(const TMovResContrato &m);

class TfrmMovRes : public TfrmGradeQuadro {
    Q_OBJECT
public:
    vek::data::DBLookupComboBox *DbContrato, *dbResseguradora;

    // The chosen contract and reinsurer (invalid when none).
    QVariant Contrato() const;
    QVariant Resseguradora() const;

    // The user's choices: each saves what was typed under the contract and
    // reinsurer it was loaded with, then loads the new choice.
    void DbContratoClick();
    void dbResseguradoraClick();
    // Saves under the reference the values were loaded with, then reads the
    // contracts of the new month and keeps the choice only where the new
    // month has it.
    void DoChangeFilter() override;

protected:
    TfrmMovRes(QWidget *owner, const TMovResContrato &m);
    void Parametros() override;

private:
    void AbreContratos();
    void AbreResseguradoras();
    void RecarregaDecorada();
    vek::data::DataSet *qryContratos, *qryResseguradoras;
    vek::data::DataSource *dsContratos, *dsResseguradoras;
};

class TfrmMovResAceite : public TfrmMovRes {
    Q_OBJECT
public:
    explicit TfrmMovResAceite(QWidget *owner = nullptr);
};

class TfrmMovResRepasse : public TfrmMovRes {
    Q_OBJECT
public:
    explicit TfrmMovResRepasse(QWidget *owner = nullptr);
};

// The classes the menu opens.
class TfrmMovResAceiteNovo : public TfrmMovResAceite {
    Q_OBJECT
public:
    using TfrmMovResAceite::TfrmMovResAceite;
};

class TfrmMovResRepasseNovo : public TfrmMovResRepasse {
    Q_OBJECT
public:
    using TfrmMovResRepasse::TfrmMovResRepasse;
};

// Open the window, unless the month has no contract of its kind (a warning then).
void AbreMovResAceite();
void AbreMovResRepasse();
