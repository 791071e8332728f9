#pragma once

// Deleting a reference month of the current company: every row of the
// company in that month, in every table of the catalogue whose primary key
// holds mrfMesAno, children before parents (tabInsertOrder descending), in
// one transaction. docs/companies-and-months.md.

#include "frame/FormVEK.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QDate>
#include <QString>
#include <QStringList>

class QPushButton;

namespace vek::data {
class DBLookupComboBox;
}
namespace vek::sql {
class Connection;
}

// The tables the deletion walks, in its order: the company tables without an
// insert order that are monthly or quarterly, then every non-reference table
// with an insert order, descending.
QStringList TabelasApagaMes(vek::sql::Connection &db);
// Deletes the company's rows of the month from one table; tables whose key
// has no month keep their rows. MesesReferencia loses the month only when no
// company has it any more. False when the statement fails, with the engine's
// reason in causa.
bool ApagaMesTabelas(vek::sql::Connection &db, const QString &tabela, const QString &empresa, QDate mes,
                     QString *causa = nullptr);
// The whole deletion in one transaction: an empty text on success, else the
// table that could not be cleared (and nothing was deleted), with the reason
// in causa.
QString ApagaMesEmpresa(vek::sql::Connection &db, const QString &empresa, QDate mes, QString *causa = nullptr);

class TfrmDlgApagaMes : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmDlgApagaMes(vek::data::DataSource *meses, QWidget *owner = nullptr);

    vek::data::DBLookupComboBox *cmbMes;
    QPushButton *btnApagaMes, *btnCancela;
    bool Confirmado = false;
    QDate MesEscolhido() const;

private:
    void btnApagaMesClick();
};

// The menu command "Apagar mês de referência...".
void ApagaMes();
