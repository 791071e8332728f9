/*
 * Turns a table row describing a list into a laid-out report and prints it, or reacts when its
 * query has no row. ImprimeLista drives the path: MontaLista constructs the report with its
 * parameters bound, adds the calculated fields, opens the query and then adds the bands, after
 * which ImprimeSeHouverDados chooses between ReageVazio and Imprime. Titles, values, sums and grid
 * lines meet because they all take their positions from the same column table, in the units of the
 * page. Reports built by hand can use the same label, value and empty-check helpers without the
 * table.
 */
#include "frame/RelatLista.h"

#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/sql/Values.h"

#include <algorithm>
#include <string_view>

namespace rpt = vek::report;

QString SimNao(const QVariant &valor)
{
    return vek::sql::toBool(valor) ? QStringLiteral("Sim") : QStringLiteral("Não");
}

void CampoSimNao(rpt::RowsDataSource &fonte, const QString &nome, const QString &coluna)
{
    // The lambda runs when the field is read, after this call has returned, so it holds its own
    // copy of the column name and not a reference.
    fonte.addCalculatedField(nome, [coluna](const rpt::DataSource &ds) -> QVariant { return SimNao(ds.value(coluna)); });
}

// The converter is a plain function pointer, so a lambda passed here must capture nothing.
void CampoTexto(rpt::RowsDataSource &fonte, const QString &nome, const QString &coluna, QString (*texto)(const QString &))
{
    fonte.addCalculatedField(nome, [coluna, texto](const rpt::DataSource &ds) -> QVariant {
        return texto(vek::sql::toText(ds.value(coluna)));
    });
}

// A report without a data source counts as having no data. Under CabecalhoEDados a report with no
// data but with a company row is not empty, so its page still prints.
bool RelatorioVazio(TfrmRelat &rel, TTesteVazio teste)
{
    const bool semDados = !rel.qrBasico.dataSource || rel.qrBasico.dataSource->isEmpty();
    if (!semDados || teste == TTesteVazio::Dados)
        return semDados;
    // The header's row is the one its texts read (LigaCabecalho may have moved them).
    rpt::DataSource *cabecalho = rel.lblEntNome->dataSource ? rel.lblEntNome->dataSource : &rel.sqlEntidade;
    return cabecalho->isEmpty();
}

// Only Fixa and Simples use the text. An empty text silences Fixa, while Simples calls
// AvisoRelatorio even then.
void ReageVazio(const TfrmRelat &rel, TReacaoVazio reacao, const QString &texto)
{
    switch (reacao) {
    case TReacaoVazio::Fixa:
        if (!texto.isEmpty())
            AvisoRelatorio(texto);
        break;
    case TReacaoVazio::TituloSobre:
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações sobre o ") + rel.lblTitulo->caption
                       + QLatin1Char('.'));
        break;
    case TReacaoVazio::TituloPara:
        AvisoRelatorio(QStringLiteral("Não foram preenchidas informações para o ") + rel.lblTitulo->caption
                       + QLatin1Char('.'));
        break;
    case TReacaoVazio::Simples:
        AvisoRelatorio(texto, TTipoAviso::Mensagem);
        break;
    case TReacaoVazio::Silenciosa:
        break;
    }
}

void ImprimeSeHouverDados(TfrmRelat &rel, bool Preview, TReacaoVazio reacao, const QString &texto, TTesteVazio teste)
{
    if (RelatorioVazio(rel, teste)) {
        ReageVazio(rel, reacao, texto);
        return;
    }
    rel.Imprime(Preview);
}

// Passing a string as third argument picks this form, which tests only the data and never the
// header row.
void ImprimeSeHouverDados(TfrmRelat &rel, bool Preview, const QString &mensagem)
{
    ImprimeSeHouverDados(rel, Preview, TReacaoVazio::Fixa, mensagem);
}

rpt::Item *RotuloRelatorio(rpt::Band *banda, const QString &nome, const QRectF &r, const QString &texto, bool negrito)
{
    rpt::Item *it = banda->addLabel(nome, r, texto);
    it->font = rpt::designFont(QStringLiteral("Arial"), 8, negrito);
    return it;
}

rpt::Item *DadoRelatorio(rpt::Band *banda, const QString &nome, const QRectF &r, rpt::DataSource *fonte,
                         const QString &campo, const QString &mascara)
{
    rpt::Item *it = banda->addDataText(nome, r, fonte, campo, mascara);
    it->font = rpt::designFont(QStringLiteral("Arial"), 8);
    return it;
}

void CamposRelatorio(rpt::Band *banda, rpt::DataSource *fonte, std::initializer_list<TCampoRelatorio> campos)
{
    for (const TCampoRelatorio &c : campos) {
        const QString campo = QLatin1String(c.campo);
        // The items can be named apart from the field, as when one field stands twice on a band;
        // the value still reads campo. Field names are taken as Latin-1 and so should be plain
        // ASCII, while captions and masks are UTF-8 and may carry accents.
        const QString nome = c.nome ? QLatin1String(c.nome) : campo;
        RotuloRelatorio(banda, QStringLiteral("lbl") + nome, QRectF(c.x, c.y, c.larguraRotulo, 15),
                        QString::fromUtf8(c.rotulo));
        // The value starts 2 units after the caption: with x 10 and a caption 80 wide, it starts
        // at 92.
        DadoRelatorio(banda, QStringLiteral("db") + nome, QRectF(c.x + c.larguraRotulo + 2, c.y, c.larguraDado, 15),
                      fonte, campo, c.mascara ? QString::fromUtf8(c.mascara) : QString());
    }
}

namespace relatlista_detail {

// The lines of the tallest column title.
int LinhasTitulos(const std::vector<TColunaRelatorio> &colunas)
{
    std::ptrdiff_t linhas = 1;
    for (const TColunaRelatorio &c : colunas) {
        const std::string_view titulo(c.titulo);
        // Lines are breaks plus one, so "Valor\nAtualizado" gives 2. The title must not be null;
        // an untitled column has an empty string.
        linhas = std::max(linhas, std::count(titulo.begin(), titulo.end(), '\n') + 1);
    }
    return int(linhas);
}

} // namespace relatlista_detail

void ColunasRelatorio(rpt::Band *titulos, rpt::Band *detalhe, rpt::DataSource *fonte,
                      const std::vector<TColunaRelatorio> &colunas)
{
    // Every title gets the height of the tallest one and is aligned to the top, so one-line titles
    // start level with two-line ones.
    const double altura = 15 * relatlista_detail::LinhasTitulos(colunas);
    for (const TColunaRelatorio &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        rpt::Item *t = RotuloRelatorio(titulos, QStringLiteral("lbl") + campo, QRectF(c.x, 4, c.largura, altura),
                                       QString::fromUtf8(c.titulo));
        t->alignment = c.alinhamento | Qt::AlignTop;
        rpt::Item *d = DadoRelatorio(detalhe, QStringLiteral("db") + campo, QRectF(c.x, 2, c.largura, 15), fonte, campo,
                                     c.mascara ? QString::fromUtf8(c.mascara) : QString());
        d->alignment = c.alinhamento | Qt::AlignTop;
    }
}

// The query is left closed, so that calculated fields can be added before AbreDados.
TRelDadosMes::TRelDadosMes(const QString &titulo, const QString &sql, bool paisagem) : qryDados(ConexaoBase, sql)
{
    lblTitulo->caption = titulo;
    // Landscape comes before any band of the list is added, because DefineLista and DefineResumo
    // fix their lines and boxes from the band width they find when they run.
    if (paisagem)
        DefinePaisagem();
    AbreEntidade();
    // Both parameters come from the report's own Referencia, not from the reference current at the
    // time.
    DefineParametro(qryDados, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(qryDados, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
}

void TRelDadosMes::AbreDados()
{
    // A query that fails raises here, before the report is given the source.
    qryDados.open();
    qrBasico.dataSource = &qryDados;
}

// A second call adds another band, and qrbDetalhe then points to the newest.
rpt::Band *TRelDadosMes::Detalhe(double altura)
{
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), altura);
    return qrbDetalhe;
}

void TRelDadosMes::DefineLista(const std::vector<TColunaRelatorio> &colunas, bool grade)
{
    const double altura = 15 * relatlista_detail::LinhasTitulos(colunas);
    // Each title line takes 15 units and the rest is margin: one line gives a band of 24, two
    // lines give 39.
    qrbTitulos = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbTitulos"), altura + 9);
    Detalhe(19);
    if (grade) {
        // A box from a titled column up to the next one, the last to the end
        // of the page; each border halfway between the two columns, and
        // under it a rule through the line.
        std::vector<double> bordas;
        double fim = 0;
        for (const TColunaRelatorio &c : colunas) {
            if (*c.titulo || bordas.empty())
                bordas.push_back(bordas.empty() ? 0 : (fim + c.x) / 2);
            // Untitled columns move the end too, so the next border falls after them. Columns at 0
            // (50 wide), 60 (40 wide, untitled) and 110 give borders at 0 and (100 + 110) / 2 =
            // 105. This needs the columns in order from left to right.
            fim = c.x + c.largura;
        }
        bordas.push_back(qrbTitulos->width());
        for (size_t i = 0; i + 1 < bordas.size(); ++i) {
            rpt::Item *caixa = qrbTitulos->addShape(QStringLiteral("shpTitulo%1").arg(i),
                                                    QRectF(bordas[i], 1, bordas[i + 1] - bordas[i], altura + 5),
                                                    rpt::ShapeKind::Rectangle);
            caixa->brush = QBrush(QColor(Qt::lightGray));
            // The left edge gets no rule. The others are 1 unit wide and centred on the border, so
            // 105 is drawn from 104.5 to 105.5.
            if (i > 0)
                qrbDetalhe->addShape(QStringLiteral("shpColuna%1").arg(i), QRectF(bordas[i] - 0.5, 0, 1, qrbDetalhe->height),
                                     rpt::ShapeKind::VerticalLine);
        }
    }
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, altura + 5, qrbTitulos->width(), 2),
                         rpt::ShapeKind::HorizontalLine);
    ColunasRelatorio(qrbTitulos, qrbDetalhe, &qryDados, colunas);
}

void TRelDadosMes::DefineResumo(const std::vector<TColunaRelatorio> &colunas, const QString &rotulo,
                                const std::vector<const char *> &somas, const QString &mascara)
{
    qrbResumo = qrBasico.addBand(rpt::BandType::Summary, QStringLiteral("qrbResumo"), 24);
    qrbResumo->addShape(QStringLiteral("shpResumo"), QRectF(0, 1, qrbResumo->width(), 2), rpt::ShapeKind::HorizontalLine);
    double primeira = qrbResumo->width();
    for (const char *soma : somas) {
        // Names are compared by their text, not by pointer, so the sums may use separate literals.
        // A name missing from the columns raises, as there would be no position for its sum.
        const auto c = std::find_if(colunas.cbegin(), colunas.cend(),
                                    [soma](const TColunaRelatorio &c) { return qstrcmp(c.campo, soma) == 0; });
        if (c == colunas.cend())
            throw vek::Exception(QStringLiteral("A coluna somada %1 não está na lista.").arg(QLatin1String(soma)));
        const QString campo = QLatin1String(c->campo);
        rpt::Item *t = qrbResumo->addAggregate(QStringLiteral("qrx") + campo, QRectF(c->x, 5, c->largura, 15),
                                               rpt::Aggregate::Sum, campo, mascara, &qryDados);
        t->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
        t->alignment = c->alinhamento | Qt::AlignTop;
        primeira = std::min(primeira, c->x);
    }
    // The caption ends 4 units before the leftmost sum, whatever the order of the sums: with that
    // sum at 200 it is 196 wide. It is never narrower than 60, and without sums it takes nearly
    // the whole band.
    if (!rotulo.isEmpty())
        RotuloRelatorio(qrbResumo, QStringLiteral("lblResumo"), QRectF(0, 5, std::max(primeira - 4, 60.0), 15), rotulo);
}

std::unique_ptr<TRelDadosMes> MontaLista(const TRelatorioLista &lista)
{
    auto rel = std::make_unique<TRelDadosMes>(lista.titulo, lista.sql, lista.paisagem);
    // The calculated fields are added before the query opens, and the columns of the list can then
    // name them like fields of the statement.
    for (const TCalculoLista &c : lista.calculos) {
        const QString nome = QLatin1String(c.nome), coluna = QLatin1String(c.coluna);
        if (c.texto)
            CampoTexto(rel->qryDados, nome, coluna, c.texto);
        else
            CampoSimNao(rel->qryDados, nome, coluna);
    }
    rel->AbreDados();
    rel->DefineLista(lista.colunas, lista.grade);
    if (lista.resumo.rotulo || !lista.resumo.somas.empty())
        rel->DefineResumo(lista.colunas, QString::fromUtf8(lista.resumo.rotulo ? lista.resumo.rotulo : ""),
                          lista.resumo.somas, QString::fromUtf8(lista.resumo.mascara));
    return rel;
}

void ImprimeLista(const TRelatorioLista &lista, bool Preview)
{
    // The report is held here until printing is over, since its bands read the query it owns;
    // Imprime returns only when the preview is closed.
    const std::unique_ptr<TRelDadosMes> rel = MontaLista(lista);
    ImprimeSeHouverDados(*rel, Preview, lista.reacao, lista.vazio);
}
