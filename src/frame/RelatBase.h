#pragma once

// The base of every printed report: the report qrBasico on an A4 page with the
// standard page header (company, title, reference month, page, printed by and
// when, logo), its header query, and the print and composite helpers.

#include "frame/Global.h"
#include "platform/report/DataSource.h"
#include "platform/report/Output.h"
#include "platform/report/PageModel.h"
#include "platform/report/Report.h"

#include <QImage>
#include <QList>
#include <QString>
#include <functional>

class QWidget;

// How a report tells the user something, as a rule that there is nothing to
// print: an information box with an OK button, or a plain message. Both show
// as the information box every plain message of the program is.
enum class TTipoAviso { Informacao, Mensagem };
using TAvisoRelatorio = std::function<void(const QString &texto, TTipoAviso tipo)>;
// The boxes of the report procedures go through the dialog service unless a
// hook is installed (an empty one puts the dialog service back); a hook takes
// every message, also within a run that gathers them (TAvisosExecucao).
void DefineAvisoRelatorio(TAvisoRelatorio aviso);
void AvisoRelatorio(const QString &texto, TTipoAviso tipo = TTipoAviso::Informacao);

// A run of several reports (the chooser printing the ticked quadros): while
// one lives, the reports' messages are not shown one box after another but
// kept, each naming the quadro it belongs to, and Mostra shows them as one
// list when the run is over. A report printed by itself shows its own box.
class TAvisosExecucao {
public:
    TAvisosExecucao();
    ~TAvisosExecucao();
    TAvisosExecucao(const TAvisosExecucao &) = delete;
    TAvisosExecucao &operator=(const TAvisosExecucao &) = delete;

    // The quadro whose report gives the messages that follow, its number and
    // name as the chooser shows them ("16", "Provisões Técnicas").
    void Quadro(const QString &numero, const QString &nome);
    // Keeps a message of the current quadro's report.
    void Guarda(const QString &texto);
    // The messages kept, a line each (LinhaAviso).
    const QStringList &Linhas() const { return linhas_; }
    // The list in one information box, when anything was kept; then it is empty.
    void Mostra();

private:
    TAvisosExecucao *anterior_;
    QString numero_, nome_;
    QStringList linhas_;
};
// A message's line in a run's list: the message as it stands when it names
// its quadro ("... sobre Quadro 4 - ...", "Q55 - ..."), otherwise after the
// quadro's number and name ("Quadro 9 - Ouvidorias: Relatório sem informações.").
QString LinhaAviso(const QString &numero, const QString &nome, const QString &texto);

// The title of a run's document, which holds the reports of one company and
// month: "Relatórios - 0543-2 Seguradora Amostra S.A. - 01/2010" (the
// company's name as the month's row has it; left out without one).
QString TituloExecucao(const QString &assunto, const QString &empresa, QDate mes);

// The file a run of one company and month's reports is proposed, the company
// and month as the submission file names them: "05432-201001.pdf".
QString ArquivoExecucao(const QString &empresa, QDate mes);

// The printer set-up of the report windows ("PrinterSetupDialog1"): on the PDF
// file it proposes the current company and month's file, and a file taken
// there serves a run of that company and month only (ArquivoExecucao). A
// window whose runs have a file of their own gives it (arquivo), and a file
// taken there serves those runs only.
void ConfiguraImpressora(QWidget *parent);
void ConfiguraImpressora(QWidget *parent, const QString &arquivo);

// After a run: when the file question was answered with no file, says that
// nothing was written ("A impressão foi cancelada: nenhum arquivo foi
// gravado."), so that the run does not read as printed. True then.
bool AvisaImpressaoCancelada(vek::report::RunEnd fim);

// The logo printed in the header (53 x 69 units).
QImage LogoRelatorio();

// A numbered line title: "%.2d - %s" (01, 02, ..., 100).
QString TituloNumerado(int numero, const QString &titulo);

class TfrmRelat {
public:
    // The create handler of the base: lays the header out and calls FormCreate.
    // A report's own constructor then calls AbreEntidade, binds its queries and
    // opens them; a query that fails raises out of the constructor.
    // referencia: the company and month it prints, the current reference unless given.
    explicit TfrmRelat(const TReferencia &referencia = ReferenciaAtual());
    virtual ~TfrmRelat();
    TfrmRelat(const TfrmRelat &) = delete;
    TfrmRelat &operator=(const TfrmRelat &) = delete;

    // The reference the report was made for; its queries and texts read this one.
    const TReferencia Referencia;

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
