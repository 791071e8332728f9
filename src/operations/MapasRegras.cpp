/*
 * Holds the rules of the maps by line as plain functions: a fixed table of quadros, the
 * description of their value grid, and the queries behind the choosers. The three queries share
 * the same joins and validity condition, so the count that lets a window open agrees with what its
 * choosers then list. Company and month are bound as entCodigo and mrfMesAno, and SqlRamos also
 * needs graCodigo. The maps by reinsurance group reuse PaginaDeGrade for their own table.
 */
#include "operations/MapasRegras.h"

#include "frame/JanelaListaQuadros.h"
#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"

namespace {

// Ids have to be unique, since QuadroMapaComGrade stops at the first match. The last value may
// repeat: 133 and 318 both carry 14.
const std::vector<TQuadroLista> TabelaQuadrosMapas = {
    {16, "Quadro 2 - Prêmio Ganho", "grpQ2", 2},
    {17, "Quadro 3 - Provisões", "grpQ3", 1},
    {18, "Quadro 4 - Prêmios Não Ganhos", "grpQ4", 3},
    {19, "Quadro 5 - Prêmios a Receber e Direito Creditório", "grpQ5", 4},
    {20, "Quadro 6 - Sinistros Retidos", "grpQ6", 5},
    {21, "Quadro 7 - Sinistros A Liquidar e Recp. com Resseguro", "grpQ7", 6},
    {22, "Quadro 8 - Desp. de Comerc.- Despesas", "grpQ8", 7},
    {23, "Quadro 9 - Desp. de Comerc.- Variação", "grpQ9", 8},
    {24, "Quadro 10 - Desp.de Comerc.- Difer. e Desc. Difer.", "grpQ10", 9},
    {25, "Quadro 11 - Resultado Líquido de Prêmios Ganhos", "grpQ11", 10},
    {26, "Quadro 13 - Importâncias Seguradas", "grpQ13", 11},
    {45, "Quadro 30 - Direitos Creditórios", "grpQ30", 12},
    {46, "Quadro 31 - Provisões de Sinistros - IBNR", "grpQ31", 13},
    {133, "Quadro 51 - Movimentação de Resseguros - Repasse", "pagCessoes", 14},
    {318, "Quadro 51A - Movimentação de Resseguros - Aceites", "pagAceites", 14},
    {157, "Quadro 52 - Limite de Retenção", "grpQ52", 15},
    {158, "Quadro 53 - Débitos com Seguros e Resseguros", "grpQ53", 0},
    {206, "Quadro 54 - Provisões de Benefícios Concedidos", "grpQ54", 0},
    {321, "Quadro 100 - Movimentação de Resseguros - Aceites", "pagAceites100", 0},
};

} // namespace

const std::vector<TQuadroLista> &QuadrosMapas()
{
    return TabelaQuadrosMapas;
}

// Case counts: "grpQ2" passes and "pagCessoes" does not. The page name of a new grid quadro has to
// keep this prefix, as nothing else in the table marks a grid.
bool PaginaDeGrade(const char *pagina)
{
    return QString::fromLatin1(pagina).startsWith(QLatin1String("grp"));
}

bool QuadroMapaComGrade(int quaID)
{
    for (const TQuadroLista &q : TabelaQuadrosMapas)
        if (q.QuaID == quaID)
            return PaginaDeGrade(q.Pagina);
    return false;
}

// The validity test comes first, so Quadro 100 missing from validos gives NaoVigente in February
// too. When it is listed, February (2 % 3 = 2) gives Trimestral and June (6 % 3 = 0) the empty
// string.
QString PaginaIndisponivelMapa(int quaID, const QStringList &validos, QDate mes)
{
    if (!validos.contains(QString::number(quaID)))
        return PaginasListaQuadros::NaoVigente;
    if (quaID == QuadroMovimentoCedentes && mes.month() % 3 != 0)
        return PaginasMapas::Trimestral;
    return QString();
}

TGradeCatalogo GradeMapas()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresMovRamos");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("ramCodigo"),
                QStringLiteral("graCodigo")};
    g.ContaExcluidos = true;
    return g;
}

// With no match COUNT(*) still returns a row holding 0, so callers can compare with 0. The joins
// use line and group code together, as a line is identified by the pair.
int ContaRamosVigentes(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM RamosOperacao O INNER JOIN RamosSeguros S "
                               "ON S.ramCodigo = O.ramCodigo AND S.graCodigo = O.graCodigo "
                               "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND ")
                    + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("S"), QStringLiteral(":mrfMesAno")),
                {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}})
        .toInt();
}

// DISTINCT folds the lines: a group with three lines in force joins to three rows and is listed
// once.
QString SqlGruposRamo()
{
    return QStringLiteral("SELECT DISTINCT G.graCodigo, G.graNome FROM GruposRamos G "
                          "INNER JOIN RamosOperacao O ON O.graCodigo = G.graCodigo "
                          "INNER JOIN RamosSeguros S ON S.ramCodigo = O.ramCodigo AND S.graCodigo = O.graCodigo "
                          "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND ")
           + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("S"), QStringLiteral(":mrfMesAno"))
           + QStringLiteral(" ORDER BY G.graNome");
}

QString SqlRamos()
{
    return QStringLiteral("SELECT DISTINCT S.ramCodigo, S.ramNome, S.graCodigo FROM RamosSeguros S "
                          "INNER JOIN RamosOperacao O ON O.ramCodigo = S.ramCodigo AND O.graCodigo = S.graCodigo "
                          "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND ")
           + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("S"), QStringLiteral(":mrfMesAno"))
           + QStringLiteral(" AND S.graCodigo = :graCodigo ORDER BY S.ramCodigo");
}
