/*
 * Builds the pages of the printed questionnaire and joins them into one document. The constructors
 * lay out bands and empty labels; the texts arrive later, when the beforePrint hook of a report
 * calls QrRelBeforePrint. A page keeps a reference to the print-out's data and reads it at that
 * moment, so the data must outlive the pages. A table row says which bands a question page has,
 * CriaPaginaQuestao picks the class for a code, and TPaginasQuestionario keeps the pages by form
 * name and lines them up in the order the data asks for.
 */
#include "questionnaires/RelQuestoes.h"

#include "questionnaires/RelQuestoesListas.h"

#include "frame/RelatBase.h"
#include "platform/report/Layout.h"
#include "platform/text/Format.h"

namespace rpt = vek::report;

namespace relquestoes_detail {

// The values after the three flags are the memo's item name, the text buffer, TotalGeral, Meses
// and LinhaTopo. Row 2ca, for one, has no answer and no title: it prints MTexto2ca and then its
// total line. Pages hold references to these rows, so the table must stay constant, and two codes
// may not differ by case alone because the search ignores case.
const std::vector<TMembroRelQuestao> Membros = {
    // plain questions: heading, text, answer, justification title and justification
    {"1a", true, true, true}, {"1b", true, true, true}, {"1c", true, true, true}, {"2a", true, true, true},
    {"2b", true, true, true}, {"2c", true, true, true}, {"2d", true, true, true}, {"2pa", true, true, true},
    {"2pb", true, true, true}, {"2pc", true, true, true}, {"2pd", true, true, true}, {"3c", true, true, true},
    {"11", true, true, true, "QrmTexto11"}, {"18", true, true, true}, {"19", true, true, true},
    {"20", true, true, true}, {"21", true, true, true}, {"32", true, true, true}, {"33", true, true, true},
    {"121", true, true, true},
    // text lists prepared for the page
    {"11a", false, false, true, "QrmJustificativa", "MTexto11a"},
    {"11b", false, false, true, "QrmJustificativa", "MTexto11b"},
    {"11p", false, false, true, "QrmJustificativa", "MTexto11p"},
    {"2ca", false, false, true, "QrmJustificativa", "MTexto2ca", true},
    {"6p", true, true, true, "QrmJustificativa", "MTexto6p", true},
    {"8p", true, true, false, "QrmJustificativa", nullptr, false, true},
    // pages that print rows under the question (RelQuestoesListas)
    {"3", true, true, true}, {"4", true, true, true}, {"5", true, false, false}, {"6", true, false, false},
    {"7", true, false, false}, {"8", true, false, false}, {"9", true, true, false}, {"10", true, true, false},
    {"12", true, true, false}, {"13", true, true, false}, {"14", false, false, false}, {"15", false, false, false},
    {"15a", true, true, false}, {"15b", true, true, false}, {"18c", false, false, false},
    {"13c", false, false, false}, {"14c", true, true, false}, {"15c", true, true, false},
    {"16", false, false, false}, {"16c", true, true, false}, {"17", false, false, false},
    {"17a", true, true, false}, {"17c", true, true, false},
};

// A4 is 210 mm wide; less the two 10 mm margins, 190 mm remain, or 718 units at 96 to the inch.
const double Largura = 718;

rpt::Item *Texto(rpt::Band *banda, const QString &nome, const QRectF &r)
{
    rpt::Item *i = banda->addLabel(nome, r, QString());
    i->wordWrap = true;
    i->autoStretch = true;
    return i;
}

// The text of a buffer's line, "" past its end.
QString Linha(const QStringList &linhas, int i)
{
    // A text split at its line breaks may have fewer lines than the caller asks for. Just the
    // upper end is checked, so i must not be negative.
    return i < linhas.size() ? linhas[i] : QString();
}

} // namespace relquestoes_detail

void DesligaBanda(rpt::Band &banda)
{
    // The height is overwritten and not kept, so nothing here can switch the band on again. The
    // band's own enabled flag is not touched: the bands that follow may hang from it as children.
    banda.height = 0;
    for (rpt::Item *i : banda.items())
        i->enabled = false;
}

TRelQuestionario::TRelQuestionario(const QString &nome, const TDadosImpressao &dados, double alturaCabecalho)
    : Nome(nome), QrRel(QStringLiteral("QrRel")), dados_(dados)
{
    QrRel.page.paper = rpt::PaperSize::A4;
    QrRel.page.orientation = rpt::Orientation::Portrait;
    QrRel.page.topMargin = QrRel.page.bottomMargin = QrRel.page.leftMargin = QrRel.page.rightMargin = 10;
    QrRel.font = rpt::designFont(QStringLiteral("Arial"), 10);
    QrRel.printIfEmpty = true;
    QrRel.firstPageHeader = true;
    QrRel.exportFilters = {rpt::ExportFormat::Text, rpt::ExportFormat::Csv, rpt::ExportFormat::Html};

    qrbHeader = QrRel.addBand(rpt::BandType::PageHeader, QStringLiteral("qrbHeader"), alturaCabecalho);
    const double w = relquestoes_detail::Largura;
    auto forma = [this](const char *n, const QRectF &r, rpt::ShapeKind k) { qrbHeader->addShape(QLatin1String(n), r, k); };
    // The frame is 78 high. The verticals at 77 and 519 part logo, texts and reference; the
    // horizontal at 38 starts right of the logo, and the line at 621 stops at 39, so it parts
    // reference from page number in the upper half alone.
    forma("shpHeader", QRectF(0, 0, w, 78), rpt::ShapeKind::Rectangle);
    forma("shpVert1", QRectF(77, 0, 2, 78), rpt::ShapeKind::VerticalLine);
    forma("shpVert2", QRectF(519, 0, 2, 78), rpt::ShapeKind::VerticalLine);
    forma("shpHorPrinc", QRectF(78, 38, w - 78, 2), rpt::ShapeKind::HorizontalLine);
    forma("shpVert3", QRectF(621, 0, 2, 39), rpt::ShapeKind::VerticalLine);
    ImgLogo = qrbHeader->addPicture(QStringLiteral("ImgLogo"), QRectF(12, 5, 53, 69), LogoRelatorio(), true);

    auto rotulo = [this](const char *n, const QRectF &r, const QString &texto, double pontos, bool negrito) {
        rpt::Item *i = qrbHeader->addLabel(QLatin1String(n), r, texto);
        i->font = rpt::designFont(QStringLiteral("Arial"), pontos, negrito);
        return i;
    };
    lblEmpresa = rotulo("lblEmpresa", QRectF(84, 12, 430, 17), QStringLiteral("Empresa: "), 10, true);
    lblTitulo = rotulo("lblTitulo", QRectF(84, 44, 430, 30), QStringLiteral("Questionário Trimestral - KERVO"), 11, true);
    lblTitulo->alignment = Qt::AlignCenter;
    lblTitulo->wordWrap = true;
    lblRef = rotulo("lblRef", QRectF(526, 12, 92, 17), QStringLiteral("Ref.:"), 10, true);
    lblPag = rotulo("lblPag", QRectF(628, 12, 30, 17), QStringLiteral("Pág:"), 10, false);
    lblPagina = qrbHeader->addSystemData(QStringLiteral("lblPagina"), QRectF(660, 12, 52, 17), rpt::SystemField::PageNumber);
    lblImpPor = rotulo("lblImpPor", QRectF(526, 48, 80, 16), QStringLiteral("Impresso em :"), 8, false);
    lblData = qrbHeader->addSystemData(QStringLiteral("lblData"), QRectF(606, 48, 108, 16), rpt::SystemField::DateTime);
    lblData->font = rpt::designFont(QStringLiteral("Arial"), 8);
    // The hook replaces the field's text with the time of the report's run. In these masks nn is
    // the minutes, since mm is the month.
    lblData->onPrint = [this](rpt::Item &, QString &valor) {
        valor = vek::text::formatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), QrRel.runTime());
    };

    // The call is virtual: the hook is set while the base is built but runs at print time, when
    // the override of the finished page answers. It holds this, so a page must stay at its
    // address; the class deletes copying.
    QrRel.beforePrint = [this](rpt::Report &) { QrRelBeforePrint(); };
}

void TRelQuestionario::QrRelBeforePrint()
{
    lblEmpresa->caption = dados_.TextoEmpresa;
    lblTitulo->caption = dados_.TextoTitulo;
    lblRef->caption = QStringLiteral("Ref.: ") + vek::text::formatDate(QStringLiteral("mm/yyyy"), dados_.MesAno);
}

TFrmRelTitulo::TFrmRelTitulo(const TDadosImpressao &dados) : TRelQuestionario(QStringLiteral("FrmRelTitulo"), dados, 79)
{
    QrRel.title = QStringLiteral("Composite Report");
    QrRel.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 5);
}

const std::vector<TMembroRelQuestao> &MembrosRelQuestao()
{
    return relquestoes_detail::Membros;
}

const TMembroRelQuestao *MembroRelQuestao(const QString &codigo)
{
    // A plain search that ignores case, so 1A finds 1a. The pointer leads into the constant table
    // and stays good for the life of the program; an unknown code gives null.
    for (const TMembroRelQuestao &m : MembrosRelQuestao())
        if (codigo.compare(QLatin1String(m.Codigo), Qt::CaseInsensitive) == 0)
            return &m;
    return nullptr;
}

TFrmRelQuestao::TFrmRelQuestao(const TMembroRelQuestao &membro, const TDadosImpressao &dados)
    : TRelQuestionario(QStringLiteral("FrmRelQuestao") + QLatin1String(membro.Codigo), dados), Membro(membro)
{
    using relquestoes_detail::Texto;
    const double w = 697;
    qrbQuestao = QrRel.addBand(rpt::BandType::Detail, QStringLiteral("qrbQuestao"), 46);
    if (membro.LinhaTopo)
        qrbQuestao->addShape(QStringLiteral("QrsLinha"), QRectF(0, 0, relquestoes_detail::Largura, 2),
                             rpt::ShapeKind::HorizontalLine);
    QrlQuestao = qrbQuestao->addLabel(QStringLiteral("QrlQuestao"), QRectF(8, 6, w, 17), QString());
    QrlQuestao->font.setBold(true);
    qrbQuestao->headingHeight = 25; // "Questão ..." stands again over what a page goes on with
    QrmTexto = Texto(qrbQuestao, QStringLiteral("QrmTexto"), QRectF(8, 25, w, 17));

    // Each band hangs from the one before it, so the order of the blocks below is the order on
    // paper. A band the row leaves out is skipped without a gap: on page 11a the justification
    // hangs straight from the question.
    rpt::Band *ultima = qrbQuestao;
    auto banda = [&ultima](const char *nome, double altura) {
        ultima = ultima->addChild(QLatin1String(nome), altura);
        return ultima;
    };
    if (membro.Resposta) {
        qrbResposta = banda("qrbResposta", 22);
        QrlResposta = qrbResposta->addLabel(QStringLiteral("QrlResposta"), QRectF(8, 3, w, 17), QString());
    }
    if (membro.JustTitulo) {
        qrbJustTitulo = banda("qrbJustTitulo", 22);
        QrmJustTitulo = Texto(qrbJustTitulo, QStringLiteral("QrmJustTitulo"), QRectF(8, 3, w, 17));
    }
    if (membro.Justificativa) {
        qrbJustificativa = banda("qrbJustificativa", 22);
        QrmJustificativa = Texto(qrbJustificativa, QLatin1String(membro.Memo), QRectF(8, 3, w, 17));
    }
    if (membro.TotalGeral) {
        qrbTotalGeral = banda("qrbTotalGeral", 24);
        QrlTotalGeral = qrbTotalGeral->addLabel(QStringLiteral("QrlTotalGeral"), QRectF(8, 5, w, 17), QString());
    }
    if (membro.Meses) {
        // Three columns of 220 start 232 apart, at 8, 240 and 472. The text under them relies on
        // padding with blanks, hence the fixed-pitch font.
        qrbMes = banda("qrbMes", 44);
        QrlMes1 = qrbMes->addLabel(QStringLiteral("QrlMes1"), QRectF(8, 3, 220, 17), QString());
        QrlMes2 = qrbMes->addLabel(QStringLiteral("QrlMes2"), QRectF(240, 3, 220, 17), QString());
        QrlMes3 = qrbMes->addLabel(QStringLiteral("QrlMes3"), QRectF(472, 3, 220, 17), QString());
        QrmMes = Texto(qrbMes, QStringLiteral("QrmMes"), QRectF(8, 23, w, 17));
        QrmMes->font = rpt::designFont(QStringLiteral("Courier New"), 10);
        QrmMes->wordWrap = false; // the blanks that pad the columns stay
    }
}

void TFrmRelQuestao::QrRelBeforePrint()
{
    TRelQuestionario::QrRelBeforePrint();
    const QString codigo = QLatin1String(Membro.Codigo);
    const TImpressaoQuestao r = dados_.Registro(codigo);
    for (rpt::Item *i : {QrlQuestao, QrmTexto, QrlResposta, QrmJustTitulo, QrmJustificativa})
        if (i)
            i->caption.clear();

    QrlQuestao->caption = r.Questao;
    QrmTexto->caption = r.Texto;
    if (QrlResposta)
        QrlResposta->caption = r.Resposta; // an empty answer prints an empty line
    if (qrbJustTitulo) {
        if (r.JustTitulo.trimmed().isEmpty())
            DesligaBanda(*qrbJustTitulo);
        else
            QrmJustTitulo->caption = r.JustTitulo;
    }
    if (qrbJustificativa) {
        // 2ca reads its text buffer, 1a the justification of its record. A blank text takes the
        // total line away with it, so the total does not stand alone under the question.
        const QString texto = Membro.Buffer ? dados_.Memo(QLatin1String(Membro.Buffer)) : r.Justificativa;
        if (texto.trimmed().isEmpty()) {
            DesligaBanda(*qrbJustificativa);
            if (qrbTotalGeral)
                DesligaBanda(*qrbTotalGeral);
        } else {
            QrmJustificativa->caption = texto;
            if (QrlTotalGeral)
                QrlTotalGeral->caption =
                    QStringLiteral("Total Geral R$ ")
                    + vek::text::formatDecimal(QStringLiteral("###,###,###,##0.00"),
                                               dados_.Total(QStringLiteral("TotalQuestao") + codigo));
        }
    }
    if (qrbMes) {
        // A blank first month name means there are no columns to print. The return leaves the
        // whole method, so steps for other bands belong above this block.
        if (dados_.NomeMes1.trimmed().isEmpty()) {
            DesligaBanda(*qrbMes);
            return;
        }
        QrlMes1->caption = dados_.NomeMes1;
        QrlMes2->caption = dados_.NomeMes2;
        QrlMes3->caption = dados_.NomeMes3;
        auto linhas = [this](const char *nome) { return dados_.Memo(QLatin1String(nome)).split(QLatin1Char('\n')); };
        const QStringList m1 = linhas("MMes18p"), m2 = linhas("MMes28p"), m3 = linhas("MMes38p");
        QStringList mes;
        for (int i = 0; i < 2; ++i) // commissions paid, then advances
            JuntaColunas(relquestoes_detail::Linha(m1, i), relquestoes_detail::Linha(m2, i), mes,
                         relquestoes_detail::Linha(m3, i));
        QrmMes->caption = mes.join(QLatin1Char('\n'));
    }
}

std::unique_ptr<TRelQuestionario> CriaPaginaQuestao(const QString &codigo, const TDadosImpressao &dados)
{
    const TCodigoImpressao *c = CodigoImpressao(codigo);
    if (!c)
        return nullptr;
    // The first two shapes need a member row alone; the other two also need the layout of their
    // lists. A missing row gives null, which TPaginasQuestionario skips. Both tables live as long
    // as the program, so the pages can refer to their rows.
    switch (c->Forma) {
    case TFormaPagina::Questao:
    case TFormaPagina::ListaTexto:
        if (const TMembroRelQuestao *m = MembroRelQuestao(codigo))
            return std::make_unique<TFrmRelQuestao>(*m, dados);
        return nullptr;
    case TFormaPagina::Registros:
    case TFormaPagina::Faixas:
        if (const TMembroRelQuestao *m = MembroRelQuestao(codigo))
            if (const TPaginaRegistros *p = PaginaRegistros(codigo))
                return std::make_unique<TFrmRelQuestaoRegistros>(*m, *p, dados);
        return nullptr;
    }
    return nullptr;
}

TPaginasQuestionario::TPaginasQuestionario(const TDadosImpressao &dados) : FrmRelTitulo(dados), dados_(dados)
{
    // Pages are made for every code that has one, chosen or not; Relatorio later picks from them.
    // The map owns each page on the heap, so the Report pointers handed out hold as long as this
    // object.
    for (const TCodigoImpressao &c : CodigosImpressao())
        if (std::unique_ptr<TRelQuestionario> p = CriaPaginaQuestao(QString::fromLatin1(c.Codigo), dados)) {
            const QString nome = p->Nome;
            paginas_[nome] = std::move(p);
        }
}

rpt::Report *TPaginasQuestionario::Relatorio(const QString &entrada) const
{
    const QString sufixo = QStringLiteral(".QrRel");
    if (!entrada.endsWith(sufixo))
        return nullptr;
    // FrmRelQuestao1a.QrRel loses its last 6 characters and becomes the key FrmRelQuestao1a.
    // Unlike the search by code, this one minds case.
    const auto it = paginas_.find(entrada.chopped(sufixo.size()));
    return it == paginas_.end() ? nullptr : &it->second->QrRel;
}

QList<rpt::Report *> TPaginasQuestionario::QRCompositeReport1AddReports()
{
    // The title page is not in the map, so it is put first by hand. The list holds plain pointers,
    // and the pages remain owned here. An entry listed twice is added twice.
    QList<rpt::Report *> partes{&FrmRelTitulo.QrRel};
    for (const QString &entrada : dados_.Relatorios)
        if (rpt::Report *r = Relatorio(entrada))
            partes << r;
    return partes;
}

rpt::Document TPaginasQuestionario::Documento()
{
    rpt::Document doc = rpt::layout(QRCompositeReport1AddReports());
    doc.title = QStringLiteral("Composite Report");
    return doc;
}
