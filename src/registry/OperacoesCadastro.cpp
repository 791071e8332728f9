/*
 * Builds and runs the SQL that finds and removes a month's data hanging on a registration item,
 * and that lists, adds and removes the companies operated with. A cascade is a pair of statement
 * lists built on first use: ExisteDependencia walks the checks, ExecutaCascata the deletions, both
 * with company, month and item key as parameters. Removing a company joins these steps: check,
 * ask, delete the dependent rows, then delete the company's own row. The batch functions put one
 * transaction around the whole list, so in a batch removal the transactions of the inner steps
 * open inside it.
 */
#include "registry/OperacoesCadastro.h"

#include "platform/sql/Query.h"

namespace operacoescadastro_detail {

// The leading blank separates it from the table name it is appended to. It confines the generated
// statements to one company and month, whatever key follows.
const QString DoMes = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno");

// The statements of one key over a list of tables: a count and a delete each.
TCascata PorTabelas(std::initializer_list<std::pair<const char *, const char *>> tabelas)
{
    // The second text of a pair is a whole condition, not a column name. {"Cessoes", "rsgID =
    // :rsgID"} gives "SELECT COUNT(*) FROM Cessoes WHERE entCodigo = :entCodigo AND mrfMesAno =
    // :mrfMesAno AND rsgID = :rsgID" and a DELETE with the same WHERE. Both texts are joined into
    // the SQL unescaped, so they must be literals of the program, never input.
    TCascata c;
    for (const auto &[tabela, chave] : tabelas) {
        const QString onde = DoMes + QStringLiteral(" AND ") + QLatin1String(chave);
        c.Verificacoes << QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela) + onde;
        c.Exclusoes << QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + onde;
    }
    return c;
}

// The names must match the placeholders in DoMes; chave adds just the item's own key and should
// not repeat these two.
vek::sql::Params Parametros(const QString &empresa, QDate mes, const vek::sql::Params &chave)
{
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
    p << chave;
    return p;
}

// The one parameter also serves the tables whose column is called rssID, since their conditions
// read "rssID = :rsgID".
vek::sql::Params ChaveCompanhia(qint64 rsgID)
{
    return {{QStringLiteral("rsgID"), rsgID}};
}

} // namespace operacoescadastro_detail

using operacoescadastro_detail::Parametros;

// --- the data that hangs on an item -------------------------------------------------------

const TCascata &CascataRamo()
{
    // The lambda runs once, at the first call, and the returned reference stays valid from then
    // on. Building it this late also matters for DoMes, a global that has to be initialised before
    // PorTabelas reads it.
    static const TCascata c = [] {
        // Both codes are compared, so rows with the same ramCodigo under another graCodigo are
        // neither counted nor deleted.
        const char *const linha = "ramCodigo = :ramCodigo AND graCodigo = :graCodigo";
        // The contracts' links count only where their contract is there.
        auto contratos = [](const char *tabela) {
            // The join matches company, month and contract, so a link whose crsID has no contract
            // in that month counts as 0. The deletion of the same table has no join and removes
            // such links too once the cascade runs.
            return QStringLiteral("SELECT COUNT(*) FROM %1 CR INNER JOIN ContratosResseguro C\n"
                                  "  ON CR.entCodigo = C.entCodigo AND CR.mrfMesAno = C.mrfMesAno AND CR.crsID = C.crsID\n"
                                  "WHERE CR.entCodigo = :entCodigo AND CR.mrfMesAno = :mrfMesAno\n"
                                  "  AND CR.ramCodigo = :ramCodigo AND CR.graCodigo = :graCodigo")
                .arg(QLatin1String(tabela));
        };
        // This also fills Exclusoes in the order of the checks; that list is replaced below.
        TCascata v = operacoescadastro_detail::PorTabelas(
            {{"ValoresSinPremProjetados", linha}, {"ValoresDistRegRamo", linha}, {"MapasVigencia", linha},
             {"ValoresMovRamos", linha}, {"Cessoes", linha}, {"Aceites", linha}, {"PremiosSinistrosRetidos", linha}});
        // The two inserts put the joined checks in second and third place, which gives nine checks
        // in all. Their order affects only how soon a match is found, not the answer.
        v.Verificacoes.insert(1, contratos("ContrRsgResseguradRamosSeguros"));
        v.Verificacoes.insert(2, contratos("ContratosResseguroRamosSeguros"));
        // The deletions in their order: the retained premiums and claims of
        // this line only, not those of the other lines of its group.
        const TCascata e = operacoescadastro_detail::PorTabelas(
            {{"ValoresSinPremProjetados", linha}, {"SinPremProjetadosDataInicio", linha},
             {"ContrRsgResseguradRamosSeguros", linha}, {"ContratosResseguroRamosSeguros", linha},
             {"Cessoes", linha}, {"Aceites", linha}, {"MapasVigencia", linha}, {"ValoresMovRamos", linha},
             {"ValoresDistRegRamo", linha}, {"PremiosSinistrosRetidos", linha}});
        // Ten deletions stand against nine checks: SinPremProjetadosDataInicio is emptied with the
        // rest but is not itself checked.
        v.Exclusoes = e.Exclusoes;
        return v;
    }();
    return c;
}

const TCascata &CascataResseguradora()
{
    static const TCascata c = [] {
        // MovRessegCedente holds the reinsurer in rssID, so the same :rsgID value is compared with
        // that column.
        TCascata v = operacoescadastro_detail::PorTabelas(
            {{"Cessoes", "rsgID = :rsgID"}, {"Aceites", "rsgID = :rsgID"}, {"MovRessegCedente", "rssID = :rsgID"},
             {"ContratosResseguroResseguradoras", "rsgID = :rsgID"}, {"ContrRsgResseguradRamosSeguros", "rsgID = :rsgID"},
             {"ProvisoesGarantidas", "rsgID = :rsgID"}, {"ResseguradorasAgenciasRating", "rsgID = :rsgID"}});
        // These are the seven tables checked above, with the contracts' links moved to the front;
        // only the order of deletion differs.
        v.Exclusoes = operacoescadastro_detail::PorTabelas(
                          {{"ContratosResseguroResseguradoras", "rsgID = :rsgID"},
                           {"ContrRsgResseguradRamosSeguros", "rsgID = :rsgID"}, {"Cessoes", "rsgID = :rsgID"},
                           {"Aceites", "rsgID = :rsgID"}, {"MovRessegCedente", "rssID = :rsgID"},
                           {"ProvisoesGarantidas", "rsgID = :rsgID"}, {"ResseguradorasAgenciasRating", "rsgID = :rsgID"}})
                          .Exclusoes;
        return v;
    }();
    return c;
}

const TCascata &CascataGrupo()
{
    // Checks and deletions share one order here, so no second list is needed.
    // PremiosSinistrosRetidos is matched on graCodigo with the :grrCodigo value and without a
    // ramCodigo, so the rows of all lines under that code go, where CascataRamo removes those of a
    // single line.
    static const TCascata c = operacoescadastro_detail::PorTabelas(
        {{"AceitesR", "grrCodigo = :grrCodigo"}, {"CessoesR", "grrCodigo = :grrCodigo"},
         {"ContrRsgResseguradGruposR", "grrCodigo = :grrCodigo"}, {"ValoresResMovGrupos", "grrCodigo = :grrCodigo"},
         {"ContratosResseguroGruposR", "grrCodigo = :grrCodigo"}, {"PremiosSinistrosRetidos", "graCodigo = :grrCodigo"}});
    return c;
}

const TCascata &CascataCompanhia()
{
    static const TCascata c = [] {
        // The seven tables of CascataResseguradora are all here, along with seven more.
        TCascata v = operacoescadastro_detail::PorTabelas(
            {{"Cessoes", "rsgID = :rsgID"}, {"CessoesR", "rsgID = :rsgID"}, {"Aceites", "rsgID = :rsgID"},
             {"AceitesR", "rsgID = :rsgID"}, {"MovRessegCedente", "rssID = :rsgID"},
             {"MovRessegCedenteM", "rssID = :rsgID"}, {"ContratosResseguroResseguradoras", "rsgID = :rsgID"},
             {"ContratosResseguroResseguradorasR", "rsgID = :rsgID"},
             {"ContrRsgResseguradRamosSeguros", "rsgID = :rsgID"}, {"ContrRsgResseguradGruposR", "rsgID = :rsgID"},
             {"ProvisoesGarantidas", "rsgID = :rsgID"}, {"ResseguradorasAgenciasRating", "rsgID = :rsgID"},
             {"ValoresMovResAceite", "rsgID = :rsgID"}, {"ValoresMovResRepasse", "rsgID = :rsgID"}});
        // A table added to the cascade belongs in both lists. Named only in the checks, it would
        // raise the question and keep its rows; named only here, its rows would be deleted without
        // having counted as data.
        v.Exclusoes = operacoescadastro_detail::PorTabelas(
                          {{"ContratosResseguroResseguradoras", "rsgID = :rsgID"},
                           {"ContratosResseguroResseguradorasR", "rsgID = :rsgID"},
                           {"ContrRsgResseguradRamosSeguros", "rsgID = :rsgID"},
                           {"ContrRsgResseguradGruposR", "rsgID = :rsgID"}, {"Cessoes", "rsgID = :rsgID"},
                           {"CessoesR", "rsgID = :rsgID"}, {"Aceites", "rsgID = :rsgID"}, {"AceitesR", "rsgID = :rsgID"},
                           {"MovRessegCedente", "rssID = :rsgID"}, {"MovRessegCedenteM", "rssID = :rsgID"},
                           {"ProvisoesGarantidas", "rsgID = :rsgID"}, {"ResseguradorasAgenciasRating", "rsgID = :rsgID"},
                           {"ValoresMovResAceite", "rsgID = :rsgID"}, {"ValoresMovResRepasse", "rsgID = :rsgID"}})
                          .Exclusoes;
        return v;
    }();
    return c;
}

bool ExisteDependencia(vek::sql::Connection &conexao, const TCascata &cascata, const QString &empresa, QDate mes,
                       const vek::sql::Params &chave)
{
    const vek::sql::Params p = Parametros(empresa, mes, chave);
    // The first count above 0 ends the search, so later tables are not queried. A cascade without
    // checks reports no data.
    for (const QString &sql : cascata.Verificacoes)
        if (conexao.scalar(sql, p).toLongLong() > 0)
            return true;
    return false;
}

void ExecutaCascata(vek::sql::Connection &conexao, const TCascata &cascata, const QString &empresa, QDate mes,
                    const vek::sql::Params &chave)
{
    const vek::sql::Params p = Parametros(empresa, mes, chave);
    // If a deletion throws, the commit is skipped and the transaction object is destroyed
    // uncommitted, so the tables already emptied get their rows back.
    vek::sql::Transaction transacao(conexao);
    for (const QString &sql : cascata.Exclusoes)
        conexao.execute(sql, p);
    transacao.commit();
}

bool ExisteMovimentoCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 rsgID)
{
    // Check and deletion of a company both take CascataCompanhia, so the question asked and the
    // rows removed concern the same tables.
    return ExisteDependencia(conexao, CascataCompanhia(), empresa, mes, operacoescadastro_detail::ChaveCompanhia(rsgID));
}

void ExcluiMovimentoCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 rsgID)
{
    ExecutaCascata(conexao, CascataCompanhia(), empresa, mes, operacoescadastro_detail::ChaveCompanhia(rsgID));
}

QString MsgCascataCompanhia(const QString &textoItem)
{
    // The item's text closes the sentence: with code "12" and name "Alfa" the question ends in "12
    // - Alfa?".
    return QStringLiteral("As informações de Movimentação financeira, de Contratos de resseguro, de Rating de "
                          "Resseguradora Eventual e de Provisão de Sinistros a Liquidar relacionadas com essa Companhia "
                          "serão removidas! \nConfirma remoção da resseguradora ")
           + textoItem + QLatin1Char('?');
}

QString MsgErroCompanhias(const QString &erro)
{
    return QStringLiteral("Ocorreu um erro ao tentar manipular as informações na base.\n"
                          "As informações não foram gravadas.\n")
           + erro;
}

// --- a reinsurer the company starts to operate with ---------------------------------------

TRegistroResseguradora RegistroResseguradora(vek::sql::Connection &conexao, const QString &empresa, qint64 rsgID)
{
    // A company sees the shared entries, whose ENTCODIGO is null, and its own, but not those
    // registered by another company.
    vek::sql::Query q(conexao, QStringLiteral("SELECT RSGCODIGO, ENTCODIGO, RSEID FROM V_RESSEGURADORAS\n"
                                              "WHERE (ENTCODIGO = :entCodigo OR ENTCODIGO IS NULL) AND RSGID = :rsgID"));
    q.bind({{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("rsgID"), rsgID}});
    q.exec();
    TRegistroResseguradora r;
    // With no matching row all three columns stay null, so the caller cannot tell the kind of
    // reinsurer from the result.
    if (!q.next())
        return r;
    // A missing RSGCODIGO marks the occasional reinsurer. For rsgID 50 with a code only Rssid is
    // set, to 50; without one Rssid stays null and the other two columns are copied from the view.
    if (q.value(0).isNull()) {
        r.EntCodigoRsgEvent = q.value(1);
        r.Rseid = q.value(2);
    } else {
        r.Rssid = rsgID;
    }
    return r;
}

// --- the company lists ---------------------------------------------------------------------

QString MontaSqlCompanhias(ListaCompanhias lista, int mercado)
{
    // A null trsCodigo has to be turned into 'S' first, because in SQL NULL <> 'C' is not true and
    // the row would drop out. As 'S' it passes for the other markets and is refused for market 2.
    // The inner join also leaves out a company with no row in RessegKervo.
    return QStringLiteral("SELECT R.rsgID AS rsgID, R.rsgNome, R.rsgCodigo, rs.TipoCompanhia\n"
                          "FROM V_RESSEGURADORAS R INNER JOIN RessegKervo rs ON rs.RSSID = R.rsgID\n"
                          "WHERE R.rsgID %1 (SELECT O.rsgID FROM V_OPERACAORESSEGURADORAS O\n"
                          "                  WHERE O.ENTCODIGO = :entCodigo AND O.MRFMESANO = :mrfMesAno)\n"
                          "  AND ((R.ENTCODIGO IS NULL) OR (R.ENTCODIGO = :entCodigo))\n"
                          "  AND %2\n"
                          "ORDER BY rs.TipoCompanhia, R.rsgNome")
        .arg(lista == ListaCompanhias::Disponiveis ? QStringLiteral("NOT IN") : QStringLiteral("IN"),
             mercado == 2 ? QStringLiteral("iif(R.trsCodigo IS NULL, 'S', R.trsCodigo) NOT IN ('C', 'S')")
                          : QStringLiteral("iif(R.trsCodigo IS NULL, 'S', R.trsCodigo) <> 'C'"));
}

QList<TCompanhia> CarregaListaCompanhias(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                                         int mercado, ListaCompanhias lista)
{
    vek::sql::Query q(conexao, MontaSqlCompanhias(lista, mercado));
    q.bind({{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}});
    q.exec();
    QList<TCompanhia> r;
    // The indexes follow the SELECT (rsgID, rsgNome, rsgCodigo, TipoCompanhia) while the braces
    // fill the struct in its own field order, hence 0, 3, 1, 2. Changing either order means
    // changing this line.
    while (q.next())
        r << TCompanhia{q.value(0).toLongLong(), q.value(3).toString(), q.value(1).toString(), q.value(2).toString()};
    return r;
}

void IncluiCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 rsgID)
{
    // The id goes into both RSGID and RSSID, and the two columns of an occasional reinsurer are
    // written as null. No transaction is opened here; IncluiCompanhias supplies one for a batch.
    conexao.execute(QStringLiteral("INSERT INTO OPERACAORESSEGURADORAS(ENTCODIGO, MRFMESANO, RSGID, RSSID, "
                                   "ENTCODIGORSGEVENT, RSEID)\n"
                                   "VALUES (:ENTCODIGO, :MRFMESANO, :RSGID, :RSSID, NULL, NULL)"),
                    {{QStringLiteral("ENTCODIGO"), empresa},
                     {QStringLiteral("MRFMESANO"), mes},
                     {QStringLiteral("RSGID"), rsgID},
                     {QStringLiteral("RSSID"), rsgID}});
}

bool RemoveCompanhia(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const TCompanhia &companhia,
                     const std::function<bool(const QString &)> &confirma)
{
    // Opened before the check, so that the dependent rows and the company's row are removed
    // together or not at all.
    vek::sql::Transaction transacao(conexao);
    if (ExisteMovimentoCompanhia(conexao, empresa, mes, companhia.rsgID)) {
        // confirma is called only when the month holds data; a company without any is removed with
        // no question. It runs while the transaction is open.
        if (!confirma(MsgCascataCompanhia(companhia.Texto())))
            return false;
        ExcluiMovimentoCompanhia(conexao, empresa, mes, companhia.rsgID);
    }
    conexao.execute(QStringLiteral("DELETE FROM OperacaoResseguradoras\n"
                                   "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND rsgID = :rsgID"),
                    Parametros(empresa, mes, operacoescadastro_detail::ChaveCompanhia(companhia.rsgID)));
    transacao.commit();
    // True means the removal was carried out, not that a row existed: the number of rows deleted
    // is not looked at.
    return true;
}

void IncluiCompanhias(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QList<qint64> &rsgIDs)
{
    vek::sql::Transaction transacao(conexao);
    // If the third of five companies fails, the exception leaves before the commit and the first
    // two are not stored either.
    for (const qint64 id : rsgIDs)
        IncluiCompanhia(conexao, empresa, mes, id);
    transacao.commit();
}

void RemoveCompanhias(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                      const QList<TCompanhia> &companhias, const std::function<bool(const QString &)> &confirma)
{
    vek::sql::Transaction transacao(conexao);
    // The question comes once for each company that has data, so three companies of which two have
    // data ask twice. The result is not used: a No does not stop the loop from going on to the
    // next company.
    for (const TCompanhia &c : companhias)
        RemoveCompanhia(conexao, empresa, mes, c, confirma);
    transacao.commit();
}
