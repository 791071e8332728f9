/*
 * Gives reports their common page header and carries them to preview or printer, along with the
 * notices raised on the way. A TfrmRelat builds the header in its constructor, bound to a query on
 * the company's row that AbreEntidade opens later. Documento or ImprimePartes then fits the
 * titles, lays out the pages and hands them to the output. Notices go through AvisoRelatorio to an
 * installed handler, to the TAvisosExecucao in force, or to a dialog. That object collects lines
 * during a run and shows them together when Mostra is called.
 */
#include "frame/RelatBase.h"

#include "platform/ui/Dialogs.h"

#include "frame/Global.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "platform/report/Printer.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <QPainter>
#include <QRegularExpression>

namespace rpt = vek::report;

namespace relatbase_detail {

// Being local to the function, the handler is constructed on first use, so it can be installed at
// any time, even during static initialisation.
TAvisoRelatorio &aviso()
{
    static TAvisoRelatorio a;
    return a;
}

// Returns the pointer itself by reference, so that TAvisosExecucao can assign to it. The object is
// not owned; its destructor takes the pointer back.
TAvisosExecucao *&avisosExecucao()
{
    static TAvisosExecucao *atual = nullptr;
    return atual;
}

// Header texts on the right move with the page's width.
const char *const ItensDireita[] = {"shpVert2", "shpVert3", "lblRef", "lblMesFormat", "lblPag", "lblPagina",
                                    "lblImpPor", "lblEntCodigo", "lblEm", "lblData"};

// A title longer than the label's lines is printed in a smaller size, whole,
// down to 7 points.
void CabeTitulo(rpt::Item &titulo)
{
    // The size falls by half a point until the wrapped lines fit. In a label 36 high, three lines
    // of 14 need 42, more than 36.5, and shrink; two lines of 18 need 36 and stay. At 7 points the
    // loop stops even if the text still does not fit. The chosen font remains on the item.
    QFont fonte = titulo.font;
    while (fonte.pointSizeF() > 7
           && rpt::wrapText(fonte, titulo.caption, titulo.rect.width()).size() * rpt::lineHeight(fonte)
                  > titulo.rect.height() + 0.5)
        fonte.setPointSizeF(fonte.pointSizeF() - 0.5);
    titulo.font = fonte;
}

// The pages of one or more reports; a report without a title of its own is
// titled by its title label for the run.
rpt::Document Paginas(const QList<TfrmRelat *> &relatorios)
{
    QList<rpt::Report *> partes;
    QList<rpt::Report *> semTitulo;
    for (TfrmRelat *r : relatorios) {
        CabeTitulo(*r->lblTitulo);
        // Only reports whose own title is empty are remembered, so a title set by the report
        // survives the run.
        if (r->qrBasico.title.isEmpty()) {
            r->qrBasico.title = r->lblTitulo->caption;
            semTitulo << &r->qrBasico;
        }
        partes << &r->qrBasico;
    }
    // Clears the borrowed titles when the function is left, also by an exception from the layout.
    // The next run then takes the label's caption as it is at that time instead of an old copy.
    // The document is already built when this happens.
    struct Devolve {
        QList<rpt::Report *> &r;
        ~Devolve()
        {
            for (rpt::Report *p : r)
                p->title.clear();
        }
    } devolve{semTitulo};
    return rpt::layout(partes);
}

void Saida(const rpt::Document &doc, bool preview)
{
    if (preview)
        rpt::preview(doc);
    else
        rpt::print(doc);
}

} // namespace relatbase_detail

void DefineAvisoRelatorio(TAvisoRelatorio aviso)
{
    relatbase_detail::aviso() = std::move(aviso);
}

void AvisoRelatorio(const QString &texto, TTipoAviso tipo)
{
    // The installed handler has priority even while a run is collecting notices, and it alone
    // receives tipo.
    if (const TAvisoRelatorio &a = relatbase_detail::aviso())
        a(texto, tipo);
    else if (TAvisosExecucao *execucao = relatbase_detail::avisosExecucao())
        execucao->Guarda(texto);
    else
        vek::ui::showInformation(texto);
}

// The previous collector is saved before this one takes its place, so runs can be nested and the
// inner one receives the notices until it ends.
TAvisosExecucao::TAvisosExecucao() : anterior_(relatbase_detail::avisosExecucao())
{
    relatbase_detail::avisosExecucao() = this;
}

TAvisosExecucao::~TAvisosExecucao()
{
    // The destructor shows nothing: lines not yet handed to Mostra are lost with the object. The
    // test keeps it from displacing another collector that is in force.
    if (relatbase_detail::avisosExecucao() == this)
        relatbase_detail::avisosExecucao() = anterior_;
}

void TAvisosExecucao::Quadro(const QString &numero, const QString &nome)
{
    // Number and name apply to the notices that follow, until the next call, so this must be
    // called before a quadro's report runs.
    numero_ = numero;
    nome_ = nome;
}

void TAvisosExecucao::Guarda(const QString &texto)
{
    linhas_ << LinhaAviso(numero_, nome_, texto);
}

void TAvisosExecucao::Mostra()
{
    if (linhas_.isEmpty())
        return;
    const QString texto = QStringLiteral("Os relatórios abaixo não foram impressos:\n\n- ") + linhas_.join(QStringLiteral("\n- "));
    // The text is complete by now; emptying the list before the dialog opens keeps a later Mostra
    // from repeating these lines, and keeps those added while the dialog is up.
    linhas_.clear();
    vek::ui::showInformation(texto);
}

QString LinhaAviso(const QString &numero, const QString &nome, const QString &texto)
{
    if (numero.isEmpty())
        return texto;
    // Finds out whether the text already names its quadro. For number 17, "Quadro 17" and "q17"
    // match, while "Quadro 170" and "Quadro 17A" do not, because no digit or letter may follow.
    // The number is escaped so that its characters are taken literally.
    const QRegularExpression proprio(QStringLiteral("\\b(?:Quadro|Q)\\s*%1(?![0-9A-Za-z])")
                                         .arg(QRegularExpression::escape(numero)),
                                     QRegularExpression::CaseInsensitiveOption);
    if (proprio.match(texto).hasMatch())
        return texto;
    // For number 17, name "Bens" and text "Sem dados" the line is "Quadro 17 - Bens: Sem dados".
    return QStringLiteral("Quadro ") + numero + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome)
           + QStringLiteral(": ") + texto;
}

QString TituloExecucao(const QString &assunto, const QString &empresa, QDate mes)
{
    QString nome;
    // The name is optional: without a connection, or without a row for the month, the title
    // carries the formatted code alone.
    if (ConexaoBase) {
        vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT entNome FROM Entidades "
                                                       "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
        DefineParametro(q, QStringLiteral("entCodigo"), empresa, vek::FieldType::String);
        DefineParametro(q, QStringLiteral("mrfMesAno"), mes, vek::FieldType::DateTime);
        q.exec();
        if (q.next())
            nome = vek::sql::toText(q.value(0)).trimmed();
    }
    QString empresaTexto = FormataCodigoEntidade(empresa);
    if (!nome.isEmpty())
        empresaTexto += QLatin1Char(' ') + nome;
    return QStringList{assunto, empresaTexto, vek::text::formatDate(QStringLiteral("mm/yyyy"), mes)}.join(QStringLiteral(" - "));
}

QString ArquivoExecucao(const QString &empresa, QDate mes)
{
    return NomeArquivoMes(empresa, mes) + QStringLiteral(".pdf");
}

void ConfiguraImpressora(QWidget *parent)
{
    ConfiguraImpressora(parent, ArquivoExecucao(EmpresaAtual, MesAnoAtual));
}

void ConfiguraImpressora(QWidget *parent, const QString &arquivo)
{
    rpt::setUpPrinter(parent, QStringLiteral("PrinterSetupDialog1"), rpt::PrinterDialog::SetUp, arquivo);
}

bool AvisaImpressaoCancelada(rpt::RunEnd fim)
{
    // True tells the caller that the run was cancelled and that the user already knows, so no
    // further message is needed.
    if (fim != rpt::RunEnd::Cancelled)
        return false;
    vek::ui::showInformation(QStringLiteral("A impressão foi cancelada: nenhum arquivo foi gravado."));
    return true;
}

QString TituloNumerado(int numero, const QString &titulo)
{
    // Two digits are a minimum width: 7 gives "07 - " before the title, 123 stays "123 - ".
    return QStringLiteral("%1").arg(numero, 2, 10, QLatin1Char('0')) + QStringLiteral(" - ") + titulo;
}

QImage LogoRelatorio()
{
    // Drawn at four times its printed size, so that it stays sharp on paper.
    QImage img(212, 276, QImage::Format_ARGB32);
    // A new QImage has undefined contents, so it must be filled before anything is drawn.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor azul(0, 51, 102);
    p.setPen(QPen(azul, 8));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(8, 8, 196, 260), 24, 24);
    p.setBrush(azul);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(56, 40, 100, 100));
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(46);
    f.setBold(true);
    p.setFont(f);
    p.setPen(azul);
    p.drawText(QRectF(8, 160, 196, 80), Qt::AlignCenter, QStringLiteral("KERVO"));
    return img;
}

// The header's coordinates are for a portrait page; DefinePaisagem adjusts them afterwards.
// Nothing is read from the database here: the query only gets its text, and its parameters and
// opening wait for AbreEntidade.
TfrmRelat::TfrmRelat(const TReferencia &referencia) : Referencia(referencia), sqlEntidade(ConexaoBase)
{
    qrBasico.name = QStringLiteral("qrBasico");
    // A4 portrait, margins 10 mm and 20 mm at the bottom, first-page header,
    // last-page footer, printed also when empty: the page set-up's defaults.
    qrbHeader = qrBasico.addBand(rpt::BandType::PageHeader, QStringLiteral("qrbHeader"), 115);
    qrbHeader->color = Qt::white;
    const double largura = qrbHeader->width();
    auto forma = [this](const char *nome, const QRectF &r, rpt::ShapeKind k) {
        return qrbHeader->addShape(QLatin1String(nome), r, k);
    };
    auto rotulo = [this](const char *nome, const QRectF &r, const QString &texto, double pontos) {
        rpt::Item *it = qrbHeader->addLabel(QLatin1String(nome), r, texto);
        it->font = rpt::designFont(QStringLiteral("Arial"), pontos);
        return it;
    };
    auto campo = [this](const char *nome, const QRectF &r, const char *campo, double pontos) {
        rpt::Item *it = qrbHeader->addDataText(QLatin1String(nome), r, &sqlEntidade, QLatin1String(campo));
        it->font = rpt::designFont(QStringLiteral("Arial"), pontos);
        return it;
    };

    shpHeader = forma("shpHeader", QRectF(0, 0, largura, 77), rpt::ShapeKind::Rectangle);
    shpHorPrinc = forma("shpHorPrinc", QRectF(78, 37, largura - 78, 2), rpt::ShapeKind::HorizontalLine);
    shpVert1 = forma("shpVert1", QRectF(77, 0, 2, 77), rpt::ShapeKind::VerticalLine);
    shpVert2 = forma("shpVert2", QRectF(519, 0, 2, 77), rpt::ShapeKind::VerticalLine);
    shpVert3 = forma("shpVert3", QRectF(621, 0, 2, 38), rpt::ShapeKind::VerticalLine);
    const QImage logo = LogoRelatorio();
    // Both pictures take the same rectangle and the same image; FormCreate enables just one of
    // them, so they never print over each other.
    ImgLogo = qrbHeader->addPicture(QStringLiteral("ImgLogo"), QRectF(12, 4, 53, 69), logo, true);
    ImgLogoTBX = qrbHeader->addPicture(QStringLiteral("ImgLogoTBX"), QRectF(12, 4, 53, 69), logo, true);

    lblEmpresa = rotulo("lblEmpresa", QRectF(92, 13, 56, 16), QStringLiteral("Empresa: "), 9);
    lblEntCodigoPrinc = campo("lblEntCodigoPrinc", QRectF(148, 13, 46, 16), "EntCodigoCalc", 9);
    lblEntNome = campo("lblEntNome", QRectF(196, 13, 318, 16), "entNome", 9);
    // The label runs from 84 to 514, between the vertical lines at 77 and 519. Its caption starts
    // empty and must be set before the pages are made, as it also serves as the report's title
    // when that has none.
    lblTitulo = rotulo("lblTitulo", QRectF(84, 40, 430, 36), QString(), 11);
    lblTitulo->font.setBold(true);
    lblTitulo->alignment = Qt::AlignCenter;
    lblTitulo->wordWrap = true;
    lblRef = rotulo("lblRef", QRectF(536, 13, 26, 16), QStringLiteral("Ref:"), 9);
    lblMesFormat = campo("lblMesFormat", QRectF(564, 13, 54, 16), "MesFormat", 9);
    lblPag = rotulo("lblPag", QRectF(647, 13, 28, 16), QStringLiteral("Pág:"), 9);
    lblPagina = qrbHeader->addSystemData(QStringLiteral("lblPagina"), QRectF(677, 12, 38, 17), rpt::SystemField::PageNumber);
    lblPagina->font = rpt::designFont(QStringLiteral("Arial"), 10);
    lblImpPor = rotulo("lblImpPor", QRectF(557, 42, 70, 14), QStringLiteral("Impresso por "), 8);
    lblEntCodigo = campo("lblEntCodigo", QRectF(628, 42, 80, 14), "UsrLoginCalc", 8);
    lblEm = rotulo("lblEm", QRectF(557, 57, 16, 14), QStringLiteral("em"), 8);
    lblData = qrbHeader->addSystemData(QStringLiteral("lblData"), QRectF(575, 57, 120, 14), rpt::SystemField::DateTime);
    lblData->font = rpt::designFont(QStringLiteral("Arial"), 8);
    // The handler captures this object, so it must stay at the same address for as long as the
    // report can print.
    lblData->onPrint = [this](rpt::Item &sender, QString &value) { lblDataPrint(sender, value); };

    sqlEntidade.setSql(QStringLiteral("SELECT entCodigo, entNome, mrfMesAno FROM Entidades "
                                      "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    CamposCabecalho(sqlEntidade);
    // Called during construction, this runs the version of this class, even if a subclass has one
    // of its own.
    FormCreate();
}

void TfrmRelat::CamposCabecalho(rpt::RowsDataSource &Empresa)
{
    auto codigo = [](const rpt::DataSource &ds) {
        return FormataCodigoEntidade(vek::sql::toText(ds.value(QStringLiteral("entCodigo"))));
    };
    // The source must have entCodigo and mrfMesAno, from which the three fields are computed.
    // EntCodigoCalc and UsrLoginCalc both give the formatted company code.
    Empresa.addCalculatedField(QStringLiteral("EntCodigoCalc"), codigo);
    Empresa.addCalculatedField(QStringLiteral("UsrLoginCalc"), codigo);
    Empresa.addCalculatedField(QStringLiteral("MesFormat"), [](const rpt::DataSource &ds) {
        return vek::text::formatDate(QStringLiteral("mm/yyyy"), vek::sql::toDate(ds.value(QStringLiteral("mrfMesAno"))));
    });
}

TfrmRelat::~TfrmRelat() = default;

void TfrmRelat::FormCreate()
{
    ImgLogo->enabled = true;
    ImgLogoTBX->enabled = false;
}

void TfrmRelat::lblDataPrint(rpt::Item &, QString &Value)
{
    // The time is that of the report's run, not a fresh reading of the clock for each page. In
    // this format "mm" is the month and "nn" the minutes.
    Value = vek::text::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), qrBasico.runTime());
}

void TfrmRelat::AplicaFormatacao(quint8 Formatacao, rpt::Item *Text)
{
    // Both styles are cleared first, so an item reused for row after row does not keep the look of
    // the previous one. The lowest bit set wins: 1 is bold, 2 italic, 4 both, so 3 gives bold only
    // and 6 italic only; 0 leaves plain text.
    Text->font.setBold(false);
    Text->font.setItalic(false);
    if (Formatacao & 1) {
        Text->font.setBold(true);
    } else if (Formatacao & 2) {
        Text->font.setItalic(true);
    } else if (Formatacao & 4) {
        Text->font.setBold(true);
        Text->font.setItalic(true);
    }
}

bool TfrmRelat::PreparaParte(const QString &)
{
    return false;
}

void TfrmRelat::AbreEntidade()
{
    // Company and month come from the reference given to the constructor, not from EmpresaAtual
    // and MesAnoAtual. Both parameters must be set before the query opens.
    DefineParametro(sqlEntidade, QStringLiteral("entCodigo"), Referencia.Empresa, vek::FieldType::String);
    DefineParametro(sqlEntidade, QStringLiteral("mrfMesAno"), Referencia.MesAno, vek::FieldType::DateTime);
    sqlEntidade.open();
}

void TfrmRelat::LigaCabecalho(rpt::DataSource *Cabecalho)
{
    // Only the source changes; the field names stay, so the new source must offer EntCodigoCalc,
    // entNome, MesFormat and UsrLoginCalc. CamposCabecalho adds the calculated ones.
    for (rpt::Item *it : {lblEntCodigoPrinc, lblEntNome, lblMesFormat, lblEntCodigo})
        it->dataSource = Cabecalho;
}

void TfrmRelat::LigaCodigoEMes(rpt::DataSource *Linha)
{
    // The company's name is left on its present source, so the row needs no entNome.
    for (rpt::Item *it : {lblEntCodigoPrinc, lblMesFormat, lblEntCodigo})
        it->dataSource = Linha;
}

void TfrmRelat::DefinePaisagem()
{
    // A second call must do nothing, or the items on the right would be moved again.
    if (qrBasico.page.orientation == rpt::Orientation::Landscape)
        return;
    // The width has to be read before the orientation changes, as the difference is what the
    // header gains. A4 with side margins of 10 mm goes from 190 to 277 mm, a gain of 87 mm.
    const double antes = qrbHeader->width();
    qrBasico.page.orientation = rpt::Orientation::Landscape;
    const double acrescimo = qrbHeader->width() - antes;
    // The names are looked up as text and the result is used unchecked, so a header item renamed
    // in the constructor must be renamed in ItensDireita too.
    for (const char *nome : relatbase_detail::ItensDireita)
        qrbHeader->item(QLatin1String(nome))->rect.translate(acrescimo, 0);
    // These three start at the left or centre and stretch by the same amount, so the title stays
    // centred in the wider space before the shifted vertical line.
    for (rpt::Item *it : {shpHeader, shpHorPrinc, lblTitulo})
        it->rect.setWidth(it->rect.width() + acrescimo);
}

rpt::Document TfrmRelat::Documento()
{
    return relatbase_detail::Paginas({this});
}

void TfrmRelat::Imprime(bool Preview)
{
    relatbase_detail::Saida(Documento(), Preview);
}

void TfrmRelat::ImprimePartes(const QList<TfrmRelat *> &Partes, bool Preview)
{
    // The parts become one document in the order of the list, so the preview opens, or the
    // printing runs, once for the whole set.
    relatbase_detail::Saida(relatbase_detail::Paginas(Partes), Preview);
}
