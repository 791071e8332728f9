/*
 * Builds the registration window's tree reports on one band layout and prints them. Each Imprime
 * function loads its tree for EmpresaAtual and MesAnoAtual, Linhas turns it into tab-indented
 * text, and the TfrmRelArvore constructor splits that text into the rows of sqlLinhas. The band's
 * beforePrint then turns each row's level back into an indent while printing.
 */
#include "registry/RelOrganogramas.h"

#include "frame/Global.h"
#include "platform/report/Layout.h"

TfrmRelArvore::TfrmRelArvore(const QString &titulo, const QStringList &linhas)
{
    namespace rpt = vek::report;
    lblTitulo->caption = titulo;
    AbreEntidade();

    sqlLinhas.setFields({QStringLiteral("Nivel"), QStringLiteral("Texto")},
                        {vek::FieldType::Integer, vek::FieldType::String});
    for (const QString &linha : linhas) {
        // The leading tabs become the level and are cut from the text: two tabs followed by
        // "Filial" give the row (2, "Filial").
        int nivel = 0;
        while (nivel < linha.size() && linha.at(nivel) == QLatin1Char('\t'))
            ++nivel;
        sqlLinhas.appendRow({nivel, linha.mid(nivel)});
    }
    qrBasico.dataSource = &sqlLinhas;

    // Exactly 250 lines still print in 8 points; the 251st switches the whole tree to 6, and the
    // row height follows the font.
    const QFont fonte = rpt::designFont(QStringLiteral("Arial"), linhas.size() > LimiteLinhas ? 6 : 8);
    const double altura = rpt::lineHeight(fonte);
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), altura);
    const double largura = qrbDetalhe->width();
    QRRichText1 = qrbDetalhe->addDataText(QStringLiteral("QRRichText1"), QRectF(0, 0, largura, altura), &sqlLinhas,
                                          QStringLiteral("Texto"));
    QRRichText1->font = fonte;
    QRRichText1->wordWrap = true;
    QRRichText1->autoStretch = true;
    // Each level starts one tab stop further right; a long line wraps inside what is left.
    qrbDetalhe->beforePrint = [this, largura, altura](rpt::Band &, bool &) {
        // Level 3 starts at 3 * 48 = 144 units. The cap at half the band width keeps room for the
        // text of very deep nodes.
        const double recuo = qMin(sqlLinhas.value(QStringLiteral("Nivel")).toInt() * TabulacaoUnidades, largura / 2);
        QRRichText1->rect = QRectF(recuo, 0, largura - recuo, altura);
    };
}

namespace relorganogramas_detail {

QStringList Linhas(const std::optional<TNoArvore> &arvore)
{
    // An absent tree becomes an empty list, so the detail band gets no rows.
    return arvore ? LinhasArvore(*arvore) : QStringList();
}

} // namespace relorganogramas_detail

void ImprimeRelacionamentosOrg(int tipoOrganograma, const QString &titulo, bool Preview)
{
    TfrmRelRelacionamentosOrg rel(
        titulo, relorganogramas_detail::Linhas(CarregaOrganograma(*ConexaoBase, EmpresaAtual, MesAnoAtual, tipoOrganograma)));
    rel.Imprime(Preview);
}

void ImprimeOrgParticipada(const QString &titulo, bool Preview)
{
    TfrmRelOrgParticipada rel(titulo, relorganogramas_detail::Linhas(CarregaArvoreParticipacoes(
                                          *ConexaoBase, EmpresaAtual, MesAnoAtual, ArvoreParticipadas)));
    rel.Imprime(Preview);
}

void ImprimeOrgAcionista(const QString &titulo, bool Preview)
{
    TfrmRelOrgAcionista rel(titulo, relorganogramas_detail::Linhas(CarregaArvoreParticipacoes(
                                        *ConexaoBase, EmpresaAtual, MesAnoAtual, ArvoreAcionistas)));
    rel.Imprime(Preview);
}
