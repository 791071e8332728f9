/*
 * Shows and edits one person, and checks the row before it is stored. Most boxes are bound to
 * columns of the row; the type box is not, so MostraTipo() copies pesNatureza into it and
 * cmbTipoPessoaChange() writes the choice back. Kind and country decide which boxes can be used:
 * MostraTipo() handles the number and the mother's name, AjustaUF() and cmbPaisCloseUp() the
 * state. FormShow() opens the lookup lists before those methods run, and FormClose() closes them
 * again. On a save VerificaGravacao() checks for a duplicate number, gives a new row its key,
 * applies the field rules and drops a state outside Brazil; a refusal goes through Falha(), which
 * throws.
 */
#include "registry/CadPessoasDet.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "frame/Vigencia.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoas.h"
#include "registry/ChavesCadastrais.h"
#include "registry/RegrasPessoas.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

namespace cadpessoasdet_detail {

void Cor(QWidget *w, bool branco)
{
    AplicaCorEdicao(w, branco);
}

} // namespace cadpessoasdet_detail

using cadpessoasdet_detail::Cor;

TfrmCadPessoasDet::TfrmCadPessoasDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    setObjectName(QStringLiteral("frmCadPessoasDet"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas Físicas/Jurídicas"));
    FechaAoGravar = true;

    // Created without a statement because the states depend on the current month; FormShow()
    // supplies it.
    sqlUFs = new vek::data::DataSet(*ConexaoBase, QString(), this);
    sqlAtividades = new vek::data::DataSet(
        *ConexaoBase, QStringLiteral("SELECT aecCodigo, aecNome FROM AtividadesEconomicas ORDER BY aecNome"), this);
    sqlPaises = new vek::data::DataSet(*ConexaoBase, QStringLiteral("SELECT * FROM Paises ORDER BY paisOrdenacao"), this);
    // These lists only feed the lookup boxes and are never edited here.
    for (vek::data::DataSet *d : {sqlUFs, sqlAtividades, sqlPaises})
        d->setReadOnly(true);
    srcUFs = new vek::data::DataSource(sqlUFs, this);
    srcAtividades = new vek::data::DataSource(sqlAtividades, this);
    srcPaises = new vek::data::DataSource(sqlPaises, this);

    cmbTipoPessoa = new QComboBox(pnlCampos);
    cmbTipoPessoa->setObjectName(QStringLiteral("cmbTipoPessoa"));
    // Index 0 is "Jurídica" and 1 is "Física". MostraTipo() relies on these positions and
    // cmbTipoPessoaChange() on the first letters, so a new order or wording has to be followed in
    // both.
    cmbTipoPessoa->addItems({QStringLiteral("Jurídica"), QStringLiteral("Física")});
    // Adding items to an empty box selects the first one; -1 shows that no kind is known yet.
    cmbTipoPessoa->setCurrentIndex(-1);
    layCampos->addRow(QStringLiteral("Tipo:"), cmbTipoPessoa);
    // activated is not raised by setCurrentIndex(), so MostraTipo() can set the box without
    // clearing the number through cmbTipoPessoaChange().
    vek::ui::connectGuarded(cmbTipoPessoa, &QComboBox::activated, this, [this] { cmbTipoPessoaChange(); });

    txtCPFCGC = new TKERVODBCPFCNPJ(pnlCampos);
    txtCPFCGC->setObjectName(QStringLiteral("txtCPFCGC"));
    txtCPFCGC->setDataSource(DataSource1);
    txtCPFCGC->setDataField(QStringLiteral("pesCPFCGC"));
    txtCPFCGC->SetMode(mBoth); // until the type is known
    lblCPFCGC = new QLabel(QStringLiteral("CPF/CNPJ:"), pnlCampos);
    lblCPFCGC->setObjectName(QStringLiteral("lblCPFCGC"));
    layCampos->addRow(lblCPFCGC, txtCPFCGC);

    txtNome = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("txtNome"), QStringLiteral("Nome:"),
                                               QStringLiteral("pesRazaoSocial"));
    txtMae = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("txtMae"), QStringLiteral("Mãe:"),
                                              QStringLiteral("pesNomeMae"));
    cmbPais = AdicionaCampo<vek::data::DBLookupComboBox>(QStringLiteral("cmbPais"), QStringLiteral("País:"),
                                                         QStringLiteral("paisID"));
    cmbPais->setListSource(srcPaises);
    cmbPais->setKeyField(QStringLiteral("paisID"));
    cmbPais->setListField(QStringLiteral("paisNome"));
    cmbUF = AdicionaCampo<vek::data::DBLookupComboBox>(QStringLiteral("cmbUF"), QStringLiteral("UF:"),
                                                       QStringLiteral("ufSigla"));
    cmbUF->setListSource(srcUFs);
    cmbUF->setKeyField(QStringLiteral("ufSigla"));
    cmbUF->setListField(QStringLiteral("ufSigla"));
    pesEndereco = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesEndereco"), QStringLiteral("Endereço:"),
                                                   QStringLiteral("pesEndereco"));
    pesBairro = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesBairro"), QStringLiteral("Bairro:"),
                                                 QStringLiteral("pesBairro"));
    pesCidade = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesCidade"), QStringLiteral("Cidade:"),
                                                 QStringLiteral("pesCidade"));
    pesCEP = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesCEP"), QStringLiteral("Cep:"), QStringLiteral("pesCEP"));
    pesDDD = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesDDD"), QStringLiteral("DDD:"), QStringLiteral("pesDDD"));
    pesTel = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesTel"), QStringLiteral("Telefone:"),
                                              QStringLiteral("pesTel"));
    pesRamal = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesRamal"), QStringLiteral("Ramal:"),
                                                QStringLiteral("pesRamal"));
    pesFax = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("pesFax"), QStringLiteral("Fax:"), QStringLiteral("pesFax"));
    Pesemail = AdicionaCampo<vek::data::DBEdit>(QStringLiteral("Pesemail"), QStringLiteral("Email:"),
                                                QStringLiteral("pesEmail"));
    cmbAtividadeEconomica = AdicionaCampo<vek::data::DBLookupComboBox>(
        QStringLiteral("cmbAtividadeEconomica"), QStringLiteral("Atividade Econômica:"), QStringLiteral("aecCodigo"));
    cmbAtividadeEconomica->setListSource(srcAtividades);
    cmbAtividadeEconomica->setKeyField(QStringLiteral("aecCodigo"));
    cmbAtividadeEconomica->setListField(QStringLiteral("aecCodigo;aecNome"));
    txtAtivEcon = new QLineEdit(pnlCampos);
    txtAtivEcon->setObjectName(QStringLiteral("txtAtivEcon"));
    txtAtivEcon->setReadOnly(true);
    layCampos->addRow(QString(), txtAtivEcon);

    // Follows the country while the user edits; CampoMudou() leaves changes of paisID alone and
    // adjusts the state only for a whole row.
    vek::ui::connectGuarded(cmbPais, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbPaisCloseUp(); });
}

void TfrmCadPessoasDet::CampoMudou(vek::data::Field *campo)
{
    // A null field counts as a change of the whole row and refreshes everything. A change of
    // aecCodigo alone refreshes just the activity name, and one of pesNatureza just the type.
    if (!campo || campo->fieldName().compare(QLatin1String("aecCodigo"), Qt::CaseInsensitive) == 0)
        MostraAtividade();
    if (!campo || campo->fieldName().compare(QLatin1String("pesNatureza"), Qt::CaseInsensitive) == 0)
        MostraTipo();
    if (!campo && Editando())
        AjustaUF();
}

QVariant TfrmCadPessoasDet::ChaveGravada() const
{
    // For a new person this is the number VerificaGravacao() assigned, and it is what
    // IncluiNovaPessoa() hands to its caller.
    return Dados()->fieldByName(QStringLiteral("pesID")).value();
}

void TfrmCadPessoasDet::FormShow()
{
    // Only states in force in the current month are offered. The statement is set at each show, so
    // a change of month between two uses is picked up.
    sqlUFs->setSql(QStringLiteral("Select ufSigla From UFs WHERE ")
                   + CondicaoVigente(TCatalogoVigencia::UFs, QString(), QStringLiteral(":MesAno"))
                   + QStringLiteral(" Order By ufSigla"));
    DefineParametro(*sqlUFs, QStringLiteral("MesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlUFs->open();
    // Has to be open before MostraAtividade() below, which shows an empty name while this list is
    // closed.
    sqlAtividades->open();
    sqlPaises->open();
    RegistraCampo(QStringLiteral("cmbPais"), QStringLiteral("Paises"), QStringLiteral("paisNome"), QString(), 0);
    RegistraCampo(QStringLiteral("cmbUF"), QStringLiteral("UFS"), QStringLiteral("ufSigla"), QString(), 0);

    MostraTipo();
    if (!Editando()) {
        // The type box is not bound to the row and would stay usable in a window opened for
        // viewing, so it is locked by hand.
        cmbTipoPessoa->setEnabled(false);
        Cor(cmbTipoPessoa, false);
        cmbUF->setEnabled(false);
        Cor(cmbUF, false);
    }
    // Runs after the lock and cannot undo it: when not editing, both of its branches leave the
    // state box disabled.
    AjustaUF();
    MostraAtividade();
}

// The type box, the number's label and mode and the mother's name follow the kind.
void TfrmCadPessoasDet::MostraTipo()
{
    // Field changes can arrive while no row is open; there is nothing to show then.
    if (!Dados() || !Dados()->isActive())
        return;
    const QString natureza = Dados()->fieldByName(QStringLiteral("pesNatureza")).asString();
    const bool editando = Editando();
    if (natureza == QLatin1String("F")) {
        cmbTipoPessoa->setCurrentIndex(1);
        txtCPFCGC->SetMode(mCPF);
        lblCPFCGC->setText(QStringLiteral("CPF:"));
        txtMae->setEnabled(true);
        // While viewing, the box of a natural person stays enabled but read-only; for the other
        // kinds it is disabled.
        txtMae->setReadOnly(!editando);
        Cor(txtMae, editando);
    } else if (natureza == QLatin1String("J")) {
        cmbTipoPessoa->setCurrentIndex(0);
        txtCPFCGC->SetMode(mCNPJ);
        lblCPFCGC->setText(QStringLiteral("CNPJ:"));
        txtMae->setEnabled(false);
        txtMae->setReadOnly(true);
        Cor(txtMae, false);
    } else {
        // No kind stored yet, as in a new person: the type box is empty and the mother's name
        // locked, while the number keeps its label and mode.
        cmbTipoPessoa->setCurrentIndex(-1);
        txtMae->setEnabled(false);
        Cor(txtMae, false);
    }
}

// The state only applies in Brazil.
void TfrmCadPessoasDet::AjustaUF()
{
    if (!Dados() || !Dados()->isActive())
        return;
    const QVariant pais = Dados()->fieldByName(QStringLiteral("paisID")).value();
    // A row without a country counts as abroad.
    const bool brasil = pais.isValid() && pais.toInt() == PaisBrasil;
    const bool editando = Editando();
    if (brasil) {
        cmbUF->setEnabled(editando);
        Cor(cmbUF, editando);
        txtCPFCGC->setEnabled(true);
        Cor(txtCPFCGC, editando);
    } else {
        Cor(cmbUF, false);
        // Abroad, the box is disabled for a legal entity or when viewing. For a natural person
        // being edited only the colour changes here, and a state left in the row is removed by
        // VerificaGravacao().
        if (Dados()->fieldByName(QStringLiteral("pesNatureza")).asString() == QLatin1String("J") || !editando)
            cmbUF->setEnabled(false);
    }
}

void TfrmCadPessoasDet::cmbPaisCloseUp()
{
    // Takes the country from the box, which holds the choice just made, and applies the same test
    // as AjustaUF().
    const QVariant pais = cmbPais->keyValue();
    const bool brasil = pais.isValid() && pais.toInt() == PaisBrasil;
    cmbUF->setEnabled(brasil);
    Cor(cmbUF, brasil);
}

void TfrmCadPessoasDet::MostraAtividade()
{
    // Reached from field changes as well as from FormShow(), so the row or the list may still be
    // closed; the name is emptied instead of showing the previous person's.
    if (!Dados() || !Dados()->isActive() || !sqlAtividades->isActive()) {
        txtAtivEcon->clear();
        return;
    }
    const QVariant codigo = Dados()->fieldByName(QStringLiteral("aecCodigo")).value();
    // A code that is not in the list gives an invalid value from lookup(), which becomes an empty
    // text.
    txtAtivEcon->setText(codigo.isValid()
                             ? sqlAtividades->lookup(QStringLiteral("aecCodigo"), codigo, QStringLiteral("aecNome")).toString()
                             : QString());
}

void TfrmCadPessoasDet::cmbTipoPessoaChange()
{
    if (!Editando())
        return;
    vek::data::DataSet &d = *Dados();
    // "Jurídica" gives J and "Física" gives F; whatever is not J is stored as F.
    const QString letra = cmbTipoPessoa->currentText().left(1);
    d.fieldByName(QStringLiteral("pesNatureza")).setValue(letra == QLatin1String("J") ? QStringLiteral("J")
                                                                                     : QStringLiteral("F"));
    // MostraTipo() locks the mother's name for a legal entity, so the user could not remove an old
    // one afterwards.
    if (letra == QLatin1String("J"))
        d.fieldByName(QStringLiteral("pesNomeMae")).clear();
    // A number typed for the other kind no longer applies.
    d.fieldByName(QStringLiteral("pesCPFCGC")).clear();
    MostraTipo();
}

void TfrmCadPessoasDet::Falha(const QString &campo, const QString &mensagem, bool erro)
{
    // The type box is the one control not bound to its column.
    if (campo.compare(QLatin1String("pesNatureza"), Qt::CaseInsensitive) == 0)
        cmbTipoPessoa->setFocus();
    else
        Dados()->fieldByName(campo).focusControl();
    if (erro)
        vek::ui::showError(mensagem, this);
    else
        vek::ui::showWarning(mensagem, this);
    throw vek::Abort();
}

void TfrmCadPessoasDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    vek::data::Field &numero = d.fieldByName(QStringLiteral("pesCPFCGC"));
    // A number of blanks only becomes null, which skips the duplicate check below instead of
    // comparing blanks.
    if (numero.asString().trimmed().isEmpty())
        numero.clear();
    const bool inserindo = d.state() == vek::data::DataSetState::Insert;

    // The same number may not be given to two persons of the month, whether
    // the person is new or edited.
    if (!numero.isNull()) {
        // An edited person passes its own pesID, so that its unchanged number is not taken for
        // somebody else's. A new one has no pesID yet and passes -1.
        const qint64 proprio = inserindo ? -1 : d.fieldByName(QStringLiteral("pesID")).asInteger();
        // The key columns of a new row are filled in further down, so company and month come from
        // the current selection until then.
        const QString empresa = inserindo ? EmpresaAtual : d.fieldByName(QStringLiteral("entCodigo")).asString();
        const QDate mes = inserindo ? MesAnoAtual : d.fieldByName(QStringLiteral("mrfMesAno")).asDate();
        if (CPFCGCDuplicado(*d.connection(), empresa, mes, numero.asString(), proprio))
            Falha(QStringLiteral("pesCPFCGC"),
                  MensagemCPFCGCDuplicado(d.fieldByName(QStringLiteral("pesNatureza")).asString()), true);
    }
    // Comes after the duplicate check, so a refused number does not ask for a pesID. If the field
    // rules below refuse, the row is still an insert and the next attempt asks for a new one.
    if (inserindo) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        d.fieldByName(QStringLiteral("pesID")).setValue(NovoPesID(*d.connection(), EmpresaAtual, MesAnoAtual));
    }

    // The rules work on plain values, gathered here from the row, so they need neither the dataset
    // nor the window.
    TDadosPessoa p;
    auto texto = [&d](const char *nome) { return d.fieldByName(QLatin1String(nome)).asString(); };
    p.Natureza = texto("pesNatureza");
    p.CPFCGC = texto("pesCPFCGC");
    p.RazaoSocial = texto("pesRazaoSocial");
    p.NomeMae = texto("pesNomeMae");
    p.Endereco = texto("pesEndereco");
    p.Bairro = texto("pesBairro");
    p.Cidade = texto("pesCidade");
    p.CEP = texto("pesCEP");
    p.PaisID = d.fieldByName(QStringLiteral("paisID")).value();
    p.UFSigla = texto("ufSigla");
    p.DDD = texto("pesDDD");
    p.Tel = texto("pesTel");
    p.Ramal = texto("pesRamal");
    p.Fax = texto("pesFax");
    p.Email = texto("pesEmail");
    p.AecCodigo = texto("aecCodigo");
    p.TipoHabilitado = cmbTipoPessoa->isEnabled();
    // The result names one field and one message. It is shown as a warning, while the duplicate
    // number above is shown as an error.
    const TFaltaPessoa falta = VerificaDadosPessoa(p);
    if (falta.Falta())
        Falha(falta.Campo, falta.Mensagem, false);
    // Done last, so only a row that passed the checks is changed. A person with state SP who is
    // moved to another country is stored with no state.
    if (!p.PaisID.isValid() || p.PaisID.toInt() != PaisBrasil)
        d.fieldByName(QStringLiteral("ufSigla")).clear();
}

void TfrmCadPessoasDet::FormClose(AcaoFechamento &Acao)
{
    // The next FormShow() opens the lists again, with the month current at that time.
    sqlUFs->close();
    sqlAtividades->close();
    sqlPaises->close();
    // Back to accepting both kinds of number, because MostraTipo() leaves the mode alone for a
    // person without a kind and the last one's would remain.
    txtCPFCGC->SetMode(mBoth);
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
