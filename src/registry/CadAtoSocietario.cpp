/*
 * Lists, checks, saves and deletes the corporate-act processes of the current company. The list
 * window fills its grid through DoChangeFilter and hooks the dataset's delete, where
 * MotivoExclusaoAtoSocietario can stop it with a message and an Abort. The detail window edits a
 * row through bound controls, and its VerificaGravacao gives a new row its key and company before
 * VerificaAtoSocietario looks for a missing value. The two rule functions touch no window: they
 * answer a value, and the windows turn it into a message.
 */
#include "registry/CadAtoSocietario.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/ui/Dialogs.h"
#include "registry/ChavesCadastrais.h"
#include "registry/RecargaCadastro.h"

#include <QToolButton>


// Stops at the first gap, so the order of the tests decides what the user hears. With an act
// chosen, a number of "  " and no date, the answer names ATSNUMPROCESSO; the date is reported only
// once the number is filled.
TFaltaAtoSocietario VerificaAtoSocietario(const QVariant &atoID, const QString &numProcesso, QDate data)
{
    // Only an unset QVariant counts as no act; a key of 0 would pass as given.
    if (!atoID.isValid())
        return {QStringLiteral("ATOID"), QStringLiteral("O campo \"Ato Societário\" não foi preenchido.")};
    if (numProcesso.trimmed().isEmpty())
        return {QStringLiteral("ATSNUMPROCESSO"), QStringLiteral("O campo \"Número do processo\" não foi preenchido.")};
    if (!data.isValid())
        return {QStringLiteral("ATSDATAPROCESSO"), QStringLiteral("O campo \"Data do processo\" não foi preenchido.")};
    // An empty Campo is what makes Falta() answer false.
    return {};
}

QString MotivoExclusaoAtoSocietario(vek::sql::Connection &conexao, qint64 atsID)
{
    // Counts by the process key alone, with no company or month in the condition, so a single
    // holding of any month is enough to keep the process.
    const int usos = conexao
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM ParticipacoesAcionarias WHERE atsid = :atsid"),
                                 {{QStringLiteral("atsid"), atsID}})
                         .toInt();
    if (usos == 0)
        return {};
    return QStringLiteral("Este processo não pode ser excluído pois está sendo usado em participação acionária");
}

// --- list window -----------------------------------------------------------------------

TfrmCadAtoSocietario::TfrmCadAtoSocietario(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadAtoSocietario"));
    setWindowTitle(QStringLiteral("Filtro de Processo do Ato Societário"));
    QuadroBase = 312;
    ValidaQuadros = QStringLiteral("312");

    // The inner join brings the act's description into the grid and leaves out a process whose
    // atoid has no act. The entCodigo parameter gets its value in DoChangeFilter, which must run
    // before the rows can be read.
    sqlCadastro->setSql(QStringLiteral("select Atosp.*, atos.atodescricao\n"
                                       " from AtoSocietarioProcesso AtoSP\n"
                                       "inner join AtoSocietario AtoS\n"
                                       "  on atosp.atoid = atos.atoid\n"
                                       "where \n"
                                       "   entCodigo = :entCodigo"));
    // The query reads two tables, so the one that takes the writes is named here.
    sqlCadastro->setUpdateTable(QStringLiteral("AtoSocietarioProcesso"));
    sqlCadastro->beforeDelete = [this](vek::data::DataSet &d) { VerificaExclusao(d); };
    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("ATSID"), QStringLiteral("Código")},
                                                {QStringLiteral("atodescricao"), QStringLiteral("Ato Societário")},
                                                {QStringLiteral("ATSNUMPROCESSO"), QStringLiteral("Nº do Processo")},
                                                {QStringLiteral("ATSDATAPROCESSO"), QStringLiteral("Data do Ato Societário")}});
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadAtoSocietarioDet>();
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    RecarregaAposComandos(*this);
}

void TfrmCadAtoSocietario::FormShow()
{
    fraFiltroCadastro->SpeedButton1->hide();
}

void TfrmCadAtoSocietario::DoChangeFilter()
{
    // A row still being edited is given up before the dataset closes; its unsaved values are
    // dropped.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    sqlCadastro->open();
}

// After the confirmation: a process that holdings still name stays, so that
// no holding is left pointing at nothing.
void TfrmCadAtoSocietario::VerificaExclusao(vek::data::DataSet &dados)
{
    const QString motivo =
        MotivoExclusaoAtoSocietario(*dados.connection(), dados.fieldByName(QStringLiteral("ATSID")).asInteger());
    if (!motivo.isEmpty()) {
        vek::ui::showError(motivo, this);
        // The exception leaves beforeDelete before the row is removed; returning normally would
        // let the delete go on.
        throw vek::Abort();
    }
}

void AbreCadAtoSocietario()
{
    MostraMDI(AbreUnico<TfrmCadAtoSocietario>());
}

// --- detail window ---------------------------------------------------------------------

TfrmCadAtoSocietarioDet::TfrmCadAtoSocietarioDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    setObjectName(QStringLiteral("frmCadAtoSocietarioDet"));
    setWindowTitle(QStringLiteral("Cadastro de Processo do Ato Societário"));
    QuadroBase = 312;
    FechaAoGravar = true;

    sqlAtoSocietario = new vek::data::DataSet(*ConexaoBase, QStringLiteral("select * from AtoSocietario"), this);
    // The acts only feed the combo box; this window never edits them.
    sqlAtoSocietario->setReadOnly(true);
    srcAtoSocietario = new vek::data::DataSource(sqlAtoSocietario, this);

    cmbAtoSocietario = AdicionaCampo<vek::data::DBLookupComboBox>(QStringLiteral("cmbAtoSocietario"),
                                                                  QStringLiteral("Ato Societário"), QStringLiteral("ATOID"));
    // The combo shows ATODESCRICAO from the list, while the key ATOID goes into the process's own
    // ATOID column.
    cmbAtoSocietario->setListSource(srcAtoSocietario);
    cmbAtoSocietario->setKeyField(QStringLiteral("ATOID"));
    cmbAtoSocietario->setListField(QStringLiteral("ATODESCRICAO"));
    // The acts are listed before the window first shows, so that it opens as
    // wide as the longest.
    sqlAtoSocietario->open();
    edtNumProcesso = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtNumProcesso"), QStringLiteral("Número do Processo"),
                                                      QStringLiteral("ATSNUMPROCESSO"));
    edtData = AdicionaCampo<TKERVODBDateEdit>(QStringLiteral("edtData"), QStringLiteral("Data do Ato Societário"),
                                              QStringLiteral("ATSDATAPROCESSO"));
}

void TfrmCadAtoSocietarioDet::FormShow()
{
    // FormClose closes the list of acts, so a window shown again needs it opened here.
    sqlAtoSocietario->open();
}

void TfrmCadAtoSocietarioDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    if (d.state() == vek::data::DataSetState::Insert) {
        // Key and company are set only on an insert; an edited row keeps its own. This comes
        // before the checks, so a refused insert that is saved again asks for a key once more.
        d.fieldByName(QStringLiteral("ATSID")).setValue(NovoATSID(*d.connection()));
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
    }
    const TFaltaAtoSocietario falta = VerificaAtoSocietario(d.fieldByName(QStringLiteral("ATOID")).value(),
                                                            d.fieldByName(QStringLiteral("ATSNUMPROCESSO")).asString(),
                                                            d.fieldByName(QStringLiteral("ATSDATAPROCESSO")).asDate());
    if (!falta.Falta())
        return;
    // Campo is a column name, which leads to the control bound to it. The Abort below keeps the
    // caller from going on to the save.
    d.fieldByName(falta.Campo).focusControl();
    vek::ui::showError(falta.Mensagem, this);
    throw vek::Abort();
}

void TfrmCadAtoSocietarioDet::FormClose(AcaoFechamento &Acao)
{
    sqlAtoSocietario->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
