/*
 * Supplies the grid setup, SQL and checks for the movement of PGBL plans and for the fund rows of
 * PGBLRENT. Nothing is kept between calls: functions that query take the caller's connection, and
 * the Sql functions return text whose parameters the caller binds. RentabPorCadastroFundos splits
 * the fund rules by month; where it holds, funds are also matched against CNPJFIE and the CETIP
 * code is not required.
 */
#include "operations/PGBLRegras.h"


// Rows are keyed by company, month and plan; the page's quadro reaches the grid separately, as the
// quaID parameter.
TGradeCatalogo GradePGBLMov()
{
    TGradeCatalogo g;
    g.Tabela = QStringLiteral("ValoresPGBLMov");
    g.Chaves = {QStringLiteral("entCodigo"), QStringLiteral("mrfMesAno"), QStringLiteral("plnCodigo")};
    g.FormatoZero = true;
    return g;
}

// The range test comes first because a tab index can be -1. The valid quadros are held as text, so
// quadro 52 is looked up as "52".
bool PaginaPGBLMovValida(int pagina, const QStringList &quadrosValidos)
{
    if (pagina < 0 || pagina >= int(PaginasPGBLMov.size()))
        return false;
    return quadrosValidos.contains(QString::number(PaginasPGBLMov[size_t(pagina)].QuaID));
}

// Uses the same conditions as SqlProcessosPGBL, so 0 here means that the plan list would be empty.
// Change both together.
int ContaPlanosPGBL(vek::sql::Connection &conexao, const QString &empresa)
{
    return conexao
        .scalar(QStringLiteral("SELECT COUNT(*) FROM Planos WHERE entCodigo = :Entidade AND tpCodigo = :TIPOPLANOPGBL"),
                {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("TIPOPLANOPGBL"), TipoPlanoPGBL}})
        .toInt();
}

// The order decides which plan the window selects at first: the one with the lowest plnNumProc.
QString SqlProcessosPGBL()
{
    return QStringLiteral("SELECT entCodigo, plnCodigo, plnNumProc FROM Planos "
                          "WHERE entCodigo = :Entidade AND tpCodigo = :TIPOPLANOPGBL ORDER BY plnNumProc");
}

// Gives the index of the first entry that fits. An entry with Tipo 0 fits any type, so if it stood
// before an entry of the same quadro with Tipo 3, it would win even for type 3.
std::optional<int> MembroPGBLRentab(int quaID, int tipo)
{
    for (size_t i = 0; i < MembrosPGBLRentab.size(); ++i) {
        const TMembroPGBLRentab &m = MembrosPGBLRentab[i];
        if (m.QuaID == quaID && (m.Tipo == 0 || m.Tipo == tipo))
            return int(i);
    }
    return std::nullopt;
}

// Counts joined rows, not distinct plans: a plan with two matching funds adds 2. In the CNPJFIE
// form, companies match on the first five characters of their codes, and the type must agree in
// both the fund register and the plan.
int ContaPlanosRentab(vek::sql::Connection &conexao, const QString &empresa, int tipo, QDate mes)
{
    // Only funds of the plans of the type count: each fund joined to its own plan.
    const QString sql = RentabPorCadastroFundos(mes)
        ? QStringLiteral("SELECT COUNT(*) AS Codigo FROM PlanosCNPJ Pl, Planos P, CNPJFIE C "
                         "WHERE Pl.entCodigo = P.entCodigo AND Pl.plnCodigo = P.plnCodigo "
                         "AND Pl.entCodigo = :Entidade "
                         "AND substr(C.entCodigo, 1, 5) = substr(Pl.entCodigo, 1, 5) AND C.cnpjFundo = Pl.funCGC "
                         "AND C.TPCODIGO = :TPCODIGO AND P.TPCODIGO = :TPCODIGO")
        : QStringLiteral("SELECT COUNT(*) AS Codigo FROM Fundos F, PlanosCNPJ Pl, Planos P "
                         "WHERE F.entCodigo = Pl.entCodigo AND F.funCGC = Pl.funCGC "
                         "AND P.entCodigo = Pl.entCodigo AND P.plnCodigo = Pl.plnCodigo "
                         "AND F.entCodigo = :Entidade AND P.TPCODIGO = :TPCODIGO");
    return conexao.scalar(sql, {{QStringLiteral("Entidade"), empresa}, {QStringLiteral("TPCODIGO"), tipo}}).toInt();
}

// DISTINCT gives a fund shared by several plans of the type only once.
QString SqlFundosRentab(QDate mes)
{
    if (!RentabPorCadastroFundos(mes))
        return QStringLiteral("SELECT DISTINCT Pl.funCGC, Pl.Entcodigo, P.tpCodigo FROM Planos P, PlanosCNPJ Pl "
                              "WHERE P.entCodigo = Pl.entCodigo AND P.plnCodigo = Pl.plnCodigo "
                              "AND Pl.entCodigo = :ENTCODIGO AND P.tpCodigo = :TPCODIGO ORDER BY Pl.funCGC");
    // Here a fund is listed only if CNPJFIE has it under a company code with the same first five
    // characters.
    return QStringLiteral("SELECT DISTINCT Pl.funCGC, Pl.Entcodigo, P.tpCodigo FROM Planos P, PlanosCNPJ Pl, CNPJFIE C "
                          "WHERE P.entCodigo = Pl.entCodigo AND P.plnCodigo = Pl.plnCodigo "
                          "AND Pl.funCGC = C.cnpjFundo AND substr(Pl.entCodigo, 1, 5) = substr(C.entCodigo, 1, 5) "
                          "AND Pl.entCodigo = :ENTCODIGO AND P.tpCodigo = :TPCODIGO ORDER BY Pl.funCGC");
}

QString SqlRentab()
{
    return QStringLiteral(
        "SELECT entCodigo, mrfMesAno, funCGC, QuaID, tpCodigo, pbrtValorPatrLiq, pbrtQtdCotas, pbrtQtdCotasResg, "
        "pbrtValorCota, pbrtRentabAno, pbrtRentabMes, pbrtCodCetip, pbrtTaxaIndexadoraPlano FROM PGBLRENT "
        "WHERE entCodigo = :entCodigo AND QuaID = :QuaID AND mrfMesAno = :mrfMesAno AND funCGC = :funCGC "
        "AND tpCodigo = :tpCodigo");
}

// In months ruled by the fund register a row never counts as empty, even with every text blank. In
// other months all seven texts must be blank after trimming; a typed "0" already makes the row
// filled.
bool LinhaRentabVazia(const TTextosRentab &t, QDate mes)
{
    if (RentabPorCadastroFundos(mes))
        return false;
    for (const QString *s : {&t.QtdCotas, &t.ValorCota, &t.CotasResgatadas, &t.RentabAno, &t.RentabMes, &t.ValorPL,
                             &t.CETIP})
        if (!s->trimmed().isEmpty())
            return false;
    return true;
}

// Reports only the first failure, with the name of the field it concerns, in the order empty PL,
// zero PL, missing CETIP. Quadros other than the two named below pass unchecked.
std::optional<TFalhaFechamentoRentab> VerificaFechamentoRentab(const TTextosRentab &t, int quaID, QDate mes)
{
    if (quaID != QuadroRentab49A && quaID != QuadroRentab49B)
        return std::nullopt;
    const QString pl = t.ValorPL.trimmed();
    const QString pedeCetip = QStringLiteral("txtCETIP"), pedePL = QStringLiteral("txtValorPL");
    if (pl.isEmpty())
        return TFalhaFechamentoRentab{QStringLiteral("O campo Valor do PL deve ser preenchido."), pedePL};
    // Zero is compared as text after trimming, so " 0,00 " is refused as well.
    if (pl == QLatin1String("0") || pl == QLatin1String("0,00"))
        return TFalhaFechamentoRentab{
            QStringLiteral("O campo Valor do PL deve ser preenchido com valores diferentes de zero."), pedePL};
    if (!RentabPorCadastroFundos(mes) && t.CETIP.trimmed().isEmpty())
        return TFalhaFechamentoRentab{QStringLiteral("O campo Código CETIP deve ser preenchido."), pedeCetip};
    return std::nullopt;
}
