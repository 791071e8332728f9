/*
 * Runs the month's statistics rules over the chosen files and settles whether the files may go on
 * to be sent. The input is in globals (EmpresaEst, MesAnoEst, ModoProcessamentoEst,
 * ListaQuadrosEst), so these have to be set before ExecutaValidacaoEst is called. That method
 * selects the rules by SQL, deletes old results outside mode 1, runs the rules table by table and
 * ends with the error window or the no-errors message. TEstadoExecucaoEst holds the shared lists
 * and the progress callback for the length of the run.
 */
#include "statistics/ProcessaEstatisticos.h"

#include "frame/Global.h"
#include "frame/Principal.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "statistics/ArquivosErrosEst.h"
#include "statistics/ErrosEst.h"
#include "statistics/FuncoesEst.h"
#include "statistics/RegraEst.h"
#include "statistics/RegrasEst.h"
#include "statistics/ValidacaoEstatisticos.h"
#include "validation/Aguarde.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

bool EnviarArquivosEst = false;
QPointer<QWidget> frmDadosEstatisticos;
TdmProcessaEstatisticos *dmProcessaEstatisticos = nullptr;

namespace processaest_detail {

// What a run owns: whatever way it ends, the lists go and the progress
// display closes.
class TEstadoExecucaoEst {
public:
    // The error list has to exist before the first rule registers a failure in it. The callback
    // captures this object, so it must not outlive it.
    explicit TEstadoExecucaoEst(TdmProcessaEstatisticos &modulo) : modulo_(modulo)
    {
        est::ListaErrosEst = std::make_unique<est::TListaErrosEst>();
        est::AndamentoPassagemEst = [this](double fracao) { modulo_.AndamentoRegraEst(fracao); };
    }
    ~TEstadoExecucaoEst()
    {
        // The callback goes first, so that nothing can report to a display that is already closed.
        // This also runs when the run ended before the display was opened.
        est::AndamentoPassagemEst = nullptr;
        modulo_.EncerraProgressoEst();
        est::ListaErrosEst.reset();
        est::ListaRamosGrupos.clear();
        est::ObjetoRegrasEst.reset();
    }
    TEstadoExecucaoEst(const TEstadoExecucaoEst &) = delete;
    TEstadoExecucaoEst &operator=(const TEstadoExecucaoEst &) = delete;

private:
    TdmProcessaEstatisticos &modulo_;
};

// The message of a vek::Exception is returned unchanged; what() of the other exceptions is a byte
// string and is decoded with the local code page.
QString textoFalha(const std::exception &e)
{
    if (const auto *v = dynamic_cast<const vek::Exception *>(&e))
        return v->message();
    return QString::fromLocal8Bit(e.what());
}

} // namespace processaest_detail

QList<TRegraSelecionadaEst> SelecionaRegrasEst(vek::sql::Connection &conexao, QDate mes, int quaId)
{
    // DISTINCT: a table kept in force by the rows of two markets is still
    // checked once by each of its rules.
    QString sql = QStringLiteral(
        "SELECT DISTINCT QR.REGID AS regra, Q.QUAID AS quadro FROM QuadrosRegras QR, Quadros Q, QuadrosMercado QM, "
        "REGRAS R WHERE Q.QUAID = QR.QUAID AND Q.QUATIPO = 'E' AND QM.QUAID = Q.QUAID AND ")
        + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mes"))
        + QStringLiteral(" AND R.REGID = QR.REGID AND R.REGTIPO <> 'X' AND ")
        + CondicaoVigente(TCatalogoVigencia::Regras, QStringLiteral("R"), QStringLiteral(":mes"));
    // The clause and its parameter depend on the same test, so that the statement and its bindings
    // agree; 0 leaves the rules of all tables in the result.
    if (quaId != 0)
        sql += QStringLiteral(" AND QR.QUAID = :quadro");
    sql += QStringLiteral(" ORDER BY QR.REGID, Q.QUAID");
    vek::sql::Query q(conexao, sql);
    DefineParametro(q, QStringLiteral("mes"), mes, vek::FieldType::Date);
    if (quaId != 0)
        DefineParametro(q, QStringLiteral("quadro"), quaId, vek::FieldType::Integer);
    q.exec();
    QList<TRegraSelecionadaEst> r;
    while (q.next())
        r.append({int(vek::sql::toInt(q.value(0))), int(vek::sql::toInt(q.value(1)))});
    return r;
}

void ApagaErrosEstatisticos()
{
    TServicosPrincipal *principal = Principal();
    vek::sql::Connection *conexao = principal ? principal->ConexaoEstatisticos() : ConexaoBase;
    // Month and year are compared separately, so the day stored in MRFMESANO does not matter: for
    // March 2024 the rows of any day of that month go.
    conexao->execute(QStringLiteral("DELETE FROM ERROS WHERE ENTCODIGO = :ent AND MONTH(MRFMESANO) = :mes "
                                    "AND YEAR(MRFMESANO) = :ano AND ERRORIGEM = 2"),
                     {{QStringLiteral("ent"), EmpresaEst},
                      {QStringLiteral("mes"), MesAnoEst.month()},
                      {QStringLiteral("ano"), MesAnoEst.year()}});
    // The second connection keeps the database in use while open: it is
    // connected again when next needed.
    if (principal)
        conexao->close();
}

// The selection is made per table so that the total matches the AvancaProgressoEst calls of a run.
// With three tables of 4 rules each and a file for one of them, mode 1 gives 4 and mode 2 gives
// 12: in mode 2 a rule without a file returns at once but still counts as a step.
int ContaPassosEst(int modo)
{
    if (modo == 4)
        return est::ListaErrosEst ? int(est::ListaErrosEst->Count()) : 0;
    int passos = 0;
    for (const TQuadrosEst &q : std::as_const(ListaQuadrosEst))
        if (modo != 1 || !q.ArquivoDados.isEmpty())
            passos += int(SelecionaRegrasEst(*ConexaoBase, MesAnoEst, q.QuaId).size());
    return passos;
}

TdmProcessaEstatisticos::TdmProcessaEstatisticos(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmProcessaEstatisticos"));
    dmProcessaEstatisticos = this;
}

TdmProcessaEstatisticos::~TdmProcessaEstatisticos()
{
    // Another object may have taken the global pointer since; only the one registered there clears
    // it.
    if (dmProcessaEstatisticos == this)
        dmProcessaEstatisticos = nullptr;
}

void TdmProcessaEstatisticos::IniciaProgressoEst(int modo)
{
    const int passos = ContaPassosEst(modo);
    if (frmDadosEstatisticos)
        frmDadosEstatisticos->hide();
    AbreAgValidacao();
    // Without a progress window the run simply goes on; AvancaProgressoEst and AndamentoRegraEst
    // make the same test.
    if (!frmAgValidacao)
        return;
    frmAgValidacao->btnCancel->hide(); // nothing here can be cancelled
    frmAgValidacao->Label1->setText(QStringLiteral("Aguarde a validação dos arquivos..."));
    // A rule's step is divided so that the gauge moves through a long file.
    escalaPasso_ = modo == 4 ? 1 : EscalaPassoRegraEst;
    passosFeitos_ = 0;
    // At least one step, because QProgressBar shows a busy indicator when its range is 0 to 0.
    // Seven rules in mode 2 give a range of 0 to 700.
    frmAgValidacao->pgbValidacao->setRange(0, std::max(passos, 1) * escalaPasso_);
    frmAgValidacao->pgbValidacao->setValue(0);
    frmAgValidacao->raise();
    QCoreApplication::processEvents();
}

void TdmProcessaEstatisticos::AvancaProgressoEst(const QString &texto)
{
    if (frmAgValidacao) {
        QProgressBar *g = frmAgValidacao->pgbValidacao;
        ++passosFeitos_;
        // Puts the gauge at the end of the step wherever AndamentoRegraEst left it: 300 after the
        // third rule. The limit keeps surplus steps inside the range.
        g->setValue(std::min(passosFeitos_ * escalaPasso_, g->maximum()));
        frmAgValidacao->lblMensagem->show();
        if (texto == QLatin1String("AtualJust")) {
            frmAgValidacao->Label1->setText(QStringLiteral("Atualizando as justificativas..."));
            frmAgValidacao->lblMensagem->clear();
        } else {
            frmAgValidacao->lblMensagem->setText(QStringLiteral("Regra: ") + texto);
        }
        TrazAgValidacaoParaFrente();
    }
    QCoreApplication::processEvents();
}

void TdmProcessaEstatisticos::AndamentoRegraEst(double fracao)
{
    if (frmAgValidacao) {
        QProgressBar *g = frmAgValidacao->pgbValidacao;
        const int parte = int(fracao * escalaPasso_);
        // The part stops one unit short of the full step, which is left to AvancaProgressoEst:
        // with two rules done, half a file gives 250 and a whole file 299.
        g->setValue(std::min(passosFeitos_ * escalaPasso_ + std::min(parte, escalaPasso_ - 1), g->maximum()));
    }
    // Painting and timers only: nothing may start while the rule reads.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TdmProcessaEstatisticos::EncerraProgressoEst()
{
    if (frmDadosEstatisticos)
        frmDadosEstatisticos->show();
    FechaAgValidacao();
}

void TdmProcessaEstatisticos::ExecutaValidacaoEst()
{
    est::CarregaQuadrosEst();
    processaest_detail::TEstadoExecucaoEst estado(*this);
    est::CarregaRamosGrupos(EmpresaEst, MesAnoEst);
    const QList<TRegraSelecionadaEst> regras = SelecionaRegrasEst(*ConexaoBase, MesAnoEst);
    // Old results go before the test for an empty rule list, so a month without rules also ends
    // with none stored.
    if (ModoProcessamentoEst != 1)
        ApagaErrosEstatisticos();
    if (regras.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Não existem regras para validação no mês"));
        return;
    }
    auto temRegra = [&regras](int quaId) {
        return std::any_of(regras.begin(), regras.end(), [quaId](const TRegraSelecionadaEst &r) { return r.QuaID == quaId; });
    };
    // Tested before the first rule, so that a table without rules stops the run before any file is
    // read. Tables without a file pass.
    for (const TQuadrosEst &q : std::as_const(ListaQuadrosEst))
        if (!q.ArquivoDados.isEmpty() && !temRegra(q.QuaId))
            throw EVekError(QStringLiteral("Não existem regras vigentes para este quadro (%1)").arg(q.Nome));

    IniciaProgressoEst(ModoProcessamentoEst);
    // A copy: a rule may not change the tables under the walk.
    const QList<TQuadrosEst> quadros = ListaQuadrosEst;
    for (const TQuadrosEst &q : quadros) {
        if (ModoProcessamentoEst == 1 && q.ArquivoDados.isEmpty())
            continue;
        for (const TRegraSelecionadaEst &r : regras) {
            if (r.QuaID != q.QuaId)
                continue;
            // A failing rule leaves in one of three ways: Abort passes unchanged, a full error
            // list is recognised by its message text and passes unchanged, and any other failure
            // becomes an EVekError that carries the rule's text after a fixed opening.
            try {
                est::ExecutaRegraEst(est::ObjetoRegrasEst, QStringLiteral("Regra%1").arg(r.RegID));
            } catch (const vek::Abort &) {
                throw;
            } catch (const std::exception &e) {
                const QString texto = processaest_detail::textoFalha(e);
                // A full error list ends the run with its own text.
                if (texto == est::TListaErrosEst::MensagemLimite)
                    throw;
                throw EVekError(QStringLiteral("Ocorreu um erro no processamento com a seguinte mensagem: ") + texto);
            }
            // Counted once the rule has returned, so the label names the rule just finished.
            AvancaProgressoEst(QString::number(r.RegID));
        }
    }

    // The error list is released only when estado is destroyed on return, so it exists for as long
    // as the dialog is open. EnviarArquivosEst is not set on this path.
    if (!est::ListaErrosEst->isEmpty()) {
        TfrmValidacaoEstatisticos janela(JanelaPrincipal());
        vek::ui::execDialog(&janela);
        return;
    }
    if (ModoProcessamentoEst != 1) {
        // The destructor of estado calls this again on the way out, so it has to bear being called
        // twice.
        EncerraProgressoEst();
        vek::ui::showInformation(QStringLiteral("Não há erros de validação."));
        EnviarArquivosEst = true;
    } else if (vek::ui::askYesNo(QStringLiteral("Não há erros de validação. Deseja enviar o(s) arquivo(s) estatísticos?"))) {
        EnviarArquivosEst = true;
    }
    // Reached after either answer to the question, provided no error was listed.
    est::ApagaArquivosErrosEst();
}

void ValidaDadosEstatisticos()
{
    ModoProcessamentoEst = 2;
    MesAnoEst = MesAnoAtual;
    EmpresaEst = CodigoEmpresaAtual;
    // The constructor stores the object in dmProcessaEstatisticos, so the result of new is not
    // assigned here. The application object, as parent, deletes it at the end.
    if (!dmProcessaEstatisticos)
        new TdmProcessaEstatisticos(QCoreApplication::instance());
    dmProcessaEstatisticos->ExecutaValidacaoEst();
}
