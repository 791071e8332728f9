#pragma once

// What every subsystem's printed reports share on top of the report base: the
// shape of a print procedure (an empty driving query gives a message or
// nothing), the "Sim"/"Não" texts of Boolean columns, the captions and values
// bands are made of (Arial 8, the caption bold), the report of one query of
// the current company and month, and the list report as a row of a table:
// a family of lists that differ only in title, statement, columns, empty
// message and orientation is a table of TRelatorioLista printed by ImprimeLista.
// docs/reports.md shows how to add one.

#include "frame/Global.h"
#include "frame/RelatBase.h"

#include <QRectF>
#include <QString>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

// "Sim" when the value is true (any non-zero number), "Não" otherwise.
QString SimNao(const QVariant &valor);
// A calculated text field of the source: SimNao of one of its columns.
void CampoSimNao(vek::report::RowsDataSource &fonte, const QString &nome, const QString &coluna);
// A calculated text field of the source: the function of one of its columns' text.
void CampoTexto(vek::report::RowsDataSource &fonte, const QString &nome, const QString &coluna,
                QString (*texto)(const QString &));

// What a report shows when it has nothing to print.
enum class TReacaoVazio {
    Fixa,        // an information box with the report's own text (an empty text: nothing)
    TituloSobre, // the box "Não foram preenchidas informações sobre o " + the title label + "."
    TituloPara,  // the box "Não foram preenchidas informações para o " + the title label + "."
    Simples,     // a plain message box (TTipoAviso::Mensagem) with the text
    Silenciosa,  // nothing
};
// When a report has nothing to print.
enum class TTesteVazio {
    Dados,           // its data (qrBasico's data source) has no row
    CabecalhoEDados, // neither the header's company row nor its data has one
};

bool RelatorioVazio(TfrmRelat &rel, TTesteVazio teste = TTesteVazio::Dados);
// Shows the reaction; the title reactions name the title label as it stands,
// so a report that prints several quadros names the one it was set to.
void ReageVazio(const TfrmRelat &rel, TReacaoVazio reacao, const QString &texto = {});

// The common print procedure: when the report is empty by the test, its
// reaction and nothing printed; otherwise the preview or the printing.
void ImprimeSeHouverDados(TfrmRelat &rel, bool Preview, TReacaoVazio reacao, const QString &texto = {},
                          TTesteVazio teste = TTesteVazio::Dados);
// The same with a fixed text (an empty text: silent).
void ImprimeSeHouverDados(TfrmRelat &rel, bool Preview, const QString &mensagem);

// A report made under the hourglass, which goes off again also when a query
// of its constructor fails; the print procedure hands it to ImprimeSeHouverDados.
template <class TRel, class... TArgs>
std::unique_ptr<TRel> MontaComAmpulheta(TArgs &&...args)
{
    const AmpulhetaEscopo ampulheta;
    return std::make_unique<TRel>(std::forward<TArgs>(args)...);
}

vek::report::Item *RotuloRelatorio(vek::report::Band *banda, const QString &nome, const QRectF &r,
                                   const QString &texto, bool negrito = true);
vek::report::Item *DadoRelatorio(vek::report::Band *banda, const QString &nome, const QRectF &r,
                                 vek::report::DataSource *fonte, const QString &campo, const QString &mascara = {});

// A caption and its value on one line: the caption "lbl" + campo at x, the value
// "db" + campo right after it (nome in place of campo in both names when set).
struct TCampoRelatorio {
    const char *rotulo;
    const char *campo;
    double x, y, larguraRotulo, larguraDado;
    const char *mascara = nullptr;
    const char *nome = nullptr;
};
void CamposRelatorio(vek::report::Band *banda, vek::report::DataSource *fonte,
                     std::initializer_list<TCampoRelatorio> campos);

// A column of a list report: its title "lbl" + campo on the title band, its
// value "db" + campo on the detail band. A title with a line break ("Valor\n
// Atualizado") prints on two lines; the title band grows to hold it.
struct TColunaRelatorio {
    const char *titulo;
    const char *campo;
    double x, largura;
    Qt::Alignment alinhamento = Qt::AlignLeft;
    const char *mascara = nullptr;
};
void ColunasRelatorio(vek::report::Band *titulos, vek::report::Band *detalhe, vek::report::DataSource *fonte,
                      const std::vector<TColunaRelatorio> &colunas);

// A report whose data is one query of the current company and month: titled,
// in landscape when asked, the header's company row open, and the query's
// :entCodigo and :mrfMesAno bound. The subclass adds its calculated fields and
// bands and calls AbreDados.
class TRelDadosMes : public TfrmRelat {
public:
    TRelDadosMes(const QString &titulo, const QString &sql, bool paisagem = false);

    vek::report::QueryDataSource qryDados;
    vek::report::Band *qrbTitulos = nullptr; // the column titles of a list
    vek::report::Band *qrbDetalhe = nullptr;

    // Opens qryDados (a failure raises) and makes it the report's data.
    void AbreDados();
    // A detail band of that height over qryDados.
    vek::report::Band *Detalhe(double altura);
    vek::report::Band *qrbResumo = nullptr;  // the summary line of a list
    // A list: the column titles under the page header of every page, one line per row.
    // As a grid, each title (with the untitled columns after it) stands in a
    // grey box and vertical rules part the columns of the lines.
    void DefineLista(const std::vector<TColunaRelatorio> &colunas, bool grade = false);
    // The summary line after the last row: the caption "lblResumo" at the left,
    // and under each summed column its sum "qrx" + campo over the list's rows.
    void DefineResumo(const std::vector<TColunaRelatorio> &colunas, const QString &rotulo,
                      const std::vector<const char *> &somas, const QString &mascara);
};

// A calculated text column of a list: the function of a column's text, or
// "Sim"/"Não" of the column when there is no function.
struct TCalculoLista {
    const char *nome;
    const char *coluna;
    QString (*texto)(const QString &) = nullptr;
};

// The summary line of a list: its caption and the columns it sums, with the
// mask of the sums. No caption and no column: no summary line.
struct TResumoLista {
    const char *rotulo = nullptr;
    std::vector<const char *> somas = {};
    const char *mascara = "#,##0.00";
};

// One list report: a row of its family's table.
struct TRelatorioLista {
    QString titulo;
    QString sql;                           // of the current company and month (:entCodigo, :mrfMesAno)
    std::vector<TColunaRelatorio> colunas;
    QString vazio;                         // the text of a fixed or plain reaction
    bool paisagem = false;
    std::vector<TCalculoLista> calculos = {};
    TResumoLista resumo = {};
    TReacaoVazio reacao = TReacaoVazio::Fixa; // when there is no row (Fixa with no text: nothing)
    bool grade = false;                       // titles in grey boxes, rules between the columns
};

// The list laid out over its data, ready to print (tests read its pages).
std::unique_ptr<TRelDadosMes> MontaLista(const TRelatorioLista &lista);
// The list's print procedure: its reaction when there is no row, otherwise the
// preview or the printing.
void ImprimeLista(const TRelatorioLista &lista, bool Preview);
