/*
 * Splits a report into parts by the situation of its rows and gives each part its title and, if
 * asked, its own page numbers. The constructor hangs two hooks on the report: the one before
 * printing takes the state back to the first row, the one on the page header detects a change of
 * part and writes title and number. Both share SituacaoAtual and PaginaAtual. The rows have to
 * arrive ordered by situation, for which OrdemSituacao gives the SQL.
 */
#include "frame/RelatSituacao.h"

#include "frame/RelatLista.h"
#include "platform/sql/Values.h"

namespace rpt = vek::report;

QString TTitulosSituacao::Titulo(const QString &situacao) const
{
    const QString s = situacao.trimmed().toUpper();
    if (s == QLatin1String("N"))
        return novos;
    if (s == QLatin1String("B"))
        return bloqueados;
    return outros;
}

QString OrdemSituacao(const QString &coluna)
{
    // The column itself is the second key, so that other values, say 'C' and 'D', which both score
    // 2, come in unbroken runs.
    return QStringLiteral("CASE UPPER(%1) WHEN 'N' THEN 0 WHEN 'B' THEN 1 ELSE 2 END, %1").arg(coluna);
}

TPartesSituacao::TPartesSituacao(TfrmRelat &rel, const QString &campo, TTitulosSituacao titulos,
                                 TNumeracaoPartes numeracao, double alturaCabecalho, rpt::Item *rotulo)
    : rel_(rel), campo_(campo), titulos_(std::move(titulos)), numeracao_(numeracao),
      rotulo_(rotulo ? rotulo : rel.lblTitulo)
{
    qrgSituacao = rel.qrBasico.addGroup(QStringLiteral("qrgSituacao"), alturaCabecalho, campo);
    qrgSituacao->forceNewPage = true;

    // Every run (the preview, then the printing) starts on the first row.
    auto antes = rel.qrBasico.beforePrint;
    // The lambda holds this, so the object has to live as long as the report can run. A hook set
    // earlier is copied and still called first.
    rel.qrBasico.beforePrint = [this, antes](rpt::Report &r) {
        if (antes)
            antes(r);
        PaginaAtual = 0;
        AoAbrir();
    };
    auto cabecalho = rel.qrbHeader->beforePrint;
    rel.qrbHeader->beforePrint = [this, cabecalho](rpt::Band &b, bool &imprime) {
        if (cabecalho)
            cabecalho(b, imprime);
        Cabecalho();
    };
}

QString TPartesSituacao::SituacaoLinha() const
{
    rpt::DataSource *ds = rel_.qrBasico.dataSource;
    if (!ds)
        return {};
    return vek::sql::toText(ds->value(campo_)).trimmed().toUpper();
}

void TPartesSituacao::AoAbrir()
{
    rpt::DataSource *ds = rel_.qrBasico.dataSource;
    SituacaoAtual = ds && !ds->isEmpty() ? SituacaoLinha() : QString();
}

void TPartesSituacao::Cabecalho()
{
    // The page header prints with the row that opens the page current: the
    // first row of a new part resets the count before its page is numbered.
    const QString situacao = SituacaoLinha();
    // With three pages of 'N' and then one of 'B', PorParte numbers 1, 2, 3, 1 and Continua counts
    // 1, 2, 3, 4. 'C' followed by 'D' also restarts the count under PorParte, though both print
    // the title outros.
    if (situacao != SituacaoAtual) {
        SituacaoAtual = situacao;
        if (numeracao_ == TNumeracaoPartes::PorParte)
            PaginaAtual = 0;
    }
    ++PaginaAtual;
    if (numeracao_ == TNumeracaoPartes::PorParte)
        rel_.qrBasico.setPageNumber(PaginaAtual);
    rotulo_->caption = titulos_.Titulo(SituacaoAtual);
}

rpt::Band *TPartesSituacao::Rodape(double altura)
{
    // The height counts only on the call that creates the band: Totais asks for 22 but takes a
    // footer made earlier as it is.
    if (!qrbRodapeSituacao)
        qrbRodapeSituacao = qrgSituacao->addFooter(QStringLiteral("qrbRodapeSituacao"), altura);
    return qrbRodapeSituacao;
}

rpt::Band *TPartesSituacao::Grupo(const QString &campo, double alturaCabecalho)
{
    qrgGrupo = rel_.qrBasico.addGroup(QStringLiteral("qrgGrupo"), alturaCabecalho, campo);
    return qrgGrupo;
}

void TPartesSituacao::Totais(const QString &campo, const QRectF &coluna, const QString &mascara)
{
    auto total = [&](rpt::Band *rodape, const QString &sufixo, const QString &texto) {
        rodape->addShape(QStringLiteral("shp") + sufixo, QRectF(coluna.left(), 1, coluna.width(), 2),
                         rpt::ShapeKind::HorizontalLine);
        rpt::Item *l = RotuloRelatorio(rodape, QStringLiteral("lbl") + sufixo, QRectF(coluna.left() - 125, 4, 120, 15),
                                       texto);
        l->alignment = Qt::AlignRight | Qt::AlignTop;
        rpt::Item *s = rodape->addAggregate(QStringLiteral("qrx") + sufixo, QRectF(coluna.left(), 4, coluna.width(), 15),
                                            rpt::Aggregate::Sum, campo, mascara);
        s->font = rpt::designFont(QStringLiteral("Arial"), 8, true);
        s->alignment = Qt::AlignRight | Qt::AlignTop;
    };
    // Group totals need Grupo to have been called first; without it only the Total Geral is added.
    if (qrgGrupo) {
        if (!qrbRodapeGrupo)
            qrbRodapeGrupo = qrgGrupo->addFooter(QStringLiteral("qrbRodapeGrupo"), 22);
        total(qrbRodapeGrupo, QStringLiteral("TotalGrupo"), QStringLiteral("Total do Grupo"));
    }
    total(Rodape(22), QStringLiteral("TotalGeral"), QStringLiteral("Total Geral"));
}
