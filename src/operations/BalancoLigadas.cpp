/*
 * Fills and checks one row of a balance-sheet list, either a related company or a share holding,
 * inside a detail window whose base class supplies the edited row through Dados(). Both windows
 * follow the same path: the constructor binds the boxes to DataSource1, FormShow remembers the
 * row's starting key and shows the derived texts, CampoMudou refreshes those texts when the key
 * changes, and VerificaGravacao refuses or completes the row before it is stored. The remembered
 * key is what lets an unchanged row pass the duplicate check, so FormShow has to run before a
 * save. Company and month come from the globals EmpresaAtual and MesAnoAtual, which the look-up
 * lists and the count queries share.
 */
#include "operations/BalancoLigadas.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrls.h"
#include "frame/KERVOEdits.h"
#include "operations/BalancoRegras.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoas.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The position here is also the position in cmbRelacionamento, because MostraRelacionamento uses
// indexOf as the combo index. What goes to the row is the text, not the position, so rewording an
// entry leaves rows saved with the old wording without a match. The extern declaration in the
// header gives this const external linkage.
const QStringList GrausRelacionamento = {QStringLiteral("Controladora"), QStringLiteral("Controlada"),
                                         QStringLiteral("Coligada"), QStringLiteral("Ligada")};

namespace balancoligadas_detail {

// The two parameters shared by the queries on a company's month. Callers append a third pair when
// they also look for a person or a share; the names must match the placeholders in the SQL.
vek::sql::Params Mes(const QString &empresa, QDate mes)
{
    return {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
}

// A grey box that shows what the window found; the user types nothing there.
QLineEdit *CaixaInformativa(QWidget *pai, const char *nome)
{
    // Read-only stops typing and NoFocus keeps the box out of the tab order, so the user moves
    // straight between the boxes that do take input.
    auto *e = new QLineEdit(pai);
    e->setObjectName(QLatin1String(nome));
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    AplicaCorEdicao(e, false);
    return e;
}

// Builds a data-bound box and adds it to the form with its label. The one name serves as both
// object name and field name, so renaming it changes the column the box reads and writes.
template <class C>
C *Campo(QWidget *pai, QFormLayout *layout, vek::data::DataSource *fonte, const char *nome, const QString &rotulo,
         int tamanho = 0)
{
    auto *c = new C(pai);
    c->setObjectName(QLatin1String(nome));
    c->setDataSource(fonte);
    c->setDataField(QLatin1String(nome));
    // The length limit compiles only for classes derived from DBEdit, so the template also accepts
    // controls that have no setMaxChars. A tamanho of 0, the default, sets no limit.
    if constexpr (std::is_base_of_v<vek::data::DBEdit, C>)
        if (tamanho > 0)
            c->setMaxChars(tamanho);
    layout->addRow(rotulo, c);
    return c;
}

} // namespace balancoligadas_detail

// Counts stored rows and does not leave out the row being edited. A caller must therefore ask only
// when the person has changed, or an edited row would find itself and be refused.
bool EmpresaLigadaCadastrada(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 pesID)
{
    vek::sql::Params p = balancoligadas_detail::Mes(empresa, mes);
    p << qMakePair(QStringLiteral("pesID"), QVariant(pesID));
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM EntidadesLigadas WHERE entCodigo = :entCodigo "
                                      "AND mrfMesAno = :mrfMesAno AND pesID = :pesID"),
                       p)
               .toInt()
        > 0;
}

// Same count for a share, with the same condition on the caller: an edited row that kept its code
// would count itself. The code is passed on exactly as received, without trimming or a change of
// case.
bool AcaoCadastrada(vek::sql::Connection &conexao, const QString &empresa, QDate mes, const QString &acCodigo)
{
    vek::sql::Params p = balancoligadas_detail::Mes(empresa, mes);
    p << qMakePair(QStringLiteral("acCodigo"), QVariant(acCodigo));
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM CarteirasAcoes WHERE entCodigo = :entCodigo "
                                      "AND mrfMesAno = :mrfMesAno AND acCodigo = :acCodigo"),
                       p)
               .toInt()
        > 0;
}

// Trimming and upper-casing come before the comparison, so a code typed in lower case or with
// spaces around it is recognised too. VerificaGravacao skips the duplicate query when this is
// true.
bool AcaoSemCodigo(const QString &acCodigo)
{
    return acCodigo.trimmed().toUpper() == QLatin1String("KERVO");
}

// MAX over no rows is NULL, which counts as 0 here, so an empty month gives 1. With 1, 2 and 7
// stored the result is 8: gaps are not filled. The number is computed but not reserved, so it
// holds only for the save that follows at once.
int ProximoCarSeq(vek::sql::Connection &conexao, const QString &empresa, QDate mes)
{
    return int(vek::sql::toInt(conexao.scalar(QStringLiteral("SELECT MAX(carSeq) FROM CarteirasAcoes "
                                                             "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                                              balancoligadas_detail::Mes(empresa, mes))))
        + 1;
}

// --- related company ---------------------------------------------------------------------

TfrmBalancoEmpLigDet::TfrmBalancoEmpLigDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using namespace balancoligadas_detail;
    setObjectName(QStringLiteral("frmBalancoEmpLigDet"));
    setWindowTitle(QStringLiteral("Empresas Ligadas"));
    QuadroBase = QuadroEmpresasLigadas;
    FechaAoGravar = true;

    // Only legal persons of the month are offered, and the row with pesID 0 is left out. The two
    // parameters have no value yet; AbrePessoas sets them before opening.
    sqlPessoas = new vek::data::DataSet(*ConexaoBase,
                                        QStringLiteral("SELECT pesID, pesCPFCGC, pesRazaoSocial FROM Pessoas "
                                                       "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                                       "AND pesNatureza = 'J' AND pesID <> 0 ORDER BY pesCPFCGC"),
                                        this);
    sqlPessoas->setReadOnly(true);
    // Declared before the list opens, so that the look-up shows the number masked.
    sqlPessoas->addField(QStringLiteral("pesCPFCGC"), vek::FieldType::String, 14).onGetText =
        [](vek::data::Field &f, bool exibicao) { return exibicao ? FormataCPFCNPJ(f.asString()) : f.asString(); };
    // The mask above applies to display only; asked for the plain value, the field still returns
    // the stored digits.
    srcPessoas = new vek::data::DataSource(sqlPessoas, this);

    pnlEntLig = new QWidget(pnlCampos);
    pnlEntLig->setObjectName(QStringLiteral("pnlEntLig"));
    auto *layEntLig = new QFormLayout(pnlEntLig);
    layEntLig->setContentsMargins(0, 0, 0, 0);
    cmbEntLigada = new vek::data::DBLookupComboBox(pnlEntLig);
    cmbEntLigada->setObjectName(QStringLiteral("cmbEntLigada"));
    cmbEntLigada->setListSource(srcPessoas);
    cmbEntLigada->setKeyField(QStringLiteral("pesID"));
    // The list shows two columns, but the value written to the row is the key, pesID.
    cmbEntLigada->setListField(QStringLiteral("pesCPFCGC;pesRazaoSocial"));
    cmbEntLigada->view()->setMinimumWidth(300);
    cmbEntLigada->setDataSource(DataSource1);
    cmbEntLigada->setDataField(QStringLiteral("pesID"));
    layEntLig->addRow(QStringLiteral("Empresa ligada"), cmbEntLigada);
    txtNomeEntLigada = CaixaInformativa(pnlEntLig, "txtNomeEntLigada");
    layEntLig->addRow(QStringLiteral("Nome"), txtNomeEntLigada);
    // This combo is not bound to the row. MostraRelacionamento loads it from entlGrauRel and
    // VerificaGravacao copies it back, so a change to one needs the matching change in the other.
    cmbRelacionamento = new QComboBox(pnlEntLig);
    cmbRelacionamento->setObjectName(QStringLiteral("cmbRelacionamento"));
    cmbRelacionamento->addItems(GrausRelacionamento);
    // Filling an empty QComboBox selects its first entry; -1 undoes that, so a relationship is not
    // preselected.
    cmbRelacionamento->setCurrentIndex(-1);
    layEntLig->addRow(QStringLiteral("Grau de relacionamento"), cmbRelacionamento);

    pnlValEntLig = new QWidget(pnlCampos);
    pnlValEntLig->setObjectName(QStringLiteral("pnlValEntLig"));
    auto *layValores = new QFormLayout(pnlValEntLig);
    layValores->setContentsMargins(0, 0, 0, 0);
    using vek::data::DBEdit;
    entlDireitos = Campo<DBEdit>(pnlValEntLig, layValores, DataSource1, "entlDireitos", QStringLiteral("Direitos:"), 10);
    entlObrigacoes =
        Campo<DBEdit>(pnlValEntLig, layValores, DataSource1, "entlObrigacoes", QStringLiteral("Obrigações:"), 10);
    entlReceitas = Campo<DBEdit>(pnlValEntLig, layValores, DataSource1, "entlReceitas", QStringLiteral("Receitas:"), 10);
    entlDespesas = Campo<DBEdit>(pnlValEntLig, layValores, DataSource1, "entlDespesas", QStringLiteral("Despesas:"), 10);
    entlTotal =
        Campo<DBEdit>(pnlValEntLig, layValores, DataSource1, "entlTotal", QStringLiteral("Total do investimento:"), 11);

    btnIncluiPessoa = new QPushButton(QStringLiteral("Incluir pessoa jurídica no cadastro"), pnlCampos);
    btnIncluiPessoa->setObjectName(QStringLiteral("btnIncluiPessoa"));
    layCampos->addRow(pnlEntLig);
    layCampos->addRow(pnlValEntLig);
    layCampos->addRow(btnIncluiPessoa);
    resize(460, 330);

    // Opened here, once the look-up is wired to its source, because FormShow tests whether this
    // list is empty to decide if the panels can be used.
    AbrePessoas();
    vek::ui::connectGuarded(btnIncluiPessoa, &QPushButton::clicked, this, [this] { btnIncluiPessoaClick(); });
}

// A null campo is taken as a change of the whole row and refreshes both the name and the
// relationship. A change of pesID refreshes the name alone, so a relationship already picked but
// not yet saved is not overwritten from the row. Changes to other fields are ignored.
void TfrmBalancoEmpLigDet::CampoMudou(vek::data::Field *campo)
{
    if (campo && campo->fieldName().compare(QLatin1String("pesID"), Qt::CaseInsensitive) != 0)
        return;
    MostraNome();
    if (!campo)
        MostraRelacionamento();
}

// Closing first makes the query run again with the current company and month. The constructor uses
// it for the first load and btnIncluiPessoaClick to bring in a person just stored.
void TfrmBalancoEmpLigDet::AbrePessoas()
{
    sqlPessoas->close();
    DefineParametro(*sqlPessoas, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlPessoas, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlPessoas->open();
}

// Takes the name from the loaded list of legal persons, not from the edited row, so sqlPessoas
// must be open. Without a row or a pesID the box is emptied.
void TfrmBalancoEmpLigDet::MostraNome()
{
    const QVariant pesID = Dados() ? Dados()->fieldByName(QStringLiteral("pesID")).value() : QVariant();
    txtNomeEntLigada->setText(
        pesID.isValid() ? vek::sql::toText(sqlPessoas->lookup(QStringLiteral("pesID"), pesID, QStringLiteral("pesRazaoSocial")))
                        : QString());
}

// The row's relationship when it is one of the four; otherwise the list keeps its choice.
void TfrmBalancoEmpLigDet::MostraRelacionamento()
{
    const QString grau = Dados() ? Dados()->fieldByName(QStringLiteral("entlGrauRel")).asString() : QString();
    if (GrausRelacionamento.contains(grau))
        cmbRelacionamento->setCurrentIndex(int(GrausRelacionamento.indexOf(grau)));
}

// HabilitaControles runs over the whole panel, which includes the name box, so the box's read-only
// colour is applied again afterwards. Without the last line it could look editable.
void TfrmBalancoEmpLigDet::HabilitaPaineis(bool habilita)
{
    HabilitaControles(pnlEntLig, habilita);
    HabilitaControles(pnlValEntLig, habilita);
    AplicaCorEdicao(txtNomeEntLigada, false);
}

// Prepares the window for the row at hand. The starting pesID must be taken before the user can
// change it, since VerificaGravacao compares against it.
void TfrmBalancoEmpLigDet::FormShow()
{
    vek::data::DataSet *d = Dados();
    pesIDInicial_ = d ? d->fieldByName(QStringLiteral("pesID")).value() : QVariant();
    if (d && d->state() == vek::data::DataSetState::Insert)
        txtNomeEntLigada->clear();
    else
        MostraNome();
    MostraRelacionamento();
    // When the row is only being viewed, the include button is switched off and the panels are
    // left as they are.
    if (!Editando()) {
        btnIncluiPessoa->setEnabled(false);
        return;
    }
    btnIncluiPessoa->setEnabled(true);
    // Without a legal person there is nothing to choose: only the include button.
    HabilitaPaineis(!sqlPessoas->isEmpty());
}

// Registers a new legal person and chooses it for the row in one step. Leaving the registration
// without storing changes nothing here.
void TfrmBalancoEmpLigDet::btnIncluiPessoaClick()
{
    if (!Editando())
        return;
    QString entCodigo;
    QDate mrfMesAno;
    qint64 pesID = -1;
    if (!IncluiNovaPessoa(entCodigo, mrfMesAno, pesID, QStringLiteral("J")))
        return;
    // The list in memory was read before the person existed, so it is read again before the
    // search. Since the query admits legal persons only, failing to find the new pesID means the
    // stored person is of another kind.
    AbrePessoas();
    if (!sqlPessoas->locate(QStringLiteral("pesID"), pesID)) {
        // A natural person was stored: it cannot be a related company.
        vek::ui::showInformation(QStringLiteral("A pessoa incluída não é uma pessoa jurídica e não pode ser "
                                                "escolhida como empresa ligada."),
                                 this);
        return;
    }
    // The panels may have been disabled because the list was empty. They are enabled before the
    // choice is made, as VerificaGravacao refuses the save while cmbEntLigada is disabled.
    HabilitaPaineis(true);
    // The value goes into the row's field, not the combo; the combo is bound to pesID and shows it
    // from there.
    Dados()->fieldByName(QStringLiteral("pesID")).setValue(pesID);
}

// Runs the checks in order: a list to choose from, a chosen person, then no duplicate. The first
// two show their own message and throw Abort; the duplicate throws an EVekError that carries its
// text. Either exception leaves before the row is accepted.
void TfrmBalancoEmpLigDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    // The disabled combo stands for an empty list of legal persons, as set by FormShow. It is
    // tested first so that the user is told to register a company instead of being asked to fill a
    // box that cannot be used.
    if (!cmbEntLigada->isEnabled()) {
        vek::ui::showError(QStringLiteral("Não há pessoa jurídica cadastrada neste mês. Inclua a empresa ligada no "
                                          "cadastro com o botão \"Incluir pessoa jurídica no cadastro\"."),
                           this);
        throw vek::Abort();
    }
    const QVariant pesID = d.fieldByName(QStringLiteral("pesID")).value();
    if (!pesID.isValid()) {
        cmbEntLigada->setFocus();
        vek::ui::showError(QStringLiteral("O campo \"Empresa ligada\" não foi preenchido."), this);
        throw vek::Abort();
    }
    // Company and month are written on a new row only; an edited row keeps the ones it was stored
    // with.
    if (d.state() == vek::data::DataSetState::Insert) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
    }
    d.fieldByName(QStringLiteral("entlGrauRel")).setValue(cmbRelacionamento->currentText());
    // A row opened with person 12 and saved with 12 skips the query, which would find the row
    // itself. Changed to 15, it is refused if 15 is already listed for the month. A new row starts
    // without a person, so its choice is checked.
    if (pesID != pesIDInicial_
        && EmpresaLigadaCadastrada(*ConexaoBase, EmpresaAtual, MesAnoAtual, vek::sql::toInt(pesID))) {
        cmbEntLigada->setFocus();
        throw EVekError(QStringLiteral("Esta empresa ligada já foi cadastrada"));
    }
}

// The look-up list is closed before the base class finishes the closing.
void TfrmBalancoEmpLigDet::FormClose(AcaoFechamento &Acao)
{
    sqlPessoas->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}

// --- share ---------------------------------------------------------------------------------

TfrmBalancoAcoesDet::TfrmBalancoAcoesDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using namespace balancoligadas_detail;
    setObjectName(QStringLiteral("frmBalancoAcoesDet"));
    setWindowTitle(QStringLiteral("Ação"));
    QuadroBase = QuadroCarteiraAcoes;
    FechaAoGravar = true;

    // Created without SQL, because the query and its month are set in FormShow. Until then the
    // dataset is inactive, a case MostraAcao allows for.
    sqlAcoes = new vek::data::DataSet(this);
    sqlAcoes->setConnection(ConexaoBase);
    sqlAcoes->setReadOnly(true);
    srcAcoes = new vek::data::DataSource(sqlAcoes, this);

    cmbAcoes = new vek::data::DBLookupComboBox(pnlCampos);
    cmbAcoes->setObjectName(QStringLiteral("cmbAcoes"));
    cmbAcoes->setListSource(srcAcoes);
    cmbAcoes->setKeyField(QStringLiteral("acCodigo"));
    // The name, exchange and paper type help to tell shares apart in the list; acCodigo alone is
    // stored in the row.
    cmbAcoes->setListField(QStringLiteral("acCodigo;acNomeFantasia;acBolsa;acEspPapel"));
    cmbAcoes->view()->setMinimumWidth(350);
    cmbAcoes->setDataSource(DataSource1);
    cmbAcoes->setDataField(QStringLiteral("acCodigo"));
    layCampos->addRow(QStringLiteral("Código"), cmbAcoes);
    txtBolsa = CaixaInformativa(pnlCampos, "txtBolsa");
    layCampos->addRow(QStringLiteral("Bolsa de referência"), txtBolsa);
    txtEmpresaAcao = CaixaInformativa(pnlCampos, "txtEmpresaAcao");
    layCampos->addRow(QStringLiteral("Empresa"), txtEmpresaAcao);

    grpEstDireito = new vek::data::DBRadioGroup(pnlCampos);
    grpEstDireito->setObjectName(QStringLiteral("grpEstDireito"));
    grpEstDireito->setTitle(QStringLiteral("Estado de direito"));
    grpEstDireito->setItems({QStringLiteral("Dividendos"), QStringLiteral("Bonificação"), QStringLiteral("Subscrição")});
    // Values pair with the captions above by position: Dividendos stores D, Bonificação B and
    // Subscrição S. Reordering one list without the other would change the meaning of stored rows.
    grpEstDireito->setValues({QStringLiteral("D"), QStringLiteral("B"), QStringLiteral("S")});
    grpEstDireito->setColumns(3);
    grpEstDireito->setDataSource(DataSource1);
    grpEstDireito->setDataField(QStringLiteral("carEstadoDireito"));
    layCampos->addRow(grpEstDireito);

    using vek::data::DBEdit;
    carQtdAcPossuidas =
        Campo<DBEdit>(pnlCampos, layCampos, DataSource1, "carQtdAcPossuidas", QStringLiteral("Quantidade possuída:"), 25);
    auto *grpCusto = new QGroupBox(QStringLiteral("Custo"), pnlCampos);
    grpCusto->setObjectName(QStringLiteral("grpCusto"));
    auto *layCusto = new QFormLayout(grpCusto);
    carCustoContabil = Campo<DBEdit>(grpCusto, layCusto, DataSource1, "carCustoContabil", QStringLiteral("Contábil"), 25);
    carCustoMedio = Campo<DBEdit>(grpCusto, layCusto, DataSource1, "carCustoMedio", QStringLiteral("Médio"), 25);
    layCampos->addRow(grpCusto);
    auto *grpCotacao = new QGroupBox(QStringLiteral("Cotação"), pnlCampos);
    grpCotacao->setObjectName(QStringLiteral("grpCotacao"));
    auto *layCotacao = new QFormLayout(grpCotacao);
    // No length is passed for the date, so the template leaves its limit unset.
    carDataCotMedia = Campo<TKERVODBDateEdit>(grpCotacao, layCotacao, DataSource1, "carDataCotMedia", QStringLiteral("Data"));
    carValorCotMedia = Campo<DBEdit>(grpCotacao, layCotacao, DataSource1, "carValorCotMedia", QStringLiteral("Valor"), 10);
    layCampos->addRow(grpCotacao);
    carValorMercado =
        Campo<DBEdit>(pnlCampos, layCampos, DataSource1, "carValorMercado", QStringLiteral("Valor de mercado:"), 10);
    carValorLucroPerda = Campo<DBEdit>(pnlCampos, layCampos, DataSource1, "carValorLucroPerda",
                                       QStringLiteral("Valor de Lucro/Perda:"), 10);
    resize(460, 470);
}

// Exchange and company name depend on the code alone, so only a change of acCodigo, or a null
// campo for the whole row, reads them again.
void TfrmBalancoAcoesDet::CampoMudou(vek::data::Field *campo)
{
    if (!campo || campo->fieldName().compare(QLatin1String("acCodigo"), Qt::CaseInsensitive) == 0)
        MostraAcao();
}

// The starting code is kept first for the duplicate check, then the list is opened, and only then
// is the share shown, because MostraAcao searches that list.
void TfrmBalancoAcoesDet::FormShow()
{
    vek::data::DataSet *d = Dados();
    acCodigoInicial_ = d ? d->fieldByName(QStringLiteral("acCodigo")).asString() : QString();
    // The shares in force in the month.
    sqlAcoes->setSql(QStringLiteral("SELECT trim(acCodigo) as acCodigo, acBolsa, acNomeFantasia, acEspPapel FROM Acoes "
                                    "WHERE (acDataInicio <= :MesRef) AND ((acDataFim IS NULL) OR (acDataFim > :MesRef)) "
                                    "ORDER BY acBolsa, acCodigo"));
    // One value serves both uses of :MesRef. The start date is inclusive and the end date
    // exclusive: with MesRef on 1 March, a share starting that day is listed and one ending that
    // day is not. A share without an end date stays listed.
    DefineParametro(*sqlAcoes, QStringLiteral("MesRef"), MesAnoAtual, vek::FieldType::Date);
    sqlAcoes->open();
    if (d && d->state() == vek::data::DataSetState::Insert) {
        txtBolsa->clear();
        txtEmpresaAcao->clear();
    } else {
        MostraAcao();
    }
}

// Shows the exchange and company name of the row's share, preferring the list of shares in force
// and falling back on columns of the row itself.
void TfrmBalancoAcoesDet::MostraAcao()
{
    vek::data::DataSet *d = Dados();
    const QString codigo = d ? d->fieldByName(QStringLiteral("acCodigo")).asString() : QString();
    // A change can arrive before FormShow has opened the list; the boxes are then cleared instead
    // of searching a closed dataset.
    if (codigo.isEmpty() || !sqlAcoes->isActive()) {
        txtBolsa->clear();
        txtEmpresaAcao->clear();
        return;
    }
    // A successful locate leaves the list on the matching record, and the two texts are read from
    // there. Case is ignored, so a stored code that differs only in case still matches.
    if (sqlAcoes->locate(QStringLiteral("acCodigo"), codigo, vek::data::LocateOption::CaseInsensitive)) {
        txtBolsa->setText(sqlAcoes->fieldByName(QStringLiteral("acBolsa")).asString());
        txtEmpresaAcao->setText(sqlAcoes->fieldByName(QStringLiteral("acNomeFantasia")).asString());
    } else {
        // A share no longer in force: what the list row read with it.
        vek::data::Field *bolsa = d->findField(QStringLiteral("acBolsa"));
        // findField is used because the row's dataset may lack these columns; a missing one gives
        // an empty box.
        vek::data::Field *nome = d->findField(QStringLiteral("acNomeFantasia"));
        txtBolsa->setText(bolsa ? bolsa->asString() : QString());
        txtEmpresaAcao->setText(nome ? nome->asString() : QString());
    }
}

// Checks the code, then completes the row with its company, month and number. The number comes
// last, so a refused row does not get a new one.
void TfrmBalancoAcoesDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    const QString codigo = d.fieldByName(QStringLiteral("acCodigo")).asString();
    // The query runs only for a changed code that may not repeat. Editing the quantity of a
    // holding keeps its code and skips it; switching from share A to share B is refused if B is
    // already in the month's portfolio.
    if (codigo != acCodigoInicial_ && !AcaoSemCodigo(codigo)
        && AcaoCadastrada(*ConexaoBase, EmpresaAtual, MesAnoAtual, codigo)) {
        cmbAcoes->setFocus();
        throw EVekError(QStringLiteral("Esta ação já foi cadastrada"));
    }
    // A new row left without a code equals its empty starting code, so it passes the duplicate
    // test above and is stopped here with the message about the missing code.
    if (codigo.isEmpty()) {
        cmbAcoes->setFocus();
        vek::ui::showError(QStringLiteral("O campo \"Código Ação\" não foi preenchido."), this);
        throw vek::Abort();
    }
    // An edited holding keeps its stored company and month; a new one receives the current ones.
    if (d.state() == vek::data::DataSetState::Insert) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
    }
    // Every post, an edit too, takes the next number of the month.
    d.fieldByName(QStringLiteral("carSeq")).setValue(ProximoCarSeq(*ConexaoBase, EmpresaAtual, MesAnoAtual));
}

// Closes the share list first; FormShow sets its SQL and opens it again at the next showing.
void TfrmBalancoAcoesDet::FormClose(AcaoFechamento &Acao)
{
    sqlAcoes->close();
    TfrmNovoModelCadDetalhe::FormClose(Acao);
}
