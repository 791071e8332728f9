/*
 * Builds, opens and prints the account list described by one TMembroCatalogo. The constructor lays
 * out the bands and sets the line statement; AbreCabecalho then settles QuaId and the header row,
 * and AbreLinhas binds QuaId and opens the lines, so the header must come first. Subclasses step
 * in between to change the statement, Numero or QuaId. During printing the detail band's handler
 * prepares the value and may hide the line, while the title's handler advances the shared
 * Contador.
 */
#include "reports/RelCatalogo.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/RelatLista.h"
#include "operations/BalancoRegras.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

namespace rpt = vek::report;

namespace relcatalogo_detail {

// Columns of a portrait page: the titles at the left, the values at the right.
constexpr double XTitulo = 10, LarguraTitulo = 540, XValor = 560, LarguraValor = 148, AlturaLinha = 17;

} // namespace relcatalogo_detail

QString TituloCatalogo(const TMembroCatalogo &membro, QDate mes)
{
    // Year and month are compared as one yyyymm number: with tituloDesde 200012, November 2000
    // gives 200011 and takes the earlier title, December 2000 gives 200012 and takes the current
    // one.
    if (membro.tituloAnterior && mes.year() * 100 + mes.month() < membro.tituloDesde)
        return QString::fromUtf8(membro.tituloAnterior);
    return QString::fromUtf8(membro.titulo);
}

QString ValorRotuloCatalogo(const QVariant &valor)
{
    // Only null becomes dashes; a stored zero is formatted as a number.
    if (vek::sql::isNull(valor))
        return QStringLiteral("-----");
    return vek::text::formatFloat(QStringLiteral("###,###,###,##0.00"), vek::sql::toDouble(valor));
}

QString SqlLinhasCatalogo(const TMembroCatalogo &membro)
{
    // The table and its key column are the member's constants; every value is bound.
    const QString chave = membro.chave ? QStringLiteral(" AND V.%1 = :chave").arg(QLatin1String(membro.chave)) : QString();
    // The company, month and key tests stand in the LEFT JOIN's ON and not in the WHERE, so a
    // field without a value still returns a row, with a null vdrValor. A value table with several
    // rows for the same field, company and month needs a chave that picks one, or the line
    // repeats.
    return QStringLiteral("SELECT B.cmpID, B.cmpNome, B.cmpTitulo, B.cmpFormatacao, V.vdrValor, VC.cmpNumero "
                          "FROM bib_DefCampos B INNER JOIN VigenciaCampos VC ON VC.cmpID = B.cmpID "
                          "LEFT JOIN %1 V ON V.cmpID = B.cmpID AND V.entCodigo = :entCodigo "
                          "AND V.mrfMesAno = :mrfMesAno%2 "
                          "WHERE B.quaID = :quaId AND %3 "
                          "ORDER BY VC.cmpNumero")
        .arg(QLatin1String(membro.tabela), chave,
             CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno")));
}

TRptCatalogo::TRptCatalogo(const TMembroCatalogo &membro) : Membro(membro), sqlLinhas(ConexaoBase)
{
    namespace d = relcatalogo_detail;
    lblTitulo->caption = TituloCatalogo(membro, Referencia.MesAno);
    sqlLinhas.setSql(SqlLinhasCatalogo(membro));
    qrBasico.dataSource = &sqlLinhas;
    // Both numbering fields are reset before a run, so printing the same object again does not
    // continue from the last count.
    qrBasico.beforePrint = [this](rpt::Report &) {
        Contador = 0;
        ultimaChaveReinicio_ = QVariant();
    };

    qrbColunas = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbColunas"), 22);
    lblColunaTitulos = RotuloRelatorio(qrbColunas, QStringLiteral("lblColunaTitulos"), QRectF(d::XTitulo, 3, 300, 15),
                                       QString::fromUtf8(membro.colunaTitulos));
    lblColunaValores = RotuloRelatorio(qrbColunas, QStringLiteral("lblColunaValores"),
                                       QRectF(d::XValor, 3, d::LarguraValor, 15), QString::fromUtf8(membro.colunaValores));
    lblColunaValores->alignment = Qt::AlignRight | Qt::AlignTop;
    qrbColunas->addShape(QStringLiteral("shpColunas"), QRectF(0, 20, qrbColunas->width(), 1), rpt::ShapeKind::HorizontalLine);

    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), d::AlturaLinha);
    dbcmpTitulo = DadoRelatorio(qrbDetalhe, QStringLiteral("dbcmpTitulo"), QRectF(d::XTitulo, 1, d::LarguraTitulo, 15),
                                &sqlLinhas, QStringLiteral("cmpTitulo"));
    // A title that prints is numbered; a line without title is not.
    dbcmpTitulo->onPrint = [this](rpt::Item &item, QString &texto) {
        texto = TituloNumerado(++Contador, texto);
        AplicaFormatacao(quint8(vek::sql::toInt(sqlLinhas.value(QStringLiteral("cmpFormatacao")))), &item);
    };

    const QRectF valor(d::XValor, 1, d::LarguraValor, 15);
    // Only the items of the chosen way are created; the others stay null, and the band's handler
    // below tells the two ways apart by lblValor.
    if (membro.valor == TValorCatalogo::Rotulo) {
        lblValor = RotuloRelatorio(qrbDetalhe, QStringLiteral("lblValor"), valor, QString(), false);
        lblValor->alignment = Qt::AlignRight | Qt::AlignTop;
    } else {
        // The value comes before the dash: printing a value clears the dash.
        dbvdrValor = DadoRelatorio(qrbDetalhe, QStringLiteral("dbvdrValor"), valor, &sqlLinhas, QStringLiteral("vdrValor"),
                                   QStringLiteral("#,##0.00"));
        dbvdrValor->alignment = Qt::AlignRight | Qt::AlignTop;
        dbvdrValor->onPrint = [this](rpt::Item &, QString &) { lblTraco->caption.clear(); };
        lblTraco = RotuloRelatorio(qrbDetalhe, QStringLiteral("lblTraco"), valor, QString(), false);
        lblTraco->alignment = Qt::AlignRight | Qt::AlignTop;
    }
    qrbDetalhe->beforePrint = [this](rpt::Band &, bool &imprime) {
        if (Membro.reinicio) {
            const QVariant chave = sqlLinhas.value(QLatin1String(Membro.reinicio));
            if (chave != ultimaChaveReinicio_)
                Contador = 0;
            ultimaChaveReinicio_ = chave;
        }
        if (lblValor) {
            lblValor->caption = ValorRotuloCatalogo(sqlLinhas.value(QStringLiteral("vdrValor")));
        } else {
            // The dash is put back for each record because a value printed on an earlier line has
            // cleared it.
            lblTraco->caption = QStringLiteral("-----");
            imprime = !vek::sql::toText(sqlLinhas.value(QStringLiteral("cmpTitulo"))).isEmpty();
        }
    };
}

void TRptCatalogo::Abre()
{
    AbreCabecalho();
    AbreLinhas();
}

void TRptCatalogo::AbreCabecalho()
{
    if (Membro.cabecalho == TCabecalhoCatalogo::Empresa) {
        QuaId = Membro.quadro;
        AbreEntidade();
        return;
    }
    // A number already set by a subclass is kept, as TRptResultadoPeriodo needs for its model's
    // number.
    if (Numero.isEmpty())
        Numero = QString::fromUtf8(Membro.numero);
    // The quadro must be listed for the market; its months are not asked.
    QuaId = BuscaIdQuadro(*ConexaoBase, Numero.startsWith(QLatin1Char('Q')) ? Numero.mid(1) : Numero, Referencia.Mercado);
    // With QuaId 0 the header stays unopened, and AbreLinhas then reads nothing.
    if (QuaId)
        AbreEntidade();
}

void TRptCatalogo::AbreLinhas()
{
    // The company form passes this check, so its lines are read even when the company row is
    // missing.
    if (Membro.cabecalho == TCabecalhoCatalogo::Quadro && (!QuaId || sqlEntidade.isEmpty()))
        return;
    DefineParametro(sqlLinhas, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(sqlLinhas, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
    DefineParametro(sqlLinhas, QStringLiteral("chave"), ValorChave, vek::FieldType::Unknown);
    // QuaId is bound only now, so a subclass can still change it after AbreCabecalho.
    DefineParametro(sqlLinhas, QStringLiteral("quaId"), QuaId, vek::FieldType::Integer);
    sqlLinhas.open();
}

bool TRptCatalogo::Vazio()
{
    // Both must be empty: a header row without lines is still printed.
    return sqlEntidade.isEmpty() && sqlLinhas.isEmpty();
}

std::unique_ptr<TRptCatalogo> MontaCatalogo(const TMembroCatalogo &membro)
{
    auto rel = std::make_unique<TRptCatalogo>(membro);
    rel->Abre();
    return rel;
}

void ImprimeCatalogo(TRptCatalogo &rel, bool Preview)
{
    if (rel.Vazio())
        return;
    rel.Imprime(Preview);
}

void ImprimeMembroCatalogo(const TMembroCatalogo &membro, bool Preview)
{
    const std::unique_ptr<TRptCatalogo> rel = MontaCatalogo(membro);
    ImprimeCatalogo(*rel, Preview);
}
