/*
 * Shows the validation errors in a grid, takes a justification for those that allow one, and
 * writes the result files before the user confirms the sending. It works directly on the global
 * ListaErrosEst: a grid row number is an index into that list, so both must keep the same order.
 * The first show fills the grid, selecting a row loads its justification into the memo, and typing
 * there goes straight back into the list entry. The flag mostrandoLinha_ tells the window's own
 * changes to the memo from the user's. OK sets EnviarArquivosEst and closes only after the files
 * were written.
 */
#include "statistics/ValidacaoEstatisticos.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/report/Output.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"
#include "statistics/ProcessaEstatisticos.h"
#include "statistics/RelValidacaoEst.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>
#include <QVBoxLayout>
#include <new>

namespace validacaoest_detail {

// Bound on the text in the memo. The typing limit and the loading of a row both use it and have to
// agree.
constexpr int TamanhoJustificativa = 255;

struct TColunaErroEst {
    const char *titulo;
    int largura;
    TAlignment alinhamento;
};
// The order must match the texts returned by celulas, as PreencheGrid uses the position of a text
// as its column number.
constexpr TColunaErroEst ColunasErroEst[] = {
    {"Regra", 56, taCenter},
    {"Texto do Primeiro Operando", 198, taLeftJustify},
    {"Valor", 79, taLeftJustify},
    {"Operador", 80, taLeftJustify},
    {"Valor", 82, taLeftJustify},
    {"Texto do Segundo Operando", 190, taLeftJustify},
};

// Gives the texts of one grid row. The check is shown as rule and number, such as "5825.21", with
// the number kept exactly as recorded, and the file line is added to both operand texts.
QStringList celulas(const est::TErroEst &e)
{
    return {QString::number(e.RegID) + QLatin1Char('.') + e.Critica,
            e.TextoEsq + QLatin1Char(' ') + e.Linha,
            e.ValorEsq,
            e.Operador,
            e.ValorDir,
            e.TextoDir + QLatin1Char(' ') + e.Linha};
}

// The check number compared as a number where it is one.
bool mesmaCritica(const est::TErroEst &a, const est::TErroEst &b)
{
    // The same check number under another rule is a different check.
    if (a.RegID != b.RegID)
        return false;
    bool okA = false, okB = false;
    const qlonglong na = a.Critica.trimmed().toLongLong(&okA), nb = b.Critica.trimmed().toLongLong(&okB);
    // "09" and "9" are the same check. "9" and "9a" are compared as text, because one of them is
    // no number, and differ.
    return okA && okB ? na == nb : a.Critica == b.Critica;
}

// Starts from the memo's own palette and changes just the background, so the other colours stay.
void pinta(QPlainTextEdit *memo, bool editavel)
{
    QPalette p = memo->palette();
    p.setColor(QPalette::Base, editavel ? QColor(Qt::white) : vek::ui::fromTColor(CorSomenteLeitura));
    memo->setPalette(p);
}

} // namespace validacaoest_detail

TfrmValidacaoEstatisticos::TfrmValidacaoEstatisticos(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    namespace d = validacaoest_detail;
    setObjectName(QStringLiteral("frmValidacaoEstatisticos"));
    tituloBase_ = QStringLiteral("Validação dos dados estatísticos");
    setWindowTitle(tituloBase_);
    resize(743, 528);

    grdValidacaoEst = new TKervoStringGridEx(this);
    grdValidacaoEst->setObjectName(QStringLiteral("grdValidacaoEst"));
    // Rows are selected whole and cells cannot be edited: a justification is changed through the
    // memo alone.
    grdValidacaoEst->SetOptions(grdValidacaoEst->Options() | goRowSelect);
    grdValidacaoEst->SetDisableEditor(true);
    grdValidacaoEst->SetDefaultRowHeight(18);
    grdValidacaoEst->SetFixedRows(1);
    for (const d::TColunaErroEst &c : d::ColunasErroEst) {
        TKGridColumn *coluna = grdValidacaoEst->Columns().Add();
        coluna->SetCaption(QString::fromUtf8(c.titulo));
        coluna->SetWidth(c.largura);
        coluna->SetAlignment(c.alinhamento);
    }
    grdValidacaoEst->horizontalHeader()->setFixedHeight(32);

    Label1 = new QLabel(QStringLiteral("Justificativas:"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    memJustEst = new QPlainTextEdit(this);
    memJustEst->setObjectName(QStringLiteral("memJustEst"));
    memJustEst->setFixedHeight(70);
    // Both objects need the filter: in a scrolling editor the keys go to the widget itself, but
    // the mouse events go to its viewport.
    memJustEst->installEventFilter(this);
    memJustEst->viewport()->installEventFilter(this);
    // Without tracking, Qt reports mouse moves only while a button is held, and the focus on hover
    // in eventFilter would not work.
    memJustEst->viewport()->setMouseTracking(true);
    // The "xxxx.xx" holds the place of the rule and check number, which MostraLinha puts in for a
    // row that can be justified.
    btnCopiaJust = controles::Botao(
        this, "btnCopiaJust", QStringLiteral("Copiar esta justificativa para todas as críticas xxxx.xx desta validação"),
        QStringLiteral("Copia a justificativa corrente para todas as críticas correspondentes"));
    QFont negrito = btnCopiaJust->font();
    negrito.setBold(true);
    btnCopiaJust->setFont(negrito);

    // Shown while the files are written. Its visibility is also what closeEvent tests to refuse
    // closing.
    pnlErro = new QWidget(this);
    pnlErro->setObjectName(QStringLiteral("pnlErro"));
    ggErros = new QProgressBar(pnlErro);
    ggErros->setObjectName(QStringLiteral("ggErros"));
    auto *layoutPainel = new QVBoxLayout(pnlErro);
    layoutPainel->addWidget(new QLabel(QStringLiteral("Aguarde a geração dos arquivos com as justificativas..."), pnlErro));
    layoutPainel->addWidget(ggErros);
    pnlErro->hide();
    lblTempo = new QLabel(this);
    lblTempo->setObjectName(QStringLiteral("lblTempo"));

    // The four buttons share this panel so that GravaArquivosErros can disable them together with
    // one call.
    bokEst = new QWidget(this);
    bokEst->setObjectName(QStringLiteral("bokEst"));
    btnGravar = controles::Botao(bokEst, "btnGravar", QStringLiteral("&Gravar"), QStringLiteral("Grava erros"));
    btnImprimeGeraDisco = controles::Botao(bokEst, "btnImprimeGeraDisco", QStringLiteral("Imprimir"),
                                           QStringLiteral("Relatório de regras de validação"));
    btnOk = controles::Botao(bokEst, "btnOk", QStringLiteral("&OK"), QStringLiteral("Confirma transmissão, mesmo com erros"));
    // Stays disabled until PreencheGrid has gone through the list and found no formatting error.
    btnOk->setEnabled(false);
    btnCancelar = controles::Botao(bokEst, "btnCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Cancela transmissão"));
    auto *barra = controles::LinhaBotoes({btnGravar, btnImprimeGeraDisco}, {btnOk, btnCancelar});
    barra->setContentsMargins(0, 0, 0, 0);
    bokEst->setLayout(barra);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdValidacaoEst, 1);
    layout->addWidget(Label1);
    layout->addWidget(memJustEst);
    layout->addWidget(btnCopiaJust);
    layout->addWidget(pnlErro);
    layout->addWidget(lblTempo);
    layout->addWidget(bokEst);

    // Follows the current row, so moving with the keyboard loads the memo just as a click does.
    // The connection belongs to the present selection model and would be lost if the grid were
    // given another model.
    connect(grdValidacaoEst->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { vek::ui::runGuarded([this] { grdValidacaoEstClick(); }, this); });
    connect(grdValidacaoEst, &QAbstractItemView::doubleClicked, this, [this] {
        if (memJustEst->isEnabled())
            memJustEst->setFocus();
    });
    // Before the change handler, which reads what the bound leaves.
    vek::ui::limitTyping(memJustEst, validacaoest_detail::TamanhoJustificativa);
    // This signal also comes when the program sets the text, which is why the handler tests
    // mostrandoLinha_ first.
    connect(memJustEst, &QPlainTextEdit::textChanged, this, [this] { memJustEstChange(); });
    vek::ui::connectGuarded(btnCopiaJust, &QPushButton::clicked, this, [this] { btnCopiaJustClick(); });
    vek::ui::connectGuarded(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    vek::ui::connectGuarded(btnCancelar, &QPushButton::clicked, this, [this] { reject(); });
    vek::ui::connectGuarded(btnImprimeGeraDisco, &QPushButton::clicked, this, [this] { btnImprimeGeraDiscoClick(); });
}

// The widgets are children of this window or of its panels, so Qt deletes them.
TfrmValidacaoEstatisticos::~TfrmValidacaoEstatisticos() = default;

void TfrmValidacaoEstatisticos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    if (preenchido_)
        return;
    // Set before the fill, since a show event can come again, for instance while a message box
    // runs. The list is filled once, and a failed fill is not repeated.
    preenchido_ = true;
    vek::ui::runGuarded([this] { PreencheGrid(); }, this);
}

void TfrmValidacaoEstatisticos::closeEvent(QCloseEvent *e)
{
    // Not while the files are being written.
    if (pnlErro->isVisible())
        e->ignore();
    else
        QDialog::closeEvent(e);
}

bool TfrmValidacaoEstatisticos::eventFilter(QObject *o, QEvent *e)
{
    // The filter sees the paint event before the grid has handled it, so a box opened right here
    // would cover a list not yet drawn. The zero timer waits until control is back in the event
    // loop, and clearing the flag first keeps later paintings from asking again.
    if (avisoFormatoPendente_ && o == grdValidacaoEst->viewport() && e->type() == QEvent::Paint) {
        // Once this painting is on the screen, the box comes over the list it speaks of.
        avisoFormatoPendente_ = false;
        QTimer::singleShot(0, this, [this] {
            vek::ui::showInformation(QStringLiteral("Corrigir os erros de formatação antes do envio dos arquivos."),
                                     this);
        });
    }
    // The key is consumed by returning true, so the ";" never reaches the memo. The "," put in its
    // place goes through textChanged and is stored like typed text.
    if (o == memJustEst && e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->text() == QLatin1String(";")) {
        vek::ui::showInformation(
            QStringLiteral("Caracter \";\" não permitido, delimitador do arquivo de Justificativas"), this);
        memJustEst->insertPlainText(QStringLiteral(","));
        return true;
    }
    // Resting the mouse over an enabled memo is enough to start typing. The move itself is not
    // consumed.
    if (o == memJustEst->viewport() && e->type() == QEvent::MouseMove && memJustEst->isEnabled()
        && !memJustEst->hasFocus())
        memJustEst->setFocus();
    return QDialog::eventFilter(o, e);
}

void TfrmValidacaoEstatisticos::InicializaGrid()
{
    grdValidacaoEst->SetRowCount(0);
    // A list that does not exist counts as empty, and the title then shows a total of 0.
    const int n = est::ListaErrosEst ? int(est::ListaErrosEst->Count()) : 0;
    grdValidacaoEst->SetRowCount(n);
    setWindowTitle(tituloBase_ + QStringLiteral(" - Total de linhas : %1").arg(n));
    bokEst->setEnabled(true);
}

QString TfrmValidacaoEstatisticos::BuscaJustificativa(est::TErroEst &erro)
{
    // The entry itself is changed: it gets the current company before it is handed to the lookup.
    // If the lookup fails, the user sees the message and the justification is empty, so the fill
    // goes on with the next row.
    erro.EntCodigo = EmpresaAtual;
    try {
        return justificativas_.Busca(erro);
    } catch (const EVekError &e) {
        // Said once: the table's file is not read again.
        vek::ui::showError(e.message(), this);
        return {};
    }
}

void TfrmValidacaoEstatisticos::PreencheGrid()
{
    InicializaGrid();
    if (!est::ListaErrosEst)
        return;
    est::TListaErrosEst &lista = *est::ListaErrosEst;
    if (dmProcessaEstatisticos) {
        // Any progress still running is ended before this one starts. The progress module may be
        // absent, so its pointer is tested at every use.
        dmProcessaEstatisticos->EncerraProgressoEst();
        dmProcessaEstatisticos->IniciaProgressoEst(4);
    }
    // The first turns true with one error that cannot be justified, the second with one that can.
    // A list holding both kinds leaves OK disabled and Gravar enabled.
    bool formato = false, critica = false;
    try {
        for (qsizetype i = 0; i < lista.Count(); ++i) {
            est::TErroEst &e = lista[i];
            // Errors that cannot be justified are not looked up.
            if (e.Justificavel)
                e.Justificativa = BuscaJustificativa(e);
            const QStringList textos = validacaoest_detail::celulas(e);
            for (int c = 0; c < textos.size(); ++c)
                grdValidacaoEst->SetCell(c, int(i), textos[c]);
            formato = formato || !e.Justificavel;
            critica = critica || e.Justificavel;
            if (dmProcessaEstatisticos)
                dmProcessaEstatisticos->AvancaProgressoEst(QStringLiteral("AtualJust"));
        }
    } catch (const std::bad_alloc &) {
        // Ended here because the return below skips the normal end of the method.
        if (dmProcessaEstatisticos)
            dmProcessaEstatisticos->EncerraProgressoEst();
        vek::ui::showError(QStringLiteral("Erro:2 - Seu arquivo estourou o limite de memória devido a quantidade de "
                                          "erros encontrados.Verifique o arquivo e processe novamente"),
                           this);
        // The grid is filled only in part at this point, so the window closes as cancelled.
        reject();
        return;
    }
    if (lista.Count() > 0) {
        grdValidacaoEst->SetActiveRow(0);
        // Called directly because currentRowChanged is emitted only on a change: if row 0 is
        // already current, no signal would load the memo.
        MostraLinha(0);
    }
    // With an empty list OK is enabled and Gravar is not, as there is nothing to justify.
    btnOk->setEnabled(!formato);
    btnGravar->setEnabled(critica);
    if (formato) {
        avisoFormatoPendente_ = true;
        // The message is tied to the next painting of the grid, and update makes sure that one
        // comes. Installing the same filter twice does not double it in Qt.
        grdValidacaoEst->viewport()->installEventFilter(this);
        grdValidacaoEst->viewport()->update();
    }
    if (dmProcessaEstatisticos)
        dmProcessaEstatisticos->EncerraProgressoEst();
}

// Gives the list entry of the active row, or null without a list or with a row outside it. The
// pointer leads into the list itself: what is written through it is kept, and it should not be
// held while the list changes.
est::TErroEst *TfrmValidacaoEstatisticos::ErroSelecionado()
{
    const int linha = grdValidacaoEst->GetActiveRow();
    if (!est::ListaErrosEst || linha < 0 || linha >= est::ListaErrosEst->Count())
        return nullptr;
    return &(*est::ListaErrosEst)[linha];
}

void TfrmValidacaoEstatisticos::MostraLinha(int linha)
{
    if (!est::ListaErrosEst || linha < 0 || linha >= est::ListaErrosEst->Count())
        return;
    const est::TErroEst &e = (*est::ListaErrosEst)[linha];
    // Without this flag, loading the memo would fire memJustEstChange and write the text being
    // loaded back into the selected entry.
    mostrandoLinha_ = true;
    // A justification kept wider than the bound shows whole.
    vek::ui::putWhole(memJustEst, validacaoest_detail::TamanhoJustificativa, [this, &e] {
        // Entries keep the stored form of the text. It is turned into the typed form here and back
        // by JustificativaGuardada when the user changes it. A formatting error shows an empty,
        // disabled memo.
        memJustEst->setPlainText(e.Justificavel ? est::JustificativaDigitada(e.Justificativa) : QString());
    });
    memJustEst->setEnabled(e.Justificavel);
    btnCopiaJust->setVisible(e.Justificavel);
    btnCopiaJust->setEnabled(e.Justificavel);
    validacaoest_detail::pinta(memJustEst, e.Justificavel);
    // A formatting error leaves the old caption in place, which goes unseen because the button is
    // hidden.
    if (e.Justificavel) {
        btnCopiaJust->setText(QStringLiteral("Copiar esta justificativa para todas as críticas %1.%2 desta validação")
                                  .arg(e.RegID)
                                  .arg(e.Critica));
    }
    mostrandoLinha_ = false;
}

void TfrmValidacaoEstatisticos::grdValidacaoEstClick()
{
    MostraLinha(grdValidacaoEst->GetActiveRow());
}

void TfrmValidacaoEstatisticos::memJustEstChange()
{
    if (mostrandoLinha_)
        return;
    // A ";" pasted in becomes "," where it stands (the key itself types ","),
    // as part of the change that brought it: the rest of the text, the cursor
    // and the undo history stay.
    QTextDocument *doc = memJustEst->document();
    // Without a ";" in the text no edit block is opened, so ordinary typing keeps its own undo
    // steps.
    if (QTextCursor achado = doc->find(QStringLiteral(";")); !achado.isNull()) {
        // Each replacement changes the document and would otherwise enter this handler again.
        mostrandoLinha_ = true;
        QTextCursor bloco(doc);
        // Joined to the paste that brought the text, so a single undo takes back both.
        bloco.joinPreviousEditBlock();
        // The found cursor has the ";" selected, so inserting replaces it, and the search goes on
        // from there: "a;b;c" becomes "a,b,c". The loop ends because the inserted text holds no
        // ";".
        for (; !achado.isNull(); achado = doc->find(QStringLiteral(";"), achado))
            achado.insertText(QStringLiteral(","));
        bloco.endEditBlock();
        mostrandoLinha_ = false;
    }
    // Stored at every change, so switching rows or writing the files needs no separate
    // confirmation of the text.
    if (est::TErroEst *e = ErroSelecionado(); e && e->Justificavel)
        e->Justificativa = est::JustificativaGuardada(memJustEst->toPlainText());
}

void TfrmValidacaoEstatisticos::btnCopiaJustClick()
{
    est::TErroEst *atual = ErroSelecionado();
    if (!atual)
        return;
    // Taken from the memo once more, so the copies get exactly what is on the screen.
    atual->Justificativa = est::JustificativaGuardada(memJustEst->toPlainText());
    // A copy and not a reference, because the loop below also meets and writes the entry it was
    // taken from.
    const est::TErroEst modelo = *atual;
    for (qsizetype i = 0; i < est::ListaErrosEst->Count(); ++i) {
        est::TErroEst &e = (*est::ListaErrosEst)[i];
        // Rule and check number decide, not the file line: a justification for 5825.21 goes to
        // every 5825.21 in the list, the selected one included.
        if (validacaoest_detail::mesmaCritica(e, modelo))
            e.Justificativa = modelo.Justificativa;
    }
    MostraLinha(grdValidacaoEst->GetActiveRow());
}

bool TfrmValidacaoEstatisticos::GravaArquivosErros()
{
    if (!est::ListaErrosEst)
        return false;
    const est::TListaErrosEst &lista = *est::ListaErrosEst;
    const QList<qsizetype> criticas = est::CriticasDaExecucaoEst(lista);
    pnlErro->show();
    // At least 1, because a range of 0 to 0 turns a QProgressBar into a busy indicator with no
    // end.
    ggErros->setRange(0, std::max<int>(1, int(criticas.size())));
    ggErros->setValue(0);
    // The progress callback runs processEvents, so a click on one of these buttons could otherwise
    // start a second writing inside the first.
    bokEst->setEnabled(false);
    // Shared by the success and the failure path. On failure it runs before the message, so the
    // panel is gone when the box appears.
    auto restaura = [this] {
        pnlErro->hide();
        bokEst->setEnabled(true);
    };
    try {
        // The writer reports its progress through this callback. Without processEvents the bar
        // would not be redrawn and the window would seem frozen until the end.
        est::GravaArquivosErrosEst(lista, criticas, [this] {
            ggErros->setValue(ggErros->value() + 1);
            QCoreApplication::processEvents();
        });
    } catch (const vek::Exception &e) {
        restaura();
        vek::ui::showError(e.message(), this);
        return false;
    }
    restaura();
    return true;
}

void TfrmValidacaoEstatisticos::btnGravarClick()
{
    // The message about the folder is left out once EnviarArquivosEst is set. A failure has
    // already shown its own message.
    if (GravaArquivosErros() && !EnviarArquivosEst)
        vek::ui::showInformation(QStringLiteral("Gravação bem sucedida.\nOs arquivos de erros e de justificativas "
                                                "estão na pasta %1")
                                     .arg(QDir::toNativeSeparators(QDir::cleanPath(vek::system::filesDirectory()))),
                                 this);
}

void TfrmValidacaoEstatisticos::btnOkClick()
{
    // Sent only with the files written.
    if (!GravaArquivosErros())
        return;
    // Set before accept, so that code waiting for the dialog finds it when exec returns. If the
    // writing fails, the window stays open and the flag untouched.
    EnviarArquivosEst = true;
    accept();
}

void TfrmValidacaoEstatisticos::btnImprimeGeraDiscoClick()
{
    // Tested before the preview is built, so without a ready printer there is no preview either.
    if (!vek::report::printerReady()) {
        vek::ui::showError(
            QStringLiteral("Não foi possível realizar a impressão do relatório. Por favor verifique sua impressora"), this);
        return;
    }
    // Prints the list in memory, so justifications typed but not yet written to the files appear
    // too.
    if (est::ListaErrosEst)
        ImprimeRelValidacaoEst(*est::ListaErrosEst);
}
