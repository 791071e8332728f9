/*
 * Builds the windows that show and edit a month's provisions with reinsurers: one for foreign
 * reinsurers and their guarantees, one for local ones, and a detail window for a single guarantee.
 * A common base creates the provisions dataset, the grid and the buttons; each derived window
 * passes in its statement and captions, lays the parts out and loads the data in DoChangeFilter.
 * In the foreign window the current provision row is the master of the guarantee list, and tipo_
 * selects the kind listed. The detail window reads the kind and the reinsurer from the window that
 * opened it, so Configura must run before FormShow.
 */
#include "reinsurance/ProvisoesResseguradoras.h"

#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "platform/core/ExceptionHandler.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace provisoesresseg_detail {

// Format while typing, without the thousands grouping of the display formats: 1234.5 is edited as
// 1234.50.
const QString EdicaoFaixa = QStringLiteral("#0.00");

// Uses the same global company and month that ReabreProvisoes binds, so the test and the window
// speak of the same period.
bool Ha(vek::sql::Connection &c, const QStringList &tipos)
{
    return OperaComResseguradoras(c, EmpresaAtual, MesAnoAtual, tipos);
}

} // namespace provisoesresseg_detail

// --- the shape of both quadros -----------------------------------------------------------------

TfrmProvisoesFaixas::TfrmProvisoesFaixas(QWidget *owner, const QString &sql, const char *nomeGrade,
                                         QList<TKERVODBColumn> colunas, const char *TFaixaProvisao::*legenda,
                                         const QString &formato)
    : TFormVEKMDI(owner), formato_(formato)
{
    // The dataset is only prepared here and stays closed until ReabreProvisoes. Its afterOpen
    // handler uses grade_, which is created further down, so it must not be opened before that.
    sqlProvisoes = new vek::data::DataSet(*ConexaoBase, sql, this);
    sqlProvisoes->setObjectName(QStringLiteral("sqlProvisoes"));
    PreparaProvisoes(*sqlProvisoes);
    // PreparaProvisoes has just installed its own afterOpen, which sets the read-only flags. It is
    // saved and called first in the new handler; replacing it outright would leave columns other
    // than the bands editable.
    const auto preparada = sqlProvisoes->afterOpen;
    sqlProvisoes->afterOpen = [this, preparada](vek::data::DataSet &d) {
        preparada(d);
        // Formatting goes by type, not by name, so it reaches Total and, in quadro 65, the two
        // guarantee sums that the derived constructor adds as Float.
        for (vek::data::Field *f : d.fields())
            if (f->dataType() == vek::FieldType::Float) {
                f->setDisplayFormat(formato_);
                f->setEditFormat(provisoesresseg_detail::EdicaoFaixa);
            }
        grade_->RecalculaRodape();
    };
    // A stored row changes the column sums, so the footer is recalculated after each post as well
    // as after opening.
    sqlProvisoes->afterPost = [this](vek::data::DataSet &) { grade_->RecalculaRodape(); };
    dtsProvisoes = new vek::data::DataSource(sqlProvisoes, this);

    grade_ = new TKERVODBGrid(this);
    grade_->setObjectName(QLatin1String(nomeGrade));
    grade_->SetDataSource(dtsProvisoes);
    // The pointer to member picks which caption of the band is used, Coluna65 or Coluna66. The
    // columns handed in come first, then the six bands, then Total: quadro 65 has its name at 0,
    // the sums at 1 and 2, the bands at 3 to 8 and Total at 9.
    for (const TFaixaProvisao &f : FaixasProvisao)
        colunas << TKERVODBColumn{QLatin1String(f.Campo), QString::fromUtf8(f.*legenda), true, stNone, 0, fkSum};
    colunas << TKERVODBColumn{QStringLiteral("Total"), QStringLiteral("Total"), true, stNone, 0, fkSum};
    grade_->SetColumns(colunas);
    grade_->SetFooter(true);
    // Fixes the first column, so each derived window has to list the reinsurer's name first.
    grade_->SetColunasFixas(1);
    // A value typed in the grid is stored as soon as its editor closes.
    connect(grade_, &TKERVODBGrid::EdicaoEncerrada, this,
            [this] { vek::ui::runGuarded([this] { PostaPendente(); }, this); });

    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("&Validar"), QStringLiteral("Valida o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a janela"));
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    // The button row is left for the derived constructor to add to its own layout, since the base
    // does not know what stands above it.
    layBotoes = botoes;
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] {
        // Stores the row being edited first, so that the validation works on the values just
        // typed. ValidaQuadros is read at the click, which lets the derived constructors fill it
        // after this one has run.
        PostaPendente();
        TfrmConfigValidacao::Executa(ValidaQuadros);
    });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

// Does nothing when no row is being edited, so callers need not check the state first.
void TfrmProvisoesFaixas::PostaPendente()
{
    if (sqlProvisoes->isEditing())
        sqlProvisoes->post();
}

// Drops an edit still in progress instead of storing it: a caller that wants to keep the typed
// values must call PostaPendente beforehand, as InsereOuEdita does. The parameters are then set
// while the dataset is closed, so that the open reads the current company and month.
void TfrmProvisoesFaixas::ReabreProvisoes()
{
    if (sqlProvisoes->isEditing())
        sqlProvisoes->cancel();
    sqlProvisoes->close();
    DefineParametro(*sqlProvisoes, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlProvisoes, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlProvisoes->open();
}

// Unlike a reload, closing the window stores the pending row. If the post throws, the dataset
// stays open and the base class's close step is not reached.
void TfrmProvisoesFaixas::FormClose(AcaoFechamento &Acao)
{
    PostaPendente();
    sqlProvisoes->close();
    TFormVEKMDI::FormClose(Acao);
}

// --- Quadro 65 ---------------------------------------------------------------------------------

TfrmProvisoesResseguradoras::TfrmProvisoesResseguradoras(QWidget *owner)
    : TfrmProvisoesFaixas(owner, SqlProvisoesEstrangeiras(), "KERVODBGrid1",
                          {{QStringLiteral("NOMERESSEGURADORA"), QStringLiteral("Resseguradora")},
                           {QStringLiteral("CartasCredito"), QStringLiteral("Garantias\nCartas de Crédito"), true, stNone, 0, fkSum},
                           {QStringLiteral("Depositos"), QStringLiteral("Garantias\nDepósitos"), true, stNone, 0, fkSum}},
                          &TFaixaProvisao::Coluna65, QStringLiteral(",#0.00"))
{
    setObjectName(QStringLiteral("frmProvisoesResseguradoras"));
    // The fields must be typed before the first open. Being Float, they also get the number format
    // that the base's afterOpen applies.
    for (const char *soma : {"CartasCredito", "Depositos"})
        sqlProvisoes->addField(QLatin1String(soma), vek::FieldType::Float);
    setWindowTitle(QStringLiteral("Quadro 65 - Provisão de Sinistros a Liquidar com Resseguradoras Estrangeiras"));
    QuadroBase = 134;
    // Validation covers the window's own quadro and those of the two guarantee kinds, 151 for
    // letters of credit and 152 for deposits.
    ValidaQuadros = QStringLiteral("134,151,152");
    // Column 3 is the first band, after the name and the two sums, and its caption becomes two
    // lines: the group title above "até 30". Adding a column before the bands shifts this index.
    grade_->Column(3).Caption = QStringLiteral("Sem Garantia (dias)\n") + grade_->Column(3).Caption;
    grade_->AtualizaColunas();

    // Of the statement's four parameters, the master link below supplies company, month and
    // reinsurer from the current provision row. The fourth, prcTipo, is bound by hand before the
    // list is opened for a kind.
    sqlGarantias = new vek::data::DataSet(*ConexaoBase, SqlGarantias(), this);
    sqlGarantias->setObjectName(QStringLiteral("sqlGarantias"));
    sqlGarantias->setUpdateTable(QStringLiteral("ProvisoesGarantidas"));
    sqlGarantias->setKeyFields(QStringLiteral("ENTCODIGO;MRFMESANO;PRCID"));
    // The guarantees follow the reinsurer the grid is on.
    sqlGarantias->setMaster(sqlProvisoes, QStringLiteral("ENTCODIGO;MRFMESANO;RSGID"));
    sqlGarantias->afterOpen = [](vek::data::DataSet &d) {
        for (const char *f : {"PRCVALOR"})
            d.fieldByName(QLatin1String(f)).setDisplayFormat(QStringLiteral(",#0.00"));
    };

    lblResseguradora = new QLabel(this);
    lblResseguradora->setObjectName(QStringLiteral("lblResseguradora"));
    QFont negrito = lblResseguradora->font();
    negrito.setBold(true);
    lblResseguradora->setFont(negrito);

    // The lower half holds two pages in one place, the guarantee list and the band editors; the
    // column clicked in the grid decides which is in front.
    pgcInferior = new QStackedWidget(this);
    pgcInferior->setObjectName(QStringLiteral("pgcInferior"));
    grpGarantias = new QGroupBox(this);
    grpGarantias->setObjectName(QStringLiteral("grpGarantias"));
    FrameFiltroCadastro1 = new TFrameFiltroCadastro(grpGarantias);
    FrameFiltroCadastro1->setObjectName(QStringLiteral("FrameFiltroCadastro1"));
    FrameFiltroCadastro1->dtsCadastro->setDataSet(sqlGarantias);
    FrameFiltroCadastro1->SpeedButton1->hide();
    FrameFiltroCadastro1->SQLExclusao = SqlExcluiGarantia();
    // Creates the detail window on request. Configura comes before the window is handed back
    // because the kind sets its title, its quadro and the visible fields. The window is given both
    // through the reference and as the result.
    FrameFiltroCadastro1->ClasseDetalhe = [this](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        TfrmProvisoesResseguradorasCredDet *janela = nullptr;
        AbreFormulario(janela);
        janela->Configura(this);
        instancia = janela;
        return janela;
    };
    // Insert, edit and delete go through this window's methods, which call the frame's own click
    // methods and add the storing and reloading around them.
    FrameFiltroCadastro1->OnInsereClick = [this] { InsereOuEdita(true); };
    FrameFiltroCadastro1->OnEditaClick = [this] { InsereOuEdita(false); };
    FrameFiltroCadastro1->OnDeletaClick = [this] { ExcluiGarantia(); };
    // PRCEMISSAO, PRCVENCIMENTO and PRCVINCULO must stay in this list, because MostraGarantias
    // looks them up by name and uses the result directly.
    FrameFiltroCadastro1->grdCadastro->SetColumns({{QStringLiteral("bncNome"), QStringLiteral("Banco Garantidor")},
                                                   {QStringLiteral("bncNumero"), QStringLiteral("Número do Banco")},
                                                   {QStringLiteral("PRCAGENCIA"), QStringLiteral("Agência")},
                                                   {QStringLiteral("PRCAGENCIANUMERO"), QStringLiteral("Número Agência")},
                                                   {QStringLiteral("PRCEMISSAO"), QStringLiteral("Emissão")},
                                                   {QStringLiteral("PRCVENCIMENTO"), QStringLiteral("Vencimento")},
                                                   {QStringLiteral("PRCVALOR"), QStringLiteral("Valor (em reais)")},
                                                   {QStringLiteral("moeSimbolo"), QStringLiteral("Moeda")},
                                                   {QStringLiteral("PRCVINCULO"), QStringLiteral("Número da Carta de Crédito")}});
    auto *layGarantias = new QVBoxLayout(grpGarantias);
    layGarantias->addWidget(FrameFiltroCadastro1);
    pgcInferior->addWidget(grpGarantias);

    tabSemGarantia = new QGroupBox(QStringLiteral("Sem Garantia"), this);
    tabSemGarantia->setObjectName(QStringLiteral("tabSemGarantia"));
    auto *layFaixas = new QFormLayout(tabSemGarantia);
    // The editors share dtsProvisoes with the grid, so both work on the same current row and a
    // value can be typed in either.
    for (const TFaixaProvisao &f : FaixasProvisao) {
        auto *e = vek::data::createBound<vek::data::DBEdit>(
            tabSemGarantia, QStringLiteral("edt") + QLatin1String(f.Campo), dtsProvisoes, QLatin1String(f.Campo));
        // Ten characters are enough for 1234567.89.
        e->setMaxChars(10);
        e->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed); // as wide as its widest value
        e->setAlignment(Qt::AlignRight);
        // Leaving a band stores the row.
        connect(e, &QLineEdit::editingFinished, this, [this, e] {
            vek::ui::runGuarded(
                [this, e] {
                    // The text has to reach the field before the post; otherwise the row could be
                    // stored without the value just typed.
                    e->dataLink().updateRecord();
                    PostaPendente();
                },
                this);
        });
        layFaixas->addRow(QString::fromUtf8(f.Pagina65), e);
        edtFaixas << e;
    }
    pgcInferior->addWidget(tabSemGarantia);

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(grade_, 3);
    lay->addWidget(lblResseguradora);
    lay->addWidget(pgcInferior, 2);
    lay->addLayout(layBotoes);
    resize(900, 560);

    connect(grade_, &QAbstractItemView::clicked, this, [this](const QModelIndex &indice) {
        // Translates the clicked view column into an index of the grid's own column list; a
        // negative result means there is no column to act on.
        const int i = grade_->VisibleColumnIndex(indice.column());
        if (i >= 0)
            vek::ui::runGuarded([this, i] { ColunaClicada(grade_->Column(i).FieldName); }, this);
    });
    // Keeps the name above the lower pages in step with the row selected in the grid.
    connect(sqlProvisoes, &vek::data::DataSet::currentChanged, this, [this] { AtualizaNome(); });
}

// The active test comes first, so the field is read only from an open dataset with rows; otherwise
// the label is blank.
void TfrmProvisoesResseguradoras::AtualizaNome()
{
    lblResseguradora->setText(sqlProvisoes->isActive() && !sqlProvisoes->isEmpty()
                                  ? sqlProvisoes->fieldByName(QStringLiteral("NOMERESSEGURADORA")).asString()
                                  : QString());
}

// The provisions are reopened first because their current row supplies the guarantees' parameters.
// tipo_ must already point to a kind when this runs.
void TfrmProvisoesResseguradoras::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    ReabreProvisoes();
    sqlGarantias->close();
    DefineParametro(*sqlGarantias, QStringLiteral("prcTipo"), QLatin1String(tipo_->Tipo), vek::FieldType::String);
    sqlGarantias->open();
    // Each reload ends on the letters of credit, whichever kind or page was shown before.
    MostraGarantias(CartasDeCredito);
    AtualizaNome();
}

// A click on a guarantee sum lists the guarantees behind it, and a click on a band brings up the
// band editors. The name and Total columns match no branch and leave the lower half as it is.
void TfrmProvisoesResseguradoras::ColunaClicada(const QString &campo)
{
    if (campo.compare(QLatin1String("CartasCredito"), Qt::CaseInsensitive) == 0)
        MostraGarantias(CartasDeCredito);
    else if (campo.compare(QLatin1String("Depositos"), Qt::CaseInsensitive) == 0)
        MostraGarantias(Depositos);
    else if (CampoDeFaixa(campo))
        MostraSemGarantia();
}

void TfrmProvisoesResseguradoras::MostraGarantias(const TTipoGarantia &tipo)
{
    // Only the address is kept, so the argument must outlive the window. CartasDeCredito and
    // Depositos do, being constants with static storage.
    tipo_ = &tipo;
    grpGarantias->setTitle(QString::fromUtf8(tipo.Legenda));
    TKERVODBGrid *lista = FrameFiltroCadastro1->grdCadastro;
    // Issue date, due date and letter number exist only for letters of credit; for deposits the
    // three columns are hidden.
    for (const char *campo : {"PRCEMISSAO", "PRCVENCIMENTO", "PRCVINCULO"})
        lista->ColumnByField(QLatin1String(campo))->Visible = tipo.CamposDeCarta;
    lista->AtualizaColunas();
    // A half-edited guarantee is discarded before the list is closed and reopened with the other
    // kind.
    if (sqlGarantias->isEditing())
        sqlGarantias->cancel();
    sqlGarantias->close();
    DefineParametro(*sqlGarantias, QStringLiteral("prcTipo"), QLatin1String(tipo.Tipo), vek::FieldType::String);
    sqlGarantias->open();
    // The required fields are looked up by the kind's quadro, so they are marked again each time
    // the kind changes.
    MarcaCamposObrigatorios(*sqlGarantias, tipo.Quadro, true);
    pgcInferior->setCurrentWidget(grpGarantias);
}

void TfrmProvisoesResseguradoras::MostraSemGarantia()
{
    pgcInferior->setCurrentWidget(tabSemGarantia);
}

// Wraps the frame's insert or edit: store the row, remember the reinsurer, run the frame's action,
// reload, and return to the same reinsurer. Without a provision row there is no reinsurer to
// attach a guarantee to, so nothing happens.
void TfrmProvisoesResseguradoras::InsereOuEdita(bool inserir)
{
    if (sqlProvisoes->isEmpty())
        return;
    // Must come before DoChangeFilter, whose reload cancels an open edit and would lose the typed
    // band.
    PostaPendente();
    rsgIDLembrado_ = sqlProvisoes->fieldByName(QStringLiteral("RSGID")).asInteger();
    if (inserir)
        FrameFiltroCadastro1->btnInsereClick();
    else
        FrameFiltroCadastro1->btnEditaClick();
    // The sums of letters and deposits are computed by the select statement, so a changed
    // guarantee shows up in the grid only after a reload. Reopening loses the position, which is
    // why the remembered RSGID is located afterwards.
    DoChangeFilter();
    sqlProvisoes->locate(QStringLiteral("RSGID"), rsgIDLembrado_);
}

void TfrmProvisoesResseguradoras::ExcluiGarantia()
{
    FrameFiltroCadastro1->btnDeletaClick();
    // Rereads the list with the parameters already bound, so the kind on display stays the same.
    sqlGarantias->close();
    sqlGarantias->open();
}

// --- the guarantee -----------------------------------------------------------------------------

TfrmProvisoesResseguradorasCredDet::TfrmProvisoesResseguradorasCredDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using vek::data::DBEdit;
    using vek::data::DBLookupComboBox;
    setObjectName(QStringLiteral("frmProvisoesResseguradorasCredDet"));
    FechaAoGravar = true;

    // The two lookup lists are only defined here; FormShow opens them.
    qryBancos = new vek::data::DataSet(*ConexaoBase, QStringLiteral("SELECT * FROM Bancos ORDER BY bncNome"), this);
    qryBancos->setObjectName(QStringLiteral("qryBancos"));
    // Offers only currencies whose moeContrEstr is set: both 0 and null fail the comparison.
    qryMoedas = new vek::data::DataSet(
        *ConexaoBase, QStringLiteral("SELECT * FROM Moedas WHERE moeContrEstr <> 0 ORDER BY moeOrdem"), this);
    qryMoedas->setObjectName(QStringLiteral("qryMoedas"));

    cmbBanco = AdicionaCampo<DBLookupComboBox>(QStringLiteral("cmbBanco"), QStringLiteral("Banco garantidor:"),
                                               QStringLiteral("BNCID"));
    // BNCID receives the bank's id while the user sees and picks its name; the currency below
    // works the same way with code and symbol.
    cmbBanco->setList(new vek::data::DataSource(qryBancos, this), QStringLiteral("bncID"), QStringLiteral("bncNome"));
    edtAgencia = AdicionaCampo<DBEdit>(QStringLiteral("edtAgencia"), QStringLiteral("Agência:"), QStringLiteral("PRCAGENCIA"));
    edtAgenciaNumero = AdicionaCampo<DBEdit>(QStringLiteral("edtAgenciaNumero"), QStringLiteral("Número da agência:"),
                                             QStringLiteral("PRCAGENCIANUMERO"));
    edtEmissao = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtEmissao"), QStringLiteral("Data da emissão:"),
                                                 QStringLiteral("PRCEMISSAO"));
    edtVencimento = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtVencimento"), QStringLiteral("Vencimento:"),
                                                    QStringLiteral("PRCVENCIMENTO"));
    edtValor = AdicionaCampo<DBEdit>(QStringLiteral("edtValor"), QStringLiteral("Valor (R$):"), QStringLiteral("PRCVALOR"));
    cmbMoeda = AdicionaCampo<DBLookupComboBox>(QStringLiteral("cmbMoeda"), QStringLiteral("Moeda:"),
                                               QStringLiteral("MOECODIGO"));
    cmbMoeda->setList(new vek::data::DataSource(qryMoedas, this), QStringLiteral("moeCodigo"), QStringLiteral("moeSimbolo"));
    edtVinculo = AdicionaCampo<DBEdit>(QStringLiteral("edtVinculo"), QStringLiteral("Número da Carta de Crédito:"),
                                       QStringLiteral("PRCVINCULO"));
    resize(460, 320);
}

// Adapts the one window to the kind of guarantee. It must run before the window is shown, since
// FormShow takes the reinsurer and the kind from quadro_.
void TfrmProvisoesResseguradorasCredDet::Configura(TfrmProvisoesResseguradoras *quadro)
{
    quadro_ = quadro;
    const TTipoGarantia &tipo = quadro->TipoAtual();
    setWindowTitle(QString::fromUtf8(tipo.Legenda));
    // The window closes with the out-of-period notice when the kind's quadro is not valid.
    QuadroBase = tipo.Quadro;
    // The casts give the three controls, which are of different classes, the common type that the
    // braced list needs.
    for (QWidget *w : {static_cast<QWidget *>(edtEmissao), static_cast<QWidget *>(edtVencimento),
                       static_cast<QWidget *>(edtVinculo)}) {
        w->setVisible(tipo.CamposDeCarta);
        // The label is a separate widget of the form layout, so it has to be hidden along with its
        // control or it would stay on its own.
        if (QWidget *rotulo = layCampos->labelForField(w))
            rotulo->setVisible(tipo.CamposDeCarta);
    }
}

void TfrmProvisoesResseguradorasCredDet::FormShow()
{
    qryBancos->open();
    qryMoedas->open();
    // A new guarantee gets the four values that SqlGarantias filters by, which the user cannot
    // enter here; without them the saved row would not appear in the list. An edited guarantee
    // keeps the values it has.
    if (quadro_ && Inserindo()) {
        vek::data::DataSet &d = *Dados();
        d.fieldByName(QStringLiteral("ENTCODIGO")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("MRFMESANO")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("RSGID")).setValue(quadro_->ResseguradoraLembrada());
        d.fieldByName(QStringLiteral("PRCTIPO")).setValue(QLatin1String(quadro_->TipoAtual().Tipo));
    }
    if (quadro_)
        quadro_->DefineTipo(quadro_->TipoAtual());
}

void TfrmProvisoesResseguradorasCredDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // Every save, new or edited, takes the next number of the whole table.
    d.fieldByName(QStringLiteral("PRCID")).setValue(ProximoPRCID(*ConexaoBase));
    // Only the first missing value is reported: with bank and currency both empty, the user sees
    // the bank message and the focus goes to BNCID.
    const TFaltaGarantia falta =
        VerificaGarantia(d.fieldByName(QStringLiteral("BNCID")).value(), d.fieldByName(QStringLiteral("MOECODIGO")).value());
    if (falta.Falta()) {
        vek::ui::showInformation(falta.Mensagem, this);
        d.fieldByName(falta.Campo).focusControl();
        // The exception stops the save. The message has to be shown before it, because nothing
        // after this line runs.
        throw vek::Abort();
    }
}

// --- Quadro 66 ---------------------------------------------------------------------------------

TfrmProvRessegLocais::TfrmProvRessegLocais(QWidget *owner)
    : TfrmProvisoesFaixas(owner, SqlProvisoesLocais(), "grdProvRsgLocais",
                          {{QStringLiteral("RSSNOME"), QStringLiteral("Resseguradora")}}, &TFaixaProvisao::Coluna66,
                          QStringLiteral("#,#0.00"))
{
    setObjectName(QStringLiteral("frmProvRessegLocais"));
    setWindowTitle(QStringLiteral("Quadro 66 - Provisão de Sinistros a Liquidar com Resseguradoras Locais"));
    QuadroBase = 135;
    ValidaQuadros = QStringLiteral("135");
    // There is no lower half here: local provisions have no guarantee list, and the bands are
    // typed straight into the grid.
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(grade_, 1);
    lay->addLayout(layBotoes);
    resize(820, 360);
}

// The required fields are marked on the reopened dataset, under the same quadro number as
// QuadroBase.
void TfrmProvRessegLocais::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    ReabreProvisoes();
    MarcaCamposObrigatorios(*sqlProvisoes, 135);
}

// --- show procedures ---------------------------------------------------------------------------

void AbreProvisoesResseguradoras()
{
    // E and A are the kinds that SqlProvisoesEstrangeiras selects, so the two lists must change
    // together. When the month has none, the user gets the message and no window is created.
    if (!provisoesresseg_detail::Ha(*ConexaoBase, {QStringLiteral("E"), QStringLiteral("A")})) {
        vek::ui::showInformation(QString::fromUtf8(MsgSemEstrangeiras));
        return;
    }
    TfrmProvisoesResseguradoras *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}

void AbreProvRessegLocais()
{
    // L is the kind that SqlProvisoesLocais filters by; as above, the test comes before the window
    // is created.
    if (!provisoesresseg_detail::Ha(*ConexaoBase, {QStringLiteral("L")})) {
        vek::ui::showInformation(QString::fromUtf8(MsgSemLocais));
        return;
    }
    TfrmProvRessegLocais *frm = nullptr;
    AbreFormulario(frm);
    MostraMDI(frm);
}
