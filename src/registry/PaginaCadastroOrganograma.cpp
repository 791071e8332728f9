/*
 * Shows one organisation chart as a tree and edits it directly in the database, one unit at a
 * time. Choosing an entry leads to Monta, which clears the tree, loads the chart of the given type
 * and sets the menu. A selection leads to UnidadeChange, which records the index and abbreviation
 * that the edits then work from. Each item carries its absolute index in Qt::UserRole and the
 * unit's id in Qt::UserRole + 1. Index 0 stands for the root and for no selection alike, so the
 * methods also test whether an item is found.
 */
#include "registry/PaginaCadastroOrganograma.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "platform/sql/Connection.h"
#include "platform/ui/TypingLimit.h"
#include "platform/ui/Dialogs.h"
#include "registry/ArvoresCadastro.h"
#include "registry/EdicaoArvores.h"
#include "registry/PaginaCadastroArvores.h"
#include "registry/RelOrganogramas.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <optional>

namespace paginaorganograma_detail {

// The unit dialog of the organisation chart.
class DialogoUnidade : public QDialog {
public:
    // The dialog only collects text: the caller reads edtSigla and memDescricao after it closes
    // and does the trimming and checking.
    DialogoUnidade(bool edicao, const QString &sigla, const QString &descricao)
    {
        setObjectName(QStringLiteral("dlgUnidade"));
        setWindowTitle(edicao ? QStringLiteral("Editar Unidade") : QStringLiteral("Nova Unidade"));
        setFixedSize(450, 173);
        edtSigla = new QLineEdit(sigla, this);
        edtSigla->setObjectName(QStringLiteral("edtSigla"));
        // What is typed is bounded; a unit stored with more shows whole, and
        // is written back whole when only its description changes.
        vek::ui::limitTyping(edtSigla, 30);
        // What is typed is upper case.
        connect(edtSigla, &QLineEdit::textEdited, edtSigla, [this](const QString &t) {
            // setText moves the cursor to the end, so its position is kept and put back; otherwise
            // a letter typed in the middle would send the next one to the end. setText does not
            // emit textEdited, so the handler does not call itself.
            const int pos = edtSigla->cursorPosition();
            edtSigla->setText(t.toUpper());
            edtSigla->setCursorPosition(pos);
        });
        memDescricao = new QPlainTextEdit(descricao, this);
        memDescricao->setObjectName(QStringLiteral("memDescricao"));
        // The same for the description: what goes in past 210 characters (or
        // past a longer stored one) is refused where it went in.
        vek::ui::limitTyping(memDescricao, 210);
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnOk"));
        // Enter in the abbreviation accepts the dialog; in the description it starts a new line,
        // since the text edit takes the key itself.
        ok->setDefault(true);
        auto *cancela = new QPushButton(QStringLiteral("Cancelar"), this);
        cancela->setObjectName(QStringLiteral("btnCancelar"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
        // setFixedSize has already resized the dialog, so width() is 450 here. The abbreviation is
        // then 215 wide, Cancel starts at 365 and OK at 280, which leaves 10 pixels between the
        // buttons and 10 at the right edge.
        const int largura = width();
        auto *rotuloSigla = new QLabel(QStringLiteral("Sigla:"), this);
        rotuloSigla->move(10, 10);
        edtSigla->setGeometry(10, 25, largura - 235, edtSigla->sizeHint().height());
        auto *rotuloDescricao = new QLabel(QStringLiteral("Descrição:"), this);
        rotuloDescricao->move(10, 50);
        memDescricao->setGeometry(10, 65, largura - 20, 47);
        const QSize b(75, 25);
        cancela->setGeometry(largura - 10 - b.width(), 117, b.width(), b.height());
        ok->setGeometry(largura - 20 - 2 * b.width(), 117, b.width(), b.height());
    }
    QLineEdit *edtSigla;
    QPlainTextEdit *memDescricao;
};

// A refusal of the chart's unit dialog.
void Atencao(QWidget *janela, const QString &texto)
{
    vek::ui::messageBox(texto, vek::ui::MessageType::Warning, vek::ui::Buttons::Ok, CaptionAtencao, janela);
}

} // namespace paginaorganograma_detail

namespace PO = paginaorganograma_detail;

TPaginaOrganograma::TPaginaOrganograma(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Empresa)
{
    QWidget *pg = pagina_;
    TRVUNIDADES = new QTreeWidget(pg);
    TRVUNIDADES->setObjectName(QStringLiteral("TRVUNIDADES"));
    TRVUNIDADES->setHeaderHidden(true);
    TRVUNIDADES->setContextMenuPolicy(Qt::CustomContextMenu);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), pg);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime o Organograma"));
    // Stays disabled until Monta finds a chart or Insere writes a unit.
    btnImprimir->setEnabled(false);
    PopupMenu1 = MenuArvore(Janela(), "PopupMenu1", {{"Inserir1", "Inserir..."}, {"Editar1", "Editar..."}, {"Excluir1", "Excluir..."}});
    auto *texto = new QLabel(QStringLiteral("Para inserir, alterar ou excluir uma unidade no organograma, utilizar o "
                                            "botão direito do mouse."),
                             pg);
    texto->setWordWrap(true);
    auto *lay = new QVBoxLayout(pg);
    lay->addWidget(texto);
    lay->addWidget(TRVUNIDADES, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnImprimir);
    lay->addLayout(botoes);

    vek::ui::connectGuarded(TRVUNIDADES, &QTreeWidget::currentItemChanged, Janela(), [this] { UnidadeChange(); });
    QObject::connect(TRVUNIDADES, &QWidget::customContextMenuRequested, Janela(), [this](const QPoint &pos) {
        // The node under the mouse becomes current before the menu opens, which runs UnidadeChange
        // and so fits the menu to that node. A click on empty space keeps the earlier selection.
        if (QTreeWidgetItem *item = TRVUNIDADES->itemAt(pos))
            TRVUNIDADES->setCurrentItem(item);
        // The position of the signal is relative to the viewport of the tree, not to the tree
        // itself, so it is mapped from there.
        PopupMenu1->exec(TRVUNIDADES->viewport()->mapToGlobal(pos));
    });
    // The actions are taken by position, in the order given to MenuArvore above: 0 inserts, 1
    // edits, 2 deletes. A new or moved entry there must be followed here.
    const QList<QAction *> a = PopupMenu1->actions();
    vek::ui::connectGuarded(a.at(0), &QAction::triggered, Janela(), [this] { Insere(); });
    vek::ui::connectGuarded(a.at(1), &QAction::triggered, Janela(), [this] { Edita(); });
    vek::ui::connectGuarded(a.at(2), &QAction::triggered, Janela(), [this] { Exclui(); });
    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, Janela(), [this] { Imprime(); });
}

void TPaginaOrganograma::AoEscolher(int entrada)
{
    janela_.PostaEdicoesPaginas();
    Monta(entrada == 15 ? 2 : 1);
}

// Also the refresh after an insert or a delete, called again with the current type. The selection
// is lost, so a caller that wants it back must save the index first.
void TPaginaOrganograma::Monta(int tipo)
{
    {
        // Clearing would otherwise report a change of the current item and run UnidadeChange
        // halfway through, with a query for the chart being left.
        const QSignalBlocker bloqueio(TRVUNIDADES);
        TRVUNIDADES->clear();
    }
    // Reset by hand, since the blocked signals kept UnidadeChange from doing it.
    IndiceSelecionado = 0;
    SiglaSelecionada.clear();
    TRVUNIDADES->setToolTip(QString());
    janela_.MostraPagina(PaginasCadastro::Empresa);
    TipoOrganograma = tipo;
    // The relations of this chart are counted only here; the other methods put 1 in place of the
    // count. MontaPopup passes the number on with the selected index to decide the menu.
    QtdRelacionamentos = ConexaoBase
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM RelacionamentosOrganogramas "
                                                     "WHERE entcodigo = :entCodigo AND mrfmesano = :mrfMesAno "
                                                     "AND tpoid = :tpoid"),
                                      {{QStringLiteral("entCodigo"), EmpresaAtual},
                                       {QStringLiteral("mrfMesAno"), MesAnoAtual},
                                       {QStringLiteral("tpoid"), tipo}})
                             .toInt();
    // A company with no chart leaves the tree empty, and the first Insere then creates the root.
    // Signals are blocked again so that filling the tree does not count as a choice of the user.
    if (const std::optional<TNoArvore> raiz = CarregaOrganograma(*ConexaoBase, EmpresaAtual, MesAnoAtual, tipo)) {
        const QSignalBlocker bloqueio(TRVUNIDADES);
        PreencheArvore(TRVUNIDADES, *raiz, {});
        btnImprimir->setEnabled(true);
    }
    MontaPopup();
}

void TPaginaOrganograma::SelecionaNo(QTreeWidget *arvore, int indice)
{
    // An index that no longer has an item leaves the selection as it is.
    if (QTreeWidgetItem *item = ItemPorIndice(arvore, indice))
        arvore->setCurrentItem(item);
}

void TPaginaOrganograma::UnidadeChange()
{
    QTreeWidgetItem *item = TRVUNIDADES->currentItem();
    // There is no current item once the tree is emptied, and the selection then falls back to
    // index 0 and an empty abbreviation.
    IndiceSelecionado = item ? item->data(0, Qt::UserRole).toInt() : 0;
    SiglaSelecionada = item ? item->text(0) : QString();
    QtdRelacionamentos = 1;
    MontaPopup();
    // The description is not kept in the tree, so each selection reads it from the database by the
    // unit's id. A unit not found just clears the tooltip.
    const std::optional<TUnidade> u =
        item ? UnidadePorId(*ConexaoBase, {EmpresaAtual, MesAnoAtual, TipoOrganograma},
                            item->data(0, Qt::UserRole + 1).toLongLong())
             : std::nullopt;
    TRVUNIDADES->setToolTip(u ? QStringLiteral("Descrição: ") + u->Descricao : QString());
}

void TPaginaOrganograma::MontaPopup()
{
    MostraMenuArvore(PopupMenu1, MenuOrganograma(IndiceSelecionado, QtdRelacionamentos));
}

// sigla and descricao carry the starting texts in and the result out. On cancel both are left
// untouched. For example, " fin " typed as the abbreviation comes back as "FIN".
bool TPaginaOrganograma::ObterNome(QString &sigla, QString &descricao, bool edicao)
{
    PO::DialogoUnidade dialogo(edicao, sigla, descricao);
    if (vek::ui::execDialog(&dialogo) != QDialog::Accepted)
        return false;
    // An emptied abbreviation keeps the unit's own.
    const QString nova = dialogo.edtSigla->text().trimmed().toUpper();
    if (!nova.isEmpty())
        sigla = nova;
    // Unlike the abbreviation, an emptied description does replace the old one; both callers then
    // pass the texts to VerificaUnidade before writing.
    descricao = dialogo.memDescricao->toPlainText().trimmed();
    return true;
}

void TPaginaOrganograma::Insere()
{
    const TChaveArvore chave{EmpresaAtual, MesAnoAtual, TipoOrganograma};
    QString sigla, descricao;
    if (!ObterNome(sigla, descricao, false))
        return;
    // The texts are checked before the database is asked whether the abbreviation is taken. Either
    // refusal ends the insert with nothing written, and what was typed is not kept.
    if (const QString falta = VerificaUnidade(sigla, descricao); !falta.isEmpty())
        return PO::Atencao(Janela(), falta);
    if (UnidadePorSigla(*ConexaoBase, chave, sigla))
        return PO::Atencao(Janela(), MsgSiglaExiste);
    // Under the node chosen (the root when none); the first unit is the root.
    QTreeWidgetItem *pai = ItemPorIndice(TRVUNIDADES, IndiceSelecionado);
    // With no item for the index the parent id is 0, which is the case of an empty chart.
    InsereUnidade(*ConexaoBase, chave, pai ? pai->data(0, Qt::UserRole + 1).toLongLong() : 0, sigla, descricao);
    // Monta sets the index back to 0, so it is saved before and the parent is selected again
    // afterwards.
    const int indice = IndiceSelecionado;
    Monta(TipoOrganograma);
    SelecionaNo(TRVUNIDADES, indice);
    QtdRelacionamentos = 1;
    btnImprimir->setEnabled(true);
    MontaPopup();
}

void TPaginaOrganograma::Edita()
{
    const TChaveArvore chave{EmpresaAtual, MesAnoAtual, TipoOrganograma};
    QTreeWidgetItem *item = ItemPorIndice(TRVUNIDADES, IndiceSelecionado);
    if (!item)
        return;
    // The unit is read again from the database, so the dialog starts from the stored texts and not
    // from those in the tree. If it is no longer there, nothing happens.
    const std::optional<TUnidade> u = UnidadePorId(*ConexaoBase, chave, item->data(0, Qt::UserRole + 1).toLongLong());
    if (!u)
        return;
    QString sigla = u->Sigla, descricao = u->Descricao;
    if (!ObterNome(sigla, descricao, true))
        return;
    if (const QString falta = VerificaUnidade(sigla, descricao); !falta.isEmpty())
        return PO::Atencao(Janela(), falta);
    // The search runs only when the abbreviation really changes, as the unit would otherwise find
    // itself. Case alone is no change: "Fin" stored and "FIN" returned skips it.
    if (sigla.compare(u->Sigla, Qt::CaseInsensitive) != 0 && UnidadePorSigla(*ConexaoBase, chave, sigla))
        return PO::Atencao(Janela(), MsgNomeExiste);
    AlteraUnidade(*ConexaoBase, chave, u->Unoid, sigla, descricao);
    // The item is changed in place without rebuilding the tree, so the selection stays. For the
    // same reason UnidadeChange does not run, and the abbreviation, menu and tooltip are brought
    // up to date here.
    item->setText(0, sigla);
    SiglaSelecionada = sigla;
    QtdRelacionamentos = 1;
    MontaPopup();
    TRVUNIDADES->setToolTip(QStringLiteral("Descrição: ") + descricao);
}

void TPaginaOrganograma::Exclui()
{
    QTreeWidgetItem *item = ItemPorIndice(TRVUNIDADES, IndiceSelecionado);
    // The root is never deleted.
    if (!item || IndiceSelecionado == 0)
        return;
    // Anything but OK, closing the box included, leaves the unit alone. The message names the unit
    // by SiglaSelecionada, which UnidadeChange and Edita keep in step with the item.
    if (vek::ui::messageBox(MsgExclusaoUnidade(SiglaSelecionada), vek::ui::MessageType::Confirmation,
                            vek::ui::Buttons::OkCancel, CaptionAtencao, Janela())
        != vek::ui::Answer::Ok)
        return;
    ExcluiUnidade(*ConexaoBase, {EmpresaAtual, MesAnoAtual, TipoOrganograma}, item->data(0, Qt::UserRole + 1).toLongLong());
    // The rebuild destroys the items of the tree, so item must not be used from here on. The
    // selection goes back to index 0.
    Monta(TipoOrganograma);
    QtdRelacionamentos = 1;
    MontaPopup();
}

void TPaginaOrganograma::Imprime()
{
    ImprimeRelacionamentosOrg(TipoOrganograma, janela_.TituloPagina(), true);
}

TPaginaHolding::TPaginaHolding(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Holding)
{
    new QVBoxLayout(pagina_);
}
