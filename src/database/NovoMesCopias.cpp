#include "database/NovoMesCopias.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"

#include <algorithm>
#include <climits>
#include <memory>

const QString ListaFundos = QStringLiteral("'4','5','6','7','8','9','K','Z','X','V'");

namespace copiasmes {

QString id(const QString &nome)
{
    return vek::sql::identifierLiteral(nome);
}

bool mesmo(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Asset types whose matured fund bonds and other investments stay in the new month.
const char *const TiposMantidos =
    "'1189','1190','1191','1192','2089','2090','2101','4406','4407','4408','4409','4410','4421','4422','4423',"
    "'4424','4425','4426','4457','4458','4752','5027','5028','5029','5038','5061','5062','5063','5064','5065',"
    "'5066','5067','5071','5104','5105','5106','5107','5108','5115','5148','5159','5204','5205','5206','5207',"
    "'5208','5215','5300','5301','5302','5303','5304','5305','5306','5307','5308','5309','5310','5311','5312',"
    "'5313','5314','5315','5316','5317','5320','5326','5324','5325','5321','5338'";

const char *const SemValores = "bmvValorUnitario,bmvValorAvaliacao";

// A month bound as the text a date is bound as (null when invalid).
QVariant mes(QDate d)
{
    return d.isValid() ? QVariant(vek::sql::dateToSql(d)) : QVariant();
}

} // namespace copiasmes

const QStringList TCopiaMes::CamposCadastro = {
    "entCGC", "entNome", "vinCodigo", "aecCodigo", "gecCodigo", "entEndereco", "entBairro", "entCEP", "entCidade",
    "ufSigla", "entDDD", "entTelefone", "entFax", "entInternet", "entInternetVEK", "entFinsLucrativos", "entpais",
    "entsite"};

const QStringList TCopiaMes::CamposOperacoes = {"pdeOperSeguros", "pdeOperPrevidenciaBloq", "pdeOperPrevidencia",
                                                "pdeOperCorretor", "pdeOperVida", "pdeOperVGBL", "pdeOperPGBL"};

const QStringList TCopiaMes::CamposDadosBasicos = {
    "pdeDataFundacao", "pdeCartaPatente", "pdeDataAssembleia", "pdeTipoCapital", "pdeQtdFuncionarios",
    "pdeValorCapitalSocial", "pdeQtdAcOrdEmpNacPri", "pdePerAcOrdEmpNacPri", "pdeQtdAcOrdEmpNacEst",
    "pdePerAcOrdEmpNacEst", "pdeQtdAcOrdEmpEstr", "pdePerAcOrdEmpEstr", "pdeQtdAcPrefEmpNacPri",
    "pdePerAcPrefEmpNacPri", "pdeQtdAcPrefEmpNacEst", "pdePerAcPrefEmpNacEst", "pdeQtdAcPrefEmpEstr",
    "pdePerAcPrefEmpEstr", "pesIDContador", "pesIDAtuario", "pesIDAuditor", "dirSeq", "pdeNumRegContador",
    "pdeNumRegAtuario", "pdeNumRegAudiInde", "pesIDDiretorCirc187", "atnID", "entDPVAT", "entDataEntradaDPVAT",
    "EntDataSaidaDPVAT", "entDataInicioDPVAT", "entProcessoDPVAT", "entCarta", "EntOuvDPVAT", "entAbRamo",
    "entAbRegiao", "entDDI", "entNumPortaria", "entEstEstrangeiro"};

const QStringList TCopiaMes::CamposDiretor = {"dirSeq",           "entContatoEndereco", "entContatoDDD",
                                              "entContatoTelefone", "entContatoFAX",      "entContatoRamal"};

TCopiaMes::TCopiaMes(vek::sql::Connection &db, const QString &empresa, QDate mesOrigem, QDate novoMes, int mercado)
    : db_(db), empresa_(empresa), mesOrigem_(mesOrigem), novoMes_(novoMes), mercado_(mercado)
{
    // The months as the engine stores them, converted once for every statement.
    parametros_ = {{QStringLiteral("Entidade"), empresa_},
                   {QStringLiteral("MesAno"), copiasmes::mes(mesOrigem_)},
                   {QStringLiteral("NovoMes"), copiasmes::mes(novoMes_)}};
}

int TCopiaMes::ExecutaSql(const QString &sql)
{
    // Straight on the engine: an opening runs some fifty of these once each.
    return vek::sql::Statement(db_, sql, parametros_).execute();
}

// --- the generic copy ---------------------------------------------------------------------

QString TCopiaMes::Insercao(const QString &tabela, const QString &prefixo, const QString &colunasExcluidas)
{
    QStringList excluidas;
    for (const QString &c : colunasExcluidas.split(QLatin1Char(','), Qt::SkipEmptyParts))
        excluidas << c.trimmed();
    const bool transferencia =
        copiasmes::mesmo(tabela, "TransferenciasContratosResseguro") || copiasmes::mesmo(tabela, "TransferenciasContratosResseguroR");
    QStringList colunas, valores;
    for (const QString &c : Colunas(tabela)) {
        if (excluidas.contains(c, Qt::CaseInsensitive))
            continue;
        colunas << copiasmes::id(c);
        if (copiasmes::mesmo(c, "mrfMesAno") || (transferencia && copiasmes::mesmo(c, "mrfMesAnoOrigem")))
            valores << QStringLiteral(":NovoMes");
        else
            valores << (prefixo.isEmpty() ? colunas.last() : prefixo + QLatin1Char('.') + colunas.last());
    }
    // Every column in the table's order needs no list (shorter to prepare).
    if (excluidas.isEmpty())
        return QStringLiteral("INSERT INTO %1\nSELECT %2\n").arg(copiasmes::id(tabela), valores.join(QStringLiteral(", ")));
    return QStringLiteral("INSERT INTO %1 (%2)\nSELECT %3\n")
        .arg(copiasmes::id(tabela), colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
}

void TCopiaMes::CopiaTabela(const QString &tabela, const QString &alias, const QString &tabelaPai,
                            const QString &aliasPai, const QString &colunasExcluidas)
{
    const QString t = copiasmes::id(tabela);
    // Columns are named without their table unless a join could make them ambiguous.
    const bool junta = !tabelaPai.isEmpty() || copiasmes::mesmo(tabela, "Diretores");
    QString sql = Insercao(tabela, !tabelaPai.isEmpty() ? alias : junta ? t : QString(), colunasExcluidas);

    if (copiasmes::mesmo(tabelaPai, "ContratosResseguro") || copiasmes::mesmo(tabelaPai, "ContratosResseguroR")) {
        const bool porGrupo = copiasmes::mesmo(tabelaPai, "ContratosResseguroR");
        const QString &a = alias;
        // The parents copied are the contracts the new month holds (it had
        // none before), so a child goes with its parent's row there. The
        // parents' keys are read once into a list; the "+" keeps the list a
        // filter, so the children are still read (and written) in the order
        // of their own key.
        const QString novoPai = QStringLiteral("+%2.%3 IN (SELECT np.crsID FROM %1 np WHERE np.entCodigo = :Entidade "
                                               "AND np.mrfMesAno = :NovoMes)");
        sql += QStringLiteral("FROM %1 %2\nWHERE %2.entCodigo = :Entidade AND %2.mrfMesAno = :MesAno\nAND %3\n")
                   .arg(t, a, novoPai.arg(copiasmes::id(tabelaPai), a, QStringLiteral("crsID")));
        if (!porGrupo && (copiasmes::mesmo(tabela, "ContratosResseguroRamosSeguros") || copiasmes::mesmo(tabela, "ContrRsgResseguradRamosSeguros")))
            sql += QStringLiteral("AND ") + FiltroRamos(a) + QLatin1Char('\n');
        if (copiasmes::mesmo(tabela, "TransferenciasContratosResseguro"))
            sql += QStringLiteral("AND %1\n").arg(novoPai.arg(copiasmes::id(tabelaPai), a, QStringLiteral("crsIDOrigem")));
    } else if (copiasmes::mesmo(tabelaPai, "ParticipacoesAcionarias")) {
        // The persons that the participations name, as shareholder or as the
        // participated company; never the company itself.
        const QString &a = alias, &p = aliasPai;
        sql += QStringLiteral("FROM %1 %2\nWHERE %2.entCodigo = :Entidade AND %2.mrfMesAno = :MesAno AND %2.pesID <> 0\n"
                              "AND EXISTS (SELECT 1 FROM %3 %4 WHERE %2.entCodigo = %4.entCodigo "
                              "AND %2.mrfMesAno = %4.mrfMesAno "
                              "AND (%2.pesID = %4.pesIDParticipada OR %2.pesID = %4.pesIDAcionista))\n")
                   .arg(t, a, copiasmes::id(tabelaPai), p);
    } else {
        sql += QStringLiteral("FROM %1\n").arg(t);
        if (copiasmes::mesmo(tabela, "Diretores"))
            sql += QStringLiteral("INNER JOIN Cargos ON Diretores.cgsID = Cargos.cgsID\n");
        sql += QStringLiteral("WHERE %1.entCodigo = :Entidade AND %1.mrfMesAno = :MesAno\n").arg(t);
        if (copiasmes::mesmo(tabela, "Diretores"))
            sql += QStringLiteral("AND Cargos.cgsFimVigencia >= :NovoMes\n"); // positions still in force
        if (copiasmes::mesmo(tabela, "ValoresResOutros"))
            sql += QStringLiteral("AND %1.tpCodigo IN (%2)\n").arg(t, ListaPosicoes);
        if (copiasmes::mesmo(tabela, "Pessoas"))
            sql += QStringLiteral("AND Pessoas.pesID <> 0\n"); // the company's own row comes with the month
        if (copiasmes::mesmo(tabela, "ContratosResseguro") || copiasmes::mesmo(tabela, "ContratosResseguroR"))
            sql += QStringLiteral("AND ") + CondicaoContratos(copiasmes::mesmo(tabela, "ContratosResseguroR"), t)
                   + QLatin1Char('\n');
    }
    ExecutaSql(sql);
}

void TCopiaMes::ApagaVencidos(const QStringList &posicoes)
{
    // Bonds and other investments that matured before the new month go,
    // except the listed types and the share types. The listed types go as
    // one JSON text: some seventy literals would cost more to prepare than
    // the whole deletion.
    static const QString mantidos =
        QLatin1Char('[') + QString::fromLatin1(copiasmes::TiposMantidos).replace(QLatin1Char('\''), QLatin1Char('"')) + QLatin1Char(']');
    ExecutaSql(QStringLiteral("DELETE FROM BensVinculados WHERE ENTCODIGO = :Entidade AND MRFMESANO = :NovoMes "
                              "AND BMVDATAVENCIMENTO < :NovoMes AND bmvOperacaoVinculada IN (%1) "
                              "AND BEMCODIGO NOT IN (SELECT value FROM json_each('%2')) "
                              "AND BEMCODIGO NOT IN (SELECT bemCodigo FROM TiposBens WHERE bemIndicador = 'A')")
                   .arg(posicoes.join(QStringLiteral(", ")), mantidos));
}

namespace copiasmes {

// The positions of an in-list text ("'4','5'", " '0' "), one literal each.
QStringList posicoes(const QString &lista)
{
    QStringList r;
    for (const QString &p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << p.trimmed();
    return r;
}

} // namespace copiasmes

void TCopiaMes::CopiaAtivos(const QString &tabela, const QList<Ativo> &ativos)
{
    // The options pick disjoint rows (each its positions and asset kind), so
    // the options that copy the same columns go in one statement: a CASE on
    // the asset kind holds the positions that take it. The in-list of all
    // their positions keeps the read on the position index.
    const QString t = copiasmes::id(tabela);
    const bool vinculados = copiasmes::mesmo(tabela, "BensVinculados");
    for (const bool semValores : {false, true}) {
        QStringList posicoes;   // every position of these options
        QStringList indicadores; // asset kinds, in the order met
        // By kind: the positions that take it, and the positions that take it
        // under a further condition.
        QHash<QString, QStringList> simples, condicionadas;
        for (const Ativo &a : ativos) {
            if (a.SemValores != semValores)
                continue;
            const QStringList deste = copiasmes::posicoes(a.Posicoes);
            for (const QString &p : deste)
                if (!posicoes.contains(p, Qt::CaseInsensitive))
                    posicoes << p;
            const bool doCadastro =
                vinculados && novoMes_ >= QDate(2009, 4, 1) && a.Posicoes == ListaFundos && TemFundosCadastrados();
            const QStringList kinds = a.Tipo == 'I' || a.Tipo == 'A' || a.Tipo == 'T'
                                          ? QStringList{QString(QLatin1Char(a.Tipo))}
                                          : QStringList{QStringLiteral("O"), QStringLiteral("M")};
            for (const QString &k : kinds) {
                if (!simples.contains(k) && !condicionadas.contains(k))
                    indicadores << k;
                if (doCadastro) // only the assets of the funds in the company's fund register
                    condicionadas[k] << QStringLiteral("(%1.bmvOperacaoVinculada IN (%2) AND %1.FUNCGC IN "
                                                       "(SELECT CNPJFUNDO FROM CNPJFIE WHERE ENTCODIGO = :Entidade))")
                                            .arg(t, deste.join(QStringLiteral(", ")));
                else
                    simples[k] << deste;
            }
        }
        if (posicoes.isEmpty())
            continue;
        // The condition of each kind; kinds under the same condition share a
        // branch, and a kind that takes every position of the statement
        // needs no test of the position (the in-list above makes it).
        const QString comImovel = QStringLiteral("NOT (%1.imoCodigo IS NULL AND %1.entCodigoImovel IS NULL)").arg(t);
        QStringList condicoes;              // in the order met
        QHash<QString, QStringList> tipos; // the kinds of each condition
        QStringList outras;                // positions some kind other than real estate takes
        for (const QString &k : std::as_const(indicadores)) {
            const QStringList deK = simples.value(k);
            const bool todas = std::all_of(posicoes.cbegin(), posicoes.cend(),
                                           [&deK](const QString &p) { return deK.contains(p); });
            QStringList c = condicionadas.value(k);
            if (simples.contains(k))
                c.prepend(QStringLiteral("%1.bmvOperacaoVinculada IN (%2)").arg(t, deK.join(QStringLiteral(", "))));
            QString w = todas ? QString() : c.join(QStringLiteral(" OR "));
            if (k == QLatin1String("I")) // real estate with its property
                w = w.isEmpty() ? comImovel : QStringLiteral("(%1) AND %2").arg(w, comImovel);
            else if (w.isEmpty())
                w = QStringLiteral("1");
            if (k != QLatin1String("I"))
                outras << deK << (condicionadas.contains(k) ? posicoes : QStringList());
            if (!tipos.contains(w))
                condicoes << w;
            tipos[w] << QStringLiteral("'%1'").arg(k);
        }
        QString porTipo = QStringLiteral("CASE");
        for (const QString &w : std::as_const(condicoes)) {
            const QStringList &k = tipos[w];
            porTipo += k.size() == 1 ? QStringLiteral(" WHEN TiposBens.bemIndicador = %1 THEN %2").arg(k.first(), w)
                                     : QStringLiteral(" WHEN TiposBens.bemIndicador IN (%1) THEN %2")
                                           .arg(k.join(QStringLiteral(", ")), w);
        }
        porTipo += QStringLiteral(" ELSE 0 END");
        // A position only real estate takes: a row without property is left
        // before its asset type is looked up.
        QStringList soImoveis;
        for (const QString &p : simples.value(QStringLiteral("I")))
            if (!outras.contains(p, Qt::CaseInsensitive) && !soImoveis.contains(p))
                soImoveis << p;
        const QString semImovel = soImoveis.isEmpty()
            ? QString()
            : QStringLiteral("AND (%1.bmvOperacaoVinculada NOT IN (%2) OR %3)\n")
                  .arg(t, soImoveis.join(QStringLiteral(", ")), comImovel);
        ExecutaSql(Insercao(tabela, t, semValores ? QLatin1String(copiasmes::SemValores) : QString())
                   + QStringLiteral("FROM %1\nINNER JOIN TiposBens ON %1.bemCodigo = TiposBens.bemCodigo\n"
                                    "WHERE %1.entCodigo = :Entidade AND %1.mrfMesAno = :MesAno\n"
                                    "AND %1.bmvOperacaoVinculada IN (%2)\n%4"
                                    "AND TiposBens.bemFimVigencia >= :NovoMes\n" // asset types still in force
                                    "AND %3\n")
                         .arg(t, posicoes.join(QStringLiteral(", ")), porTipo, semImovel));
    }
    // The matured bonds and other investments of the totals and of the funds.
    if (!vinculados)
        return;
    QStringList apagar;
    for (const Ativo &a : ativos)
        if ((a.Tipo == 'T' || a.Tipo == 'O') && (a.Posicoes == ListaFundos || a.Posicoes == QLatin1String("'T'")))
            for (const QString &p : copiasmes::posicoes(a.Posicoes))
                if (!apagar.contains(p))
                    apagar << p;
    if (!apagar.isEmpty())
        ApagaVencidos(apagar);
}

// --- contracts ---------------------------------------------------------------------------------

QString TCopiaMes::FiltroRamos(const QString &alias) const
{
    // A line without line (a global cover), or a line the company still
    // operates in the new month (the lines are read once per statement).
    return QStringLiteral("((%1.ramCodigo IS NULL AND %1.graCodigo IS NULL) OR (%1.ramCodigo, %1.graCodigo) IN "
                          "(SELECT ro.ramCodigo, ro.graCodigo FROM RamosOperacao ro "
                          "INNER JOIN RamosSeguros rs ON rs.ramCodigo = ro.ramCodigo AND rs.graCodigo = ro.graCodigo "
                          "WHERE ro.entCodigo = :Entidade AND ro.mrfMesAno = :NovoMes AND %2))")
        .arg(alias, CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("rs"), QStringLiteral(":NovoMes")));
}

QString TCopiaMes::CondicaoContratos(bool porGrupo, const QString &alias) const
{
    // The unfinished contracts of the source month: a global cover always, a
    // cover by lines (groups) when one of its lines is still operated.
    QString c = QStringLiteral("%1.crsFinalizado = 0 AND (%1.crsRamosCobertura = 'G' OR (%1.crsRamosCobertura = 'P' "
                               "AND EXISTS (SELECT 1 FROM %2 scx WHERE scx.entCodigo = %1.entCodigo "
                               "AND scx.mrfMesAno = %1.mrfMesAno AND scx.crsID = %1.crsID")
                    .arg(alias, porGrupo ? QStringLiteral("ContratosResseguroGruposR")
                                         : QStringLiteral("ContratosResseguroRamosSeguros"));
    if (!porGrupo)
        c += QStringLiteral(" AND ") + FiltroRamos(QStringLiteral("scx"));
    return c + QStringLiteral(")))");
}

int TCopiaMes::ContaContratosCopiaveis(bool porGrupo)
{
    const QString t = porGrupo ? QStringLiteral("ContratosResseguroR") : QStringLiteral("ContratosResseguro");
    return vek::sql::Statement(db_,
                               QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %1.entCodigo = :Entidade "
                                              "AND %1.mrfMesAno = :MesAno AND ")
                                       .arg(t)
                                   + CondicaoContratos(porGrupo, t),
                               {{QStringLiteral("Entidade"), empresa_},
                                {QStringLiteral("MesAno"), mesOrigem_},
                                {QStringLiteral("NovoMes"), novoMes_}})
        .scalar()
        .toInt();
}

std::optional<TCopiaMes::ResseguradoraNaoOperada> TCopiaMes::ResseguradoraSemOperacao()
{
    // The participations the copy takes (ContrRsgResseguradRamosSeguros must
    // name a reinsurer operated in its month), with the names of the source month.
    vek::sql::Statement q(db_,
                          QStringLiteral("SELECT c.crsNumero, o.rsgCodigo, o.rsgNome, p.rsgID\n"
                                         "FROM ContrRsgResseguradRamosSeguros p\n"
                                         "INNER JOIN ContratosResseguro c ON c.entCodigo = p.entCodigo "
                                         "AND c.mrfMesAno = p.mrfMesAno AND c.crsID = p.crsID\n"
                                         "LEFT JOIN V_OPERACAORESSEGURADORAS o ON o.entCodigo = p.entCodigo "
                                         "AND o.mrfMesAno = p.mrfMesAno AND o.rsgID = p.rsgID\n"
                                         "WHERE p.entCodigo = :Entidade AND p.mrfMesAno = :MesAno AND ")
                              + CondicaoContratos(false, QStringLiteral("c")) + QStringLiteral(" AND ")
                              + FiltroRamos(QStringLiteral("p"))
                              + QStringLiteral("\nAND NOT EXISTS (SELECT 1 FROM OperacaoResseguradoras d "
                                               "WHERE d.ENTCODIGO = :Entidade AND d.MRFMESANO = :NovoMes "
                                               "AND d.RSGID = p.rsgID)\n"
                                               "ORDER BY c.crsNumero, c.crsID, o.rsgNome, p.rsgID LIMIT 1"),
                          {{QStringLiteral("Entidade"), empresa_},
                           {QStringLiteral("MesAno"), mesOrigem_},
                           {QStringLiteral("NovoMes"), novoMes_}});
    if (!q.next())
        return std::nullopt;
    const QString codigo = q.text(1), nome = q.text(2);
    return ResseguradoraNaoOperada{q.text(0), nome.isEmpty() ? q.text(3)
                                              : codigo.isEmpty() ? nome
                                                                 : codigo + QStringLiteral(" - ") + nome};
}

QStringList TCopiaMes::FilhasContratos(bool porGrupo)
{
    return porGrupo ? QStringList{"TransferenciasContratosResseguroR", "ContratosResseguroGruposR",
                                  "ValoresTiposContrRsgR", "ContrRsgResseguradGruposR",
                                  "ContratosResseguroResseguradorasR"}
                    : QStringList{"TransferenciasContratosResseguro", "ContratosResseguroRamosSeguros",
                                  "ValoresTiposContrRsg", "ContrRsgResseguradRamosSeguros",
                                  "ContratosResseguroResseguradoras"};
}

void TCopiaMes::CopiaContratos()
{
    const bool porGrupo = mercado_ == 3;
    // Both tests, and which children have rows in the month copied from (a
    // child without any has nothing to copy), in one statement.
    QString sql = porGrupo ? QStringLiteral("SELECT EXISTS (SELECT 1 FROM GruposResseguros) AND EXISTS "
                                            "(SELECT 1 FROM ContratosResseguroR WHERE entCodigo = :Entidade "
                                            "AND mrfMesAno = :MesAno)")
                           : QStringLiteral("SELECT EXISTS (SELECT 1 FROM RamosOperacao WHERE entCodigo = :Entidade "
                                            "AND mrfMesAno = :NovoMes) AND EXISTS (SELECT 1 FROM "
                                            "ContratosResseguro WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno)");
    const QStringList filhas = FilhasContratos(porGrupo);
    for (const QString &f : filhas)
        sql += QStringLiteral(", EXISTS (SELECT 1 FROM %1 WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno)")
                   .arg(copiasmes::id(f));
    QStringList comLinhas;
    {
        vek::sql::Statement q(db_, sql, parametros_);
        if (!q.next() || q.toDouble(0) == 0)
            return;
        for (int i = 0; i < filhas.size(); ++i)
            if (q.toDouble(i + 1) != 0)
                comLinhas << filhas.at(i);
    }
    CopiaGeracao(porGrupo, comLinhas);
}

void TCopiaMes::CopiaContratosGeracao(bool porGrupo)
{
    CopiaGeracao(porGrupo, FilhasContratos(porGrupo));
}

void TCopiaMes::CopiaGeracao(bool porGrupo, const QStringList &filhas)
{
    const QString pai = porGrupo ? QStringLiteral("ContratosResseguroR") : QStringLiteral("ContratosResseguro");
    CopiaTabela(pai);
    for (const QString &f : filhas)
        CopiaTabela(f, QStringLiteral("cx"), pai, QStringLiteral("c"));
}

// --- the other copies ----------------------------------------------------------------------------

void TCopiaMes::CopiaCamposEntidade(const QStringList &campos)
{
    QStringList colunas, origem;
    for (const QString &c : campos) {
        colunas << copiasmes::id(c);
        origem << QStringLiteral("O.") + copiasmes::id(c);
    }
    ExecutaSql(QStringLiteral("UPDATE Entidades SET (%1) = (SELECT %2 FROM Entidades O "
                              "WHERE O.entCodigo = :Entidade AND O.mrfMesAno = :MesAno) "
                              "WHERE entCodigo = :Entidade AND mrfMesAno = :NovoMes")
                   .arg(colunas.join(QStringLiteral(", ")), origem.join(QStringLiteral(", "))));
}

void TCopiaMes::CopiaFixa(const QString &tabela, const QStringList &colunas)
{
    QStringList c;
    for (const QString &coluna : colunas)
        c << copiasmes::id(coluna);
    const QString lista = c.join(QStringLiteral(", "));
    ExecutaSql(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, %2) SELECT entCodigo, :NovoMes, %2 FROM %1 "
                              "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno")
                   .arg(copiasmes::id(tabela), lista));
}

void TCopiaMes::CopiaRamosOperacao()
{
    ExecutaSql(QStringLiteral(
        "INSERT INTO RamosOperacao (entCodigo, mrfMesAno, ramCodigo, graCodigo) "
        "SELECT O.entCodigo, :NovoMes, O.ramCodigo, O.graCodigo FROM RamosOperacao O "
        "INNER JOIN RamosSeguros R ON R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo "
        "WHERE O.entCodigo = :Entidade AND O.mrfMesAno = :MesAno AND ")
        + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":NovoMes")));
}

void TCopiaMes::CopiaSinistrosPremios()
{
    if (sinistrosPremios_ == 0) // the month copied from has no values
        return;
    // Line by line: the lines of the company with values whose projection
    // window of twelve months still reaches the new month (or starts after
    // it), with their start row, so the capital rule finds them in every
    // month of the window.
    const QString linhaRecente = QStringLiteral(
        "EXISTS (SELECT 1 FROM SinPremProjetadosDataInicio D WHERE D.entCodigo = V.entCodigo "
        "AND D.mrfMesAno = V.mrfMesAno AND D.graCodigo = V.graCodigo AND D.ramCodigo = V.ramCodigo "
        "AND D.sppDataInicio > :Limite)");
    vek::sql::Params p = parametros_;
    p.append({QStringLiteral("Limite"), copiasmes::mes(novoMes_.addMonths(-12))});
    vek::sql::Statement(db_, QStringLiteral("INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, ramCodigo, "
                               "sppDataInicio, sppTipoNTA) "
                               "SELECT D.entCodigo, :NovoMes, D.graCodigo, D.ramCodigo, D.sppDataInicio, D.sppTipoNTA "
                               "FROM SinPremProjetadosDataInicio D WHERE D.entCodigo = :Entidade "
                               "AND D.mrfMesAno = :MesAno AND D.sppDataInicio > :Limite "
                               "AND EXISTS (SELECT 1 FROM ValoresSinPremProjetados V WHERE V.entCodigo = D.entCodigo "
                               "AND V.mrfMesAno = D.mrfMesAno AND V.graCodigo = D.graCodigo "
                               "AND V.ramCodigo = D.ramCodigo)"),
                p)
        .execute();
    vek::sql::Statement(db_, QStringLiteral("INSERT INTO ValoresSinPremProjetados (entCodigo, mrfMesAno, graCodigo, ramCodigo, "
                               "sppValor, cmpID, RegOperacao) "
                               "SELECT V.entCodigo, :NovoMes, V.graCodigo, V.ramCodigo, V.sppValor, V.cmpID, "
                               "V.RegOperacao FROM ValoresSinPremProjetados V "
                               "WHERE V.entCodigo = :Entidade AND V.mrfMesAno = :MesAno AND ")
                    + linhaRecente,
                p)
        .execute();
}

void TCopiaMes::CopiaParticipacoes(bool pessoasCopiadas)
{
    // The share totals and flags of the company's own person row (zero and
    // false when the month copied from has none).
    ExecutaSql(QStringLiteral(
        "UPDATE Pessoas SET (pesQtdTotalOrdinaria, pesQtdTotalPreferencialSDV, pesQtdTotalPreferencialCDV, "
        "pesAcionistaPulverizada, pesAcionistaNaoPreenchida, pesParticipPulverizada, pesParticipNaoPreenchida) = "
        "(SELECT COALESCE(MAX(O.pesQtdTotalOrdinaria), 0), COALESCE(MAX(O.pesQtdTotalPreferencialSDV), 0), "
        "COALESCE(MAX(O.pesQtdTotalPreferencialCDV), 0), -(COALESCE(MAX(O.pesAcionistaPulverizada), 0) <> 0), "
        "-(COALESCE(MAX(O.pesAcionistaNaoPreenchida), 0) <> 0), -(COALESCE(MAX(O.pesParticipPulverizada), 0) <> 0), "
        "-(COALESCE(MAX(O.pesParticipNaoPreenchida), 0) <> 0) "
        "FROM Pessoas O WHERE O.entCodigo = :Entidade AND O.mrfMesAno = :MesAno AND O.pesID = 0) "
        "WHERE entCodigo = :Entidade AND mrfMesAno = :NovoMes AND pesID = 0"));
    if (!pessoasCopiadas)
        CopiaTabela(QStringLiteral("Pessoas"), QStringLiteral("P"), QStringLiteral("ParticipacoesAcionarias"),
                    QStringLiteral("A"));
}

void TCopiaMes::CopiaOuvidorias()
{
    const QDate ultimo = vek::sql::toDate(
        ultimaOuvidoria_ ? *ultimaOuvidoria_
                         : vek::sql::Statement(db_, QStringLiteral("SELECT MAX(MRFMESANO) FROM OUVIDORIAS WHERE ENTCODIGO = :e"),
                                               {{QStringLiteral("e"), empresa_}})
                               .scalar());
    if (!ultimo.isValid())
        return;
    TCopiaMes deUltimo(db_, empresa_, ultimo, novoMes_, mercado_);
    deUltimo.colunas_ = colunas_; // the same schema
    deUltimo.origemColunas_ = origemColunas_;
    deUltimo.definicoes_ = definicoes_;
    deUltimo.CopiaTabela(QStringLiteral("Ouvidorias"));
}

// --- the order of the work ----------------------------------------------------------------------

bool TCopiaMes::TemFundosCadastrados()
{
    if (fundosCadastrados_ < 0)
        fundosCadastrados_ = vek::sql::Statement(db_, QStringLiteral("SELECT EXISTS (SELECT 1 FROM CNPJFIE WHERE ENTCODIGO = :e)"),
                                                 {{QStringLiteral("e"), empresa_}})
                                     .scalar()
                                     .toInt();
    return fundosCadastrados_ > 0;
}

namespace copiasmes {

// The column lists outlive one opening: every new month asks for the same
// tables. They are kept by the table's definition as the database stores it
// (its CREATE text, which a change of its columns rewrites), so a copy of the
// database, or another one of the same schema, finds them too.
QHash<QString, QStringList> &colunasGuardadas()
{
    static QHash<QString, QStringList> g;
    return g;
}

} // namespace copiasmes

const QStringList &TCopiaMes::Colunas(const QString &tabela)
{
    if (!origemColunas_) {
        origemColunas_ = true;
        // The definitions of the database's tables in one read; a temporary
        // table hides the table of its name, and is not looked up by it.
        vek::sql::Statement q(db_, QStringLiteral("SELECT name, sql, 0 FROM sqlite_schema WHERE type = 'table' "
                                                  "UNION ALL SELECT name, NULL, 1 FROM sqlite_temp_schema "
                                                  "WHERE type = 'table'"));
        while (q.next()) {
            const QString nome = q.text(0).toUpper();
            if (q.toDouble(2) != 0)
                definicoes_.insert(nome, QString());
            else if (!definicoes_.contains(nome))
                definicoes_.insert(nome, q.text(1));
        }
    }
    const QString chave = tabela.toUpper();
    auto it = colunas_.find(chave);
    if (it != colunas_.end())
        return *it;
    const QString definicao = definicoes_.value(chave);
    QHash<QString, QStringList> &guardadas = copiasmes::colunasGuardadas();
    if (!definicao.isEmpty()) {
        const auto g = guardadas.constFind(definicao);
        if (g != guardadas.cend())
            return *colunas_.insert(chave, *g);
    }
    // The columns of a statement over the table, prepared and never run: the
    // cheapest way to the names. A table it does not find goes the schema's
    // way, which reports it.
    QStringList c;
    try {
        const vek::sql::Statement q(db_, QStringLiteral("SELECT * FROM %1").arg(copiasmes::id(tabela)));
        for (int i = 0; i < q.columnCount(); ++i)
            c << q.columnName(i);
    } catch (const vek::DatabaseError &) {
        c = vek::sql::columnNames(db_, tabela);
    }
    if (!definicao.isEmpty()) {
        if (guardadas.size() >= 4096)
            guardadas.clear();
        guardadas.insert(definicao, c);
    }
    return *colunas_.insert(chave, c);
}

int TCopiaMes::OrdemCatalogo(const QString &tabela)
{
    return ordem_.value(tabela.toUpper(), INT_MAX);
}

void TCopiaMes::LeCatalogo(const QStringList &tabelas, const QSet<QString> &opcoes)
{
    // In one read: the places of the tables asked for (a table without a
    // place goes last) and, for their columns, their definitions and the
    // names of the temporary tables; with them what the copies of the
    // options ask of tables no copy writes.
    ordem_.clear();
    QStringList nomes;
    QSet<QString> pedidas; // upper-cased
    for (const QString &t : tabelas) {
        nomes << vek::sql::textLiteral(t);
        pedidas.insert(t.toUpper());
    }
    if (nomes.isEmpty())
        return;
    const QString lista = nomes.join(QLatin1Char(','));
    // The schema has no index: its rows are read whole and the definitions
    // of the tables asked for picked here (cheaper than an in-list on each).
    vek::sql::Statement q(db_, QStringLiteral("SELECT 0, name, sql FROM sqlite_schema WHERE type = 'table' "
                                              "UNION ALL SELECT 1, name, NULL FROM sqlite_temp_schema WHERE type = 'table' "
                                              "UNION ALL SELECT 2, tabNome, tabInsertOrder FROM bib_Tabelas "
                                              "WHERE tabInsertOrder IS NOT NULL AND tabNome IN (%1)%2")
                                   .arg(lista, Fatos(opcoes)),
                          parametros_);
    origemColunas_ = true;
    while (q.next()) {
        const QString nome = q.text(1).toUpper();
        switch (int(q.toDouble(0))) {
        case 0:
            if (pedidas.contains(nome) && !definicoes_.contains(nome))
                definicoes_.insert(nome, q.text(2));
            break;
        case 1:
            definicoes_.insert(nome, QString());
            break;
        case 2:
            ordem_.insert(nome, int(q.toDouble(2)));
            break;
        case 3:
            fundosCadastrados_ = int(q.toDouble(2));
            break;
        case 4:
            sinistrosPremios_ = int(q.toDouble(2));
            break;
        default:
            ultimaOuvidoria_ = q.value(2);
            break;
        }
    }
}

QString TCopiaMes::Fatos(const QSet<QString> &opcoes) const
{
    // The fund register (TemFundosCadastrados), the projected values of the
    // month copied from (CopiaSinistrosPremios, always run) and the latest
    // ombudsman month (CopiaOuvidorias).
    QString f = QStringLiteral(" UNION ALL SELECT 4, NULL, EXISTS (SELECT 1 FROM ValoresSinPremProjetados "
                               "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno)");
    if (opcoes.contains(QStringLiteral("ChkFundosAcoes")) || opcoes.contains(QStringLiteral("ChkFundosTitulos"))
        || opcoes.contains(QStringLiteral("ChkFundosOutras")))
        f += QStringLiteral(" UNION ALL SELECT 3, NULL, EXISTS (SELECT 1 FROM CNPJFIE WHERE ENTCODIGO = :Entidade)");
    if (opcoes.contains(QStringLiteral("chkOuvidoria")))
        f += QStringLiteral(" UNION ALL SELECT 5, NULL, MAX(MRFMESANO) FROM OUVIDORIAS WHERE ENTCODIGO = :Entidade");
    return f;
}

QList<TCopiaMes::Tarefa> TCopiaMes::Tarefas(const QSet<QString> &opcoes)
{
    QList<Tarefa> t;
    auto se = [&opcoes](const char *opcao) { return opcoes.contains(QLatin1String(opcao)); };
    auto tarefa = [&t](const char *tabela, std::function<void()> f) {
        t.append({QString::fromLatin1(tabela), std::move(f)});
    };
    auto fixa = [this, &se, &tarefa](const char *opcao, const char *tabela, QStringList colunas) {
        if (se(opcao))
            tarefa(tabela, [this, tabela, colunas] { CopiaFixa(QString::fromLatin1(tabela), colunas); });
    };
    auto generica = [this, &se, &tarefa](const char *opcao, const char *tabela) {
        if (se(opcao))
            tarefa(tabela, [this, tabela] { CopiaTabela(QString::fromLatin1(tabela)); });
    };
    // The asset options of one table, and the results of the compositions,
    // are one task each: their rows are disjoint.
    auto ativos = std::make_shared<QMap<QString, QList<Ativo>>>();
    auto ativo = [this, &se, &tarefa, ativos](const char *opcao, const char *tabela, QString posicoes, char tipo,
                                              bool semValores) {
        if (!se(opcao))
            return;
        const QString nome = QString::fromLatin1(tabela);
        if (!ativos->contains(nome))
            tarefa(tabela, [this, nome, ativos] { CopiaAtivos(nome, ativos->value(nome)); });
        (*ativos)[nome].append({posicoes, tipo, semValores});
    };
    auto tiposResultado = std::make_shared<QStringList>();
    auto resultados = [this, &se, &tarefa, tiposResultado](const char *opcao, const char *tipo) {
        if (!se(opcao))
            return;
        if (tiposResultado->isEmpty())
            tarefa("ValoresResOutros", [this, tiposResultado] {
                ListaPosicoes = tiposResultado->join(QStringLiteral(", "));
                CopiaTabela(QStringLiteral("ValoresResOutros"));
            });
        tiposResultado->append(QString::fromLatin1(tipo));
    };
    // The field groups of the company row go in one UPDATE.
    auto camposEntidade = std::make_shared<QStringList>();
    auto campos = [this, &se, &tarefa, camposEntidade](const char *opcao, const QStringList &lista) {
        if (!se(opcao) || camposEscritos_)
            return;
        if (camposEntidade->isEmpty())
            tarefa("Entidades", [this, camposEntidade] { CopiaCamposEntidade(*camposEntidade); });
        for (const QString &c : lista)
            if (!camposEntidade->contains(c, Qt::CaseInsensitive))
                camposEntidade->append(c);
    };

    campos("chkCadastro", CamposCadastro);
    campos("chkOperacoes", CamposOperacoes);
    campos("chkDadosBasicos", CamposDadosBasicos);
    tarefa("SinPremProjetadosDataInicio", [this] { CopiaSinistrosPremios(); });
    fixa("chkGruposOpera", "GruposOperacao", {"grrCodigo"});
    if (se("chkRamos"))
        tarefa("RamosOperacao", [this] { CopiaRamosOperacao(); });
    fixa("chkRegioes", "Regioes",
         {"rgoID", "rgoRegiao1", "rgoRegiao2", "rgoRegiao3", "rgoRegiao4", "rgoRegiao5", "rgoRegiao6", "rgoRegiao7",
          "rgoRegiao8", "rgoNumProcesso"});
    fixa("chkRat", "RatingRessegAdmitidas", {"rraseq", "rrarating", "rraAgenciaRating"});
    fixa("chkContas", "ContasMoedaEstrangeira",
         {"cmeSeq", "cmeInstBancaria", "cmeNumConta", "cmeAgencia", "cmeSaldoMinimo", "cmeVinculadoKervo"});
    fixa("chkRepresentacao", "Representacao",
         {"repSeq", "repRua", "repBairro", "repCidade", "repUF", "repPais", "repCEP", "repEmail", "repDDD", "repFax",
          "repTelefone"});
    fixa("chkApolice", "ApoliceResponsabilidadeCivil",
         {"arcSeq", "arcNumero", "arcSeguradora", "arcValorSegurado", "arcFranquia", "arcVigenciaIni", "arcVigenciaFim"});
    generica("chkCadPessoas", "Pessoas");
    generica("chkContatos", "Contatos");
    generica("chkAdministradores", "Diretores");
    campos("chkDiretor", CamposDiretor);
    // Skipped while the current reference is July 2006.
    if (se("chkParticipacoes") && MesAnoAtual != QDate(2006, 7, 1)) {
        const bool pessoas = se("chkCadPessoas");
        tarefa("Pessoas", [this, pessoas] { CopiaParticipacoes(pessoas); });
        generica("chkParticipacoes", "ParticipacoesAcionarias");
        generica("chkParticipacoes", "RelacionamentoAcionista");
    }
    generica("chkDependencias", "Dependencias");
    if (se("chkOuvidoria"))
        tarefa("Ouvidorias", [this] { CopiaOuvidorias(); });
    fixa("chkOperacao", "OperacaoResseguradoras", {"rsgID", "rssID", "entCodigoRsgEvent", "rseID"});

    const QString tv = QStringLiteral("'S'"), l = QStringLiteral("'L'"), tot = QStringLiteral("'T'");
    ativo("chkBensImoveis", "BensVinculados", tv, 'I', false);
    ativo("chkBensAcoes", "BensVinculados", tv, 'A', true);
    ativo("chkBensTitulos", "BensVinculados", tv, 'T', true);
    ativo("chkBensOutras", "BensVinculados", tv, 'O', true);
    ativo("ChkImoveisLivres", "BensVinculados", l, 'I', false);
    ativo("ChkAcoesLivres", "BensVinculados", l, 'A', true);
    ativo("ChkTitulosLivres", "BensVinculados", l, 'T', true);
    ativo("ChkOutrasLivres", "BensVinculados", l, 'O', true);
    ativo("ChkTotaisAcoes", "BensVinculados", tot, 'A', true);
    ativo("ChkTotaisTitulos", "BensVinculados", tot, 'T', true);
    ativo("ChkTotaisOutras", "BensVinculados", tot, 'O', true);
    ativo("chkDFuturos", "BensVinculados", QStringLiteral("'D'"), 'O', false);
    ativo("chkDOpcoes", "BensVinculados", QStringLiteral("'O'"), 'O', false);
    // The compositions of the exclusive funds and of A to D: futures and
    // swaps, assets, options, results.
    struct Composicao {
        const char *sufixo, *swaps, *ativos, *opcoes, *tipoResultado;
    };
    static const Composicao composicoes[] = {{"", "'F'", "'A'", "'E'", "10"}, {"A", "'B'", "'G'", "'C'", "11"},
                                             {"B", "'H'", "'J'", "'I'", "12"}, {"C", "'M'", "'P'", "'N'", "13"},
                                             {"D", "'Q'", "'U'", "'R'", "14"}};
    for (const Composicao &c : composicoes) {
        const QString s = QString::fromLatin1(c.sufixo);
        auto nome = [&s](const char *base) { return (QString::fromLatin1(base) + s).toLatin1(); };
        const QByteArray swaps = nome("chkCSwaps"), ativos = nome("chkCAtivos"), opcoesC = nome("chkCOpcoes"),
                         outros = nome("chkCOutrosValores");
        ativo(swaps.constData(), "BensVinculados", QString::fromLatin1(c.swaps), 'O', false);
        ativo(ativos.constData(), "BensVinculados", QString::fromLatin1(c.ativos), 'T', true);
        ativo(opcoesC.constData(), "BensVinculados", QString::fromLatin1(c.opcoes), 'O', false);
        resultados(outros.constData(), c.tipoResultado);
    }
    ativo("ChkFundosAcoes", "BensVinculados", ListaFundos, 'A', true);
    ativo("ChkFundosTitulos", "BensVinculados", ListaFundos, 'T', true);
    ativo("ChkFundosOutras", "BensVinculados", ListaFundos, 'O', true);
    const QString fie = QStringLiteral(" '0' ");
    ativo("chkFiesAcoes", "BensAtivosFIE", fie, 'A', true);
    ativo("chkFiesTitulos", "BensAtivosFIE", fie, 'T', true);
    ativo("chkFiesOutras", "BensAtivosFIE", fie, 'O', true);

    if (se("chkCadContratos"))
        tarefa(mercado_ == 3 ? "ContratosResseguroR" : "ContratosResseguro", [this] { CopiaContratos(); });
    generica("chkRating", "ResseguradorasAgenciasRating");
    generica("chkCartas", "ProvisoesGarantidas");
    generica("chkOrganogramas", "UnidadesOrganogramas");
    generica("chkOrganogramas", "RelacionamentosOrganogramas");
    generica("chkApoliceEndosso", "ChaveApolice");
    fixa("chkAdmFundos", "PGBLAdmin",
         {"funcgc", "pbadDataAlteracao", "pbadCGC", "pbadNome", "pbadNomeDelegado", "pbadCGCDelegado",
          "pbadNomeEstatutario", "pbadCPFEstatutario", "tpCodigo"});
    return t;
}

QStringList TCopiaMes::CamposEntidade(const QSet<QString> &opcoes)
{
    QStringList r;
    const std::pair<const char *, const QStringList *> grupos[] = {{"chkCadastro", &CamposCadastro},
                                                                   {"chkOperacoes", &CamposOperacoes},
                                                                   {"chkDadosBasicos", &CamposDadosBasicos},
                                                                   {"chkDiretor", &CamposDiretor}};
    for (const auto &[opcao, campos] : grupos)
        if (opcoes.contains(QLatin1String(opcao)))
            for (const QString &c : *campos)
                if (!r.contains(c, Qt::CaseInsensitive))
                    r << c;
    return r;
}

void TCopiaMes::Copia(const QSet<QString> &opcoes, bool camposEscritos)
{
    camposEscritos_ = camposEscritos;
    QList<Tarefa> tarefas = Tarefas(opcoes);
    QStringList tabelas;
    for (const Tarefa &t : std::as_const(tarefas))
        if (!tabelas.contains(t.Tabela))
            tabelas << t.Tabela;
    // The contract children are copied with their parent: their columns too
    // come from this read.
    QStringList lidas = tabelas;
    if (opcoes.contains(QStringLiteral("chkCadContratos")))
        lidas << FilhasContratos(mercado_ == 3);
    LeCatalogo(lidas, opcoes);
    QHash<QString, int> ordem;
    for (const QString &t : std::as_const(tabelas))
        ordem.insert(t, OrdemCatalogo(t));
    // Parents before children; copies of one table keep the order above.
    std::stable_sort(tarefas.begin(), tarefas.end(),
                     [&ordem](const Tarefa &a, const Tarefa &b) { return ordem.value(a.Tabela) < ordem.value(b.Tabela); });
    for (const Tarefa &t : std::as_const(tarefas))
        t.Executa();
}
