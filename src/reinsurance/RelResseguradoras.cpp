/*
 * Prints the month's reinsurers with their ratings, and the outstanding claims provisions of
 * foreign and of local reinsurers. The first two are banded reports: a main query gives one detail
 * band per reinsurer, and secondary queries are opened again for each one to feed the sub-detail
 * bands. Those secondary queries read the reinsurer's id from the current row of the main query,
 * so they must be reopened before their bands print. The local provisions need no bands of their
 * own and are described as a column list for ImprimeLista.
 */
#include "reinsurance/RelResseguradoras.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"
#include "reinsurance/ProvisoesRessegRegras.h"

namespace rpt = vek::report;

namespace relresseguradoras_detail {

// Distance between two text rows of a band. Items are 15 high, which leaves 2 units between rows.
constexpr double Linha = 17;

// One member of the register's union: the reinsurers of the month joined with
// their kind, or those without kind.
QString MembroResseguradoras(bool comTipo)
{
    // Both halves come from one text so that their columns agree in number and order, as UNION
    // requires. A null :trsTipo lets every kind through the half with kinds. A reinsurer whose
    // code is filled in but absent from TiposResseguradoras fits neither half and doesn't appear.
    // Rows of V_RESSEGURADORAS without a company code are accepted for whichever company is asked
    // for.
    return QStringLiteral(
               "SELECT DISTINCT V1.RSGID AS rsgId, V1.RSGNOME AS rsgNome, V1.RSGCODIGO AS rsgCodigo,\n"
               "  V1.TRSCODIGO AS trsCodigo, V1.RSGPATRIMONIOLIQUIDO AS rsgPatrimonioLiquido,\n"
               "  V1.MOECODIGOPATRIMONIOLIQUIDO AS moeCodigoPatrimonioLiquido, V1.RSGCONSTITUICAO AS rsgConstituicao,\n"
               "  V1.RSGGRUPOEMPRESARIAL AS rsgGrupoEmpresarial, V1.RSGVINCULOACIONARIO AS rsgVinculoAcionario,\n"
               "  P.paisNome AS NomePais, M.moeDescricao, %1 AS Tipo\n"
               "FROM OperacaoResseguradoras O\n"
               "INNER JOIN V_RESSEGURADORAS V1 ON V1.RSGID = O.RSGID\n"
               "  AND (V1.ENTCODIGO IS NULL OR V1.ENTCODIGO = O.ENTCODIGO)\n"
               "LEFT JOIN Paises P ON P.paisID = V1.PAISID\n"
               "LEFT JOIN Moedas M ON M.moeCodigo = V1.MOECODIGOPATRIMONIOLIQUIDO\n"
               "%2"
               "WHERE O.ENTCODIGO = :entCodigo AND O.MRFMESANO = :mrfMesAno%3\n")
        .arg(comTipo ? QStringLiteral("T.trsNome") : QStringLiteral("NULL"),
             comTipo ? QStringLiteral("INNER JOIN TiposResseguradoras T ON T.trsCodigo = V1.TRSCODIGO\n"
                                      "  AND ((T.trsCodigo = :trsTipo AND T.trsCodigo IS NOT NULL) OR :trsTipo IS NULL)\n")
                     : QString(),
             comTipo ? QString() : QStringLiteral(" AND (V1.TRSCODIGO IS NULL OR V1.TRSCODIGO = '')"));
}

// A caption and its value; the items are named prefix + "lbl"/"db" + field.
void Campo(rpt::Band *banda, rpt::DataSource *fonte, const QString &prefixo, const QString &rotulo,
           const QString &campo, double x, double y, double larguraRotulo, double larguraDado,
           const QString &mascara = {}, Qt::Alignment alinhamento = Qt::AlignLeft)
{
    // The value starts 2 units after the caption: at x = 10 with a caption of 45, it stands at 57.
    // A prefix is needed when several bands show the same field, to keep the item names apart.
    RotuloRelatorio(banda, prefixo + QStringLiteral("lbl") + campo, QRectF(x, y, larguraRotulo, 15), rotulo);
    rpt::Item *d = DadoRelatorio(banda, prefixo + QStringLiteral("db") + campo,
                                 QRectF(x + larguraRotulo + 2, y, larguraDado, 15), fonte, campo, mascara);
    d->alignment = alinhamento | Qt::AlignTop;
}

// A value that prints 0,00 when there is none.
rpt::Item *Valor(rpt::Band *banda, const QString &nome, const QRectF &r, rpt::DataSource *fonte, const QString &campo)
{
    // The value is worked out when the item prints, from the row current at that moment. The field
    // name is copied into the function but the source is held by pointer, so the source must last
    // as long as the band.
    rpt::Item *it = banda->addExpression(
        nome, r, [fonte, campo] { return QVariant::fromValue(vek::sql::toDecimal(fonte->value(campo))); },
        QStringLiteral("#,##0.00"));
    it->font = rpt::designFont(QStringLiteral("Arial"), 8);
    it->alignment = Qt::AlignRight | Qt::AlignTop;
    return it;
}

} // namespace relresseguradoras_detail

QString SqlResseguradorasRelat()
{
    namespace d = relresseguradoras_detail;
    // The ordering stands outside the union so that it applies to both halves together. The id
    // after the name gives reinsurers of the same name a fixed order.
    return QStringLiteral("SELECT * FROM (\n%1UNION\n%2) ORDER BY rsgNome, rsgId")
        .arg(d::MembroResseguradoras(true), d::MembroResseguradoras(false));
}

QString SqlRatingResseguradora()
{
    // Ratings are kept by company and month, so all three parameters are needed to pick out one
    // reinsurer's. A reinsurer without ratings simply gives no rows.
    return QStringLiteral("SELECT A.agrNome, R.rarExpedicaoRelatorio, R.rarRating, R.rarModificadores\n"
                          "FROM AgenciasRating A\n"
                          "INNER JOIN ResseguradorasAgenciasRating R ON R.agrID = A.agrID\n"
                          "WHERE R.entCodigo = :entCodigo AND R.mrfMesAno = :mrfMesAno AND R.rsgID = :rsgID\n"
                          "ORDER BY A.agrNome");
}

TfrmRelatRsg::TfrmRelatRsg(bool todos)
    : TodosTipos(todos), sqlResseguradoras(ConexaoBase, SqlResseguradorasRelat()),
      sqlRating(ConexaoBase, SqlRatingResseguradora())
{
    namespace d = relresseguradoras_detail;
    lblTitulo->caption = TodosTipos ? QStringLiteral("Resseguradoras") : QStringLiteral("Resseguradoras Eventuais");
    DefinePaisagem();
    AbreEntidade();
    // The parameters and the Vinculo field are set up before the query is opened.
    DefineParametro(sqlResseguradoras, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlResseguradoras, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    // A null value switches the kind filter off inside the query; otherwise the kind asked for is
    // "E".
    DefineParametro(sqlResseguradoras, QStringLiteral("trsTipo"),
                    TodosTipos ? QVariant() : QVariant(QStringLiteral("E")), vek::FieldType::String);
    // Vinculo is the field printed further down, derived from rsgVinculoAcionario.
    CampoSimNao(sqlResseguradoras, QStringLiteral("Vinculo"), QStringLiteral("rsgVinculoAcionario"));
    sqlResseguradoras.open();
    qrBasico.dataSource = &sqlResseguradoras;

    // Five text rows starting at 6 and 17 apart: the last stands at 74 and ends at 89, within the
    // band's 97 units.
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("QRBand1"), 5 * d::Linha + 12);
    rpt::Band *b = qrbDetalhe;
    rpt::DataSource *f = &sqlResseguradoras;
    b->addShape(QStringLiteral("shpDetalhe"), QRectF(0, 0, b->width(), 1), rpt::ShapeKind::HorizontalLine);
    d::Campo(b, f, {}, QStringLiteral("Código:"), QStringLiteral("rsgCodigo"), 10, 6, 45, 80);
    // An empty code prints as a dash.
    rpt::Item *traco = RotuloRelatorio(b, QStringLiteral("lblCodigoVazio"), QRectF(57, 6, 80, 15),
                                       QStringLiteral("-----"), false);
    // The dash made just above occupies the same place as the code's value, 10 + 45 + 2 = 57, so
    // the two must move together.
    d::Campo(b, f, {}, QStringLiteral("Nome:"), QStringLiteral("rsgNome"), 400, 6, 40, 600);
    b->headingHeight = 6 + d::Linha; // its code and name stand again over ratings continued on the next page
    d::Campo(b, f, {}, QStringLiteral("País de Origem:"), QStringLiteral("NomePais"), 10, 6 + d::Linha, 90, 290);
    d::Campo(b, f, {}, QStringLiteral("Moeda do Patrimônio Líquido:"), QStringLiteral("moeDescricao"), 400,
             6 + d::Linha, 170, 300);
    d::Campo(b, f, {}, QStringLiteral("Data de Constituição:"), QStringLiteral("rsgConstituicao"), 10,
             6 + 2 * d::Linha, 120, 100, QStringLiteral("dd/mm/yyyy"));
    d::Campo(b, f, {}, QStringLiteral("Patrimônio Líquido:"), QStringLiteral("rsgPatrimonioLiquido"), 400,
             6 + 2 * d::Linha, 110, 150, QStringLiteral("#,##0.00"));
    d::Campo(b, f, {}, QStringLiteral("Grupo Empresarial:"), QStringLiteral("rsgGrupoEmpresarial"), 10,
             6 + 3 * d::Linha, 110, 270);
    d::Campo(b, f, {}, QStringLiteral("Vínculo Acionário:"), QStringLiteral("Vinculo"), 400, 6 + 3 * d::Linha, 110,
             60);
    d::Campo(b, f, {}, QStringLiteral("Tipo:"), QStringLiteral("Tipo"), 10, 6 + 4 * d::Linha, 40, 200);
    // Begins 8 units after the kind's value, which ends at 252. Its text depends on the row and is
    // set in beforePrint.
    rpt::Item *tipoAux = RotuloRelatorio(b, QStringLiteral("lblTipoAux"), QRectF(260, 6 + 4 * d::Linha, 120, 15), {},
                                         false);
    // The items are looked up by the names Campo gave them, an empty prefix plus "lbl" or "db" and
    // the field, so renaming the field Tipo means changing these too.
    if (!TodosTipos) {
        // Only the occasional reinsurers: no kind is printed.
        b->item(QStringLiteral("lblTipo"))->caption.clear();
        b->item(QStringLiteral("dbTipo"))->enabled = false;
    }
    // The same items serve every reinsurer, so both are set on each row, including back to hidden
    // or empty; otherwise one reinsurer's state would carry over to the next.
    b->beforePrint = [this, traco, tipoAux](rpt::Band &, bool &) {
        traco->enabled = vek::sql::toText(sqlResseguradoras.value(QStringLiteral("rsgCodigo"))).trimmed().isEmpty();
        // Tipo is null for the rows of the union's half without kind, and these are labelled as
        // insurers. The label stays empty in the list of occasional reinsurers, where no kind is
        // shown.
        tipoAux->caption = TodosTipos && sqlResseguradoras.value(QStringLiteral("Tipo")).isNull()
                               ? QStringLiteral("Seguradora")
                               : QString();
    };

    qrbRating = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbRating"), d::Linha + 2);
    qrbRating->dataSource = &sqlRating;
    // The ratings are fetched again before the rows of each reinsurer. The query is closed first,
    // then given the rsgId of the current main row and reopened; skipping this would leave the
    // ratings of the reinsurer before.
    qrbRating->beforeRows = [this](rpt::Band &) {
        sqlRating.close();
        DefineParametro(sqlRating, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(sqlRating, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
        DefineParametro(sqlRating, QStringLiteral("rsgID"), sqlResseguradoras.value(QStringLiteral("rsgId")),
                        vek::FieldType::Integer);
        sqlRating.open();
    };
    rpt::DataSource *r = &sqlRating;
    d::Campo(qrbRating, r, {}, QStringLiteral("Nome da Agência:"), QStringLiteral("agrNome"), 30, 2, 100, 200);
    d::Campo(qrbRating, r, {}, QStringLiteral("Expedição do Relatório:"), QStringLiteral("rarExpedicaoRelatorio"),
             340, 2, 135, 70, QStringLiteral("dd/mm/yyyy"));
    d::Campo(qrbRating, r, {}, QStringLiteral("Rating:"), QStringLiteral("rarRating"), 560, 2, 45, 80);
    d::Campo(qrbRating, r, {}, QStringLiteral("Modificadores:"), QStringLiteral("rarModificadores"), 700, 2, 85,
             150);
}

TfrmRelatRsg::~TfrmRelatRsg()
{
    sqlResseguradoras.close();
}

// Both guarantee queries share the same text and differ only in the prcTipo they receive in
// AbreGarantias. They are not opened here, because they depend on the reinsurer being printed.
TfrmRelatProvSinistros::TfrmRelatProvSinistros()
    : sqlProvSinistros(ConexaoBase, SqlProvisoesEstrangeiras()), sqlGarantiaDeposito(ConexaoBase, SqlGarantias()),
      sqlGarantiaCarta(ConexaoBase, SqlGarantias())
{
    namespace d = relresseguradoras_detail;
    lblTitulo->caption = QStringLiteral("Provisão de Sinistros - Resseguradoras Estrangeira");
    AbreEntidade();
    DefineParametro(sqlProvSinistros, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(sqlProvSinistros, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
    // Total is not a column of the query: it adds the brackets of the current row as decimals,
    // which avoids binary rounding of the cents. It is defined before the query opens and follows
    // FaixasProvisao, so a new bracket enters the sum without a change here.
    sqlProvSinistros.addCalculatedField(
        QStringLiteral("Total"),
        [](const rpt::DataSource &ds) -> QVariant {
            vek::text::Decimal total;
            for (const TFaixaProvisao &f : FaixasProvisao)
                total += vek::sql::toDecimal(ds.value(QLatin1String(f.Campo)));
            return QVariant::fromValue(total);
        },
        vek::FieldType::Float);
    sqlProvSinistros.open();
    qrBasico.dataSource = &sqlProvSinistros;

    // One caption per entry of FaixasProvisao, in the same order. The loop below indexes this
    // array by position, so a bracket added there needs its caption here.
    const char *const rotulos[] = {"até 30:", "31 a 60:", "61 a 90:", "91 a 120:", "121 a 180:", "Acima de 180:"};
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("QRBand1"), 5 * d::Linha + 12);
    rpt::Band *b = qrbDetalhe;
    rpt::DataSource *f = &sqlProvSinistros;
    b->addShape(QStringLiteral("shpDetalhe"), QRectF(0, 0, b->width(), 1), rpt::ShapeKind::HorizontalLine);
    d::Campo(b, f, {}, QStringLiteral("Resseguradora: "), QStringLiteral("NOMERESSEGURADORA"), 0, 6, 88, 600);
    b->headingHeight = 6 + d::Linha; // its name stands again over guarantees continued on the next page
    RotuloRelatorio(b, QStringLiteral("lblSemGarantia"), QRectF(0, 6 + d::Linha, 200, 15),
                    QStringLiteral("Sem Garantia (dias)"));
    // Each amount's column holds 13 digits; a gap parts it from the next one.
    const double largura = 98, passo = 102, yRotulo = 6 + 2 * d::Linha, yValor = 6 + 3 * d::Linha;
    // Counts the columns already placed. Brackets start at 0, 102, 204 and so on; after the loop i
    // equals the number of brackets, which puts Total in the next free column, at 612 for six of
    // them.
    int i = 0;
    for (const TFaixaProvisao &faixa : FaixasProvisao) {
        const QString campo = QLatin1String(faixa.Campo);
        rpt::Item *t = RotuloRelatorio(b, QStringLiteral("lbl") + campo, QRectF(i * passo, yRotulo, largura, 15),
                                       QString::fromUtf8(rotulos[i]));
        t->alignment = Qt::AlignRight | Qt::AlignTop;
        // Valor is used rather than Campo so that an empty bracket still shows a figure.
        d::Valor(b, QStringLiteral("db") + campo, QRectF(i * passo, yValor, largura, 15), f, campo);
        ++i;
    }
    rpt::Item *t = RotuloRelatorio(b, QStringLiteral("lblTotal"), QRectF(i * passo, yRotulo, largura, 15),
                                   QStringLiteral("Total:"));
    t->alignment = Qt::AlignRight | Qt::AlignTop;
    // Reads the calculated field through the same path as the brackets, so it gets the same format
    // and alignment.
    d::Valor(b, QStringLiteral("dbTotal"), QRectF(i * passo, yValor, largura, 15), f, QStringLiteral("Total"));
    const double yGarantia = 6 + 4 * d::Linha;
    RotuloRelatorio(b, QStringLiteral("lblCartasCredito"), QRectF(0, yGarantia, 160, 15),
                    QStringLiteral("Garantia - Carta de Crédito: "));
    d::Valor(b, QStringLiteral("dbCartasCredito"), QRectF(162, yGarantia, 100, 15), f, QStringLiteral("CartasCredito"));
    RotuloRelatorio(b, QStringLiteral("lblDepositos"), QRectF(320, yGarantia, 130, 15),
                    QStringLiteral("Garantia - Depósito: "));
    d::Valor(b, QStringLiteral("dbDepositos"), QRectF(452, yGarantia, 100, 15), f, QStringLiteral("Depositos"));
    // Opens both guarantee queries while the main query stands on this reinsurer, ahead of the two
    // sub-detail bands that list their rows.
    b->beforePrint = [this](rpt::Band &, bool &) { AbreGarantias(); };

    // The deposits (three rows each), then the letters of credit (five rows),
    // each under its caption when there is one.
    qrbDepositos = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbDepositos"), 3 * d::Linha + 4);
    qrbDepositos->dataSource = &sqlGarantiaDeposito;
    RotuloRelatorio(qrbDepositos->addHeader(QStringLiteral("qrbDepositosTitulo"), d::Linha + 2),
                    QStringLiteral("lblTituloDepositos"), QRectF(10, 2, 300, 15), QStringLiteral("Garantia - Depósitos"));
    // Two text rows more than a deposit: the number of the letter, and the line with its issue and
    // due dates.
    qrbCartas = qrBasico.addBand(rpt::BandType::SubDetail, QStringLiteral("qrbCartas"), 5 * d::Linha + 4);
    qrbCartas->dataSource = &sqlGarantiaCarta;
    RotuloRelatorio(qrbCartas->addHeader(QStringLiteral("qrbCartasTitulo"), d::Linha + 2),
                    QStringLiteral("lblTituloCartas"), QRectF(10, 2, 300, 15),
                    QStringLiteral("Garantia - Cartas de Crédito"));
    // Both bands are filled by one loop, since bank, branch, amount and currency are common to
    // them. The prefixes "dep" and "car" tell apart the items made for the same fields.
    for (auto [banda, fonte, prefixo] : {std::tuple(qrbDepositos, &sqlGarantiaDeposito, QStringLiteral("dep")),
                                         std::tuple(qrbCartas, &sqlGarantiaCarta, QStringLiteral("car"))}) {
        // y moves down one row at a time, so the optional rows push the rest along. A deposit has
        // its bank at 2, branch at 19 and amount at 36; a letter of credit has its number at 2,
        // bank at 19, branch at 36, dates at 53 and amount at 70.
        double y = 2;
        if (banda == qrbCartas) {
            d::Campo(banda, fonte, prefixo, QStringLiteral("Número da Carta de Crédito:"), QStringLiteral("prcVinculo"),
                     30, y, 150, 200);
            y += d::Linha;
        }
        d::Campo(banda, fonte, prefixo, QStringLiteral("Banco Garantidor:"), QStringLiteral("bncNome"), 30, y, 100, 250);
        d::Campo(banda, fonte, prefixo, QStringLiteral("Número do Banco:"), QStringLiteral("bncNumero"), 400, y, 115,
                 100);
        y += d::Linha;
        d::Campo(banda, fonte, prefixo, QStringLiteral("Agência:"), QStringLiteral("prcAgencia"), 30, y, 100, 250);
        d::Campo(banda, fonte, prefixo, QStringLiteral("Número da Agência:"), QStringLiteral("prcAgenciaNumero"), 400,
                 y, 115, 100);
        if (banda == qrbCartas) {
            y += d::Linha;
            d::Campo(banda, fonte, prefixo, QStringLiteral("Emissão:"), QStringLiteral("prcEmissao"), 30, y, 100, 100,
                     QStringLiteral("dd/mm/yyyy"));
            d::Campo(banda, fonte, prefixo, QStringLiteral("Vencimento:"), QStringLiteral("prcVencimento"), 400, y, 115,
                     100, QStringLiteral("dd/mm/yyyy"));
        }
        y += d::Linha;
        d::Campo(banda, fonte, prefixo, QStringLiteral("Valor:"), QStringLiteral("prcValor"), 30, y, 100, 100,
                 QStringLiteral("#,##0.00"), Qt::AlignRight);
        d::Campo(banda, fonte, prefixo, QStringLiteral("Moeda:"), QStringLiteral("moeSimbolo"), 400, y, 115, 100);
    }
}

void TfrmRelatProvSinistros::AbreGarantias()
{
    // "D" selects the deposits and "C" the letters of credit. The main query must stand on the
    // reinsurer wanted, since its RSGID is read here. Each query is closed before its parameters
    // change, so the next opening fetches new rows.
    for (auto [q, tipo] : {std::pair(&sqlGarantiaDeposito, "D"), std::pair(&sqlGarantiaCarta, "C")}) {
        q->close();
        DefineParametro(*q, QStringLiteral("ENTCODIGO"), EmpresaAtual, vek::FieldType::String);
        DefineParametro(*q, QStringLiteral("MRFMESANO"), MesAnoAtual, vek::FieldType::DateTime);
        DefineParametro(*q, QStringLiteral("RSGID"), sqlProvSinistros.value(QStringLiteral("RSGID")),
                        vek::FieldType::Integer);
        DefineParametro(*q, QStringLiteral("prcTipo"), QString::fromLatin1(tipo), vek::FieldType::String);
        q->open();
    }
}

const TRelatorioLista &ProvSinistrosLocais()
{
    // A bracket not filled prints 0,00.
    static const TRelatorioLista lista = [] {
        // Two lists are built from the same brackets: one of selected columns with nulls turned
        // into zero, one of the arguments for EXACTADD.
        QString faixas, total;
        for (const TFaixaProvisao &f : FaixasProvisao) {
            // The leading comma lets the list follow P.RSSNOME directly in the SELECT below.
            faixas += QStringLiteral(", IFNULL(P.%1, 0) AS %1").arg(QLatin1String(f.Campo));
            // Here the comma goes only between entries, because the list fills the parentheses of
            // a function call.
            total += (total.isEmpty() ? QString() : QStringLiteral(", ")) + QStringLiteral("P.%1").arg(QLatin1String(f.Campo));
        }
        // Matched to FaixasProvisao by position, as the loop below takes one heading per bracket.
        const char *const titulos[] = {"até 31 dias", "31 a 60", "61 a 90", "91 a 120", "121 a 180", "Acima de 180"};
        std::vector<TColunaRelatorio> colunas = {{"Resseguradora", "RSSNOME", 0, 300}};
        // The first bracket starts 5 units after the reinsurer's name, which ends at 300. Columns
        // are 100 wide and 105 apart, so six brackets run from 305 to 930 and Total stands at 935,
        // ending at 1040.
        double x = 305;
        int i = 0;
        for (const TFaixaProvisao &f : FaixasProvisao) {
            colunas.push_back({titulos[i++], f.Campo, x, 100, Qt::AlignRight, "#,##0.00"});
            x += 105;
        }
        colunas.push_back({"Total", "Total", x, 105, Qt::AlignRight, "#,##0.00"});
        // The query of the local provisions is wrapped as P, so the brackets can be defaulted and
        // totalled without changing its text. The aliases repeat the field names, which is how the
        // columns above find their values.
        return TRelatorioLista{
            QStringLiteral("Provisão de Sinistros - Resseguradoras Locais"),
            // The line's total as decimals: six brackets of 13 digits keep their cents.
            QStringLiteral("SELECT P.ENTCODIGO, P.MRFMESANO, P.RSGID, P.RSSNOME%1, EXACTADD(%2) AS Total\nFROM (%3) P\n"
                           "ORDER BY P.RSSNOME, P.RSGID")
                .arg(faixas, total, SqlProvisoesLocais()),
            colunas,
            QStringLiteral("Não foram preenchidas informações sobre Provisão de Sinistros - Resseguradoras Locais."),
            true,
        };
    }();
    // The list is built on the first call and kept for the rest of the program, so the reference
    // returned stays valid for callers.
    return lista;
}

void ImprimeRelatRsg(bool TodosTipos, bool Preview)
{
    TfrmRelatRsg rel(TodosTipos);
    ImprimeSeHouverDados(rel, Preview,
                         QStringLiteral("Não foram preenchidas informações sobre ") + rel.lblTitulo->caption
                             + QLatin1Char('.'));
}

void ImprimeRelatProvSinistros(bool Preview)
{
    TfrmRelatProvSinistros rel;
    ImprimeSeHouverDados(rel, Preview,
                         QStringLiteral("Não foram preenchidas informações sobre Provisão de Sinistros - "
                                        "Resseguradoras Estrangeira."));
}

void ImprimeRelatProvSinistrosLoc(bool Preview)
{
    // Unlike the two functions above, this one makes no report object itself: the list description
    // is all it passes on.
    ImprimeLista(ProvSinistrosLocais(), Preview);
}
