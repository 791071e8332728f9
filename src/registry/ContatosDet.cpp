/*
 * Edits one contact, that is a person, a contact type and a state, and writes it to the contatos
 * table itself. FormShow loads the lists for the current company and month and keeps the key the
 * row had, because the three editable values are also the columns that find the row. The choice of
 * a type drives the state box, and the choice of a person fills in the CPF. VerificaGravacao
 * checks, inserts or updates, and then closes the window with an Abort that keeps the caller from
 * going on to save the list's row.
 */
#include "registry/ContatosDet.h"

#include "frame/ColunasFixas.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/Vigencia.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/ui/Dialogs.h"
#include "registry/DMCad.h"


TfrmContatosDet::TfrmContatosDet(QWidget *owner) : TfrmDetalheCadastral(owner)
{
    setObjectName(QStringLiteral("frmContatosDet"));
    setWindowTitle(QStringLiteral("Cadastro de Contatos"));
    VerificacoesBase = false;

    qryTipoContato = Lista(QStringLiteral("select * from TiposContatos\nwhere ")
                           + CondicaoVigente(TCatalogoVigencia::TiposContatos, QString(), QStringLiteral(":MesAno"))
                           + QStringLiteral("\norder by tpcID "));
    srcTipoContato = Fonte(qryTipoContato);
    // Left without a statement here; FormShow sets the text and the parameters before opening it.
    qryPessoa = Lista(QString());
    srcPessoa = Fonte(qryPessoa);
    // An empty cursor on the table, to append the new contact.
    qryInsere = Lista(QStringLiteral("select * from contatos where 0 = 1"));
    // VerificaGravacao appends through this cursor, so it must accept writes although it never
    // returns a row.
    qryInsere->setReadOnly(false);

    cmbTipoContato = CaixaLista(QStringLiteral("cmbTipoContato"), QStringLiteral("Tipo Contato:"),
                                QStringLiteral("tpcID"), srcTipoContato, QStringLiteral("tpcID"),
                                QStringLiteral("tpcDescricao"));
    // As wide as the longest type, which the box shows whole.
    cmbTipoContato->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    cmbPessoa = CaixaLista(QStringLiteral("cmbPessoa"), QStringLiteral("Pessoa:"), QStringLiteral("PesID"), srcPessoa,
                           QStringLiteral("pesID"), QStringLiteral("pesRazaoSocial"));
    txtCPF = AdicionaCampo<TKERVODBCPFCNPJ>(QStringLiteral("txtCPF"), QStringLiteral("CPF:"), QStringLiteral("pesCPFCGC"));
    // The box is for display: its value comes from the person chosen, through cmbPessoaClick.
    txtCPF->SetMode(mCPF);
    txtCPF->setReadOnly(true);
    // The states valid in the month, as the registration window lists them.
    cmbUF = CaixaLista(QStringLiteral("cmbUF"), QStringLiteral("UF:"), QStringLiteral("ufSigla"),
                       dmCadastrais ? dmCadastrais->srcUF : nullptr, QStringLiteral("ufSigla"),
                       QStringLiteral("ufSigla"));

    vek::ui::connectGuarded(cmbTipoContato, &vek::data::DBLookupComboBox::keyValueChanged, this,
                            [this] { cmbTipoContatoClick(); });
    vek::ui::connectGuarded(cmbPessoa, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbPessoaClick(); });
}

void TfrmContatosDet::FormShow()
{
    // The state list belongs to the shared data module. If another window already has it open it
    // is used as it stands; otherwise it is opened here for the current month.
    if (dmCadastrais && !dmCadastrais->sqlUF->isActive()) {
        DefineParametro(*dmCadastrais->sqlUF, QStringLiteral("MesAnoReferencia"), MesAnoAtual, vek::FieldType::Date);
        dmCadastrais->sqlUF->open();
    }
    qryInsere->open();
    // Only persons of nature 'F' are offered, which is why the number beside them is handled as a
    // CPF.
    qryPessoa->setSql(QStringLiteral(" SELECT pesID, pesRazaoSocial,pesCPFCGC  FROM Pessoas  WHERE pesNatureza = 'F'"
                                     "   and  entCodigo = :entCodigo and mrfMesAno = :mrfMesAno order by pesRazaoSocial "));
    DefineParametro(*qryPessoa, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*qryPessoa, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    qryPessoa->open();
    DefineParametro(*qryTipoContato, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::Date);
    qryTipoContato->open();
    // The types are there now: the window widens to show the longest whole.
    layout()->activate();
    // The layout has just been recomputed with the filled type box, so the difference is the
    // missing width: a hint of 520 in a window of 460 gives 60.
    AlargaMoldura(this, sizeHint().width() - width());
    vek::data::DataSet &d = *Dados();
    // The key must be kept before cmbTipoContatoClick runs below, because that call can write
    // another state into the row and the update would then look for the wrong key.
    if (!Inserindo()) {
        ufAnterior_ = d.fieldByName(QStringLiteral("ufSigla")).value();
        tpcAnterior_ = d.fieldByName(QStringLiteral("tpcID")).value();
        pesAnterior_ = d.fieldByName(QStringLiteral("PesID")).value();
    }
    // Run once by hand so that the state box matches the type already in the row, without waiting
    // for the user to choose one.
    cmbTipoContatoClick();
    Habilita(txtCPF, false);
}

// False for a row without a type and also for a type not in the loaded list, since the failed
// lookup converts to 0.
bool TfrmContatosDet::UFObrigatoria(const QVariant &tipo) const
{
    return tipo.isValid()
           && qryTipoContato->lookup(QStringLiteral("tpcID"), tipo, QStringLiteral("tpcUFObrigatoria")).toInt() != 0;
}

void TfrmContatosDet::cmbTipoContatoClick()
{
    // Without an edit in progress the row must not be written, and the code below sets a field.
    if (!Editando())
        return;
    vek::data::DataSet &d = *Dados();
    const QVariant tipo = d.fieldByName(QStringLiteral("tpcID")).value();
    const bool comUF = UFObrigatoria(tipo);
    Habilita(cmbUF, comUF);
    // The state the row opened with is passed along for existing rows; for a new one ufAnterior_
    // was never filled and gives an empty text.
    d.fieldByName(QStringLiteral("ufSigla")).setValue(UFContato(comUF, Inserindo(), ufAnterior_.toString()));
}

void TfrmContatosDet::cmbPessoaClick()
{
    if (!Editando())
        return;
    vek::data::DataSet &d = *Dados();
    const QVariant pessoa = d.fieldByName(QStringLiteral("PesID")).value();
    // Copies the number into the list's row so that the bound CPF box shows it. It is not part of
    // what is written to contatos.
    d.fieldByName(QStringLiteral("pesCPFCGC"))
        .setValue(qryPessoa->lookup(QStringLiteral("pesID"), pessoa, QStringLiteral("pesCPFCGC")));
}

// Does the whole save. Every path leaves through an exception: a failed check and a finished save
// both throw Abort, and a database error is passed on.
void TfrmContatosDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    const QVariant tipo = d.fieldByName(QStringLiteral("tpcID")).value();
    const QVariant pessoa = d.fieldByName(QStringLiteral("PesID")).value();
    const QString uf = d.fieldByName(QStringLiteral("ufSigla")).asString();
    TFalhaCadastro falha = VerificaContato(tipo, pessoa);
    if (!falha.Falha()) {
        // A contact already there is named, before the database refuses its copy.
        std::optional<TChaveContato> anterior;
        // An existing contact sends its old key along, so the check for repeats is told which
        // stored row is the one being edited.
        if (!Inserindo())
            anterior = TChaveContato{pesAnterior_, tpcAnterior_, ufAnterior_.toString()};
        falha = VerificaContatoRepetido(*d.connection(), EmpresaAtual, MesAnoAtual, {pessoa, tipo, uf}, anterior,
                                        UFObrigatoria(tipo));
    }
    if (falha.Falha()) {
        // The failure carries the object name of the box at fault, so the names given in the
        // constructor must match those used by the rules.
        if (auto *c = findChild<QWidget *>(falha.Controle))
            c->setFocus();
        vek::ui::showInformation(falha.Mensagem, this);
        // Thrown before anything is written, so the user can correct the values and save again.
        throw vek::Abort();
    }
    if (Inserindo()) {
        qryInsere->append();
        qryInsere->fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        qryInsere->fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        qryInsere->fieldByName(QStringLiteral("pesID")).setValue(pessoa);
        qryInsere->fieldByName(QStringLiteral("tpcID")).setValue(tipo);
        qryInsere->fieldByName(QStringLiteral("ufSigla")).setValue(uf);
        try {
            qryInsere->post();
        } catch (...) {
            // Takes the cursor out of the pending insertion so that a second attempt can append
            // again, then lets the error reach the caller.
            qryInsere->cancel();
            throw;
        }
    } else {
        // The old key finds the row and the new values replace it in one statement: changing type
        // 3 to 4 sets tpcID to 4 where tpcID is 3.
        d.connection()->execute(
            QStringLiteral("update contatos set pesID = :pesID, tpcID = :tpcID, ufSigla = :ufSigla "
                           "where entCodigo = :entCodigo and mrfMesAno = :mrfMesAno and pesID = :pesAnterior "
                           "and tpcID = :tpcAnterior and ufSigla = :ufAnterior"),
            {{QStringLiteral("pesID"), pessoa},
             {QStringLiteral("tpcID"), tipo},
             {QStringLiteral("ufSigla"), uf},
             {QStringLiteral("entCodigo"), EmpresaAtual},
             {QStringLiteral("mrfMesAno"), MesAnoAtual},
             {QStringLiteral("pesAnterior"), pesAnterior_},
             {QStringLiteral("tpcAnterior"), tpcAnterior_},
             {QStringLiteral("ufAnterior"), ufAnterior_}});
    }
    // The contact is stored: the list's own row is left for the page to read
    // again, and closing has nothing left to ask.
    GuardaRegistro();
    accept();
    // Stops the caller after the window has been accepted, so the joined row of the list is not
    // posted as well.
    throw vek::Abort();
}
