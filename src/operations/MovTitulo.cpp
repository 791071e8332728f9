/*
 * Edits the quantities and values of capitalisation titles by start month, for one company,
 * reference month and plan. The plan panel gets two callbacks: one posts the pending edit, the
 * other reopens the dataset for the chosen plan. Grid and edits share one DataSource, whose
 * signals refresh the enabled state and the group's caption. An insert appends the record first,
 * asks for its month in a modal dialog, then posts or cancels it. Once semPlano_ is set the window
 * is on its way out, and filter changes and the last post are skipped.
 */
#include "operations/MovTitulo.h"

#include "frame/BotaoExclusao.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "operations/SeletorPlanoCapit.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/EditMask.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// --- the start-month dialog ----------------------------------------------------------

TfrmDlgInicioVig::TfrmDlgInicioVig(const QList<QDate> &existentes, QWidget *owner)
    : TFormVEK(owner), existentes_(existentes)
{
    setObjectName(QStringLiteral("frmDlgInicioVig"));
    setWindowTitle(QStringLiteral("Vigência"));
    txtInicioVig = new QLineEdit(this);
    txtInicioVig->setObjectName(QStringLiteral("txtInicioVig"));
    // The mask leaves its digits optional, so a half-typed month can get as far as btnOkClick,
    // where it is refused. A full entry such as 03/2024 has seven characters, the limit set next.
    txtInicioVig->setInputMask(vek::data::EditMask(QStringLiteral("99/9999;1;_")).inputMask());
    vek::ui::limitTyping(txtInicioVig, 7);
    btnOk = controles::Botao(this, "btnOk", QStringLiteral("Aceita"), QStringLiteral("Aceita o início de vigência"), true);
    btnCancel = controles::Botao(this, "btnCancel", QStringLiteral("Cancela"), QStringLiteral("Cancela a inclusão"));

    auto *lay = new QVBoxLayout(this);
    lay->addWidget(new QLabel(QStringLiteral("Início de Vigência do Título"), this));
    lay->addWidget(txtInicioVig);
    lay->addLayout(controles::LinhaBotoes({}, {btnOk, btnCancel}));

    // btnOkClick throws on a refused month and an exception must not leave a Qt slot, hence the
    // guarded connection. Cancelling throws nothing and uses the plain one.
    vek::ui::connectGuarded(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        Aceito = false;
        reject();
    });
}

void TfrmDlgInicioVig::FormShow()
{
    // Cleared on each show, so that closing the dialog by any way other than btnOk counts as not
    // accepted.
    Aceito = false;
    txtInicioVig->setFocus();
}

void TfrmDlgInicioVig::btnOkClick()
{
    // The parsing and the check against the existing months happen in LeInicioVigencia; a
    // non-empty Erro is the refusal.
    const TInicioVigencia inicio = LeInicioVigencia(txtInicioVig->displayText(), existentes_);
    if (!inicio.Erro.isEmpty()) {
        txtInicioVig->setFocus();
        // Thrown before accept(), so the dialog stays open with the focus back on the month and
        // Aceito still false.
        throw EVekError(inicio.Erro);
    }
    mes_ = inicio.Mes;
    Aceito = true;
    accept();
}

// --- the movement window ---------------------------------------------------------------

TfrmMovTitulo::TfrmMovTitulo(QWidget *owner) : TFormVEKMDI(owner)
{
    setObjectName(QStringLiteral("frmMovTitulo"));
    setWindowTitle(QStringLiteral("Q56 - Movimento dos Títulos de Capitalização"));
    // QuadroBase picks the mandatory fields marked in FormShow; ValidaQuadros is the same number
    // as text, handed to the validation window.
    QuadroBase = QuadroMovTitulo;
    ValidaQuadros = QString::number(QuadroMovTitulo);

    pnlPlano = new TPainelPlanoCapit(this);
    // Posting belongs before the change of plan: AbreMovimentos closes the dataset without posting
    // anything itself.
    pnlPlano->AntesDeMudar = [this] { Posta(); };
    pnlPlano->PlanoEscolhido = [this] { AbreMovimentos(); };

    sqlMovTitulos = new vek::data::DataSet(*ConexaoBase,
                                           QStringLiteral("SELECT * FROM MovimentoTitulos WHERE entCodigo = :entCodigo "
                                                          "AND mrfMesAno = :mrfMesAno AND plnCodigo = :plnCodigo "
                                                          "ORDER BY mvtInicioVigTitulo"),
                                           this);
    sqlMovTitulos->setObjectName(QStringLiteral("sqlMovTitulos"));
    sqlMovTitulos->addField(QStringLiteral("mvtInicioVigTitulo"), vek::FieldType::Date)
        .setDisplayFormat(QStringLiteral("mm/yyyy"));
    for (const TColunaMovimento &c : ColunasMovimento())
        sqlMovTitulos->addField(QLatin1String(c.Coluna), c.Inteiro ? vek::FieldType::Integer : vek::FieldType::Float);
    // Fills the columns the query filters by. Without them a new record would be missing from the
    // list at the next open. The start month is left to btnInsInicVigClick.
    sqlMovTitulos->onNewRecord = [this](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        ds.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        ds.fieldByName(QStringLiteral("plnCodigo")).setValue(pnlPlano->CodigoPlano());
    };
    srcMovTitulo = new vek::data::DataSource(sqlMovTitulos, this);
    srcMovTitulo->setObjectName(QStringLiteral("srcMovTitulo"));

    grdVigencia = new TKERVODBGrid(this);
    grdVigencia->setObjectName(QStringLiteral("grdVigencia"));
    grdVigencia->SetDataSource(srcMovTitulo);
    grdVigencia->SetColumns({TKERVODBColumn{QStringLiteral("mvtInicioVigTitulo"), QStringLiteral("Inicio de Vigencia")}});
    // The start month is not edited in place: it enters through the dialog, which checks for
    // repeats, and leaves with its record.
    grdVigencia->SetReadOnly(true);
    grdVigencia->setMaximumWidth(150);

    grpDadosVigencia = new QGroupBox(this);
    grpDadosVigencia->setObjectName(QStringLiteral("grpDadosVigencia"));
    const QList<TColunaMovimento> &colunas = ColunasMovimento();
    // Makes an edit bound to one column. Its object name swaps the column's three-letter prefix
    // for "txt", so a column mvtAbc would give txtAbc.
    const auto edit = [this](const TColunaMovimento &c) {
        const QString coluna = QLatin1String(c.Coluna);
        auto *e = vek::data::createBound<vek::data::DBEdit>(grpDadosVigencia, QStringLiteral("txt") + coluna.mid(3),
                                                            srcMovTitulo, coluna);
        e->setAlignment(Qt::AlignRight);
        return e;
    };
    // The four states of a title, in quantities and in values.
    auto *estados = new QGridLayout;
    // Relies on the order of ColunasMovimento: entries 0 to 3 are the quantities and 4 to 7 the
    // values of the same states. For i = 1 the heading and quantity come from entry 1 and the
    // value from entry 5, all in grid column 2. Fewer than eight entries would read past the end.
    for (int i = 0; i < 4; ++i) {
        estados->addWidget(new QLabel(QString::fromUtf8(colunas[i].Titulo), grpDadosVigencia), 0, i + 1, Qt::AlignCenter);
        estados->addWidget(edit(colunas[i]), 1, i + 1);
        estados->addWidget(edit(colunas[i + 4]), 2, i + 1);
    }
    estados->addWidget(new QLabel(QStringLiteral("Quantidade:"), grpDadosVigencia), 1, 0);
    estados->addWidget(new QLabel(QStringLiteral("Valor:"), grpDadosVigencia), 2, 0);
    auto *outros = new QGridLayout;
    // The remaining columns go two to a row, each as a label and an edit. Entry 11 gives n = 3, so
    // row 1, with its label in column 2 and its edit in column 3.
    for (int i = 8; i < colunas.size(); ++i) {
        const int n = i - 8, linha = n / 2, coluna = (n % 2) * 2;
        outros->addWidget(new QLabel(QString::fromUtf8(colunas[i].Titulo), grpDadosVigencia), linha, coluna);
        outros->addWidget(edit(colunas[i]), linha, coluna + 1);
    }
    auto *layGrupo = new QVBoxLayout(grpDadosVigencia);
    layGrupo->addLayout(estados);
    layGrupo->addLayout(outros);
    layGrupo->addStretch(1);

    btnInsInicVig = controles::Botao(this, "btnInsInicVig", QStringLiteral("Incluir"),
                                     QStringLiteral("Inclui um início de vigência"));
    btnRemInicVig = controles::Botao(this, "btnRemInicVig", QStringLiteral("Excluir"),
                                     QStringLiteral("Exclui o início de vigência selecionado"));
    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("Validar"), QStringLiteral("Valida o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sai&r"), QStringLiteral("Fecha a janela"));

    auto *lista = new QVBoxLayout;
    lista->addWidget(grdVigencia, 1);
    lista->addWidget(btnInsInicVig);
    lista->addWidget(btnRemInicVig);
    auto *meio = new QHBoxLayout;
    meio->addLayout(lista);
    meio->addWidget(grpDadosVigencia, 1);
    auto *principal = new QVBoxLayout(this);
    principal->addWidget(pnlPlano);
    principal->addLayout(meio, 1);
    principal->addLayout(controles::LinhaBotoes({}, {btnValidar, btnSair}));
    resize(820, 520);

    // The loop deduces a single pointer type, so the signals listed in it must share one
    // signature.
    for (auto sinal : {&vek::data::DataSource::stateChanged, &vek::data::DataSource::dataSetChanged})
        connect(srcMovTitulo, sinal, this, [this] { srcMovTituloDataChange(); });
    connect(srcMovTitulo, &vek::data::DataSource::recordChanged, this, [this] { srcMovTituloDataChange(); });
    vek::ui::connectGuarded(btnInsInicVig, &QPushButton::clicked, this, [this] { btnInsInicVigClick(); });
    MarcaBotaoExclusao(btnRemInicVig);
    vek::ui::connectGuarded(btnRemInicVig, &QPushButton::clicked, this, [this] { btnRemInicVigClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
    // The dataset is still closed here, so this first call disables the delete button and the
    // group until records are read.
    srcMovTituloDataChange();
}

void TfrmMovTitulo::FormShow()
{
    // The mandatory fields are marked once per window, though the show may repeat. The decoration
    // below runs on each show, and is skipped when there is no main window service.
    if (!obrigatoriosMarcados_) {
        obrigatoriosMarcados_ = true;
        MarcaCamposObrigatorios(*sqlMovTitulos, QuadroBase);
    }
    if (TServicosPrincipal *principal = Principal())
        principal->DecoraCampos(this, this);
}

// Ends a pending edit by posting it, and does nothing while the dataset is closed, so callers need
// not check. An exception from the post stops the caller before it changes plan, reference or
// record.
void TfrmMovTitulo::Posta()
{
    if (sqlMovTitulos->isActive())
        sqlMovTitulos->checkBrowseMode();
}

// Parameters take effect at the open, so a new company, month or plan needs the whole close, set
// and open sequence. Callers post beforehand.
void TfrmMovTitulo::AbreMovimentos()
{
    sqlMovTitulos->close();
    sqlMovTitulos->params().set(QStringLiteral("entCodigo"), EmpresaAtual);
    sqlMovTitulos->params().set(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlMovTitulos->params().set(QStringLiteral("plnCodigo"), pnlPlano->CodigoPlano());
    sqlMovTitulos->open();
    srcMovTituloDataChange();
}

void TfrmMovTitulo::DoChangeFilter()
{
    // The window is already closing for lack of plans; reloading would only repeat the notice.
    if (semPlano_)
        return;
    const AmpulhetaEscopo ampulheta;
    Posta(); // under the plan and reference the records were read for
    // The panel is loaded before the movements because AbreMovimentos takes the plan code from it.
    pnlPlano->Carrega(EmpresaAtual);
    AbreMovimentos();
    if (!pnlPlano->TemPlano())
        FechaSemPlano(); // another company without plans
}

// Brings the controls in line with the data, whichever signal called it. Without processes or
// plans the whole window is disabled, buttons included; with a plan but no records, just the
// delete button and the figures are.
void TfrmMovTitulo::srcMovTituloDataChange()
{
    const bool planos = !pnlPlano->Seletor.Processos().isEmpty() && !pnlPlano->Seletor.Planos().isEmpty();
    setEnabled(planos);
    const bool registros = sqlMovTitulos->isActive() && !sqlMovTitulos->isEmpty();
    btnRemInicVig->setEnabled(registros);
    grpDadosVigencia->setEnabled(registros); // and with it every edit of the group
    // The caption stays empty when there is no record, and also while an appended record waits for
    // its month, since its date is not valid yet. A start of 1 March 2024 shows as "03/2024"; in
    // Qt's format MM is the month and mm the minutes.
    QString legenda;
    if (registros) {
        const QDate inicio = sqlMovTitulos->fieldByName(QStringLiteral("mvtInicioVigTitulo")).value().toDate();
        if (inicio.isValid())
            legenda = inicio.toString(QStringLiteral("MM/yyyy"));
    }
    grpDadosVigencia->setTitle(legenda);
}

void TfrmMovTitulo::btnInsInicVigClick()
{
    // Settles the current record first, so the append starts from a clean state.
    Posta();
    QList<QDate> existentes;
    const vek::data::Field &inicio = sqlMovTitulos->fieldByName(QStringLiteral("mvtInicioVigTitulo"));
    // Collected before the append, so the blank new row is not among the months the dialog
    // compares with.
    for (int i = 0; i < sqlMovTitulos->recordCount(); ++i)
        existentes << sqlMovTitulos->rowValue(i, inicio).toDate();
    sqlMovTitulos->append();
    // Declared outside the try because the dialog is destroyed at the end of that block and its
    // answer is needed afterwards.
    bool aceito = false;
    QDate mes;
    try {
        TfrmDlgInicioVig dlg(existentes, this);
        vek::ui::execDialog(&dlg);
        aceito = dlg.Aceito;
        mes = dlg.Mes();
    } catch (...) {
        // A failing dialog leaves no half-made record behind.
        sqlMovTitulos->cancel();
        throw;
    }
    if (!aceito) {
        sqlMovTitulos->cancel();
        return;
    }
    // The keys were filled by onNewRecord at the append; with the month set, the record can be
    // posted. Its figures are typed later in the group.
    sqlMovTitulos->fieldByName(QStringLiteral("mvtInicioVigTitulo")).setValue(mes);
    try {
        sqlMovTitulos->post();
    } catch (...) {
        // A refused post drops the new record, so the grid does not keep a row the database lacks;
        // the rethrow lets the guarded button connection deal with the error.
        sqlMovTitulos->cancel();
        throw;
    }
}

void TfrmMovTitulo::btnRemInicVigClick()
{
    // Repeats the button's own condition, because this method is public and can be called without
    // the button.
    if (!sqlMovTitulos->isActive() || sqlMovTitulos->isEmpty())
        return;
    if (ConfirmaExclusao(QStringLiteral("Os dados relativos a este início de vigência serão excluídos. Deseja prosseguir?"),
                         this))
        sqlMovTitulos->deleteRecord();
}

void TfrmMovTitulo::btnValidarClick()
{
    // Posted first so that the validation finds the figures just typed in the database.
    Posta();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

void TfrmMovTitulo::FormAtivada()
{
    // Counted at each activation, as the plans may have changed while another window was in front.
    if (!semPlano_ && ContaPlanosCapit(*ConexaoBase, EmpresaAtual) == 0)
        FechaSemPlano();
}

void TfrmMovTitulo::FechaSemPlano()
{
    if (semPlano_)
        return;
    // Set before the notice: showing and dismissing it can activate this window again, and
    // FormAtivada would otherwise start over. FormClose also reads it.
    semPlano_ = true;
    // The edit is cancelled, not posted, as it belongs to a plan that is no longer there.
    if (sqlMovTitulos->isActive() && sqlMovTitulos->isEditing())
        sqlMovTitulos->cancel();
    AvisaSemPlanoCapit(this);
}

void TfrmMovTitulo::FormClose(AcaoFechamento &Acao)
{
    // After FechaSemPlano there is nothing to save. Otherwise the post has to come before the
    // close, while the record is still open.
    if (!semPlano_)
        Posta();
    sqlMovTitulos->close();
    TFormVEKMDI::FormClose(Acao);
}

TfrmMovTitulo *AbreMovTitulo()
{
    return AbreJanelaPlanosCapit<TfrmMovTitulo>();
}
