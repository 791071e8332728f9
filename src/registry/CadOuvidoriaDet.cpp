/*
 * Lets the user view, insert or edit one ombudsman record, and saves it together with its change
 * log. FormShow loads the lookup lists and start values, then CarregaPessoas fills the holder list
 * for one nature and switches the controls to the window's mode. Field changes come back through
 * CampoMudou, and the carregando_ flag keeps the code's own writes from starting another load.
 * VerificaGravacao checks first and writes afterwards: the log, the record and the other holders'
 * marks share one transaction. The static members of TfrmCadOuvidoria carry the holder, the list
 * row and the old values between this window and the register.
 */
#include "registry/CadOuvidoriaDet.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadOuvidoria.h"
#include "registry/CadPessoas.h"
#include "registry/RegrasOuvidoria.h"

#include <QAbstractButton>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cadouvidoriadet_detail {

// The dataset is created closed, on the shared ConexaoBase, and belongs to dono. It is read-only
// because these lists only feed the combos; the record itself is edited through Dados().
vek::data::DataSet *Lista(QObject *dono, const QString &sql)
{
    auto *d = new vek::data::DataSet(*ConexaoBase, sql, dono);
    d->setReadOnly(true);
    return d;
}

// The nome given here is the name FormShow later passes to RegistraCampo, so renaming a control
// means changing both places.
template <class C>
C *Controle(QWidget *pai, const char *nome, vek::data::DataSource *fonte, const char *campo)
{
    return vek::data::createBound<C>(pai, QLatin1String(nome), fonte, QLatin1String(campo));
}

// chave is the list column matched with the bound field, mostra the one the user reads. For
// positions they differ (cgoid and cgoDescricao); for states both are ufSigla.
void Lookup(vek::data::DBLookupComboBox *c, vek::data::DataSource *lista, const char *chave, const char *mostra)
{
    c->setList(lista, QLatin1String(chave), QLatin1String(mostra));
}

} // namespace cadouvidoriadet_detail

// Only builds and binds the controls. No list is opened here: that waits for FormShow, which runs
// when the record and the window's mode can be read.
TfrmCadOuvidoriaDet::TfrmCadOuvidoriaDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using namespace cadouvidoriadet_detail;
    using vek::data::DBEdit;
    using vek::data::DBLookupComboBox;
    setObjectName(QStringLiteral("frmCadOuvidoriaDet"));
    setWindowTitle(QStringLiteral("Cadastro de Ouvidorias "));
    FechaAoGravar = true;

    // The holder query gets its text later, from AbreListaPessoas or btnPessoaClick, because it
    // depends on the nature, the company and the month.
    qryPessoa = Lista(this, QString());
    qryCargos = Lista(this, QStringLiteral("select cgoid,cgoDescricao from cargosouvidoria order by cgoDescricao"));
    // The two state combos have a dataset and a source each, so opening or moving one list does
    // not disturb the other.
    sqlUFs = Lista(this, QStringLiteral("select ufSigla from ufs order by ufSigla "));
    sqlUFsPostal = Lista(this, QStringLiteral("select ufSigla from ufs order by ufSigla "));
    srcPessoa = new vek::data::DataSource(qryPessoa, this);
    srcCargos = new vek::data::DataSource(qryCargos, this);
    srcUFs = new vek::data::DataSource(sqlUFs, this);
    srcUFsPostal = new vek::data::DataSource(sqlUFsPostal, this);

    // Type and holder.
    dbrTipo = Controle<vek::data::DBRadioGroup>(pnlCampos, "dbrTipo", DataSource1, "Tipo");
    dbrTipo->setTitle(QStringLiteral(" Tipo de Ouvidor/Ouvidoria : "));
    dbrTipo->setItems({QStringLiteral("Própria"), QStringLiteral("Coletiva")});
    // The order matters: CarregaPessoas picks the button by position, 0 for "P" and 1 for "C", so
    // items and values must stay in step with it.
    dbrTipo->setValues({QStringLiteral("P"), QStringLiteral("C")});
    dbrTipo->setColumns(2);

    grbOuvidor = new QGroupBox(QStringLiteral(" Ouvidoria : "), pnlCampos);
    grbOuvidor->setObjectName(QStringLiteral("grbOuvidor"));
    dbcPessoas = Controle<DBLookupComboBox>(grbOuvidor, "dbcPessoas", DataSource1, "OpesID");
    Lookup(dbcPessoas, srcPessoa, "pesID", "PESRAZAOSOCIAL");
    dbcPessoas->setMinimumWidth(360);
    lblCpfCNPJ = new QLabel(QStringLiteral("CPF:"), grbOuvidor);
    lblCpfCNPJ->setObjectName(QStringLiteral("lblCpfCNPJ"));
    // Not bound to a field: CarregaPessoas fills it from the record, and MostraCPF from the holder
    // list once a person is chosen.
    edtCpfCnpj = new QLineEdit(grbOuvidor);
    edtCpfCnpj->setObjectName(QStringLiteral("edtCpfCnpj"));
    edtCpfCnpj->setReadOnly(true);
    AplicaCorEdicao(edtCpfCnpj, false);
    btnPessoa = new QPushButton(QStringLiteral("Cadastro de Pessoas"), grbOuvidor);
    btnPessoa->setObjectName(QStringLiteral("btnPessoa"));
    auto *layOuvidor = new QGridLayout(grbOuvidor);
    layOuvidor->addWidget(new QLabel(QStringLiteral("Nome:"), grbOuvidor), 0, 0);
    layOuvidor->addWidget(dbcPessoas, 0, 1, 1, 3);
    layOuvidor->addWidget(lblCpfCNPJ, 1, 0);
    layOuvidor->addWidget(edtCpfCnpj, 1, 1);
    layOuvidor->addWidget(btnPessoa, 1, 3);
    layOuvidor->setColumnStretch(2, 1);

    cbxAtual = Controle<vek::data::DBCheckBox>(pnlCampos, "cbxAtual", DataSource1, "ouvAtual");
    cbxAtual->setText(QStringLiteral("Atual"));

    // The process of the register.
    auto *pnlProcesso = new QGroupBox(pnlCampos);
    pnlProcesso->setObjectName(QStringLiteral("pnlProcesso"));
    // The three process labels are plain text filled by FormShow from the register's qryProcesso;
    // nothing in this window edits the process.
    lblNumProcesso = new QLabel(pnlProcesso);
    lblNumProcesso->setObjectName(QStringLiteral("lblNumProcesso"));
    lblDataProcesso = new QLabel(pnlProcesso);
    lblDataProcesso->setObjectName(QStringLiteral("lblDataProcesso"));
    lblCartaGabinete = new QLabel(pnlProcesso);
    lblCartaGabinete->setObjectName(QStringLiteral("lblCartaGabinete"));
    auto *layProcesso = new QGridLayout(pnlProcesso);
    layProcesso->addWidget(new QLabel(QStringLiteral("Número do Processo"), pnlProcesso), 0, 0);
    layProcesso->addWidget(new QLabel(QStringLiteral("Data do Reconhecimento"), pnlProcesso), 0, 1);
    layProcesso->addWidget(new QLabel(QStringLiteral("Carta Gabinete"), pnlProcesso), 0, 2);
    layProcesso->addWidget(lblNumProcesso, 1, 0);
    layProcesso->addWidget(lblDataProcesso, 1, 1);
    layProcesso->addWidget(lblCartaGabinete, 1, 2);

    // The access channels.
    PgcCanaisAcesso = new QTabWidget(pnlCampos);
    PgcCanaisAcesso->setObjectName(QStringLiteral("PgcCanaisAcesso"));
    // Each page is a group box, so a whole channel can be switched on or off at once. Only the
    // post box and address groups are kept as members, since FormShow and CarregaPessoas enable or
    // disable those two.
    auto pagina = [this](const char *nome, const QString &titulo) {
        auto *g = new QGroupBox(PgcCanaisAcesso);
        g->setObjectName(QLatin1String(nome));
        g->setFlat(true);
        PgcCanaisAcesso->addTab(g, titulo);
        return g;
    };
    grbCxPostal = pagina("grbCxPostal", QStringLiteral("Caixa Postal"));
    edtCxPostal = Controle<DBEdit>(grbCxPostal, "edtCxPostal", DataSource1, "cxPostal");
    edtCepCxPostal = Controle<DBEdit>(grbCxPostal, "edtCepCxPostal", DataSource1, "CepCxPostal");
    edtCidadeCxPostal = Controle<DBEdit>(grbCxPostal, "edtCidadeCxPostal", DataSource1, "CidadeCxPostal");
    cmbUFPostal = Controle<DBLookupComboBox>(grbCxPostal, "cmbUFPostal", DataSource1, "UFCxPostal");
    Lookup(cmbUFPostal, srcUFsPostal, "ufSigla", "ufSigla");
    auto *layCxPostal = new QFormLayout(grbCxPostal);
    layCxPostal->addRow(QStringLiteral("Número:"), edtCxPostal);
    layCxPostal->addRow(QStringLiteral("CEP:"), edtCepCxPostal);
    layCxPostal->addRow(QStringLiteral("Cidade:"), edtCidadeCxPostal);
    layCxPostal->addRow(QStringLiteral("UF:"), cmbUFPostal);

    grbEndereco = pagina("grbEndereco", QStringLiteral("Endereço"));
    edtEndereco = Controle<DBEdit>(grbEndereco, "edtEndereco", DataSource1, "Endereco");
    edtBairro = Controle<DBEdit>(grbEndereco, "edtBairro", DataSource1, "Bairro");
    edtCidade = Controle<DBEdit>(grbEndereco, "edtCidade", DataSource1, "Cidade");
    edtEmail = Controle<DBEdit>(grbEndereco, "edtEmail", DataSource1, "Email");
    cmbUF = Controle<DBLookupComboBox>(grbEndereco, "cmbUF", DataSource1, "UF");
    Lookup(cmbUF, srcUFs, "ufSigla", "ufSigla");
    edtFax = Controle<DBEdit>(grbEndereco, "edtFax", DataSource1, "Fax");
    edtCepEndereco = Controle<DBEdit>(grbEndereco, "edtCepEndereco", DataSource1, "CepEndereco");
    auto *layEndereco = new QFormLayout(grbEndereco);
    layEndereco->addRow(QStringLiteral("Endereço:"), edtEndereco);
    layEndereco->addRow(QStringLiteral("Bairro:"), edtBairro);
    layEndereco->addRow(QStringLiteral("Cidade:"), edtCidade);
    layEndereco->addRow(QStringLiteral("UF:"), cmbUF);
    layEndereco->addRow(QStringLiteral("CEP:"), edtCepEndereco);
    layEndereco->addRow(QStringLiteral("E-mail:"), edtEmail);
    layEndereco->addRow(QStringLiteral("Fax:"), edtFax);

    QGroupBox *grbSite = pagina("grbSite", QStringLiteral("Site"));
    edtSite = Controle<DBEdit>(grbSite, "edtSite", DataSource1, "Site");
    auto *laySite = new QFormLayout(grbSite);
    laySite->addRow(QStringLiteral("Site:"), edtSite);

    QGroupBox *grbTelefones = pagina("grbTelefones", QStringLiteral("Telefones"));
    auto *layTelefones = new QGridLayout(grbTelefones);
    layTelefones->addWidget(new QLabel(QStringLiteral("DDD"), grbTelefones), 0, 1);
    layTelefones->addWidget(new QLabel(QStringLiteral("Telefone"), grbTelefones), 0, 2);
    // The last two entries point at the member pointers themselves, so the loop below can create
    // each pair of edits and store them in the class.
    struct Linha {
        const char *ddd, *campoDDD, *tel, *campoTel, *marca;
        DBEdit **edtDDD, **edtTel;
    };
    const Linha linhas[] = {{"edtDDD1", "DDD1", "edtTel1", "Tel1", "(obrigatório)", &edtDDD1, &edtTel1},
                            {"edtDDD2", "DDD2", "edtTel2", "Tel2", "(opcional)", &edtDDD2, &edtTel2},
                            {"edtDDD3", "DDD3", "edtTel3", "Tel3", "(opcional)", &edtDDD3, &edtTel3}};
    // Row 0 holds the headings, so the telephones take rows 1 to 3. After the loop linha is 4, the
    // empty row that receives the stretch and keeps the others at the top.
    int linha = 1;
    for (const Linha &l : linhas) {
        *l.edtDDD = Controle<DBEdit>(grbTelefones, l.ddd, DataSource1, l.campoDDD);
        *l.edtTel = Controle<DBEdit>(grbTelefones, l.tel, DataSource1, l.campoTel);
        (*l.edtDDD)->setFixedWidth(60);
        // Sends the key presses of both edits through eventFilter, which lets only digits in.
        for (DBEdit *e : {*l.edtDDD, *l.edtTel})
            e->installEventFilter(this);
        layTelefones->addWidget(new QLabel(QStringLiteral("Telefone %1:").arg(linha), grbTelefones), linha, 0);
        layTelefones->addWidget(*l.edtDDD, linha, 1);
        layTelefones->addWidget(*l.edtTel, linha, 2);
        // marca holds an accented letter in UTF-8, so it needs fromUtf8; the control and field
        // names are plain ASCII and can pass through QLatin1String.
        layTelefones->addWidget(new QLabel(QString::fromUtf8(l.marca), grbTelefones), linha, 3);
        ++linha;
    }
    layTelefones->setRowStretch(linha, 1);

    // The position.
    auto *grbCargo = new QGroupBox(QStringLiteral(" Cargo (Área de Atuação) "), pnlCampos);
    grbCargo->setObjectName(QStringLiteral("grbCargo"));
    CmbCargosOuvidoria = Controle<DBLookupComboBox>(grbCargo, "CmbCargosOuvidoria", DataSource1, "CodCargo");
    Lookup(CmbCargosOuvidoria, srcCargos, "cgoid", "cgoDescricao");
    CbxAcumulaCargo = Controle<vek::data::DBCheckBox>(grbCargo, "CbxAcumulaCargo", DataSource1, "Cargo");
    CbxAcumulaCargo->setText(QStringLiteral("Acumula cargo"));
    auto *layCargo = new QHBoxLayout(grbCargo);
    layCargo->addWidget(CmbCargosOuvidoria, 1);
    layCargo->addWidget(CbxAcumulaCargo);

    auto *topo = new QHBoxLayout;
    topo->addWidget(dbrTipo, 1);
    topo->addWidget(cbxAtual);
    layCampos->addRow(topo);
    layCampos->addRow(grbOuvidor);
    layCampos->addRow(pnlProcesso);
    layCampos->addRow(PgcCanaisAcesso);
    layCampos->addRow(grbCargo);
    resize(560, 560);

    // A new choice in the holder combo has to refresh the unbound CPF/CNPJ box, which no data
    // source updates.
    vek::ui::connectGuarded(dbcPessoas, &DBLookupComboBox::keyValueChanged, this, [this] { dbcPessoasClick(); });
    vek::ui::connectGuarded(btnPessoa, &QPushButton::clicked, this, [this] { btnPessoaClick(); });
}

// Only Tipo matters here, compared without regard to case; a null field is ignored. TipoAlterado
// then decides whether the change came from the user or from a load.
void TfrmCadOuvidoriaDet::CampoMudou(vek::data::Field *campo)
{
    if (campo && campo->fieldName().compare(QLatin1String("Tipo"), Qt::CaseInsensitive) == 0)
        TipoAlterado();
}

// Skipped while editing, since CarregaPessoas would then write to the record, and without an open,
// non-empty dataset, since the nature is read from the current row.
void TfrmCadOuvidoriaDet::NavegadorClicado()
{
    if (!Editando() && Dados() && Dados()->isActive() && !Dados()->isEmpty())
        CarregaPessoas(Dados()->fieldByName(QStringLiteral("natureza")).asString());
}

// For an inserted record this key exists only once VerificaGravacao has assigned ouvID.
QVariant TfrmCadOuvidoriaDet::ChaveGravada() const
{
    return Dados()->fieldByName(QStringLiteral("ouvID")).value();
}

// The order counts: the lists are opened first, because the insert defaults read qryCargos, and
// the nature must be known before CarregaPessoas can load the holders.
void TfrmCadOuvidoriaDet::FormShow()
{
    vek::data::DataSet &d = *Dados();
    grbCxPostal->setEnabled(Editando());
    PgcCanaisAcesso->setCurrentIndex(0);
    // Closing before opening makes each show read the tables again, so positions or states changed
    // since the last one appear.
    for (vek::data::DataSet *lista : {sqlUFs, sqlUFsPostal, qryCargos}) {
        lista->close();
        lista->open();
    }

    // These are the column names of the tables, not the dataset's field names used for binding:
    // edtTel1 is bound to Tel1 but registered as ouvTel1. The CPF/CNPJ box and the position combo
    // belong to other tables than Ouvidorias.
    const QString ouv = QStringLiteral("Ouvidorias");
    RegistraCampo(QStringLiteral("edtDDD2"), ouv, QStringLiteral("ouvDDD2"), QString(), 0);
    RegistraCampo(QStringLiteral("edtDDD3"), ouv, QStringLiteral("ouvDDD3"), QString(), 0);
    RegistraCampo(QStringLiteral("edtTel2"), ouv, QStringLiteral("ouvTel2"), QString(), 0);
    RegistraCampo(QStringLiteral("edtTel3"), ouv, QStringLiteral("ouvTel3"), QString(), 0);
    RegistraCampo(QStringLiteral("edtDDD1"), ouv, QStringLiteral("ouvDDD1"), QString(), 0);
    RegistraCampo(QStringLiteral("edtTel1"), ouv, QStringLiteral("ouvTel1"), QString(), 0);
    RegistraCampo(QStringLiteral("edtEndereco"), ouv, QStringLiteral("ouvEnd"), QString(), 0);
    RegistraCampo(QStringLiteral("edtCepEndereco"), ouv, QStringLiteral("ouvCepEndereco"), QString(), 0);
    RegistraCampo(QStringLiteral("edtBairro"), ouv, QStringLiteral("ouvBairro"), QString(), 0);
    RegistraCampo(QStringLiteral("edtCidade"), ouv, QStringLiteral("ouvCidade"), QString(), 0);
    RegistraCampo(QStringLiteral("cmbUF"), ouv, QStringLiteral("ouvuf"), QString(), 0);
    RegistraCampo(QStringLiteral("edtEmail"), ouv, QStringLiteral("ouvEmail"), QString(), 0);
    RegistraCampo(QStringLiteral("edtCpfCnpj"), QStringLiteral("Pessoas"), QStringLiteral("pesCPFCGC"), QString(), 0);
    RegistraCampo(QStringLiteral("edtCxPostal"), ouv, QStringLiteral("ouvCxPostal"), QString(), 0);
    RegistraCampo(QStringLiteral("edtSite"), ouv, QStringLiteral("ouvSite"), QString(), 0);
    RegistraCampo(QStringLiteral("edtCepCxPostal"), ouv, QStringLiteral("ouvCepCxPostal"), QString(), 0);
    RegistraCampo(QStringLiteral("CmbCargosOuvidoria"), QStringLiteral("CargosOuvidoria"), QStringLiteral("cgoDescricao"),
                  QString(), 0);
    RegistraCampo(QStringLiteral("CbxAcumulaCargo"), ouv, QStringLiteral("ouvCargo"), QString(), 0);
    RegistraCampo(QStringLiteral("edtFax"), ouv, QStringLiteral("ouvfax"), QString(), 0);
    RegistraCampo(QStringLiteral("edtCidadeCxPostal"), ouv, QStringLiteral("ouvCidadeCxPostal"), QString(), 0);

    QString natureza;
    if (Inserindo()) {
        // Gives the "Acumula cargo" box a definite value, so a new record does not depend on the
        // user touching it.
        d.fieldByName(QStringLiteral("Cargo")).setAsBoolean(false);
        // A new record starts with natural persons, which CarregaPessoas turns into Tipo "P".
        natureza = QStringLiteral("F");
        // The first position by description is proposed; with no positions registered, CodCargo is
        // left unset.
        if (!qryCargos->isEmpty())
            d.fieldByName(QStringLiteral("CodCargo")).setValue(qryCargos->fieldByName(QStringLiteral("cgoid")).value());
    } else {
        natureza = d.fieldByName(QStringLiteral("natureza")).asString();
        // Only an existing record has a row to return to; an insert leaves the remembered position
        // as it was.
        TfrmCadOuvidoria::PosicaoCadastro = d.recNo();
    }
    // The record's own holder: none yet for a new one.
    TfrmCadOuvidoria::PesIdOuvidoria = d.fieldByName(QStringLiteral("OpesID")).asInteger();
    // Besides loading the list, this sets the type, the mark and the enabled state of the controls
    // for the current mode.
    CarregaPessoas(natureza);
    RegistraCampo(QStringLiteral("dbcPessoas"), QStringLiteral("pessoas"), QStringLiteral("PESRAZAOSOCIAL"),
                  QStringLiteral("Nome:"), 0);

    // The register's process.
    vek::data::DataSet *processo = frmCadOuvidoria ? frmCadOuvidoria->qryProcesso : nullptr;
    // The register window may not exist and the company may have no process; the labels are filled
    // only when there is an open row to read.
    if (processo && processo->isActive() && !processo->isEmpty()) {
        lblNumProcesso->setText(processo->fieldByName(QStringLiteral("prcNumProcesso")).asString());
        const QDate data = processo->fieldByName(QStringLiteral("prcDataProcesso")).asDate();
        lblDataProcesso->setText(data.isValid() ? vek::text::formatDate(QStringLiteral("dd/mm/yyyy"), data) : QString());
        lblCartaGabinete->setText(processo->fieldByName(QStringLiteral("prcCartaGabinete")).asString());
    }
}

// Selects the persons of one nature in one month for the company group, that is, every entCodigo
// with the same first five characters as EmpresaAtual. With EmpresaAtual "1234501", persons under
// "1234502" are listed too, as both begin with "12345". pesID 0 is left out.
void TfrmCadOuvidoriaDet::AbreListaPessoas(const QString &natureza, QDate mes)
{
    qryPessoa->close();
    // The text is set again on each call because btnPessoaClick may have replaced it with its
    // single-person query; the parameters must follow the new text and precede open().
    qryPessoa->setSql(QStringLiteral("select * from pessoas\n"
                                     "where substr(entCodigo, 1, 5) = :EntCodigo\n"
                                     "and mrfMesAno = :mrfMesAno\n"
                                     "and pesNatureza = :pesNatureza\n"
                                     "and pesID <> 0\n"
                                     "order by pesRazaoSocial"));
    DefineParametro(*qryPessoa, QStringLiteral("EntCodigo"), EmpresaAtual.left(5), vek::FieldType::String);
    DefineParametro(*qryPessoa, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    DefineParametro(*qryPessoa, QStringLiteral("pesNatureza"), natureza, vek::FieldType::String);
    qryPessoa->open();
    // Anything other than "F" is labelled as a legal person, matching the type chosen in
    // CarregaPessoas.
    const bool fisica = natureza == QLatin1String("F");
    lblCpfCNPJ->setText(fisica ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
}

// Called on show, when moving between records and when the user changes the type. In insert and
// edit mode it writes to the record, so it must not run while the dataset is only being viewed in
// the belief that it just loads a list.
void TfrmCadOuvidoriaDet::CarregaPessoas(const QString &natureza)
{
    vek::data::DataSet &d = *Dados();
    // Setting Tipo below comes back through CampoMudou to TipoAlterado, which would call this
    // method again. The flag stops that, and the rollback restores its former value on every exit,
    // exceptions included.
    const QScopedValueRollback<bool> carregando(carregando_, true);
    const bool inserindo = Inserindo();
    const bool editando = Editando();
    // Persons are stored per month. A new record takes holders from the current month, an existing
    // one from the month kept in peMrfmesano, where its own holder was registered.
    AbreListaPessoas(natureza, inserindo ? MesAnoAtual : d.fieldByName(QStringLiteral("peMrfmesano")).asDate());

    // The type follows the holder's nature in every mode.
    const int tipo = natureza == QLatin1String("F") ? 0 : 1;
    if (inserindo || editando) {
        // Nature "F" gives type 0 and "P"; "J" gives type 1 and "C". Outside insert and edit the
        // record cannot be written, so only the matching button is checked.
        d.fieldByName(QStringLiteral("Tipo")).setValue(tipo == 0 ? QStringLiteral("P") : QStringLiteral("C"));
    } else if (QAbstractButton *b = dbrTipo->button(tipo)) {
        b->setChecked(true);
    }
    if (inserindo) {
        d.fieldByName(QStringLiteral("ouvAtual")).setAsBoolean(true);
        if (!qryCargos->isEmpty())
            d.fieldByName(QStringLiteral("CodCargo")).setValue(qryCargos->fieldByName(QStringLiteral("cgoid")).value());
        // A new record has no holder until the user chooses one: a save
        // without it is refused, never stored under whoever sorts first.
        d.fieldByName(QStringLiteral("OpesID")).setValue(QVariant());
        // Empties the number left from an earlier choice, so it cannot appear beside an empty
        // holder.
        MostraCPF(QVariant());
    } else {
        // Taken from the record's own column, so it does not depend on the holder being in the
        // loaded list.
        edtCpfCnpj->setText(FormataCPFCNPJ(d.fieldByName(QStringLiteral("pesCPFCGC")).asString()));
    }

    // The holder and the type are chosen only when a record is inserted.
    dbrTipo->setReadOnly(!inserindo);
    dbrTipo->setEnabled(inserindo);
    grbOuvidor->setEnabled(inserindo);
    btnPessoa->setEnabled(inserindo);
    dbcPessoas->setReadOnly(!inserindo);
    dbcPessoas->setEnabled(inserindo);
    AplicaCorEdicao(dbcPessoas, inserindo);
    // The address and the mark, unlike the holder and the type, stay changeable when an existing
    // record is edited.
    grbEndereco->setEnabled(editando);
    cbxAtual->setEnabled(editando);
    if (inserindo) {
        AplicaCorEdicao(CmbCargosOuvidoria, true);
        for (QWidget *w : std::initializer_list<QWidget *>{edtDDD1, edtTel1, edtDDD2, edtTel2, edtDDD3, edtTel3,
                                                           edtEndereco, edtBairro, edtCidade, edtEmail, edtFax,
                                                           edtCepEndereco})
            AplicaCorEdicao(w, true);
    }
}

// Looks the number up in the rows qryPessoa holds at that moment, so the list must be loaded
// before the call. A null or invalid key clears the box.
void TfrmCadOuvidoriaDet::MostraCPF(const QVariant &pesID)
{
    const QString numero = pesID.isValid() && !pesID.isNull()
                               ? vek::sql::toText(qryPessoa->lookup(QStringLiteral("pesID"), pesID, QStringLiteral("pesCPFCGC")))
                               : QString();
    edtCpfCnpj->setText(FormataCPFCNPJ(numero));
}

// While viewing, the number comes from the record through CarregaPessoas, so a key change is acted
// on only during editing.
void TfrmCadOuvidoriaDet::dbcPessoasClick()
{
    if (Editando())
        MostraCPF(dbcPessoas->keyValue());
}

// Runs the mapping of CarregaPessoas backwards: "P" loads the "F" persons, any other type the "J"
// ones. The reload also clears the holder, because the earlier choice is not in the new list.
void TfrmCadOuvidoriaDet::TipoAlterado()
{
    if (carregando_ || !Inserindo())
        return;
    const QString tipo = Dados()->fieldByName(QStringLiteral("Tipo")).asString();
    CarregaPessoas(tipo == QLatin1String("P") ? QStringLiteral("F") : QStringLiteral("J"));
}

void TfrmCadOuvidoriaDet::btnPessoaClick()
{
    QString empresa;
    QDate mes;
    qint64 pesID = -1;
    // When no person is included, the holder, the list and the type stay untouched.
    if (!IncluiNovaPessoa(empresa, mes, pesID, QString()))
        return;
    // The dialog returns only the company, month and id, so the nature is read from the stored
    // person; the label and Tipo depend on it.
    const QString natureza = vek::sql::toText(ConexaoBase->scalar(
        QStringLiteral("SELECT pesNatureza FROM Pessoas WHERE entCodigo = :EntCodigo AND mrfMesAno = :mrfMesAno "
                       "AND pesID = :pesID"),
        {{QStringLiteral("EntCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}, {QStringLiteral("pesID"), pesID}}));
    // The holder list holds the new person alone, who becomes the holder.
    const QScopedValueRollback<bool> carregando(carregando_, true);
    // The flag set above is essential here: without it, writing Tipo would make TipoAlterado
    // reload the full list and clear the holder about to be set.
    vek::data::DataSet &d = *Dados();
    qryPessoa->close();
    // Takes the person with the highest id of that company and month. This text stays in place
    // until AbreListaPessoas sets its own.
    qryPessoa->setSql(QStringLiteral("select * from pessoas\n"
                                     "where entCodigo = :EntCodigo\n"
                                     "and mrfMesAno = :mrfMesAno\n"
                                     "order by pesid desc\n"
                                     "limit 1"));
    DefineParametro(*qryPessoa, QStringLiteral("EntCodigo"), empresa, vek::FieldType::String);
    DefineParametro(*qryPessoa, QStringLiteral("mrfMesAno"), mes, vek::FieldType::Date);
    qryPessoa->open();
    lblCpfCNPJ->setText(natureza == QLatin1String("F") ? QStringLiteral("CPF:") : QStringLiteral("CNPJ:"));
    d.fieldByName(QStringLiteral("Tipo")).setValue(natureza == QLatin1String("F") ? QStringLiteral("P")
                                                                                   : QStringLiteral("C"));
    d.fieldByName(QStringLiteral("OpesID")).setValue(pesID);
    // Works only after the reopen above, since the number is looked up in the list.
    MostraCPF(pesID);
    if (frmCadOuvidoria)
        TfrmCadOuvidoria::PosicaoCadastro = frmCadOuvidoria->sqlCadastro->recNo();
}

// Area codes and telephones take digits only (and backspace).
bool TfrmCadOuvidoriaDet::eventFilter(QObject *o, QEvent *e)
{
    // Returning true swallows the key before the edit sees it: "7" passes, "a" and "-" do not.
    // Backspace gives a control character and the arrows give no text, so both pass. The object is
    // not tested, so installing this filter on another control restricts it to digits as well.
    if (e->type() == QEvent::KeyPress) {
        const auto *k = static_cast<QKeyEvent *>(e);
        const QString t = k->text();
        if (!t.isEmpty() && t[0].isPrint() && (t[0] < QLatin1Char('0') || t[0] > QLatin1Char('9')))
            return true;
    }
    return TfrmNovoModelCadDetalhe::eventFilter(o, e);
}

// The checks throw EVekError before the transaction begins, so a refused save has written nothing
// and the user can correct the record.
void TfrmCadOuvidoriaDet::VerificaGravacao()
{
    if (!Editando())
        return;
    vek::data::DataSet &d = *Dados();
    // The dataset's own connection is used for the checks, the transaction and the log, so the
    // statements issued here share the one that post() writes through.
    vek::sql::Connection &conexao = *d.connection();
    const bool insercao = Inserindo();
    const QString falta = VerificaCanaisOuvidoria(LeDadosOuvidoria(d), insercao);
    if (!falta.isEmpty())
        throw EVekError(falta);

    // The combo, not OpesID, is the source of the holder; the field is set from it further down.
    const QVariant escolhido = dbcPessoas->keyValue();
    if (!escolhido.isValid() || escolhido.isNull()) {
        dbcPessoas->setFocus();
        throw EVekError(QStringLiteral("Escolha o Ouvidor/Ouvidoria."));
    }
    const qint64 pesID = escolhido.toLongLong();
    const QString cpf =
        vek::sql::toText(qryPessoa->lookup(QStringLiteral("pesID"), pesID, QStringLiteral("pesCPFCGC")));
    // Duplicates are sought by CPF/CNPJ, and only when the holder differs from the one remembered
    // in PesIdOuvidoria. Editing a record of holder 17 without changing it skips the search;
    // inserting holder 23 makes it.
    if (pesID != TfrmCadOuvidoria::PesIdOuvidoria && OuvidoriaJaCadastrada(conexao, EmpresaAtual, cpf))
        throw EVekError(MsgOuvidoriaDuplicada);

    // The log, the record and the other holders' marks go together or not at all.
    vek::sql::Transaction transacao(conexao);
    if (insercao) {
        // The key, month and company are fixed at insertion only; an edit leaves them alone.
        d.fieldByName(QStringLiteral("ouvID")).setValue(NovoOuvID(conexao, EmpresaAtual));
        d.fieldByName(QStringLiteral("Omrfmesano")).setAsDate(MesAnoAtual);
        d.fieldByName(QStringLiteral("OentCodigo")).setValue(EmpresaAtual);
        vek::data::DataSet *processo = frmCadOuvidoria ? frmCadOuvidoria->qryProcesso : nullptr;
        // Links the record to the company's process if the register has one loaded; otherwise
        // prcID is not set.
        if (processo && processo->isActive() && !processo->isEmpty())
            d.fieldByName(QStringLiteral("prcID")).setValue(processo->fieldByName(QStringLiteral("prcID")).value());
        // The same month the holder list was loaded with for an insert. CarregaPessoas uses it
        // later to find the holder again, together with the nature stored next.
        d.fieldByName(QStringLiteral("peMrfmesano")).setAsDate(MesAnoAtual);
        d.fieldByName(QStringLiteral("natureza")).setValue(qryPessoa->lookup(QStringLiteral("pesID"), pesID,
                                                                             QStringLiteral("pesNatureza")));
    }
    d.fieldByName(QStringLiteral("OpesID")).setValue(pesID);
    // Must come before post(): it returns at once when the dataset is no longer editing, and it
    // may need the record's old values.
    GravaHistorico();
    const vek::data::Field &atual = d.fieldByName(QStringLiteral("ouvAtual"));
    const bool marcado = atual.asBoolean();
    // Read before post(), while the value from before this save can still be told from the new
    // one. Unmarked before and marked now clears the other holders, as does a marked insert;
    // marked before and still marked changes nothing elsewhere.
    const bool marcadoAntes = vek::sql::toBool(atual.oldValue());
    d.post();
    // A record saved as the current one takes the mark from the other holders.
    if (marcado && (insercao || !marcadoAntes))
        TfrmCadOuvidoria::LimpaOutrasAtuais(pesID);
    transacao.commit();

    // Done only after the commit, so a failed save keeps the earlier holder and old values for the
    // next attempt.
    TfrmCadOuvidoria::PesIdOuvidoria = pesID;
    TfrmCadOuvidoria::ValoresAnteriores.reset();
}

void TfrmCadOuvidoriaDet::GravaHistorico()
{
    vek::data::DataSet &d = *Dados();
    // Without an edit in progress there is no change to log, and the field writes below would not
    // be possible.
    if (!d.isEditing())
        return;
    // The holder as chosen in the window, not the columns the record was read with.
    const QVariant pesID = dbcPessoas->keyValue();
    // Two columns are asked for, so the result is a list: the name at 0, the number at 1. If the
    // person is not found, value() yields an invalid variant instead of reading past the end.
    const QVariantList pessoa =
        qryPessoa->lookup(QStringLiteral("pesID"), pesID, QStringLiteral("pesRazaoSocial;pesCPFCGC")).toList();
    TDadosOuvidoria novos = LeDadosOuvidoria(d);
    novos.Nome = vek::sql::toText(pessoa.value(0));
    novos.CPF = vek::sql::toText(pessoa.value(1));
    // The record's name and number columns are brought in line with the chosen holder, so the
    // dataset and the log say the same.
    d.fieldByName(QStringLiteral("pesrazaosocial")).setValue(novos.Nome);
    d.fieldByName(QStringLiteral("pesCPFCGC")).setValue(novos.CPF);

    // Declared outside the block because antes points to it and is still used in the final call.
    // For an insert antes stays null, which tells the log that there are no previous values.
    QStringList anteriores;
    const QStringList *antes = nullptr;
    if (!Inserindo()) {
        // The values captured by the register before the edit come first; if there are none, the
        // old side is built from the dataset itself.
        anteriores = TfrmCadOuvidoria::ValoresAnteriores ? *TfrmCadOuvidoria::ValoresAnteriores
                                                        : ValoresHistoricoOuvidoria(LeDadosOuvidoria(d, true));
        antes = &anteriores;
    }
    GravaHistoricoOuvidoria(*d.connection(), EmpresaAtual, MesAnoAtual, antes, ValoresHistoricoOuvidoria(novos),
                            novos.Nome);
}

// The position list is released once the base class has handled the closing; FormShow opens it
// again at the next show.
void TfrmCadOuvidoriaDet::FormClose(AcaoFechamento &Acao)
{
    TfrmNovoModelCadDetalhe::FormClose(Acao);
    qryCargos->close();
}
