/*
 * Keeps a company's occasional reinsurers in a list that is queried again after changes and a
 * detail window that edits one record. Insere and Edita run the inherited handlers and then
 * Recarrega, which requeries through DoChangeFilter and finds the record again by rseID; Exclui
 * first asks whether operations use the reinsurer. The month of incorporation is kept outside the
 * data-aware controls: MostraConstituicao copies it from the row to a plain line edit, and
 * VerificaGravacao parses it back. VerificaGravacao also assigns the key of a new row, which
 * ChaveGravada reads.
 */
#include "reinsurance/CadResseguradora.h"

#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/EditMask.h"
#include "platform/ui/Dialogs.h"
#include "reinsurance/RessegEventuaisRegras.h"

#include <QLineEdit>
#include <QToolButton>

namespace cadresseguradora_detail {
// Two digits, a slash and four digits, as in 03/2015; the underscore marks the places still empty.
const QString MascaraMesAno = QStringLiteral("!99/9999;1;_");
}

// --- the list ------------------------------------------------------------------------------------

TfrmCadResseguradora::TfrmCadResseguradora(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadResseguradora"));
    setWindowTitle(QStringLiteral("Cadastro de Resseguradoras Eventuais"));
    // The left join keeps reinsurers without a matching country in the list, with an empty
    // paisNome.
    sqlCadastro->setSql(QStringLiteral("SELECT R.*, P.paisNome FROM RessegEventuais R\n"
                                       "LEFT JOIN Paises P ON P.paisID = R.PaisID\n"
                                       "WHERE R.entCodigo = :entCodigo\n"
                                       "ORDER BY R.rseNome"));
    // Names the table to write to, since the query also brings a column from Paises.
    sqlCadastro->setUpdateTable(QStringLiteral("RessegEventuais"));
    sqlCadastro->setKeyFields(QStringLiteral("entCodigo;rseID"));
    fraFiltroCadastro->grdCadastro->SetColumns(
        {{QStringLiteral("rseNome"), QStringLiteral("Resseguradora")}, {QStringLiteral("paisNome"), QStringLiteral("País de Origem")}});
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadResseguradoraDet>();
    fraFiltroCadastro->SpeedButton1->hide();
    fraFiltroCadastro->SQLExclusao =
        QStringLiteral("DELETE FROM RessegEventuais WHERE entCodigo = :entCodigo AND rseID = :rseID");
    // The frame's buttons go to the private methods, which wrap the inherited handlers with the
    // reload and the check before deletion.
    fraFiltroCadastro->OnInsereClick = [this] { Insere(); };
    fraFiltroCadastro->OnEditaClick = [this] { Edita(); };
    fraFiltroCadastro->OnDeletaClick = [this] { Exclui(); };
    resize(520, 360);
}

void TfrmCadResseguradora::DoChangeFilter()
{
    // A pending edit is dropped, not saved, before the set is closed.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    // The parameter is set again between close and open, so a change of EmpresaAtual takes effect
    // at the next reload.
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    sqlCadastro->open();
    // This and the display format work on the fields of the opened result, so they follow open()
    // and are repeated at each reload.
    MarcaCamposObrigatorios(*sqlCadastro, 125);
    sqlCadastro->fieldByName(QStringLiteral("rsePatrimonioLiquido")).setDisplayFormat(QStringLiteral(",#0.00"));
}

// Reopening the set loses the current position, so the record is looked up again by its id. An
// invalid rseID skips the lookup.
void TfrmCadResseguradora::Recarrega(const QVariant &rseID)
{
    DoChangeFilter();
    if (rseID.isValid())
        sqlCadastro->locate(QStringLiteral("rseID"), rseID);
}

void TfrmCadResseguradora::Insere()
{
    // An empty optional means there is no new key to go to, and the list is left as it stands.
    const std::optional<QVariant> chave = fraFiltroCadastrobtnInsereClick();
    if (chave)
        Recarrega(*chave);
}

void TfrmCadResseguradora::Edita()
{
    if (sqlCadastro->isEmpty())
        return;
    // Read before the handler runs, because Recarrega closes the set and the id could no longer be
    // taken from the current row.
    const QVariant atual = sqlCadastro->fieldByName(QStringLiteral("rseID")).value();
    fraFiltroCadastrobtnEditaClick();
    Recarrega(atual);
}

void TfrmCadResseguradora::Exclui()
{
    // An empty list has no current row whose key could be checked or deleted.
    if (sqlCadastro->isEmpty())
        return;
    // Its rows in the month's operations would lose their name and leave the views.
    if (ResseguradoraEventualOperada(*ConexaoBase, sqlCadastro->fieldByName(QStringLiteral("entCodigo")).asString(),
                                     sqlCadastro->fieldByName(QStringLiteral("rseID")).asInteger())) {
        vek::ui::showWarning(QString::fromUtf8(MsgResseguradoraOperada), this);
        return;
    }
    fraFiltroCadastrobtnDeletaClick();
}

// --- the detail ----------------------------------------------------------------------------------

TfrmCadResseguradoraDet::TfrmCadResseguradoraDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using vek::data::DBLookupComboBox;
    setObjectName(QStringLiteral("frmCadResseguradoraDet"));
    setWindowTitle(QStringLiteral("Resseguradora Eventual"));
    FechaAoGravar = true;

    // Its query has a parameter, so it is only built here; FormShow supplies the value and opens
    // it.
    qryPaises = new vek::data::DataSet(*ConexaoBase, SqlPaisesSemBrasil(), this);
    qryPaises->setObjectName(QStringLiteral("qryPaises"));
    qryMoedas = new vek::data::DataSet(
        *ConexaoBase, QStringLiteral("SELECT * FROM Moedas WHERE moeContrEstr <> 0 ORDER BY moeOrdem"), this);
    qryMoedas->setObjectName(QStringLiteral("qryMoedas"));

    edtNome = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtNome"), QStringLiteral("Ressegurador:"),
                                               QStringLiteral("rseNome"));
    cmbPais = AdicionaCampo<DBLookupComboBox>(QStringLiteral("cmbPais"), QStringLiteral("País de Origem:"),
                                              QStringLiteral("PaisID"));
    cmbPais->setList(new vek::data::DataSource(qryPaises, this), QStringLiteral("paisID"), QStringLiteral("paisNome"));
    cmbMoeda = AdicionaCampo<DBLookupComboBox>(QStringLiteral("cmbMoeda"), QStringLiteral("Moeda do patrimônio líquido:"),
                                               QStringLiteral("moeCodigoPatrimonioLiquido"));
    cmbMoeda->setList(new vek::data::DataSource(qryMoedas, this), QStringLiteral("moeCodigo"),
                      QStringLiteral("moeDescricao"));
    edtPatrimonio = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtPatrimonio"), QStringLiteral("Patrimônio líquido:"),
                                                     QStringLiteral("rsePatrimonioLiquido"));
    // Not bound to the dataset: the column holds a full date while the user types only month and
    // year. The text therefore reaches the row only through VerificaGravacao.
    edtConstituicao = new QLineEdit(pnlCampos);
    edtConstituicao->setObjectName(QStringLiteral("edtConstituicao"));
    edtConstituicao->setInputMask(vek::data::EditMask(cadresseguradora_detail::MascaraMesAno).inputMask());
    edtConstituicao->setMaximumWidth(80);
    layCampos->addRow(QStringLiteral("Data de Constituição:"), edtConstituicao);
    edtGrupo = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("edtGrupo"), QStringLiteral("Grupo Empresarial:"),
                                                QStringLiteral("rseGrupoEmpresarial"));
    // The label column is left empty because the caption stands beside the box itself, set by
    // setText below.
    chkVinculo = AdicionaCampo<vek::data::DBCheckBox>(QStringLiteral("chkVinculo"), QString(),
                                                      QStringLiteral("rseVinculoAcionario"));
    chkVinculo->setText(QStringLiteral("Vínculo acionário"));
    resize(460, 300);
}

// Browsing shows each record's month of incorporation.
void TfrmCadResseguradoraDet::CampoMudou(vek::data::Field *)
{
    // While editing, the typed month is not in the row yet, and refreshing from the row at each
    // field change would overwrite it. The first two tests cover calls made while there is no
    // dataset or it is closed.
    if (Dados() && Dados()->isActive() && !Editando())
        MostraConstituicao();
}

void TfrmCadResseguradoraDet::FormShow()
{
    DefineParametro(*qryPaises, QStringLiteral("pais"), QString::fromLatin1(PaisExcluido), vek::FieldType::String);
    qryPaises->open();
    qryMoedas->open();
    // A new row has no month to show, so the edit stays empty.
    if (!Inserindo())
        MostraConstituicao();
}

void TfrmCadResseguradoraDet::MostraConstituicao()
{
    const QString texto = FormataMesAno(Dados()->fieldByName(QStringLiteral("rseConstituicao")).asDate());
    // Clearing matters when moving between records: otherwise the month of the previous one would
    // stay on screen.
    if (texto.isEmpty())
        edtConstituicao->clear();
    else
        edtConstituicao->setText(texto);
}

// Checks the month, then the name, and only then fills in the key of a new row, so a number is
// requested only for a record that passed.
void TfrmCadResseguradoraDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    std::optional<QDate> constituicao;
    try {
        // displayText() returns the text as shown, with the mask's blanks still in place, whereas
        // text() would strip them; LeMesAno gets that form.
        constituicao = LeMesAno(edtConstituicao->displayText());
    } catch (const EVekError &) {
        edtConstituicao->clear();
        edtConstituicao->setFocus();
        // Passes on the same exception with its message, after the unreadable text has been
        // cleared and the edit focused.
        throw;
    }
    if (constituicao)
        d.fieldByName(QStringLiteral("rseConstituicao")).setValue(*constituicao);
    // Trimmed first, so a name made only of spaces is refused too.
    if (d.fieldByName(QStringLiteral("rseNome")).asString().trimmed().isEmpty()) {
        edtNome->setFocus();
        throw EVekError(QString::fromUtf8(MsgNomeResseguradorVazio));
    }
    if (Inserindo()) {
        // The number is obtained for the current company, and together with entCodigo it forms the
        // row's key.
        d.fieldByName(QStringLiteral("rseID")).setValue(ProximoRseID(*ConexaoBase, EmpresaAtual));
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("trsCodigo")).setValue(QStringLiteral("E"));
        // The shareholding link stays as the box shows it.
        if (d.fieldByName(QStringLiteral("rseVinculoAcionario")).isNull())
            d.fieldByName(QStringLiteral("rseVinculoAcionario")).setValue(false);
    }
}

// For a new row this has a value only after VerificaGravacao has assigned rseID.
QVariant TfrmCadResseguradoraDet::ChaveGravada() const
{
    return Dados()->fieldByName(QStringLiteral("rseID")).value();
}

void AbreCadResseguradora()
{
    TfrmCadResseguradora *frm = nullptr;
    // Takes the pointer by reference and sets it; the lines below rely on it no longer being null.
    AbreFormulario(frm);
    frm->fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadResseguradoraDet>();
    MostraMDI(frm);
}
