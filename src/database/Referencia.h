#pragma once

// The choice of the current company and reference month ("Empresa e Mês de
// Referência"), the only door to creating companies and months. On
// confirmation it sets the reference (TfrmPrinc::DefineReferencia) and keeps
// it in the settings for the next start. docs/companies-and-months.md.

#include "frame/FormVEK.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>

class QComboBox;
class QPushButton;
class QToolButton;

namespace vek::data {
class DBLookupComboBox;
}
namespace vek::sql {
class Connection;
}

// Every company with the name of its latest month, ordered by name: (code, name).
QList<QPair<QString, QString>> ListaEmpresas(vek::sql::Connection &db);
// How the company list shows a company: "0535-5 - name".
QString TextoEmpresa(const QString &codigo, const QString &nome);
// Writes Empresa and MesAno ("mm/yyyy", empty for no month) of the settings.
void GravaReferencia(const QString &empresa, QDate mes);

// Ends the program when the user gives up the mandatory choice: the main
// loop and any modal run stop. Tests put a function of their own here.
extern std::function<void()> FinalizaSistema;

class TfrmReferencia : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmReferencia(QWidget *owner = nullptr);

    QComboBox *cmbEntidade;
    QToolButton *btnIncluiEntidade;
    vek::data::DBLookupComboBox *cmbMes;
    QToolButton *btnIncluiMes;
    QPushButton *btnOk, *btnCancel;
    vek::data::DataSet sqlMes;
    vek::data::DataSource dsMes{&sqlMes};

    bool Obrigatorio = false; // at start-up without a stored reference: leaving means ending the program

    // Fills the company list from the name list and selects the company with
    // this code (none when it is not there).
    void PreencheEmpresas(const QString &codigo);
    QString EmpresaSelecionada() const;

protected:
    void FormShow() override;
    void FormClose(AcaoFechamento &Acao) override;

private:
    void cmbEntidadeChange();
    void btnIncluiEntidadeClick();
    void btnIncluiMesClick();
    void btnOkClick();
    void DefineNome(const QString &codigo, const QString &nome);

    QList<QPair<QString, QString>> nomes_; // code -> name, in the list's order
    QHash<QString, QString> cnpjs_;        // of the companies created here
    bool confirmado_ = false;
};

// Shows the choice modally; true when the user confirmed a company and month
// (the reference is then set).
bool AbreReferencia(bool obrigatorio);
