#pragma once

// The validation run's data module. Besides the run it answers what other
// parts ask about a company and a month: its market and operation flags, the
// quadros valid for it, the standard named values of rules and queries, the
// catalogue fields valid in the month and the fields a data-entry window marks
// as required.

#include "validation/ListasCampos.h"
#include "validation/Parametros.h"

#include <QDate>
#include <QObject>
#include <QString>
#include <QStringList>

namespace vek::sql {
class Connection;
}
namespace vek::data {
class DataSet;
}

// Companies that also report the blocked-plan quadros.
extern const QString EmpresasPlanosBloqueados; // "10065,10235"

// A list of quadro ids as the body of an SQL "IN (...)": the ids joined by
// commas, or "NULL" for an empty list, so that "IN (NULL)" matches nothing
// instead of making the statement invalid. Each id must be an integer
// (EVekError otherwise), as the text goes into SQL.
QString QuadrosParaSql(const QStringList &quadros);

class TdmProcessaValidacao : public QObject {
    Q_OBJECT
public:
    explicit TdmProcessaValidacao(QObject *parent = nullptr);
    ~TdmProcessaValidacao() override;

    // The shared connection, handed over each time the database opens.
    void DefineConexao(vek::sql::Connection *conexao) { conexao_ = conexao; }
    vek::sql::Connection *Conexao() const;

    // The market of a company (MERCODIGO of the market whose prefix is the
    // code's first character; -1 for an empty code, 0 for an unknown prefix)
    // and, from its row of the month, the operation flags (1 insurance,
    // 2 pension, 8 life), the blocked-plan flags and the non-profit flag.
    int BuscaMercado(const QString &Entidade, quint8 &Operacoes, QDate MesAno, bool &PrevidenciaBloq,
                     bool &PlanosBloqueados, bool &NaoLucrativo);
    // The quadros valid for a market, operation flags and month, as decimal
    // texts in their QUAORDEM order.
    void CarregaQuadrosVigentes(int Mercado, quint8 Operacoes, QDate MesAno, bool NaoLucrativo, QStringList &Lista);
    // Fills Parametros (or the module's own run parameters when none is given)
    // with the standard named values of the company and month, and reloads the
    // valid fields and the required interface fields for the month.
    void DefineParametrosPadrao(const QString &Entidade, TParametros *Parametros, QDate MesAno);

    // Marks (display label := title, required) the fields of a dataset that the
    // quadro's window must fill; unmarks them all. Neither does anything while
    // the dataset is being edited or inserted into.
    void CamposObrigatoriosInterface(vek::data::DataSet &Dados, int QuaId);
    void LimpaCamposObrigatoriosInterface(vek::data::DataSet &Dados);

    // The module's own run parameters, the valid fields and the required
    // interface fields of the month of the last DefineParametrosPadrao.
    TParametros ParametrosExecucao;
    TCamposVigentes CamposVigentes;
    TListaCamposObrigInterface CamposObrigInterface;

private:
    void CarregaCamposObrigInterface(QDate MesAno);

    vek::sql::Connection *conexao_ = nullptr;
};

extern TdmProcessaValidacao *dmProcessaValidacao;
// The module, which the start-up creates before the main window; EVek when it does not exist.
TdmProcessaValidacao &ModuloValidacao();
