/*
 * Prints the company's monthly values as crosstab maps, with one row per line of business,
 * reinsurance group, state, plan or equity item and one column per quadro field in force. A table
 * row for each TMapa supplies the SQL pieces, the layout and the rule for an empty map. The
 * report's constructor picks the row, opens the entity, heading and value queries and adds empty
 * bands. Vazio must then be asked before Monta fills the bands, because a map with no field in
 * force leaves its value query closed. ImprimeMapa runs these steps in order and hands an empty
 * map to ReageVazio instead of printing it.
 */
#include "reports/RelMapas.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatUtilU.h"
#include "frame/Vigencia.h"
#include "operations/BalancoRegras.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

namespace relmapas_detail {

// The lines of business the company operates in the month (met by juncao),
// in force then, with their non-zero values of the quadro's fields.
QString FromRamosOperados(const char *juncao)
{
    // The tests on B in the WHERE clause undo the LEFT JOIN: an operated line without a non-zero
    // value of the month has B null, fails them and gives no row. The text stops at "in " and is
    // not valid SQL alone. The members that use such an open text pass a nonzero ChaveLista to
    // BuildCrosstabQuery, while those whose text is complete pass 0, so the two must change
    // together.
    return QStringLiteral("FROM RamosSeguros Rs INNER JOIN RamosOperacao Ro ON %1 "
                          "LEFT JOIN ValoresMovRamos B ON B.graCodigo = Rs.graCodigo AND B.ramCodigo = Rs.ramCodigo "
                          "AND B.entCodigo = Ro.entCodigo AND B.mrfMesAno = Ro.mrfMesAno "
                          "WHERE Ro.entCodigo = :entCodigo AND Ro.mrfMesAno = :mrfMesAno AND %2 "
                          "AND B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND B.vdrValor <> 0 "
                          "AND B.cmpID in ")
        .arg(QLatin1String(juncao),
             CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("Rs"), QStringLiteral(":mrfMesAno")));
}

// Built during static initialisation, which follows the order of definition within the file, so
// these strings have to stay above Mapas, whose initialisers read them.
const QString FromRamos = FromRamosOperados("Ro.ramCodigo = Rs.ramCodigo AND Ro.graCodigo = Rs.graCodigo");
// Quadros 4 and 54 meet the operated lines on the line code alone.
const QString FromRamosPorCodigo = FromRamosOperados("Ro.ramCodigo = Rs.ramCodigo");

// The row caption joins the group code and the line's name, so code 5 with the name Vida prints as
// "5 - Vida". Its columns must also stand in the GROUP BY, as they do in both variants below.
const char *const RotuloRamos = "Rs.graCodigo || ' - ' || Rs.ramNome";
// Rows are grouped by name, not by ramCodigo, so two lines of one group that share a name fall
// into one row and their values are summed.
const char *const GrupoRamo = " GROUP BY Rs.graCodigo, Rs.ramNome";
const char *const RamoGrupo = " GROUP BY Rs.ramNome, Rs.graCodigo";
// The grouping is the same set of columns in both variants, so this choice alone decides the
// printed order: by group code and then name here, by name across the groups in the other. Each
// member takes the GROUP BY and ORDER BY of the same variant.
const char *const OrdemGrupoRamo = " ORDER BY Rs.graCodigo, Rs.ramNome";
const char *const OrdemRamoGrupo = " ORDER BY Rs.ramNome, Rs.graCodigo";

// The filter on vdrValor sits inside the subquery, so a group with no value or only zeros for the
// month never reaches the outer SELECT, despite the LEFT JOIN. Outside it only the alias val
// exists, which is why the group members write their caption, pivot and value with val. This text
// also ends open at "in ".
const char *const FromGrupos =
    "FROM (SELECT G.grrCodigo, G.grrNome, V.cmpID, V.vdrValor FROM GruposResseguros G "
    "LEFT JOIN ValoresResMovGrupos V ON V.grrCodigo = G.grrCodigo "
    "AND V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno WHERE V.vdrValor <> 0) val WHERE val.cmpID in ";
// The code is grouped along with the name although only the name is printed, so two groups with
// the same name keep separate rows.
const char *const GrupoGrupos = " GROUP BY val.grrCodigo, val.grrNome ";
const char *const OrdemGrupos = " ORDER BY val.grrCodigo, val.grrNome ";

// Unlike the texts by line of business, this one has a finished WHERE clause and does not drop
// zero values: a state whose stored values are all zero still supplies rows. A state with nothing
// stored for the month is left out by the inner join. The state itself must be in force in the
// month.
const QString FromUfs = QStringLiteral("FROM UFs R INNER JOIN ValoresDistReg B ON B.ufSigla = R.ufSigla "
                                       "WHERE B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND ")
                        + CondicaoVigente(TCatalogoVigencia::UFs, QStringLiteral("R"), QStringLiteral(":mrfMesAno"));

// The aliases differ from FromUfs: here V holds the values and B is the plan type, so a member
// using this text must pivot on V.cmpID and sum V.vdrValor.
const QString FromPGBLUF = QStringLiteral("FROM UFs R INNER JOIN ValoresPGBLUF V ON V.ufSigla = R.ufSigla "
                                          "INNER JOIN TiposPlanos B ON B.tpCodigo = V.tpCodigo "
                                          "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND ")
                           + CondicaoVigente(TCatalogoVigencia::UFs, QStringLiteral("R"), QStringLiteral(":mrfMesAno"));

// Plans are matched on company and plan code together, since the join needs both to tell one
// company's plan from another's. The month restricts the values only, and a plan without values in
// that month gives no row.
const char *const FromPGBLMov =
    "FROM Planos P INNER JOIN ValoresPGBLMov V ON V.entCodigo = P.entCodigo AND V.plnCodigo = P.plnCodigo "
    "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno";

// Every row field of the quadro, with the company's values if any; SqlFrom
// keeps those in force.
const char *const FromMutacoes =
    "FROM bib_DefCampos B INNER JOIN VigenciaCampos Vg ON Vg.cmpID = B.cmpID "
    "LEFT JOIN ValoresMutacoes R ON R.cmpIDMutacoes = B.cmpID AND R.entCodigo = :entCodigo "
    "AND R.mrfMesAno = :mrfMesAno "
    "WHERE B.quaID = :quaId1 AND COALESCE(B.cmpFiltroSuperNormal, 0) <> 0";

using T = TTesteMapa;
using R = TReacaoVazio;

// The heading of the row captions: the maps by line of business, by reinsurance group.
const char *const PrimeiroRamos = "Grupo - Ramo de Seguro";
const char *const PrimeiroGrupos = "Grupo";

// In the order of TMapa.
const TMembroMapa Mapas[] = {
    {.Quadros = {16}, .Titulo = "Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos",
     .Rotulo = RotuloRamos, .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo,
     .OrderBy = OrdemGrupoRamo, .ChaveLista = 16, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos,
     .ColunasPorLinha = 8, .Paisagem = true, .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos."},
    {.Quadros = {17},
     .Titulo = "Quadro 3 - Mapas Demonstrativos Provisões Não Comprometidas", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo, .OrderBy = OrdemGrupoRamo, .ChaveLista = 17,
     .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 7, .Paisagem = true, .MinimoCampos = 2,
     .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 3 - Mapas Demonstrativos Provisões Não "
              "Comprometidas."},
    {.Quadros = {18},
     .Titulo = "Quadro 4 - Mapas Demonstrativos - Prêmios Não Ganhos", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamosPorCodigo, .GroupBy = RamoGrupo, .OrderBy = OrdemRamoGrupo,
     .ChaveLista = 18, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 3, .Paisagem = false,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 4 - Mapas Demonstrativos - Prêmios Não Ganhos."},
    {.Quadros = {19},
     .Titulo = "Quadro 5 - Mapas Demonstrativos - Prêmios a Receber", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo, .OrderBy = OrdemGrupoRamo, .ChaveLista = 19,
     .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 8, .Paisagem = true, .MinimoCampos = 2,
     .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 5 - Mapas Demonstrativos - Prêmios a Receber."},
    {.Quadros = {20},
     .Titulo = "Quadro 6 - Mapas Demonstrativos - Sinistros Retidos", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = RamoGrupo, .OrderBy = OrdemRamoGrupo, .ChaveLista = 20,
     .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 6, .Paisagem = true, .MinimoCampos = 2,
     .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 6 - Mapas Demonstrativos - Sinistros Retidos."},
    {.Quadros = {21},
     .Titulo = "Quadro 7 - Mapas Demonstrativos - Sinistros a Liquidar", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = RamoGrupo, .OrderBy = OrdemRamoGrupo, .ChaveLista = 21,
     .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 7, .Paisagem = true, .MinimoCampos = 2,
     .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 7 - Mapas Demonstrativos - Sinistros a Liquidar."},
    {.Quadros = {22},
     .Titulo = "Quadro 8 - Mapas Demonstrativos - Despesas de Comercialização - Despesas", .Rotulo = RotuloRamos,
     .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo, .OrderBy = OrdemGrupoRamo,
     .ChaveLista = 22, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 8 - Mapas Demonstrativos - Despesas de "
              "Comercialização - Despesas."},
    {.Quadros = {23},
     .Titulo = "Quadro 9 - Mapas Demonstrativos - Despesas de Comercialização - Variação", .Rotulo = RotuloRamos,
     .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo, .OrderBy = OrdemGrupoRamo,
     .ChaveLista = 23, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 4, .Paisagem = true,
     .MinimoCampos = 1, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 9 - Mapas Demonstrativos - Despesas de "
              "Comercialização - Variação."},
    {.Quadros = {24},
     .Titulo = "Quadro 10 - Mapas Demonstrativos - Desp. de Comerc. - Diferida e Descontos Diferidos",
     .Rotulo = RotuloRamos, .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo,
     .OrderBy = OrdemGrupoRamo, .ChaveLista = 24, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos,
     .ColunasPorLinha = 5, .Paisagem = true, .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 10 - Mapas Demonstrativos - Desp. de Comerc. -  "
              "Diferida e Descontos Diferidos."},
    {.Quadros = {25},
     .Titulo = "Quadro 11 - Mapas Demonstrativos - Resultado Líquido de Prêmios Ganhos", .Rotulo = RotuloRamos,
     .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo, .OrderBy = OrdemGrupoRamo,
     .ChaveLista = 25, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 11 - Mapas Demonstrativos - Resultado Líquido de "
              "Prêmios Ganhos."},
    {.Quadros = {26},
     .Titulo = "Quadro 13 - Mapas Demonstrativos Importâncias Seguradas", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo, .OrderBy = OrdemGrupoRamo, .ChaveLista = 26,
     .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 3, .Paisagem = false, .MinimoCampos = 2,
     .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 13 - Mapas Demonstrativos Importâncias Seguradas."},
    {.Quadros = {45},
     .Titulo = "Quadro 30 - Mapas Demonstrativos - Direitos Creditórios", .Rotulo = RotuloRamos, .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = RamoGrupo, .OrderBy = OrdemRamoGrupo, .ChaveLista = 45,
     .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 7, .Paisagem = true, .MinimoCampos = 2,
     .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 30 - Mapas Demonstrativos - Direitos Creditórios."},
    {.Quadros = {157}, .Titulo = "Quadro 52 - Mapas Demonstrativos - Limite de Retenção",
     .Rotulo = RotuloRamos, .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = GrupoRamo,
     .OrderBy = OrdemGrupoRamo, .ChaveLista = 157, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos,
     .ColunasPorLinha = 2, .Paisagem = false, .MinimoCampos = 1, .Teste = T::CabecalhoEDados, .Reacao = R::Silenciosa,
     .Vazio = ""},
    {.Quadros = {158},
     .Titulo = "Quadro 53 - Mapas Demonstrativos - Débitos com seguros e resseguros", .Rotulo = RotuloRamos,
     .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamos, .GroupBy = RamoGrupo, .OrderBy = OrdemRamoGrupo,
     .ChaveLista = 158, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos, .ColunasPorLinha = 6, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 53 - Mapas Demonstrativos - Débitos com seguros e "
              "resseguros."},
    {.Quadros = {206},
     .Titulo = "Quadro 54 - Mapas Demonstrativos Provisão de Benefícios Concedidos", .Rotulo = RotuloRamos,
     .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromRamosPorCodigo, .GroupBy = GrupoRamo,
     .OrderBy = OrdemGrupoRamo, .ChaveLista = 206, .TotalLinha = true, .PrimeiroTitulo = PrimeiroRamos,
     .ColunasPorLinha = 5, .Paisagem = false, .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 54 - Mapas Demonstrativos Provisão de Benefícios "
              "Concedidos."},
    {.Quadros = {327},
     .Titulo = "Quadro 2R - Mapas Demonstrativos por Grupo - Prêmios Ganhos", .Rotulo = "val.grrNome",
     .Pivot = "val.cmpID", .Valor = "val.vdrValor", .From = FromGrupos, .GroupBy = GrupoGrupos, .OrderBy = OrdemGrupos,
     .ChaveLista = 16, .TotalLinha = true, .PrimeiroTitulo = PrimeiroGrupos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 2R - Mapas Demonstrativos por Grupo - Prêmios "
              "Ganhos."},
    {.Quadros = {328},
     .Titulo = "Quadro 3R - Mapas Demonstrativos por Grupo - Provisão de Resseguro", .Rotulo = "val.grrNome",
     .Pivot = "val.cmpID", .Valor = "val.vdrValor", .From = FromGrupos, .GroupBy = GrupoGrupos, .OrderBy = OrdemGrupos,
     .ChaveLista = 16, .TotalLinha = true, .PrimeiroTitulo = PrimeiroGrupos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 3R - Mapas Demonstrativos por Grupo - Provisão de "
              "Resseguro."},
    {.Quadros = {329},
     .Titulo = "Quadro 6R - Mapas Demonstrativos por Grupo - Sinistros Retidos", .Rotulo = "val.grrNome",
     .Pivot = "val.cmpID", .Valor = "val.vdrValor", .From = FromGrupos, .GroupBy = GrupoGrupos, .OrderBy = OrdemGrupos,
     .ChaveLista = 16, .TotalLinha = true, .PrimeiroTitulo = PrimeiroGrupos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 6R - Mapas Demonstrativos por Grupo - Sinistros "
              "Retidos"},
    {.Quadros = {330},
     .Titulo = "Quadro 7R - Mapas Demonstrativos por Grupo - Sinistros a Liquidar", .Rotulo = "val.grrNome",
     .Pivot = "val.cmpID", .Valor = "val.vdrValor", .From = FromGrupos, .GroupBy = GrupoGrupos, .OrderBy = OrdemGrupos,
     .ChaveLista = 16, .TotalLinha = true, .PrimeiroTitulo = PrimeiroGrupos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 7R - Mapas Demonstrativos por Grupo - Sinistros a "
              "Liquidar"},
    // The retention limit is one figure per group, as quadro 52 has one per
    // line: a single field column prints here too.
    {.Quadros = {331},
     .Titulo = "Quadro 52R - Mapas Demonstrativos por Grupo - Limite de Retenção", .Rotulo = "val.grrNome",
     .Pivot = "val.cmpID", .Valor = "val.vdrValor", .From = FromGrupos, .GroupBy = GrupoGrupos, .OrderBy = OrdemGrupos,
     .ChaveLista = 16, .TotalLinha = true, .PrimeiroTitulo = PrimeiroGrupos, .ColunasPorLinha = 8, .Paisagem = true,
     .MinimoCampos = 1, .Teste = T::Dados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações sobre Quadro 52R - Mapas Demonstrativos por Grupo - Limite de "
              "Retenção"},
    // 14B and 14C: the same map over the state distribution.
    {.Quadros = {29},
     .Titulo = "Quadro 14B - Distribuição Regional - Previdência Tradicional", .Rotulo = "R.ufNome", .Pivot = "B.cmpID",
     .Valor = "B.vdrValor", .From = FromUfs, .GroupBy = " GROUP BY R.ufNome", .OrderBy = " ORDER BY R.ufNome",
     .ChaveLista = 0, .TotalLinha = true, .PrimeiroTitulo = "UF", .ColunasPorLinha = 7, .Paisagem = true,
     .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::TituloPara, .Vazio = ""},
    {.Quadros = {221}, .Titulo = "Quadro 14C - Distribuição Regional",
     .Rotulo = "R.ufNome", .Pivot = "B.cmpID", .Valor = "B.vdrValor", .From = FromUfs, .GroupBy = " GROUP BY R.ufNome",
     .OrderBy = " ORDER BY R.ufNome", .ChaveLista = 0, .TotalLinha = true, .PrimeiroTitulo = "UF", .ColunasPorLinha = 7,
     .Paisagem = true, .MinimoCampos = 2, .Teste = T::Dados, .Reacao = R::TituloPara, .Vazio = ""},
    {.Quadros = {59},
     .Titulo = "Quadro 14D - PGBL/PAGP/PRGP/PRSA/PRI-PREV. - Distribuição Regional", .Rotulo = "B.tpNome, R.ufNome",
     .Pivot = "V.cmpID", .Valor = "V.vdrValor", .From = FromPGBLUF, .GroupBy = " GROUP BY B.tpNome, R.ufNome",
     .OrderBy = " ORDER BY B.tpNome, R.ufNome", .ChaveLista = 0, .TotalLinha = true, .PrimeiroTitulo = "Tipo Plano",
     .ColunasPorLinha = 5, .Paisagem = true, .MinimoCampos = 1, .Teste = T::CabecalhoOuDados, .Reacao = R::Fixa,
     .Vazio = "Não foram preenchidas informações para o Quadro 14D - PGBL - Distribuição Regional.",
     .TituloPivot = "UF"},
    {.Quadros = {52, 53, 54}, .Titulo = "Quadro 45 - PGBL - Movimento",
     .Rotulo = "P.plnNomeFantasia", .Pivot = "V.cmpID", .Valor = "V.vdrValor", .From = FromPGBLMov,
     .GroupBy = " GROUP BY P.plnNumProc, P.plnNomeFantasia", .OrderBy = " ORDER BY P.plnNumProc", .ChaveLista = 0,
     .TotalLinha = false, .PrimeiroTitulo = "Nome Fantasia", .ColunasPorLinha = 7, .Paisagem = true, .MinimoCampos = 3,
     .Teste = T::CabecalhoEDados, .Reacao = R::Silenciosa, .Vazio = ""},
    {.Quadros = {37},
     .Titulo = "Quadro 24 - Demonstração - Mutações do Patrimônio Líquido", .Rotulo = "B.cmpTitulo", .Pivot = "R.cmpID",
     .Valor = "R.vdrValor", .From = FromMutacoes, .GroupBy = " GROUP BY B.cmpID, B.cmpTitulo, Vg.cmpNumero",
     .OrderBy = " ORDER BY Vg.cmpNumero", .ChaveLista = 0, .TotalLinha = false, .PrimeiroTitulo = "Itens Mutações",
     .ColunasPorLinha = 5, .Paisagem = true, .MinimoCampos = 2, .Teste = T::CabecalhoEDados, .Reacao = R::Silenciosa,
     .Vazio = "", .Colunas = TColunasMapa::Mutacoes},
    {.Quadros = {222},
     .Titulo = "Quadro 24A - Demonstração - Mutações do Patrimônio Líquido", .Rotulo = "B.cmpTitulo", .Pivot = "R.cmpID",
     .Valor = "R.vdrValor", .From = FromMutacoes, .GroupBy = " GROUP BY B.cmpID, B.cmpTitulo, Vg.cmpNumero",
     .OrderBy = " ORDER BY Vg.cmpNumero", .ChaveLista = 0, .TotalLinha = false, .PrimeiroTitulo = "Itens Mutações",
     .ColunasPorLinha = 5, .Paisagem = true, .MinimoCampos = 2, .Teste = T::CabecalhoEDados, .Reacao = R::Silenciosa,
     .Vazio = "", .Colunas = TColunasMapa::Mutacoes},
};
// The array takes its size from its initialisers, so a forgotten or extra member stops the build.
// Only the count is checked: two members in swapped places would still compile, and MembroMapa
// would return the wrong one, so a new TMapa value and its member have to go in at the same
// position.
static_assert(std::size(Mapas) == size_t(TMapa::Quantidade), "a member for every TMapa, in its order");

// The fields of the quadros in force in the month: the heading (the short
// title, the title where it has none) and the id; the columns query reads
// the id first.
const QString CamposQuadros =
    QStringLiteral("FROM bib_DefCampos B, VigenciaCampos Vg WHERE B.quaID IN (:quaId1, :quaId2, :quaId3) "
                   "AND B.cmpID = Vg.cmpID AND ")
    + CondicaoCampoVigente(QStringLiteral("Vg"), QStringLiteral(":mrfMesAno"));
// The exact complement of the test in FromMutacoes, so that a field of a mutation quadro is either
// a row or a column and never both. A cmpFiltroSuperNormal of 0 or null makes it a column, and any
// other value, such as 1, makes it a row.
const char *const SoColunas = " AND COALESCE(B.cmpFiltroSuperNormal, 0) = 0";
// Sorting by quadro first keeps the fields of a map over several quadros together: for {52, 53,
// 54} all columns of 52 come before those of 53, whatever their cmpNumero.
const char *const OrdemCampos = " ORDER BY B.quaID, Vg.cmpNumero";

// The member's FROM: the mutation maps keep their rows in force in the month.
QString SqlFrom(const TMembroMapa &m)
{
    // Works on a copy because the member in the table is constant and shared by every report of
    // that map.
    QString r = m.From;
    // The condition can simply be appended with AND because FromMutacoes ends inside its WHERE
    // clause and already joins VigenciaCampos as Vg. A mutation member given another FROM would
    // need both.
    if (m.Colunas == TColunasMapa::Mutacoes)
        r += QStringLiteral(" AND ") + CondicaoCampoVigente(QStringLiteral("Vg"), QStringLiteral(":mrfMesAno"));
    return r;
}

// The headings and the columns of the map come from two separate queries that share their FROM,
// filter and order, so the n-th heading belongs to the n-th field id. A change to the filter or
// the order here must be repeated in SqlColunas, or the captions drift away from their values.
QString SqlTitulos(const TMembroMapa &m)
{
    // NULLIF turns an empty short title into null so that COALESCE falls through to the full
    // title. The columns cmpNumero and quaID are selected because a SELECT DISTINCT may sort only
    // by what it selects.
    return QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(B.cmpTituloResumido, ''), B.cmpTitulo) AS cmpTituloResumido, "
                          "B.cmpID, Vg.cmpNumero, B.quaID ")
           + CamposQuadros + (m.Colunas == TColunasMapa::Mutacoes ? QLatin1String(SoColunas) : QLatin1String())
           + QLatin1String(OrdemCampos);
}

QString SqlColunas(const TMembroMapa &m)
{
    // The short title is taken as stored, without the fallback of SqlTitulos, since the printed
    // captions come from that other query.
    return QStringLiteral("SELECT DISTINCT B.cmpID, B.cmpTituloResumido, Vg.cmpNumero, B.quaID ")
           + CamposQuadros + (m.Colunas == TColunasMapa::Mutacoes ? QLatin1String(SoColunas) : QLatin1String())
           + QLatin1String(OrdemCampos);
}

// Binds all three quadro parameters, because the IN list of CamposQuadros names all three even for
// a map of one quadro. The positions a member leaves out are zero: {16} binds quaId1 = 16, quaId2
// = 0 and quaId3 = 0, so the list also looks for a quadro 0.
template <typename Q>
void DefineQuadros(Q &q, const std::array<int, 3> &quadros)
{
    // The array counts from 0 and the parameter names from 1, hence k + 1.
    for (int k = 0; k < 3; ++k)
        DefineParametro(q, QStringLiteral("quaId%1").arg(k + 1), quadros[k], vek::FieldType::Integer);
}

} // namespace relmapas_detail

// Indexes the table directly with no range check, so the argument must be a real map and not
// TMapa::Quantidade, which lies one past the end. The reference points into a static table, so a
// report may keep its address.
const TMembroMapa &MembroMapa(TMapa mapa)
{
    return relmapas_detail::Mapas[static_cast<int>(mapa)];
}

// Membro is a pointer so that the body can still move it to another member once the entity is
// known. Everything that depends on the member is therefore set up after that choice.
TRptMapa::TRptMapa(TMapa mapa) : Membro(&MembroMapa(mapa)), sqlTitulo(ConexaoBase), sqlMapas(ConexaoBase)
{
    namespace d = relmapas_detail;
    sqlEntidade.setSql(QStringLiteral("SELECT entCodigo, entNome, mrfMesAno, entFinsLucrativos AS ENTFINSLUCRATIVOS "
                                      "FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    // The entity has to be read first, because the test that follows takes the profit flag from
    // its row. Vazio later uses the same query to learn whether the company exists in the month.
    AbreEntidade();
    // A caller asks for MutacoesPatrimonioLiquido in every case, and an entity that
    // EntidadeSemFinsLucrativos recognises by its market and flag gets the
    // MutacoesPatrimonioSocial member instead. A direct request for that second map is not tested.
    if (mapa == TMapa::MutacoesPatrimonioLiquido
        && EntidadeSemFinsLucrativos(Referencia.Mercado,
                                     vek::sql::toText(sqlEntidade.value(QStringLiteral("ENTFINSLUCRATIVOS")))))
        Membro = &MembroMapa(TMapa::MutacoesPatrimonioSocial);
    // Taken only after the possible switch. From here on the argument mapa may name a different
    // map than the one being built, so the code below reads m alone.
    const TMembroMapa &m = *Membro;
    lblTitulo->caption = QString::fromUtf8(m.Titulo);
    if (m.Paisagem)
        DefinePaisagem();

    sqlTitulo.setSql(d::SqlTitulos(m));
    d::DefineQuadros(sqlTitulo, m.Quadros);
    DefineParametro(sqlTitulo, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::Date);
    // Opened whether or not the value query can be built, as Monta needs it for the column
    // headings.
    sqlTitulo.open();

    // These are exactly the parameters named by SqlColunas, which BuildCrosstabQuery receives as
    // text together with them. The finished value query is bound separately below, since it also
    // needs the company.
    TParametrosConsultas params;
    for (int k = 0; k < 3; ++k)
        AddCrosstabParam(params, QStringLiteral("quaId%1").arg(k + 1), m.Quadros[k], vek::FieldType::Integer);
    AddCrosstabParam(params, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::Date);
    QString sql;
    // Without a field in force the query is not built: the map is empty.
    if (BuildCrosstabQuery(*ConexaoBase, QString::fromUtf8(m.Rotulo), QString::fromUtf8(m.Pivot),
                           QString::fromUtf8(m.Valor), QStringLiteral("Sum"), d::SqlColunas(m),
                           d::SqlFrom(m), QString::fromUtf8(m.GroupBy), QString::fromUtf8(m.OrderBy),
                           m.ChaveLista, params, m.TotalLinha, false, true, sql)) {
        sqlMapas.setSql(sql);
        // Every FROM text in the table names both the company and the month, so these two are
        // bound for all maps.
        DefineParametro(sqlMapas, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
        DefineParametro(sqlMapas, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::Date);
        // Among the FROM texts only FromMutacoes names :quaId1, for its rows, and binding is
        // skipped where the SQL has no such parameter. Only the first quadro reaches the rows this
        // way, 37 for quadro 24, so a mutation map has to keep to a single quadro.
        if (sql.contains(QLatin1String(":quaId1"), Qt::CaseInsensitive))
            DefineParametro(sqlMapas, QStringLiteral("quaId1"), m.Quadros[0], vek::FieldType::Integer);
        // Reached only when the query was built. Otherwise sqlMapas stays closed, and that closed
        // state is what Vazio checks first.
        sqlMapas.open();
    }
    qrBasico.dataSource = &sqlMapas;
    // The bands are created without items. BuildCrosstabReport fills them in Monta, when the
    // number of columns is known from the open query.
    qrbColunas = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbColunas"), 0);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 0);
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 10);
}

int TRptMapa::CamposDados() const
{
    // Counts the columns that follow ColunaPivot: with five fields and ColunaPivot at index 1, the
    // result is 5 - 1 - 1 = 3. Without a column of that exact name indexOf gives -1 and every
    // field is counted. The field list is meant to be read from an open query, which Vazio ensures
    // before it calls this.
    const QStringList campos = sqlMapas.fieldNames();
    return int(campos.size() - campos.indexOf(QStringLiteral("ColunaPivot")) - 1);
}

bool TRptMapa::Vazio()
{
    // A closed query means that no field was in force, and the tests below would have no result
    // set to look at.
    if (!sqlMapas.isOpen())
        return true;
    const bool semDados = sqlMapas.isEmpty();
    const bool semCabecalho = sqlEntidade.isEmpty();
    // The member decides how missing rows and a missing entity combine. Whatever passes this
    // switch still has to meet the minimum number of columns at the end.
    switch (Membro->Teste) {
    // A missing entity row is ignored here; only the values count.
    case TTesteMapa::Dados:
        if (semDados)
            return true;
        break;
    case TTesteMapa::CabecalhoOuDados:
        if (semDados || semCabecalho)
            return true;
        break;
    // Both must be missing for the map to be empty. When the company's row exists, a map without
    // any value row goes on to the column count and can still be printed.
    case TTesteMapa::CabecalhoEDados:
        if (semDados && semCabecalho)
            return true;
        break;
    }
    // Applies to maps with rows too: quadro 45 asks for 3, so a result with only two columns after
    // ColunaPivot counts as empty.
    return CamposDados() < Membro->MinimoCampos;
}

void TRptMapa::Monta()
{
    // A second call must not run the builder again on bands that already hold their items. The
    // flag is set before the work starts, so a build that fails part way is not retried either.
    if (montado_)
        return;
    montado_ = true;
    const TMembroMapa &m = *Membro;
    // Takes the captions from sqlTitulo and the columns from sqlMapas, so both have to be open.
    // ImprimeMapa guarantees this by asking Vazio first.
    BuildCrosstabReport(qrBasico, QString::fromUtf8(m.PrimeiroTitulo), sqlMapas, m.ColunasPorLinha, sqlTitulo);
    // Only quadro 14D sets TituloPivot. Its caption has two parts, plan type and state, so the
    // state name occupies the first column after the leading one and needs the heading "UF".
    if (m.TituloPivot) {
        // The row caption's own column, the first after the leading one.
        if (rpt::Item *t = qrbColunas->item(QStringLiteral("lblCabecalho1")))
            t->caption = QString::fromUtf8(m.TituloPivot);
        // This column holds a name and not an amount, so it drops the number mask and is aligned
        // to the left. Both lookups accept a missing item and then leave the layout as built.
        if (rpt::Item *v = qrbDetalhe->item(QStringLiteral("txtDetalhe1"))) {
            v->mask.clear();
            v->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
}

// The report object lives only for this call, and all its queries are already open when the
// constructor returns, so the emptiness test can follow at once.
void ImprimeMapa(TMapa mapa, bool Preview)
{
    TRptMapa rel(mapa);
    if (rel.Vazio()) {
        // The reaction and the message are read from rel.Membro and not looked up again by mapa,
        // because the constructor may have changed to the other equity map. Only members with the
        // Fixa reaction carry a message text of their own.
        ReageVazio(rel, rel.Membro->Reacao, QString::fromUtf8(rel.Membro->Vazio));
        return;
    }
    // Built only for a map that will be printed, as the layout relies on the columns Vazio has
    // just checked.
    rel.Monta();
    rel.Imprime(Preview);
}

