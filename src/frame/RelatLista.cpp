#include "frame/RelatLista.h"

#include "frame/Global.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

QString SimNao(const QVariant &valor)
{
    return vek::sql::toBool(valor) ? QStringLiteral("Sim") : QStringLiteral("Não");
}

void CampoSimNao(rpt::RowsDataSource &fonte, const QString &nome, const QString &coluna)
{
    fonte.addCalculatedField(nome, [coluna](const rpt::DataSource &ds) -> QVariant { return SimNao(ds.value(coluna)); });
}

void CampoTexto(rpt::RowsDataSource &fonte, const QString &nome, const QString &coluna, QString (*texto)(const QString &))
{
    fonte.addCalculatedField(nome, [coluna, texto](const rpt::DataSource &ds) -> QVariant {
        return texto(vek::sql::toText(ds.value(coluna)));
    });
}

void ImprimeSeHouverDados(TfrmRelat &rel, bool Preview, const QString &mensagem)
{
    if (!rel.qrBasico.dataSource || rel.qrBasico.dataSource->isEmpty()) {
        if (!mensagem.isEmpty())
            AvisoRelatorio(mensagem);
        return;
    }
    rel.Imprime(Preview);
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
        RotuloRelatorio(banda, QStringLiteral("lbl") + campo, QRectF(c.x, c.y, c.larguraRotulo, 15),
                        QString::fromUtf8(c.rotulo));
        DadoRelatorio(banda, QStringLiteral("db") + campo, QRectF(c.x + c.larguraRotulo + 2, c.y, c.larguraDado, 15),
                      fonte, campo, c.mascara ? QString::fromUtf8(c.mascara) : QString());
    }
}

void ColunasRelatorio(rpt::Band *titulos, rpt::Band *detalhe, rpt::DataSource *fonte,
                      const std::vector<TColunaRelatorio> &colunas)
{
    for (const TColunaRelatorio &c : colunas) {
        const QString campo = QLatin1String(c.campo);
        rpt::Item *t = RotuloRelatorio(titulos, QStringLiteral("lbl") + campo, QRectF(c.x, 4, c.largura, 15),
                                       QString::fromUtf8(c.titulo));
        t->alignment = c.alinhamento | Qt::AlignTop;
        rpt::Item *d = DadoRelatorio(detalhe, QStringLiteral("db") + campo, QRectF(c.x, 2, c.largura, 15), fonte, campo,
                                     c.mascara ? QString::fromUtf8(c.mascara) : QString());
        d->alignment = c.alinhamento | Qt::AlignTop;
    }
}

TRelDadosMes::TRelDadosMes(const QString &titulo, const QString &sql, bool paisagem) : qryDados(ConexaoBase, sql)
{
    lblTitulo->caption = titulo;
    if (paisagem)
        DefinePaisagem();
    AbreEntidade();
    DefineParametro(qryDados, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(qryDados, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::DateTime);
}

void TRelDadosMes::AbreDados()
{
    qryDados.open();
    qrBasico.dataSource = &qryDados;
}

rpt::Band *TRelDadosMes::Detalhe(double altura)
{
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), altura);
    return qrbDetalhe;
}

void TRelDadosMes::DefineLista(const std::vector<TColunaRelatorio> &colunas)
{
    qrbTitulos = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbTitulos"), 24);
    qrbTitulos->addShape(QStringLiteral("shpTitulos"), QRectF(0, 20, qrbTitulos->width(), 2),
                         rpt::ShapeKind::HorizontalLine);
    Detalhe(19);
    ColunasRelatorio(qrbTitulos, qrbDetalhe, &qryDados, colunas);
}

std::unique_ptr<TRelDadosMes> MontaLista(const TRelatorioLista &lista)
{
    auto rel = std::make_unique<TRelDadosMes>(lista.titulo, lista.sql, lista.paisagem);
    for (const TCalculoLista &c : lista.calculos) {
        const QString nome = QLatin1String(c.nome), coluna = QLatin1String(c.coluna);
        if (c.texto)
            CampoTexto(rel->qryDados, nome, coluna, c.texto);
        else
            CampoSimNao(rel->qryDados, nome, coluna);
    }
    rel->AbreDados();
    rel->DefineLista(lista.colunas);
    return rel;
}

void ImprimeLista(const TRelatorioLista &lista, bool Preview)
{
    const std::unique_ptr<TRelDadosMes> rel = MontaLista(lista);
    ImprimeSeHouverDados(*rel, Preview, lista.vazio);
}
