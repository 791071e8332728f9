/*
 * Runs the quarterly questionnaire window on two linked cursors: the list of questions, and the
 * answers kept for the company and quarter. DoChangeFilter stores what was typed, takes over the
 * new company, quarter and market, opens the answers and then the questions. Making a question
 * current finds or creates its answer and loads its detail page; moving away saves and checks that
 * page first. Clicking "Sim" or "Não" edits the answer row and shows or hides the detail area.
 * Everything written goes under the reference kept in the window's own members, so a load has to
 * save first, replace those members next and open the datasets last.
 */
#include "questionnaires/Questionario.h"

#include "frame/Caderno.h"
#include "frame/ColunasFixas.h"
#include "frame/DBNavigatorVek.h"
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/text/Characters.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmQuestionario *frmQuestionario = nullptr;

void AbreQuestionario()
{
    AbreFormulario(frmQuestionario);
    MostraMDI(frmQuestionario);
}

namespace questionario_detail {

// Serves two datasets, which both hold all answers of the quarter but keep their own position: one
// stands on the question, the other on its first sub-question.
const char *const SqlRespostas =
    "SELECT * FROM TrimRespostas WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre";

// The quarter's rows of a table: bound, never pasted into a filter text.
void AbrePorTrimestre(vek::data::DataSet &ds, const QString &empresa, int trimestre)
{
    // The dataset is closed before its parameters change, so the open below runs the query for the
    // new company and quarter.
    ds.close();
    DefineParametro(ds, QStringLiteral("entCodigo"), empresa, vek::FieldType::String);
    DefineParametro(ds, QStringLiteral("dtrTrimestre"), trimestre, vek::FieldType::Integer);
    ds.open();
}

// Posts a row being edited or inserted, whether or not anything in it changed; a null, closed or
// merely browsed dataset is left alone.
void PostaPendente(vek::data::DataSet *ds)
{
    if (ds && ds->isActive() && ds->isEditing())
        ds->post();
}

// The quarter's row of an age-bucket table exists once something is typed
// into it: a row begun and left untouched is dropped, never written empty.
void PostaDigitado(vek::data::DataSet *ds)
{
    if (ds && ds->isActive())
        ds->checkBrowseMode();
}

QPlainTextEdit *TextoSomenteLeitura(QWidget *pai, const char *nome)
{
    auto *t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setReadOnly(true);
    t->setFrameShape(QFrame::NoFrame);
    t->setFocusPolicy(Qt::NoFocus);
    return t;
}

} // namespace questionario_detail

// Builds the datasets, the widgets and the pages, but opens no dataset itself: the window stays
// without data until DoChangeFilter runs.
TfrmQuestionario::TfrmQuestionario(QWidget *owner) : TFormVEKMDI(owner)
{
    namespace d = questionario_detail;
    setObjectName(QStringLiteral("frmQuestionario"));
    setWindowTitle(QStringLiteral("Questionário trimestral"));
    vek::sql::Connection &db = *ConexaoBase;

    sqlQuestoes = new vek::data::DataSet(db, SqlQuestoesTrimestre(), this);
    sqlQuestoes->setReadOnly(true);
    sqlQuestoes->addCalculatedField(QStringLiteral("Pergunta"), vek::FieldType::Memo, 2000);
    sqlQuestoes->onCalcFields = [](vek::data::DataSet &ds) {
        // The text is adjusted to the market before it is cut, so the 2000 characters the field
        // was declared with apply to what is shown, not to what is stored.
        const QString pergunta = AjustaTextoMercado(ds.fieldByName(QStringLiteral("qstTexto")).asString());
        ds.fieldByName(QStringLiteral("Pergunta")).setValue(vek::text::leftCharacters(pergunta, 2000));
    };
    // These two handlers drive the window: the first saves the page of the question being left,
    // the second enters the new one. An exception from the first keeps the current question where
    // it is.
    sqlQuestoes->beforeScroll = [this](vek::data::DataSet &) { sqlQuestoesBeforeScroll(); };
    sqlQuestoes->afterScroll = [this](vek::data::DataSet &) { sqlQuestoesAfterScroll(); };
    // Only the first sub-question gets an answer row, so the ordering matters: qstCodigo breaks
    // ties in qstSeq and keeps that choice stable.
    sqlSubQuestoes = new vek::data::DataSet(
        db, QStringLiteral("SELECT * FROM TrimQuestoes WHERE qstCodigoMestre = :qstCodigo ORDER BY qstSeq, qstCodigo"),
        this);
    sqlSubQuestoes->setReadOnly(true);
    // Gives a new answer its company, quarter and a "Não" to start from. The question's code is
    // not set here; LocalizaResposta adds it before posting.
    const auto novaResposta = [this](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("entCodigo")).setValue(empresa_);
        ds.fieldByName(QStringLiteral("dtrTrimestre")).setValue(trimestre_);
        ds.fieldByName(QStringLiteral("resSN")).setValue(false);
    };
    sqlRespostas = new vek::data::DataSet(db, QString::fromLatin1(d::SqlRespostas), this);
    sqlRespostas->onNewRecord = novaResposta;
    sqlSubRespostas = new vek::data::DataSet(db, QString::fromLatin1(d::SqlRespostas), this);
    sqlSubRespostas->onNewRecord = novaResposta;
    tblDadosTrimestrais = new vek::data::DataSet(
        db, QStringLiteral("SELECT * FROM DadosTrimestrais WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre"),
        this);
    tblDadosTrimestraisCap = new vek::data::DataSet(
        db,
        QStringLiteral("SELECT * FROM DadosTrimestraisCap WHERE entCodigo = :entCodigo AND dtrTrimestre = :dtrTrimestre"),
        this);
    // The handler reads empresa_ and trimestre_ when a row is begun, not when the window is built,
    // so the row belongs to the reference loaded at that time.
    for (vek::data::DataSet *ds : {tblDadosTrimestrais, tblDadosTrimestraisCap})
        ds->onNewRecord = [this](vek::data::DataSet &novo) {
            novo.fieldByName(QStringLiteral("entCodigo")).setValue(empresa_);
            novo.fieldByName(QStringLiteral("dtrTrimestre")).setValue(trimestre_);
        };
    srcQuestoes = new vek::data::DataSource(sqlQuestoes, this);
    srcRespostas = new vek::data::DataSource(sqlRespostas, this);
    srcSubRespostas = new vek::data::DataSource(sqlSubRespostas, this);
    // Only a notification without a field, meaning the record as a whole, refreshes the radio
    // buttons. Changes that name a field are ignored here.
    connect(sqlRespostas, &vek::data::DataSet::recordChanged, this, [this](vek::data::Field *f) {
        if (!f)
            srcRespostasDataChange();
    });

    // Top line: the question number (a click opens the menu of numbers), the navigator, "Sair".
    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Questão"), this));
    lblQuestao = new QLabel(this);
    lblQuestao->setObjectName(QStringLiteral("lblQuestao"));
    lblQuestao->setStyleSheet(QStringLiteral("color: maroon; font-weight: bold; text-decoration: underline;"));
    lblQuestao->setCursor(Qt::PointingHandCursor);
    lblQuestao->setMinimumWidth(40);
    // QLabel has no clicked signal, so eventFilter watches its mouse events instead.
    lblQuestao->installEventFilter(this);
    topo->addWidget(lblQuestao);
    navQuestoes = new TDBNavigatorVek(this);
    navQuestoes->setObjectName(QStringLiteral("navQuestoes"));
    // The navigator moves sqlQuestoes itself, so its buttons pass through the same scroll
    // handlers, with their saving and checks, as the menu of numbers.
    navQuestoes->SetDataSource(srcQuestoes);
    navQuestoes->SetVisibleButtons({nbFirst, nbPrior, nbNext, nbLast});
    navQuestoes->Button(nbFirst)->setToolTip(QStringLiteral("Primeira questão"));
    navQuestoes->Button(nbPrior)->setToolTip(QStringLiteral("Questão anterior"));
    navQuestoes->Button(nbNext)->setToolTip(QStringLiteral("Questão seguinte"));
    navQuestoes->Button(nbLast)->setToolTip(QStringLiteral("Última questão"));
    topo->addWidget(navQuestoes);
    topo->addStretch();
    btnSair = new QPushButton(QStringLiteral("Sair"), this);
    btnSair->setObjectName(QStringLiteral("btnSair"));
    connect(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
    topo->addWidget(btnSair);
    raiz->addLayout(topo);

    // The question: its text, the secondary text, the answer and the detail area.
    pnlQuestao = new QWidget(this);
    pnlQuestao->setObjectName(QStringLiteral("pnlQuestao"));
    pnlQuestao->setFixedHeight(460);
    auto *painel = new QVBoxLayout(pnlQuestao);
    memPergunta = d::TextoSomenteLeitura(pnlQuestao, "memPergunta");
    memPergunta->setStyleSheet(QStringLiteral("color: navy; font-weight: bold;"));
    memPergunta->setFixedHeight(70);
    painel->addWidget(memPergunta);
    memSubTexto = d::TextoSomenteLeitura(pnlQuestao, "memSubTexto");
    memSubTexto->setFixedHeight(45);
    painel->addWidget(memSubTexto);
    pnlSimNao = new QWidget(pnlQuestao);
    pnlSimNao->setObjectName(QStringLiteral("pnlSimNao"));
    auto *simNao = new QHBoxLayout(pnlSimNao);
    simNao->setContentsMargins(0, 0, 0, 0);
    pnlSimNao->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rbtSim = new QRadioButton(QStringLiteral("Sim"), pnlSimNao);
    rbtSim->setObjectName(QStringLiteral("rbtSim"));
    rbtNao = new QRadioButton(QStringLiteral("Não"), pnlSimNao);
    rbtNao->setObjectName(QStringLiteral("rbtNao"));
    simNao->addWidget(rbtSim);
    simNao->addWidget(rbtNao);
    simNao->addStretch();
    // Uses clicked because setChecked does not emit it: refreshing the buttons from the dataset
    // therefore never writes an answer back.
    vek::ui::connectGuarded(rbtSim, &QRadioButton::clicked, this, [this] { rbtSimNaoClick(true); });
    vek::ui::connectGuarded(rbtNao, &QRadioButton::clicked, this, [this] { rbtSimNaoClick(false); });
    painel->addWidget(pnlSimNao);

    pgcDetalhe = new TCaderno(pnlQuestao);
    pgcDetalhe->setObjectName(QStringLiteral("pgcDetalhe"));
    // "Memo" is the one page built here. It has no entry in paginas_, and the other pages come
    // from CriaPaginas.
    QWidget *memo = pgcDetalhe->CriaPagina(QStringLiteral("Memo"));
    auto *memoLayout = new QVBoxLayout(memo);
    memoLayout->setContentsMargins(0, 0, 0, 6);
    lblJustTitulo = new QLabel(memo);
    lblJustTitulo->setObjectName(QStringLiteral("lblJustTitulo"));
    lblJustTitulo->setWordWrap(true);
    memoLayout->addWidget(lblJustTitulo);
    memJustificativa = new vek::data::DBMemo(memo);
    memJustificativa->setObjectName(QStringLiteral("memJustificativa"));
    // Bound to the current row of sqlRespostas, so the justification follows the answer that
    // LocalizaResposta finds and needs no loading or saving by a page object.
    memJustificativa->setDataSource(srcRespostas);
    memJustificativa->setDataField(QStringLiteral("resJustificativa"));
    memoLayout->addWidget(memJustificativa, 1);
    painel->addWidget(pgcDetalhe, 1);
    painel->addStretch(); // takes the room of a hidden detail area
    raiz->addWidget(pnlQuestao);
    raiz->addStretch();

    mnuQuestoes = new QMenu(this);
    mnuQuestoes->setObjectName(QStringLiteral("mnuQuestoes"));
    // Runs after the datasets and the notebook exist, because each factory receives this window
    // and a sheet of pgcDetalhe.
    CriaPaginas();
    resize(860, 540);
}

TfrmQuestionario::~TfrmQuestionario()
{
    // Clears the global only if it still points to this window, so AbreQuestionario is not left
    // with a dangling pointer and another instance is not forgotten.
    if (frmQuestionario == this)
        frmQuestionario = nullptr;
}

void TfrmQuestionario::CriaPaginas()
{
    for (const QString &nome : NomesPaginas()) {
        if (nome == QLatin1String("Memo"))
            continue;
        // A name without a factory gets neither a sheet nor an entry; a question that asks for it
        // falls back to "Memo" in sqlQuestoesAfterScroll.
        if (const TFabricaPaginaQuestao fabrica = FabricaPaginaQuestao(nome))
            paginas_[nome] = fabrica(*this, pgcDetalhe->CriaPagina(nome));
    }
}

bool TfrmQuestionario::eventFilter(QObject *o, QEvent *e)
{
    // Acts on the release of the left button over the number. Returning true consumes the event;
    // everything else goes on to the base class.
    if (o == lblQuestao && e->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(e)->button() == Qt::LeftButton) {
        lblQuestaoClick();
        return true;
    }
    return TFormVEKMDI::eventFilter(o, e);
}

// --- loading ---------------------------------------------------------------------------

void TfrmQuestionario::PostaPendentes()
{
    namespace d = questionario_detail;
    // The age-bucket rows go through PostaDigitado, since they may have been begun and left
    // untouched. The answer rows go through PostaPendente, which posts whatever is in edit.
    d::PostaDigitado(tblDadosTrimestrais);
    d::PostaPendente(sqlRespostas);
    d::PostaPendente(sqlSubRespostas);
    d::PostaDigitado(tblDadosTrimestraisCap);
}

void TfrmQuestionario::DoChangeFilter()
{
    namespace d = questionario_detail;
    // What the page of the question being left holds is stored, unchecked,
    // for the reference it was typed under, before the window reloads.
    if (carregada_) {
        // empresa_, trimestre_ and mercado_ still hold the old reference here, which is why this
        // must come before they are replaced below.
        SaiQuestao(false);
        PostaPendentes();
    }
    // Stays false while the datasets are closed and reopened, so that a scroll in between does not
    // save the old page again under the new reference.
    carregada_ = false;

    const int quadro = QuadroQuestionario(MercadoAtual);
    if (quadro == 0 || !QuadroValido(quadro)) {
        // Nothing is loaded, and nothing written, for a market without the questionnaire.
        for (vek::data::DataSet *ds : {sqlQuestoes, sqlSubQuestoes, sqlRespostas, sqlSubRespostas,
                                       tblDadosTrimestrais, tblDadosTrimestraisCap})
            ds->close();
        MostraVazio();
        vek::ui::showWarning(QStringLiteral("Este quadro se encontra fora do período de vigência ou não é válido "
                                            "para o mercado atual."),
                             this);
        // The close is queued, so it runs from the event loop after this method has returned. By
        // then carregada_ is false and the datasets are closed, and FormClose has nothing to save.
        QPointer<TfrmQuestionario> eu(this);
        QMetaObject::invokeMethod(
            this, [eu] { if (eu) eu->Fecha(); }, Qt::QueuedConnection);
        return;
    }

    // The global selection is copied once. Later saves use these copies, so a change of the
    // globals cannot redirect what was typed before the next load.
    empresa_ = EmpresaAtual;
    trimestre_ = ChaveTrimestre();
    mercado_ = MercadoAtual;
    TQuestaoAtual referencia;
    referencia.Empresa = empresa_;
    referencia.Trimestre = trimestre_;
    referencia.Mercado = mercado_;
    // The pages learn the reference before any question is entered. Codigo is still empty at this
    // point; they get it with each Carrega and Grava.
    for (auto &[nome, pagina] : paginas_)
        pagina->DefineParametros(referencia);

    // The answers have to be open before sqlQuestoes is, because entering the first question
    // searches them and appends to them.
    d::AbrePorTrimestre(*sqlRespostas, empresa_, trimestre_);
    d::AbrePorTrimestre(*sqlSubRespostas, empresa_, trimestre_);
    d::AbrePorTrimestre(*tblDadosTrimestrais, empresa_, trimestre_);
    // A quarter without its age-bucket rows gets them when the user types
    // into their page (onNewRecord), not by being opened.
    d::AbrePorTrimestre(*tblDadosTrimestraisCap, empresa_, trimestre_);

    sqlQuestoes->close();
    // The questions are chosen by market and by the first and last month of the quarter, not by
    // company.
    DefineParametro(*sqlQuestoes, QStringLiteral("merCodigo"), mercado_, vek::FieldType::Integer);
    DefineParametro(*sqlQuestoes, QStringLiteral("pInicio"), PrimeiroMesTrimestre(trimestre_), vek::FieldType::Date);
    DefineParametro(*sqlQuestoes, QStringLiteral("pFim"), UltimoMesTrimestre(trimestre_), vek::FieldType::Date);
    MontaMenuQuestoes();
    carregada_ = true;
    // Opening makes the first question current, which enters it.
    sqlQuestoes->open();
    // With no questions there is nothing to enter, so the panel is hidden; a later load that finds
    // some shows it again in sqlQuestoesAfterScroll.
    if (sqlQuestoes->isEmpty())
        MostraVazio();
}

void TfrmQuestionario::MostraVazio()
{
    lblQuestao->clear();
    pnlQuestao->hide();
}

// --- entering and leaving a question ----------------------------------------------------

void TfrmQuestionario::LocalizaResposta(vek::data::DataSet &respostas, const QString &codigo)
{
    // The code alone is enough to find the answer, since the dataset is already limited to one
    // company and quarter.
    if (respostas.locate(QStringLiteral("qstCodigo"), codigo))
        return;
    // The append runs novaResposta, which fills in company, quarter and "Não", and the row is
    // posted at once. Merely visiting a question therefore stores an answer for it.
    respostas.append();
    respostas.fieldByName(QStringLiteral("qstCodigo")).setValue(codigo);
    respostas.post();
}

void TfrmQuestionario::sqlQuestoesAfterScroll()
{
    AmpulhetaEscopo ampulheta;
    const QString codigo = sqlQuestoes->fieldByName(QStringLiteral("qstCodigo")).asString();
    if (codigo.isEmpty()) {
        MostraVazio();
        return;
    }
    // The answer is placed first: the radio buttons, the detail area and QuestaoAtual below all
    // read the current row of sqlRespostas.
    LocalizaResposta(*sqlRespostas, codigo);
    sqlSubQuestoes->close();
    DefineParametro(*sqlSubQuestoes, QStringLiteral("qstCodigo"), codigo, vek::FieldType::String);
    sqlSubQuestoes->open();
    if (!sqlSubQuestoes->isEmpty())
        LocalizaResposta(*sqlSubRespostas, sqlSubQuestoes->fieldByName(QStringLiteral("qstCodigo")).asString());

    pnlQuestao->show();
    lblQuestao->setText(sqlQuestoes->fieldByName(QStringLiteral("qsmNum")).asString());
    memPergunta->setPlainText(sqlQuestoes->fieldByName(QStringLiteral("Pergunta")).asString());
    const QString subTexto = sqlQuestoes->fieldByName(QStringLiteral("qstSubTexto")).asString();
    memSubTexto->setPlainText(subTexto);
    memSubTexto->setVisible(!subTexto.isEmpty());
    pnlSimNao->setVisible(sqlQuestoes->fieldByName(QStringLiteral("qstTemSN")).asBoolean());
    srcRespostasDataChange();
    lblJustTitulo->setText(sqlQuestoes->fieldByName(QStringLiteral("qstJustTitulo")).asString());

    // The question's code decides the page. If that page was not built, or is not available for
    // this quarter and market, the question uses the plain justification.
    QString pagina = PaginaDaTabela(codigo);
    const auto it = paginas_.find(pagina);
    if (it == paginas_.end() || !it->second->Disponivel(trimestre_, mercado_))
        pagina = QStringLiteral("Memo");
    // Must come before PaginaAtual, which goes by the sheet the notebook shows; otherwise the
    // previous question's page would be loaded.
    pgcDetalhe->Mostra(pagina);
    AtualizaDetalhe();
    if (TPaginaQuestao *p = PaginaAtual())
        p->Carrega(QuestaoAtual());
    CabeConteudo();
}

void TfrmQuestionario::CabeConteudo()
{
    // Before the window is on screen there is no frame to widen, so nothing is measured.
    QMdiSubWindow *moldura = SubJanela();
    if (!moldura || !moldura->isVisible())
        return;
    // The page's boxes asked for their room (a total wider than the widest
    // amount): the request goes up to the window, level by level, before it
    // is measured.
    for (QWidget *w = pgcDetalhe->currentWidget(); w; w = w->parentWidget()) {
        // Qt delivers layout requests later, from the event loop. Sending them now, from the page
        // outwards, makes minimumSizeHint below count the new sizes.
        QCoreApplication::sendPostedEvents(w, QEvent::LayoutRequest);
        if (w == this)
            break;
    }
    // Passes the missing width: a page that needs 910 pixels in a window 860 wide asks for 50.
    AlargaMoldura(this, minimumSizeHint().width() - width());
}

void TfrmQuestionario::sqlQuestoesBeforeScroll()
{
    // Skipped during a load, when DoChangeFilter has already stored the page without checks.
    if (carregada_)
        SaiQuestao(true);
}

void TfrmQuestionario::SaiQuestao(bool confere)
{
    if (!sqlQuestoes->isActive() || sqlQuestoes->isEmpty())
        return;
    AmpulhetaEscopo ampulheta;
    // Saves the page on display, so it has to run before another one is shown. "Memo" gives null
    // and is skipped; the answer rows are not posted here.
    if (TPaginaQuestao *p = PaginaAtual())
        p->Grava(QuestaoAtual(), confere);
}

TPaginaQuestao *TfrmQuestionario::PaginaAtual() const
{
    const auto it = paginas_.find(pgcDetalhe->Mostrada());
    return it == paginas_.end() ? nullptr : it->second.get();
}

QString TfrmQuestionario::PaginaMostrada() const
{
    return pgcDetalhe->Mostrada();
}

bool TfrmQuestionario::DetalheVisivel() const
{
    // isHidden tells whether the area itself was hidden, so the result holds even while the window
    // is not on screen, where isVisible would be false.
    return !pgcDetalhe->isHidden();
}

TQuestaoAtual TfrmQuestionario::QuestaoAtual() const
{
    TQuestaoAtual q;
    q.Empresa = empresa_;
    q.Trimestre = trimestre_;
    q.Mercado = mercado_;
    // Without a current question, Codigo and JustTitulo keep their defaults, while the company,
    // quarter and market are still filled in.
    if (sqlQuestoes->isActive() && !sqlQuestoes->isEmpty()) {
        q.Codigo = sqlQuestoes->fieldByName(QStringLiteral("qstCodigo")).asString();
        q.JustTitulo = sqlQuestoes->fieldByName(QStringLiteral("qstJustTitulo")).asString();
    }
    if (sqlRespostas->isActive() && !sqlRespostas->isEmpty())
        q.Resposta = sqlRespostas->fieldByName(QStringLiteral("resSN")).asBoolean();
    return q;
}

// --- the answer -------------------------------------------------------------------------

void TfrmQuestionario::srcRespostasDataChange()
{
    // Does nothing while rbtSimNaoClick is at work, so a notification caused by its own edit
    // cannot set the buttons back.
    if (Atualizando || !sqlRespostas->isActive() || sqlRespostas->isEmpty())
        return;
    const bool sim = sqlRespostas->fieldByName(QStringLiteral("resSN")).asBoolean();
    rbtSim->setChecked(sim);
    rbtNao->setChecked(!sim);
}

void TfrmQuestionario::rbtSimNaoClick(bool sim)
{
    if (Atualizando || !sqlRespostas->isActive() || sqlRespostas->isEmpty())
        return;
    Atualizando = true;
    // Clears the flag on every way out, including an exception from edit or setValue; a flag left
    // set would make both answer handlers ignore everything afterwards.
    struct Libera {
        bool &f;
        ~Libera() { f = false; }
    } libera{Atualizando};
    (sim ? rbtSim : rbtNao)->setChecked(true);
    // The row is left in edit here. PostaPendentes or FormClose posts it if it is still pending by
    // then.
    sqlRespostas->edit();
    sqlRespostas->fieldByName(QStringLiteral("resSN")).setValue(sim);
    AtualizaDetalhe();
}

void TfrmQuestionario::AtualizaDetalhe()
{
    if (!sqlQuestoes->isActive() || sqlQuestoes->isEmpty())
        return;
    // A missing answer counts as "Não".
    const bool resSN = sqlRespostas->isActive() && !sqlRespostas->isEmpty()
                       && sqlRespostas->fieldByName(QStringLiteral("resSN")).asBoolean();
    // The leading :: is needed: the member DetalheVisivel, which takes no arguments, would
    // otherwise hide the free function that holds the rule.
    pgcDetalhe->setVisible(::DetalheVisivel(sqlQuestoes->fieldByName(QStringLiteral("qstTemSN")).asBoolean(),
                                            sqlQuestoes->fieldByName(QStringLiteral("qstTemJustificativa")).asBoolean(),
                                            sqlQuestoes->fieldByName(QStringLiteral("qstJustNoNao")).asBoolean(),
                                            resSN));
}

// --- the question-number menu ------------------------------------------------------------

void TfrmQuestionario::MontaMenuQuestoes()
{
    // The list and the menu are cleared and filled together, because a click is resolved through
    // the list.
    ListaQuestoes.clear();
    mnuQuestoes->clear();
    for (const auto &[num, codigo] : ::MenuQuestoes(*ConexaoBase, mercado_, trimestre_)) {
        QAction *a = mnuQuestoes->addAction(num);
        // Number 5 with code Q16, for example, is kept as "5=Q16".
        ListaQuestoes << num + QLatin1Char('=') + codigo;
        // Choosing a number can throw when the page being left fails its checks, and an exception
        // must not escape into Qt's event handling, hence runGuarded.
        connect(a, &QAction::triggered, this,
                [this, a] { vek::ui::runGuarded([this, a] { SelecionaQuestaoMenu(a->text()); }, this); });
    }
}

void TfrmQuestionario::SelecionaQuestaoMenu(const QString &caption)
{
    QString num = caption;
    // An ampersand in a caption only marks a shortcut letter, so "&5" must become "5" to match the
    // list.
    num.remove(QLatin1Char('&'));
    QString codigo;
    for (const QString &e : std::as_const(ListaQuestoes))
        if (e.section(QLatin1Char('='), 0, 0) == num) {
            // Takes everything after the first equals sign, so "5=A=B" would give "A=B". The first
            // entry with the number wins.
            codigo = e.section(QLatin1Char('='), 1);
            break;
        }
    // An unknown number leaves codigo empty. The lookup confirms that the question is in the
    // loaded list before anything moves.
    if (codigo.isEmpty() || !sqlQuestoes->isActive()
        || !sqlQuestoes->lookup(QStringLiteral("qstCodigo"), codigo, QStringLiteral("qstCodigo")).isValid())
        return;
    // Moving the cursor does the rest: the scroll handlers save the old page and enter the new
    // question.
    sqlQuestoes->locate(QStringLiteral("qstCodigo"), codigo);
}

void TfrmQuestionario::lblQuestaoClick()
{
    // popup returns at once, unlike exec; the choice arrives later through the action's triggered
    // signal.
    mnuQuestoes->popup(lblQuestao->mapToGlobal(QPoint(0, 0)));
}

// --- the pages' new rows ------------------------------------------------------------------

void TfrmQuestionario::TabelasNewRecord(vek::data::DataSet &ds)
{
    ds.fieldByName(QStringLiteral("entCodigo")).setValue(empresa_);
    ds.fieldByName(QStringLiteral("dtrTrimestre")).setValue(trimestre_);
    // Pages pass datasets of different tables, so these two columns are filled only where they
    // exist.
    if (vek::data::Field *f = ds.findField(QStringLiteral("qstCodigo")))
        f->setValue(QuestaoAtual().Codigo);
    // Numbers run through the whole quarter of the company, not per question: with 4 as the
    // highest the new row gets 5, and the first row gets 1. Only stored rows count, so a row must
    // be posted before the next one is begun.
    if (vek::data::Field *f = ds.findField(QStringLiteral("acjSeq")))
        f->setValue(ConexaoBase
                        ->scalar(QStringLiteral("SELECT IFNULL(MAX(acjSeq), 0) + 1 FROM TrimAcoesJudiciais "
                                                "WHERE entCodigo = :e AND dtrTrimestre = :t"),
                                 {{QStringLiteral("e"), empresa_}, {QStringLiteral("t"), trimestre_}})
                        .toInt());
}

// --- closing ----------------------------------------------------------------------------

void TfrmQuestionario::FormClose(AcaoFechamento &Acao)
{
    Q_UNUSED(Acao)
    namespace d = questionario_detail;
    // The answers are posted before the checks, so they are already stored if a page refuses and
    // the window stays open.
    d::PostaPendente(sqlRespostas);
    d::PostaPendente(sqlSubRespostas);
    // A page whose checks fail keeps the window open (EVekError).
    if (carregada_)
        SaiQuestao(true);
    // Grava may have left rows in edit, so pending rows are posted once more before the datasets
    // are closed.
    PostaPendentes();
    for (vek::data::DataSet *ds :
         {sqlQuestoes, sqlSubQuestoes, sqlRespostas, sqlSubRespostas, tblDadosTrimestrais, tblDadosTrimestraisCap})
        ds->close();
    // Tells a later DoChangeFilter that there is no loaded question left to save.
    carregada_ = false;
}
