#pragma once

// The base of every printed report: the report qrBasico on an A4 page with the
// standard page header (company, title, reference month, page, printed by and
// when, logo), its header query, and the print and composite helpers.

#include "platform/report/DataSource.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

// How a report tells the user something, as a rule that there is nothing to
// print: an information box with an OK button, or a plain message box. The
// frame points it at its message boxes; until then nothing is shown.
enum class TTipoAviso { Informacao, Mensagem };
using TAvisoRelatorio = std::function<void(const QString &texto, TTipoAviso tipo)>;
// The boxes of the report procedures go through the dialog service unless a
// hook is installed (an empty one puts the dialog service back).
void DefineAvisoRelatorio(TAvisoRelatorio aviso);
void AvisoRelatorio(const QString &texto, TTipoAviso tipo = TTipoAviso::Informacao);

// The logo printed in the header (53 x 69 units).
QImage LogoRelatorio();

// A numbered line title: "%.2d - %s" (01, 02, ..., 100).
QString TituloNumerado(int numero, const QString &titulo);

class TfrmRelat {
public:
    // The create handler of the base: lays the header out and calls FormCreate.
    // A report's own constructor then calls AbreEntidade, binds its queries and
    // opens them; a query that fails raises out of the constructor.
    TfrmRelat();
    virtual ~TfrmRelat();
    TfrmRelat(const TfrmRelat &) = delete;
    TfrmRelat &operator=(const TfrmRelat &) = delete;

    vek::report::Report qrBasico;
    vek::report::Band *qrbHeader;
    vek::report::Item *shpHeader, *shpHorPrinc, *shpVert1, *shpVert2, *shpVert3;
    vek::report::Item *ImgLogo, *ImgLogoTBX;
    vek::report::Item *lblEmpresa, *lblEntCodigoPrinc, *lblEntNome, *lblTitulo, *lblRef, *lblMesFormat;
    vek::report::Item *lblPag, *lblPagina, *lblImpPor, *lblEntCodigo, *lblEm, *lblData;

    // The company row of the reference: entCodigo, entNome and mrfMesAno of
    // Entidades for :entCodigo and :mrfMesAno, with the calculated fields
    // EntCodigoCalc and UsrLoginCalc (the code as FormataCodigoEntidade shows
    // it) and MesFormat ("mm/yyyy"). The header texts read it; a report may
    // give it another SQL text before AbreEntidade, or bind the header to a
    // query of its own with LigaCabecalho.
    vek::report::QueryDataSource sqlEntidade;

    void FormCreate();   // the company logo prints, the statistics logo does not
    void FormDestroy() {}
    // Print event of the date texts: today's date "dd/mm/yyyy", a blank, "hh:mm".
    void lblDataPrint(vek::report::Item &Sender, QString &Value);
    // Font style of a text from a field's cmpFormatacao: bit 1 bold, else bit 2
    // italic, else bit 4 bold italic; otherwise plain.
    static void AplicaFormatacao(quint8 Formatacao, vek::report::Item *Text);
    // Prepares the report as one part of a composite printing and answers true
    // when the part has nothing to print. Only reports printed as parts override
    // it; the base prepares nothing and answers false.
    virtual bool PreparaParte(const QString &Parte);

    // Binds the current company and month to sqlEntidade and opens it.
    void AbreEntidade();
    void LigaCabecalho(vek::report::DataSource *Cabecalho);
    // The header's company code, month and "Impresso por" from the report's
    // own row (its EntCodigoCalc, MesFormat and UsrLoginCalc), so that they
    // print also in a month without the company's row; the name stays.
    void LigaCodigoEMes(vek::report::DataSource *Linha);
    // The header's calculated fields on a company row (entCodigo, mrfMesAno):
    // EntCodigoCalc, UsrLoginCalc and MesFormat, as sqlEntidade has them.
    static void CamposCabecalho(vek::report::RowsDataSource &Empresa);
    // Turns the page to landscape A4 and widens the header to the page.
    void DefinePaisagem();

    // The laid-out pages of qrBasico (a new run each time).
    vek::report::Document Documento();
    // Preview (returns when the preview closes) or print at once on the current printer.
    void Imprime(bool Preview);
    // Several reports as one document with its pages numbered across the parts.
    static void ImprimePartes(const QList<TfrmRelat *> &Partes, bool Preview);
};
