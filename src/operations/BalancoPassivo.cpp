// The Quadro 22PN page of the balance-sheet window: one row per field in
// force, each box writing its value when it is left, the computed fields,
// the justification of a parcel and the rules of a field.

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "operations/Balanco.h"
#include "operations/BalancoRegras.h"
#include "operations/PassivoNaoOperacional.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "validation/dlgRegrasAssociadas.h"
#include "platform/ui/Placement.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace balancopassivo_detail {

// Dynamic property that ties a box or a button to its field. eventFilter tests the same name as a
// literal, so the two must change together.
const char *const PropriedadeCampo = "cmpID";

// Gives 0 for a null object or one without the property, because an invalid QVariant converts to
// 0. BotoesJustificativa uses that 0 to pass over buttons that belong to no field.
int CampoDe(const QObject *o)
{
    return o ? o->property(PropriedadeCampo).toInt() : 0;
}

// The window of one parcel's justification: a memo.
class TfrmJustificativaPassivo : public QDialog {
public:
    TfrmJustificativaPassivo(int cmpID, QWidget *pai) : QDialog(pai)
    {
        setObjectName(QStringLiteral("frmJustificativaPassivo"));
        setWindowTitle(QStringLiteral("Justificativa - Parcela PEL ") + QString::number(cmpID));
        memJustificativa = new QPlainTextEdit(this);
        memJustificativa->setObjectName(QStringLiteral("memJustificativa"));
        auto *lay = new QVBoxLayout(this);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->addWidget(memJustificativa);
        resize(400, 250);
        vek::ui::placeWindow(this, JanelaPrincipal());
    }
    QPlainTextEdit *memJustificativa;
};

} // namespace balancopassivo_detail

// Builds the page from nothing on each call: one grid row per field, with the caption in column 0,
// the box in column 1 and, for some fields, a justification button in column 2.
// DescartaPassivoNaoOperacional takes it down again; areaPassivo_ is the one link between the two.
void TfrmBalanco::MontaPassivoNaoOperacional()
{
    using namespace balancopassivo_detail;
    passivoMontado_ = true;
    MostraPagina(PaginasBalanco::PassivoNaoOperacional);
    const QList<TCampoPassivo> campos = CamposPassivoNaoOperacional(*ConexaoBase, EmpresaAtual, MesAnoAtual);
    // With no field in force the notebook turns to the Vigencia page and no area is created. The
    // methods that look for boxes or buttons therefore test areaPassivo_ for null first.
    if (campos.isEmpty()) {
        MostraPagina(PaginasBalanco::Vigencia);
        return;
    }
    areaPassivo_ = new QScrollArea(Panel2);
    areaPassivo_->setObjectName(QStringLiteral("areaPassivo"));
    areaPassivo_->setWidgetResizable(true);
    // The dotted captions are cut at the box rather than widening the page.
    areaPassivo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *linhas = new QWidget;
    auto *grade = new QGridLayout(linhas);
    grade->setVerticalSpacing(2);
    grade->setColumnStretch(0, 1);
    int linha = 0;
    // Refusals are gathered while the rows are built and shown together at the end, one per line,
    // so that a field that cannot hold its figure does not stop the rest of the page.
    QStringList recusas;
    for (const TCampoPassivo &c : campos) {
        QVariant valor = c.Valor;
        const bool calculado = CampoCalculadoPassivo(c.CmpID);
        if (calculado) {
            // Always the figure of the liabilities as they stand, stored at
            // once, unless the field cannot hold it.
            const TCalculadoPassivo calculo = AtualizaCalculadoPassivo(*ConexaoBase, EmpresaAtual, MesAnoAtual, c.CmpID);
            valor = calculo.Valor;
            if (!calculo.Recusa.isEmpty())
                recusas << QStringLiteral("%1: %2").arg(c.Titulo.trimmed(), calculo.Recusa);
        }
        auto *rotulo = new QLabel(RotuloCampoPassivo(c.Titulo), linhas);
        rotulo->setObjectName(QStringLiteral("lblPassivo%1").arg(c.CmpID));
        rotulo->setMinimumWidth(120);
        rotulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        grade->addWidget(rotulo, linha, 0);

        auto *caixa = new TKERVOFloatEdit(linhas);
        caixa->setObjectName(QStringLiteral("edtPassivo%1").arg(c.CmpID));
        // CampoDe reads this back; it is how leaving the box knows which field to write.
        caixa->setProperty(PropriedadeCampo, c.CmpID);
        caixa->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // as wide as its widest value
        caixa->SetValor(valor); // kept whole while it is not typed over
        // A computed box is read-only, which also makes SaiDaCaixaPassivo return before writing:
        // its value was stored above, not typed.
        caixa->setReadOnly(calculado);
        caixa->setToolTip(QStringLiteral("CmpId: %1\r%2").arg(c.CmpID).arg(c.Ajuda.trimmed()));
        DefinePopupMenu(caixa, popMn);
        // Brings the box's focus changes to eventFilter, which remembers the field on entry and
        // writes the value on leaving.
        caixa->installEventFilter(this);
        grade->addWidget(caixa, linha, 1);

        if (c.Comum) {
            auto *botao = new QToolButton(linhas);
            botao->setObjectName(QStringLiteral("btnJustificativa%1").arg(c.CmpID));
            botao->setProperty(PropriedadeCampo, c.CmpID);
            botao->setIcon(btnIncluiContador->icon());
            botao->setToolTip(btnIncluiContador->toolTip());
            // Copied because the lambda outlives the loop: c refers to an element of a list that
            // is gone when this method returns.
            const int id = c.CmpID;
            vek::ui::connectGuarded(botao, &QToolButton::clicked, this, [this, id] { btnIncluiContadorClick(id); });
            grade->addWidget(botao, linha, 2);
        }
        ++linha;
    }
    // The row after the last one takes the spare height, so the fields stay together at the top.
    // With five fields in rows 0 to 4, linha is 5 here.
    grade->setRowStretch(linha, 1);
    areaPassivo_->setWidget(linhas);
    Panel2->layout()->addWidget(areaPassivo_);
    if (!recusas.isEmpty())
        vek::ui::showError(recusas.join(QLatin1Char('\n')), this);
}

// Does nothing beyond resetting the two state members when no area was built, so it may be called
// after an empty month or twice in a row.
void TfrmBalanco::DescartaPassivoNaoOperacional()
{
    passivoMontado_ = false;
    ultimoCampoPassivo_ = 0;
    if (!areaPassivo_)
        return;
    // Leaving the page leaves the box being typed in: its value is written too.
    const QMap<int, TKERVOFloatEdit *> caixas = CaixasPassivo();
    for (TKERVOFloatEdit *caixa : caixas) {
        // The filter goes before the area is hidden: hiding takes the focus from the box, and
        // eventFilter would otherwise handle that as a second leave.
        caixa->removeEventFilter(this);
        if (caixa->hasFocus())
            SaiDaCaixaPassivo(caixa);
    }
    // The member is cleared before the widget is gone, so that CaixasPassivo and
    // BotoesJustificativa answer with empty maps while the deletion is still pending.
    QScrollArea *area = areaPassivo_;
    areaPassivo_ = nullptr;
    area->hide();
    // Without a parent the area leaves Panel2 at once; deleteLater leaves the destruction to the
    // event loop, so a handler of one of its own widgets can still finish.
    area->setParent(nullptr);
    area->deleteLater();
}

// Finds the boxes by searching the area instead of keeping a list, so there is nothing to update
// when the page is discarded. The map runs in ascending cmpID, not in screen order, and is empty
// while no page is built.
QMap<int, TKERVOFloatEdit *> TfrmBalanco::CaixasPassivo() const
{
    QMap<int, TKERVOFloatEdit *> r;
    if (areaPassivo_)
        for (TKERVOFloatEdit *e : areaPassivo_->findChildren<TKERVOFloatEdit *>())
            r.insert(balancopassivo_detail::CampoDe(e), e);
    return r;
}

QMap<int, QToolButton *> TfrmBalanco::BotoesJustificativa() const
{
    QMap<int, QToolButton *> r;
    if (areaPassivo_)
        for (QToolButton *b : areaPassivo_->findChildren<QToolButton *>())
            if (const int id = balancopassivo_detail::CampoDe(b))
                r.insert(id, b);
    return r;
}

// Only watches: the event goes on to the base class whatever happens here, so the box keeps its
// normal focus behaviour. The field of the last box entered stays in ultimoCampoPassivo_ after the
// focus leaves, which is what the associated-rules menu command needs.
bool TfrmBalanco::eventFilter(QObject *o, QEvent *e)
{
    if (auto *caixa = qobject_cast<TKERVOFloatEdit *>(o); caixa && caixa->property("cmpID").isValid()) {
        if (e->type() == QEvent::FocusIn)
            ultimoCampoPassivo_ = balancopassivo_detail::CampoDe(caixa);
        else if (e->type() == QEvent::FocusOut && vek::ui::isLeave(caixa, static_cast<QFocusEvent *>(e)))
            vek::ui::runGuarded([this, caixa] { SaiDaCaixaPassivo(caixa); }, this);
    }
    return TFormVEKMDI::eventFilter(o, e);
}

// Writes one box to the database. The order of the tests matters: a cleared box counts as modified
// too, so it has to be caught before the modified test, or its empty text would reach the write.
void TfrmBalanco::SaiDaCaixaPassivo(TKERVOFloatEdit *caixa)
{
    if (caixa->isReadOnly())
        return;
    const int id = balancopassivo_detail::CampoDe(caixa);
    if (caixa->text().trimmed().isEmpty()) {
        // Clearing a box stores nothing: it shows the stored value again, so
        // that the screen says what the database holds.
        caixa->SetValor(ValorBalanco(*ConexaoBase, EmpresaAtual, MesAnoAtual, id));
        return;
    }
    // A box left as it was shown writes nothing: only what the user typed is stored.
    if (!caixa->isModified())
        return;
    GravaValorBalanco(*ConexaoBase, EmpresaAtual, MesAnoAtual, id, caixa->Value());
    // Cleared after the write, so that leaving the box again without typing stores nothing. If the
    // write throws, the mark stays and the next leave tries again.
    caixa->setModified(false);
}

// The question comes after the memo closes, however it was closed; answering no leaves the stored
// text as it was. The dialog object lives until the end of the method, so its text can still be
// read after it has closed.
void TfrmBalanco::btnIncluiContadorClick(int cmpID)
{
    const QString texto = AbreJustificativaPassivo(*ConexaoBase, EmpresaAtual, MesAnoAtual, cmpID);
    balancopassivo_detail::TfrmJustificativaPassivo janela(cmpID, this);
    janela.memJustificativa->setPlainText(texto);
    vek::ui::execDialog(&janela);
    if (vek::ui::askYesNo(QStringLiteral("Deseja Gravar a Justificativa?"), this))
        GravaJustificativaPassivo(*ConexaoBase, EmpresaAtual, MesAnoAtual, cmpID,
                                  janela.memJustificativa->toPlainText());
}

// Works on the field of the box entered last. A field without a catalogue row, or with an empty
// name, ends the command silently; a known field without rules in force gets a message. The rules
// are looked up by the field's name, which is why the catalogue is read first.
void TfrmBalanco::Regrasassociadas1Click()
{
    const int id = ultimoCampoPassivo_;
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT cmpNome, cmpTitulo FROM bib_DefCampos WHERE cmpID = :cmpID"));
    q.bind(QStringLiteral("cmpID"), id);
    q.exec();
    if (!q.next())
        return;
    const QString nome = vek::sql::toText(q.value(0));
    const QString titulo = vek::sql::toText(q.value(1));
    if (nome.isEmpty())
        return;
    const QList<TRegraAssociada> regras = RegrasAssociadasCampo(nome, MesAnoAtual);
    if (regras.isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Não há regras vigentes para este campo neste mês de referência."), this);
        return;
    }
    MostraRegrasAssociadas(titulo, regras);
}
