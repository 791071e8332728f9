/*
 * Shows the reinsurers of the month in one of two forms kept on a stack: the inherited check grid,
 * or two lists between which companies are moved. Le picks the form from the window and fills it.
 * In the list form, buttons and double clicks all go through ExecutaLote, which runs the change,
 * shows a failure and reads both lists again. Each list box has a parallel QList, and a row number
 * must mean the same company in both, so a box may not be sorted or changed on its own.
 */
#include "registry/PaginaCadastroResseguradoras.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace paginaresseguradoras_detail {

QListWidget *CaixaCompanhias(QWidget *pai, const char *nome)
{
    auto *l = new QListWidget(pai);
    l->setObjectName(QLatin1String(nome));
    // Lets several companies be moved at once; CompanhiasEscolhidas picks up the selected ones.
    l->setSelectionMode(QAbstractItemView::ExtendedSelection);
    l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    return l;
}

QWidget *Quadrado(QWidget *pai, const QColor &cor)
{
    auto *q = new QLabel(pai);
    q->setFixedSize(12, 12);
    // A plain label does not paint its Window colour by itself; without this the square would not
    // show.
    q->setAutoFillBackground(true);
    QPalette p = q->palette();
    p.setColor(QPalette::Window, cor);
    q->setPalette(p);
    return q;
}

// The item's colour: the list's own for an insurer's lists, navy for an
// insurer, red for any other kind.
QColor CorCompanhia(int mercado, const QString &tipo)
{
    // An invalid colour, which makes CarregaCompanhias leave the item's foreground alone.
    if (mercado == 2)
        return {};
    return tipo == QLatin1String("S") ? QColor(0, 0, 128) : QColor(Qt::red);
}

} // namespace paginaresseguradoras_detail

TPaginaResseguradoras::TPaginaResseguradoras(TJanelaCadastro &janela)
    : TPaginaMarcavel(janela, ListasMarcaveis::Resseguradoras)
{
    using namespace paginaresseguradoras_detail;
    pgcResseguradoras = new QStackedWidget(pagina_);
    pgcResseguradoras->setObjectName(QStringLiteral("pgcResseguradoras"));
    // The grid starts out in the page's own layout and has to leave it before the stack takes it
    // over.
    pagina_->layout()->removeWidget(grade_);
    // The order of the two addWidget calls fixes the indexes Le uses: the grid is 0, the company
    // lists are 1.
    pgcResseguradoras->addWidget(grade_);

    auto *companhias = new QWidget(pgcResseguradoras);
    companhias->setObjectName(QStringLiteral("pnlCompanhias"));
    lbxCompanhiasDisponiveis = CaixaCompanhias(companhias, "lbxCompanhiasDisponiveis");
    lbxCompanhiasSelecionadas = CaixaCompanhias(companhias, "lbxCompanhiasSelecionadas");
    btnAdd = new QPushButton(QStringLiteral(">"), companhias);
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnRemove = new QPushButton(QStringLiteral("<"), companhias);
    btnRemove->setObjectName(QStringLiteral("btnRemove"));
    gbxLegenda = new QGroupBox(QStringLiteral("Legenda"), companhias);
    gbxLegenda->setObjectName(QStringLiteral("gbxLegenda"));
    {
        auto *leg = new QGridLayout(gbxLegenda);
        // The squares repeat the colours of CorCompanhia by hand; a change there has to be made
        // here too.
        leg->addWidget(Quadrado(gbxLegenda, Qt::red), 0, 0);
        leg->addWidget(new QLabel(QStringLiteral("Resseguradoras"), gbxLegenda), 0, 1);
        leg->addWidget(Quadrado(gbxLegenda, QColor(0, 0, 128)), 1, 0);
        leg->addWidget(new QLabel(QStringLiteral("Seguradoras"), gbxLegenda), 1, 1);
        leg->setColumnStretch(1, 1);
    }
    auto *esquerda = new QVBoxLayout;
    esquerda->addWidget(new QLabel(QStringLiteral("Companhias Disponíveis:"), companhias));
    esquerda->addWidget(lbxCompanhiasDisponiveis, 1);
    auto *meio = new QVBoxLayout;
    meio->addStretch();
    meio->addWidget(btnAdd);
    meio->addWidget(btnRemove);
    meio->addStretch();
    auto *direita = new QVBoxLayout;
    direita->addWidget(new QLabel(QStringLiteral("Companhias Selecionadas:"), companhias));
    direita->addWidget(lbxCompanhiasSelecionadas, 1);
    direita->addWidget(gbxLegenda);
    auto *layCompanhias = new QHBoxLayout(companhias);
    layCompanhias->addLayout(esquerda, 1);
    layCompanhias->addLayout(meio);
    layCompanhias->addLayout(direita, 1);
    pgcResseguradoras->addWidget(companhias);
    pagina_->layout()->addWidget(pgcResseguradoras);

    // Lets the page add the values that the grid's insert needs beyond the key of the row.
    grade_->BeforeInsert = [this](vek::data::DataSet &q) { AntesDeIncluir(q); };
    vek::ui::connectGuarded(btnAdd, &QPushButton::clicked, Janela(), [this] { AddClick(); });
    vek::ui::connectGuarded(btnRemove, &QPushButton::clicked, Janela(), [this] { RemoveClick(); });
    QObject::connect(lbxCompanhiasDisponiveis, &QListWidget::itemDoubleClicked, Janela(),
                     [this](QListWidgetItem *item) { DuploClique(item, true); });
    QObject::connect(lbxCompanhiasSelecionadas, &QListWidget::itemDoubleClicked, Janela(),
                     [this](QListWidgetItem *item) { DuploClique(item, false); });
}

void TPaginaResseguradoras::Le()
{
    // Tested on each read, so a change of reference can switch the form. Only the form shown is
    // read; the other keeps its old content.
    if (janela_.EntradaCompanhias()) {
        pgcResseguradoras->setCurrentIndex(1);
        CarregaCompanhias();
        return;
    }
    pgcResseguradoras->setCurrentIndex(0);
    CarregaLista();
}

// Looks up the record of the reinsurer being inserted and passes three of its values as
// parameters. The first element of the grid's key is the id looked up; an empty key list gives 0.
void TPaginaResseguradoras::AntesDeIncluir(vek::data::DataSet &q)
{
    // The row being written: the grid keeps its keys as a list.
    const TRegistroResseguradora r = RegistroResseguradora(
        *ConexaoBase, EmpresaAtual, grade_->CurrentKey().toList().value(0).toLongLong());
    TKERVODBCtrlGridVEK::SetParamValue(q, QStringLiteral("RSSID"), r.Rssid, vek::FieldType::Integer);
    TKERVODBCtrlGridVEK::SetParamValue(q, QStringLiteral("ENTCODIGORSGEVENT"), r.EntCodigoRsgEvent,
                                       vek::FieldType::String);
    TKERVODBCtrlGridVEK::SetParamValue(q, QStringLiteral("RSEID"), r.Rseid, vek::FieldType::Integer);
}

// --- the company lists (from 09/2008) -------------------------------------------------------

void TPaginaResseguradoras::CarregaCompanhias()
{
    using paginaresseguradoras_detail::CorCompanhia;
    // An insurer's lists show reinsurers only: no colours to tell apart.
    gbxLegenda->setVisible(MercadoAtual != 2);
    // A move takes a company out of one list and puts it in the other, so both are read again
    // together.
    for (const ListaCompanhias lista : {ListaCompanhias::Disponiveis, ListaCompanhias::Selecionadas}) {
        const bool disponiveis = lista == ListaCompanhias::Disponiveis;
        QListWidget *l = disponiveis ? lbxCompanhiasDisponiveis : lbxCompanhiasSelecionadas;
        QList<TCompanhia> &itens = disponiveis ? companhiasDisponiveis_ : companhiasSelecionadas_;
        itens = CarregaListaCompanhias(*ConexaoBase, EmpresaAtual, MesAnoAtual, MercadoAtual, lista);
        l->clear();
        for (const TCompanhia &c : itens) {
            // Built with the list as parent, the item is appended to it, which keeps row i of the
            // box equal to element i of itens.
            auto *item = new QListWidgetItem(c.Texto(), l);
            const QColor cor = CorCompanhia(MercadoAtual, c.TipoCompanhia);
            if (cor.isValid())
                item->setForeground(cor);
        }
    }
}

QList<TCompanhia> TPaginaResseguradoras::CompanhiasEscolhidas(bool disponiveis) const
{
    const QListWidget *l = disponiveis ? lbxCompanhiasDisponiveis : lbxCompanhiasSelecionadas;
    const QList<TCompanhia> &itens = disponiveis ? companhiasDisponiveis_ : companhiasSelecionadas_;
    QList<TCompanhia> r;
    // Going by row gives the companies in the order shown, whatever the order of the clicks. The
    // result holds copies, so it outlives the next reload.
    for (int i = 0; i < l->count(); ++i)
        if (l->item(i)->isSelected())
            r << itens.at(i);
    return r;
}

// ">" and "<": the selected companies in one transaction; a failure stores none of them.
void TPaginaResseguradoras::ExecutaLote(QPushButton *botao, const std::function<void()> &lote)
{
    // Disabled while the batch runs, which may include a question to the user, so a second click
    // cannot start the batch again.
    botao->setEnabled(false);
    // The guard enables the button on every way out, also when the reload below throws.
    const auto reabilita = qScopeGuard([botao] { botao->setEnabled(true); });
    try {
        lote();
    } catch (const std::exception &e) {
        vek::ui::showError(MsgErroCompanhias(QString::fromUtf8(e.what())), Janela());
    }
    // Runs after a failure too, so the lists show what the database holds and not what was
    // attempted.
    CarregaCompanhias();
}

// Given to the removal routines, which can then ask the user without knowing the window.
std::function<bool(const QString &)> TPaginaResseguradoras::Confirma()
{
    return [this](const QString &pergunta) { return vek::ui::askYesNo(pergunta, Janela()); };
}

void TPaginaResseguradoras::AddClick()
{
    QList<qint64> ids;
    for (const TCompanhia &c : CompanhiasEscolhidas(true))
        ids << c.rsgID;
    // Capturing by reference is enough, as ExecutaLote runs the function before it returns. With
    // nothing selected, ids is empty and the lists are still read again.
    ExecutaLote(btnAdd, [&] { IncluiCompanhias(*ConexaoBase, EmpresaAtual, MesAnoAtual, ids); });
}

void TPaginaResseguradoras::RemoveClick()
{
    const QList<TCompanhia> escolhidas = CompanhiasEscolhidas(false);
    ExecutaLote(btnRemove,
                [&] { RemoveCompanhias(*ConexaoBase, EmpresaAtual, MesAnoAtual, escolhidas, Confirma()); });
}

void TPaginaResseguradoras::DuploClique(QListWidgetItem *item, bool disponiveis)
{
    QListWidget *l = disponiveis ? lbxCompanhiasDisponiveis : lbxCompanhiasSelecionadas;
    // A null item becomes -1 and is turned away by the range test below.
    const int i = item ? l->row(item) : -1;
    const QList<TCompanhia> &itens = disponiveis ? companhiasDisponiveis_ : companhiasSelecionadas_;
    if (i < 0 || i >= itens.size())
        return;
    // A copy, since ExecutaLote rebuilds the list this company comes from.
    const TCompanhia c = itens.at(i);
    // Disables the button of the same direction, as a click on it would.
    ExecutaLote(disponiveis ? btnAdd : btnRemove, [&] {
        if (disponiveis)
            IncluiCompanhia(*ConexaoBase, EmpresaAtual, MesAnoAtual, c.rsgID);
        else
            RemoveCompanhia(*ConexaoBase, EmpresaAtual, MesAnoAtual, c, Confirma());
    });
}
