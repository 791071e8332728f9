/*
 * Enters values by state, on a page with two grids that stand for the two groupings of one quadro.
 * The lists of states, groups and lines decide which page is shown; the page decides QuadroAtual,
 * and QuadroAtual decides which grids are loaded, saved and validated. Choosing a state or line,
 * changing page, validating and closing all go through GravaQuadro first, which writes under the
 * keys the grids were loaded with. The group and line of the last load are kept apart from the
 * boxes, because the claims grid needs them while it fills its controls.
 */
#include "operations/DistribRegional.h"

#include "frame/Caderno.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/GradeCatalogo.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "frame/QuadrosVigentes.h"
#include "operations/DistribRegionalRegras.h"
#include "operations/MapasRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>

namespace distreg_detail {

// Reopens a list and chooses again the record of the chosen key when it is
// still there, else the first; the key chosen.
QVariant Reabre(vek::data::DataSet *lista, vek::data::DBLookupComboBox *cmb, const QString &chave, bool mantem)
{
    // Taken before the list is closed, to be looked for among the rows of the new company and
    // month.
    const QVariant escolhido = cmb->keyValue();
    lista->close();
    DefineParametro(*lista, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*lista, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    lista->open();
    // A state chosen before stays chosen if the reopened list still has it. With mantem false, no
    // earlier choice, or a key that is gone, the first row is taken instead.
    if (mantem && escolhido.isValid() && !vek::sql::toText(escolhido).isEmpty() && lista->locate(chave, escolhido)) {
        cmb->setKeyValue(escolhido);
        return escolhido;
    }
    lista->first();
    // An empty list gives an invalid key, which reads as empty text; PaginaDoTipo turns that into
    // one of the notice pages.
    const QVariant k = lista->isEmpty() ? QVariant() : lista->fieldByName(chave).value();
    cmb->setKeyValue(k);
    return k;
}

} // namespace distreg_detail

TfrmDistribRegional::TfrmDistribRegional(int tipo, QWidget *owner) : TFormVEKMDI(owner), Tipo(tipo)
{
    setObjectName(QStringLiteral("frmDistribRegional"));
    // Null for a kind that is not in the table: the window then has no title, quadro 0 and nothing
    // to validate.
    const TTipoDistribRegional *t = TipoDistribRegionalDe(tipo);
    setWindowTitle(t ? t->Titulo : QString());
    QuadroBase = t ? t->QuaID : 0;
    ValidaQuadros = t ? QString::number(t->QuaID) : QString();

    sqlUF = controles::Lista(this, SqlUFsDistReg(), "sqlUF");
    qryGrupoRamo = controles::Lista(this, SqlGruposRamo(), "qryGrupoRamo");
    sqlRamos = controles::Lista(this, SqlRamos(), "sqlRamos");
    dtsUF = new vek::data::DataSource(sqlUF, this);
    dtsGrupoRamo = new vek::data::DataSource(qryGrupoRamo, this);
    dtsRamos = new vek::data::DataSource(sqlRamos, this);

    cmbUF = controles::Escolha(this, "cmbUF", dtsUF, QStringLiteral("ufSigla"), QStringLiteral("ufSigla;ufRegiao"));
    bokNatureza = new TCaderno(this);
    bokNatureza->setObjectName(QStringLiteral("bokNatureza"));

    // --- the pages: two grids each, the insurance page with group and line above
    const char *titulosSeg[2] = {"Prêmios", "Sinistros"};
    const char *nomesSeg[2] = {"grpPremio", "grpSinistro"};
    // The three value pages are built whatever the kind of the window, which later only chooses
    // the one shown. The call also fills the grid members, so it has to come before grpSinistro is
    // used below.
    CriaPagina(PaginasDistReg::Seguros, QuadroDistRegSeguros, grpPremio, grpSinistro, titulosSeg, nomesSeg);
    const char *titulosQtd[2] = {"Valores", "Quantidades"};
    const char *nomesPrev[2] = {"grpPrevValor", "grpPrevQtd"};
    CriaPagina(PaginasDistReg::Previdencia, QuadroDistRegPrevidencia, grpPrevValor, grpPrevQtd, titulosQtd, nomesPrev);
    const char *nomesCapit[2] = {"grpCapitValor", "grpCapitQtd"};
    CriaPagina(PaginasDistReg::Capitalizacao, QuadroDistRegCapitalizacao, grpCapitValor, grpCapitQtd, titulosQtd,
               nomesCapit);
    // Notice pages get no entry in paginas_, so while one is shown QuadroAtual is 0 and loading
    // and saving do nothing.
    bokNatureza->PaginaAviso(PaginasDistReg::SemRamos, TextoSemRamosDistReg);
    bokNatureza->PaginaAviso(PaginasDistReg::SemUF, TextoSemUFDistReg);

    QWidget *seguros = bokNatureza->Pagina(PaginasDistReg::Seguros);
    cmbGRupoRAmo = controles::Escolha(seguros, "cmbGRupoRAmo", dtsGrupoRamo, QStringLiteral("graCodigo"),
                                           QStringLiteral("graNome"));
    cmbRamosSuper = controles::Escolha(seguros, "cmbRamosSuper", dtsRamos, QStringLiteral("ramCodigo"),
                                            QStringLiteral("ramNome"));
    auto *escolhas = new QHBoxLayout;
    escolhas->addWidget(controles::Moldura(seguros, QStringLiteral("Grupo de Ramos"), cmbGRupoRAmo), 1);
    escolhas->addWidget(controles::Moldura(seguros, QStringLiteral("Ramo de seguro"), cmbRamosSuper), 2);
    // Index 0 puts the choosers above both grids. The cast relies on CriaPagina having given the
    // page a QVBoxLayout.
    static_cast<QVBoxLayout *>(seguros->layout())->insertLayout(0, escolhas);

    // Lines 91 of groups 09 and 13 take no claims in field 7309.
    grpSinistro->AfterEachLoad = [this, anterior = grpSinistro->AfterEachLoad](QWidget *controle) {
        // Tests the group and line of the load, not the boxes, so CarregaQuadro must set them
        // before it calls Load. The handler that was there before is captured ahead of the
        // assignment and still runs afterwards.
        const int cmpID = grpSinistro->ParamSQLSource()->fieldByName(QStringLiteral("cmpID")).asInteger();
        if (SinistroBloqueadoDistReg(grupoCarregado_, ramoCarregado_, cmpID))
            if (auto *e = qobject_cast<TKERVOFloatEdit *>(controle)) {
                // Emptied as well as locked, so that a value stored earlier does not stay on show
                // in a field that takes none.
                e->clear();
                e->setReadOnly(true);
            }
        if (anterior)
            anterior(controle);
    };

    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fechar a janela"));
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(controles::Moldura(this, QStringLiteral("Estado:"), cmbUF));
    principal->addWidget(bokNatureza, 1);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(btnSair);
    principal->addLayout(rodape);
    // Two single-row grids need their rows whole, not behind a scroll bar.
    resize(560, tipo == 1 || tipo == 6 ? 440 : 520);

    vek::ui::connectGuarded(cmbUF, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbUFClick(); });
    vek::ui::connectGuarded(cmbGRupoRAmo, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbGRupoRAmoClick(); });
    vek::ui::connectGuarded(cmbRamosSuper, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbRamosSuperClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmDistribRegional::~TfrmDistribRegional() = default;

// Builds one page with its two grids and its row of buttons, and records it in paginas_, where the
// other methods find it by quadro number. The two grid references are outputs that give the
// caller's members their values.
void TfrmDistribRegional::CriaPagina(const QString &nome, int quaID, TKERVODBCtrlGridVEKTipo1 *&primeira,
                                     TKERVODBCtrlGridVEKTipo1 *&segunda, const char *titulos[2], const char *nomes[2])
{
    QWidget *p = bokNatureza->CriaPagina(nome);
    auto *lay = new QVBoxLayout(p);
    TPagina pg{nome, quaID, {}, nullptr, nullptr, nullptr, new QWidget(p)};
    // Only the insurance quadro is kept by group and line, so its grids get the catalogue that has
    // those keys. CarregaQuadro makes the same distinction when it sets the parameters.
    const bool porRamo = quaID == QuadroDistRegSeguros;
    for (int g = 0; g < 2; ++g) {
        auto *grade = new TKERVODBCtrlGridVEKTipo1(p);
        grade->setObjectName(QLatin1String(nomes[g]));
        ConfiguraGradeCatalogo(*this, grade, GradeDistRegional(porRamo, g));
        lay->addWidget(controles::Moldura(p, QString::fromUtf8(titulos[g]), grade), 1);
        pg.Grades[g] = grade;
    }
    primeira = pg.Grades[0];
    segunda = pg.Grades[1];
    // Keeps the object names distinct between pages: btnApaga on the insurance page, btnApagaPrev
    // and btnApagaCapit on the others.
    const QString sufixo = porRamo ? QString() : quaID == QuadroDistRegPrevidencia ? QStringLiteral("Prev")
                                                                                    : QStringLiteral("Capit");
    pg.Apaga = controles::Botao(pg.Botoes, ("btnApaga" + sufixo.toLatin1()).constData(), QStringLiteral("Apagar"),
                                QStringLiteral("Apagar os valores do estado"));
    pg.Desfaz = controles::Botao(pg.Botoes, ("btnDesfaz" + sufixo.toLatin1()).constData(), QStringLiteral("Desfazer"),
                                 QStringLiteral("Desfazer as alterações"));
    pg.Validar = controles::Botao(pg.Botoes, ("btnValidar" + sufixo.toLatin1()).constData(), QStringLiteral("Validar"),
                                  QStringLiteral("Validar o quadro"));
    // Nothing to undo yet. A change in either grid enables the button, and a load or a validation
    // disables it again.
    pg.Desfaz->setEnabled(false);
    auto *botoes = new QHBoxLayout(pg.Botoes);
    botoes->setContentsMargins(0, 0, 0, 0);
    botoes->addStretch(1);
    for (QPushButton *b : {pg.Apaga, pg.Desfaz, pg.Validar})
        botoes->addWidget(b);
    lay->addWidget(pg.Botoes);
    // Copied out because pg is local to this call; the handlers must hold the button itself and
    // not a reference into pg.
    QPushButton *desfaz = pg.Desfaz;
    for (TKERVODBCtrlGridVEKTipo1 *grade : pg.Grades)
        grade->OnChange = [desfaz](QObject *) { desfaz->setEnabled(true); };
    // The three handlers take no page: they act on QuadroAtual, which is that of the page on show.
    vek::ui::connectGuarded(pg.Apaga, &QPushButton::clicked, this, [this] { ApagaQuadro(); });
    // Undoing is a plain reload without GravaQuadro, so the stored values replace what was typed.
    vek::ui::connectGuarded(pg.Desfaz, &QPushButton::clicked, this, [this] { CarregaQuadro(); });
    vek::ui::connectGuarded(pg.Validar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    paginas_.push_back(pg);
}

// Null for a quadro without a page, which includes the 0 that stands for a notice page; callers
// test for it.
const TfrmDistribRegional::TPagina *TfrmDistribRegional::Pagina(int quaID) const
{
    for (const TPagina &p : paginas_)
        if (p.QuaID == quaID)
            return &p;
    return nullptr;
}

// Grouping 0 is the first grid and 1 the second. Any other number gives null rather than an index
// outside the pair.
TKERVODBCtrlGridVEKTipo1 *TfrmDistribRegional::Grade(int quaID, int grupamento) const
{
    const TPagina *p = Pagina(quaID);
    return p && (grupamento == 0 || grupamento == 1) ? p->Grades[grupamento] : nullptr;
}

QPushButton *TfrmDistribRegional::BotaoDesfazer(int quaID) const
{
    const TPagina *p = Pagina(quaID);
    return p ? p->Desfaz : nullptr;
}

QPushButton *TfrmDistribRegional::BotaoValidar(int quaID) const
{
    const TPagina *p = Pagina(quaID);
    return p ? p->Validar : nullptr;
}

// --- lists -------------------------------------------------------------------------------

void TfrmDistribRegional::AbreUFs()
{
    distreg_detail::Reabre(sqlUF, cmbUF, QStringLiteral("ufSigla"), true);
}

void TfrmDistribRegional::AbreGrupos()
{
    distreg_detail::Reabre(qryGrupoRamo, cmbGRupoRAmo, QStringLiteral("graCodigo"), true);
}

void TfrmDistribRegional::AbreRamos()
{
    // The group is bound here, while Reabre binds company and month. As mantem is false, a change
    // of group moves to the first line of the new group.
    DefineParametro(*sqlRamos, QStringLiteral("graCodigo"), vek::sql::toText(cmbGRupoRAmo->keyValue()),
                    vek::FieldType::String);
    distreg_detail::Reabre(sqlRamos, cmbRamosSuper, QStringLiteral("ramCodigo"), false);
}

QString TfrmDistribRegional::PaginaDoTipo() const
{
    const TTipoDistribRegional *t = TipoDistribRegionalDe(Tipo);
    if (!t)
        return QString();
    // The state is tested before the line, so with both missing the notice about the state is
    // shown. The line matters only for kinds kept by line: with a state but no line they get the
    // SemRamos page.
    if (vek::sql::toText(cmbUF->keyValue()).isEmpty())
        return PaginasDistReg::SemUF;
    if (t->PorRamo && vek::sql::toText(cmbRamosSuper->keyValue()).isEmpty())
        return PaginasDistReg::SemRamos;
    return t->Pagina;
}

// --- the grids ---------------------------------------------------------------------------

void TfrmDistribRegional::CarregaQuadro()
{
    const TPagina *p = Pagina(QuadroAtual);
    if (!p)
        return;
    p->Desfaz->setEnabled(false);
    // Remembered before Load, because the claims grid's handler reads them for each control it
    // fills.
    grupoCarregado_ = vek::sql::toText(cmbGRupoRAmo->keyValue());
    ramoCarregado_ = vek::sql::toText(cmbRamosSuper->keyValue());
    for (int g = 0; g < 2; ++g) {
        TKERVODBCtrlGridVEKTipo1 *grade = p->Grades[g];
        grade->AddParam(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
        grade->AddParam(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
        grade->AddParam(QStringLiteral("ufSigla"), vek::sql::toText(cmbUF->keyValue()), vek::FieldType::String);
        // The other quadros have no group or line among their keys.
        if (QuadroAtual == QuadroDistRegSeguros) {
            grade->AddParam(QStringLiteral("ramCodigo"), ramoCarregado_, vek::FieldType::String);
            grade->AddParam(QStringLiteral("graCodigo"), grupoCarregado_, vek::FieldType::String);
        }
        grade->AddParam(QStringLiteral("quaID"), QuadroAtual, vek::FieldType::Integer);
        // The loop index doubles as the grouping: 0 brings the fields of the first grid, 1 those
        // of the second.
        grade->AddParam(QStringLiteral("cmpGrupamento"), g, vek::FieldType::Integer);
        // Has to follow every AddParam above, and the decoration has to follow it, since that
        // works on the loaded controls.
        grade->Load();
        if (TServicosPrincipal *principal = Principal())
            principal->DecoraCampos(grade, this);
    }
}

void TfrmDistribRegional::GravaQuadro()
{
    // Under the keys of the last load, whatever is chosen now. Once the user
    // changed the page it is written whole: a value its load emptied (a claim
    // the line takes none of) goes too.
    const TPagina *p = Pagina(QuadroAtual);
    if (!p || std::none_of(std::begin(p->Grades), std::end(p->Grades),
                           [](const TKERVODBCtrlGridVEKTipo1 *g) { return g->HasChanged(); }))
        return;
    for (TKERVODBCtrlGridVEKTipo1 *grade : p->Grades)
        grade->Save();
}

// Empties both grids of the page, not just the one being edited. There is no Save here.
void TfrmDistribRegional::ApagaQuadro()
{
    if (const TPagina *p = Pagina(QuadroAtual))
        for (TKERVODBCtrlGridVEKTipo1 *grade : p->Grades)
            grade->ClearAll();
}

bool TfrmDistribRegional::QuadroDisponivel()
{
    const QString nome = bokNatureza->Mostrada();
    // Only the insurance and pension pages are tested. Capitalisation and the notice pages map to
    // 0, find no page and count as available.
    const int quaID = nome == PaginasDistReg::Seguros       ? QuadroDistRegSeguros
                      : nome == PaginasDistReg::Previdencia ? QuadroDistRegPrevidencia
                                                            : 0;
    const TPagina *p = Pagina(quaID);
    if (!p)
        return true;
    const bool valido = QuadroValido(quaID);
    // Not valid: the data cover the page's buttons and nothing is validated.
    p->Botoes->setVisible(valido);
    p->Validar->setEnabled(valido);
    return valido;
}

// --- choosers and the page ---------------------------------------------------------------

void TfrmDistribRegional::cmbUFClick()
{
    // A new state changes neither the lines nor the quadro, so the save and reload done for a line
    // are enough.
    cmbRamosSuperClick();
}

void TfrmDistribRegional::cmbGRupoRAmoClick()
{
    // Opening the new lines ahead of the save does not misplace values, since the grids save under
    // the parameters of their last load and not under what the boxes now show.
    AbreRamos();
    GravaQuadro();
    // The page is chosen again because the new group may have no lines, or may have them where the
    // last one had none.
    bokNatureza->Mostra(PaginaDoTipo());
    bokNaturezaChange();
}

void TfrmDistribRegional::cmbRamosSuperClick()
{
    // Must precede the load, which replaces both the parameters and the values of the grids.
    GravaQuadro();
    CarregaQuadro();
}

void TfrmDistribRegional::bokNaturezaChange()
{
    if (!QuadroDisponivel())
        return;
    // Runs while QuadroAtual still names the page being left; after the assignments below it would
    // look at the grids of the new page.
    GravaQuadro();
    const QString nome = bokNatureza->Mostrada();
    // Stays 0 when the page shown is a notice. ValidaQuadros is then empty and CarregaQuadro
    // returns at once.
    QuadroAtual = 0;
    for (const TPagina &p : paginas_)
        if (p.Nome == nome)
            QuadroAtual = p.QuaID;
    ValidaQuadros = QuadroAtual ? QString::number(QuadroAtual) : QString();
    CarregaQuadro();
}

void TfrmDistribRegional::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    GravaQuadro(); // under the reference it was loaded with
    if (const TTipoDistribRegional *t = TipoDistribRegionalDe(Tipo))
        setWindowTitle(t->Titulo);
    // Another company has other groups, another month other states.
    AbreUFs();
    AbreGrupos();
    // Has to come after AbreGrupos, because the lines are filtered by the group chosen there.
    AbreRamos();
    bokNatureza->Mostra(PaginaDoTipo());
    // Called by hand because the constructor connects no page signal to it. It is also what loads
    // the grids for the new company and month, even when the page stays the same.
    bokNaturezaChange();
}

void TfrmDistribRegional::btnValidarClick()
{
    // The validation receives only the quadro number, so what is on the screen has to be written
    // before it runs.
    GravaQuadro();
    if (const TPagina *p = Pagina(QuadroAtual)) {
        p->Desfaz->setEnabled(false);
        TfrmConfigValidacao::Executa(QString::number(QuadroAtual));
    }
}

void TfrmDistribRegional::FormClose(AcaoFechamento &Acao)
{
    // Saved first, while the window's lists and grids are still in place.
    GravaQuadro();
    sqlUF->close();
    sqlRamos->close();
    TFormVEKMDI::FormClose(Acao);
}

// The type of the pointer tells AbreFormulario which class to create or find: 2 gives the Seg
// class, 1 Prev and 6 Capit. Any other kind opens nothing and returns null, so callers must allow
// for that.
TfrmDistribRegional *AbreDistribRegional(int tipo)
{
    // Each kind is a class of its own, which gives the window its kind.
    TfrmDistribRegional *frm = nullptr;
    if (tipo == 2) {
        TfrmDistribRegionalSeg *f = nullptr;
        frm = AbreFormulario(f);
    } else if (tipo == 1) {
        TfrmDistribRegionalPrev *f = nullptr;
        frm = AbreFormulario(f);
    } else if (tipo == 6) {
        TfrmDistribRegionalCapit *f = nullptr;
        frm = AbreFormulario(f);
    }
    if (frm)
        MostraMDI(frm);
    return frm;
}
