#pragma once

// "Mudança de nome e CNPJ da empresa": the name and CNPJ of the current
// company in the current month, in its company row and its own person row.
// docs/companies-and-months.md.

#include "frame/FormVEK.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QDate>
#include <QString>

class QPushButton;
class TKERVODBCPFCNPJ;

namespace vek::data {
class DBEdit;
}
namespace vek::sql {
class Connection;
}

// Writes the name and CNPJ into the company's row of the month and into its
// own person row (pesID 0), both or neither; EVekError when the company has
// no row in that month.
void GravaNomeEmpresa(vek::sql::Connection &db, const QString &empresa, QDate mes, const QVariant &nome,
                      const QVariant &cnpj);

class TfrmMudaNome : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmMudaNome(QWidget *owner = nullptr);

    vek::data::DataSet tblEntidade;
    vek::data::DataSource dsEntidade{&tblEntidade};
    vek::data::DBEdit *txtNome;
    TKERVODBCPFCNPJ *txtCGC;
    QPushButton *btnOk, *btnCancel;

    // Opens the company's row of the month.
    void AbreEntidade(const QString &empresa, QDate mes);

protected:
    void FormClose(AcaoFechamento &Acao) override;

private:
    void btnOkClick();
};

// The menu command: the dialog over the current company and month.
void AbreMudaNome();
