// The pages of the registration window that say who holds the company and
// what it holds: "Acionistas" (the entries "Acionistas" and "Participadas",
// as a grid of one person's holdings before 08/2006 and as the shareholder and
// participation trees from then on) and "Empresa" (the organisation chart of
// the company or of its holding). What they decide and write without their
// controls is in ParticipacoesCadastro.h and EdicaoArvores.h; the trees are
// read by ArvoresCadastro.h.

#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "registry/ArvoresCadastro.h"
#include "registry/CadAcionistaParticipada.h"
#include "registry/DMCad.h"
#include "registry/EdicaoArvores.h"
#include "registry/IncluiPessoa.h"
#include "registry/ParticipacoesCadastro.h"
#include "registry/RelOrganogramas.h"

#include <QCheckBox>
#include <QDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace dadoscadastraisparticipacoes_detail {

// The three classes of shares: the panel, the names of its boxes and the
// columns of the totals (the held company's person row) and quantities.
struct ClasseAcoes {
    // Holds non-ASCII text, so it is read with fromUtf8; the other three fields are plain ASCII
    // names read as Latin-1.
    const char *titulo;
    // Ends the object names of the class's panel and boxes. RegistraCamposAcoes builds the same
    // names again, so a change here must suit both places.
    const char *sufixo;
    // A column of Pessoas, shown through srcTotaisParticip.
    const char *total;
    // A column of ParticipacoesAcionarias, shown through srcDadosParticip.
    const char *quantidade;
};
// The position in this array is the class index used by AcoesChange and by the arrays of panels
// and boxes: 0 for ON, 1 for PNSV, 2 for PNCV. Reordering it moves the panels along, but the loop
// that builds them counts to a literal 3.
const ClasseAcoes Classes[3] = {
    {"Ações ON", "ON", "pesQtdTotalOrdinaria", "prtQtdAcaoON"},
    {"Ações PN sem direito a voto", "PNSV", "pesQtdTotalPreferencialSDV", "prtQtdAcaoPreferencialSDV"},
    {"Ações PN com direito a voto", "PNCV", "pesQtdTotalPreferencialCDV", "prtQtdAcaoPreferencialCDV"},
};

// The share boxes take at most 14 characters, whatever the field.
class EdicaoAcoes : public vek::data::DBEdit {
public:
    using DBEdit::DBEdit;

protected:
    void fieldShown() override { setMaxLength(14); }
};

// An explanatory page: its title and its text.
void PaginaExplicativa(TCaderno *caderno, const QString &nome, const QString &titulo, const QString &texto)
{
    QWidget *p = caderno->CriaPagina(nome);
    auto *lay = new QVBoxLayout(p);
    auto *t = new QLabel(titulo, p);
    // The label gives its font read-only, so a copy is made bold and set back.
    QFont f = t->font();
    f.setBold(true);
    t->setFont(f);
    auto *x = new QLabel(texto, p);
    x->setWordWrap(true);
    lay->addWidget(t);
    lay->addWidget(x);
    // Takes the spare height, so that title and text stay together at the top.
    lay->addStretch();
}

// A tree page: the hint, the tree with its menu, the print button.
QTreeWidget *PaginaArvore(TCaderno *caderno, const QString &nome, const char *nomeArvore, const QString &dica,
                          QPushButton *&imprime, const char *nomeImprime)
{
    QWidget *p = caderno->CriaPagina(nome);
    auto *arvore = new QTreeWidget(p);
    arvore->setObjectName(QLatin1String(nomeArvore));
    arvore->setHeaderHidden(true);
    // With this policy the tree emits customContextMenuRequested instead of handling the right
    // click itself; the menus hang on that signal.
    arvore->setContextMenuPolicy(Qt::CustomContextMenu);
    // A node's text cannot be typed over in place; changes go through the menu's routines, which
    // also write the database.
    arvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The button goes back through the reference parameter, into the window's own pointer, while
    // the tree is the return value.
    imprime = new QPushButton(QStringLiteral("Imprimir"), p);
    imprime->setObjectName(QLatin1String(nomeImprime));
    auto *lay = new QVBoxLayout(p);
    auto *texto = new QLabel(dica, p);
    texto->setWordWrap(true);
    lay->addWidget(texto);
    // The stretch of 1 gives the spare height to the tree; hint and button keep their own.
    lay->addWidget(arvore, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(imprime);
    lay->addLayout(botoes);
    return arvore;
}

// Each pair is an action's object name and its text. Their order matters, because MostraMenu and
// the connections find the actions by position: 0 inserts, 1 edits, 2 deletes.
QMenu *Menu(QWidget *pai, const char *nome, std::initializer_list<std::pair<const char *, const char *>> itens)
{
    // The parent widget owns the menu and deletes it with itself.
    auto *m = new QMenu(pai);
    m->setObjectName(QLatin1String(nome));
    for (const auto &[objeto, texto] : itens)
        m->addAction(QString::fromUtf8(texto))->setObjectName(QLatin1String(objeto));
    return m;
}

// Shows or hides the entries by position, so the menu must hold at least three actions, in the
// order given to Menu. Hidden entries stay connected and come back with a later call.
void MostraMenu(QMenu *menu, const TMenuArvore &m)
{
    const QList<QAction *> a = menu->actions();
    a.at(0)->setVisible(m.Primeiro);
    a.at(1)->setVisible(m.Segundo);
    a.at(2)->setVisible(m.Terceiro);
}

// The tree's nodes, depth first, each with its absolute index (and the unit
// or holding number), the whole tree expanded.
void PreencheArvore(QTreeWidget *arvore, const TNoArvore &raiz,
                    const std::function<void(const TNoArvore &, int indice)> &porNo)
{
    // Counts the nodes in the order they are visited. A root with children A and B, where A has a
    // child A1, gives root 0, A 1, A1 2 and B 3.
    int indice = 0;
    // A lambda cannot name itself, so the recursion goes through a std::function. It captures the
    // locals by reference, which holds because it runs only within this call.
    std::function<void(const TNoArvore &, QTreeWidgetItem *)> adiciona = [&](const TNoArvore &no,
                                                                            QTreeWidgetItem *pai) {
        // Without a parent item the node becomes a top-level one; that happens for the root alone.
        auto *item = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(arvore);
        item->setText(0, no.Texto);
        // The index is what ItemPorIndice searches for and what the selection handlers copy into
        // IndiceSelecionado.
        item->setData(0, Qt::UserRole, indice);
        // The number by which the organisation chart's routines find the unit in the database.
        item->setData(0, Qt::UserRole + 1, no.Unoid);
        // Called before the index moves on and in index order, so a caller that appends to a
        // vector finds node n at position n.
        if (porNo)
            porNo(no, indice);
        // Raised before the children are visited, so a first child has its parent's index plus
        // one.
        ++indice;
        for (const TNoArvore &f : no.Filhos)
            adiciona(f, item);
    };
    adiciona(raiz, nullptr);
    arvore->expandAll();
}

// Walks the tree until the stored index matches; index 0 is the root. The result is null when the
// tree is empty or has no such index, and callers must allow for that.
QTreeWidgetItem *ItemPorIndice(QTreeWidget *arvore, int indice)
{
    for (QTreeWidgetItemIterator it(arvore); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toInt() == indice)
            return *it;
    return nullptr;
}

// The unit dialog of the organisation chart.
class DialogoUnidade : public QDialog {
public:
    // Builds the dialog with fixed positions instead of a layout, filled with the values given. It
    // checks nothing itself: ObterNome trims what was typed and its callers validate it.
    DialogoUnidade(bool edicao, const QString &sigla, const QString &descricao)
    {
        setObjectName(QStringLiteral("dlgUnidade"));
        setWindowTitle(edicao ? QStringLiteral("Editar Unidade") : QStringLiteral("Nova Unidade"));
        setFixedSize(450, 173);
        edtSigla = new QLineEdit(sigla, this);
        edtSigla->setObjectName(QStringLiteral("edtSigla"));
        edtSigla->setMaxLength(30);
        // What is typed is upper case.
        connect(edtSigla, &QLineEdit::textEdited, edtSigla, [this](const QString &t) {
            // setText puts the cursor at the end, so its place is kept and restored; otherwise
            // typing in the middle of the text would jump. setText does not emit textEdited, so
            // this handler does not call itself.
            const int pos = edtSigla->cursorPosition();
            edtSigla->setText(t.toUpper());
            edtSigla->setCursorPosition(pos);
        });
        memDescricao = new QPlainTextEdit(descricao, this);
        memDescricao->setObjectName(QStringLiteral("memDescricao"));
        // setPlainText emits textChanged again, but the nested call finds at most 210 characters
        // and stops. Pasting 215, for example, cuts the text to 210 and the second pass changes
        // nothing.
        connect(memDescricao, &QPlainTextEdit::textChanged, memDescricao, [this] {
            const QString t = memDescricao->toPlainText();
            if (t.size() > 210)
                memDescricao->setPlainText(t.left(210));
        });
        auto *ok = new QPushButton(QStringLiteral("OK"), this);
        ok->setObjectName(QStringLiteral("btnOk"));
        // Enter in the one-line box presses this button.
        ok->setDefault(true);
        auto *cancela = new QPushButton(QStringLiteral("Cancelar"), this);
        cancela->setObjectName(QStringLiteral("btnCancelar"));
        connect(ok, &QPushButton::clicked, this, &QDialog::accept);
        connect(cancela, &QPushButton::clicked, this, &QDialog::reject);
        // Read after setFixedSize, so it is 450: the abbreviation box gets 450 - 235 = 215 pixels
        // and the description 450 - 20 = 430.
        const int largura = width();
        auto *rotuloSigla = new QLabel(QStringLiteral("Sigla:"), this);
        rotuloSigla->move(10, 10);
        edtSigla->setGeometry(10, 25, largura - 235, edtSigla->sizeHint().height());
        auto *rotuloDescricao = new QLabel(QStringLiteral("Descrição:"), this);
        rotuloDescricao->move(10, 50);
        memDescricao->setGeometry(10, 65, largura - 20, 47);
        const QSize b(75, 25);
        // The left edge is 450 - 10 - 75 = 365, which leaves a margin of 10 at the right.
        cancela->setGeometry(largura - 10 - b.width(), 117, b.width(), b.height());
        // The left edge is 450 - 20 - 150 = 280, so the button ends at 355, 10 pixels before
        // Cancelar.
        ok->setGeometry(largura - 20 - 2 * b.width(), 117, b.width(), b.height());
    }
    // Both boxes are children of the dialog, so ObterNome must read them while the dialog object
    // still exists.
    QLineEdit *edtSigla;
    QPlainTextEdit *memDescricao;
};

// A refusal of the chart's unit dialog.
void Atencao(QWidget *janela, const QString &texto)
{
    // Returns nothing, which lets a handler warn and leave in one statement, as in "return
    // D::Atencao(...)".
    vek::ui::messageBox(texto, vek::ui::MessageType::Warning, vek::ui::Buttons::Ok, CaptionAtencao, janela);
}

} // namespace dadoscadastraisparticipacoes_detail

namespace D = dadoscadastraisparticipacoes_detail;

// Builds the pages once; the data comes later, from CarregaParticipacoes and MontaOrganograma.
void TfrmDadosCadastrais::MontaPaginasParticipacoes()
{
    MontaPaginasOperacoes();
    MontaPaginaEmpresa();
    // This page gets an empty layout and no controls here. MontaOrganograma shows the Empresa page
    // whatever chart type it is given.
    new QVBoxLayout(bokDados->CriaPagina(PaginasCadastro::Holding));
    MontaPaginaAcionistas();
}

// --- the "Acionistas" page ------------------------------------------------------------------

void TfrmDadosCadastrais::MontaPaginaAcionistas()
{
    namespace PP = PaginasParticipacao;
    QWidget *pg = bokDados->CriaPagina(PaginasCadastro::Acionistas);

    cmbAcionistas = new vek::data::DBLookupComboBox(pg);
    cmbAcionistas->setObjectName(QStringLiteral("cmbAcionistas"));
    // The key is pesID, which PessoaEscolhida reads back; the box shows the document number and
    // the name. CarregaParticipacoes refills the dataset behind it.
    cmbAcionistas->setList(dm->srcEmpresas, QStringLiteral("pesID"), QStringLiteral("CPFCGC;pesRazaoSocial"));
    txtNomePessoa = new QLineEdit(pg);
    txtNomePessoa->setObjectName(QStringLiteral("txtNomePessoa"));
    txtNomePessoa->setReadOnly(true);
    AplicaCorEdicao(txtNomePessoa, false);

    bokPulverizado = new QStackedWidget(pg);
    bokPulverizado->setObjectName(QStringLiteral("bokPulverizado"));
    // Builds one page of the stack with its pair of boxes. The check boxes are handed over as
    // references to the window's pointers, so the call fills the members themselves.
    auto caixas = [this](const char *pagina, QCheckBox *&pulverizado, const char *nomeP, QCheckBox *&na,
                         const char *nomeNA, const QString &textoNA) {
        auto *p = new QWidget(bokPulverizado);
        p->setObjectName(QLatin1String(pagina));
        pulverizado = new QCheckBox(QStringLiteral("Pulverizado"), p);
        pulverizado->setObjectName(QLatin1String(nomeP));
        na = new QCheckBox(textoNA, p);
        na->setObjectName(QLatin1String(nomeNA));
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(pulverizado);
        l->addWidget(na);
        l->addStretch();
        // The order of the calls fixes the page numbers: Acionistas is 0 and Participadas 1, as
        // CarregaParticipacoes expects.
        bokPulverizado->addWidget(p);
    };
    caixas("Acionistas", chkPulverizadoAcionistas, "chkPulverizadoAcionistas", chkNAAcionistas, "chkNAAcionistas",
           QStringLiteral("Preenchimento não aplicável"));
    caixas("Participadas", chkPulverizadoParticipadas, "chkPulverizadoParticipadas", chkNAParticipadas,
           "chkNAParticipadas", QStringLiteral("Sem participação"));
    // Taken once both pages are in, since the stack's size hint covers the largest of them; the
    // stack then takes no spare height from the page below.
    bokPulverizado->setFixedHeight(bokPulverizado->sizeHint().height());

    // An inner notebook with the grid, four explanatory pages and two trees.
    // MostraPaginaParticipacao decides which of them is seen.
    bokPreenchimento = new TCaderno(pg);
    bokPreenchimento->setObjectName(QStringLiteral("bokPreenchimento"));

    // --- the grid form
    QWidget *grade = bokPreenchimento->CriaPagina(PP::Grade);
    lblTipoParticipacao = new QLabel(QStringLiteral("Acionistas"), grade);
    lblTipoParticipacao->setObjectName(QStringLiteral("lblTipoParticipacao"));
    btnIncluiAcionista = new QPushButton(QStringLiteral("Incluir"), grade);
    btnIncluiAcionista->setObjectName(QStringLiteral("btnIncluiAcionista"));
    btnIncluiAcionista->setToolTip(QStringLiteral("Inclui uma participação da pessoa escolhida"));
    btnExcluiAcionista = new QPushButton(QStringLiteral("Excluir"), grade);
    btnExcluiAcionista->setObjectName(QStringLiteral("btnExcluiAcionista"));
    btnExcluiAcionista->setToolTip(QStringLiteral("Exclui a participação selecionada"));
    grdAcionistas = new TKERVODBGrid(grade);
    grdAcionistas->setObjectName(QStringLiteral("grdAcionistas"));
    grdAcionistas->SetDataSource(dm->srcParticipacoes);
    // Holdings are added and removed by the two buttons and their quantities typed in the boxes
    // below, not in the grid.
    grdAcionistas->SetReadOnly(true);
    grdAcionistas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdAcionistas->SetColumns({{QStringLiteral("CPFCGC"), QStringLiteral("CPF/CNPJ"), true, stNone, 140},
                               {QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome"), true, stNone, 420}});

    auto *processo = new QWidget(grade);
    processo->setObjectName(QStringLiteral("pnlProcesso"));
    lblProcesso = new QLabel(QStringLiteral("Processo:"), processo);
    lblProcesso->setObjectName(QStringLiteral("lblProcesso"));
    // Not bound: choosing a process writes it to the holding (dbProcessoClick).
    dbProcesso = new vek::data::DBLookupComboBox(processo);
    dbProcesso->setObjectName(QStringLiteral("dbProcesso"));
    // The box shows the process number; its description goes to edtProcesso, filled by
    // srcParticipacoesDataChange.
    dbProcesso->setList(dm->dsAtoProcesso, QStringLiteral("ATSID"), QStringLiteral("ATSNUMPROCESSO"));
    edtProcesso = new QLineEdit(processo);
    edtProcesso->setObjectName(QStringLiteral("edtProcesso"));
    edtProcesso->setReadOnly(true);
    auto *layProcesso = new QHBoxLayout(processo);
    layProcesso->setContentsMargins(0, 0, 0, 0);
    layProcesso->addWidget(lblProcesso);
    layProcesso->addWidget(dbProcesso);
    layProcesso->addWidget(edtProcesso, 1);

    auto *acoes = new QHBoxLayout;
    // One panel for each share class, in the order of Classes.
    for (int i = 0; i < 3; ++i) {
        const D::ClasseAcoes &c = D::Classes[i];
        auto *grupo = new QGroupBox(QString::fromUtf8(c.titulo), grade);
        grupo->setObjectName(QStringLiteral("pnlAcoes") + QLatin1String(c.sufixo));
        // The tag counts from 1, while the array index counts from 0.
        grupo->setProperty("tag", i + 1);
        // Total and quantity are bound to two different datasets. One panel can therefore leave
        // two pending edits, which AbreQtdAcoes stores together.
        auto *total = vek::data::createBound<D::EdicaoAcoes>(grupo, QStringLiteral("txtTotalAcoes") + QLatin1String(c.sufixo),
                                                             dm->srcTotaisParticip, QLatin1String(c.total));
        auto *quantidade = vek::data::createBound<D::EdicaoAcoes>(
            grupo, QStringLiteral("txtQtdAcoes") + QLatin1String(c.sufixo), dm->srcDadosParticip,
            QLatin1String(c.quantidade));
        // Bound to no field: AcoesChange works it out from the other two boxes, so it cannot be
        // typed in and starts at 0.
        auto *percentual = new TKERVOFloatEdit(grupo);
        percentual->setObjectName(QStringLiteral("txtPercAcoes") + QLatin1String(c.sufixo));
        percentual->SetDecimalPlaces(4);
        percentual->setReadOnly(true);
        percentual->setText(QStringLiteral("0"));
        auto *g = new QFormLayout(grupo);
        g->addRow(QStringLiteral("Total"), total);
        g->addRow(QStringLiteral("Quantidade"), quantidade);
        g->addRow(QStringLiteral("Percentual"), percentual);
        // Either box changes the percentage. The index is captured by value because the loop
        // variable is gone when the signal comes. AcoesChange reads the arrays filled just below,
        // so the texts must not change before that.
        for (QLineEdit *e : {static_cast<QLineEdit *>(total), static_cast<QLineEdit *>(quantidade)})
            connect(e, &QLineEdit::textChanged, this, [this, i] { AcoesChange(i); });
        pnlClassesAcoes[size_t(i)] = grupo;
        txtTotalAcoes[size_t(i)] = total;
        txtQtdAcoes[size_t(i)] = quantidade;
        txtPercAcoes[size_t(i)] = percentual;
        acoes->addWidget(grupo);
    }
    auto *layGrade = new QVBoxLayout(grade);
    auto *cabecalho = new QHBoxLayout;
    cabecalho->addWidget(lblTipoParticipacao, 1);
    cabecalho->addWidget(btnIncluiAcionista);
    cabecalho->addWidget(btnExcluiAcionista);
    layGrade->addLayout(cabecalho);
    layGrade->addWidget(grdAcionistas, 1);
    layGrade->addWidget(processo);
    layGrade->addLayout(acoes);

    // --- the explanatory pages
    D::PaginaExplicativa(bokPreenchimento, PP::AcionistasPulverizado, QStringLiteral("Acionistas: Pulverizado"),
                         QStringLiteral("A empresa selecionada não tem qualquer acionista que possua 5% ou mais do "
                                        "capital social"));
    D::PaginaExplicativa(bokPreenchimento, PP::ParticipadasPulverizado, QStringLiteral("Participadas: Pulverizado"),
                         QStringLiteral("A empresa selecionada não possui 5% ou mais do capital social de qualquer "
                                        "outra empresa"));
    D::PaginaExplicativa(bokPreenchimento, PP::AcionistasNA, QStringLiteral("Acionistas: Preenchimento não aplicável"),
                         QStringLiteral("Devido à natureza jurídica da empresa selecionada, não é possível informar "
                                        "seus acionistas"));
    D::PaginaExplicativa(bokPreenchimento, PP::ParticipadasNA, QStringLiteral("Participadas: Sem participação"),
                         QStringLiteral("A empresa não possui participação acionária permanente em qualquer empresa."));

    // --- the trees
    TRVAcionista = D::PaginaArvore(bokPreenchimento, PP::OrgAcionista, "TRVAcionista",
                                   QStringLiteral("Para inserir, alterar ou excluir um acionista, utilizar o botão "
                                                  "direito do mouse."),
                                   bbtnImprimeOrgAcion, "bbtnImprimeOrgAcion");
    TRVParticipada = D::PaginaArvore(bokPreenchimento, PP::OrgParticipada, "TRVParticipada",
                                     QStringLiteral("Para inserir, alterar ou excluir uma participada, utilizando o "
                                                    "botão direito do mouse."),
                                     bbtnImprimeOrgPartic, "bbtnImprimeOrgPartic");
    // The actions must stay in the order insert, edit, delete; they are connected and hidden by
    // position.
    PPMAcionista = D::Menu(this, "PPMAcionista",
                           {{"IncluirAcionista1", "Incluir Acionista..."},
                            {"EditarAcionista1", "Editar Acionista..."},
                            {"ExcluirAcionista", "Excluir Acionista..."}});
    PPMParticipada = D::Menu(this, "PPMParticipada",
                             {{"InserirParticipada1", "Inserir Participada..."},
                              {"AlterarParticipada1", "Alterar Participada..."},
                              {"ExcluirParticipada1", "Excluir Participada..."}});

    auto *layPessoa = new QHBoxLayout;
    layPessoa->addWidget(cmbAcionistas, 1);
    layPessoa->addWidget(txtNomePessoa, 2);
    auto *lay = new QVBoxLayout(pg);
    lay->addLayout(layPessoa);
    lay->addWidget(bokPulverizado);
    lay->addWidget(bokPreenchimento, 1);

    // --- handlers
    vek::ui::connectGuarded(cmbAcionistas, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbAcionistasClick(); });
    // One handler serves the four boxes and is told which of them changed.
    for (QCheckBox *c : {chkPulverizadoAcionistas, chkNAAcionistas, chkPulverizadoParticipadas, chkNAParticipadas})
        vek::ui::connectGuarded(c, &QCheckBox::toggled, this, [this, c] { chkMarcaClick(c); });
    vek::ui::connectGuarded(btnIncluiAcionista, &QPushButton::clicked, this, [this] { btnIncluiAcionistaClick(); });
    vek::ui::connectGuarded(btnExcluiAcionista, &QPushButton::clicked, this, [this] { btnExcluiAcionistaClick(); });
    vek::ui::connectGuarded(dbProcesso, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { dbProcessoClick(); });
    // A notice that names a field is an edit within the row and is passed over; the one without a
    // field refreshes the process and the share boxes.
    dm->srcParticipacoes->onDataChange = [this](vek::data::DataSource &, vek::data::Field *campo) {
        if (!campo)
            srcParticipacoesDataChange();
    };
    for (QTreeWidget *a : {TRVAcionista, TRVParticipada}) {
        vek::ui::connectGuarded(a, &QTreeWidget::currentItemChanged, this, [this, a] { TRVParticipacaoChange(a); });
        QMenu *menu = a == TRVAcionista ? PPMAcionista : PPMParticipada;
        connect(a, &QWidget::customContextMenuRequested, this, [a, menu](const QPoint &pos) {
            // The node under the pointer becomes the current one first. That runs
            // TRVParticipacaoChange, which sets the index and the visible entries before the menu
            // opens. A click on empty space keeps the node chosen before.
            if (QTreeWidgetItem *item = a->itemAt(pos))
                a->setCurrentItem(item);
            // The position comes in viewport coordinates, so the viewport and not the tree maps it
            // to the screen.
            menu->exec(a->viewport()->mapToGlobal(pos));
        });
    }
    // Both menus share the three handlers, which tell the trees apart by TipoOrganograma.
    for (QMenu *menu : {PPMAcionista, PPMParticipada}) {
        const QList<QAction *> a = menu->actions();
        vek::ui::connectGuarded(a.at(0), &QAction::triggered, this, [this] { IncluirParticipacaoClick(); });
        vek::ui::connectGuarded(a.at(1), &QAction::triggered, this, [this] { EditarParticipacaoClick(); });
        vek::ui::connectGuarded(a.at(2), &QAction::triggered, this, [this] { ExcluirParticipacaoClick(); });
    }
    vek::ui::connectGuarded(bbtnImprimeOrgAcion, &QPushButton::clicked, this, [this] { bbtnImprimeOrgClick(); });
    vek::ui::connectGuarded(bbtnImprimeOrgPartic, &QPushButton::clicked, this, [this] { bbtnImprimeOrgClick(); });
}

// The person chosen in the box, or 0 when there is none; callers pass that 0 on as the pesID
// parameter.
qint64 TfrmDadosCadastrais::PessoaEscolhida() const
{
    const QVariant k = cmbAcionistas->keyValue();
    // An invalid, null or empty key gives 0, and so does a text that is not a number, since
    // toLongLong then returns 0.
    return k.isValid() && !k.isNull() && !k.toString().isEmpty() ? k.toLongLong() : 0;
}

// Prepares the page for months before InicioArvoresParticipacao; CarregaParticipacoes must follow
// to fill it. That call may still replace the grid with an explanatory page if a box is checked.
void TfrmDadosCadastrais::MostraGradeParticipacoes(bool participadas)
{
    lblTipoParticipacao->setText(participadas ? QStringLiteral("Participadas") : QStringLiteral("Acionistas"));
    bokPreenchimento->Mostra(PaginasParticipacao::Grade);
    // The person box is locked by the trees of a later month.
    cmbAcionistas->setEnabled(true);
    cmbAcionistas->setReadOnly(false);
    AplicaCorEdicao(cmbAcionistas, true);
}

// Prepares the page for months from InicioArvoresParticipacao on. It fills the tree but does not
// bring it to the front; MostraPaginaParticipacao does that at the end of the load.
void TfrmDadosCadastrais::MostraArvoreParticipacoes(bool participadas)
{
    // Set before the tree is built, because montaOrganogramaAcioPart takes the kind of tree from
    // it.
    ModoParticipadas = participadas;
    DesabilitaPessoa();
    montaOrganogramaAcioPart();
}

// Locks the person box. MostraGradeParticipacoes undoes the same three settings, so a setting
// added here needs its opposite there.
void TfrmDadosCadastrais::DesabilitaPessoa()
{
    cmbAcionistas->setEnabled(false);
    cmbAcionistas->setReadOnly(true);
    AplicaCorEdicao(cmbAcionistas, false);
}

// Finds the persons connected with the company, refills the person box with them and chooses one;
// cmbAcionistasClick then reads that person's data. It also runs after an inclusion or exclusion,
// since either can change who is connected.
void TfrmDadosCadastrais::CarregaParticipacoes(bool participadas)
{
    // The list is a member and outlives the load, so it is emptied before it is collected again.
    PessoasLigadas.clear();
    bokPulverizado->setCurrentIndex(participadas ? 1 : 0);
    // Set before cmbAcionistasClick runs below, since the page it shows depends on the mode.
    ModoParticipadas = participadas;
    ColetaPessoasLigadas(*ConexaoBase, EmpresaAtual, MesAnoAtual, 0, participadas, PessoasLigadas);
    // Read before the dataset is closed and refilled, so that a reload can return to the same
    // person.
    const qint64 lembrada = PessoaEscolhida();

    // The box lists the connected persons (ids read from the table, never typed).
    vek::data::DataSet *e = dm->sqlEmpresas;
    e->close();
    QStringList linhas = e->sql().split(QLatin1Char('\n'));
    // The fourth line of the query is replaced as a whole, so its text must keep the pesID
    // condition on that line. Persons 12 and 40 give "  pesID IN (12,40) AND". As the line is
    // overwritten and not added, repeated loads do not pile up conditions.
    linhas[3] = QStringLiteral("  pesID IN (") + PessoasLigadas.join(QLatin1Char(',')) + QStringLiteral(") AND");
    e->setSql(linhas.join(QLatin1Char('\n')));
    DefineParametro(*e, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*e, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    // A natural person has no shareholders; "X" leaves nobody out.
    DefineParametro(*e, QStringLiteral("Excluir"), participadas ? QStringLiteral("X") : QStringLiteral("F"),
                    vek::FieldType::String);
    e->open();
    // When the person chosen before is no longer listed, or none was chosen, the first one is
    // taken.
    if (!e->locate(QStringLiteral("pesID"), lembrada))
        e->first();
    // An empty list clears the key, and PessoaEscolhida then answers 0.
    cmbAcionistas->setKeyValue(e->isEmpty() ? QVariant() : e->fieldByName(QStringLiteral("pesID")).value());
    // Called outright, so that the grid is read again even when the key is still the same person,
    // as after an inclusion.
    cmbAcionistasClick();
    // Comes after the call above, which opens the grid; the process fields depend on whether it
    // has rows. For participations CarregaParticipacoesDaEntrada hides them.
    if (!participadas)
        MostraCamposProcesso(!dm->srcParticipacoes->dataSet()->isEmpty());
}

// Reads again what belongs to the chosen person: the grid, the name, the four flags, the
// quantities and the totals. It ends by choosing the inner page, which depends on the flags just
// read.
void TfrmDadosCadastrais::cmbAcionistasClick()
{
    const qint64 pessoa = PessoaEscolhida();
    // Either sqlAcionistas or sqlParticipadas, as CarregaParticipacoesDaEntrada set it; both take
    // the same three parameters.
    vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
    grade->close();
    DefineParametro(*grade, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*grade, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*grade, QStringLiteral("pesID"), pessoa, vek::FieldType::Integer);
    grade->open();

    // The flags as stored (setting the boxes stores nothing).
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT pesRazaoSocial, pesAcionistaPulverizada, "
                                                   "pesAcionistaNaoPreenchida, pesParticipPulverizada, "
                                                   "pesParticipNaoPreenchida FROM Pessoas WHERE entCodigo = :entCodigo "
                                                   "AND mrfMesAno = :mrfMesAno AND pesID = :pesID"));
    q.bind({{QStringLiteral("entCodigo"), EmpresaAtual},
            {QStringLiteral("mrfMesAno"), MesAnoAtual},
            {QStringLiteral("pesID"), pessoa}});
    q.exec();
    const bool achou = q.next();
    // Without a row for the person the name is emptied, and the boxes below are unchecked.
    txtNomePessoa->setText(achou ? q.value(0).toString() : QString());
    QCheckBox *const caixas[] = {chkPulverizadoAcionistas, chkNAAcionistas, chkPulverizadoParticipadas,
                                 chkNAParticipadas};
    // Box i shows column i + 1, since column 0 is the name: box 3, chkNAParticipadas, shows column
    // 4, pesParticipNaoPreenchida. The array and the SELECT must keep the same order.
    for (int i = 0; i < 4; ++i) {
        QCheckBox *c = caixas[i];
        // Without the blocker, setChecked would emit toggled and run chkMarcaClick for a change
        // the user did not make.
        const QSignalBlocker bloqueio(c);
        // The column is read only when a row was found.
        c->setChecked(achou && vek::sql::toBool(q.value(i + 1)));
    }
    // Quantities and totals are reopened for the grid's current row; edits still pending in either
    // are stored on the way.
    AbreQtdAcoes();
    AbreTotaisParticipada();
    MostraPaginaParticipacao();
}

// Chooses the inner page from the mode, its two boxes and the month. It reads the boxes and not
// the database, so they must be up to date before the call.
void TfrmDadosCadastrais::MostraPaginaParticipacao()
{
    const bool p = ModoParticipadas;
    // Only the pair of boxes of the current mode counts; the other pair may be checked without
    // effect here.
    const QString pagina = PaginaParticipacao(p, (p ? chkPulverizadoParticipadas : chkPulverizadoAcionistas)->isChecked(),
                                              (p ? chkNAParticipadas : chkNAAcionistas)->isChecked(), MesAnoAtual);
    bokPreenchimento->Mostra(pagina);
    // On a tree page the person box is locked, whichever way the page was reached.
    if (pagina == PaginasParticipacao::OrgAcionista || pagina == PaginasParticipacao::OrgParticipada)
        DesabilitaPessoa();
}

// Stores a flag the user toggled, unless holdings contradict it. In that case the box is put back
// and nothing is written.
void TfrmDadosCadastrais::chkMarcaClick(QCheckBox *caixa)
{
    // Two answers select one of four columns. For chkNAAcionistas both are false, which gives
    // ArvoreAcionistas and the column pesAcionistaNaoPreenchida.
    const bool participacoes = caixa == chkPulverizadoParticipadas || caixa == chkNAParticipadas;
    const bool pulverizado = caixa == chkPulverizadoAcionistas || caixa == chkPulverizadoParticipadas;
    const int tipo = participacoes ? ArvoreParticipadas : ArvoreAcionistas;
    const qint64 pessoa = PessoaEscolhida();
    const char *coluna = participacoes ? (pulverizado ? "pesParticipPulverizada" : "pesParticipNaoPreenchida")
                                       : (pulverizado ? "pesAcionistaPulverizada" : "pesAcionistaNaoPreenchida");
    // A column name cannot be a bound parameter, so it is put into the text; it comes from the
    // four literals above. The values are bound.
    const bool gravada = vek::sql::toBool(ConexaoBase->scalar(
        QStringLiteral("SELECT %1 FROM Pessoas WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                       "AND pesID = :pesID")
            .arg(QLatin1String(coluna)),
        {{QStringLiteral("entCodigo"), EmpresaAtual},
         {QStringLiteral("mrfMesAno"), MesAnoAtual},
         {QStringLiteral("pesID"), pessoa}}));
    const bool marcada = caixa->isChecked();
    // When the box already agrees with the database there is nothing to check or write.
    if (marcada == gravada)
        return;
    // Only checking a box can be refused; unchecking goes straight to the write.
    if (marcada) {
        vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
        // Holdings may be rows of the grid, in the earlier months, or a stored tree of this kind.
        // The tree is read only when the first test finds nothing.
        const bool existem = (MesAnoAtual < InicioArvoresParticipacao && grade->isActive() && !grade->isEmpty())
                             || CarregaArvoreParticipacoes(*ConexaoBase, EmpresaAtual, MesAnoAtual, tipo).has_value();
        if (existem) {
            {
                // Unchecks the box without running this handler again. The inner scope ends before
                // the message, so the box's signals are back on while it is shown.
                const QSignalBlocker bloqueio(caixa);
                caixa->setChecked(false);
            }
            vek::ui::showError(MensagemMarcaRecusada(tipo, pulverizado), this);
            return;
        }
    }
    GravaMarcaParticipacao(*ConexaoBase, EmpresaAtual, MesAnoAtual, pessoa, tipo, pulverizado, marcada);
    if (marcada) {
        // The two boxes of a pair exclude each other: checking Pulverizado unchecks the
        // not-applicable box of the same mode, and the reverse. The blocker keeps this handler
        // from running for the other box.
        QCheckBox *outra = participacoes ? (pulverizado ? chkNAParticipadas : chkPulverizadoParticipadas)
                                         : (pulverizado ? chkNAAcionistas : chkPulverizadoAcionistas);
        const QSignalBlocker bloqueio(outra);
        outra->setChecked(false);
    }
    // The flag may have replaced the grid or tree with an explanatory page, or brought it back.
    MostraPaginaParticipacao();
}

// Follows the grid's current row: the process shown, the quantities and, for participations, the
// totals. It may be called with the grid closed, when there is no row to follow.
void TfrmDadosCadastrais::srcParticipacoesDataChange()
{
    vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
    if (!grade || !grade->isActive())
        return;
    // Without a holding there is nothing to type quantities for, so the panels are disabled.
    for (QGroupBox *p : pnlClassesAcoes)
        p->setEnabled(!grade->isEmpty());
    // Stays null for an empty grid, which clears both the process box and its description.
    const QVariant ats = grade->isEmpty() ? QVariant() : grade->fieldByName(QStringLiteral("atsid")).value();
    dbProcesso->setKeyValue(ats);
    if (vek::sql::isNull(ats))
        edtProcesso->clear();
    else
        edtProcesso->setText(dm->qryAtoProcesso->isActive()
                                 ? dm->qryAtoProcesso->lookup(QStringLiteral("ATSID"), ats, QStringLiteral("ATODESCRICAO"))
                                       .toString()
                                 : QString());
    AbreQtdAcoes();
    // Among participations each row is another held company, with totals of its own. Among
    // shareholders the held company is the chosen person, whose totals cmbAcionistasClick opens.
    if (ModoParticipadas)
        AbreTotaisParticipada();
}

namespace dadoscadastraisparticipacoes_detail {

// Stores what is being typed, or drops an untouched edit.
void PostaOuCancela(vek::data::DataSet *d)
{
    // A closed dataset, or one that is not being edited, is left alone, so this may be called at
    // any time.
    if (d->isActive() && d->isEditing()) {
        d->updateRecord(); // what the focused box shows is not in the row yet
        // Tested after updateRecord, so that a value still in the focused box counts as a change.
        if (d->isModified())
            d->post();
        else
            d->cancel();
    }
}

// Reopens the dataset for the holding's pair (-1 when the grid has none).
void Reabre(vek::data::DataSet *d, const vek::sql::Params &parametros)
{
    // What was typed for the former row is stored before the close, which would otherwise drop it.
    PostaOuCancela(d);
    d->close();
    // The parameter's type follows the value: a text is String, a date is Date and the rest goes
    // as Integer. A value of another type, such as a fraction, would need a case of its own.
    for (const auto &p : parametros)
        DefineParametro(*d, p.first, p.second,
                        p.second.typeId() == QMetaType::QString ? vek::FieldType::String
                        : p.second.typeId() == QMetaType::QDate ? vek::FieldType::Date
                                                                : vek::FieldType::Integer);
    d->open();
}

} // namespace dadoscadastraisparticipacoes_detail

// Reopens the quantities for the grid's current holding, identified by shareholder and held
// company together.
void TfrmDadosCadastrais::AbreQtdAcoes()
{
    vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
    // Fields may be read only when the grid is open and has a row; both tests guard the reads
    // below.
    const bool tem = grade && grade->isActive() && !grade->isEmpty();
    // The totals typed with the quantities are stored with them.
    D::PostaOuCancela(dm->tblTotaisParticip);
    D::Reabre(dm->tblQtdAcoes,
              {{QStringLiteral("entCodigo"), EmpresaAtual},
               {QStringLiteral("mrfMesAno"), MesAnoAtual},
               {QStringLiteral("PesIDAcionista"),
                tem ? grade->fieldByName(QStringLiteral("pesIDAcionista")).asInteger() : qint64(-1)},
               {QStringLiteral("PesIDParticipada"),
                tem ? grade->fieldByName(QStringLiteral("pesIDParticipada")).asInteger() : qint64(-1)}});
}

// The totals belong to the held company's own row, so they are found by that company alone,
// without the shareholder. Reabre stores a pending edit of them first.
void TfrmDadosCadastrais::AbreTotaisParticipada()
{
    vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
    const bool tem = grade && grade->isActive() && !grade->isEmpty();
    D::Reabre(dm->tblTotaisParticip,
              {{QStringLiteral("entCodigo"), EmpresaAtual},
               {QStringLiteral("mrfMesAno"), MesAnoAtual},
               {QStringLiteral("PesIDParticipada"),
                tem ? grade->fieldByName(QStringLiteral("pesIDParticipada")).asInteger() : qint64(-1)}});
}

// Works on the texts of the boxes and not on the fields, so the percentage follows the typing
// before anything is stored. The class must be 0, 1 or 2.
void TfrmDadosCadastrais::AcoesChange(int classe)
{
    const size_t i = size_t(classe);
    txtPercAcoes[i]->setText(
        vek::text::floatToStr(PercentualAcoes(txtTotalAcoes[i]->text(), txtQtdAcoes[i]->text())));
}

void TfrmDadosCadastrais::btnIncluiAcionistaClick()
{
    const qint64 pessoa = PessoaEscolhida();
    // An answer of 0 or less means that nobody was chosen.
    const qint64 escolhida = TfrmIncluiPessoa::EscolhePessoa(EmpresaAtual, pessoa, ModoParticipadas, MesAnoAtual);
    // Created after the choice is made and kept until the routine ends.
    const AmpulhetaEscopo ampulheta;
    // Reopening both datasets stores the quantities and totals still being typed, before the new
    // holding is written and the page reloaded.
    AbreTotaisParticipada();
    AbreQtdAcoes();
    if (escolhida > 0) {
        // The shareholder goes first and the held company second. With person 7 in the box and 9
        // chosen, the pair is (7, 9) among participations and (9, 7) among shareholders.
        if (ModoParticipadas)
            IncluiParticipacaoGrade(*ConexaoBase, EmpresaAtual, MesAnoAtual, pessoa, escolhida);
        else
            IncluiParticipacaoGrade(*ConexaoBase, EmpresaAtual, MesAnoAtual, escolhida, pessoa);
    }
    CarregaParticipacoes(ModoParticipadas);
}

// Removes the selected holding, and with it whatever the prepared removal does not keep.
void TfrmDadosCadastrais::btnExcluiAcionistaClick()
{
    vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
    if (!grade->isActive() || grade->isEmpty())
        return;
    // Edits in progress are dropped and not stored: the reload below posts pending changes, and
    // these may belong to a row that is being deleted.
    for (vek::data::DataSet *d : {dm->tblQtdAcoes, dm->tblTotaisParticip})
        if (d->isActive() && d->isEditing())
            d->cancel();
    // The side of the holding opposite to the person in the box: the held company among
    // participations, the shareholder otherwise.
    const qint64 excluida =
        grade->fieldByName(ModoParticipadas ? QStringLiteral("pesIDParticipada") : QStringLiteral("pesIDAcionista"))
            .asInteger();
    // Worked out before anything is deleted, since it decides both whether to ask and which
    // entries stay.
    const TRemocaoParticipacao r = PreparaRemocaoParticipacao(*ConexaoBase, EmpresaAtual, MesAnoAtual, excluida);
    // The question appears only when the removal calls for it; otherwise the deletion goes ahead
    // at once.
    if (!r.Pergunta() || vek::ui::askYesNo(MsgRemocaoParticipacao, this)) {
        // Closed before the delete, since its current row may be among those removed.
        dm->tblQtdAcoes->close();
        // The set passed names what stays; the deletion applies to the rest.
        ExcluiParticipacoesForaDe(*ConexaoBase, EmpresaAtual, MesAnoAtual, r.Mantidas);
    }
    // Also runs after a refusal, and so reopens the share datasets whose edits were cancelled
    // above.
    CarregaParticipacoes(ModoParticipadas);
}

void TfrmDadosCadastrais::dbProcessoClick()
{
    vek::data::DataSet *grade = dm->srcParticipacoes->dataSet();
    const QVariant ats = dbProcesso->keyValue();
    // An emptied box writes nothing, so a link is not removed this way; without a holding there is
    // nothing to link.
    if (vek::sql::isNull(ats) || !grade->isActive() || grade->isEmpty())
        return;
    VinculaProcesso(*ConexaoBase, EmpresaAtual, MesAnoAtual, grade->fieldByName(QStringLiteral("pesIDAcionista")).asInteger(),
                    grade->fieldByName(QStringLiteral("pesIDParticipada")).asInteger(), ats.toLongLong());
    // Reads the grid again, so that its atsid column and the description show the process just
    // linked.
    cmbAcionistasClick();
}

// Registers the share boxes for the current entry. The same six controls serve both entries, and
// the section, 1 for participations and 0 for shareholders, keeps them apart.
void TfrmDadosCadastrais::RegistraCamposAcoes(bool participadas)
{
    const int secao = participadas ? 1 : 0;
    for (const D::ClasseAcoes &c : D::Classes) {
        // The names must equal those given when the panels were built.
        RegistraCampo(QStringLiteral("txtTotalAcoes") + QLatin1String(c.sufixo), QStringLiteral("Pessoas"),
                      QLatin1String(c.total), QString(), secao);
        RegistraCampo(QStringLiteral("txtQtdAcoes") + QLatin1String(c.sufixo), QStringLiteral("ParticipacoesAcionarias"),
                      QLatin1String(c.quantidade), QString(), secao);
    }
    // The main window's services may be absent, in which case the fields stay registered but are
    // not decorated.
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(this, this);
}

// --- the shareholder and participation trees -------------------------------------------------

QTreeWidget *TfrmDadosCadastrais::ArvoreParticipacao() const
{
    // Relies on TipoOrganograma, which must be set first; a type other than ArvoreParticipadas
    // gives the shareholder tree.
    return TipoOrganograma == ArvoreParticipadas ? TRVParticipada : TRVAcionista;
}

// "Pulverizado" or the not-applicable box of the tree's kind is checked.
bool TfrmDadosCadastrais::MarcaDaArvore() const
{
    if (TipoOrganograma == ArvoreParticipadas)
        return chkPulverizadoParticipadas->isChecked() || chkNAParticipadas->isChecked();
    return chkPulverizadoAcionistas->isChecked() || chkNAAcionistas->isChecked();
}

// Rebuilds the tree of the current mode together with ItensOrganograma, the list that runs beside
// it. Menu actions go through that list, so the two must be renewed together.
void TfrmDadosCadastrais::montaOrganogramaAcioPart()
{
    // Set before ArvoreParticipacao is asked, which chooses the widget by it.
    TipoOrganograma = ModoParticipadas ? ArvoreParticipadas : ArvoreAcionistas;
    QTreeWidget *arvore = ArvoreParticipacao();
    // Clearing and filling would otherwise run TRVParticipacaoChange while the list is still half
    // built.
    const QSignalBlocker bloqueio(arvore);
    arvore->clear();
    // With signals blocked the change handler does not reset the selection, so it is put back to
    // the root here.
    IndiceSelecionado = 0;
    ItensOrganograma.clear();
    // Without a stored tree both the widget and the list stay empty.
    const std::optional<TNoArvore> raiz = CarregaArvoreParticipacoes(*ConexaoBase, EmpresaAtual, MesAnoAtual,
                                                                     TipoOrganograma);
    if (raiz)
        D::PreencheArvore(arvore, *raiz, [this](const TNoArvore &no, int indice) {
            // Nodes arrive in index order, so ItensOrganograma[n] is the node with index n. The
            // menu handlers look entries up by position and depend on this.
            ItensOrganograma.push_back({indice, no.Unoid, no.PessoaNo, no.PessoaLigada});
        });
    MontaPopupParticipacao();
}

// Keeps the chosen node's index and text for the menu actions, then adjusts the menu. With no
// current node the index is 0, the same as for the root.
void TfrmDadosCadastrais::TRVParticipacaoChange(QTreeWidget *arvore)
{
    QTreeWidgetItem *item = arvore->currentItem();
    IndiceSelecionado = item ? item->data(0, Qt::UserRole).toInt() : 0;
    SiglaSelecionada = item ? item->text(0) : QString();
    if (arvore == TRVParticipada)
        QtdRelacionamentos = 1;
    MontaPopupParticipacao();
}

// Decides the visible entries from three things: the node, the flags and whether the node is a
// natural person. It must run again whenever one of them changes.
void TfrmDadosCadastrais::MontaPopupParticipacao()
{
    const size_t i = size_t(IndiceSelecionado);
    // The root and an index beyond the list are ruled out first, which protects the access to the
    // list and spares the database query.
    const bool fisica = IndiceSelecionado != 0 && i < ItensOrganograma.size()
                        && IsPesFisica(*ConexaoBase, EmpresaAtual, MesAnoAtual, ItensOrganograma[i].PessoaNo);
    D::MostraMenu(TipoOrganograma == ArvoreParticipadas ? PPMParticipada : PPMAcionista,
                  MenuArvoreParticipacao(IndiceSelecionado, MarcaDaArvore(), fisica));
}

void TfrmDadosCadastrais::IncluirParticipacaoClick()
{
    const size_t i = size_t(IndiceSelecionado);
    // In an empty tree no entry exists at index 0, so a default item is passed on and the
    // inclusion is still possible.
    const TItemOrganograma item = i < ItensOrganograma.size() ? ItensOrganograma[i] : TItemOrganograma{};
    AbreCadAcionistaParticipada(TipoOrganograma, QStringLiteral("inserir"), item.PessoaNo, item.Unoid, 0);
    montaOrganogramaAcioPart();
}

void TfrmDadosCadastrais::EditarParticipacaoClick()
{
    const size_t i = size_t(IndiceSelecionado);
    // The root and an index without an entry cannot be edited.
    if (IndiceSelecionado == 0 || i >= ItensOrganograma.size())
        return;
    const TItemOrganograma item = ItensOrganograma[i];
    // The arguments differ from an insertion: the linked person comes first, the unit is 0 and the
    // node's own person goes last.
    AbreCadAcionistaParticipada(TipoOrganograma, QStringLiteral("alterar"), item.PessoaLigada, 0, item.PessoaNo);
}

// Deletes the chosen node after a confirmation; the root is refused before the question is asked.
void TfrmDadosCadastrais::ExcluirParticipacaoClick()
{
    const size_t i = size_t(IndiceSelecionado);
    if (IndiceSelecionado == 0 || i >= ItensOrganograma.size())
        return;
    if (vek::ui::messageBox(MsgExclusaoPessoaArvore(SiglaSelecionada), vek::ui::MessageType::Confirmation,
                            vek::ui::Buttons::OkCancel, CaptionAtencao, this)
        != vek::ui::Answer::Ok)
        return;
    // A copy, since rebuilding the tree empties the list it comes from.
    const TItemOrganograma item = ItensOrganograma[i];
    const bool acionistas = TipoOrganograma == ArvoreAcionistas;
    // The pair changes places with the kind of tree: the node's person comes first in the
    // shareholder tree, the linked person first in the participation tree.
    ExcluiNoParticipacao(*ConexaoBase, {EmpresaAtual, MesAnoAtual, TipoOrganograma}, item.Unoid,
                         acionistas ? item.PessoaNo : item.PessoaLigada, acionistas ? item.PessoaLigada : item.PessoaNo);
    montaOrganogramaAcioPart();
    QtdRelacionamentos = 1;
    MontaPopupParticipacao();
}

// Serves both print buttons; the tree last built decides which report is printed.
void TfrmDadosCadastrais::bbtnImprimeOrgClick()
{
    if (TipoOrganograma == ArvoreParticipadas)
        ImprimeOrgParticipada(pnlNomePagina->text(), true);
    else
        ImprimeOrgAcionista(pnlNomePagina->text(), true);
}

// --- the organisation charts -----------------------------------------------------------------

void TfrmDadosCadastrais::MontaPaginaEmpresa()
{
    QWidget *pg = bokDados->CriaPagina(PaginasCadastro::Empresa);
    TRVUNIDADES = new QTreeWidget(pg);
    TRVUNIDADES->setObjectName(QStringLiteral("TRVUNIDADES"));
    TRVUNIDADES->setHeaderHidden(true);
    TRVUNIDADES->setContextMenuPolicy(Qt::CustomContextMenu);
    btnImprimir = new QPushButton(QStringLiteral("&Imprimir"), pg);
    btnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    btnImprimir->setToolTip(QStringLiteral("Imprime o Organograma"));
    // Stays off until MontaOrganograma loads a chart or a unit is inserted.
    btnImprimir->setEnabled(false);
    PopupMenu1 = D::Menu(this, "PopupMenu1", {{"Inserir1", "Inserir..."}, {"Editar1", "Editar..."}, {"Excluir1", "Excluir..."}});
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

    vek::ui::connectGuarded(TRVUNIDADES, &QTreeWidget::currentItemChanged, this, [this] { TRVUNIDADESChange(); });
    connect(TRVUNIDADES, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // The unit under the pointer is made current before the menu opens, so that its entries
        // and handlers refer to it.
        if (QTreeWidgetItem *item = TRVUNIDADES->itemAt(pos))
            TRVUNIDADES->setCurrentItem(item);
        PopupMenu1->exec(TRVUNIDADES->viewport()->mapToGlobal(pos));
    });
    const QList<QAction *> a = PopupMenu1->actions();
    vek::ui::connectGuarded(a.at(0), &QAction::triggered, this, [this] { Inserir1Click(); });
    vek::ui::connectGuarded(a.at(1), &QAction::triggered, this, [this] { Editar1Click(); });
    vek::ui::connectGuarded(a.at(2), &QAction::triggered, this, [this] { Excluir1Click(); });
    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
}

// Shows the chart of the given type, reading it anew. It also serves as the refresh after an
// insertion or deletion, and it leaves the selection at index 0.
void TfrmDadosCadastrais::MontaOrganograma(int tipo)
{
    {
        // Removing the items would otherwise run TRVUNIDADESChange, which queries units with the
        // type of the chart shown before.
        const QSignalBlocker bloqueio(TRVUNIDADES);
        TRVUNIDADES->clear();
    }
    // Reset by hand, since the blocked signals leave the old node's index, text and hint in place.
    IndiceSelecionado = 0;
    SiglaSelecionada.clear();
    TRVUNIDADES->setToolTip(QString());
    bokDados->Mostra(PaginasCadastro::Empresa);
    // Set before the user can act on the chart: the handlers build their database key from it.
    TipoOrganograma = tipo;
    // Counts the chart's relationships, which together with the selected index decide the menu's
    // entries in MontaPopup.
    QtdRelacionamentos = ConexaoBase
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM RelacionamentosOrganogramas "
                                                     "WHERE entcodigo = :entCodigo AND mrfmesano = :mrfMesAno "
                                                     "AND tpoid = :tpoid"),
                                      {{QStringLiteral("entCodigo"), EmpresaAtual},
                                       {QStringLiteral("mrfMesAno"), MesAnoAtual},
                                       {QStringLiteral("tpoid"), tipo}})
                             .toInt();
    if (const std::optional<TNoArvore> raiz = CarregaOrganograma(*ConexaoBase, EmpresaAtual, MesAnoAtual, tipo)) {
        const QSignalBlocker bloqueio(TRVUNIDADES);
        // No callback is given: the chart does not use ItensOrganograma, as its handlers take the
        // unit number from the item itself.
        D::PreencheArvore(TRVUNIDADES, *raiz, {});
        btnImprimir->setEnabled(true);
    }
    MontaPopup();
}

// Making the item current runs the tree's change handler, which brings index, text and menu into
// line. An index that does not exist leaves the selection as it was.
void TfrmDadosCadastrais::SelecionaNo(QTreeWidget *arvore, int indice)
{
    if (QTreeWidgetItem *item = D::ItemPorIndice(arvore, indice))
        arvore->setCurrentItem(item);
}

// Follows the chosen unit. The node carries just the abbreviation and the number, so the
// description for the hint is read from the database at each change.
void TfrmDadosCadastrais::TRVUNIDADESChange()
{
    QTreeWidgetItem *item = TRVUNIDADES->currentItem();
    IndiceSelecionado = item ? item->data(0, Qt::UserRole).toInt() : 0;
    SiglaSelecionada = item ? item->text(0) : QString();
    QtdRelacionamentos = 1;
    MontaPopup();
    const std::optional<TUnidade> u =
        item ? UnidadePorId(*ConexaoBase, {EmpresaAtual, MesAnoAtual, TipoOrganograma},
                            item->data(0, Qt::UserRole + 1).toLongLong())
             : std::nullopt;
    // With no node, or a unit not found, the hint is cleared so that it does not describe the
    // previous one.
    TRVUNIDADES->setToolTip(u ? QStringLiteral("Descrição: ") + u->Descricao : QString());
}

// Call it after a change of either the selected index or the relationship count, since the entries
// depend on both.
void TfrmDadosCadastrais::MontaPopup()
{
    D::MostraMenu(PopupMenu1, MenuOrganograma(IndiceSelecionado, QtdRelacionamentos));
}

// The two texts go in as the initial values and come out as the answer. When the dialog is
// cancelled they are left untouched and the result is false.
bool TfrmDadosCadastrais::ObterNome(QString &sigla, QString &descricao, bool edicao)
{
    D::DialogoUnidade dialogo(edicao, sigla, descricao);
    if (vek::ui::execDialog(&dialogo) != QDialog::Accepted)
        return false;
    // An emptied abbreviation keeps the unit's own.
    const QString nova = dialogo.edtSigla->text().trimmed().toUpper();
    // On an insertion the text starts out empty, so an empty answer stays empty and is left to
    // VerificaUnidade.
    if (!nova.isEmpty())
        sigla = nova;
    // Unlike the abbreviation, an emptied description is taken over as empty.
    descricao = dialogo.memDescricao->toPlainText().trimmed();
    return true;
}

// Asks for the new unit, checks it, writes it and rebuilds the chart. Each refusal comes before
// the write, so a rejected unit leaves the database unchanged.
void TfrmDadosCadastrais::Inserir1Click()
{
    const TChaveArvore chave{EmpresaAtual, MesAnoAtual, TipoOrganograma};
    QString sigla, descricao;
    if (!ObterNome(sigla, descricao, false))
        return;
    // A text that is not empty is the reason for refusing; an empty one means that the unit
    // passed.
    if (const QString falta = VerificaUnidade(sigla, descricao); !falta.isEmpty())
        return D::Atencao(this, falta);
    if (UnidadePorSigla(*ConexaoBase, chave, sigla))
        return D::Atencao(this, MsgSiglaExiste);
    // Under the node chosen (the root when none); the first unit is the root.
    QTreeWidgetItem *pai = D::ItemPorIndice(TRVUNIDADES, IndiceSelecionado);
    // In an empty chart there is no item, and 0 is passed as the parent.
    InsereUnidade(*ConexaoBase, chave, pai ? pai->data(0, Qt::UserRole + 1).toLongLong() : 0, sigla, descricao);
    // Kept aside because MontaOrganograma sets the index back to 0.
    const int indice = IndiceSelecionado;
    MontaOrganograma(TipoOrganograma);
    // The parent keeps its index, since a new child is numbered after it. With root 0, A 1 and B
    // 2, a unit added under A becomes 2 and moves B to 3, while A is still 1.
    SelecionaNo(TRVUNIDADES, indice);
    QtdRelacionamentos = 1;
    btnImprimir->setEnabled(true);
    MontaPopup();
}

// Changes a unit's texts in the database and in the node itself. The tree is not rebuilt, so the
// index and the selection stay valid.
void TfrmDadosCadastrais::Editar1Click()
{
    const TChaveArvore chave{EmpresaAtual, MesAnoAtual, TipoOrganograma};
    QTreeWidgetItem *item = D::ItemPorIndice(TRVUNIDADES, IndiceSelecionado);
    // There is no item when the chart is empty.
    if (!item)
        return;
    // Read from the database, as the node does not hold the description.
    const std::optional<TUnidade> u = UnidadePorId(*ConexaoBase, chave, item->data(0, Qt::UserRole + 1).toLongLong());
    if (!u)
        return;
    // Copies to edit; the unit read above keeps the stored abbreviation for the comparison below.
    QString sigla = u->Sigla, descricao = u->Descricao;
    if (!ObterNome(sigla, descricao, true))
        return;
    if (const QString falta = VerificaUnidade(sigla, descricao); !falta.isEmpty())
        return D::Atencao(this, falta);
    // Looked up only when the abbreviation changed, for otherwise the unit would find itself and
    // be refused. Case does not count: a stored "rh" that comes back from the dialog as "RH" is
    // the same name.
    if (sigla.compare(u->Sigla, Qt::CaseInsensitive) != 0 && UnidadePorSigla(*ConexaoBase, chave, sigla))
        return D::Atencao(this, MsgNomeExiste);
    AlteraUnidade(*ConexaoBase, chave, u->Unoid, sigla, descricao);
    item->setText(0, sigla);
    // The current node does not change, so TRVUNIDADESChange does not run; the text kept for the
    // delete question and the hint are updated by hand.
    SiglaSelecionada = sigla;
    QtdRelacionamentos = 1;
    MontaPopup();
    TRVUNIDADES->setToolTip(QStringLiteral("Descrição: ") + descricao);
}

void TfrmDadosCadastrais::Excluir1Click()
{
    QTreeWidgetItem *item = D::ItemPorIndice(TRVUNIDADES, IndiceSelecionado);
    // The root is never deleted.
    if (!item || IndiceSelecionado == 0)
        return;
    if (vek::ui::messageBox(MsgExclusaoUnidade(SiglaSelecionada), vek::ui::MessageType::Confirmation,
                            vek::ui::Buttons::OkCancel, CaptionAtencao, this)
        != vek::ui::Answer::Ok)
        return;
    // The unit number is read from the item before the chart is rebuilt, which destroys the items.
    ExcluiUnidade(*ConexaoBase, {EmpresaAtual, MesAnoAtual, TipoOrganograma}, item->data(0, Qt::UserRole + 1).toLongLong());
    // Reads the chart again, since the deletion changes the numbering of the nodes that follow.
    MontaOrganograma(TipoOrganograma);
    QtdRelacionamentos = 1;
    MontaPopup();
}

// Prints the type of chart last shown, under the heading the window displays at that moment.
void TfrmDadosCadastrais::btnImprimirClick()
{
    ImprimeRelacionamentosOrg(TipoOrganograma, pnlNomePagina->text(), true);
}
