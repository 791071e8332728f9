/*
 * Shows the ombudsman records of the current company under a head with the date and number of its
 * process, and runs the insert, edit, view, delete and homologation commands. DoChangeFilter is
 * the centre: it refuses a company with more than one process, then reloads the head and the list.
 * Commands that may change data end in it and, where needed, go back to a row afterwards, because
 * the reload moves the list to its first row. The static members carry the row position, the
 * person and the values before an edit beyond a single window's life.
 */
#include "registry/CadOuvidoria.h"

#include "database/AtualizaFixas.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadOuvidoriaDet.h"
#include "registry/CadOuvidoriaProc.h"
#include "registry/RegrasOuvidoria.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

TfrmCadOuvidoria *frmCadOuvidoria = nullptr;

qint64 TfrmCadOuvidoria::PesIdOuvidoria = 0;
// Counted from 1; 0 means that no position is remembered, and the handlers then leave the list
// where it is.
int TfrmCadOuvidoria::PosicaoCadastro = 0;
// Empty until GeraLogAnterior first fills it.
std::optional<QStringList> TfrmCadOuvidoria::ValoresAnteriores;

TfrmCadOuvidoria::TfrmCadOuvidoria(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadOuvidoria"));
    setWindowTitle(QStringLiteral("Cadastro de Ouvidorias"));
    ValidaQuadros = QStringLiteral("278");
    PosicaoCadastro = 0;

    qryProcesso = new vek::data::DataSet(this);
    qryProcesso->setObjectName(QStringLiteral("qryProcesso"));
    qryProcesso->setConnection(ConexaoBase);
    // Companies are matched on the first five characters of their code, and the descending order
    // puts the highest code first, which is the row the head shows.
    qryProcesso->setSql(QStringLiteral("SELECT * FROM ProcessosKervo WHERE substr(entCodigo, 1, 5) = :empresa "
                                       "AND tprID = 1 ORDER BY entCodigo DESC"));
    qryProcesso->setReadOnly(true);

    sqlCadastro->setSql(SqlCadastroOuvidoria());
    sqlCadastro->setUpdateTable(QStringLiteral("Ouvidorias"));
    // A record is told apart by company, month and ouvID together, since the same ouvID appears in
    // several months.
    sqlCadastro->setKeyFields(QStringLiteral("OentCodigo;Omrfmesano;ouvID"));
    // These three are not columns of the query: CalculaCampos fills them for each row, and the
    // grid below shows them by name.
    sqlCadastro->addCalculatedField(QStringLiteral("lkpTipoOuvidoria"), vek::FieldType::String, 20);
    sqlCadastro->addCalculatedField(QStringLiteral("lkpSituacao"), vek::FieldType::String, 10);
    sqlCadastro->addCalculatedField(QStringLiteral("lkpCPFCGC"), vek::FieldType::String, 15);
    sqlCadastro->onCalcFields = [this](vek::data::DataSet &d) { CalculaCampos(d); };

    // The widths add up to 620 (376 + 124 + 75 + 45), which fits in the 660 the window is given
    // below.
    fraFiltroCadastro->grdCadastro->SetColumns(
        {{QStringLiteral("pesrazaosocial"), QStringLiteral("Ouvidor/Ouvidoria"), true, stNone, 376},
         {QStringLiteral("lkpCPFCGC"), QStringLiteral("CPF/CGC"), true, stNone, 124},
         {QStringLiteral("lkpTipoOuvidoria"), QStringLiteral("Tipo"), true, stNone, 75},
         {QStringLiteral("lkpSituacao"), QStringLiteral("Atual"), true, stNone, 45}});
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadOuvidoriaDet>();
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;

    // The head: the company's ombudsman process.
    pnlProcesso = new QWidget(this);
    pnlProcesso->setObjectName(QStringLiteral("pnlProcesso"));
    lblDataProcesso = new QLabel(pnlProcesso);
    lblDataProcesso->setObjectName(QStringLiteral("lblDataProcesso"));
    lblNumProcesso = new QLabel(pnlProcesso);
    lblNumProcesso->setObjectName(QStringLiteral("lblNumProcesso"));
    lblDataProcesso->setMinimumWidth(80);
    lblNumProcesso->setMinimumWidth(160);
    auto *cabeca = new QHBoxLayout(pnlProcesso);
    cabeca->setContentsMargins(8, 6, 8, 6);
    cabeca->addWidget(new QLabel(QStringLiteral("Data do Reconhecimento :"), pnlProcesso));
    cabeca->addWidget(lblDataProcesso);
    cabeca->addSpacing(24);
    cabeca->addWidget(new QLabel(QStringLiteral("Nº do Processo :"), pnlProcesso));
    cabeca->addWidget(lblNumProcesso);
    cabeca->addStretch();
    // Index 0 puts the head above everything the base window has already laid out.
    if (auto *lay = qobject_cast<QVBoxLayout *>(layout()))
        lay->insertWidget(0, pnlProcesso);

    btnHomolog = new QToolButton(fraFiltroCadastro->Bevel1);
    btnHomolog->setObjectName(QStringLiteral("btnHomolog"));
    btnHomolog->setText(QStringLiteral("Homologação"));
    btnHomolog->setToolTip(QStringLiteral("Homologação Kervo"));
    btnHomolog->setFixedHeight(29);
    // The count is taken before the button goes in, so the last two items stay to its right: with
    // 6 items it enters at index 4.
    if (auto *barra = qobject_cast<QHBoxLayout *>(fraFiltroCadastro->Bevel1->layout()))
        barra->insertWidget(barra->count() - 2, btnHomolog);
    vek::ui::connectGuarded(btnHomolog, &QToolButton::clicked, this, [this] { btnHomologClick(); });

    // The frame's buttons come to this window's handlers, which wrap the base window's own
    // commands with the checks and reloads needed here.
    fraFiltroCadastro->OnInsereClick = [this] { btnInsereClick(); };
    fraFiltroCadastro->OnEditaClick = [this] { btnEditaClick(); };
    fraFiltroCadastro->OnVisualizaClick = [this] { btnVisualizaClick(); };
    fraFiltroCadastro->OnDeletaClick = [this] { btnDeletaClick(); };
    resize(660, 420);
    AjustaTimeoutConsultas(this);
}

TfrmCadOuvidoria::~TfrmCadOuvidoria()
{
    // The global is cleared only when it points at this window, so destroying another instance
    // does not lose the open one.
    if (frmCadOuvidoria == this)
        frmCadOuvidoria = nullptr;
}

void TfrmCadOuvidoria::FormShow()
{
    // It comes back with the first listed row.
    fraFiltroCadastro->SpeedButton1->hide();
}

void TfrmCadOuvidoria::DoChangeFilter()
{
    vek::sql::Connection &conexao = *ConexaoBase;
    // Runs before the list is read, so that the rows shown are read after its work, and also when
    // the count below then refuses the company.
    LimpaOuvidoriaAtual(conexao, EmpresaAtual);
    // None or one process passes. With more, the exception leaves before either dataset is closed,
    // so the head and the list stay as they were.
    if (ContaProcessosOuvidoria(conexao, EmpresaAtual) > 1)
        throw EVekError(MsgProcessosOuvidoriaLista);
    qryProcesso->close();
    qryProcesso->setConnection(&conexao);
    // Cut to the length the query compares: "1234567" is sent as "12345".
    DefineParametro(*qryProcesso, QStringLiteral("empresa"), EmpresaAtual.left(5), vek::FieldType::String);
    qryProcesso->open();
    MostraProcesso();

    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("empresa"), EmpresaAtual.left(5), vek::FieldType::String);
    sqlCadastro->open();
    sqlCadastro->first();
    // Viewing and SpeedButton1, which FormShow hides, need a row to work on.
    if (!sqlCadastro->isEmpty()) {
        fraFiltroCadastro->btnVisualiza->setEnabled(true);
        fraFiltroCadastro->SpeedButton1->setEnabled(true);
        fraFiltroCadastro->SpeedButton1->show();
    }
}

void TfrmCadOuvidoria::MostraProcesso()
{
    // Without a process both labels are blanked, so that nothing of a former company stays. A
    // process without a date still shows its number.
    const bool tem = qryProcesso->isActive() && !qryProcesso->isEmpty();
    const QDate data = tem ? qryProcesso->fieldByName(QStringLiteral("prcDataProcesso")).asDate() : QDate();
    lblDataProcesso->setText(data.isValid() ? vek::text::formatDate(QStringLiteral("dd/mm/yyyy"), data) : QString());
    lblNumProcesso->setText(tem ? qryProcesso->fieldByName(QStringLiteral("prcNumProcesso")).asString() : QString());
}

void TfrmCadOuvidoria::CalculaCampos(vek::data::DataSet &d)
{
    d.fieldByName(QStringLiteral("lkpTipoOuvidoria"))
        .setValue(TipoOuvidoriaTexto(d.fieldByName(QStringLiteral("Tipo")).asString()));
    // The row's own month is passed, not the current one, because the list can hold records of
    // different months.
    d.fieldByName(QStringLiteral("lkpSituacao"))
        .setValue(SituacaoOuvidoria(*d.connection(), EmpresaAtual, d.fieldByName(QStringLiteral("Omrfmesano")).asDate(),
                                    d.fieldByName(QStringLiteral("ouvAtual")).asBoolean()));
    d.fieldByName(QStringLiteral("lkpCPFCGC")).setValue(FormataCPFCNPJ(d.fieldByName(QStringLiteral("pesCPFCGC")).asString()));
}

void TfrmCadOuvidoria::LimpaOutrasAtuais(qint64 pesID)
{
    LimpaOutrasOuvidoriasAtuais(*ConexaoBase, EmpresaAtual, pesID);
}

void TfrmCadOuvidoria::GeraLogAnterior()
{
    // Reads the row the list is on, so it must run before the edit; each call replaces the former
    // values.
    ValoresAnteriores = ValoresHistoricoOuvidoria(LeDadosOuvidoria(*sqlCadastro));
}

void TfrmCadOuvidoria::btnInsereClick()
{
    // The same process the head shows is required: with none, the insert ends here and no detail
    // window opens.
    if (!qryProcesso->isActive() || qryProcesso->isEmpty()) {
        vek::ui::showInformation(QStringLiteral("Para incluir uma Ouvidoria Própria ou Coletiva é necessário cadastrar "
                                                "o número do processo."),
                                 this);
        return;
    }
    // The other holders' marks went with the save (TfrmCadOuvidoriaDet).
    if (const std::optional<QVariant> novoOuvId = fraFiltroCadastrobtnInsereClick()) {
        // Reached only when the insert answers a key. The reload comes first, since it brings the
        // new row in and would undo an earlier locate.
        DoChangeFilter();
        sqlCadastro->locate(QStringLiteral("ouvID"), *novoOuvId);
    }
}

void TfrmCadOuvidoria::btnEditaClick()
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    // Taken now because the edit and the reload after it replace the old values.
    GeraLogAnterior();
    fraFiltroCadastrobtnEditaClick();
    DoChangeFilter();
    // Back to the row the list was on before the edit.
    sqlCadastro->locate(QStringLiteral("OpesID"), PesIdOuvidoria);
    // A remembered position wins over the person found above. With 3 rows after the reload,
    // position 2 goes to the second row, while position 4 is out of range and the located row
    // stays.
    if (PosicaoCadastro > 0 && PosicaoCadastro <= sqlCadastro->recordCount())
        sqlCadastro->setRecNo(PosicaoCadastro);
}

void TfrmCadOuvidoria::btnVisualizaClick()
{
    // Viewing needs no reload; the list only moves to the remembered position.
    fraFiltroCadastrobtnVisualizaClick();
    if (sqlCadastro->isActive() && PosicaoCadastro > 0)
        sqlCadastro->setRecNo(PosicaoCadastro);
}

void TfrmCadOuvidoria::btnDeletaClick()
{
    // The record in every month: the month opening carries it forward under its ouvID.
    fraFiltroCadastro->SQLExclusao = QStringLiteral("DELETE FROM OUVIDORIAS WHERE OUVID = :ouvID AND ENTCODIGO = :OENTCODIGO");
    // The command above has to be set before this call, which carries out the deletion. Its
    // condition compares the whole company code, not just the first five characters.
    fraFiltroCadastrobtnDeletaClick();
    DoChangeFilter();
}

void TfrmCadOuvidoria::btnHomologClick()
{
    {
        // The inner block destroys the dialog before the list is read again. The reload does not
        // depend on how the dialog was closed.
        TfrmCadOuvidoriaProc dialogo(this);
        vek::ui::execDialog(&dialogo);
    }
    DoChangeFilter();
}

void AbreCadOuvidoria()
{
    // Checked before the window is created, so a refused company opens nothing. DoChangeFilter
    // repeats the test at each reload, as processes can be added while the window is open.
    if (ContaProcessosOuvidoria(*ConexaoBase, EmpresaAtual) > 1)
        throw EVekError(MsgProcessosOuvidoriaAbertura);
    AbreFormulario(frmCadOuvidoria);
    MostraMDI(frmCadOuvidoria);
}
