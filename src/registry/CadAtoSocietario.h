#pragma once

// The register of the company's corporate-act processes (the same in every
// month): the list window, its detail window and their checks.

#include "frame/NovoModelCad.h"
#include "frame/NovoModelCadDetalhe.h"

#include <QDate>
#include <QString>
#include <QVariant>

class TKERVODBDateEdit;

namespace vek::data {
class DBEdit;
class DBLookupComboBox;
class DataSet;
class DataSource;
}
namespace vek::sql {
class Connection;
}

// The first value a process lacks, in the order checked: the column whose
// control takes the focus and the error; Campo empty when nothing lacks.
struct TFaltaAtoSocietario {
    QString Campo;
    QString Mensagem;
    bool Falta() const { return !Campo.isEmpty(); }
};
TFaltaAtoSocietario VerificaAtoSocietario(const QVariant &atoID, const QString &numProcesso, QDate data);

// Why the process may not be deleted, or an empty text: holdings of the
// shareholder tree still name it.
QString MotivoExclusaoAtoSocietario(vek::sql::Connection &conexao, qint64 atsID);

class TfrmCadAtoSocietario : public TfrmNovoModelCad {
    Q_OBJECT
public:
    explicit TfrmCadAtoSocietario(QWidget *owner = nullptr);
    // The list of the current company (every month shows the same processes).
    void DoChangeFilter() override;

protected:
    void FormShow() override;

private:
    void VerificaExclusao(vek::data::DataSet &dados);
};

class TfrmCadAtoSocietarioDet : public TfrmNovoModelCadDetalhe {
    Q_OBJECT
public:
    explicit TfrmCadAtoSocietarioDet(QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbAtoSocietario;
    vek::data::DBEdit *edtNumProcesso;
    TKERVODBDateEdit *edtData;
    vek::data::DataSet *sqlAtoSocietario;
    vek::data::DataSource *srcAtoSocietario;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

    // The new key of an insert, then the checks of the act, the number and the date.
    void VerificaGravacao() override;
};


// Opens the register (or brings it to the front).
void AbreCadAtoSocietario();
