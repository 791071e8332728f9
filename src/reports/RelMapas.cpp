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
    return QStringLiteral("FROM RamosSeguros Rs INNER JOIN RamosOperacao Ro ON %1 "
                          "LEFT JOIN ValoresMovRamos B ON B.graCodigo = Rs.graCodigo AND B.ramCodigo = Rs.ramCodigo "
                          "AND B.entCodigo = Ro.entCodigo AND B.mrfMesAno = Ro.mrfMesAno "
                          "WHERE Ro.entCodigo = :entCodigo AND Ro.mrfMesAno = :mrfMesAno AND %2 "
                          "AND B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND B.vdrValor <> 0 "
                          "AND B.cmpID in ")
        .arg(QLatin1String(juncao),
             CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("Rs"), QStringLiteral(":mrfMesAno")));
}

const QString FromRamos = FromRamosOperados("Ro.ramCodigo = Rs.ramCodigo AND Ro.graCodigo = Rs.graCodigo");
// Quadros 4 and 54 meet the operated lines on the line code alone.
const QString FromRamosPorCodigo = FromRamosOperados("Ro.ramCodigo = Rs.ramCodigo");

const char *const RotuloRamos = "Rs.graCodigo || ' - ' || Rs.ramNome";
const char *const GrupoRamo = " GROUP BY Rs.graCodigo, Rs.ramNome";
const char *const RamoGrupo = " GROUP BY Rs.ramNome, Rs.graCodigo";
const char *const OrdemGrupoRamo = " ORDER BY Rs.graCodigo, Rs.ramNome";
const char *const OrdemRamoGrupo = " ORDER BY Rs.ramNome, Rs.graCodigo";

const char *const FromGrupos =
    "FROM (SELECT G.grrCodigo, G.grrNome, V.cmpID, V.vdrValor FROM GruposResseguros G "
    "LEFT JOIN ValoresResMovGrupos V ON V.grrCodigo = G.grrCodigo "
    "AND V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno WHERE V.vdrValor <> 0) val WHERE val.cmpID in ";
const char *const GrupoGrupos = " GROUP BY val.grrCodigo, val.grrNome ";
const char *const OrdemGrupos = " ORDER BY val.grrCodigo, val.grrNome ";

const QString FromUfs = QStringLiteral("FROM UFs R INNER JOIN ValoresDistReg B ON B.ufSigla = R.ufSigla "
                                       "WHERE B.entCodigo = :entCodigo AND B.mrfMesAno = :mrfMesAno AND ")
                        + CondicaoVigente(TCatalogoVigencia::UFs, QStringLiteral("R"), QStringLiteral(":mrfMesAno"));

const QString FromPGBLUF = QStringLiteral("FROM UFs R INNER JOIN ValoresPGBLUF V ON V.ufSigla = R.ufSigla "
                                          "INNER JOIN TiposPlanos B ON B.tpCodigo = V.tpCodigo "
                                          "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND ")
                           + CondicaoVigente(TCatalogoVigencia::UFs, QStringLiteral("R"), QStringLiteral(":mrfMesAno"));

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

#define VEK_MAPA_RAMO(PROC, QUA, TITULO, FROM, GRUPO, ORDEM, PORLINHA, PAISAGEM, MINIMO, VAZIO)                     \
    {PROC,    {QUA, 0, 0}, TITULO, RotuloRamos, "B.cmpID", "B.vdrValor", FROM, GRUPO, ORDEM, QUA, true,             \
     "Grupo - Ramo de Seguro", PORLINHA, PAISAGEM, MINIMO, T::Dados, R::Fixa, VAZIO}
#define VEK_MAPA_GRUPO(PROC, QUA, TITULO, VAZIO)                                                                     \
    {PROC, {QUA, 0, 0}, TITULO, "val.grrNome", "val.cmpID", "val.vdrValor", FromGrupos, GrupoGrupos, OrdemGrupos, 16, \
     true, "Grupo", 8, true, 2, T::Dados, R::Fixa, VAZIO}

// In the order of TMapa.
const TMembroMapa Mapas[] = {
    VEK_MAPA_RAMO("ImprimePremiosEmitidos", 16, "Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos", FromRamos,
                  GrupoRamo, OrdemGrupoRamo, 8, true, 2,
                  "Não foram preenchidas informações sobre Quadro 2 - Mapas Demonstrativos - Prêmios Ganhos."),
    VEK_MAPA_RAMO("ImprimeProvisoesNaoComprometidas", 17, "Quadro 3 - Mapas Demonstrativos Provisões Não Comprometidas",
                  FromRamos, GrupoRamo, OrdemGrupoRamo, 7, true, 2,
                  "Não foram preenchidas informações sobre Quadro 3 - Mapas Demonstrativos Provisões Não "
                  "Comprometidas."),
    VEK_MAPA_RAMO("ImprimePremiosNaoGanhos", 18, "Quadro 4 - Mapas Demonstrativos - Prêmios Não Ganhos",
                  FromRamosPorCodigo, RamoGrupo, OrdemRamoGrupo, 3, false, 2,
                  "Não foram preenchidas informações sobre Quadro 4 - Mapas Demonstrativos - Prêmios Não Ganhos."),
    VEK_MAPA_RAMO("ImprimePremiosAReceber", 19, "Quadro 5 - Mapas Demonstrativos - Prêmios a Receber", FromRamos,
                  GrupoRamo, OrdemGrupoRamo, 8, true, 2,
                  "Não foram preenchidas informações sobre Quadro 5 - Mapas Demonstrativos - Prêmios a Receber."),
    {"ImprimeSinistrosRetidos", {20, 0, 0}, "Quadro 6 - Mapas Demonstrativos - Sinistros Retidos", RotuloRamos,
     "B.cmpID", "B.vdrValor", FromRamos, RamoGrupo, OrdemRamoGrupo, 20, true, "Grupo - Ramo de Seguro", 6, true, 2,
     T::Dados, R::Fixa,
     "Não foram preenchidas informações sobre Quadro 6 - Mapas Demonstrativos - Sinistros Retidos.",
     TColunasMapa::Campos, true},
    {"ImprimeSinistrosALiquidar", {21, 0, 0}, "Quadro 7 - Mapas Demonstrativos - Sinistros a Liquidar", RotuloRamos,
     "B.cmpID", "B.vdrValor", FromRamos, RamoGrupo, OrdemRamoGrupo, 21, true, "Grupo - Ramo de Seguro", 7, true, 2,
     T::Dados, R::Fixa,
     "Não foram preenchidas informações sobre Quadro 7 - Mapas Demonstrativos - Sinistros a Liquidar.",
     TColunasMapa::Campos, true},
    VEK_MAPA_RAMO("ImprimeDCDespesas", 22, "Quadro 8 - Mapas Demonstrativos - Despesas de Comercialização - Despesas",
                  FromRamos, GrupoRamo, OrdemGrupoRamo, 8, true, 2,
                  "Não foram preenchidas informações sobre Quadro 8 - Mapas Demonstrativos - Despesas de "
                  "Comercialização - Despesas."),
    VEK_MAPA_RAMO("ImprimeDCVariacao", 23, "Quadro 9 - Mapas Demonstrativos - Despesas de Comercialização - Variação",
                  FromRamos, GrupoRamo, OrdemGrupoRamo, 4, true, 1,
                  "Não foram preenchidas informações sobre Quadro 9 - Mapas Demonstrativos - Despesas de "
                  "Comercialização - Variação."),
    VEK_MAPA_RAMO("ImprimeDCDiferidaDescontos", 24,
                  "Quadro 10 - Mapas Demonstrativos - Desp. de Comerc. - Diferida e Descontos Diferidos", FromRamos,
                  GrupoRamo, OrdemGrupoRamo, 5, true, 2,
                  "Não foram preenchidas informações sobre Quadro 10 - Mapas Demonstrativos - Desp. de Comerc. -  "
                  "Diferida e Descontos Diferidos."),
    VEK_MAPA_RAMO("ImprimeResultadoLiquidoPremiosGanhos", 25,
                  "Quadro 11 - Mapas Demonstrativos - Resultado Líquido de Prêmios Ganhos", FromRamos, GrupoRamo,
                  OrdemGrupoRamo, 8, true, 2,
                  "Não foram preenchidas informações sobre Quadro 11 - Mapas Demonstrativos - Resultado Líquido de "
                  "Prêmios Ganhos."),
    VEK_MAPA_RAMO("ImprimeImportanciasSeguradas", 26, "Quadro 13 - Mapas Demonstrativos Importâncias Seguradas",
                  FromRamos, GrupoRamo, OrdemGrupoRamo, 3, false, 2,
                  "Não foram preenchidas informações sobre Quadro 13 - Mapas Demonstrativos Importâncias Seguradas."),
    VEK_MAPA_RAMO("ImprimeDireitosCreditorios", 45, "Quadro 30 - Mapas Demonstrativos - Direitos Creditórios",
                  FromRamos, RamoGrupo, OrdemRamoGrupo, 7, true, 2,
                  "Não foram preenchidas informações sobre Quadro 30 - Mapas Demonstrativos - Direitos Creditórios."),
    {"ImprimeLimiteRet", {157, 0, 0}, "Quadro 52 - Mapas Demonstrativos - Limite de Retenção", RotuloRamos, "B.cmpID",
     "B.vdrValor", FromRamos, GrupoRamo, OrdemGrupoRamo, 157, true, "Grupo - Ramo de Seguro", 2, false, 1,
     T::CabecalhoEDados, R::Silenciosa, ""},
    VEK_MAPA_RAMO("ImprimeDebitos", 158, "Quadro 53 - Mapas Demonstrativos - Débitos com seguros e resseguros",
                  FromRamos, RamoGrupo, OrdemRamoGrupo, 6, true, 2,
                  "Não foram preenchidas informações sobre Quadro 53 - Mapas Demonstrativos - Débitos com seguros e "
                  "resseguros."),
    VEK_MAPA_RAMO("ImprimeProvisoesComprometidas", 206,
                  "Quadro 54 - Mapas Demonstrativos Provisão de Benefícios Concedidos", FromRamosPorCodigo, GrupoRamo,
                  OrdemGrupoRamo, 5, false, 2,
                  "Não foram preenchidas informações sobre Quadro 54 - Mapas Demonstrativos Provisão de Benefícios "
                  "Concedidos."),
    VEK_MAPA_GRUPO("ImprimePremiosEmitidosR", 327, "Quadro 2R - Mapas Demonstrativos por Grupo - Prêmios Ganhos",
                   "Não foram preenchidas informações sobre Quadro 2R - Mapas Demonstrativos por Grupo - Prêmios "
                   "Ganhos."),
    VEK_MAPA_GRUPO("ImprimeProvResseg", 328, "Quadro 3R - Mapas Demonstrativos por Grupo - Provisão de Resseguro",
                   "Não foram preenchidas informações sobre Quadro 3R - Mapas Demonstrativos por Grupo - Provisão de "
                   "Resseguro."),
    VEK_MAPA_GRUPO("ImprimeSinistrosRetidosR", 329, "Quadro 6R - Mapas Demonstrativos por Grupo - Sinistros Retidos",
                   "Não foram preenchidas informações sobre Quadro 6R - Mapas Demonstrativos por Grupo - Sinistros "
                   "Retidos"),
    VEK_MAPA_GRUPO("ImprimeSinistrosLiquidarR", 330,
                   "Quadro 7R - Mapas Demonstrativos por Grupo - Sinistros a Liquidar",
                   "Não foram preenchidas informações sobre Quadro 7R - Mapas Demonstrativos por Grupo - Sinistros a "
                   "Liquidar"),
    // The retention limit is one figure per group, as quadro 52 has one per
    // line: a single field column prints here too.
    {"ImprimeLimiteRetR", {331, 0, 0}, "Quadro 52R - Mapas Demonstrativos por Grupo - Limite de Retenção",
     "val.grrNome", "val.cmpID", "val.vdrValor", FromGrupos, GrupoGrupos, OrdemGrupos, 16, true, "Grupo", 8, true, 1,
     T::Dados, R::Fixa,
     "Não foram preenchidas informações sobre Quadro 52R - Mapas Demonstrativos por Grupo - Limite de Retenção"},
    {"ImprimeDistribuicaoPrevidencia", {29, 0, 0}, "Quadro 14B - Distribuição Regional - Previdência Tradicional",
     "R.ufNome", "B.cmpID", "B.vdrValor", FromUfs, " GROUP BY R.ufNome", " ORDER BY R.ufNome", 0, true, "UF", 7, true,
     2, T::Dados, R::TituloPara, ""},
    {"ImprimeDistribuicaoPrevidencia", {221, 0, 0}, "Quadro 14C - Distribuição Regional", "R.ufNome", "B.cmpID",
     "B.vdrValor", FromUfs, " GROUP BY R.ufNome", " ORDER BY R.ufNome", 0, true, "UF", 7, true, 2, T::Dados,
     R::TituloPara, ""},
    {"ImprimePGBLUF", {59, 0, 0}, "Quadro 14D - PGBL/PAGP/PRGP/PRSA/PRI-PREV. - Distribuição Regional",
     "B.tpNome, R.ufNome", "V.cmpID", "V.vdrValor", FromPGBLUF, " GROUP BY B.tpNome, R.ufNome",
     " ORDER BY B.tpNome, R.ufNome", 0, true, "Tipo Plano", 5, true, 1, T::CabecalhoOuDados, R::Fixa,
     "Não foram preenchidas informações para o Quadro 14D - PGBL - Distribuição Regional.", TColunasMapa::Campos,
     false, "UF"},
    {"ImprimePGBLMov", {52, 53, 54}, "Quadro 45 - PGBL - Movimento", "P.plnNomeFantasia", "V.cmpID", "V.vdrValor",
     FromPGBLMov, " GROUP BY P.plnNumProc, P.plnNomeFantasia", " ORDER BY P.plnNumProc", 0, false, "Nome Fantasia", 7,
     true, 3, T::CabecalhoEDados, R::Silenciosa, ""},
    {"ImprimeMutacoesPatrimonioLiquido", {37, 0, 0}, "Quadro 24 - Demonstração - Mutações do Patrimônio Líquido",
     "B.cmpTitulo", "R.cmpID", "R.vdrValor", FromMutacoes, " GROUP BY B.cmpID, B.cmpTitulo, Vg.cmpNumero",
     " ORDER BY Vg.cmpNumero", 0, false, "Itens Mutações", 5, true, 2, T::CabecalhoEDados, R::Silenciosa, "",
     TColunasMapa::Mutacoes},
    {"ImprimeMutacoesPatrimonioLiquido", {222, 0, 0}, "Quadro 24A - Demonstração - Mutações do Patrimônio Líquido",
     "B.cmpTitulo", "R.cmpID", "R.vdrValor", FromMutacoes, " GROUP BY B.cmpID, B.cmpTitulo, Vg.cmpNumero",
     " ORDER BY Vg.cmpNumero", 0, false, "Itens Mutações", 5, true, 2, T::CabecalhoEDados, R::Silenciosa, "",
     TColunasMapa::Mutacoes},
};
#undef VEK_MAPA_RAMO
#undef VEK_MAPA_GRUPO

// The fields of the quadros in force in the month: the heading (the short
// title, the title where it has none) and the id; the columns query reads
// the id first.
const QString CamposQuadros =
    QStringLiteral("FROM bib_DefCampos B, VigenciaCampos Vg WHERE B.quaID IN (:quaId1, :quaId2, :quaId3) "
                   "AND B.cmpID = Vg.cmpID AND ")
    + CondicaoCampoVigente(QStringLiteral("Vg"), QStringLiteral(":mrfMesAno"));
const char *const SoColunas = " AND COALESCE(B.cmpFiltroSuperNormal, 0) = 0";
const char *const OrdemCampos = " ORDER BY B.quaID, Vg.cmpNumero";

// The member's FROM: the mutation maps keep their rows in force in the month.
QString SqlFrom(const TMembroMapa &m)
{
    QString r = m.From;
    if (m.Colunas == TColunasMapa::Mutacoes)
        r += QStringLiteral(" AND ") + CondicaoCampoVigente(QStringLiteral("Vg"), QStringLiteral(":mrfMesAno"));
    return r;
}

QString SqlTitulos(const TMembroMapa &m)
{
    return QStringLiteral("SELECT DISTINCT COALESCE(NULLIF(B.cmpTituloResumido, ''), B.cmpTitulo) AS cmpTituloResumido, "
                          "B.cmpID, Vg.cmpNumero, B.quaID ")
           + CamposQuadros + (m.Colunas == TColunasMapa::Mutacoes ? QLatin1String(SoColunas) : QLatin1String())
           + QLatin1String(OrdemCampos);
}

QString SqlColunas(const TMembroMapa &m)
{
    return QStringLiteral("SELECT DISTINCT B.cmpID, B.cmpTituloResumido, Vg.cmpNumero, B.quaID ")
           + CamposQuadros + (m.Colunas == TColunasMapa::Mutacoes ? QLatin1String(SoColunas) : QLatin1String())
           + QLatin1String(OrdemCampos);
}

template <typename Q>
void DefineQuadros(Q &q, const std::array<int, 3> &quadros)
{
    for (int k = 0; k < 3; ++k)
        DefineParametro(q, QStringLiteral("quaId%1").arg(k + 1), quadros[k], vek::FieldType::Integer);
}

} // namespace relmapas_detail

const TMembroMapa &MembroMapa(TMapa mapa)
{
    return relmapas_detail::Mapas[static_cast<int>(mapa)];
}

TRptMapa::TRptMapa(TMapa mapa) : Membro(&MembroMapa(mapa)), sqlTitulo(ConexaoBase), sqlMapas(ConexaoBase)
{
    namespace d = relmapas_detail;
    sqlEntidade.setSql(QStringLiteral("SELECT entCodigo, entNome, mrfMesAno, entFinsLucrativos AS ENTFINSLUCRATIVOS "
                                      "FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    AbreEntidade();
    if (mapa == TMapa::MutacoesPatrimonioLiquido
        && EntidadeSemFinsLucrativos(MercadoAtual,
                                     vek::sql::toText(sqlEntidade.value(QStringLiteral("ENTFINSLUCRATIVOS")))))
        Membro = &MembroMapa(TMapa::MutacoesPatrimonioSocial);
    const TMembroMapa &m = *Membro;
    lblTitulo->caption = QString::fromUtf8(m.Titulo);
    if (m.Paisagem)
        DefinePaisagem();

    sqlTitulo.setSql(d::SqlTitulos(m));
    d::DefineQuadros(sqlTitulo, m.Quadros);
    DefineParametro(sqlTitulo, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlTitulo.open();

    TParametrosConsultas params;
    for (int k = 0; k < 3; ++k)
        AddCrosstabParam(params, QStringLiteral("quaId%1").arg(k + 1), m.Quadros[k], vek::FieldType::Integer);
    AddCrosstabParam(params, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    QString sql;
    // Without a field in force the query is not built: the map is empty.
    if (BuildCrosstabQuery(*ConexaoBase, QString::fromUtf8(m.Rotulo), QString::fromUtf8(m.Pivot),
                           QString::fromUtf8(m.Valor), QStringLiteral("Sum"), d::SqlColunas(m),
                           d::SqlFrom(m), QString::fromUtf8(m.GroupBy), QString::fromUtf8(m.OrderBy),
                           m.ChaveLista, params, m.TotalLinha, false, true, sql)) {
        sqlMapas.setSql(sql);
        DefineParametro(sqlMapas, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(sqlMapas, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
        if (sql.contains(QLatin1String(":quaId1"), Qt::CaseInsensitive))
            DefineParametro(sqlMapas, QStringLiteral("quaId1"), m.Quadros[0], vek::FieldType::Integer);
        sqlMapas.open();
    }
    qrBasico.dataSource = &sqlMapas;
    qrbColunas = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbColunas"), 0);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 0);
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 10);
}

int TRptMapa::CamposDados() const
{
    const QStringList campos = sqlMapas.fieldNames();
    return int(campos.size() - campos.indexOf(QStringLiteral("ColunaPivot")) - 1);
}

bool TRptMapa::Vazio()
{
    if (!sqlMapas.isOpen())
        return true;
    const bool semDados = sqlMapas.isEmpty();
    const bool semCabecalho = sqlEntidade.isEmpty();
    switch (Membro->Teste) {
    case TTesteMapa::Dados:
        if (semDados)
            return true;
        break;
    case TTesteMapa::CabecalhoOuDados:
        if (semDados || semCabecalho)
            return true;
        break;
    case TTesteMapa::CabecalhoEDados:
        if (semDados && semCabecalho)
            return true;
        break;
    }
    return CamposDados() < Membro->MinimoCampos;
}

void TRptMapa::Monta()
{
    if (montado_)
        return;
    montado_ = true;
    const TMembroMapa &m = *Membro;
    BuildCrosstabReport(qrBasico, QString::fromUtf8(m.PrimeiroTitulo), sqlMapas, m.ColunasPorLinha, sqlTitulo);
    if (m.TituloPivot) {
        // The row caption's own column, the first after the leading one.
        if (rpt::Item *t = qrbColunas->item(QStringLiteral("lblCabecalho1")))
            t->caption = QString::fromUtf8(m.TituloPivot);
        if (rpt::Item *v = qrbDetalhe->item(QStringLiteral("txtDetalhe1"))) {
            v->mask.clear();
            v->alignment = Qt::AlignLeft | Qt::AlignVCenter;
        }
    }
    if (m.CabecalhoSoNaPrimeira) {
        // Each page prints the column header once: count the pages of a run.
        auto anterior = qrBasico.beforePrint;
        qrBasico.beforePrint = [this, anterior](rpt::Report &r) {
            paginas_ = 0;
            if (anterior)
                anterior(r);
        };
        qrbColunas->beforePrint = [this](rpt::Band &, bool &imprime) { imprime = paginas_++ == 0; };
    }
}

void ImprimeMapa(TMapa mapa, bool Preview)
{
    TRptMapa rel(mapa);
    if (rel.Vazio()) {
        ReageVazio(rel, rel.Membro->Reacao, QString::fromUtf8(rel.Membro->Vazio));
        return;
    }
    rel.Monta();
    rel.Imprime(Preview);
}

void ImprimePremiosEmitidos(bool Preview) { ImprimeMapa(TMapa::PremiosEmitidos, Preview); }
void ImprimeProvisoesNaoComprometidas(bool Preview) { ImprimeMapa(TMapa::ProvisoesNaoComprometidas, Preview); }
void ImprimePremiosNaoGanhos(bool Preview) { ImprimeMapa(TMapa::PremiosNaoGanhos, Preview); }
void ImprimePremiosAReceber(bool Preview) { ImprimeMapa(TMapa::PremiosAReceber, Preview); }
void ImprimeSinistrosRetidos(bool Preview) { ImprimeMapa(TMapa::SinistrosRetidos, Preview); }
void ImprimeSinistrosALiquidar(bool Preview) { ImprimeMapa(TMapa::SinistrosALiquidar, Preview); }
void ImprimeDCDespesas(bool Preview) { ImprimeMapa(TMapa::DCDespesas, Preview); }
void ImprimeDCVariacao(bool Preview) { ImprimeMapa(TMapa::DCVariacao, Preview); }
void ImprimeDCDiferidaDescontos(bool Preview) { ImprimeMapa(TMapa::DCDiferidaDescontos, Preview); }
void ImprimeResultadoLiquidoPremiosGanhos(bool Preview) { ImprimeMapa(TMapa::ResultadoLiquidoPremiosGanhos, Preview); }
void ImprimeImportanciasSeguradas(bool Preview) { ImprimeMapa(TMapa::ImportanciasSeguradas, Preview); }
void ImprimeDireitosCreditorios(bool Preview) { ImprimeMapa(TMapa::DireitosCreditorios, Preview); }
void ImprimeLimiteRet(bool Preview) { ImprimeMapa(TMapa::LimiteRet, Preview); }
void ImprimeDebitos(bool Preview) { ImprimeMapa(TMapa::Debitos, Preview); }
void ImprimeProvisoesComprometidas(bool Preview) { ImprimeMapa(TMapa::ProvisoesComprometidas, Preview); }
void ImprimePremiosEmitidosR(bool Preview) { ImprimeMapa(TMapa::PremiosEmitidosR, Preview); }
void ImprimeProvResseg(bool Preview) { ImprimeMapa(TMapa::ProvResseg, Preview); }
void ImprimeSinistrosRetidosR(bool Preview) { ImprimeMapa(TMapa::SinistrosRetidosR, Preview); }
void ImprimeSinistrosLiquidarR(bool Preview) { ImprimeMapa(TMapa::SinistrosLiquidarR, Preview); }
void ImprimeLimiteRetR(bool Preview) { ImprimeMapa(TMapa::LimiteRetR, Preview); }
void ImprimeDistribuicaoPrevidencia(bool Preview, bool Previdencia)
{
    ImprimeMapa(Previdencia ? TMapa::DistribuicaoPrevidencia : TMapa::DistribuicaoRegional, Preview);
}
void ImprimePGBLUF(bool Preview) { ImprimeMapa(TMapa::PGBLUF, Preview); }
void ImprimePGBLMov(bool Preview) { ImprimeMapa(TMapa::PGBLMov, Preview); }
void ImprimeMutacoesPatrimonioLiquido(bool Preview) { ImprimeMapa(TMapa::MutacoesPatrimonioLiquido, Preview); }
