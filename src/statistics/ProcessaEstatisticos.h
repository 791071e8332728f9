#pragma once

// The statistics validation run: the statistics rules in force in the
// reference month, run table by table (quaID order) and, within a table, in
// REGID order over the statistics files chosen; the failed checks go to the
// error list window, and a run that finds none deletes the old error and
// justification files. It is started from the statistics files window
// (ModoProcessamentoEst 1) or from the hidden menu command (2). Nothing in
// it can be cancelled.

#include <QDate>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;
namespace vek::sql {
class Connection;
} // namespace vek::sql

// True when the user agreed to send the statistics files after a run; the
// statistics files window clears it before a run and reads it after.
extern bool EnviarArquivosEst;
// The statistics files window while it is open: hidden while the rules run.
extern QPointer<QWidget> frmDadosEstatisticos;

// One rule of the month and the statistics table it checks.
struct TRegraSelecionadaEst {
    int RegID = 0;
    int QuaID = 0;
    bool operator==(const TRegraSelecionadaEst &) const = default;
};

// The statistics rules in force in the month (kind other than "X", the rule
// and its table both in force), each pair of rule and table once however
// many market rows keep the table in force, in REGID order. quaId other
// than 0: the rules of that table only.
QList<TRegraSelecionadaEst> SelecionaRegrasEst(vek::sql::Connection &conexao, QDate mes, int quaId = 0);

// Deletes the statistics results (origin 2 of ERROS) of EmpresaEst in the
// month of MesAnoEst, on the main window's second connection (the main
// connection when there is no main window).
void ApagaErrosEstatisticos();

// The number of steps of the progress display: mode 1, the rules of the
// tables with a data file; mode 2, the rules of every statistics table;
// mode 4, the checks of ListaErrosEst.
int ContaPassosEst(int modo);

class TdmProcessaEstatisticos : public QObject {
    Q_OBJECT
public:
    // Becomes dmProcessaEstatisticos while it lives.
    explicit TdmProcessaEstatisticos(QObject *parent = nullptr);
    ~TdmProcessaEstatisticos() override;

    // The run, from EmpresaEst, MesAnoEst, ModoProcessamentoEst and the data
    // files of ListaQuadrosEst. Raises EVekError: no rule in force for a table
    // with a file ("Não existem regras vigentes para este quadro (...)"), or a
    // rule's failure ("Ocorreu um erro no processamento com a seguinte
    // mensagem: " + its text). The run's lists go away on every path.
    void ExecutaValidacaoEst();

    // The shared progress window, without Cancel.
    void IniciaProgressoEst(int modo);
    // One step: "Regra: " + texto; "AtualJust" shows "Atualizando as justificativas...".
    void AvancaProgressoEst(const QString &texto);
    // Within a rule's step: the part of its file read (0 to 1) moves the
    // gauge, and the display paints.
    void AndamentoRegraEst(double fracao);
    void EncerraProgressoEst();

    // The gauge units of one rule's step.
    static constexpr int EscalaPassoRegraEst = 100;

private:
    int escalaPasso_ = 1;
    int passosFeitos_ = 0;
};

extern TdmProcessaEstatisticos *dmProcessaEstatisticos;

// The menu's validation of the month's statistics (mode 2): the current
// company and month, the files chosen since the program started.
void ValidaDadosEstatisticos();
