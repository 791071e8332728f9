/*
 * Runs the IT questionnaire window, which builds the answer controls of the current question at
 * run time from its tables. ConstroiArea clears the old controls and opens the tables; a yes/no
 * question first gets its buttons, and the stored answer then decides which labels, memos, grids,
 * masked edits and tick lists VerificaCriacaoComponente creates. Adiciona and Retira keep the
 * registry, the running count used for placement and the per-type lists in step, so controls have
 * to pass through them. Answers are written through respostas_ when a control is left, a cell is
 * validated or a tick changes. GravaPendente stores what the focused control still holds, which
 * has to happen before a rebuild destroys it.
 */
#include "questionnaires/FormQuestoesInformatica.h"

#include "frame/BotaoExclusao.h"
#include "frame/Global.h"
#include "frame/KERVOGrid.h"
#include "platform/text/Format.h"
#include "questionnaires/QuestoesRiscos.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/Refusal.h"
#include "platform/ui/TypingLimit.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>

#include <algorithm>

namespace {

// The constructor and the placement code share these sizes. The box starts at x 121, so it ends at
// 121 + 633 = 754, inside the 760 pixel window.
constexpr int LarguraCaixaInfo = 633, AlturaCaixaInfo = 273;
constexpr int TopoBotoesInfo = 386;

// Works on a copy of the font. With pontos at 0 the size is left as it was, since Qt rejects a
// point size of 0.
QFont NegritoInfo(QFont f, int pontos = 0)
{
    f.setBold(true);
    if (pontos)
        f.setPointSize(pontos);
    return f;
}

} // namespace

void AbreQuestoesInformatica(int questionario)
{
    // The window lives on the stack, so it and its built controls are destroyed as soon as the
    // modal run returns. Company, month and market are read from the globals once, at opening.
    TformQuestoesInformatica janela(DonoFormularios(), EmpresaAtual, MesAnoAtual, MercadoAtual, questionario);
    vek::ui::execDialog(&janela);
}

TformQuestoesInformatica::TformQuestoesInformatica(QWidget *owner, const QString &empresa, QDate mesAno, int mercado,
                                                   int questionario)
    : TJanelaQuestoes(owner, empresa, mesAno, mercado, questionario,
                      {"DBGrid1", {8, 8, 113, 353}, false, false, "Panel1", {121, 8, LarguraCaixaInfo, 81}, "DBMemo1",
                       {0, 0, LarguraCaixaInfo, 81}, false, {121, 89, LarguraCaixaInfo, AlturaCaixaInfo},
                       {LarguraCaixaInfo - 20, AlturaCaixaInfo - 4}}),
      respostas_(servico_)
{
    setObjectName(QStringLiteral("formQuestoesInformatica"));
    QuadroBase = 301;
    Posicao = RegraPosicao::CentroPrincipal;
    setWindowTitle(QStringLiteral("Questionário de Informática"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setFixedSize(760, 420);
    painel_->setEnabled(false);
    // Only the height of the content follows the built controls; its width is fixed, so sideways
    // scrolling is turned off.
    rolagem_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    lblQuestao->setGeometry(515, 8, 110, 26);
    QFont fq(QStringLiteral("Arial"));
    fq.setPointSize(16);
    fq.setBold(true);
    lblQuestao->setFont(fq);
    lblQuestao->setStyleSheet(QStringLiteral("color: red;"));

    auto botao = [this](const char *nome, const QString &texto, QRect r) {
        auto *b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setGeometry(r);
        // Without this, Enter pressed in an answer field could trigger one of these buttons, as Qt
        // makes push buttons in a dialog auto-default.
        b->setAutoDefault(false);
        return b;
    };
    btnCopiaMesAnt = botao("btnCopiaMesAnt", QStringLiteral("Copiar do Mês Anterior"), {8, TopoBotoesInfo, 140, 27});
    btnLimpaCont = botao("btnLimpaCont", QStringLiteral("Limpa Conteúdo"), {488, TopoBotoesInfo, 95, 27});
    btnLimpaSN = botao("btnLimpaSN", QStringLiteral("Limpa Sim/Não"), {587, TopoBotoesInfo, 90, 27});
    BitBtn1 = botao("BitBtn1", QStringLiteral("Sair"), {681, TopoBotoesInfo, 72, 27});
    BitBtn1->setFont(NegritoInfo(font()));
    // The fixed positions already form this row: 488 + 95 = 583 with the next button at 587, a gap
    // of 4, and the last one ends at 681 + 72 = 753.
    new TFileiraBotoes(this, {btnLimpaCont, btnLimpaSN, BitBtn1}, 753, 4);
    for (QPushButton *b : {btnCopiaMesAnt, btnLimpaCont, btnLimpaSN})
        b->hide();
    // The copy from the month before is not offered for this questionnaire: the button does nothing.
    for (QPushButton *b : {btnLimpaCont, btnLimpaSN})
        MarcaBotaoExclusao(b);
    vek::ui::connectGuarded(btnLimpaCont, &QPushButton::clicked, this, [this] { btnLimpaContClick(); });
    vek::ui::connectGuarded(btnLimpaSN, &QPushButton::clicked, this, [this] { btnLimpaSNClick(); });
    vek::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] {
        setResult(1);
        close();
    });
}

TformQuestoesInformatica::~TformQuestoesInformatica()
{
    // The built controls go first, so that none reports a lost focus to a half-gone window.
    Retira({Construido::SimNao, Construido::Rotulo, Construido::Memo, Construido::Grade, Construido::Mascara,
            Construido::Escolha});
}

// --- the questions ------------------------------------------------------------------------

// The first line of the question centred, the rest as it stands.
QString TformQuestoesInformatica::TextoQuestao(const TQuestao &q) const
{
    // Line ends are reduced to a bare newline first, so that the first line does not carry a
    // carriage return into the centring.
    QString texto = q.Descricao;
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    const qsizetype fim = texto.indexOf(QLatin1Char('\n'));
    const QString primeira = fim < 0 ? texto : texto.left(fim);
    // mid(fim) starts at the newline itself, so the break between the centred line and the rest is
    // kept. A text without a newline is centred whole.
    return CentralizaTexto(primeira, 103) + (fim < 0 ? QString() : texto.mid(fim));
}

void TformQuestoesInformatica::ConstroiArea()
{
    // A current question is required: the pointer is used without a test.
    const TQuestao &q = *QuestaoAtual();
    // The old controls go before the tables are reopened, the yes/no buttons included, because the
    // new question may not have any.
    Retira({Construido::SimNao, Construido::Rotulo, Construido::Memo, Construido::Grade, Construido::Mascara,
            Construido::Escolha});
    // A non-zero value lets SimNaoClicado react; AplicaSimNao sets it to 0 for the time it works.
    reentrada_ = 1;
    AbreTabelas();
    area_ = {};
    lblQuestao->setText(QStringLiteral("Questão: %1").arg(q.Ordem));
    // The number stands whole at the area's right edge, however many digits it has.
    const int largura = std::max(110, lblQuestao->sizeHint().width());
    // With caixa_ 613 wide, a label of 110 starts at 613 - 4 - 110 = 499 and one of 150 at 459, so
    // both end 4 pixels before the edge.
    lblQuestao->setGeometry(std::min(515, caixa_->width() - 4 - largura), 8, largura, 26);
    lblQuestao->raise();
    // Without a yes/no part the area is built at once with no answer, provided the question has
    // tables. Otherwise the stored answer selects the area.
    if (q.SimNao.compare(QLatin1String("S"), Qt::CaseInsensitive) != 0) {
        if (!tabelas_.empty())
            VerificaCriacaoComponente(std::nullopt);
    } else {
        CriarRadioButton();
        AplicaSimNao();
    }
    btnLimpaSN->setEnabled(q.SimNao.compare(QLatin1String("N"), Qt::CaseInsensitive) != 0);
}

// --- the yes/no answer --------------------------------------------------------------------

void TformQuestoesInformatica::CriarRadioButton()
{
    // Safe to call again while the buttons exist, which happens when a table in the area asks for
    // them as well.
    if (rbSim_)
        return;
    // Registered under their own kind, so a rebuild of the answer area can leave them standing
    // while the rest is removed.
    CriaSimNao([this](QWidget *rb) { Adiciona(rb, Construido::SimNao); });
    btnLimpaSN->show();
}

void TformQuestoesInformatica::SimNaoClicado(bool sim)
{
    // Ignores the clicks that AplicaSimNao causes itself while it checks a button.
    const TQuestao *q = QuestaoAtual();
    if (!q || !reentrada_)
        return;
    // What was typed has to be stored first, because a changed answer rebuilds the area and
    // destroys the control holding it.
    GravaPendente();
    // The stored answer clicked again changes nothing.
    if (respostas_.RespondeSimNao(*q, tabelas_, sim))
        AplicaSimNao();
}

// Puts the stored answer into the buttons and builds its area.
void TformQuestoesInformatica::AplicaSimNao()
{
    const TQuestao &q = *QuestaoAtual();
    const auto guardada = servico_.SimNao(q.QstId);
    std::optional<bool> sim;
    // Three states result: "S" gives true, other non-empty text gives false, and a missing or
    // empty answer leaves sim unset, so that no button is checked.
    if (guardada && !guardada->isEmpty())
        sim = *guardada == QLatin1String("S");
    // Checking a button below may report a click; at 0 that report is ignored instead of storing
    // the answer again.
    reentrada_ = 0;
    if (sim && rbSim_)
        (*sim ? rbSim_ : rbNao_)->setChecked(true);
    VerificaCriacaoComponente(sim);
    reentrada_ = 1;
}

// The widget factory: the answer area of the current question for the answer.
void TformQuestoesInformatica::VerificaCriacaoComponente(std::optional<bool> resposta)
{
    // The yes/no buttons are not in this list: the user has just clicked one of them. They also
    // stay in the count, so the new controls are placed below them.
    Retira({Construido::Rotulo, Construido::Memo, Construido::Grade, Construido::Mascara, Construido::Escolha});
    const TQuestao &q = *QuestaoAtual();
    // Assigned before the loop because the creators read area_.Modo for their captions.
    area_ = AreaInformatica(q, tabelas_, resposta);
    // Grids and tick lists stack below the previous one of their kind; a rebuilt area starts again
    // from the top.
    proximoTopoGrade_ = 0;
    proximoTopoEscolha_ = 0;
    for (const TTabelaQuestao &t : area_.Tabelas)
        switch (WidgetDaTabela(t)) {
        case WidgetInformatica::Rotulo: CriaLabel(t); break;
        case WidgetInformatica::Memo: CriaMemo(t); break;
        case WidgetInformatica::Grade: CriaGrid(t); break;
        case WidgetInformatica::Escolha: CriaCheckListBox(t); break;
        case WidgetInformatica::Mascara: CriaMask(t); break;
        case WidgetInformatica::SimNao: CriarRadioButton(); break;
        case WidgetInformatica::Nenhum: break;
        }
    // The placements above may lay a caption over the control before it, or a
    // control under the question's number.
    construidos_.Separa(4, lblQuestao->isHidden() ? QRect() : lblQuestao->geometry());
    // Clearing content concerns memos only, so the button appears only when the area has at least
    // one.
    btnLimpaCont->setVisible(!memos_.empty());
    btnLimpaCont->setEnabled(!memos_.empty());
    const QRect r = construidos_.Extensao(QRect(0, 0, LarguraCaixaInfo - 20, AlturaCaixaInfo - 4));
    // The content grows with its lowest control plus a small margin, and the scroll area then
    // offers the rest. A bottom of 268 gives a height of 276.
    caixa_->resize(LarguraCaixaInfo - 20, r.bottom() + 8);
}

// --- the widgets ---------------------------------------------------------------------------

QLabel *TformQuestoesInformatica::CriaLegenda(const QString &texto, QRect r, bool quebra)
{
    auto *l = new QLabel(texto, caixa_);
    l->setFont(NegritoInfo(font()));
    l->setWordWrap(quebra);
    l->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // A caption is placed above its control by subtraction, so a negative top is brought back to
    // 0.
    l->setGeometry(r.x(), std::max(0, r.y()), r.width(), r.height());
    // Captions count as built controls as well, so a creator has to work out its own position
    // before it calls this.
    Adiciona(l, Construido::Rotulo);
    return l;
}

void TformQuestoesInformatica::CriaLabel(const TTabelaQuestao &t)
{
    auto *l = new QLabel(LegendaInformatica(t, WidgetInformatica::Rotulo, area_.Modo), caixa_);
    l->setFont(NegritoInfo(font()));
    l->setWordWrap(true);
    l->setProperty("tqtid", t.TqtId);
    Adiciona(l, Construido::Rotulo);
    // Read after Adiciona, so the count includes this label: a count of 1 puts it at 55, a count
    // of 2 at 110.
    l->setGeometry(20, Contagem() * 55, 600, 45);
}

void TformQuestoesInformatica::CriaMemo(const TTabelaQuestao &t)
{
    auto *m = new QPlainTextEdit(caixa_);
    m->setObjectName(QStringLiteral("Memo%1").arg(memos_.size() + 1));
    m->setFont(QFont(QStringLiteral("Courier New")));
    m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m->setProperty("tqtid", t.TqtId);
    Adiciona(m, Construido::Memo);
    // A count of 1 puts the memo at 70 and its caption at 20. The caption raises the count, so a
    // second memo gets 3 * 70 = 210 although the first reaches 230; Separa later moves them apart.
    const int topo = Contagem() * 70;
    m->setGeometry(20, topo, 580, 160);
    const TQuestao &q = *QuestaoAtual();
    // The stored text goes in before the typing limit and the event filter are attached, so
    // loading passes through neither.
    m->setPlainText(respostas_.Valor(q.QstId, t.TqtId));
    vek::ui::limitTyping(m, LimiteMemoRisco);
    m->installEventFilter(this);
    memos_.push_back({m, t.TqtId});
    CriaLegenda(LegendaInformatica(t, WidgetInformatica::Memo, area_.Modo), {20, topo - 50, 500, 48}, true);
}

void TformQuestoesInformatica::CriaGrid(const TTabelaQuestao &t)
{
    const TQuestao &q = *QuestaoAtual();
    auto *g = new TKervoStringGrid(caixa_);
    g->setObjectName(QStringLiteral("StringGrid%1").arg(grades_.size() + 1));
    g->setProperty("tqtid", t.TqtId);
    Adiciona(g, Construido::Grade);
    int colunas = 0, linhas = 0;
    // The size is found by probing: columns are counted along row 1 until one has no CtaId, then
    // rows down column 1 until one has no LtaId. The numbering must therefore have no gaps.
    while (ControlaColunasLinhas(servico_.Conexao(), t.TqtId, colunas + 1, 1).CtaId)
        ++colunas;
    while (ControlaColunasLinhas(servico_.Conexao(), t.TqtId, 1, linhas + 1).LtaId)
        ++linhas;
    QFont f = g->font();
    f.setPointSize(7);
    g->setFont(f);
    // One more column and row than the data, because index 0 holds the titles. Answer cells thus
    // keep the numbering from 1 that the tables use.
    g->SetColCount(colunas + 1);
    g->SetRowCount(linhas + 1);
    g->horizontalHeader()->setDefaultSectionSize(80);
    g->verticalHeader()->setDefaultSectionSize(18);
    g->setColumnWidth(0, 70);
    g->SetOptions(goFixedVertLine | goFixedHorzLine | goVertLine | goHorzLine | goColSizing | goEditing
                  | goAlwaysShowEditor);
    int topo;
    // The first grid is placed by the count: 1 gives 40, 3 gives 50. Later ones start 20 pixels
    // below the grid before.
    if (grades_.empty())
        topo = Contagem() == 1 ? 40 : (Contagem() - 1) * 25;
    else
        topo = proximoTopoGrade_;
    // Leaves room for the caption, which is 15 pixels high and sits directly above the grid.
    topo = std::max(topo, 15);
    // Room for the title row and two spare rows: 5 data rows give 18 * 8 = 144 pixels.
    const int altura = 18 * (linhas + 3);
    g->setGeometry(20, topo, 580, altura);
    proximoTopoGrade_ = topo + altura + 20;
    // A title that needs its column's width at 7 pixels a character widens it.
    auto ajusta = [g](int c, const QString &titulo) {
        // In an 80 pixel column a title of 11 characters needs 77 and changes nothing, while one
        // of 12 widens it to 84.
        if (titulo.size() * 7 >= g->columnWidth(c))
            g->setColumnWidth(c, int(titulo.size()) * 7);
    };
    for (int c = 1; c <= colunas; ++c) {
        const TCelulaQuestao cel = ControlaColunasLinhas(servico_.Conexao(), t.TqtId, c, 1);
        g->SetCells(c, 0, cel.DescricaoColuna);
        ajusta(c, cel.DescricaoColuna);
    }
    for (int r = 1; r <= linhas; ++r) {
        const TCelulaQuestao cel = ControlaColunasLinhas(servico_.Conexao(), t.TqtId, 1, r);
        g->SetCells(0, r, cel.DescricaoLinha);
        ajusta(0, cel.DescricaoLinha);
    }
    for (int c = 1; c <= colunas; ++c)
        for (int r = 1; r <= linhas; ++r) {
            const QString v = respostas_.Valor(q.QstId, t.TqtId, c, r);
            double d = 0;
            // Only currency cells that parse as a number are shown with two decimals; other text
            // appears exactly as stored.
            const bool moeda = ControlaColunasLinhas(servico_.Conexao(), t.TqtId, c, r).Tipo == TipoCelulaMoeda;
            g->SetCells(c, r, moeda && vek::text::tryStrToFloat(v, &d)
                                  ? vek::text::formatFloat(QStringLiteral("##0.00"), d) : v);
        }
    // Assigned after the cells are filled, so that loading stored answers does not run them
    // through validation and storing.
    g->OnValidateCell = [this](QObject *s, int c, int r, const QString &v) {
        return StringGrid1SelectCell(static_cast<TKervoStringGrid *>(s), c, r, v);
    };
    // Taken before the grid joins grades_, so it is the grid's position from 0 among the grids of
    // this question.
    const int indice = int(grades_.size());
    connect(g, &QTableWidget::currentCellChanged, this, [this, g, indice](int linha, int coluna) {
        if (const TQuestao *q = QuestaoAtual(); q && linha > 0 && coluna > 0) {
            const QString msg = MensagemCelulaMainframe(q->QstId, indice, coluna, linha);
            TGridOptions o = g->Options();
            // A cell with a message loses its editing options, and moving to one without a message
            // restores them. The grid's other options are kept.
            g->SetOptions(msg.isEmpty() ? (o | goEditing | goAlwaysShowEditor) : (o & ~(goEditing | goAlwaysShowEditor)));
            // Shown from the event loop, after the cell change has finished, because a modal
            // message inside the signal would interrupt the grid halfway. The timer is tied to
            // this window and lapses with it.
            if (!msg.isEmpty())
                QTimer::singleShot(0, this, [this, msg] { vek::ui::showInformation(msg, this); });
        }
    });
    g->installEventFilter(this);
    // Mouse and paint events of a table reach its viewport rather than the grid, so both need the
    // filter.
    g->viewport()->installEventFilter(this);
    grades_.push_back({g, t.TqtId});
    CriaLegenda(LegendaInformatica(t, WidgetInformatica::Grade, area_.Modo), {20, topo - 15, 580, 15}, false);
}

void TformQuestoesInformatica::CriaCheckListBox(const TTabelaQuestao &t)
{
    const TQuestao &q = *QuestaoAtual();
    auto *lista = new QListWidget(caixa_);
    lista->setObjectName(QStringLiteral("CheckListBox%1").arg(escolhas_.size() + 1));
    lista->setProperty("tqtid", t.TqtId);
    Adiciona(lista, Construido::Escolha);
    int linhas = 0, largura = 200;
    for (;; ++linhas) {
        const TCelulaQuestao c = ControlaColunasLinhas(servico_.Conexao(), t.TqtId, 1, linhas + 1);
        // The first row without an LtaId ends the list, leaving in linhas the number of rows
        // found.
        if (!c.LtaId)
            break;
        auto *it = new QListWidgetItem(c.DescricaoLinha, lista);
        it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        it->setSizeHint(QSize(0, 18));
        // A text needing more than the present width at 10 pixels a character sets it to 20 a
        // character: 25 characters give 500. The geometry below caps the width at 593.
        if (largura < 10 * c.DescricaoLinha.size())
            largura = 20 * int(c.DescricaoLinha.size());
    }
    // One flag per row, in row order; the loop below indexes it up to linhas, so it must hold at
    // least that many.
    const std::vector<bool> marcas = respostas_.Escolhas(q.QstId, t.TqtId, linhas);
    for (int i = 0; i < linhas; ++i)
        lista->item(i)->setCheckState(marcas[size_t(i)] ? Qt::Checked : Qt::Unchecked);
    // The first list is placed by the count, the next ones below their predecessor. A list of 5
    // rows at 30 is 94 high, ends at 123 and puts the next at 128.
    const int topo = escolhas_.empty() ? Contagem() * 30 : proximoTopoEscolha_;
    lista->setGeometry(20, std::max(topo, 30), std::min(largura, LarguraCaixaInfo - 40), 18 * linhas + 4);
    proximoTopoEscolha_ = lista->geometry().bottom() + 5;
    const TEscolha e{lista, t.TqtId};
    // With more than one line, one line at a time is ticked; the ticks are stored as they change.
    connect(lista, &QListWidget::itemChanged, this, [this, lista, e](QListWidgetItem *mudou) {
        std::vector<bool> m;
        for (int i = 0; i < lista->count(); ++i)
            m.push_back(lista->item(i)->checkState() == Qt::Checked);
        m = MarcaEscolha(m, size_t(lista->row(mudou)), mudou->checkState() == Qt::Checked);
        {
            // Writing the ticks back would raise itemChanged for each altered row and re-enter
            // this handler; the blocker prevents that, and the store runs once afterwards.
            const QSignalBlocker bloqueio(lista);
            for (int i = 0; i < lista->count(); ++i)
                lista->item(i)->setCheckState(m[size_t(i)] ? Qt::Checked : Qt::Unchecked);
        }
        vek::ui::runGuarded([this, e] { CheckListBox1Exit(e); }, this);
    });
    escolhas_.push_back(e);
    CriaLegenda(LegendaInformatica(t, WidgetInformatica::Escolha, area_.Modo), {20, lista->y() - 30, 200, 30}, true);
}

void TformQuestoesInformatica::CriaMask(const TTabelaQuestao &t)
{
    const TQuestao &q = *QuestaoAtual();
    // The type of cell 1,1 stands for the whole table, as a masked edit holds a single value.
    const QString tipo = ControlaColunasLinhas(servico_.Conexao(), t.TqtId, 1, 1).Tipo;
    auto *e = new QLineEdit(caixa_);
    e->setObjectName(QStringLiteral("MaskEdit%1").arg(mascaras_.size() + 1));
    e->setProperty("tqtid", t.TqtId);
    Adiciona(e, Construido::Mascara);
    // At least 30, the height of the caption above: a count of 1 would give 25 and becomes 30, a
    // count of 3 gives 75.
    const int topo = std::max(30, Contagem() * 25);
    e->setGeometry(60, topo, tipo == TipoCelulaCNPJ ? 130 : 95, 21);
    // The mask is set before the text, so that the stored value is fitted into it. A type without
    // a mask leaves a plain edit.
    if (const QString mascara = MascaraDoTipo(tipo); !mascara.isEmpty())
        e->setInputMask(mascara);
    e->setText(respostas_.Valor(q.QstId, t.TqtId));
    e->installEventFilter(this);
    mascaras_.push_back({e, t.TqtId, tipo});
    CriaLegenda(LegendaInformatica(t, WidgetInformatica::Mascara, area_.Modo), {60, topo - 30, 540, 30}, true);
}

// --- storing ------------------------------------------------------------------------------

void TformQuestoesInformatica::Memo1Exit(const TMemo &m)
{
    // Does not catch a failure itself; the callers wrap it in runGuarded.
    if (const TQuestao *q = QuestaoAtual())
        respostas_.GravaMemo(q->QstId, m.TqtId, m.Memo->toPlainText());
}

bool TformQuestoesInformatica::StringGrid1SelectCell(TKervoStringGrid *grade, int ACol, int ARow, const QString &valor)
{
    // Cells are validated by grid pointer, which is looked up here to find the table. An unknown
    // grid, a title cell or no current question counts as valid and stores nothing.
    const auto it = std::find_if(grades_.begin(), grades_.end(), [grade](const TGrade &g) { return g.Grade == grade; });
    const TQuestao *q = QuestaoAtual();
    if (it == grades_.end() || !q || ACol < 1 || ARow < 1)
        return true;
    // Left showing what its load (or its last store) put in: the stored answer stays.
    if (grade->MostraTextoPosto(ACol, ARow, valor))
        return true;
    // Copied out of the list entry, so the storing step does not depend on the iterator.
    const int tqtid = it->TqtId;
    return vek::ui::runGuarded(
        [&] {
            const QString tipo = ControlaColunasLinhas(servico_.Conexao(), tqtid, ACol, ARow).Tipo;
            const QString mostrado = respostas_.GravaCelula(q->QstId, tqtid, ACol, ARow, valor, tipo);
            // The cell shows the text that storing returned, which may differ from what was typed.
            grade->SetCells(ACol, ARow, mostrado);
        },
        this);
}

bool TformQuestoesInformatica::MaskEdit1Exit(const TMascara &m)
{
    const TQuestao *q = QuestaoAtual();
    if (!q)
        return true;
    // False means the store was refused, and ControleDeixado then brings the focus back. Without a
    // current question there is nothing to refuse.
    return vek::ui::runGuarded([&] { respostas_.GravaMascara(q->QstId, m.TqtId, m.Tipo, m.Edit->text()); }, this);
}

void TformQuestoesInformatica::CheckListBox1Exit(const TEscolha &e)
{
    const TQuestao *q = QuestaoAtual();
    if (!q)
        return;
    // Reads the ticks from the list at the time of the call, flag i standing for row i. It runs
    // after every tick change, not on leaving the list.
    std::vector<bool> m;
    for (int i = 0; i < e.Lista->count(); ++i)
        m.push_back(e.Lista->item(i)->checkState() == Qt::Checked);
    respostas_.GravaEscolhas(q->QstId, e.TqtId, m);
}

// What the focused control holds and has not stored yet.
bool TformQuestoesInformatica::GravaPendente()
{
    QWidget *foco = focusWidget();
    // saindo_ stops a nested call: storing may show a message, which moves the focus and could
    // lead back here. Nothing focused counts as stored.
    if (!foco || saindo_)
        return true;
    saindo_ = true;
    bool gravou = true;
    for (const TMemo &m : memos_)
        if (m.Memo == foco)
            gravou = vek::ui::runGuarded([&] { Memo1Exit(m); }, this) && gravou;
    for (const TMascara &m : mascaras_)
        if (m.Edit == foco)
            gravou = MaskEdit1Exit(m) && gravou;
    for (const TGrade &g : grades_)
        if (g.Grade == foco || g.Grade->isAncestorOf(foco) || TextoPendente(g.Grade))
            gravou = g.Grade->ValidaCelulaAtual() && gravou;
    saindo_ = false;
    return gravou;
}

// --- the buttons ---------------------------------------------------------------------------

void TformQuestoesInformatica::btnLimpaSNClick()
{
    if (!LimpaSimNaoConfirmado())
        return;
    // New buttons are built because AplicaSimNao only checks a button and never unchecks one; the
    // old pair would go on showing the erased answer.
    Retira({Construido::SimNao, Construido::Rotulo, Construido::Memo, Construido::Grade, Construido::Mascara,
            Construido::Escolha});
    CriarRadioButton();
    AplicaSimNao();
}

void TformQuestoesInformatica::btnLimpaContClick()
{
    if (memos_.empty() || !ConfirmaApagar(QStringLiteral("Este procedimento irá apagar todo(s) o(s) texto!")))
        return;
    // Every emptied memo loses its row at once, also the ones never entered.
    std::vector<int> tabelas;
    for (const TMemo &m : memos_) {
        // Keeps the clearing from sending change signals; the rows are removed together below.
        const QSignalBlocker bloqueio(m.Memo);
        m.Memo->clear();
        tabelas.push_back(m.TqtId);
    }
    respostas_.LimpaMemos(QuestaoAtual()->QstId, tabelas);
    // There is a first memo, since an empty list returned at the top.
    memos_.front().Memo->setFocus();
}

// --- events and closing --------------------------------------------------------------------

bool TformQuestoesInformatica::DaGrade(const QObject *o) const
{
    // An object belongs to a grid also when it is one of its parts, such as the viewport that is
    // filtered separately.
    return std::any_of(grades_.begin(), grades_.end(), [o](const TGrade &g) { return ParteDe(g.Grade, o); });
}

bool TformQuestoesInformatica::eventFilter(QObject *o, QEvent *e)
{
    // An empty masked edit is typed from its start.
    if (e->type() == QEvent::FocusIn)
        for (const TMascara &m : mascaras_)
            if (m.Edit == o && !m.Edit->inputMask().isEmpty()) {
                // A masked edit returns the mask's separators even when nothing is typed, so
                // emptiness is judged by the absence of digits.
                const QString texto = m.Edit->text();
                if (std::none_of(texto.begin(), texto.end(), [](QChar c) { return c.isDigit(); }))
                    m.Edit->setCursorPosition(0);
            }
    // Only the cursor was moved; the base class still sees every event and decides whether it is
    // consumed.
    return TJanelaQuestoes::eventFilter(o, e);
}

void TformQuestoesInformatica::ControleDeixado(QObject *o)
{
    // Memos and masked edits are stored on leaving. Grids and tick lists are absent here because
    // they store through their own validation and change handlers.
    for (const TMemo &m : memos_)
        if (m.Memo == o)
            vek::ui::runGuarded([&] { Memo1Exit(m); }, this);
    for (const TMascara &m : mascaras_)
        if (m.Edit == o && !MaskEdit1Exit(m)) {
            // An invalid date keeps the user in the edit, its text selected:
            // what is typed next replaces it (the mask is full, a key typed
            // after it would be dropped).
            vek::ui::returnFocusAfterRefusal(m.Edit);
        }
}

// --- the controls built at run time ---------------------------------------------------------

QWidget *TformQuestoesInformatica::Adiciona(QWidget *w, Construido tipo)
{
    // Counted before the caller works out its position, so the placement formulas start at 1 for
    // the first control.
    ++contagem_;
    return construidos_.Adiciona(w, tipo);
}

void TformQuestoesInformatica::Retira(std::initializer_list<Construido> tipos)
{
    // The callback undoes the bookkeeping for each removed control: filter, count and list entry.
    // A leftover entry would let GravaPendente or ControleDeixado use a dead pointer.
    construidos_.Retira(tipos, [this](QWidget *w) {
        w->removeEventFilter(this);
        --contagem_;
        // Drops the yes/no pointers if w is one of them; CriarRadioButton builds new buttons only
        // once rbSim_ is empty.
        EsqueceSimNao(w);
        memos_.erase(std::remove_if(memos_.begin(), memos_.end(), [w](const TMemo &m) { return m.Memo == w; }),
                     memos_.end());
        grades_.erase(std::remove_if(grades_.begin(), grades_.end(), [w](const TGrade &g) { return g.Grade == w; }),
                      grades_.end());
        mascaras_.erase(
            std::remove_if(mascaras_.begin(), mascaras_.end(), [w](const TMascara &m) { return m.Edit == w; }),
            mascaras_.end());
        escolhas_.erase(
            std::remove_if(escolhas_.begin(), escolhas_.end(), [w](const TEscolha &m) { return m.Lista == w; }),
            escolhas_.end());
    });
    // Each clear button disappears with the last control it acts on; building such controls shows
    // it again.
    if (memos_.empty())
        btnLimpaCont->hide();
    if (!rbSim_)
        btnLimpaSN->hide();
}
