/*
 * Prints the shareholding chain in either direction: who holds each company, or what each company
 * holds. TRptCadeia does the shared work: it collects the chain's ids, opens the companies as the
 * driving query, and creates a group per company with a sub-detail band whose query is reopened
 * for each of them. The two derived reports add titles, extra fields and item positions. Levels do
 * not come from SQL but from the TListaCadeia given to the constructor, which is searched while
 * printing. The print functions pass the global lists and stop early when there is nothing to
 * show.
 */
#include "registry/RelCadeiaAcionaria.h"

#include "frame/FormatoCPFCNPJ.h"
#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "platform/text/Characters.h"
#include "platform/text/Format.h"
#include "registry/RelCadastrais.h"

namespace rpt = vek::report;

namespace relcadeia_detail {

QString Texto(const rpt::DataSource &ds, const char *campo)
{
    return vek::sql::toText(ds.value(QLatin1String(campo)));
}

// Used for both sides of the percentage, so quantity and total go through the same conversion.
double Numero(const rpt::DataSource &ds, const QString &campo)
{
    return vek::sql::toDouble(ds.value(campo));
}

// The pesIDs of the chain as an SQL list: integers only.
QString ListaIds(const QStringList &cadeia)
{
    // An id that is not a number becomes 0, because toLongLong returns 0 on failure: "12", "x",
    // "7" gives "12,0,7". The list is built as text since a single SQL parameter cannot stand for
    // several values.
    QStringList ids;
    for (const QString &id : cadeia)
        ids << QString::number(id.toLongLong());
    return ids.join(QLatin1Char(','));
}

// The non-natural persons of the chain that have shareholders, by name.
QString SqlEmpresasAcionistas(const QStringList &cadeia)
{
    // Two conditions narrow the chain: the person must not be a natural one, and must appear as
    // the held side of at least one participation of the same company and month. A company without
    // shareholders would give a group with no links under it.
    return QStringLiteral("SELECT * FROM Pessoas\n"
                          "WHERE exists(SELECT A.pesIDParticipada FROM ParticipacoesAcionarias A\n"
                          "  WHERE A.pesIDParticipada = Pessoas.pesID AND A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno)\n"
                          "AND pesID IN (%1) AND\n"
                          "  entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND\n"
                          "  pesNatureza <> 'F'\n"
                          "ORDER BY pesRazaoSocial")
        .arg(ListaIds(cadeia));
}

// The persons of the chain that hold participations, of any nature, by name;
// the fourth line is where the chain goes.
const char *const SqlEmpresasParticipadas = "SELECT * FROM Pessoas\n"
                                            "WHERE exists(SELECT A.pesIDAcionista FROM ParticipacoesAcionarias A\n"
                                            "  WHERE A.pesIDAcionista = Pessoas.pesID AND A.entCodigo = :entCodigo AND A.mrfMesAno = :mrfMesAno)\n"
                                            "AND\n"
                                            "  pesID IN (-1) AND\n"
                                            "  entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND\n"
                                            "  pesNatureza <> :Excluir\n"
                                            "ORDER BY pesRazaoSocial";

// The direct shareholders of one company with what their blocks print.
const char *const SqlListaAcionistas =
    "SELECT A.PesidAcionista, P.Pesid, A.ATSID, A.prtQtdAcaoON, A.prtQtdAcaoPreferencialSDV, A.prtQtdAcaoPreferencialCDV,\n"
    "  P.pesRazaoSocial, P.pesNatureza, P.pesCPFCGC, P.ufSigla,\n"
    "  P.pesAcionistaPulverizada AS Pulverizada, P.pesAcionistaNaoPreenchida AS NaoPreenchida,\n"
    "  (SELECT X.paisNome FROM Paises X WHERE X.paisID = P.paisID) AS paisNome,\n"
    "  S.atsNumProcesso, S.atsDataProcesso, T.atoDescricao\n"
    "FROM ParticipacoesAcionarias AS A\n"
    "INNER JOIN Pessoas AS P ON P.entCodigo = A.entCodigo AND P.mrfMesAno = A.mrfMesAno AND P.pesID = A.pesIDAcionista\n"
    "LEFT JOIN AtoSocietarioProcesso AS S ON S.ATSID = A.atsid AND A.atsid >= 1 AND S.entCodigo = A.entCodigo\n"
    "LEFT JOIN AtoSocietario AS T ON T.ATOID = S.ATOID\n"
    "WHERE A.entCodigo = :EntCodigo AND\n"
    "  A.mrfMesAno = :MrfMesAno AND\n"
    "  A.pesIDParticipada = :pesID\n"
    "ORDER BY P.pesNatureza, P.pesCPFCGC";

// The direct participations of one company with what their blocks print.
const char *const SqlListaParticipadas =
    "SELECT A.PesIDAcionista, P.PesID, A.prtQtdAcaoON, A.prtQtdAcaoPreferencialSDV, A.prtQtdAcaoPreferencialCDV,\n"
    "  P.pesRazaoSocial, P.pesCPFCGC, P.ufSigla,\n"
    "  P.pesQtdTotalOrdinaria, P.pesQtdTotalPreferencialSDV, P.pesQtdTotalPreferencialCDV,\n"
    "  P.pesParticipPulverizada AS Pulverizada, P.pesParticipNaoPreenchida AS NaoPreenchida\n"
    "FROM ParticipacoesAcionarias AS A, Pessoas AS P\n"
    "WHERE A.entCodigo = :EntCodigo AND\n"
    "  A.mrfMesAno = :MrfMesAno AND\n"
    "  A.pesIDAcionista = :PesId AND\n"
    "  P.entCodigo = A.entCodigo AND\n"
    "  P.mrfMesAno = A.mrfMesAno AND\n"
    "  P.pesID = A.pesIDParticipada\n"
    "ORDER BY P.pesNatureza, P.pesCPFCGC;";

// The three kinds of share: suffix of the item names, column of the link's
// quantity, column of the company's total, caption.
struct Acao {
    const char *sufixo, *quantidade, *total, *titulo;
};
// The order here is the order of the blocks from left to right. The suffix links three things: the
// calculated field ("PercON"), the item names ("dbQtdON") and the columns of the same row.
const Acao Acoes[] = {
    {"ON", "prtQtdAcaoON", "pesQtdTotalOrdinaria", "Ações Ordinárias:"},
    {"SDV", "prtQtdAcaoPreferencialSDV", "pesQtdTotalPreferencialSDV", "Ações Preferenciais sem direito a voto:"},
    {"CDV", "prtQtdAcaoPreferencialCDV", "pesQtdTotalPreferencialCDV", "Ações Preferenciais com direito a voto:"},
};

// Thousands separated, no decimals: share quantities are printed as whole numbers.
const char *const Quantidade = "#,##0";

} // namespace relcadeia_detail

QString PercentualCadeia(double quantidade, double total)
{
    // Quantities are whole shares held as doubles, so a total under 0.1 counts as none, which also
    // avoids a division by zero. Otherwise 25 of 200 gives 12.5, printed with three decimals. The
    // text for no total has no decimals.
    if (total < 0.1)
        return QStringLiteral("0 %");
    return vek::text::formatFloat(QStringLiteral("0.000"), quantidade / total * 100) + QStringLiteral(" %");
}

// The flag chooses the direction and with it the SQL of both queries. The list is kept as a
// pointer and read while printing, so it has to outlive the report; it may be null, in which case
// no level is found.
TRptCadeia::TRptCadeia(bool acionistas, const TListaCadeia *lista)
    : Acionistas(acionistas), Lista(lista), sqlEmpresas(ConexaoBase),
      SqlLista(ConexaoBase, QLatin1String(acionistas ? relcadeia_detail::SqlListaAcionistas
                                                     : relcadeia_detail::SqlListaParticipadas))
{
    using namespace relcadeia_detail;
    AbreEntidade();

    // ConjuntoCadeia is given the connection by dereferencing the pointer, so a null one has to
    // end here with an exception.
    if (!ConexaoBase)
        throw EVek(QStringLiteral("A base de dados não está aberta."));
    Cadeia = ConjuntoCadeia(*ConexaoBase, EmpresaAtual, MesAnoAtual, acionistas);
    if (acionistas) {
        sqlEmpresas.setSql(SqlEmpresasAcionistas(Cadeia));
    } else {
        // The search text must match its line in SqlEmpresasParticipadas to the letter, leading
        // blanks included. If that line is edited alone, nothing is replaced and the query keeps
        // its placeholder list (-1).
        sqlEmpresas.setSql(QString::fromLatin1(SqlEmpresasParticipadas)
                               .replace(QStringLiteral("  pesID IN (-1) AND"),
                                        QStringLiteral("pesID IN (") + ListaIds(Cadeia) + QStringLiteral(") AND")));
        // The statement leaves out a single nature. With "X" the natural persons, nature "F", stay
        // in, unlike in the shareholders' query, which excludes them.
        DefineParametro(sqlEmpresas, QStringLiteral("Excluir"), QStringLiteral("X"), vek::FieldType::String);
    }
    DefineParametro(sqlEmpresas, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlEmpresas, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    sqlEmpresas.open();
    // The companies drive the report: the report moves through this query, and the group
    // expressions read its current row.
    qrBasico.dataSource = &sqlEmpresas;

    // Only the two fixed parameters are set here. The third, pesID, changes with each company, so
    // the query stays closed until the sub-detail band begins.
    DefineParametro(SqlLista, QStringLiteral("EntCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(SqlLista, QStringLiteral("MrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    // The percentages of a link against the totals of the company whose shares are held.
    rpt::DataSource *totais = acionistas ? static_cast<rpt::DataSource *>(&sqlEmpresas) : &SqlLista;
    for (const Acao &a : Acoes) {
        const QString quantidade = QLatin1String(a.quantidade), total = QLatin1String(a.total);
        SqlLista.addCalculatedField(QStringLiteral("Perc") + QLatin1String(a.sufixo),
                                    [quantidade, total, totais](const rpt::DataSource &ds) -> QVariant {
                                        // Among the shareholders, the held company is the group's
                                        // own row in sqlEmpresas; among the participations, it is
                                        // the link's row in SqlLista, which selects the totals for
                                        // that purpose. A link of 50 shares in a company with 200
                                        // gives 25 percent in either report, provided the right
                                        // row is used.
                                        return PercentualCadeia(Numero(ds, quantidade), Numero(*totais, total));
                                    });
    }
    // The lambda supplies the second argument of FormataCPFCNPJ, since CampoTexto calls its
    // function with the text alone.
    CampoTexto(SqlLista, QStringLiteral("CNPJCPF"), QStringLiteral("pesCPFCGC"),
               [](const QString &t) { return FormataCPFCNPJ(t, TFormatoCPFCNPJ::Parcial); });
    CampoSimNao(SqlLista, QStringLiteral("PreenchimentoDesnecessario"), QStringLiteral("NaoPreenchida"));
    CampoSimNao(SqlLista, QStringLiteral("PulverizadaTexto"), QStringLiteral("Pulverizada"));

    // One group per company, its links under it.
    qrbGrupo = qrBasico.addGroup(QStringLiteral("qrbGrupo"), acionistas ? 48 : 30, QStringLiteral("pesID"));
    RotuloRelatorio(qrbGrupo, QStringLiteral("lblNivel"), QRectF(0, 6, 36, 16), QStringLiteral("Nível:"));
    // Evaluated while printing, for the company then current. A company that is not in the list
    // has level 0 and prints blank.
    rpt::Item *nivel = qrbGrupo->addExpression(QStringLiteral("dbNivel"), QRectF(38, 6, 30, 16), [this]() -> QVariant {
        const int n = NivelGrupo(vek::sql::toInt(sqlEmpresas.value(QStringLiteral("pesID"))));
        return n > 0 ? QString::number(n) : QString();
    });
    nivel->font = rpt::designFont(QStringLiteral("Arial"), 9, true);
    rpt::Item *nome = qrbGrupo->addExpression(QStringLiteral("dbNome"), QRectF(80, 6, qrbGrupo->width() - 80, 16),
                                              [this]() -> QVariant { return NomeGrupo(); });
    nome->font = rpt::designFont(QStringLiteral("Arial"), 9, true);
    qrbGrupo->addShape(QStringLiteral("shpGrupo"), QRectF(0, qrbGrupo->height - 3, qrbGrupo->width(), 2),
                       rpt::ShapeKind::HorizontalLine);

    // The shareholders' block is 20 units higher because it has two more rows, for the corporate
    // act, but no row of totals. Its marks at 134 end at 149, above the line at 153; in the other
    // report they end at 129, above the line at 133.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbDetalhe"), acionistas ? 156 : 136);
    qrbDetalhe->dataSource = &SqlLista;
    qrbDetalhe->beforeRows = [this](rpt::Band &) {
        // Runs before the rows of each company: it binds the company's id and opens the links
        // again. Without it the band would not follow the group and would lack the links of the
        // current company.
        DefineParametro(SqlLista, QStringLiteral("pesID"), sqlEmpresas.value(QStringLiteral("pesID")),
                        vek::FieldType::Integer);
        SqlLista.open();
    };
    qrbDetalhe->addShape(QStringLiteral("shpDetalhe"), QRectF(0, qrbDetalhe->height - 3, qrbDetalhe->width(), 1),
                         rpt::ShapeKind::HorizontalLine);
}

int TRptCadeia::NivelGrupo(qint64 pesID) const
{
    // The group is the held side in the shareholders' report and the holding side in the other, so
    // the id compared changes with the direction. The first match wins: if a company occurs at
    // levels 2 and 4 in that order, 2 is printed. A null list or an unknown id gives 0.
    if (Lista)
        for (const TItemCadeia &e : *Lista)
            if ((Acionistas ? e.IdParticipada : e.IdAcionista) == pesID)
                return e.Nivel;
    return 0;
}

QString TRptCadeia::NomeGrupo() const
{
    const QString nome = vek::sql::toText(sqlEmpresas.value(QStringLiteral("pesRazaoSocial")));
    const qint64 pesID = vek::sql::toInt(sqlEmpresas.value(QStringLiteral("pesID")));
    // The shareholders' report prints the plain name unless the id is 0. Otherwise the level goes
    // in front, as in "2 ABC". Unlike the level item beside it, this text also shows a 0, so a
    // company outside the list reads "0 ABC".
    if (Acionistas && pesID != 0)
        return nome;
    return QString::number(NivelGrupo(pesID)) + QLatin1Char(' ') + nome;
}

// Draws one block per kind of share at x = 0, 240 and 480; each is 236 wide, so the last ends at
// 716. The rows start at y, y + 16 and y + 32, with the total at y + 48 when asked for. From y =
// 44 the block ends at 91 without the total and at 107 with it, so the caller's next row must
// start below that.
void TRptCadeia::ColunasAcoes(double y, bool comTotal)
{
    using namespace relcadeia_detail;
    double x = 0;
    for (const Acao &a : Acoes) {
        const QString s = QLatin1String(a.sufixo);
        RotuloRelatorio(qrbDetalhe, QStringLiteral("lblAcoes") + s, QRectF(x, y, 236, 15), QString::fromUtf8(a.titulo));
        RotuloRelatorio(qrbDetalhe, QStringLiteral("lblQtd") + s, QRectF(x + 10, y + 16, 90, 15), QStringLiteral("Quantidade:"),
                        false);
        rpt::Item *q = DadoRelatorio(qrbDetalhe, QStringLiteral("dbQtd") + s, QRectF(x + 100, y + 16, 110, 15), &SqlLista,
                                     QLatin1String(a.quantidade), QLatin1String(Quantidade));
        q->alignment = Qt::AlignRight | Qt::AlignTop;
        RotuloRelatorio(qrbDetalhe, QStringLiteral("lblPerc") + s, QRectF(x + 10, y + 32, 90, 15), QStringLiteral("Percentagem:"),
                        false);
        // The percentage is already a finished text with its sign, so it gets no format, unlike
        // the quantity above.
        rpt::Item *p = DadoRelatorio(qrbDetalhe, QStringLiteral("dbPerc") + s, QRectF(x + 100, y + 32, 110, 15), &SqlLista,
                                     QStringLiteral("Perc") + s);
        p->alignment = Qt::AlignRight | Qt::AlignTop;
        // Ask for the totals only when SqlLista selects the pesQtdTotal columns. The
        // participations' query does; the shareholders' query does not, and that report prints the
        // totals in the group instead.
        if (comTotal) {
            RotuloRelatorio(qrbDetalhe, QStringLiteral("lblTotal") + s, QRectF(x + 10, y + 48, 90, 15),
                            QStringLiteral("de um total de:"), false);
            rpt::Item *t = DadoRelatorio(qrbDetalhe, QStringLiteral("dbTotal") + s, QRectF(x + 100, y + 48, 110, 15),
                                         &SqlLista, QLatin1String(a.total), QLatin1String(Quantidade));
            t->alignment = Qt::AlignRight | Qt::AlignTop;
        }
        x += 240;
    }
}

void TRptCadeia::Marcas(double y)
{
    // Both fields are the yes/no texts added by the base constructor. Each direction's query feeds
    // them from its own columns, under the shared aliases NaoPreenchida and Pulverizada.
    CamposRelatorio(qrbDetalhe, &SqlLista,
                    {{"Preenchimento desnecessário:", "PreenchimentoDesnecessario", 10, y, 170, 40},
                     {"Pulverizada:", "PulverizadaTexto", 250, y, 80, 40}});
}

// The base constructor has already created the bands and bound the queries. Calculated fields can
// still be added to SqlLista here, because it is not opened before the first company's links are
// printed.
TRptAcionistas::TRptAcionistas(const TListaCadeia *lista) : TRptCadeia(true, lista)
{
    using namespace relcadeia_detail;
    lblTitulo->caption = QStringLiteral("Quadro 1 - Dados Cadastrais - Participações - Acionistas");
    qrBasico.title = QStringLiteral("Acionistas Diretos");
    // Only an exact "F" counts as a natural person; an empty nature prints as a legal one.
    SqlLista.addCalculatedField(QStringLiteral("Natureza"), [](const rpt::DataSource &ds) -> QVariant {
        return Texto(ds, "pesNatureza") == QLatin1String("F") ? QStringLiteral("Pessoa Física")
                                                              : QStringLiteral("Pessoa Jurídica");
    });
    // Longer descriptions are cut to their first 75 characters, so that the text keeps to its
    // single row. A link without a corporate act has no description, because the act is
    // left-joined.
    SqlLista.addCalculatedField(QStringLiteral("AtoSocietario"), [](const rpt::DataSource &ds) -> QVariant {
        return vek::text::leftCharacters(Texto(ds, "atoDescricao"), 75);
    });

    // The company's totals under its name.
    RotuloRelatorio(qrbGrupo, QStringLiteral("lblTotalAcoes"), QRectF(0, 26, 90, 15), QStringLiteral("Total de ações:"));
    CamposRelatorio(qrbGrupo, &sqlEmpresas,
                    {{"ON:", "pesQtdTotalOrdinaria", 100, 26, 24, 100, Quantidade},
                     {"PN com direito a voto:", "pesQtdTotalPreferencialCDV", 240, 26, 130, 100, Quantidade}});
    // Caption and formatted total are joined in one expression, so this column is a single bold
    // text, while the two before it have separate caption and value items.
    rpt::Item *sdv = qrbGrupo->addExpression(QStringLiteral("dbTotalSDV"), QRectF(490, 26, 228, 15), [this]() -> QVariant {
        return QStringLiteral("PN sem direito a voto:  ")
               + vek::text::formatFloat(QLatin1String(Quantidade),
                                        vek::sql::toDouble(sqlEmpresas.value(QStringLiteral("pesQtdTotalPreferencialSDV"))));
    });
    sdv->font = rpt::designFont(QStringLiteral("Arial"), 8, true);

    CamposRelatorio(qrbDetalhe, &SqlLista,
                    {{"Razão Social do Acionista:", "pesRazaoSocial", 10, 4, 150, 330},
                     {"Natureza:", "Natureza", 510, 4, 60, 140},
                     {"CNPJ/CPF:", "CNPJCPF", 10, 22, 150, 130},
                     {"Nacionalidade:", "paisNome", 300, 22, 85, 150},
                     {"Estado:", "ufSigla", 570, 22, 50, 40}});
    // No totals here: the block ends at 91, and the corporate act follows at 98.
    ColunasAcoes(44, false);
    CamposRelatorio(qrbDetalhe, &SqlLista,
                    {{"Ato Societário:", "AtoSocietario", 10, 98, 150, 540},
                     {"Número do Processo:", "atsNumProcesso", 10, 116, 150, 200},
                     {"Data do Ato Societário:", "atsDataProcesso", 370, 116, 140, 80, "dd/mm/yyyy"}});
    Marcas(134);
}

// Passing false to the base selects the participations' queries, makes the holder the group's
// company and leaves the group band at its lower height, as no totals are printed in it.
TRptParticipadas::TRptParticipadas(const TListaCadeia *lista) : TRptCadeia(false, lista)
{
    lblTitulo->caption = QStringLiteral("Quadro 1 - Dados Cadastrais - Participações - Participadas");
    qrBasico.title = QStringLiteral("Participadas");
    CamposRelatorio(qrbDetalhe, &SqlLista,
                    {{"Razão Social da Participada:", "pesRazaoSocial", 10, 4, 160, 330},
                     {"CNPJ/CPF:", "CNPJCPF", 10, 22, 160, 130},
                     {"Estado:", "ufSigla", 570, 22, 50, 40}});
    // Printed without a value in this report.
    RotuloRelatorio(qrbDetalhe, QStringLiteral("lblNatureza"), QRectF(510, 4, 60, 15), QStringLiteral("Natureza:"));
    RotuloRelatorio(qrbDetalhe, QStringLiteral("lblNacionalidade"), QRectF(300, 22, 85, 15), QStringLiteral("Nacionalidade:"));
    // With the totals the block ends at 107, so the marks can follow at 114. The total belongs to
    // the held company of each link and therefore changes from link to link.
    ColunasAcoes(44, true);
    Marcas(114);
}

void ImprimeAcionistas(bool Preview)
{
    TRptAcionistas rel(ListaAcionistas);
    // The report is built before these tests, so its queries have already run. A missing company
    // row brings a message, while a null or empty list ends without one. The null test has to come
    // before isEmpty().
    if (rel.sqlEntidade.isEmpty()) {
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações para o Quadro 1 - Dados Cadastrais - "
                                      "Participações - Acionistas."));
        return;
    }
    if (!ListaAcionistas || ListaAcionistas->isEmpty())
        return;
    rel.Imprime(Preview);
}

void ImprimeParticipadas(bool Preview)
{
    TRptParticipadas rel(ListaParticipadas);
    // Here both cases end silently, the missing company row as well as the null or empty list.
    if (rel.sqlEntidade.isEmpty() || !ListaParticipadas || ListaParticipadas->isEmpty())
        return;
    rel.Imprime(Preview);
}
