// The rule-base editor's actions that show and run a rule's SQL for the
// current company and month (nothing is written to ERROS), and "Constroi".

#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/ConstroiRegras.h"
#include "validation/MostraRegras.h"
#include "validation/PaginaRegraA.h"
#include "validation/PaginaRegraC.h"
#include "validation/PaginaRegraD.h"
#include "validation/PaginaRegraO.h"
#include "validation/PaginaRegraS.h"
#include "validation/PaginaRegraV.h"
#include "validation/Parametros.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ServicosValidacao.h"
#include "validation/ValidaRegras.h"


namespace testaregras_detail {

// A closed or empty data set reads as empty text, so callers can compare or convert the result
// without testing the set first; Numero then gives 0.
QString Coluna(const vek::data::DataSet &ds, const char *campo)
{
    return ds.isActive() && !ds.isEmpty() ? ds.fieldByName(QString::fromLatin1(campo)).asString() : QString();
}

// The parameters are loaded again on each call, so a run does not reuse values from an earlier
// one.
QString Substitui(const QString &sql)
{
    TParametros parametros;
    ParametrosPadraoCompilacao(*ConexaoBase, parametros);
    return parametros.SubstituiParametros(*ConexaoBase, sql);
}

// Runs a statement into a page's result set; a failure leaves it closed.
void Executa(vek::data::DataSet &resultado, const QString &sql)
{
    resultado.close();
    resultado.setConnection(ConexaoBase);
    resultado.setSql(sql);
    resultado.setReadOnly(true);
    resultado.open();
}

// Gives the user a message instead of a null dereference when the compiler object does not exist.
TdmValidaRegras &Compilador()
{
    if (!dmValidaRegras)
        throw EVek(QStringLiteral("O compilador de regras não foi criado."));
    return *dmValidaRegras;
}

int Numero(const vek::data::DataSet &ds)
{
    return int(Coluna(ds, "REGID").toInt());
}

// The old result is closed before any test, so a rule whose REGVALIDAPROG is not "N" leaves no
// rows of an earlier rule on the page.
void ExecutaV(TfrmMostraRegras &f)
{
    TPaginaRegraV &v = f.PaginaV();
    v.Resultado().close();
    if (Coluna(v.Regra(), "REGVALIDAPROG") != QLatin1String("N"))
        return;
    // An empty REGSQLEXP means the rule still has to be compiled. MontaSqlRegra writes the text to
    // REGRAS, and the page must reload the rule before SqlMostrada is read below.
    if (Coluna(v.Regra(), "REGSQLEXP").isEmpty()) {
        const int regra = Numero(v.Regra());
        Compilador().MontaSqlRegra(regra);
        v.MostraRegra(regra); // both SQL tabs show the new statement
    }
    Executa(v.Resultado(), Substitui(v.SqlMostrada()));
    v.MostraConsulta();
}

void ExecutaC(TfrmMostraRegras &f)
{
    TPaginaRegraC &c = f.PaginaC();
    c.Resultado().close();
    if (Coluna(c.Regra(), "REGVALIDAPROG") != QLatin1String("N"))
        return;
    if (Coluna(c.Regra(), "REGSQLEXP").isEmpty()) {
        Compilador().MontaSqlRegra(Numero(c.Regra()));
        // MontaSqlRegra wrote to the table through another statement, so the open data set must be
        // read again before its REGSQLEXP is handed to the page.
        c.Regra().requery();
        c.DefineSqlMostrada(Coluna(c.Regra(), "REGSQLEXP"));
    }
    Executa(c.Resultado(), Substitui(c.SqlMostrada()));
}

// Prepares the statement that ExecutaO runs afterwards. The previous one is cleared first, so an
// early return cannot leave the text of another rule behind.
void PreProcessaO(TfrmMostraRegras &f)
{
    TPaginaRegraO &o = f.PaginaO();
    o.DefinePreprocessamento({});
    if (!o.Regra().isActive() || o.Regra().isEmpty())
        return;
    const QString tabela = Coluna(o.Regra(), "TABNOME");
    const bool superNormal = vek::sql::toInt(ConexaoBase->scalar(
                                 QStringLiteral("SELECT TABSUPERNORMAL FROM BIB_TABELAS WHERE TABNOME = :TABNOME"),
                                 {{QStringLiteral("TABNOME"), tabela}}))
        != 0;
    QStringList saida;
    TListaCamposRegraO obrigatorios, foraVigencia;
    // A false result means there is nothing to run for this month, and the user is told so.
    // Otherwise only the first statement produced is shown, with its parameters substituted.
    if (!ModuloValidacao().MontaSqlObrigatorios(o.SqlMostrada(), saida, obrigatorios, foraVigencia, {},
                                                QuadrosValidos, superNormal, tabela)) {
        vek::ui::showInformation(
            QStringLiteral("Consulta não projeta campos para validação neste mês de referência"), &f);
        return;
    }
    if (!saida.isEmpty())
        o.DefinePreprocessamento(Substitui(saida.first()));
}

void ExecutaO(TfrmMostraRegras &f)
{
    // The preprocessed statement is already substituted.
    Executa(f.PaginaO().Resultado(), f.PaginaO().Preprocessamento());
}

// Only builds and shows the text, with parameters substituted; no result set is opened here.
void MontagemD(TfrmMostraRegras &f)
{
    TPaginaRegraD &d = f.PaginaD();
    if (Coluna(d.Regra(), "REGVALIDAPROG") != QLatin1String("N"))
        return;
    d.DefineMontagem(Substitui(Coluna(d.Regra(), "REGSQLEXP")));
}

void ExecutaS(TfrmMostraRegras &f)
{
    Executa(f.PaginaS().Resultado(), Substitui(f.PaginaS().SqlMostrada()));
}

void Constroi(TfrmMostraRegras &f)
{
    TPaginaRegraA &a = f.PaginaA();
    const int campo = a.CampoEscolhido();
    if (!campo) {
        vek::ui::showInformation(QStringLiteral("Escolha um campo totalizador para construir as regras."), &f);
        return;
    }
    // If building fails, the page shows its field again before the exception goes on to the
    // caller. The two reloads below happen only on success.
    try {
        ConstroiRegrasAutomaticas(*ConexaoBase, campo);
    } catch (...) {
        a.MostraCampo();
        throw;
    }
    a.Atualiza();
    f.PaginaV().Recarrega();
}

} // namespace testaregras_detail

// The keys are the button names under which the editor finds its actions, so renaming a button
// means changing its key here too.
void RegistraAcoesTestaRegras()
{
    using namespace testaregras_detail;
    auto &acoes = AcoesMostraRegras();
    acoes.insert(QStringLiteral("btnExecutaV"), &ExecutaV);
    acoes.insert(QStringLiteral("btnExecutaC"), &ExecutaC);
    acoes.insert(QStringLiteral("btnPreProcO"), &PreProcessaO);
    acoes.insert(QStringLiteral("btnExecutaO"), &ExecutaO);
    acoes.insert(QStringLiteral("btnMontagemD"), &MontagemD);
    acoes.insert(QStringLiteral("btnExecutaS"), &ExecutaS);
    acoes.insert(QStringLiteral("btnConstroi"), &Constroi);
}

namespace testaregras_detail {
// The comma expression runs the registration while the program's static data is initialised, so no
// explicit call is needed.
const bool Registrado = (RegistraAcoesTestaRegras(), true);
}
