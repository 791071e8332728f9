/*
 * Registers plans of two kinds, with one list window per kind and a detail form that both share.
 * The list reads the plans of the current company and of its kind, and passes that kind to each
 * detail it creates; this has to happen before the detail is shown, because its title, its plan
 * types and its checks depend on it. Choosing an event, a payment or an income in the detail runs
 * the plan rules over the record, which may change other fields and enable or disable controls.
 * Saving validates the record, numbers a new plan, looks for a duplicate and posts, the last three
 * in one transaction.
 */
#include "plans/CadPlanos.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "plans/CadPlanosFundos.h"
#include "plans/ControlesPlanos.h"
#include "plans/RegrasCadPlanos.h"
#include "plans/RegrasPlanos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>


// --- the list --------------------------------------------------------------------

TfrmCadPlanos::TfrmCadPlanos(int tipo, QWidget *owner) : TfrmNovoModelCad(owner), Tipo(TipoCadPlanos(tipo))
{
    // The kind is part of the name, as in frmCadPlanos1 and frmCadPlanos2, since both lists can be
    // open at once.
    setObjectName(QStringLiteral("frmCadPlanos%1").arg(tipo));
    setWindowTitle(QString::fromUtf8(Tipo.Titulo));
    ValidaQuadros = QString::fromLatin1(Tipo.Validar);
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;

    sqlCadastro->setSql(SqlCadPlanos());
    sqlCadastro->setUpdateTable(QStringLiteral("Planos"));
    sqlCadastro->setKeyFields(QStringLiteral("entCodigo;plnCodigo"));
    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("plnNumProc"), QStringLiteral("Nº do Processo ")},
                                                {QStringLiteral("tpbDescricao"), QStringLiteral("Tipo do Plano/Benefício")},
                                                {QStringLiteral("trgDescricao"), QStringLiteral("Regime")}});
    // The kind is in the condition as well, although company and plan code alone are the dataset's
    // key fields.
    LigaExclusaoPlano(*this, QStringLiteral("DELETE FROM PLANOS WHERE ENTCODIGO = :entCodigo AND PLNCODIGO = :plnCodigo "
                                            "AND TPCODIGO = :tpCodigo"));
    // The detail works on this window's kind, whatever other register is open.
    fraFiltroCadastro->ClasseDetalhe = [this](TfrmNovoModelCadDetalhe *&instancia) -> TfrmNovoModelCadDetalhe * {
        TfrmCadPlanosDet *janela = nullptr;
        AbreFormulario(janela);
        // FormShow reads TipoPlano once, at the first show with a dataset, so it has to be set
        // right after the window is created.
        janela->TipoPlano = Tipo.Tipo;
        // The caller's pointer is filled in as well as the result, and both name the same window.
        instancia = janela;
        return janela;
    };
    fraFiltroCadastro->OnInsereClick = [this] { InserePlano(*this); };
    fraFiltroCadastro->OnEditaClick = [this] { EditaPlano(*this); };
    resize(640, 400);
}

int TfrmCadPlanos::TipoPlano() const
{
    return Tipo.Tipo;
}

void TfrmCadPlanos::DoChangeFilter()
{
    // A record left in edit is dropped before the dataset closes, and the parameters are set while
    // it is closed, so the reopened list is that of the current company.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->close();
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlCadastro, QStringLiteral("tpCodigo"), Tipo.Tipo, vek::FieldType::Integer);
    sqlCadastro->open();
    // Runs after the open because the marks go on the dataset's fields; the quadro they come from
    // depends on the kind.
    MarcaCamposObrigatorios(*sqlCadastro, Tipo.Quadro);
}

void AbreCadPlanos()
{
    // The text key separates the windows of one class: "1" here and "2" below each have their own,
    // and calling again with the same key finds the window already open.
    MostraMDI(AbreUnico<TfrmCadPlanos>(QStringLiteral("1"), 1));
}

void AbreCadPlanosVidaInd()
{
    MostraMDI(AbreUnico<TfrmCadPlanos>(QStringLiteral("2"), 2));
}

// --- the detail --------------------------------------------------------------------

TfrmCadPlanosDet::TfrmCadPlanosDet(QWidget *owner) : TfrmNovoModelCadDetalhe(owner)
{
    using namespace controlesplanos;
    using vek::data::DBEdit;
    using vek::data::DBLookupComboBox;
    setObjectName(QStringLiteral("frmCadPlanosDet"));
    FechaAoGravar = true;

    auto *d = DataSource1;
    // Left closed here, since its query needs the month and the plan kind, which FormShow
    // supplies. The other lists take no parameters and are opened during construction.
    sqlTipos = new vek::data::DataSet(*ConexaoBase, SqlTiposPlanoBeneficio(), this);
    sqlTipos->setObjectName(QStringLiteral("sqlTipos"));
    sqlTipos->setReadOnly(true);
    auto *dtsTipos = new vek::data::DataSource(sqlTipos, this);
    // Gives a new, already open list of the biometric tables whose ttbid is grupo. The two
    // mortality groups that use 1 each call it, so they do not share a cursor; the female and male
    // combos of one group do.
    auto tabuas = [this](int grupo) {
        vek::data::DataSource *lista =
            Lista(this, QStringLiteral("SELECT tboid, ttbinome FROM TabuaBiometrica WHERE ttbid = %1 ORDER BY tboid").arg(grupo));
        lista->dataSet()->open();
        return lista;
    };

    txtNumeroProcesso = Controle<DBEdit>(pnlCampos, "txtNumeroProcesso", d, "plnNumProc");
    txtNumeroProcesso->setMaxChars(21);
    dbTipoPlano = Lookup(pnlCampos, "dbTipoPlano", d, "tpbSeq", dtsTipos, "tpbSeq", "tpbDescricao");
    layCampos->addRow(QStringLiteral("Processo:"), txtNumeroProcesso);
    layCampos->addRow(QStringLiteral("Tipo de Plano/Benefício:"), dbTipoPlano);

    pgcPaginas = new QTabWidget(pnlCampos);
    pgcPaginas->setObjectName(QStringLiteral("pgcPaginas"));
    layCampos->addRow(pgcPaginas);
    QWidget *caracteristicas = Pagina(pgcPaginas, "tabCaracteristicas", QStringLiteral("Características"));
    QWidget *paginaTabuas = Pagina(pgcPaginas, "tabTabuas", QStringLiteral("Tábuas"));

    // Opens a list of its own for the combo and binds it to campo in the plan record: the value of
    // the column chave is stored, while mostra is what the user reads.
    auto lookup = [&](QWidget *pai, const char *nome, const char *campo, const QString &sql, const char *chave,
                      const char *mostra) {
        vek::data::DataSource *lista = Lista(this, sql);
        lista->dataSet()->open();
        return Lookup(pai, nome, d, campo, lista, chave, mostra);
    };
    dbEvento = lookup(caracteristicas, "dbEvento", "Tpevid", QStringLiteral("SELECT Tpevid, tpevnome FROM TiposEventosPrev ORDER BY Tpevid"),
                      "Tpevid", "tpevnome");
    cbPagamentoBen = lookup(caracteristicas, "cbPagamentoBen", "tppgid",
                            QStringLiteral("SELECT tppgid, tppgnome FROM TiposPagamentos ORDER BY tppgid"), "tppgid", "tppgnome");
    cbRenda = lookup(caracteristicas, "cbRenda", "tprenid", QStringLiteral("SELECT tprenid, tprenome FROM TipoRenda ORDER BY tprenid"),
                     "tprenid", "tprenome");
    cbPlanos = lookup(caracteristicas, "cbPlanos", "tppsid",
                      QStringLiteral("SELECT tppsid, tppsnome FROM TiposPlanosSobrevivencia ORDER BY tppsid"), "tppsid", "tppsnome");
    cbCobertura = lookup(caracteristicas, "cbCobertura", "Tpcbid",
                         QStringLiteral("SELECT Tpcbid, tpcbnome FROM TiposCoberturas ORDER BY Tpcbid"), "Tpcbid", "tpcbnome");
    cbConjugacao = lookup(caracteristicas, "cbConjugacao", "tpcid",
                          QStringLiteral("SELECT tpcid, tpcnome FROM TiposPlanosConjugacao ORDER BY tpcid"), "tpcid", "tpcnome");
    cbDiferimento = lookup(caracteristicas, "cbDiferimento", "tpdid",
                           QStringLiteral("SELECT tpdid, tpdnome FROM TiposPlanosDiferimento ORDER BY tpdid"), "tpdid", "tpdnome");
    cbRegime = lookup(caracteristicas, "cbRegime", "trgCodigo",
                      QStringLiteral("SELECT trgCodigo, trgDescricao FROM TiposRegimes ORDER BY trgCodigo"), "trgCodigo",
                      "trgDescricao");
    dbTaxaJuros = Controle<DBEdit>(caracteristicas, "dbTaxaJuros", d, "plnTaxaJuros");
    DbCarregamento = Controle<DBEdit>(caracteristicas, "DbCarregamento", d, "pnlCarregamento");
    rgSituacao = Controle<vek::data::DBRadioGroup>(caracteristicas, "rgSituacao", d, "plnAtivo");
    rgSituacao->setTitle(QStringLiteral("Situação:"));
    rgSituacao->setItems({QStringLiteral("Ativo"), QStringLiteral("Inativo")});
    // Values pair with items by position: "Ativo" stores A and "Inativo" stores I. Reordering one
    // list alone would change what the stored letters mean; the same holds for the other radio
    // groups.
    rgSituacao->setValues({QStringLiteral("A"), QStringLiteral("I")});
    rgSituacao->setColumns(2);
    pnlComercializacao = Controle<vek::data::DBRadioGroup>(caracteristicas, "pnlComercializacao", d, "plnSituPlano");
    pnlComercializacao->setTitle(QStringLiteral("Comercialização"));
    pnlComercializacao->setItems({QStringLiteral("Novo"), QStringLiteral("Bloqueado")});
    pnlComercializacao->setValues({QStringLiteral("N"), QStringLiteral("B")});
    pnlComercializacao->setColumns(2);
    auto *layCarac = new QFormLayout(caracteristicas);
    layCarac->addRow(QStringLiteral("Evento:"), dbEvento);
    layCarac->addRow(QStringLiteral("Pagamento de Benefícios:"), cbPagamentoBen);
    layCarac->addRow(QStringLiteral("Renda:"), cbRenda);
    layCarac->addRow(QStringLiteral("Planos:"), cbPlanos);
    layCarac->addRow(QStringLiteral("Cobertura:"), cbCobertura);
    layCarac->addRow(QStringLiteral("Conjugação:"), cbConjugacao);
    layCarac->addRow(QStringLiteral("Diferimento:"), cbDiferimento);
    layCarac->addRow(QStringLiteral("Regime Financeiro:"), cbRegime);
    layCarac->addRow(QStringLiteral("Taxa de Juros(%):"), dbTaxaJuros);
    layCarac->addRow(QStringLiteral("Carregamento Máximo(%):"), DbCarregamento);
    layCarac->addRow(rgSituacao);
    layCarac->addRow(pnlComercializacao);

    // The biometric tables, by group.
    auto *layTabuas = new QVBoxLayout(paginaTabuas);
    // Walks combos and destinos in step, storing each new combo in the member its entry points to.
    // Nothing checks the lengths, so destinos needs at least as many entries as combos.
    auto grupo = [&](const QString &titulo, std::initializer_list<std::pair<const char *, const char *>> combos,
                     vek::data::DataSource *lista, std::initializer_list<DBLookupComboBox **> destinos) {
        auto *g = new QGroupBox(titulo, paginaTabuas);
        auto *lay = new QFormLayout(g);
        auto destino = destinos.begin();
        // Only a pair gets captions, by position: cbgeralFem comes with i = 0 and is labelled
        // "Feminino:", cbgeralMasc with i = 1 and is labelled "Masculino:". The female combo
        // therefore has to come first. A lone combo such as cbMortInv gets an empty caption under
        // its group title.
        const bool dois = combos.size() > 1;
        int i = 0;
        for (const auto &[nome, campo] : combos) {
            **destino = Lookup(g, nome, d, campo, lista, "tboid", "ttbinome");
            lay->addRow(dois ? (i++ == 0 ? QStringLiteral("Feminino:") : QStringLiteral("Masculino:")) : QString(), **destino);
            ++destino;
        }
        layTabuas->addWidget(g);
    };
    grupo(QStringLiteral("Mortalidade Geral"), {{"cbgeralFem", "tboidMortFem"}, {"cbgeralMasc", "tboidMortMasc"}}, tabuas(1),
          {&cbgeralFem, &cbgeralMasc});
    grupo(QStringLiteral("Mortalidade Beneficiário:"), {{"cbMortFem", "tboidBenFem"}, {"cbMortMasc", "tboidBenMasc"}},
          tabuas(1), {&cbMortFem, &cbMortMasc});
    grupo(QStringLiteral("Mortalidade Inválidos:"), {{"cbMortInv", "tboidMortInv"}}, tabuas(2), {&cbMortInv});
    grupo(QStringLiteral("Entrada em Invalidez:"), {{"cbEntrInv", "tboidEntrInv"}}, tabuas(3), {&cbEntrInv});
    rgSecessao = Controle<vek::data::DBRadioGroup>(paginaTabuas, "rgSecessao", d, "pnltabsecessao");
    rgSecessao->setTitle(QStringLiteral("Tábua de Secessão:"));
    rgSecessao->setItems({QStringLiteral("Sim"), QStringLiteral("Não")});
    // This column stores whole words, not single letters as the two groups of the other page do.
    rgSecessao->setValues({QStringLiteral("Verdadeiro"), QStringLiteral("Falso")});
    rgSecessao->setColumns(2);
    layTabuas->addWidget(rgSecessao);
    layTabuas->addStretch();

    // The controls that the plan rules may enable or disable, by field. Aplica silently passes
    // over a field that is not listed here, so a new rule on another field needs its entry.
    const std::pair<const char *, QWidget *> regras[] = {
        {"Tpcbid", cbCobertura},        {"tpdid", cbDiferimento},      {"tppsid", cbPlanos},
        {"tprenid", cbRenda},           {"tboidMortFem", cbgeralFem}, {"tboidMortMasc", cbgeralMasc},
        {"tboidBenFem", cbMortFem},     {"tboidBenMasc", cbMortMasc}, {"tboidMortInv", cbMortInv},
        {"tboidEntrInv", cbEntrInv}};
    // Keys are put in lower case because the field names mix cases: "Tpcbid" is kept as "tpcbid",
    // and Aplica lowers the name in the same way before looking it up.
    for (const auto &[campo, controle] : regras)
        controlesRegras_.insert(QString::fromLatin1(campo).toLower(), controle);

    RegistraCampo(QStringLiteral("cbDiferimento"), QStringLiteral("planos"), QStringLiteral("tpdid"),
                  QStringLiteral("Diferimento:"), 0);
    RegistraCampo(QStringLiteral("cbConjugacao"), QStringLiteral("planos"), QStringLiteral("tpcid"),
                  QStringLiteral("Conjugação:"), 0);

    const std::pair<DBLookupComboBox *, void (TfrmCadPlanosDet::*)()> cliques[] = {
        {dbEvento, &TfrmCadPlanosDet::dbEventoClick},
        {cbPagamentoBen, &TfrmCadPlanosDet::cbPagamentoBenClick},
        {cbRenda, &TfrmCadPlanosDet::cbRendaClick}};
    // An exception must not escape from a Qt slot, so the handler runs inside runGuarded. The init
    // capture keeps a copy of the member pointer, which is still needed long after the loop has
    // ended.
    for (const auto &[combo, clique] : cliques)
        connect(combo, &DBLookupComboBox::keyValueChanged, this,
                [this, clique = clique](const QVariant &) { vek::ui::runGuarded([this, clique] { (this->*clique)(); }, this); });
    resize(560, 600);
}

void TfrmCadPlanosDet::FormShow()
{
    // The preparation runs once, so a later show does not write the initial values over what the
    // user typed. A show without a dataset does not count, and the next one tries again.
    if (!Dados() || mostrado_)
        return;
    mostrado_ = true;
    const TTipoCadPlanos &tipo = TipoCadPlanos(TipoPlano);
    setWindowTitle(QString::fromUtf8(tipo.Titulo));
    // Closed first so that the list is read anew with the month and the kind set below.
    sqlTipos->close();
    DefineParametro(*sqlTipos, QStringLiteral("mes"), MesAnoAtual, vek::FieldType::Date);
    DefineParametro(*sqlTipos, QStringLiteral("tpCodigo"), tipo.Tipo, vek::FieldType::Integer);
    sqlTipos->open();
    pnlComercializacao->setVisible(tipo.Comercializacao);
    // The kind decides whether the group is seen at all; PrevidenciaBloqueada together with
    // editing decides whether it can be changed.
    pnlComercializacao->setEnabled(PrevidenciaBloqueada && Editando());

    // The initial values go through the fields, so the bound controls show them as if they had
    // been entered.
    if (Inserindo()) {
        const QVariantHash novos = ValoresNovoPlano();
        for (auto it = novos.begin(); it != novos.end(); ++it)
            Dados()->fieldByName(it.key()).setValue(it.value());
    }
    // Brings the controls into line with the stored plan before the user touches a combo.
    if (Editando())
        Aplica(int(TGatilhoPlano::Exibicao));
}

// Runs the plan rules for one trigger and carries their result to the record and the controls.
// gatilho is a TGatilhoPlano passed as int, so it has to be one of that type's values. The rules
// see a copy of four fields and the state, never the dataset or the widgets.
void TfrmCadPlanosDet::Aplica(int gatilho)
{
    vek::data::DataSet *d = Dados();
    if (!d)
        return;
    QVariantHash valores;
    for (const char *c : {"Tpevid", "tppgid", "tprenid", "tpdid"})
        valores.insert(QLatin1String(c), d->fieldByName(QLatin1String(c)).value());
    // Inserting is tested first, so it wins over editing if both hold; with neither, the plan is
    // merely being viewed.
    const TEstadoPlano estado =
        Inserindo() ? TEstadoPlano::Inserindo : (Editando() ? TEstadoPlano::Editando : TEstadoPlano::Vendo);
    const TEfeitoRegras efeito = AjustaPlano(TGatilhoPlano(gatilho), estado, valores);
    // An invalid QVariant among the changes means that the field is to be emptied, which is why it
    // goes to clear instead of setValue. Fields the rules do not mention keep their value.
    for (auto it = efeito.Alterados.begin(); it != efeito.Alterados.end(); ++it) {
        vek::data::Field &f = d->fieldByName(it.key());
        if (it.value().isValid())
            f.setValue(it.value());
        else
            f.clear();
    }
    for (auto it = efeito.Habilitados.begin(); it != efeito.Habilitados.end(); ++it)
        if (QWidget *c = controlesRegras_.value(it.key().toLower())) {
            c->setEnabled(it.value());
            // The colour follows the enabled state, so the two have to be set together.
            AplicaCorEdicao(c, it.value());
        }
}

// This handler and the two after it differ only in the trigger they pass. Aplica reads the values
// from the record, so the chosen key has to be in its field by the time the signal arrives.
void TfrmCadPlanosDet::dbEventoClick()
{
    Aplica(int(TGatilhoPlano::Evento));
}

void TfrmCadPlanosDet::cbPagamentoBenClick()
{
    Aplica(int(TGatilhoPlano::Pagamento));
}

void TfrmCadPlanosDet::cbRendaClick()
{
    Aplica(int(TGatilhoPlano::Renda));
}

// Stops at the first failure, with the focus placed before the exception is thrown. Validation
// comes ahead of the transaction, so a plan refused for its values takes no plan code.
void TfrmCadPlanosDet::VerificaGravacao()
{
    vek::data::DataSet &d = *Dados();
    auto valor = [&d](const char *c) { return d.fieldByName(QLatin1String(c)).value(); };
    auto texto = [&d](const char *c) { return d.fieldByName(QLatin1String(c)).asString(); };
    const TTipoCadPlanos &tipo = TipoCadPlanos(TipoPlano);
    // The values are matched by position: interest rate, loading, plan type, process number,
    // situation. Changing the order here would check one field by another's rule.
    TFalhaPlano falha = VerificaCadPlano(
        tipo, {valor("plnTaxaJuros"), valor("pnlCarregamento"), valor("tpbSeq"), texto("plnNumProc"), texto("plnSituPlano")});
    // The ranges are checked only if the first check found nothing, so its message is not
    // replaced. Of the six positions just the interest rate and the loading are filled in; the
    // empty ones stand for values this form does not pass.
    if (!falha.Falha())
        falha = VerificaFaixasPlano({{}, {}, valor("plnTaxaJuros"), valor("pnlCarregamento"), {}, {}});
    if (falha.Falha()) {
        // These two fields are sent to their controls by name; for the others the field itself
        // finds the control bound to it.
        if (falha.Campo == QLatin1String("tpbSeq"))
            dbTipoPlano->setFocus();
        else if (falha.Campo == QLatin1String("plnSituPlano"))
            pnlComercializacao->setFocus();
        else
            d.fieldByName(falha.Campo).focusControl();
        throw EVekError(falha.Mensagem);
    }

    vek::sql::Connection &conexao = *d.connection();
    // Spans the numbering, the duplicate check and the post. An exception in between leaves the
    // scope without reaching the commit.
    vek::sql::Transaction t(conexao);
    if (Inserindo()) {
        d.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        d.fieldByName(QStringLiteral("tpCodigo")).setValue(tipo.Tipo);
        // Set before the duplicate check, so a refused insert already carries a code. If the user
        // corrects it and saves again while still inserting, a fresh one is asked for and replaces
        // it.
        d.fieldByName(QStringLiteral("plnCodigo")).setValue(ProximoPlnCodigo(conexao, EmpresaAtual));
    }
    // An edited plan passes its own code, so that it can be told from a duplicate of itself. A new
    // plan passes none, although its code was filled in just above.
    const std::optional<int> proprio =
        Inserindo() ? std::nullopt : std::optional<int>(int(d.fieldByName(QStringLiteral("plnCodigo")).asInteger()));
    // Together with the company and the kind, these six values are what the duplicate check
    // receives: process number, situation, income, regime, event and payment. The plan type tpbSeq
    // is not among them, so a different type alone does not make a plan distinct.
    const TChavePlano chave{texto("plnNumProc"), texto("plnSituPlano"), texto("tprenid"),
                            valor("trgCodigo"),  valor("Tpevid"),       valor("tppgid")};
    if (PlanoBeneficioDuplicado(conexao, EmpresaAtual, tipo.Tipo, chave, proprio)) {
        txtNumeroProcesso->setFocus();
        throw EVekError(QStringLiteral("Plano já cadastrado"));
    }
    d.post();
    t.commit();
}

// Gives the code of the current record, which for a new plan is the one VerificaGravacao assigned,
// or an invalid QVariant without a dataset.
QVariant TfrmCadPlanosDet::ChaveGravada() const
{
    return Dados() ? Dados()->fieldByName(QStringLiteral("plnCodigo")).value() : QVariant();
}
