/*
 * Runs the windows that edit one returns row per fund. AbrePGBLRentab checks that there are plans,
 * picks the window class for the quadro and plan type, hands over the constants and shows it.
 * DoChangeFilter then reads the fund list and cmbCGCClick loads the row of the chosen fund, or
 * starts a new one when none is stored. The keys of the loaded row stay in chave_, and every post
 * stamps them again, so a pending row must be posted before chave_ is replaced. Closing the window
 * checks the row and may refuse to close.
 */
#include "operations/PGBLRentab.h"

#include "frame/BotaoExclusao.h"
#include "frame/ConfigValidacao.h"
#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/Principal.h"
#include "plans/RegrasRentabFundos.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace pgblrentab_detail {

// Writes the five key fields of PGBLRENT from the saved keys. It serves both the start of a new
// row and the moment before each post, so the two cannot disagree.
void defineChave(vek::data::DataSet &d, const TChaveRentab &c)
{
    d.fieldByName(QStringLiteral("entCodigo")).setValue(c.Empresa);
    d.fieldByName(QStringLiteral("mrfMesAno")).setAsDate(c.Mes);
    d.fieldByName(QStringLiteral("funCGC")).setValue(c.Fundo);
    d.fieldByName(QStringLiteral("QuaID")).setAsInteger(c.QuaID);
    d.fieldByName(QStringLiteral("tpCodigo")).setAsInteger(c.Tipo);
}

} // namespace pgblrentab_detail

// Builds the window from its row in the member table. Nothing is read here: the datasets only get
// their SQL, and the first DoChangeFilter opens them.
TfrmPGBLRentab::TfrmPGBLRentab(int membro, QWidget *owner) : TFormVEKMDI(owner), membro_(membro)
{
    using vek::data::DBEdit;
    const TMembroPGBLRentab &m = Membro();
    // Skips the four characters of "Tfrm" and puts "frm" back: "TfrmPGBLRentab_49" becomes
    // "frmPGBLRentab_49".
    setObjectName(QStringLiteral("frm") + QString::fromLatin1(m.Classe + 4));
    QuaID = m.QuaID;
    // Member 0 has type 0 in the table, so its real plan type is known only after
    // DefineConstantes.
    TipoPlano = m.Tipo;
    setWindowTitle(QString::fromUtf8(m.Titulo));
    QuadroBase = QuaID;
    ValidaQuadros = QString::number(QuaID);

    vek::sql::Connection &db = *ConexaoBase;
    sqlFundos = new vek::data::DataSet(db, SqlFundosRentab(MesAnoAtual), this);
    sqlFundos->setObjectName(QStringLiteral("sqlFundos"));
    sqlFundos->setReadOnly(true);
    // Display text only: 14 digits and 4 punctuation marks make the 18 characters of a formatted
    // CNPJ. The combo shows this field but its key value stays the raw funCGC.
    sqlFundos->addCalculatedField(QStringLiteral("CNPJFundo"), vek::FieldType::String, 18);
    sqlFundos->onCalcFields = [](vek::data::DataSet &d) {
        d.fieldByName(QStringLiteral("CNPJFundo")).setValue(FormataCPFCNPJ(d.fieldByName(QStringLiteral("funCGC")).asString()));
    };
    dtsFundos = new vek::data::DataSource(sqlFundos, this);

    sqlRentab = new vek::data::DataSet(db, SqlRentab(), this);
    sqlRentab->setObjectName(QStringLiteral("sqlRentab"));
    sqlRentab->setUpdateTable(QStringLiteral("PGBLRENT"));
    // The same five columns that defineChave fills and cmbCGCClick binds; a change to the key has
    // to be made in all three places.
    sqlRentab->setKeyFields(QStringLiteral("entCodigo;mrfMesAno;funCGC;QuaID;tpCodigo"));
    // The fee and the CETIP code have no format.
    sqlRentab->afterOpen = [](vek::data::DataSet &d) {
        FormataColunasRentab(d, {{"pbrtValorPatrLiq", ",#0.00"},
                                 {"pbrtQtdCotas", ",#0.00000"},
                                 {"pbrtQtdCotasResg", ",#0.00000"},
                                 {"pbrtValorCota", ",#0.00000"},
                                 {"pbrtRentabAno", ",#0.00000"},
                                 {"pbrtRentabMes", ",#0.00000"}});
    };
    // A row always carries the keys it was started or read with.
    sqlRentab->onNewRecord = [this](vek::data::DataSet &d) { pgblrentab_detail::defineChave(d, chave_); };
    // Stamps the keys again on every post, so a row goes back under the month and fund it was
    // loaded for even if the current reference has moved on since. The CETIP code is stored in
    // capitals, "abc1" as "ABC1", and a null code stays null.
    sqlRentab->beforePost = [this](vek::data::DataSet &d) {
        pgblrentab_detail::defineChave(d, chave_);
        vek::data::Field &cetip = d.fieldByName(QStringLiteral("pbrtCodCetip"));
        if (!cetip.isNull())
            cetip.setValue(cetip.asString().toUpper());
    };
    dtsRentab = new vek::data::DataSource(sqlRentab, this);

    auto *principal = new QVBoxLayout(this);
    grpFundo = new QGroupBox(QStringLiteral("CNPJ do fundo:"), this);
    grpFundo->setObjectName(QStringLiteral("grpFundo"));
    cmbCGC = new vek::data::DBLookupComboBox(grpFundo);
    cmbCGC->setObjectName(QStringLiteral("cmbCGC"));
    cmbCGC->setList(dtsFundos, QStringLiteral("funCGC"), QStringLiteral("CNPJFundo"));
    lblFIC = new QLabel(grpFundo);
    lblFIC->setObjectName(QStringLiteral("lblFIC"));
    lblMnemonico = new QLabel(grpFundo);
    lblMnemonico->setObjectName(QStringLiteral("lblMnemonico"));
    auto *lf = new QHBoxLayout(grpFundo);
    lf->addWidget(cmbCGC, 1);
    lf->addWidget(lblFIC);
    lf->addWidget(lblMnemonico);
    principal->addWidget(grpFundo);

    // Binds each edit to a field of sqlRentab through dtsRentab, which therefore has to exist
    // before the first call.
    auto edita = [this](QWidget *pai, const char *nome, const char *campo) {
        return vek::data::createBound<DBEdit>(pai, QLatin1String(nome), dtsRentab, QLatin1String(campo));
    };
    auto *valores = new QFormLayout;
    txtValorPL = edita(this, "txtValorPL", "pbrtValorPatrLiq");
    valores->addRow(QStringLiteral("Valor do PL:"), txtValorPL);
    principal->addLayout(valores);

    auto *grupos = new QHBoxLayout;
    auto *cotas = new QGroupBox(QStringLiteral("Cotas"), this);
    auto *lc = new QFormLayout(cotas);
    txtQtdCotas = edita(cotas, "txtQtdCotas", "pbrtQtdCotas");
    txtCotasResgatadas = edita(cotas, "txtCotasResgatadas", "pbrtQtdCotasResg");
    txtValorCota = edita(cotas, "txtValorCota", "pbrtValorCota");
    lc->addRow(QStringLiteral("Quantidade"), txtQtdCotas);
    lc->addRow(QStringLiteral("Resgatadas"), txtCotasResgatadas);
    lc->addRow(QStringLiteral("Valor"), txtValorCota);
    auto *rentab = new QGroupBox(QStringLiteral("Rentabilidade"), this);
    auto *lr = new QFormLayout(rentab);
    txtRentabAno = edita(rentab, "txtRentabAno", "pbrtRentabAno");
    txtRentabMes = edita(rentab, "txtRentabMes", "pbrtRentabMes");
    lr->addRow(QStringLiteral("No ano"), txtRentabAno);
    lr->addRow(QStringLiteral("No mês"), txtRentabMes);
    grupos->addWidget(cotas);
    grupos->addWidget(rentab);
    principal->addLayout(grupos);

    auto *outros = new QFormLayout;
    lblCETIP = new QLabel(QStringLiteral("Código CETIP:"), this);
    txtCETIP = edita(this, "txtCETIP", "pbrtCodCetip");
    outros->addRow(lblCETIP, txtCETIP);
    lblTaxa = new QLabel(QStringLiteral("Taxa de Administração :"), this);
    txtTaxaIndexadoraPlano = edita(this, "txtTaxaIndexadoraPlano", "pbrtTaxaIndexadoraPlano");
    outros->addRow(lblTaxa, txtTaxaIndexadoraPlano);
    principal->addLayout(outros);
    // Quadro 49 has no fee.
    lblTaxa->setVisible(QuaID != QuadroRentab49);
    txtTaxaIndexadoraPlano->setVisible(QuaID != QuadroRentab49);

    btnApaga = controles::Botao(this, "btnApaga", QStringLiteral("Apagar"), QStringLiteral("Apagar os valores do fundo"));
    btnValidar = controles::Botao(this, "btnValidar", QStringLiteral("Validar"), QStringLiteral("Validar o quadro"));
    btnSair = controles::Botao(this, "btnSair", QStringLiteral("Sair"), QStringLiteral("Fechar a janela"));
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnApaga);
    botoes->addStretch(1);
    botoes->addWidget(btnValidar);
    botoes->addWidget(btnSair);
    principal->addLayout(botoes);
    resize(600, 340);

    vek::ui::connectGuarded(cmbCGC, &vek::data::DBLookupComboBox::keyValueChanged, this, [this] { cmbCGCClick(); });
    MarcaBotaoExclusao(btnApaga);
    vek::ui::connectGuarded(btnApaga, &QPushButton::clicked, this, [this] { btnApagaClick(); });
    vek::ui::connectGuarded(btnValidar, &QPushButton::clicked, this, [this] { btnValidarClick(); });
    vek::ui::connectGuarded(btnSair, &QPushButton::clicked, this, [this] { Fecha(); });
}

TfrmPGBLRentab::~TfrmPGBLRentab() = default;

// Only member 0 can really change here, for example from type 4 to type 5 under quadro 58; the
// other members have a fixed pair in the table. The title comes from the member, not from the
// arguments.
void TfrmPGBLRentab::DefineConstantes(int quaID, int tipo)
{
    // Compared before the assignments below, which would otherwise hide the change. On a window
    // not yet loaded the change needs no reading, since the first DoChangeFilter will use the new
    // values.
    const bool mudou = quaID != QuaID || tipo != TipoPlano;
    QuaID = quaID;
    TipoPlano = tipo;
    setWindowTitle(QString::fromUtf8(Membro().Titulo));
    ValidaQuadros = QString::number(quaID);
    QuadroBase = quaID;
    // An open window takes the new type over its funds only after posting
    // the row typed under the old one and reading the funds of the new one.
    if (mudou && carregada_)
        DoChangeFilter();
}

// Marks the required fields on the first showing only; the flag stops later showings from doing it
// again.
void TfrmPGBLRentab::FormShow()
{
    if (obrigatoriosMarcados_)
        return;
    obrigatoriosMarcados_ = true;
    MarcaCamposObrigatorios(*sqlRentab, QuaID);
}

// True only for a row in Insert state with no change. The keys set by onNewRecord must not count
// as a change, or no new row would ever be untouched.
bool TfrmPGBLRentab::LinhaIntocada()
{
    if (!sqlRentab->isActive() || sqlRentab->state() != vek::data::DataSetState::Insert)
        return false;
    // Brings what the edits hold into the record first, so that text just typed is seen by
    // isModified.
    sqlRentab->updateRecord();
    return !sqlRentab->isModified();
}

// Leaves no edit pending: a changed row is posted, an unchanged one cancelled. After cancelling an
// untouched new row there is no row under the edits, so callers that stay on the same fund must
// avoid that case or start another row.
bool TfrmPGBLRentab::GravaLinha()
{
    if (!sqlRentab->isActive() || !sqlRentab->isEditing())
        return false;
    sqlRentab->updateRecord();
    if (sqlRentab->isModified()) {
        sqlRentab->post();
        return true;
    }
    sqlRentab->cancel();
    return false;
}

// Relies on chave_ already holding the current fund, because onNewRecord copies the keys from
// there.
void TfrmPGBLRentab::NovaLinha()
{
    if (sqlFundos->isEmpty())
        throw EVekError(QStringLiteral("Selecione um fundo"));
    sqlRentab->append(); // keyed by onNewRecord
}

// Reloads the window for the current company, month and plan type, and ends with the first fund's
// row loaded.
void TfrmPGBLRentab::DoChangeFilter()
{
    const AmpulhetaEscopo ampulheta;
    // What was typed is written under the reference it was typed for.
    GravaLinha();
    sqlFundos->close();
    // The fund SQL depends on the month, since the source of the funds changes in April 2009, so
    // the text is set again and the parameters after it.
    sqlFundos->setSql(SqlFundosRentab(MesAnoAtual));
    DefineParametro(*sqlFundos, QStringLiteral("ENTCODIGO"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlFundos, QStringLiteral("TPCODIGO"), TipoPlano, vek::FieldType::Integer);
    sqlFundos->open();
    // Set before the test for an empty list, so a window without funds also reloads when
    // DefineConstantes brings another type.
    carregada_ = true;
    grpFundo->setEnabled(!sqlFundos->isEmpty());
    if (sqlFundos->isEmpty()) {
        // Nothing may be typed under no fund.
        sqlRentab->close();
        cmbCGC->setKeyValue(QVariant());
        MostraFundo(QString());
        return;
    }
    sqlFundos->first();
    cmbCGC->setKeyValue(sqlFundos->fieldByName(QStringLiteral("funCGC")).value());
    cmbCGCClick();
}

// Moves the window to the fund in the combo. With an empty key it leaves the loaded row as it is.
void TfrmPGBLRentab::cmbCGCClick()
{
    const QString fundo = vek::sql::toText(cmbCGC->keyValue());
    if (fundo.isEmpty())
        return;
    const AmpulhetaEscopo ampulheta;
    // Must come before chave_ changes: beforePost stamps chave_, so posting later would write the
    // old fund's values under the new fund.
    GravaLinha();
    // A snapshot of the globals. The query below, later posts and the closing checks use it, not
    // the globals.
    chave_ = TChaveRentab{EmpresaAtual, MesAnoAtual, fundo, QuaID, TipoPlano};
    sqlRentab->close();
    DefineParametro(*sqlRentab, QStringLiteral("entCodigo"), chave_.Empresa, vek::FieldType::String);
    DefineParametro(*sqlRentab, QStringLiteral("QuaID"), chave_.QuaID, vek::FieldType::Integer);
    DefineParametro(*sqlRentab, QStringLiteral("mrfMesAno"), chave_.Mes, vek::FieldType::Date);
    DefineParametro(*sqlRentab, QStringLiteral("funCGC"), chave_.Fundo, vek::FieldType::String);
    DefineParametro(*sqlRentab, QStringLiteral("tpCodigo"), chave_.Tipo, vek::FieldType::Integer);
    sqlRentab->open();
    MostraFundo(fundo);
    // A fund with nothing stored gets a new row at once, ready for typing. It reaches the table
    // only if something is typed.
    if (sqlRentab->isEmpty())
        NovaLinha();
}

// Switches the controls by month: March 2009 shows the CETIP code, April 2009 shows the two
// register labels instead. An empty fund only clears the labels and sets what is visible.
void TfrmPGBLRentab::MostraFundo(const QString &fundo)
{
    const bool cadastro = RentabPorCadastroFundos(MesAnoAtual);
    lblFIC->setVisible(cadastro);
    lblMnemonico->setVisible(cadastro);
    // Cleared before the lookup so that the previous fund's texts do not remain.
    lblFIC->clear();
    lblMnemonico->clear();
    if (cadastro && !fundo.isEmpty()) {
        const TDescricaoFundo d =
            DescricaoFundo(*ConexaoBase, EmpresaAtual, fundo, QStringLiteral("FIC"), std::optional<int>(TipoPlano));
        lblFIC->setText(d.FundoCotas);
        lblMnemonico->setText(d.Mnemonico);
    }
    lblCETIP->setVisible(!cadastro);
    txtCETIP->setVisible(!cadastro);
}

// The values are given by position and are all strings, so their order must follow the fields of
// TTextosRentab; the compiler would not notice a swap.
TTextosRentab TfrmPGBLRentab::Textos() const
{
    return TTextosRentab{txtQtdCotas->text(), txtValorCota->text(), txtCotasResgatadas->text(), txtRentabAno->text(),
                         txtRentabMes->text(), txtValorPL->text(),  txtCETIP->text()};
}

// An untouched new row has nothing to erase. A typed new row is dropped without a question, while
// a stored one is deleted only after confirmation.
void TfrmPGBLRentab::btnApagaClick()
{
    if (!sqlRentab->isActive() || LinhaIntocada())
        return;
    if (sqlRentab->state() == vek::data::DataSetState::Insert) {
        sqlRentab->cancel(); // never stored: only dropped
    } else {
        if (sqlRentab->isEmpty()
            || !ConfirmaExclusao(QStringLiteral("Os valores do fundo no mês serão apagados. Deseja prosseguir?"), this))
            return;
        // Pending changes to a row about to be deleted are dropped, not posted. This comes after
        // the confirmation, so a refusal leaves them in the edits.
        if (sqlRentab->isEditing())
            sqlRentab->cancel();
        sqlRentab->deleteRecord();
    }
    // The fund stays selected, so a blank row under the same keys takes the place of the erased
    // one.
    NovaLinha();
}

// The row is written before the validation runs. An untouched new row is left alone, because
// GravaLinha would cancel it and leave the edits without a row.
void TfrmPGBLRentab::btnValidarClick()
{
    if (!LinhaIntocada())
        GravaLinha();
    TfrmConfigValidacao::Executa(ValidaQuadros);
}

// A stored row is checked even when it was only looked at. The datasets are closed only once
// nothing objects.
void TfrmPGBLRentab::FormClose(AcaoFechamento &Acao)
{
    if (sqlRentab->isActive()) {
        if (LinhaIntocada()) {
            // Nothing was typed for the fund: nothing to check or keep.
            sqlRentab->cancel();
        } else if (sqlRentab->isEditing() || !sqlRentab->isEmpty()) {
            const TTextosRentab textos = Textos();
            // Uses the month the row was loaded with, not the current one, so the rules before and
            // after April 2009 follow the row itself.
            if (LinhaRentabVazia(textos, chave_.Mes)) {
                if (sqlRentab->isEditing())
                    sqlRentab->cancel();
            } else {
                if (const auto falha = VerificaFechamentoRentab(textos, chave_.QuaID, chave_.Mes)) {
                    if (auto *controle = findChild<QWidget *>(falha->Controle))
                        controle->setFocus();
                    vek::ui::showWarning(falha->Mensagem, this);
                    // Stops the closing before anything is posted or closed, so what was typed
                    // stays in the window to be corrected.
                    Acao = AcaoFechamento::Nenhuma;
                    return;
                }
                GravaLinha();
            }
        }
    }
    sqlFundos->close();
    sqlRentab->close();
    TFormVEKMDI::FormClose(Acao);
}

namespace pgblrentab_detail {

// The type of the pointer tells AbreFormulario which class to open, one class per N.
template <std::size_t N>
TfrmPGBLRentab *abreMembro()
{
    TfrmPGBLRentabMembro<N> *frm = nullptr;
    return AbreFormulario(frm);
}

// Turns a member number known only at run time into a template argument: the indexes expand into a
// table of functions, and member 10 calls abreMembro<10>, the window of quadro 232 and type 5. The
// number is not checked here, so it must come from MembroPGBLRentab.
template <std::size_t... I>
TfrmPGBLRentab *abreMembro(std::size_t membro, std::index_sequence<I...>)
{
    using Abre = TfrmPGBLRentab *(*)();
    static constexpr Abre abre[] = {&abreMembro<I>...};
    return abre[membro]();
}

} // namespace pgblrentab_detail

TfrmPGBLRentab *AbrePGBLRentab(int quaID, int tipo)
{
    // Counted before the member is looked up, so a type without plans throws even for a pair that
    // has no window.
    if (ContaPlanosRentab(*ConexaoBase, EmpresaAtual, tipo, MesAnoAtual) == 0)
        throw EVekError(TextoSemPlanosRentab);
    const std::optional<int> membro = MembroPGBLRentab(quaID, tipo);
    if (!membro)
        return nullptr;
    TfrmPGBLRentab *frm = pgblrentab_detail::abreMembro(
        size_t(*membro), std::make_index_sequence<MembrosPGBLRentab.size()>());
    // Given before the window is shown, so that member 0 has its plan type by then.
    frm->DefineConstantes(quaID, tipo);
    MostraMDI(frm);
    return frm;
}
