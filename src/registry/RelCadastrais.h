#pragma once

// What the printed reports of the registration data share: the shape of their
// print procedures (an empty driving query gives a message or nothing), the
// "Sim"/"Não" texts of Boolean columns, and the captions and values their
// bands are made of (Arial 8, the caption bold).

#include "frame/RelatBase.h"

#include <QRectF>
#include <QString>
#include <QVariant>
#include <initializer_list>

// "Sim" when the value is true (any non-zero number), "Não" otherwise.
QString SimNao(const QVariant &valor);
// A calculated text field of the source: SimNao of one of its columns.
void CampoSimNao(vek::report::RowsDataSource &fonte, const QString &nome, const QString &coluna);

// A calculated text field of the source: the function of one of its columns' text.
void CampoTexto(vek::report::RowsDataSource &fonte, const QString &nome, const QString &coluna,
                QString (*texto)(const QString &));

// "Não foram preenchidas informações sobre Quadro 1 - Dados Cadastrais - " + complemento.
QString MensagemQuadro1(const QString &complemento);

// The common print procedure: when the report's data (qrBasico's data source)
// has no row, the information box with the message (an empty message: nothing
// is shown) and nothing printed; otherwise the preview or the printing.
void ImprimeSeHouverDados(TfrmRelat &rel, bool Preview, const QString &mensagem);

vek::report::Item *RotuloRelatorio(vek::report::Band *banda, const QString &nome, const QRectF &r,
                                   const QString &texto, bool negrito = true);
vek::report::Item *DadoRelatorio(vek::report::Band *banda, const QString &nome, const QRectF &r,
                                 vek::report::DataSource *fonte, const QString &campo, const QString &mascara = {});

// A caption and its value on one line: the caption "lbl" + campo at x, the value
// "db" + campo right after it.
struct TCampoRelatorio {
    const char *rotulo;
    const char *campo;
    double x, y, larguraRotulo, larguraDado;
    const char *mascara = nullptr;
};
void CamposRelatorio(vek::report::Band *banda, vek::report::DataSource *fonte,
                     std::initializer_list<TCampoRelatorio> campos);

// A column of a list report: its title "lbl" + campo on the title band, its
// value "db" + campo on the detail band.
struct TColunaRelatorio {
    const char *titulo;
    const char *campo;
    double x, largura;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    const char *mascara = nullptr;
};
void ColunasRelatorio(vek::report::Band *titulos, vek::report::Band *detalhe, vek::report::DataSource *fonte,
                      std::initializer_list<TColunaRelatorio> colunas);

// A registry report whose data is one query of the current company and month:
// titled, in landscape when asked, the header's company row open, and the
// query's :entCodigo and :mrfMesAno bound. The subclass adds its calculated
// fields and bands and calls AbreDados.
class TRelCadastral : public TfrmRelat {
public:
    TRelCadastral(const QString &titulo, const QString &sql, bool paisagem = false);

    vek::report::QueryDataSource qryDados;
    vek::report::Band *qrbTitulos = nullptr; // the column titles of a list
    vek::report::Band *qrbDetalhe = nullptr;

    // Opens qryDados (a failure raises) and makes it the report's data.
    void AbreDados();
    // A detail band of that height over qryDados.
    vek::report::Band *Detalhe(double altura);
    // A list: the column titles under the page header of every page, one line per row.
    void DefineLista(std::initializer_list<TColunaRelatorio> colunas);
};
