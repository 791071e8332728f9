/*
 * Binds a page of the balance-sheet notebook to the company, month and quadro current in the
 * window. A grid page sets its parameters through the virtual Parametros before it loads, and
 * saves on leaving when something changed. The Quadro 22PN page hands both steps to the window,
 * and the list page just reopens its dataset.
 */
#include "operations/BalancoPaginas.h"

#include "frame/Esboco.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "operations/Balanco.h"
#include "operations/BalancoRegras.h"
#include "platform/data/DataSet.h"

void TPaginaGradeBalanco::Carrega()
{
    // Virtual: the derived page's own parameters are in place before Load runs the query.
    Parametros();
    grade_->Load();
    AlargaParaLegenda(&janela_, janela_.bokDados, grade_, grade_->LarguraLegendas());
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(grade_, &janela_);
}

void TPaginaGradeBalanco::Grava()
{
    if (grade_->HasChanged())
        grade_->Save();
}

void TPaginaGradeBalanco::Parametros()
{
    grade_->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    grade_->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    grade_->AddParam(QStringLiteral("valSituPlano"), QStringLiteral("N"), vek::FieldType::String);
    grade_->AddParam(QStringLiteral("quaID"), janela_.QuadroAtual(), vek::FieldType::Integer);
}

void TPaginaBalanco::Parametros()
{
    TPaginaGradeBalanco::Parametros();
    // Quadro 238 sends modID 3; quadro 35 gives 0 and sends none, as its statement from
    // SqlFonteBalanco names no :modID.
    if (const int modelo = ModeloDoQuadro(janela_.QuadroAtual()))
        grade_->AddParam(QStringLiteral("modID"), modelo, vek::FieldType::Integer);
}

void TPaginaMutacoes::Parametros()
{
    grade_->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    grade_->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    grade_->AddParam(QStringLiteral("quaID"), janela_.QuadroAtual(), vek::FieldType::Integer);
    grade_->AddParam(QStringLiteral("cmpIDMutacoes"), janela_.ItemMutacoes(), vek::FieldType::Integer);
    grade_->AddParam(QStringLiteral("cmpFiltroSuperNormal"), false, vek::FieldType::Boolean);
    // Without an item there is nothing to store the columns under.
    grade_->SetEnableCtrls(janela_.ItemMutacoes() != 0);
}

void TPaginaPassivoNaoOperacional::Carrega()
{
    janela_.MontaPassivoNaoOperacional();
}

void TPaginaPassivoNaoOperacional::Grava()
{
    janela_.DescartaPassivoNaoOperacional();
}

void TPaginaListaBalanco::Carrega()
{
    // Closed first, so that open() runs the query again with the new company and month.
    lista_->close();
    DefineParametro(*lista_, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*lista_, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    lista_->open();
}
