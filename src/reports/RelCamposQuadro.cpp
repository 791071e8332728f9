/*
 * Prints quadros whose lines are fields defined in the database, with one report class driven by
 * the table Membros. ImprimeCamposQuadro builds the report; its constructor reads the field lines
 * and runs one crosstab query per group of fields, and Junta merges the results by key into
 * sqlDados, the source of the printed bands. MontaCampos then places a caption and a value for
 * each field, and a total where the member has totals, before Imprime runs. The same field query
 * supplies the captions and the crosstab's columns, which ties the two together through cmpID.
 */
#include "reports/RelCamposQuadro.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/InsereControlesQR.h"
#include "frame/RelatLista.h"
#include "frame/RelatUtilU.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QHash>

namespace rpt = vek::report;

namespace relcamposquadro_detail {

// The field lines begin below the group headings, which take y 40 to 55, and follow every 20: the
// third one stands at 60 + 2 * 20 = 100.
constexpr double TopoLinhas = 60, AlturaLinha = 20;
const QString Mascara = QStringLiteral("#,##0.00");

// The values of each member's table for the company and month, with what its keys show.
const QString DeDistribuicao =
    QStringLiteral("FROM (SELECT R.ramNome, V.ufSigla, V.ramCodigo, V.graCodigo, V.cmpID, V.vdrValor "
                   "FROM UFs U INNER JOIN ValoresDistRegRamo V ON V.ufSigla = U.ufSigla "
                   "INNER JOIN RamosSeguros R ON R.ramCodigo = V.ramCodigo AND R.graCodigo = V.graCodigo "
                   "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND ")
    + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":mrfMesAno"))
    + QStringLiteral(") B");
// %1: the movement table, of ceded or of accepted reinsurance.
const char *const DeMovimento =
    "FROM (SELECT C.crsNumero, O.rsgNome, V.cmpID, V.vdrValor "
    "FROM V_OPERACAORESSEGURADORAS O "
    "INNER JOIN %1 V ON V.rsgID = O.rsgID AND V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno "
    "INNER JOIN ContratosResseguroR C ON C.crsID = V.crsID AND C.entCodigo = V.entCodigo AND C.mrfMesAno = V.mrfMesAno "
    "WHERE O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno) B";
// A value of reinsurer 0 belongs to no registered reinsurer.
const char *const DeCapAdiCred1Ress =
    "FROM (SELECT M.merDescricao, K.RSSCODIGO AS rssCodigo, K.rssNome, V.cmpID, V.vdrValor "
    "FROM ValoresCAcred1Ress V INNER JOIN RessegKervo K ON K.rssID = V.rssID "
    "INNER JOIN mercadosCapAdi M ON M.merCodigoCap = V.merCodigoCap "
    "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno "
    "UNION ALL "
    "SELECT M.merDescricao, '00000' AS rssCodigo, 'Não Cadastrada' AS rssNome, V.cmpID, V.vdrValor "
    "FROM ValoresCAcred1Ress V INNER JOIN mercadosCapAdi M ON M.merCodigoCap = V.merCodigoCap "
    "WHERE V.entCodigo = :entCodigo AND V.mrfMesAno = :mrfMesAno AND V.rssID = 0) B";

// Shared by the two credit risk members. The third value of an entry is the position of the key
// column to show: 0 is merDescricao and 2 is rssNome, while rssCodigo, at 1, only helps to
// identify the row. The other numbers are x, y, caption width and data width, so "Mercado:" starts
// at 10 and its data at 10 + 55 + 2 = 67. This has to stay above Membros, which copies it while
// the file's globals are initialised in the order of their definition.
const std::vector<TChaveCamposQuadro> ChavesRessegurador = {{"Mercado:", "Grupo", 0, 10, 4, 55, 250},
                                                            {"Resseguradora: ", "NomeRamo", 2, 330, 4, 90, 290}};

// In the order of TCamposQuadro.
const TMembroCamposQuadro Membros[] = {
    {.quadro = 28,
     .titulo = "Quadro 14 - Distribuição Regional Seguros Por Ramo",
     .vazio = "Não foram preenchidas informações sobre Quadro 14 - Distribuição Regional Seguros Por Ramo.",
     .chaves = "B.ramNome, B.ufSigla, B.ramCodigo, B.graCodigo", .de = DeDistribuicao, .tabela = nullptr,
     .groupBy = " GROUP BY B.ramNome, B.graCodigo, B.ufSigla, B.ramCodigo",
     .orderBy = " ORDER BY B.ramNome, B.graCodigo, B.ufSigla", .colunasChave = 4,
     .campos = {{"Nome do Ramo: ", "NomeRamo", 0, 10, 4, 88, 324},
                {"Sigla UF: ", "SiglaUF", 1, 440, 4, 55, 30},
                {"Grupo:", "Grupo", 3, 560, 4, 40, 30}},
     .grupos = {{0, 10, "Premio", "Prêmios "}, {1, 390, "Sinistro", "Sinistros"}}, .distanciaValor = 220,
     .tituloResumido = true, .totais = true},
    {.quadro = 337, .titulo = "Quadro 51R - Movimentação de Resseguro - Repasse",
     .vazio = "Não foram preenchidas informações sobre Quadro 51R - Movimentação de Resseguro - Repasse",
     .chaves = "B.crsNumero, B.rsgNome", .de = DeMovimento, .tabela = "ValoresMovResRepasse",
     .groupBy = " GROUP BY B.rsgNome, B.crsNumero ", .orderBy = " ORDER BY B.crsNumero, B.rsgNome", .colunasChave = 2,
     .campos = {{"Contrato:", "Contrato", 0, 10, 4, 60, 150}, {"Resseguradora: ", "Resseguradora", 1, 240, 4, 90, 380}},
     .grupos = {{-1, 10, "Campo", nullptr}}, .distanciaValor = 285, .tituloResumido = false, .totais = false},
    {.quadro = 339, .titulo = "Quadro 51AR - Movimentação de Resseguro - Aceite",
     .vazio = "Não foram preenchidas informações sobre Quadro 51AR - Movimentação de Resseguro - Aceite",
     .chaves = "B.crsNumero, B.rsgNome", .de = DeMovimento, .tabela = "ValoresMovResAceite",
     .groupBy = " GROUP BY B.rsgNome, B.crsNumero ", .orderBy = " ORDER BY B.crsNumero, B.rsgNome", .colunasChave = 2,
     .campos = {{"Contrato:", "Contrato", 0, 10, 4, 60, 150},
                {"Resseguradora/Seguradora: ", "Resseguradora", 1, 240, 4, 152, 320}},
     .grupos = {{-1, 10, "Campo", nullptr}}, .distanciaValor = 285, .tituloResumido = false, .totais = false},
    {.quadro = 354,
     .titulo = "Quadro 84- Capital Adicional - Parcela 1 (CACred1) - Ressegurador",
     .vazio = "Não foram preenchidas informações sobre Quadro 84- Capital Adicional Baseado nos Riscos de Créditos - "
              "Parcela 1 (CAcred1) - Ressegurador",
     .chaves = "B.merDescricao, B.rssCodigo, B.rssNome", .de = DeCapAdiCred1Ress, .tabela = nullptr,
     .groupBy = " GROUP BY B.merDescricao, B.rssCodigo, B.rssNome", .orderBy = " ORDER BY B.merDescricao, B.rssCodigo",
     .colunasChave = 3, .campos = ChavesRessegurador, .grupos = {{-1, 10, "Campo", nullptr}}, .distanciaValor = 600,
     .tituloResumido = false, .totais = true, .rotuloTotais = "Totais"},
    {.quadro = 360,
     .titulo = "Quadro 89- Capital Adicional - Parcela 1 (CACred1) - Ressegurador",
     .vazio = "Não foram preenchidas informações sobre Quadro 89- Capital Adicional Baseado nos Riscos de Créditos - "
              "Parcela 1 (CAcred1) - Ressegurador",
     .chaves = "B.merDescricao, B.rssCodigo, B.rssNome", .de = DeCapAdiCred1Ress, .tabela = nullptr,
     .groupBy = " GROUP BY B.merDescricao, B.rssCodigo, B.rssNome", .orderBy = " ORDER BY B.merDescricao, B.rssCodigo",
     .colunasChave = 3, .campos = ChavesRessegurador, .grupos = {{-1, 10, "Campo", nullptr}}, .distanciaValor = 600,
     .tituloResumido = false, .totais = true, .rotuloTotais = "Totais"},
};
// This compares only the number of entries. Their order has to be kept by hand, because
// CamposQuadro uses the enumerator's value as the index: two swapped entries would still compile
// and print each other's quadro.
static_assert(std::size(Membros) == size_t(TCamposQuadro::Quantidade), "a member for every TCamposQuadro, in its order");

// The name under which MontaCampos looks up a field's values and writes its total: cmpID 12 gives
// ID_12. It has to agree with the column names that come out of the crosstab query.
QString Coluna(int cmpID)
{
    return QStringLiteral("ID_%1").arg(cmpID);
}

// What identifies a row of a block: its key columns.
QString ChaveLinha(const rpt::DataSource &q, const QStringList &campos, int chaves)
{
    QStringList partes;
    for (int i = 0; i < chaves; ++i)
        partes << vek::sql::toText(q.value(campos.at(i)));
    // The separator is a control character that ordinary text does not hold, so keys cannot run
    // into each other: "1" with "23" and "12" with "3" would both be "123" without it.
    return partes.join(QChar(0x1f));
}

} // namespace relcamposquadro_detail

// There is no range check: the argument must be a real member, not Quantidade, which is one past
// the last entry.
const TMembroCamposQuadro &CamposQuadro(TCamposQuadro m)
{
    return relcamposquadro_detail::Membros[static_cast<int>(m)];
}

// Market 2 gives quadro 354 and market 3 quadro 360. Any other market gives null, which the caller
// has to test.
const TMembroCamposQuadro *CapAdiCred1RessDoMercado(int mercado)
{
    if (mercado == 2)
        return &CamposQuadro(TCamposQuadro::CapAdiCred1Ress84);
    if (mercado == 3)
        return &CamposQuadro(TCamposQuadro::CapAdiCred1Ress89);
    return nullptr;
}

// The query has two uses, the caption lines in LinhasCampos and the column list of the crosstab in
// SqlCamposQuadro, so a change to its filter affects both alike. A negative cmpGrupamento, such as
// the -1 of members with a single group, takes the fields of every grouping. Several
// VigenciaCampos rows of one field collapse into one line, placed by the lowest cmpNumero, with
// cmpID deciding ties. The short title falls back to the full one when it is null or empty.
QString SqlLinhasCampos(bool resumido)
{
    return QStringLiteral("SELECT D.cmpID, %1 AS Titulo "
                          "FROM bib_DefCampos D INNER JOIN VigenciaCampos V ON V.cmpID = D.cmpID "
                          "WHERE D.quaID = :quaID AND (:cmpGrupamento < 0 OR D.cmpGrupamento = :cmpGrupamento) "
                          "AND %2 "
                          "GROUP BY D.cmpID ORDER BY MIN(V.cmpNumero), D.cmpID")
        .arg(resumido ? QStringLiteral("COALESCE(NULLIF(D.cmpTituloResumido, ''), D.cmpTitulo)")
                      : QStringLiteral("D.cmpTitulo"),
             CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":mrfMesAno")));
}

// The lines keep the query's order, which becomes their order from top to bottom on the page. The
// result is empty when no field of the group is in force in the month.
std::vector<TLinhaCampo> LinhasCampos(vek::sql::Connection &conexao, int quaID, int grupamento, bool resumido,
                                      QDate mes)
{
    vek::sql::Query q(conexao, SqlLinhasCampos(resumido));
    DefineParametro(q, QStringLiteral("quaID"), quaID, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("cmpGrupamento"), grupamento, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    q.exec();
    std::vector<TLinhaCampo> linhas;
    while (q.next())
        linhas.push_back({int(vek::sql::toInt(q.value(0))), vek::sql::toText(q.value(1))});
    return linhas;
}

QString SqlCamposQuadro(vek::sql::Connection &conexao, const TMembroCamposQuadro &membro, int grupamento, QDate mes)
{
    // These values serve the query that lists the fields. The company is not among them: the
    // finished SQL still holds :entCodigo, which the constructor binds before opening it.
    TParametrosConsultas params;
    AddCrosstabParam(params, QStringLiteral("quaID"), membro.quadro, vek::FieldType::Integer);
    AddCrosstabParam(params, QStringLiteral("cmpGrupamento"), grupamento, vek::FieldType::Integer);
    AddCrosstabParam(params, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    QString sql;
    // A member with a table name has a FROM text with %1 in it, which lets the ceded and accepted
    // movements share one text; the others use theirs as it is. When no crosstab can be built, the
    // empty string returned tells the constructor to leave that group's query closed.
    if (!BuildCrosstabQuery(conexao, QString::fromUtf8(membro.chaves), QStringLiteral("B.cmpID"),
                            QStringLiteral("B.vdrValor"), QStringLiteral("Sum"), SqlLinhasCampos(membro.tituloResumido),
                            membro.tabela ? membro.de.arg(QLatin1String(membro.tabela)) : membro.de,
                            QString::fromUtf8(membro.groupBy),
                            QString::fromUtf8(membro.orderBy), membro.quadro, params, false, false, true, sql))
        return {};
    // Every part of the row caption stays a column of its own.
    return sql.replace(QStringLiteral("as ColunaPivot,"), QStringLiteral(","), Qt::CaseInsensitive);
}

// Does all the reading and lays out the fixed parts of the bands, but not the fields: MontaCampos
// must follow before printing. AbreEntidade comes first, ahead of the queries.
TRptCamposQuadro::TRptCamposQuadro(const TMembroCamposQuadro &membro) : Membro(membro)
{
    namespace d = relcamposquadro_detail;
    lblTitulo->caption = QString::fromUtf8(membro.titulo);
    AbreEntidade();
    for (const TGrupoCamposQuadro &g : membro.grupos) {
        // Exactly one entry is added per group, even an empty one, because MontaCampos pairs
        // Linhas[g] with grupos[g].
        Linhas.push_back(LinhasCampos(*ConexaoBase, membro.quadro, g.grupamento, membro.tituloResumido, Referencia.MesAno));
        auto q = std::make_unique<rpt::QueryDataSource>(ConexaoBase, SqlCamposQuadro(*ConexaoBase, membro, g.grupamento,
                                                                                      Referencia.MesAno));
        if (!q->sql().isEmpty()) {
            DefineParametro(*q, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
            DefineParametro(*q, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
            q->open();
        }
        Consultas.push_back(std::move(q));
    }
    // Has to wait until every group's query has been opened, since it reads them all and fixes the
    // columns of sqlDados.
    Junta();
    qrBasico.dataSource = &sqlDados;

    banDados = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("banDados"), 80);
    banDados->addShape(QStringLiteral("shpDados"), QRectF(0, 0, banDados->width(), 1), rpt::ShapeKind::HorizontalLine);
    for (const TGrupoCamposQuadro &g : membro.grupos)
        if (g.cabecalho)
            RotuloRelatorio(banDados, QStringLiteral("lbl") + QLatin1String(g.nome) + QStringLiteral("s"),
                            QRectF(g.x, 40, 100, 15), QString::fromUtf8(g.cabecalho));
    // Without totals banTotais gets no band, and MontaCampos tests the pointer before adding
    // anything to it.
    if (membro.totais) {
        banTotais = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("banTotais"), 100);
        banTotais->addShape(QStringLiteral("shpTotais"), QRectF(0, 0, banTotais->width(), 1),
                            rpt::ShapeKind::HorizontalLine);
        if (membro.rotuloTotais)
            RotuloRelatorio(banTotais, QStringLiteral("lblTotais"), QRectF(10, 20, 100, 15),
                            QString::fromUtf8(membro.rotuloTotais));
    }
}

// Joins the groups' results side by side, so that one printed row shows all groups of the same
// key. Rows stand in the order in which their key first appears: those of the first open query in
// its own order, then the keys that only later queries bring. With no open query, sqlDados gets
// neither columns nor rows.
void TRptCamposQuadro::Junta()
{
    namespace d = relcamposquadro_detail;
    const int chaves = Membro.colunasChave;
    QStringList campos;
    std::vector<QVariantList> linhas;
    QHash<QString, size_t> porChave;
    for (const auto &q : Consultas) {
        if (!q->isOpen())
            continue;
        const QStringList proprios = q->fieldNames();
        // The key columns are taken once, from the first open query; from the others only the
        // columns after the keys are added.
        if (campos.isEmpty())
            campos = proprios.mid(0, chaves);
        // Where this query's values begin in the merged row. With 4 keys and 3 values from the
        // first group, the second group starts at 7, and its own column 4 goes to 7 + 4 - 4 = 7.
        const qsizetype inicio = campos.size();
        campos << proprios.mid(chaves);
        // Rows already merged get zeros for the new columns, so a key missing from this query
        // prints 0.00 and every row keeps the full width.
        for (QVariantList &l : linhas)
            while (l.size() < campos.size())
                l << 0.0;
        // A block's row goes to the row of the same keys, wherever the query put it.
        for (q->first(); !q->eof(); q->next()) {
            const QString chave = d::ChaveLinha(*q, proprios, chaves);
            auto it = porChave.constFind(chave);
            if (it == porChave.cend()) {
                QVariantList nova;
                for (int i = 0; i < chaves; ++i)
                    nova << q->value(proprios.at(i));
                // A key first met in a later group has zeros for the earlier ones. The row must
                // reach full width here, because the loop below assigns by index.
                while (nova.size() < campos.size())
                    nova << 0.0;
                // The size before push_back is the index the new row is about to get, so these two
                // lines cannot be swapped. The map holds indexes rather than pointers because the
                // vector may move its rows as it grows.
                it = porChave.insert(chave, linhas.size());
                linhas.push_back(nova);
            }
            QVariantList &linha = linhas[*it];
            for (qsizetype i = chaves; i < proprios.size(); ++i)
                linha[inicio + i - chaves] = q->value(proprios.at(i));
        }
    }
    sqlDados.setFields(campos);
    for (const QVariantList &l : linhas)
        sqlDados.appendRow(l);
}

// Needs the merged columns, so it runs after the constructor, and once per report, as each call
// adds its items to the bands again.
void TRptCamposQuadro::MontaCampos(TInsereControlesQR &fabrica, const QFont &fonte)
{
    namespace d = relcamposquadro_detail;
    const QStringList campos = sqlDados.fieldNames();
    for (const TChaveCamposQuadro &c : Membro.campos) {
        const QString nome = QLatin1String(c.nome);
        RotuloRelatorio(banDados, QStringLiteral("lbl") + nome, QRectF(c.x, c.y, c.larguraRotulo, 15),
                        QString::fromUtf8(c.rotulo));
        if (c.coluna < campos.size())
            DadoRelatorio(banDados, QStringLiteral("db") + nome,
                          QRectF(c.x + c.larguraRotulo + 2, c.y, c.larguraDado, 15), &sqlDados, campos.at(c.coluna));
    }
    const QString consulta = QStringLiteral("sqlDados");
    // Gives the source the name by which the total expressions below refer to it, as in
    // SUM(sqlDados.ID_12).
    fabrica.DefineConsulta(consulta, &sqlDados);
    for (size_t g = 0; g < Membro.grupos.size(); ++g) {
        const TGrupoCamposQuadro &grupo = Membro.grupos[g];
        const QString nome = QLatin1String(grupo.nome);
        // In quadro 28 the first group has x 10 and distance 220: captions span 10 to 210 and
        // values are placed at 230. The second group, at 390, has its values at 610.
        const double x = grupo.x, xValor = x + Membro.distanciaValor;
        // The caption ends right before its value.
        const double largura = Membro.distanciaValor - 20;
        // Restarts for each group, so the groups stand next to each other and not one below the
        // other.
        double t = d::TopoLinhas;
        for (const TLinhaCampo &linha : Linhas[g]) {
            const QString id = QString::number(linha.cmpID), coluna = d::Coluna(linha.cmpID);
            const QString rotulo = linha.Titulo + QLatin1Char(':');
            fabrica.InsereLabel(largura, false, banDados->color, x, t, 15, banDados, rotulo, fonte, Qt::AlignRight)->name =
                QStringLiteral("lbl") + nome + id;
            // The column is found by name because its position depends on how many columns the
            // earlier groups brought in.
            fabrica.InsereDBText(&sqlDados, int(campos.indexOf(coluna)), xValor, t, banDados, d::Mascara, fonte,
                                 Qt::AlignRight)
                ->name = QStringLiteral("db") + nome + id;
            if (banTotais) {
                fabrica.InsereLabel(largura, false, banTotais->color, x, t + 20, 15, banTotais, rotulo, fonte, Qt::AlignRight)
                    ->name = QStringLiteral("lblTotal") + nome + id;
                fabrica.InsereExpr(xValor, t + 22, banTotais, d::Mascara,
                                   QStringLiteral("SUM(%1.%2)").arg(consulta, coluna), Qt::AlignRight, fonte)
                    ->name = QStringLiteral("qrx") + nome + id;
            }
            t += d::AlturaLinha;
        }
    }
    // A band holds its last line also when the lines did not make it grow.
    for (rpt::Band *banda : {banDados, banTotais}) {
        if (!banda)
            continue;
        // The height only grows: an item ending at 215 raises the detail band from 80 to 218,
        // while a band with few lines keeps its initial height.
        for (const rpt::Item *it : banda->items())
            banda->height = std::max(banda->height, it->rect.bottom() + 3);
    }
}

void ImprimeCamposQuadro(const TMembroCamposQuadro &membro, bool Preview)
{
    TRptCamposQuadro rel(membro);
    // Tested before any field is placed: with no data the user gets the member's notice and
    // nothing is printed.
    if (rel.Vazio()) {
        AvisoRelatorio(QString::fromUtf8(membro.vazio));
        return;
    }
    TInsereControlesQR fabrica;
    rel.MontaCampos(fabrica, rpt::designFont(QStringLiteral("Arial"), 8));
    rel.Imprime(Preview);
}

// The current market decides what is printed, not quaID: in market 2 a call with 360 still prints
// quadro 354. The argument matters only in a market without such a quadro, where it picks the
// wording of the notice: 360 gives the text of quadro 89, any other value that of quadro 84.
void ImprimeRelCapAdiCred1Ress(bool Preview, int quaID)
{
    if (const TMembroCamposQuadro *membro = CapAdiCred1RessDoMercado(MercadoAtual)) {
        ImprimeCamposQuadro(*membro, Preview);
        return;
    }
    // No quadro of the market to take the lines from: nothing can be printed.
    const TCamposQuadro marcado = quaID == CamposQuadro(TCamposQuadro::CapAdiCred1Ress89).quadro
                                      ? TCamposQuadro::CapAdiCred1Ress89
                                      : TCamposQuadro::CapAdiCred1Ress84;
    AvisoRelatorio(QString::fromUtf8(CamposQuadro(marcado).vazio));
}
