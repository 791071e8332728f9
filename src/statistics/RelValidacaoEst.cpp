/*
 * Builds and previews the printed table of validation errors from one array of columns. The
 * constructor derives the title boxes, cell frames, data cells and data fields from that array and
 * hooks two callbacks. The first rebuilds the rows from the caller's list before a rendering, and
 * the second fits the height of a row to its wrapped texts before the row is printed. The list is
 * held by reference and read again at each rendering, so it must outlive the report.
 */
#include "statistics/RelValidacaoEst.h"

#include "frame/Global.h"
#include "platform/report/Layout.h"

namespace relvalidacaoest_detail {

namespace rpt = vek::report;

struct TColunaRelEst {
    // Name of the text item in the detail band. Without its first three letters it is also the
    // data field and the ending of the frame and title names, so a rename here changes all of
    // them.
    const char *celula;
    const char *titulo;
    // Columns are placed side by side by adding these up: the first starts at 0, the second at 87,
    // the third at 87 + 157 = 244.
    double largura;
};
// Widths of 1047 units, the landscape page less its margins.
constexpr TColunaRelEst ColunasRelEst[] = {
    {"lblCritica", "Crítica", 87},         {"lblTextoEsq", "Texto Esquerdo", 157},
    {"lblValorEsq", "Vlr.Esquerdo", 85},   {"lblOperador", "Operador", 84},
    {"lblValorDir", "Vlr.Direito", 103},   {"lblTextoDir", "Texto Direito", 179},
    {"lblJustificativa", "Justificativa", 348},
};
// Index into ColunasRelEst. AjustaLinha measures the columns from 1 up to this one, exclusive, so
// it has to follow any reordering of the array.
constexpr int ColunaJustificativa = 6;
constexpr double Folga = 2;            // between a cell's frame and its text
constexpr double AlturaCelula = 45;    // 12 mm: the justification is cut there
constexpr double AlturaMinima = AlturaCelula + 2 * Folga;
constexpr double TopoTitulos = 84;
constexpr double AlturaTitulos = 22;

const QString QuebraLinha = QStringLiteral("\r\n");

QString campo(int coluna)
{
    // "lblCritica" gives "Critica". The item names are plain ASCII, so reading them as Latin-1
    // loses nothing.
    return QString::fromLatin1(ColunasRelEst[coluna].celula).mid(3);
}

} // namespace relvalidacaoest_detail

TrptRelValidacaoEst::TrptRelValidacaoEst(const est::TListaErrosEst &lista) : lista_(lista)
{
    namespace d = relvalidacaoest_detail;
    namespace rpt = vek::report;
    qrBasico.page.bottomMargin = 10;
    DefinePaisagem();
    lblTitulo->caption = QStringLiteral("Relatório de Validação dos Dados Estatísticos");
    for (rpt::Item *it : {lblEmpresa, lblEntCodigoPrinc, lblEntNome, lblRef})
        it->font.setBold(true);
    AbreEntidade();
    // Read when the item prints, not when the report is built.
    lblEntCodigoPrinc->onPrint = [](rpt::Item &, QString &texto) { texto = CodigoEmpresaAtual; };
    // Meant for the login of who prints; nothing ties it to data.
    lblEntCodigo->enabled = false;

    // The fields take the order of the columns, and qrBasicoBeforePrint has to supply its values
    // in that same order.
    QStringList campos;
    for (int c = 0; c < int(std::size(d::ColunasRelEst)); ++c)
        campos << d::campo(c);
    linhas_.setFields(campos);
    qrBasico.dataSource = &linhas_;
    qrBasico.printIfEmpty = false;
    qrBasico.beforePrint = [this](rpt::Report &) { qrBasicoBeforePrint(); };

    QRBand1 = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("QRBand1"), d::AlturaMinima);
    double x = 0;
    for (int c = 0; c < int(std::size(d::ColunasRelEst)); ++c) {
        const d::TColunaRelEst &col = d::ColunasRelEst[c];
        const QString nome = QLatin1String(col.celula);
        rpt::Item *titulo = qrbHeader->addShape(QStringLiteral("shpTit") + d::campo(c),
                                                QRectF(x, d::TopoTitulos, col.largura, d::AlturaTitulos),
                                                rpt::ShapeKind::Rectangle);
        titulo->brush = QBrush(QColor(Qt::lightGray));
        rpt::Item *rotulo = qrbHeader->addLabel(QStringLiteral("lblTit") + d::campo(c),
                                                QRectF(x + d::Folga, d::TopoTitulos + 4, col.largura - 2 * d::Folga, 15),
                                                QString::fromUtf8(col.titulo));
        rotulo->font = rpt::designFont(QStringLiteral("Arial"), 9, true);
        rotulo->alignment = Qt::AlignHCenter | Qt::AlignTop;

        // The frame takes the full column width and the text sits 2 units inside it: the first
        // column has a frame of 87 and a text of 83.
        QRBand1->addShape(QStringLiteral("shp") + d::campo(c), QRectF(x, 0, col.largura, d::AlturaMinima),
                          rpt::ShapeKind::Rectangle);
        rpt::Item *celula = QRBand1->addDataText(
            nome, QRectF(x + d::Folga, d::Folga, col.largura - 2 * d::Folga, d::AlturaCelula), &linhas_, d::campo(c));
        celula->font = rpt::designFont(QStringLiteral("Arial"), 6);
        celula->wordWrap = true;
        if (c == 0) {
            celula->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
            celula->alignment = Qt::AlignHCenter | Qt::AlignTop;
        }
        x += col.largura;
    }
    QRBand1->beforePrint = [this](rpt::Band &banda, bool &) { AjustaLinha(banda); };
}

QString TrptRelValidacaoEst::BuscaTroca(const QString &texto, QChar procurado, const QString &troca)
{
    // Works on a copy, since replace changes the string it is called on and the caller's text must
    // stay as it was.
    return QString(texto).replace(procurado, troca);
}

void TrptRelValidacaoEst::qrBasicoBeforePrint()
{
    namespace d = relvalidacaoest_detail;
    // Emptied first, because a second rendering of the same report would otherwise list each error
    // twice.
    linhas_.clearRows();
    for (const est::TErroEst &e : lista_) {
        bool inteiro = false;
        // A check number that reads as an integer is printed without padding: rule 5825 with "09"
        // gives "5825.9", while "9a" is printed as it stands.
        const qlonglong numero = e.Critica.trimmed().toLongLong(&inteiro);
        // One value per column, in the order of ColunasRelEst. The text of the file line is
        // repeated under both operand texts, and a "|" in the justification becomes a line break
        // on paper.
        linhas_.appendRow({QString::number(e.RegID) + QLatin1Char('.') + (inteiro ? QString::number(numero) : e.Critica),
                           e.TextoEsq + d::QuebraLinha + e.Linha + d::QuebraLinha, e.ValorEsq, e.Operador, e.ValorDir,
                           e.TextoDir + d::QuebraLinha + e.Linha + d::QuebraLinha,
                           BuscaTroca(e.Justificativa, QLatin1Char('|'), d::QuebraLinha)});
    }
}

// The row grows with the texts of the columns between the number and the
// justification; the frames follow it. The justification keeps its height.
void TrptRelValidacaoEst::AjustaLinha(vek::report::Band &banda)
{
    namespace d = relvalidacaoest_detail;
    namespace rpt = vek::report;
    // Starting from the minimum keeps room for the 45 units of the justification even when the
    // other texts are short.
    double altura = d::AlturaMinima;
    for (int c = 1; c < d::ColunaJustificativa; ++c) {
        rpt::Item *celula = banda.item(QLatin1String(d::ColunasRelEst[c].celula));
        const QString texto = linhas_.displayText(d::campo(c));
        const double linhas = double(rpt::wrapText(celula->font, texto, celula->rect.width()).size());
        // The tallest column decides. With a line height of 10, six wrapped lines ask for 6 * 10 +
        // 4 = 64 and raise the row above its minimum of 49, while four lines ask for 44 and leave
        // it there.
        altura = std::max(altura, linhas * rpt::lineHeight(celula->font) + 2 * d::Folga);
    }
    banda.height = altura;
    for (int c = 0; c < int(std::size(d::ColunasRelEst)); ++c) {
        // The frames have no height of their own to keep: each must match the band, or the boxes
        // of one row would end at different heights.
        banda.item(QStringLiteral("shp") + d::campo(c))->rect.setHeight(altura);
        if (c != d::ColunaJustificativa)
            banda.item(QLatin1String(d::ColunasRelEst[c].celula))->rect.setHeight(altura - 2 * d::Folga);
    }
}

void ImprimeRelValidacaoEst(const est::TListaErrosEst &lista)
{
    if (lista.isEmpty())
        return;
    // The report is local and its callbacks hold its address, so they are valid only until this
    // function returns.
    TrptRelValidacaoEst rel(lista);
    rel.Imprime(true);
}
