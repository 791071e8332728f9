/*
 * Holds the page tables, column lists, texts and SQL behind the movement pages, free of any
 * window. A TGeracaoContratos supplies the table names and item columns, so the same statements
 * serve maps by line and by group. The expected order is ContratosCompletos, ExistemContratos,
 * PreparaMovimentos before the SqlMovimentos list opens, and DescartaMovimentosVazios when the
 * choice is left. The movement functions rely on the key columns that ChaveMovimentos lists, so a
 * change to the key touches them together.
 */
#include "operations/MovimentoContratosRegras.h"

#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/sql/Query.h"

namespace movimentocontratos_detail {

// Pages 318 and 321 are both accepted and so share one set of lists, but their control names
// differ. Only 321 shows the reduced columns with a total.
const std::vector<TPaginaMovimento> Ramos = {
    {133, false, "pagCessoes", "dbCmbContratosC", "dbCmbResseguradorasC", "Resseguradoras", "dbGrdCessoes", "DBText1",
     false, true, false},
    {318, true, "pagAceites", "dbCmbContratosA", "dbCmbResseguradorasA", "Resseguradoras/Seguradoras", "dbGrdAceites",
     "DBText2", false, true, false},
    {321, true, "pagAceites100", "dbCmbContratosA100", "dbCmbResseguradorasA100", "Resseguradoras", "dbGrdAceites100",
     "DBText3", true, true, true},
};

// The null in the entry for 333 stands where the others name a label, so that page is built
// without the kind's title.
const std::vector<TPaginaMovimento> Grupos = {
    {332, false, "pagCessoes", "dbCmbContratosC", "dbCmbResseguradorasC", "Resseguradoras", "dbGrdCessoes", "DBText1",
     false, false, false},
    {333, true, "pagAceites", "dbCmbContratosA", "dbCmbResseguradorasA", "Resseguradoras/Seguradoras", "dbGrdAceites",
     nullptr, false, false, false},
};

// This is the column order of the grid. The same fields make up the total, decide what can be
// edited and decide whether a row is empty, so a new entry affects all of these.
const std::vector<TColunaMovContrato> Cessoes = {
    {"cesCessoes", "Cessões"}, {"cesRecuperacoes", "Recuperações"}, {"cesComissaoResseg", "Comissão"},
    {"cesLucro", "Lucro"},     {"cesCorretagem", "Corretagem"},     {"cesOutros", "Outros"},
};

// Premiums, claims and commissions must stay in front, because the page for 321 takes just the
// first three.
const std::vector<TColunaMovContrato> Aceites = {
    {"ActAceites", "Aceites"}, {"ActIndenizacao", "Indenização"}, {"ActComissaoResseg", "Comissão"},
    {"ActLucro", "Lucro"},     {"ActBroker", "Broker"},           {"ActOutros", "Outros"},
};

QString T(const char *s)
{
    return QString::fromLatin1(s);
}

// The join of the covered items on the contract, and their condition on the chosen item.
QString JuncaoItens(const TGeracaoContratos &g)
{
    return QStringLiteral(" INNER JOIN %1 I ON I.entCodigo = C.entCodigo AND I.mrfMesAno = C.mrfMesAno "
                          "AND I.crsID = C.crsID")
        .arg(T(g.Ramos));
}

QString CondicaoItem(const TGeracaoContratos &g, const QString &alias)
{
    // Each column also names its parameter. Columns a and b with alias M give " AND M.a = :a AND
    // M.b = :b". The text starts with AND, so it must follow an existing condition, and it is
    // empty without item columns.
    QString onde;
    for (const QString &col : g.ColunasItem)
        onde += QStringLiteral(" AND %1.%2 = :%2").arg(alias, col);
    return onde;
}

vek::sql::Params ParamsItem(const TGeracaoContratos &g, const QString &empresa, QDate mes, const TItemMovimento &item)
{
    // Supplies the values that CondicaoItem refers to, plus company and month; callers append the
    // rest of the key.
    vek::sql::Params p{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
    for (int i = 0; i < g.ColunasItem.size(); ++i)
        p.append({g.ColunasItem.at(i), item.value(i)});
    return p;
}

} // namespace movimentocontratos_detail

// The reference stays good for the whole run, which matters because TMovimentosMapa keeps
// addresses of the elements.
const std::vector<TPaginaMovimento> &PaginasMovimentoRamos()
{
    return movimentocontratos_detail::Ramos;
}

const std::vector<TPaginaMovimento> &PaginasMovimentoGrupos()
{
    return movimentocontratos_detail::Grupos;
}

const std::vector<TColunaMovContrato> &ColunasMovContrato(bool aceite)
{
    return aceite ? movimentocontratos_detail::Aceites : movimentocontratos_detail::Cessoes;
}

QStringList CamposValorMovimento(bool aceite)
{
    QStringList r;
    for (const TColunaMovContrato &c : ColunasMovContrato(aceite))
        r << QString::fromLatin1(c.Campo);
    return r;
}

vek::text::Decimal TotalMovimento(const QVariantList &valores)
{
    // Summed as Decimal, so cents do not suffer from binary rounding.
    vek::text::Decimal total;
    for (const QVariant &v : valores)
        total += vek::sql::toDecimal(v);
    return total;
}

// Used in two cases: when ContratosCompletos is false, and when PreparaMovimentos finds no kinds
// for the chosen contract. That is why the text mentions kinds, which ContratosCompletos does not
// check.
QString MsgContratosIncompletos(const TGeracaoContratos &g)
{
    return QStringLiteral("Os contratos de resseguros cadastrados neste mês de referência não estão com as "
                          "informações de %1, resseguradoras e modalidades envolvidas preenchidas corretamente.")
        .arg(g.PorGrupo ? QStringLiteral("grupo") : QStringLiteral("ramo"));
}

QString MsgSemContratos(const TGeracaoContratos &g)
{
    return g.PorGrupo ? QStringLiteral("Não existem contratos de resseguros cadastrados neste mês de referência para "
                                       "esse Grupo.")
                      : QStringLiteral("Não existem contratos de resseguros cadastrados neste mês de referência para "
                                       "esse ramo de seguro.");
}

QString DicaGradeMovimento(const TPaginaMovimento &p)
{
    const QString cabeca = QStringLiteral("Valores na moeda do contrato, referentes ao mês de referência, liquidados "
                                          "ou não com a resseguradora.\n");
    const QString pe = QStringLiteral("\nClique com o botão direito para exportar os valores.");
    // Tested before Aceite, because page 321 is accepted as well and would otherwise get a text
    // naming columns that its grid lacks.
    if (p.Cotados)
        return QStringLiteral("Movimentação com o mercado ressegurador admitido com classificação de risco "
                              "superior a AA+.\n")
            + cabeca
            + QStringLiteral("Aceites: prêmios aceitos no mês no contrato escolhido.\n"
                             "Indenização: sinistros a pagar à cedente.\n"
                             "Comissão: comissões de resseguro.\n"
                             "Total: soma dos valores da modalidade.")
            + pe;
    if (p.Aceite)
        return cabeca
            + QStringLiteral("Aceites: prêmios aceitos no mês no contrato escolhido.\n"
                             "Indenização: sinistros a pagar à cedente.\n"
                             "Comissão: comissões de resseguro.\n"
                             "Lucro: participação nos lucros.\n"
                             "Broker: corretagem.\n"
                             "Outros: outros valores.\n"
                             "Total: soma dos valores da modalidade.")
            + pe;
    return cabeca
        + QStringLiteral("Cessões: prêmios cedidos no mês no contrato escolhido.\n"
                         "Recuperações: sinistros a recuperar da resseguradora.\n"
                         "Comissão: comissões de resseguro.\n"
                         "Lucro: participação nos lucros.\n"
                         "Corretagem: corretagem.\n"
                         "Outros: outros valores.\n"
                         "Total: soma dos valores da modalidade.")
        + pe;
}

// --- statements ----------------------------------------------------------------------------

QString SqlContratosDoItem(const TGeracaoContratos &g)
{
    using namespace movimentocontratos_detail;
    // By the whole item (group and line): the movement rows are keyed so.
    return QStringLiteral("SELECT DISTINCT C.crsID, C.crsNumero FROM %1 C").arg(T(g.Contratos)) + JuncaoItens(g)
        + QStringLiteral(" WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno"
                         " AND C.crsCessaoAceite = :crsCessaoAceite")
        + CondicaoItem(g, QStringLiteral("I")) + QStringLiteral(" ORDER BY C.crsNumero");
}

QString SqlResseguradorasMovimento(const TGeracaoContratos &g)
{
    // The view supplies the names, and the join keeps only the reinsurers linked to the contract
    // in that company and month. The chooser uses rsgID as its key and shows rsgNome.
    return QStringLiteral("SELECT V.rsgID, V.rsgCodigo, V.rsgNome, V.trsCodigo FROM V_OPERACAORESSEGURADORAS V "
                          "INNER JOIN %1 R ON R.entCodigo = V.entCodigo AND R.mrfMesAno = V.mrfMesAno "
                          "AND R.rsgID = V.rsgID "
                          "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND R.crsID = :crsID "
                          "ORDER BY V.rsgNome")
        .arg(QString::fromLatin1(g.Resseguradoras));
}

QString SqlMovimentos(const TGeracaoContratos &g, bool aceite)
{
    using namespace movimentocontratos_detail;
    // M.* brings the key and value fields needed for editing, and B adds only the title. Being an
    // inner join, it leaves out a movement whose CmpId has no definition.
    return QStringLiteral("SELECT M.*, B.cmpTitulo FROM %1 M INNER JOIN bib_DefCampos B ON B.cmpID = M.CmpId "
                          "WHERE M.entCodigo = :entCodigo AND M.mrfMesAno = :mrfMesAno")
               .arg(T(aceite ? g.Aceites : g.Cessoes))
        + CondicaoItem(g, QStringLiteral("M"))
        + QStringLiteral(" AND M.crsID = :crsID AND M.rsgID = :rsgID ORDER BY B.cmpTitulo");
}

QString ChaveMovimentos(const TGeracaoContratos &g)
{
    // With a single item column a, the result is entCodigo;mrfMesAno;crsID;rsgID;a;CmpId.
    // PreparaMovimentos tests for a row by these same columns before it inserts one.
    return (QStringList{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID"),
                        QStringLiteral("rsgID")}
            + g.ColunasItem + QStringList{QStringLiteral("CmpId")})
        .join(QLatin1Char(';'));
}

// --- checks ----------------------------------------------------------------------------------

bool ContratosCompletos(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mes)
{
    using namespace movimentocontratos_detail;
    // Looks at the company's whole month, ceded and accepted, whatever the item chosen, so a
    // single incomplete contract makes the result false.
    const vek::sql::Params p{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
    const QString contratos = QStringLiteral("SELECT COUNT(*) FROM %1 C WHERE C.entCodigo = :entCodigo "
                                             "AND C.mrfMesAno = :mrfMesAno ")
                                  .arg(T(g.Contratos));
    const QString falta = QStringLiteral("NOT EXISTS (SELECT 1 FROM %1 X WHERE X.entCodigo = C.entCodigo "
                                         "AND X.mrfMesAno = C.mrfMesAno AND X.crsID = C.crsID)");
    const int semResseguradora = c.scalar(contratos + QStringLiteral("AND ") + falta.arg(T(g.Resseguradoras)), p).toInt();
    // Missing item rows count only for contracts whose crsRamosCobertura is 'P'; the others may
    // have none.
    const int semItem =
        c.scalar(contratos + QStringLiteral("AND C.crsRamosCobertura = 'P' AND ") + falta.arg(T(g.Ramos)), p).toInt();
    // A month without contracts gives 0 and 0 and so passes. With three contracts, one of them
    // without reinsurers, the first count is 1 and the result is false.
    return semResseguradora == 0 && semItem == 0;
}

bool ExistemContratos(vek::sql::Connection &c, const TGeracaoContratos &g, const QString &empresa, QDate mes,
                      const TItemMovimento &item, bool aceite)
{
    using namespace movimentocontratos_detail;
    vek::sql::Params p = ParamsItem(g, empresa, mes, item);
    p.append({QStringLiteral("crsCessaoAceite"), aceite ? 1 : 0});
    // The join can count a contract more than once, which does not matter because only a count
    // above zero is asked for.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 C").arg(T(g.Contratos)) + JuncaoItens(g)
                        + QStringLiteral(" WHERE C.entCodigo = :entCodigo AND C.mrfMesAno = :mrfMesAno"
                                         " AND C.crsCessaoAceite = :crsCessaoAceite")
                        + CondicaoItem(g, QStringLiteral("I")),
                    p)
               .toInt()
        > 0;
}

// Returns nothing when the contract has no kinds, otherwise the number of rows inserted, which may
// be 0. Existing rows are left alone, so a second call for the same key adds none.
std::optional<int> PreparaMovimentos(vek::sql::Connection &c, const TGeracaoContratos &g, bool aceite,
                                     const TChaveMovimento &k, QList<int> *criadas)
{
    using namespace movimentocontratos_detail;
    QList<int> tipos;
    {
        vek::sql::Query q(c, QStringLiteral("SELECT cmpID FROM %1 WHERE entCodigo = :entCodigo "
                                            "AND mrfMesAno = :mrfMesAno AND crsID = :crsID ORDER BY cmpID")
                                 .arg(T(g.Tipos)));
        q.bind(QStringLiteral("entCodigo"), k.Empresa);
        q.bind(QStringLiteral("mrfMesAno"), k.MesAno);
        q.bind(QStringLiteral("crsID"), k.CrsID);
        q.exec();
        while (q.next())
            tipos << q.value(0).toInt();
    }
    // Left before anything is written; the caller turns this result into a notice.
    if (tipos.isEmpty())
        return std::nullopt;

    const QString tabela = T(aceite ? g.Aceites : g.Cessoes);
    vek::sql::Params p = ParamsItem(g, k.Empresa, k.MesAno, k.Item);
    p.append({QStringLiteral("crsID"), k.CrsID});
    p.append({QStringLiteral("rsgID"), k.RsgID});
    // Column names double as parameter names, so they must match the names in p and the CmpId
    // appended for each kind.
    QStringList colunas{QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("crsID"),
                        QStringLiteral("rsgID")};
    colunas += g.ColunasItem;
    colunas << QStringLiteral("CmpId");
    const QString existe = QStringLiteral("SELECT COUNT(*) FROM %1 M WHERE M.entCodigo = :entCodigo "
                                          "AND M.mrfMesAno = :mrfMesAno AND M.crsID = :crsID AND M.rsgID = :rsgID")
                               .arg(tabela)
        + CondicaoItem(g, QStringLiteral("M")) + QStringLiteral(" AND M.CmpId = :CmpId");
    // The colon before %3 serves the first name and the separator the others: columns a and b give
    // (a, b) VALUES (:a, :b). The value fields are not named and take the table's default.
    const QString insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (:%3)")
                               .arg(tabela, colunas.join(QStringLiteral(", ")), colunas.join(QStringLiteral(", :")));
    QList<int> novas;
    // One transaction spans the inserts, so the new rows of a contract become permanent together.
    vek::sql::Transaction t(c);
    for (int tipo : std::as_const(tipos)) {
        vek::sql::Params pt = p;
        pt.append({QStringLiteral("CmpId"), tipo});
        // Keeps the values already entered for this kind, and leaves the row out of novas so that
        // it is not noted for deletion later.
        if (c.scalar(existe, pt).toInt() > 0)
            continue;
        c.execute(insere, pt);
        novas << tipo;
    }
    t.commit();
    // Filled after the commit, so an exception before it leaves the caller's list as it was. The
    // list is replaced, not extended, and the pointer may be null.
    if (criadas)
        *criadas = novas;
    return int(novas.size());
}

// A row goes only if its kind is in tipos and it holds no value. Rows that existed before the
// choice are not listed by the caller and stay, even when empty.
void DescartaMovimentosVazios(vek::sql::Connection &c, const TGeracaoContratos &g, bool aceite,
                              const TChaveMovimento &k, const QList<int> &tipos)
{
    using namespace movimentocontratos_detail;
    // Without kinds there is nothing to delete, and the IN list below would be empty.
    if (tipos.isEmpty())
        return;
    const QString tabela = T(aceite ? g.Aceites : g.Cessoes);
    // The conditions are joined with AND, so a single filled field keeps the row; a typed 0 counts
    // as filled.
    QStringList vazios;
    for (const QString &campo : CamposValorMovimento(aceite))
        vazios << QStringLiteral("M.%1 IS NULL").arg(campo);
    vek::sql::Params p = ParamsItem(g, k.Empresa, k.MesAno, k.Item);
    p.append({QStringLiteral("crsID"), k.CrsID});
    p.append({QStringLiteral("rsgID"), k.RsgID});
    QStringList nomesTipos;
    // Each kind gets a parameter of its own: 5 and 7 give ":tipo0, :tipo1" in the text, with tipo0
    // = 5 and tipo1 = 7 bound. The bound names carry no colon, hence mid(1).
    for (int i = 0; i < tipos.size(); ++i) {
        nomesTipos << QStringLiteral(":tipo%1").arg(i);
        p.append({nomesTipos.last().mid(1), tipos.at(i)});
    }
    // The inner select provides the alias M that the conditions use, and the outer statement
    // deletes by rowid. Emptiness is judged on the stored rows, so a pending edit must be posted
    // first, as FechaValores does.
    c.execute(QStringLiteral("DELETE FROM %1 WHERE rowid IN (SELECT M.rowid FROM %1 M WHERE M.entCodigo = :entCodigo "
                             "AND M.mrfMesAno = :mrfMesAno AND M.crsID = :crsID AND M.rsgID = :rsgID")
                      .arg(tabela)
                  + CondicaoItem(g, QStringLiteral("M"))
                  + QStringLiteral(" AND M.CmpId IN (%1) AND %2)").arg(nomesTipos.join(QStringLiteral(", ")),
                                                                       vazios.join(QStringLiteral(" AND "))),
              p);
}
