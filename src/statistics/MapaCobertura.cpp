/*
 * Works out, for each company and each import date of a period, how much of the assets offered as
 * cover exceeds the limits set on single holdings, categories and groups.
 * TDadosMapa::ConsultaDados runs the queries and keeps their rows in memory; TCalculoMapa then
 * computes from those rows alone, without the database. CalculaEmpresas walks companies and dates,
 * CalculaGrupos walks groups and their categories, and the excess methods add to running totals
 * held in the object, from which Deducao takes the largest. Those totals must be cleared for every
 * date.
 */
#include "statistics/MapaCobertura.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <iterator>

QDate DataAtivoInicio;
QDate DataAtivoFim;
QDate DataPassivo;

namespace mapacobertura_detail {

// The order is that of the queries in ConsultaDados, which takes the next text at each call of
// passa. A query added there needs its text at the same place here, or the texts shift and the
// last call reads past the end.
const char *const Textos[] = {
    "Consultando Grupos..",
    "Consultando Categorias..",
    "Consultando Categorias Agrupadas..",
    "Consultando Bens das Categorias..",
    "Consultando Passivos das Empresas..",
    "Consultando Datas de Importação dos Ativos no período..",
    "Consultando Bens Oferecidos na tabela BensVinculados agrupados pelo tipo de bem..",
    "Consultando Bens Oferecidos na tabela BensVinculados agrupados por emissor..",
    "Consultando Bens Oferecidos na tabela BensVinculados agrupados por papel..",
    "Consultando Bens Oferecidos na tabela Si_BensVinculados agrupados pelo tipo de bem..",
    "Consultando Bens Oferecidos na tabela Si_BensVinculados agrupados por emissor..",
    "Consultando Bens Oferecidos na tabela Si_BensVinculados agrupados por papel..",
};
constexpr int PassosConsulta = int(std::size(Textos));

// The grouped sums of the asset lines offered as cover, by the key of the
// individual limit: the month's own lines (importadas false) of the types read
// from BensVinculados, or the imported lines of the period of the types read
// from Si_BensVinculados.
QString SqlSomas(bool importadas, const QString &chave)
{
    // The key is a column name spliced into the SQL, so it must come from the code and not from
    // input. Grouped by BV.BEMCODIGO the sums leave out asset type 3034; grouped by issuer or
    // paper they keep it.
    if (!importadas)
        return QStringLiteral("SELECT BV.entCodigo AS entCodigo, EXACTSUM(BV.BMVVALORAVALIACAO) AS ValorBV, "
                              "BC.CatID AS CatID, %1 AS Chave\n"
                              "FROM BensVinculados BV, TiposBens_Categorias BC, TiposBens B\n"
                              "WHERE BV.mrfMesAno = :DataPassivo AND BV.bmvOperacaoVinculada = 'S' AND BC.CatID <> :excluida\n"
                              "AND BC.BemCodigo = BV.BEMCODIGO AND B.bemTabela = 'BENSVINCULADOS' AND B.bemCodigo = BC.BemCodigo%2\n"
                              "GROUP BY BV.entCodigo, BC.CatID, %1\n"
                              "ORDER BY BV.entCodigo, BC.CatID, %1")
            .arg(chave, chave == QLatin1String("BV.BEMCODIGO") ? QStringLiteral(" AND BV.BEMCODIGO <> '3034'") : QString());
    return QStringLiteral("SELECT BV.entCodigo AS entCodigo, BV.mrfMesAno AS mrfMesAno, BC.CatID AS CatID, "
                          "EXACTSUM(BV.BMVVALORAVALIACAO) AS ValorBV, %1 AS Chave\n"
                          "FROM Si_BensVinculados BV, TiposBens_Categorias BC\n"
                          "WHERE BV.mrfMesAno BETWEEN :DataAtivoIni AND :DataAtivoFim AND BV.bmvOperacaoVinculada = 'S'\n"
                          "AND BV.bmvTipo <> 'DPV' AND BC.BemCodigo = BV.BEMCODIGO AND BC.CatID <> :excluida\n"
                          "AND BV.BEMCODIGO IN (SELECT B.bemCodigo FROM TiposBens B WHERE B.bemCodigo = BC.BemCodigo "
                          "AND B.bemTabela = 'SI_BENSVINCULADOS')\n"
                          "GROUP BY BV.entCodigo, BV.mrfMesAno, BC.CatID, %1\n"
                          "ORDER BY BV.entCodigo, BV.mrfMesAno, BC.CatID, %1")
        .arg(chave);
}

// The month's own lines keep an empty Data and are later looked up without a date; the imported
// ones are filed under their own date.
void LeSomas(vek::sql::Connection &c, const QString &sql, const vek::sql::Params &params, bool importadas,
             TSomasAtivos &destino)
{
    vek::sql::Query q(c, sql);
    q.bind(params);
    q.bind(QStringLiteral("excluida"), CategoriaExcluida);
    q.exec();
    while (q.next()) {
        TSomaAtivo linha;
        linha.Empresa = vek::sql::toText(q.value(QStringLiteral("entCodigo")));
        if (importadas)
            linha.Data = vek::sql::toDate(q.value(QStringLiteral("mrfMesAno")));
        linha.CatID = int(vek::sql::toInt(q.value(QStringLiteral("CatID"))));
        linha.Chave = vek::sql::toText(q.value(QStringLiteral("Chave")));
        linha.Valor = vek::sql::toDecimal(q.value(QStringLiteral("ValorBV")));
        destino.Adiciona(linha);
    }
}

TCategoriaMapa LeCategoria(const vek::sql::Query &q)
{
    TCategoriaMapa c;
    c.CatID = int(vek::sql::toInt(q.value(QStringLiteral("CatID"))));
    c.GcbID = int(vek::sql::toInt(q.value(QStringLiteral("GcbID"))));
    c.CatPercentualIndiv = vek::sql::toDouble(q.value(QStringLiteral("CatPercentualIndiv")));
    c.CatPercentualTotal = vek::sql::toDouble(q.value(QStringLiteral("CatPercentualTotal")));
    c.CatAgrupTot = int(vek::sql::toInt(q.value(QStringLiteral("CatAgrupTot"))));
    return c;
}

vek::text::Decimal Soma(const QList<vek::text::Decimal> &valores)
{
    vek::text::Decimal s;
    for (const vek::text::Decimal &v : valores)
        s += v;
    return s;
}

} // namespace mapacobertura_detail

// --- the rows of a run ---------------------------------------------------------------------

QString TSomasAtivos::Indice(const QString &empresa, int catID, QDate data)
{
    // Company "A1", category 7 and 15 March 2024 give "A1|7|2024-03-15"; an invalid date gives
    // "A1|7|". The key of the individual limit is not part of the index, so the sums of all
    // issuers or papers of a category share one list.
    return empresa + QLatin1Char('|') + QString::number(catID) + QLatin1Char('|') + data.toString(Qt::ISODate);
}

void TSomasAtivos::Adiciona(const TSomaAtivo &linha)
{
    // Values are appended and not added up, because the individual limit is tested on each one.
    // quantidade_ therefore counts lines, not index entries.
    valores_[Indice(linha.Empresa, linha.CatID, linha.Data)].append(linha.Valor);
    ++quantidade_;
}

QList<vek::text::Decimal> TSomasAtivos::Valores(const QString &empresa, int catID, QDate data) const
{
    return valores_.value(Indice(empresa, catID, data));
}

// Starting again from an empty object keeps a second run from adding to the rows of the first. The
// companies are read first, so that a month without any stops the run before the other queries.
void TDadosMapa::ConsultaDados(vek::sql::Connection &c, const QStringList &codigos, QDate dataPassivo, QDate inicio,
                               QDate fim, const TProgressoMapa &progresso)
{
    using namespace mapacobertura_detail;
    *this = TDadosMapa();
    Passivo = dataPassivo;
    Inicio = inicio;
    Fim = fim;
    int passo = 0;
    // avanca is called 13 times, once for the companies and once for each of the 12 texts, so qMin
    // holds the bar at 12 of 12 on the last call.
    auto avanca = [&] { progresso.MostraPosicao(qMin(++passo, PassosConsulta), PassosConsulta); };
    progresso.MostraPosicao(0, PassosConsulta);

    // The ticked companies that have the liability month; the codes are bound.
    {
        // Three codes give the markers :e0,:e1,:e2, each bound to its code. With no codes the list
        // becomes NULL, which is still valid SQL, matches no row and ends in the exception below.
        QStringList marcas;
        vek::sql::Params params{{QStringLiteral("mes"), dataPassivo}};
        for (int i = 0; i < codigos.size(); ++i) {
            marcas << QStringLiteral(":e%1").arg(i);
            params.append({QStringLiteral("e%1").arg(i), codigos.at(i)});
        }
        vek::sql::Query q(c, QStringLiteral("SELECT e.entCodigo AS ENTCODIGO, l.entCodigo || ' - ' || COALESCE(l.ENTNOME, '') AS EMPRESA\n"
                                            "FROM Entidades e, ListaEntidades l\n"
                                            "WHERE e.entCodigo = l.entCodigo AND l.entCodigo IN (%1) AND e.mrfMesAno = :mes\n"
                                            "ORDER BY e.entCodigo")
                                 .arg(marcas.isEmpty() ? QStringLiteral("NULL") : marcas.join(QLatin1Char(','))));
        q.bind(params);
        q.exec();
        while (q.next())
            Empresas.append({vek::sql::toText(q.value(0)), vek::sql::toText(q.value(1))});
        avanca();
        if (Empresas.isEmpty())
            throw EVekError(QStringLiteral("Não existem empresas com passivo informado para o mês de referência \"%1\"")
                                .arg(dataPassivo.toString(QStringLiteral("MM/yyyy"))));
    }

    // One version of the category tables for every query: the latest.
    Versao = int(vek::sql::toInt(c.scalar(QStringLiteral("SELECT MAX(Verid) FROM GruposCategoriasBens"))));
    const vek::sql::Params versao{{QStringLiteral("verID"), Versao}};
    int t = 0;
    auto passa = [&] { progresso.MostraTexto(QString::fromUtf8(Textos[t++])); };

    passa();
    {
        vek::sql::Query q(c, QStringLiteral("SELECT GcbID, GcbPercentualTotal FROM GruposCategoriasBens "
                                            "WHERE Verid = :verID ORDER BY GcbID"));
        q.bind(versao);
        q.exec();
        while (q.next())
            Grupos.append({int(vek::sql::toInt(q.value(0))), vek::sql::toDouble(q.value(1))});
    }
    avanca();

    passa();
    {
        // The inner join drops a category whose TpAgrupInd has no row in TiposAgrupIndCat. The
        // description it brings decides in Somas which sums the individual limit is tested on.
        vek::sql::Query q(c, QStringLiteral("SELECT C.CatID, C.GcbID, C.CatPercentualIndiv, C.CatPercentualTotal, C.CatAgrupTot, "
                                            "TA.TpAgrupDescricao\n"
                                            "FROM CategoriasBens C, TiposAgrupIndCat TA, GruposCategoriasBens G\n"
                                            "WHERE C.TpAgrupInd = TA.TpAgrupInd AND C.GcbID = G.GcbID AND G.Verid = :verID\n"
                                            "ORDER BY C.GcbID, C.CatID"));
        q.bind(versao);
        q.exec();
        while (q.next()) {
            TCategoriaMapa cat = LeCategoria(q);
            cat.TpAgrupDescricao = vek::sql::toText(q.value(QStringLiteral("TpAgrupDescricao")));
            Categorias.append(cat);
        }
    }
    avanca();

    passa();
    {
        // CatAgrupTot holds the CatID of the category whose total this one is counted into. No
        // version is bound here; CalculaExcessoCategoria picks the rows by CatAgrupTot and by the
        // group it is working on.
        vek::sql::Query q(c, QStringLiteral("SELECT CatID, GcbID, CatPercentualIndiv, CatPercentualTotal, CatAgrupTot "
                                            "FROM CategoriasBens WHERE CatAgrupTot IS NOT NULL"));
        q.exec();
        while (q.next())
            CategoriasAgrupadas.append(LeCategoria(q));
    }
    avanca();

    passa();
    {
        // The asset types of the version's categories: those holding real
        // estate take their individual limit per property.
        vek::sql::Query q(c, QStringLiteral("SELECT tc.BemCodigo, tc.CatID FROM TiposBens_Categorias tc, GruposCategoriasBens G, "
                                            "CategoriasBens C\n"
                                            "WHERE tc.CatID = C.CatID AND G.GcbID = C.GcbID AND G.Verid = :verID\n"
                                            "ORDER BY tc.BemCodigo"));
        q.bind(versao);
        q.exec();
        while (q.next())
            if (vek::sql::toText(q.value(0)) == QLatin1String(BemImovel))
                CategoriasComImovel.insert(int(vek::sql::toInt(q.value(1))));
    }
    avanca();

    passa();
    {
        // One liability per company: the field's rows of every plan situation summed.
        vek::sql::Query q(c, QStringLiteral("SELECT entCodigo, EXACTSUM(vdrValor) AS Passivo FROM ValoresProvTec\n"
                                            "WHERE mrfMesAno = :DataPassivo AND cmpID = :campo\n"
                                            "GROUP BY entCodigo ORDER BY entCodigo"));
        q.bind({{QStringLiteral("DataPassivo"), dataPassivo}, {QStringLiteral("campo"), CampoTotalASerCoberto}});
        q.exec();
        while (q.next())
            Passivos.insert(vek::sql::toText(q.value(0)), vek::sql::toDecimal(q.value(1)));
    }
    avanca();

    const vek::sql::Params periodo{{QStringLiteral("DataAtivoIni"), inicio}, {QStringLiteral("DataAtivoFim"), fim}};
    passa();
    {
        // These dates are the same for every company: one without imported lines on a date still
        // gets an entry for it, holding its month's own lines only. The conditions match those of
        // the imported sums, so that no sum falls on a date missing here.
        vek::sql::Query q(c, QStringLiteral("SELECT BV.mrfMesAno AS DATAIMPORT FROM Si_BensVinculados BV\n"
                                            "WHERE BV.mrfMesAno BETWEEN :DataAtivoIni AND :DataAtivoFim\n"
                                            "AND BV.bmvOperacaoVinculada = 'S' AND BV.bmvTipo <> 'DPV'\n"
                                            "AND BV.BEMCODIGO IN (SELECT B.bemCodigo FROM TiposBens_Categorias BC, TiposBens B\n"
                                            "WHERE BC.BemCodigo = B.bemCodigo AND BC.CatID <> :excluida "
                                            "AND B.bemTabela = 'SI_BENSVINCULADOS')\n"
                                            "GROUP BY BV.mrfMesAno ORDER BY BV.mrfMesAno"));
        q.bind(periodo);
        q.bind(QStringLiteral("excluida"), CategoriaExcluida);
        q.exec();
        while (q.next())
            DatasImportacao.append(vek::sql::toDate(q.value(0)));
    }
    avanca();

    // The month's own lines, then the imported ones, each by type, issuer and paper.
    const vek::sql::Params mes{{QStringLiteral("DataPassivo"), dataPassivo}};
    // The rows stand in the order of the last six texts. importadas picks the SQL and the
    // parameters together, since the month form needs :DataPassivo and the imported form the two
    // period markers. destino refers straight to the member to fill.
    const struct {
        bool importadas;
        const char *chave;
        TSomasAtivos &destino;
    } somas[] = {{false, "BV.BEMCODIGO", AtivosBV},     {false, "BV.bmvCGCEmitente", EmissorBV},
                 {false, "BV.bmvCodSelicCetip", PapelBV}, {true, "BV.BEMCODIGO", AtivosSI},
                 {true, "BV.bmvCGCEmitente", EmissorSI},  {true, "BV.bmvCodSelicCetip", PapelSI}};
    for (const auto &s : somas) {
        passa();
        LeSomas(c, SqlSomas(s.importadas, QString::fromLatin1(s.chave)), s.importadas ? periodo : mes, s.importadas,
                s.destino);
        avanca();
    }

    // The tied real estate of the month of the period's start, one row per
    // property line and category of the version.
    {
        vek::sql::Query q(c, QStringLiteral("SELECT a.entCodigo, c.CatID, COALESCE(a.BMVVALORAVALIACAO, 0) AS Valor\n"
                                            "FROM BensVinculados a, TiposBens b, TiposBens_Categorias c, CategoriasBens d, "
                                            "GruposCategoriasBens e, Imoveis f\n"
                                            "WHERE a.mrfMesAno = :mes AND a.BEMCODIGO = :imovel\n"
                                            "AND b.bemIndicador = 'I' AND b.bemCodigo = a.BEMCODIGO AND c.BemCodigo = a.BEMCODIGO\n"
                                            "AND d.CatID = c.CatID AND e.GcbID = d.GcbID AND e.Verid = :verID\n"
                                            "AND a.bmvOperacaoVinculada = 'S' AND f.imoCodigo = a.IMOCODIGO "
                                            "AND f.entCodigo = a.entCodigoImovel\n"
                                            "ORDER BY a.entCodigo, c.CatID, f.imoEndereco, f.imoCidade, f.ufSigla, f.imoRGI"));
        // mrfMesAno is matched against the first day of the month, so a period starting on
        // 15/03/2024 reads the rows of 01/03/2024.
        q.bind({{QStringLiteral("mes"), QDate(inicio.year(), inicio.month(), 1)},
                {QStringLiteral("imovel"), QString::fromLatin1(BemImovel)},
                {QStringLiteral("verID"), Versao}});
        q.exec();
        while (q.next())
            Imoveis.Adiciona({vek::sql::toText(q.value(0)), QDate(), int(vek::sql::toInt(q.value(1))), QString(),
                              vek::sql::toDecimal(q.value(2))});
    }
}

// --- the arithmetic ----------------------------------------------------------------------------

double TCalculoMapa::Deducao(double individual, double categoria, double grupo)
{
    if (individual > categoria && individual > grupo)
        return individual;
    return categoria > grupo ? categoria : grupo;
}

QList<TValores> TCalculoMapa::CalculaEmpresas(const TProgressoMapa &progresso)
{
    progresso.MostraTexto(QString());
    progresso.MostraPosicao(0, int(d_.Empresas.size()));
    QList<TValores> valores;
    valores.reserve(d_.Empresas.size());
    int n = 0;
    for (const TEmpresaMapa &empresa : d_.Empresas) {
        progresso.MostraTexto(QStringLiteral("Analisando ") + empresa.Empresa + QStringLiteral(".."));
        TValores v;
        v.CodigoEmpresa = empresa.Codigo;
        v.DescricaoEmpresa = empresa.Empresa;
        // A company without a liability row has none; it never takes another's.
        v.Passivo = d_.Passivos.value(empresa.Codigo);
        passivo_ = v.Passivo.toDouble();
        for (QDate data : d_.DatasImportacao) {
            TValorAtivo ativo;
            ativo.DataImport = data;
            data_ = data;
            // Both totals run over all groups of one company and date. Without this reset the
            // excess of one date would pass into the deduction of the next; the group total is
            // reset in CalculaGrupos.
            excessoIndividualTotal_ = 0;
            excessoCategoriaTotal_ = 0;
            CalculaGrupos(empresa.Codigo, ativo);
            v.Ativos.append(ativo);
        }
        valores.append(v);
        progresso.MostraPosicao(++n, int(d_.Empresas.size()));
    }
    return valores;
}

void TCalculoMapa::CalculaGrupos(const QString &empresa, TValorAtivo &ativo)
{
    excessoGrupoTotal_ = 0;
    for (const TGrupoMapa &g : d_.Grupos) {
        TGrupo grupo;
        grupo.GcbID = g.GcbID;
        grupo.GcbPercentualTotal = g.GcbPercentualTotal;
        vek::text::Decimal somaGrupo;
        for (const TCategoriaMapa &c : d_.Categorias) {
            if (c.GcbID != g.GcbID)
                continue;
            TCategoria categoria;
            categoria.CatID = c.CatID;
            categoria.CatPercentualIndiv = c.CatPercentualIndiv;
            categoria.CatPercentualTotal = c.CatPercentualTotal;
            categoria.CatAgrupTot = c.CatAgrupTot;
            categoria.TpAgrupDescricao = c.TpAgrupDescricao;
            // The order matters: SomaValorCategoria fills Valor and adds to somaGrupo,
            // CalculaExcessoIndividual fills ExcessoIndividual, and CalculaExcessoCategoria reads
            // both.
            SomaValorCategoria(empresa, categoria, somaGrupo);
            CalculaExcessoIndividual(empresa, categoria);
            CalculaExcessoCategoria(empresa, g.GcbID, categoria);
            grupo.Categorias.append(categoria);
        }
        ativo.TotalAtivos += somaGrupo;
        grupo.Total = somaGrupo;
        CalculaExcessoGrupo(grupo);
        ativo.Grupos.append(grupo);
    }
    // The three totals are compared once over all groups, not added. With 10 over individual
    // limits, 25 over category limits and 40 over group limits the deduction is 40, not 75.
    ativo.Deducao += Deducao(excessoIndividualTotal_, excessoCategoriaTotal_, excessoGrupoTotal_);
}

void TCalculoMapa::SomaValorCategoria(const QString &empresa, TCategoria &categoria,
                                      vek::text::Decimal &somaGrupo)
{
    using mapacobertura_detail::Soma;
    // The month's own sums count again for every import date, the imported ones only on theirs.
    // With 100 of the month, 40 imported on the 10th and 60 on the 20th, the category is worth 140
    // on the first date and 160 on the second.
    categoria.Valor = Soma(d_.AtivosBV.Valores(empresa, categoria.CatID))
                      + Soma(d_.AtivosSI.Valores(empresa, categoria.CatID, data_));
    somaGrupo += categoria.Valor;
}

// The description from TiposAgrupIndCat must match one of the three texts exactly. With any other
// the result is null and the category has no excess by key, though real estate is still tested per
// property.
const TSomasAtivos *TCalculoMapa::Somas(const QString &agrupamento, bool importadas) const
{
    if (agrupamento == QLatin1String("EMISSOR"))
        return importadas ? &d_.EmissorSI : &d_.EmissorBV;
    if (agrupamento == QLatin1String("PAPEL"))
        return importadas ? &d_.PapelSI : &d_.PapelBV;
    if (agrupamento == QLatin1String("TIPO BEM"))
        return importadas ? &d_.AtivosSI : &d_.AtivosBV;
    return nullptr;
}

void TCalculoMapa::CalculaExcessoIndividual(const QString &empresa, TCategoria &categoria)
{
    // With a liability of 1000000 and 10 percent the limit is 100000. Sums of 150000, 80000 and
    // 120000 then give 50000 + 0 + 20000 = 70000; one equal to the limit adds nothing.
    const double limite = passivo_ * categoria.CatPercentualIndiv / 100;
    double excesso = 0;
    auto acima = [&excesso, limite](const QList<vek::text::Decimal> &valores) {
        for (const vek::text::Decimal &d : valores)
            if (const double v = d.toDouble(); v > limite)
                excesso += v - limite;
    };
    // The description alone decides between a set and null, so when the month's set exists the
    // imported one does too, and the second call needs no test.
    if (const TSomasAtivos *mes = Somas(categoria.TpAgrupDescricao, false)) {
        acima(mes->Valores(empresa, categoria.CatID));
        acima(Somas(categoria.TpAgrupDescricao, true)->Valores(empresa, categoria.CatID, data_));
    }
    // Real estate: the limit holds per property.
    if (d_.CategoriasComImovel.contains(categoria.CatID)) {
        excesso = 0;
        acima(d_.Imoveis.Valores(empresa, categoria.CatID));
    }
    // 100 percent stands for no individual limit: the excess is neither stored nor added to the
    // total, and CalculaExcessoCategoria does not see it.
    if (categoria.CatPercentualIndiv != 100) {
        categoria.ExcessoIndividual = excesso;
        excessoIndividualTotal_ += excesso;
    }
}

void TCalculoMapa::CalculaExcessoCategoria(const QString &empresa, int gcbID, TCategoria &categoria)
{
    using mapacobertura_detail::Soma;
    const double percentual = categoria.CatPercentualTotal;
    const double limite = passivo_ * percentual / 100;
    const double V = categoria.Valor.toDouble();
    // The individual excess is the starting point and stays the result when no case below replaces
    // it, so excessoCategoriaTotal_ can hold individual excess as well.
    double E = categoria.ExcessoIndividual;
    QList<int> agrupadas;
    for (const TCategoriaMapa &c : d_.CategoriasAgrupadas)
        if (c.CatAgrupTot == categoria.CatID && c.GcbID == gcbID)
            agrupadas.append(c.CatID);
    // Over the limit on its own value: at 20 percent of 1000000 the limit is 200000, and a value
    // of 260000 gives 60000. This needs a category with none counted into it; one that has some
    // keeps the starting excess here. Percentages of 0 and 100 set no limit in this case.
    if (V - limite > 0) {
        if (agrupadas.isEmpty() && percentual != 100 && percentual != 0)
            E = V - limite;
    } else if (!agrupadas.isEmpty() && percentual != 100) {
        // The categories counted into this one's total join its value.
        vek::text::Decimal soma = categoria.Valor;
        // With the same limit of 200000, a value of 150000 joined by 30000 and 40000 makes 220000
        // and gives 20000. The joined sum serves this test only; Valor is left as it was.
        for (int catID : agrupadas)
            soma += Soma(d_.AtivosBV.Valores(empresa, catID)) + Soma(d_.AtivosSI.Valores(empresa, catID, data_));
        if (const double combinado = soma.toDouble(); combinado > limite)
            E = combinado - limite;
    }
    if (d_.CategoriasComImovel.contains(categoria.CatID)) {
        // For real estate the cases above are set aside. The value less its individual excess must
        // still be over the limit, and then the full difference counts: with limit 200000 and
        // value 260000, an individual excess of 70000 leaves 190000 and gives 0, while one of
        // 50000 leaves 210000 and gives 60000.
        E = 0;
        if (V - categoria.ExcessoIndividual > limite)
            E = V - limite;
    }
    categoria.ExcessoCategoria = E;
    excessoCategoriaTotal_ += E;
}

void TCalculoMapa::CalculaExcessoGrupo(TGrupo &grupo)
{
    const double T = grupo.Total.toDouble();
    const double limite = passivo_ * grupo.GcbPercentualTotal / 100;
    double excesso = 0;
    // At 50 percent of 1000000 the limit is 500000, so a group total of 620000 is 120000 over. A
    // group at 100 percent has no limit, even when its total is above the liability.
    if (T != 0 && T > limite && grupo.GcbPercentualTotal != 100)
        excesso = T - limite;
    grupo.Excesso = excesso;
    excessoGrupoTotal_ += excesso;
}
