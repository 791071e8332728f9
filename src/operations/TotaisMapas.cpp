/*
 * Computes a table of stored values by line of business and field, with column totals, and shows
 * it in a modal grid. One shared FROM and WHERE text yields both the fields that become crosstab
 * columns and the rows that name them, so columns and headings cover the same fields.
 * MontaTotaisMapas runs the crosstab, matches the headings to its columns by field id, and turns
 * the result into texts. The window only places those texts in cells, and has to be filled before
 * it is shown.
 */
#include "operations/TotaisMapas.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/KERVOGrid.h"
#include "frame/Principal.h"
#include "frame/RelatUtilU.h"
#include "frame/Vigencia.h"
#include "frame/kstrgrid.h"
#include "platform/report/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSqlRecord>

namespace totaismapas_detail {

// Gives the quadro numbers as text for an SQL IN list, "16,17,18" and so on.
QString ListaQuadros()
{
    QStringList ids;
    for (int q : QuadrosTotaisMapas())
        ids << QString::number(q);
    return ids.join(QLatin1Char(','));
}

// The fields of the totalled quadros in force in the month, by quadro and number.
QString CamposVigentes(const QString &colunas)
{
    // The three texts go in with one arg call, which replaces the markers in a single pass, so a
    // percent sign inside an inserted text is not taken for a marker. The parameter :mrfMesAno
    // stays in the statement, and whoever runs it has to bind it.
    return QStringLiteral("SELECT %1 FROM bib_DefCampos B INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
                          "INNER JOIN Quadros Q ON Q.QUAID = B.quaID "
                          "WHERE B.quaID IN (%2) AND %3 ORDER BY B.quaID, VC.cmpNumero")
        .arg(colunas, ListaQuadros(), CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno")));
}

// A column's heading from the heading rows (first field the text, second the id).
QString Cabecalho(const QString &coluna, vek::report::DataSource &titulos)
{
    // A caption equal to the column's own name is taken as "no heading found" and becomes an empty
    // text, so that a raw column name is not shown as a title.
    const QString texto = CrosstabColumnCaption(coluna, titulos);
    return texto == coluna ? QString() : texto;
}

} // namespace totaismapas_detail

const QList<int> &QuadrosTotaisMapas()
{
    static const QList<int> quadros{16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 45, 46, 133, 157, 158, 206};
    return quadros;
}

QString SqlColunasTotaisMapas()
{
    return totaismapas_detail::CamposVigentes(QStringLiteral("B.cmpID, B.cmpTitulo"));
}

QString SqlTituloTotaisMapas()
{
    return totaismapas_detail::CamposVigentes(QStringLiteral("Q.QUANUM, B.cmpID, B.CMPTITULO"));
}

QString SqlCrosstabTotaisMapas(vek::sql::Connection &conexao, QDate mes)
{
    // The month is handed over here because the statement that lists the columns already refers to
    // :mrfMesAno while the crosstab is being built. The finished text still needs its own month
    // and company bound.
    TParametrosConsultas params;
    AddCrosstabParam(params, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    QString sql;
    // Company and month are filtered inside the joined subselect, not in the outer WHERE. There
    // they would drop the lines without values, which the LEFT JOIN is meant to keep as rows. The
    // grouping is by group code and name, the same two parts that form the row's label.
    BuildCrosstabQuery(conexao, QStringLiteral("R.graCodigo || ' - ' || R.ramNome"), QStringLiteral("B.cmpId"),
                       QStringLiteral("B.vdrValor"), QStringLiteral("Sum"), SqlColunasTotaisMapas(),
                       QStringLiteral("FROM RamosSeguros R LEFT JOIN (SELECT V.vdrValor, V.ramCodigo, V.cmpId, "
                                      "V.graCodigo FROM ValoresMovRamos V WHERE V.entCodigo = :entCodigo "
                                      "AND V.mrfMesAno = :mrfMesAno) B "
                                      "ON B.ramCodigo = R.ramCodigo AND B.graCodigo = R.graCodigo WHERE ")
                           + CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"),
                                             QStringLiteral(":mrfMesAno")),
                       QStringLiteral(" GROUP BY R.graCodigo, R.ramNome"), QStringLiteral(" ORDER BY R.graCodigo, R.ramNome"),
                       0, params, false, false, true, sql);
    return sql;
}

void CabecalhosTotaisMapas(const QStringList &colunas, vek::report::DataSource &titulos, QStringList &quadros,
                           QStringList &campos)
{
    using totaismapas_detail::Cabecalho;
    // The number and the title, each before the field's id, as the lookup takes them.
    vek::report::RowsDataSource numeros({QStringLiteral("QUANUM"), QStringLiteral("cmpID")});
    vek::report::RowsDataSource nomes({QStringLiteral("CMPTITULO"), QStringLiteral("cmpID")});
    // The heading rows are walked once and split into two lookup tables, since the caption lookup
    // takes the text from the first field and the id from the second.
    for (titulos.first(); !titulos.eof(); titulos.next()) {
        const QVariant id = titulos.value(QStringLiteral("cmpID"));
        numeros.appendRow({titulos.value(QStringLiteral("QUANUM")), id});
        nomes.appendRow({titulos.value(QStringLiteral("CMPTITULO")), id});
    }
    for (const QString &coluna : colunas) {
        QString numero = Cabecalho(coluna, numeros);
        // "Q51" and "51" both end as "Quadro 51". A column without a heading still adds an entry
        // to both lists, so their positions keep matching those of colunas.
        if (numero.startsWith(QLatin1Char('Q'), Qt::CaseInsensitive))
            numero.remove(0, 1);
        quadros << QStringLiteral("Quadro ") + numero;
        campos << Cabecalho(coluna, nomes);
    }
}

QString FormataTotalMapas(double valor)
{
    return vek::text::formatFloat(QStringLiteral("#,##0.00"), valor);
}

QString FormataTotalMapas(const vek::text::Decimal &valor)
{
    return vek::text::formatDecimal(QStringLiteral("#,##0.00"), valor);
}

TTabelaTotaisMapas MontaTotaisMapas(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    using namespace totaismapas_detail;
    TTabelaTotaisMapas t;
    const QString sql = SqlCrosstabTotaisMapas(conexao, mes);
    if (sql.isEmpty())
        return t; // no field in force: no column
    // Opened before the headings are looked up, with the same month as the crosstab; another month
    // could leave columns without a heading.
    vek::report::QueryDataSource sqlTitulo(&conexao, SqlTituloTotaisMapas());
    sqlTitulo.params().set(QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    sqlTitulo.open();

    vek::sql::Query q(conexao, sql);
    q.bind(QStringLiteral("mrfMesAno"), mes);
    q.bind(QStringLiteral("entCodigo"), empresa);
    q.exec();
    const QSqlRecord r = q.record();
    // Field 0 of the result is the line's label, so the values are fields 1 to colunas and field c
    // adds to totais[c - 1].
    const int colunas = r.count() - 1;
    QStringList nomes;
    for (int c = 1; c <= colunas; ++c)
        nomes << r.fieldName(c);
    CabecalhosTotaisMapas(nomes, sqlTitulo, t.Quadros, t.Titulos);
    QList<vek::text::Decimal> totais(colunas);
    while (q.next()) {
        t.Rotulos << q.value(0).toString();
        QStringList linha;
        for (int c = 1; c <= colunas; ++c) {
            const QVariant v = q.value(c);
            const vek::text::Decimal valor = vek::sql::toDecimal(v);
            totais[c - 1] += valor;
            // A missing value is shown as an empty cell, which keeps it distinct from a stored
            // zero, shown as "0,00".
            linha << (v.isNull() ? QString() : FormataTotalMapas(valor));
        }
        t.Valores << linha;
    }
    // Runs over the columns and not the rows, so the totals have one entry per value column even
    // when no line came back.
    for (const vek::text::Decimal &v : std::as_const(totais))
        t.Totais << FormataTotalMapas(v);
    return t;
}

// --- the window ----------------------------------------------------------------------------

TfrmTotaisMapas::TfrmTotaisMapas(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmTotaisMapas"));
    setWindowTitle(QStringLiteral("Totais"));
    AllowResize = true;
    lblTotais = new QLabel(QStringLiteral("Totais por Ramos de Operação:"), this);
    lblTotais->setObjectName(QStringLiteral("lblTotais"));
    lblTotais->move(8, 8);
    KervoStringGridEx1 = new TKervoStringGridEx(this);
    KervoStringGridEx1->setObjectName(QStringLiteral("KervoStringGridEx1"));
    KervoStringGridEx1->move(8, 32);
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("&Sair"), QStringLiteral("Fecha a janela"));
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
    // Titles and the header centred, the lines on the left, the values on the right.
    KervoStringGridEx1->OnGetCellProps = [](TKStringGrid *, int col, int row, TKCellProperties &p) {
        // Row 0 is tested first, so the top left cell is centred like the other titles although it
        // lies in column 0.
        p.Alignment = row == 0 ? taCenter : col == 0 ? taLeftJustify : taRightJustify;
    };
    resize(760, 480);
}

void TfrmTotaisMapas::AdicionaColuna(const QString &cabecalho)
{
    TKGridColumn *c = KervoStringGridEx1->Columns().Add();
    c->SetCaption(cabecalho);
    c->SetAlignment(taCenter);
    // A starting width; PreencheGrade sets the label column to 260 and adjusts the value columns
    // to their figures at the end.
    c->SetWidth(140);
}

void TfrmTotaisMapas::PreencheGrade()
{
    const TTabelaTotaisMapas t = MontaTotaisMapas(*ConexaoBase, EmpresaAtual, MesAnoAtual);
    TKervoStringGridEx *g = KervoStringGridEx1;
    // Columns are appended one by one below, so without this a second call would add them again
    // after the old ones.
    g->Columns().Clear();
    AdicionaColuna(QStringLiteral("Quadro"));
    g->Columns().GetItem(0)->SetWidth(260);
    for (const QString &q : t.Quadros)
        AdicionaColuna(q);
    const int linhas = int(t.Rotulos.size());
    // One extra row for the field titles and one for the totals: with 3 lines there are 5 rows,
    // titles in row 0, lines in 1 to 3 and "TOTAIS" in 4. An empty table still gets the label
    // column and these two rows.
    g->SetRowCount(linhas + 2);
    g->SetFixedCols(1);
    g->SetFixedRows(2);
    g->SetCell(0, 0, QStringLiteral("Grupo de Ramos / Ramos de Seguro"));
    for (int c = 0; c < t.Titulos.size(); ++c)
        g->SetCell(c + 1, 0, t.Titulos[c]);
    for (int l = 0; l < linhas; ++l) {
        g->SetCell(0, l + 1, t.Rotulos[l]);
        // Column 0 holds the labels, so value c goes to grid column c + 1, here and in the title
        // and total rows.
        for (int c = 0; c < t.Valores[l].size(); ++c)
            g->SetCell(c + 1, l + 1, t.Valores[l][c]);
    }
    g->SetCell(0, linhas + 1, QStringLiteral("TOTAIS"));
    for (int c = 0; c < t.Totais.size(); ++c)
        g->SetCell(c + 1, linhas + 1, t.Totais[c]);
    // Each column of values as wide as its widest figure on one line.
    for (int c = 0; c < t.Totais.size(); ++c)
        g->AlargaParaNumeros(c + 1);
}

void TfrmTotaisMapas::resizeEvent(QResizeEvent *e)
{
    TFormVEK::resizeEvent(e);
    // The grid starts at (8, 32), so 16 leaves a margin of 8 on both sides and 72 leaves 40 below
    // it for the button. At 760 by 480 it measures 744 by 408.
    KervoStringGridEx1->resize(width() - 16, height() - 72);
    btnSair->move(width() - btnSair->width() - 8, height() - btnSair->height() - 8);
}

void AbreTotaisMapas()
{
    // Released when it closes, also when filling it fails.
    TfrmTotaisMapas frm(JanelaPrincipal());
    // Filled before it appears, so an error in the queries reaches the caller without an empty
    // window showing first.
    frm.PreencheGrade();
    vek::ui::execDialog(&frm);
}
