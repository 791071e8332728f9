/*
 * Drives a list of quadros on the left and the chosen one's page on the right. Choices made by
 * click, by code, by activation or by "Sai&r" meet in outPaginasClick, which checks availability,
 * saves the grid last loaded, loads the chosen one and shows its page. Saving relies on the quadro
 * and keys recorded by the last CarregaQuadro, not on the current selection, so the save has to
 * come before the next load. The state passed to the constructor can be shared by several windows,
 * and it blocks nested choices and remembers the item to return to after a failure.
 */
#include "frame/JanelaListaQuadros.h"

#include "frame/Caderno.h"
#include "frame/ColunasFixas.h"
#include "frame/ConfigValidacao.h"
#include "frame/Esboco.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

// The order comes from validos and the texts from tabela. With validos "7", "x", "3", "7" and a
// table holding 3, 5 and 7, the result is 7 then 3: "x" is not a number, 5 is not valid and the
// second 7 is already there.
std::vector<TItemListaQuadros> MontaItensListaQuadros(const QStringList &validos,
                                                      const std::vector<TQuadroLista> &tabela)
{
    std::vector<TItemListaQuadros> r;
    for (const QString &v : validos) {
        bool ok = false;
        const int id = v.trimmed().toInt(&ok);
        if (!ok)
            continue;
        // The search in r drops repeats from either side: an id listed twice in validos, or a
        // second table row for the same quadro, whose first row wins.
        for (const TQuadroLista &q : tabela)
            if (q.QuaID == id && ProcuraItemQuadro(r, id) < 0)
                r.push_back({id, QString::fromUtf8(q.Texto), QString::fromUtf8(q.Pagina), q.Ajuda});
    }
    return r;
}

int ProcuraItemQuadro(const std::vector<TItemListaQuadros> &itens, int quaID)
{
    for (size_t i = 0; i < itens.size(); ++i)
        if (itens[i].QuaID == quaID)
            return int(i);
    return -1;
}

// The table is copied, but estado is kept by reference and must outlive the window.
TfrmListaQuadros::TfrmListaQuadros(QWidget *owner, const std::vector<TQuadroLista> &tabela,
                                   TEstadoListaQuadros &estado)
    : TFormVEKMDI(owner), tabela_(tabela), estado_(estado)
{
    pnlFiltro = new QWidget(this);
    pnlFiltro->setObjectName(QStringLiteral("pnlFiltro"));
    outPaginas = new QListWidget(this);
    outPaginas->setObjectName(QStringLiteral("outPaginas"));
    outPaginas->setFixedWidth(340);
    pnlNomePagina = new QLabel(this);
    pnlNomePagina->setObjectName(QStringLiteral("pnlNomePagina"));
    pnlNomePagina->setFixedHeight(26);
    pnlNomePagina->setFrameShape(QFrame::Panel);
    pnlNomePagina->setFrameShadow(QFrame::Raised);
    QFont f = pnlNomePagina->font();
    f.setBold(true);
    pnlNomePagina->setFont(f);
    bokDados = new TCaderno(this);
    bokDados->setObjectName(QStringLiteral("bokDados"));
    bokDados->PaginaAviso(PaginasListaQuadros::NaoVigente,
                          QStringLiteral("Este quadro não está vigente no período de referência selecionado."));
    bokDados->PaginaAviso(PaginasListaQuadros::Nenhum,
                          QStringLiteral("Nenhum destes quadros está vigente no período de referência selecionado."));

    btnApaga = controles::Botao(this, "btnApaga", QStringLiteral("Apagar"), QStringLiteral("Limpar todos os campos digitados"));
    btnDesfaz = controles::Botao(this, "btnDesfaz", QStringLiteral("Desfazer"),
                                 QStringLiteral("Desfaz a última ação realizada na tela"));
    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("Validar"), QStringLiteral("Valida os quadros"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a janela"));

    auto *direita = new QVBoxLayout;
    direita->addWidget(pnlNomePagina);
    direita->addWidget(bokDados, 1);
    layBotoes = new QHBoxLayout;
    layBotoes->addWidget(btnApaga);
    layBotoes->addWidget(btnDesfaz);
    layBotoes->addStretch(1);
    layBotoes->addWidget(btnValidar);
    layBotoes->addWidget(btnSair);
    direita->addLayout(layBotoes);
    auto *meio = new QHBoxLayout;
    meio->addWidget(outPaginas);
    meio->addLayout(direita, 1);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(pnlFiltro);
    lay->addLayout(meio, 1);
    resize(960, 540);

    vek::ui::connectGuarded(outPaginas, &QListWidget::currentRowChanged, this, [this] { outPaginasClick(); });
    DestaqueSegueAtual(outPaginas);
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { ApagaQuadro(); });
    vek::ui::connectGuarded(btnDesfaz, &QPushButton::clicked, this, [this] { btnDesfazClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { btnSairClick(); });
    bokDados->Mostra(PaginasListaQuadros::Nenhum);
}

void TfrmListaQuadros::MontaListaQuadros()
{
    // Clearing the list moves the current row, and the signal would start a choice while itens_
    // still holds the old items.
    const QSignalBlocker bloqueio(outPaginas);
    outPaginas->clear();
    itens_ = MontaItensListaQuadros(QuadrosValidos, tabela_);
    for (const TItemListaQuadros &i : itens_)
        outPaginas->addItem(i.Texto);
}

int TfrmListaQuadros::ItemSelecionado() const
{
    const int i = outPaginas->currentRow();
    // The row is checked against itens_ as well, so callers can index it with the result.
    return i >= 0 && i < int(itens_.size()) ? i : -1;
}

int TfrmListaQuadros::QuadroSelecionado() const
{
    const int i = ItemSelecionado();
    return i < 0 ? 0 : itens_[size_t(i)].QuaID;
}

void TfrmListaQuadros::SelecionaItem(int item)
{
    // Setting the row that is already current emits no signal, so the choice has to be handled
    // directly.
    if (outPaginas->currentRow() == item)
        outPaginasClick();
    else
        outPaginas->setCurrentRow(item); // handled through currentRowChanged
}

void TfrmListaQuadros::VoltaItem(int item)
{
    // With signals blocked the row moves back without starting another save and load.
    const QSignalBlocker bloqueio(outPaginas);
    outPaginas->setCurrentRow(item);
}

QString TfrmListaQuadros::PaginaIndisponivel(int quaID) const
{
    return QuadroValido(quaID) ? QString() : PaginasListaQuadros::NaoVigente;
}

// Besides answering, this shows the notice and sets the buttons. It turns "Apagar" and "Desfazer"
// off but not on again: outPaginasClick re-enables the first, and an edit in a grid the second.
bool TfrmListaQuadros::QuadroDisponivel()
{
    const int item = ItemSelecionado();
    QString aviso = item < 0 ? PaginasListaQuadros::Nenhum : PaginaIndisponivel(QuadroSelecionado());
    if (!aviso.isEmpty()) {
        bokDados->Mostra(aviso);
        btnApaga->setEnabled(false);
        btnDesfaz->setEnabled(false);
    }
    disponivel_ = aviso.isEmpty();
    btnValidar->setEnabled(disponivel_);
    return disponivel_;
}

void TfrmListaQuadros::outPaginasClick()
{
    // Done before the checks because an earlier unavailable quadro may have left the button off;
    // QuadroDisponivel turns it off again if needed. "Desfazer" is just shown, since its state
    // depends on edits.
    btnApaga->setEnabled(true);
    btnApaga->show();
    btnDesfaz->show();
    // Saving or loading may lead back here. The flag lives in the shared state, so a choice in
    // another window using the same state is also ignored meanwhile.
    if (estado_.Tratando)
        return;
    EscolhaIniciada();
    const int item = ItemSelecionado();
    // Without an item (no quadro of the window valid) there is nothing to handle.
    if (!QuadroDisponivel() || item < 0) {
        // On this path nothing is saved or loaded. The record of the last load stays as it was, so
        // a changed grid is still written by the next GravaQuadro.
        pnlNomePagina->setText(item < 0 ? QString() : QLatin1Char(' ') + itens_[size_t(item)].Texto);
        return;
    }
    // A copy, so it stays valid even if one of the virtual calls below rebuilds itens_.
    const TItemListaQuadros escolhido = itens_[size_t(item)];
    {
        const AmpulhetaEscopo ampulheta;
        estado_.Tratando = true;
        // Released on exceptions too; a flag left on would make every later choice return early.
        const auto libera = qScopeGuard([this] { estado_.Tratando = false; });
        contextoAjuda_ = escolhido.Ajuda;
        // With TravaRecarga on, the save and load are skipped but the page is still shown and the
        // item remembered.
        if (!TravaRecarga) {
            try {
                // The order matters: CarregaQuadro overwrites the quadro and keys that GravaQuadro
                // needs to find what to save.
                GravaQuadro();
                CarregaQuadro();
            } catch (...) {
                // The remembered index may come from another window or a longer list, so it is
                // checked against the present items. The exception then goes on to the caller,
                // with the page and ItemAnterior unchanged.
                if (estado_.ItemAnterior >= 0 && estado_.ItemAnterior < int(itens_.size()))
                    VoltaItem(estado_.ItemAnterior);
                throw;
            }
        }
        estado_.ItemAnterior = item;
        bokDados->Mostra(escolhido.Pagina);
        QuadroMostrado(escolhido);
    }
    pnlNomePagina->setText(QLatin1Char(' ') + escolhido.Texto);
}

// --- the value grids ---------------------------------------------------------------------

TKERVODBCtrlGridVEKTipo1 *TfrmListaQuadros::CriaGrade(const TQuadroLista &q, const TGradeCatalogo &g,
                                                      const std::function<void(QWidget *)> &depois)
{
    // The table's page name becomes the notebook page, so showing an item's Pagina later brings up
    // this grid.
    const QString nome = QString::fromLatin1(q.Pagina);
    QWidget *p = bokDados->CriaPagina(nome);
    auto *grade = new TKERVODBCtrlGridVEKTipo1(p);
    grade->setObjectName(nome);
    (new QVBoxLayout(p))->addWidget(grade);
    ConfiguraGradeCatalogo(*this, grade, g, depois);
    grade->OnChange = [this](QObject *) { btnDesfaz->setEnabled(true); };
    // Grids are found by quadro number from here on; a quadro without an entry has no grid to
    // load, save or clear.
    grades_[q.QuaID] = grade;
    return grade;
}

TKERVODBCtrlGridVEKTipo1 *TfrmListaQuadros::Grade(int quaID) const
{
    const auto it = grades_.find(quaID);
    return it == grades_.end() ? nullptr : it->second;
}

void TfrmListaQuadros::CarregaQuadro()
{
    btnDesfaz->setEnabled(false);
    const TChaves chaves = ChavesEscolhidas();
    // The keys and quadro are recorded before the early return below. If the first key is empty,
    // GravaQuadro then sees that empty key and writes nothing, instead of saving under the
    // previous keys.
    chavesCarregadas_.clear();
    for (const auto &c : chaves)
        chavesCarregadas_ << c.second;
    quadroCarregado_ = QuadroSelecionado();
    TKERVODBCtrlGridVEKTipo1 *grade = Grade(quadroCarregado_);
    if (chaves.empty() || chaves.front().second.isEmpty() || !grade)
        return;
    grade->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    grade->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    grade->AddParam(QStringLiteral("quaID"), quadroCarregado_, vek::FieldType::Integer);
    // The window's own keys are added as text after the common parameters, each under the
    // parameter name it came with.
    for (const auto &c : chaves)
        grade->AddParam(c.first, c.second, vek::FieldType::String);
    grade->Load();
    AlargaParaLegenda(grade, grade->LarguraLegendas());
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(grade, this);
}

void TfrmListaQuadros::AlargaParaLegenda(const TKERVODBCtrlGridVEKTipo1 *grade, int legenda)
{
    ::AlargaParaLegenda(this, bokDados, grade, legenda);
}

void TfrmListaQuadros::AlargaParaCatalogo()
{
    QStringList ids;
    const TKERVODBCtrlGridVEKTipo1 *grade = nullptr;
    // Collects the listed quadros that have a grid, for instance 3 and 7 for "IN (3,7)". The last
    // grid found serves to measure the titles.
    for (const TItemListaQuadros &i : itens_)
        if (const TKERVODBCtrlGridVEKTipo1 *g = Grade(i.QuaID)) {
            ids << QString::number(i.QuaID);
            grade = g;
        }
    // Without a grid the id list is empty and the query would read "IN ()", which is not valid
    // SQL.
    if (!grade || !ConexaoBase)
        return;
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT B.cmpTitulo, B.cmpFormatacao FROM VigenciaCampos VC "
                                     "INNER JOIN bib_DefCampos B ON B.cmpID = VC.cmpID WHERE B.quaID IN (%1) AND ")
                              .arg(ids.join(QLatin1Char(',')))
                          + CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno")));
    DefineParametro(q, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    q.exec();
    // Stays 0 when the query returns no field, so no caption width is then asked for.
    int maior = 0;
    while (q.next())
        maior = std::max(maior, grade->LarguraLegenda(vek::sql::toText(q.value(0)), q.value(1).toLongLong()));
    AlargaParaLegenda(grade, maior);
}

void TfrmListaQuadros::GravaQuadro()
{
    // Under the keys of the last load, whatever is chosen now.
    TKERVODBCtrlGridVEKTipo1 *grade = Grade(quadroCarregado_);
    // An empty first key means the last CarregaQuadro stopped before loading, so there is nothing
    // to write.
    if (!chavesCarregadas_.isEmpty() && !chavesCarregadas_.front().isEmpty() && grade && grade->HasChanged())
        grade->Save();
}

void TfrmListaQuadros::ApagaQuadro()
{
    // Works on the current choice, unlike GravaQuadro, and does nothing while the first key is not
    // chosen.
    const TChaves chaves = ChavesEscolhidas();
    if (chaves.empty() || chaves.front().second.isEmpty())
        return;
    if (TKERVODBCtrlGridVEKTipo1 *grade = Grade(QuadroSelecionado()))
        grade->ClearAll();
}

void TfrmListaQuadros::RecarregaLista()
{
    // Read before the rebuild, which clears the selection. With nothing selected, the quadro last
    // loaded is used instead.
    const int lembrado = QuadroSelecionado() ? QuadroSelecionado() : quadroCarregado_;
    MontaListaQuadros();
    AlargaParaCatalogo();
    if (itens_.empty()) {
        outPaginasClick(); // the notice that none is valid, the buttons off
        return;
    }
    const int item = ProcuraItemQuadro(itens_, lembrado);
    // If quadro 7 was chosen and the new list is 3, 7, item 1 is chosen; if 7 is gone, or none was
    // remembered, item 0 is.
    SelecionaItem(item < 0 ? 0 : item);
}

// --- buttons and the window's life -------------------------------------------------------

void TfrmListaQuadros::btnDesfazClick()
{
    // Reloads without saving, under the keys chosen now, so unsaved edits are dropped.
    CarregaQuadro();
}

void TfrmListaQuadros::btnValidarClick()
{
    // Written before the validation starts; a reload would now return the same values, so
    // "Desfazer" goes off.
    GravaQuadro();
    btnDesfaz->setEnabled(false);
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmListaQuadros::btnSairClick()
{
    // Handling the choice again saves the loaded grid while the window is still open. If that
    // fails, the exception skips Fecha and the window stays.
    if (ItemSelecionado() >= 0)
        outPaginasClick();
    Fecha();
}

void TfrmListaQuadros::FormAtivada()
{
    // Called directly because the row has not changed on activation and the list would emit no
    // signal.
    if (ItemSelecionado() >= 0)
        outPaginasClick();
}

void TfrmListaQuadros::FormClose(AcaoFechamento &Acao)
{
    // Also covers closings that do not come from "Sai&r", and edits left pending when an
    // unavailable quadro was chosen.
    GravaQuadro();
    TFormVEKMDI::FormClose(Acao);
}
