/*
 * Runs the list window of reinsurance contracts in two variants, by line of business and by group,
 * which share one class and differ in the TGeracaoContratos record that supplies table name, texts
 * and panel numbers. The entry functions open the window only if RegistroAbre agrees, and
 * DoChangeFilter repeats a similar check with RegistroContinua after each reload. Insert and edit
 * go through Reabre, which refreshes the list and puts the cursor back on a contract; deletion
 * reloads through DoChangeFilter.
 */
#include "reinsurance/CadContratosRsg.h"
#include "reinsurance/CadContratosRsgComum.h"

#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "frame/KERVODBGrid.h"
#include "frame/KERVOEdits.h"
#include "frame/KERVOGrid.h"
#include "frame/Principal.h"
#include "platform/core/Exception.h"
#include "platform/data/DataControls.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace cadcontratosrsg_detail {

// Opens the window T for the current company and month. When RegistroAbre refuses, the variant's
// own message is shown and no window is created.
template <class T>
void AbreRegistro(const TGeracaoContratos &g)
{
    if (!RegistroAbre(Conexao(), g, EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(QString::fromUtf8(g.MsgSemItens));
        return;
    }
    MostraMDI(AbreUnico<T>());
}

} // namespace cadcontratosrsg_detail

void AbreCadContratosRsg()
{
    using namespace cadcontratosrsg_detail;
    AbreRegistro<TfrmCadContratosRsg>(GeracaoPorRamo());
}

void AbreCadContratosRsgR()
{
    using namespace cadcontratosrsg_detail;
    AbreRegistro<TfrmCadContratosRsgR>(GeracaoPorGrupo());
}

// --- the list ------------------------------------------------------------------------

TfrmCadContratosRsg::TfrmCadContratosRsg(QWidget *owner) : TfrmCadContratosRsg(owner, GeracaoPorRamo()) {}

// The shared constructor has already set the name and detail class of the other variant, so both
// are replaced here, after it has run.
TfrmCadContratosRsgR::TfrmCadContratosRsgR(QWidget *owner) : TfrmCadContratosRsg(owner, GeracaoPorGrupo())
{
    setObjectName(QStringLiteral("frmCadContratosRsgR"));
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadContratosRsgRDet>();
}

TfrmCadContratosRsg::TfrmCadContratosRsg(QWidget *owner, const TGeracaoContratos &g)
    : TfrmNovoModelCad(owner), ValidaQuadros(QString::fromLatin1(g.QuadroValidar)), QuadroBase(g.QuadroBase), g_(g)
{
    using namespace cadcontratosrsg_detail;
    setObjectName(QStringLiteral("frmCadContratosRsg"));
    setWindowTitle(QStringLiteral("Cadastro de contratos de resseguro"));
    // This class has its own QuadroBase and ValidaQuadros, which hide the base's fields of the
    // same names; both pairs must hold the same values.
    TFormVEK::QuadroBase = QuadroBase;
    TFormVEK::ValidaQuadros = ValidaQuadros;
    sqlCadastro->setSql(QStringLiteral("SELECT * FROM %1\n"
                                       "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                       "ORDER BY crsNumero").arg(QLatin1String(g.Contratos)));
    // These four columns are not in the table. They are filled by onCalcFields and exist for the
    // grid, which shows readable text instead of the stored codes.
    sqlCadastro->addCalculatedField(QStringLiteral("Operacao"), vek::FieldType::String, 12);
    sqlCadastro->addCalculatedField(QStringLiteral("TipoCont"), vek::FieldType::String, 12);
    sqlCadastro->addCalculatedField(QStringLiteral("CoberturaRamos"), vek::FieldType::String, 20);
    sqlCadastro->addCalculatedField(QStringLiteral("RamoRetMax"), vek::FieldType::String, 40);
    // The callback keeps a pointer to the record, not a copy, so the record given to the
    // constructor must outlive this dataset.
    sqlCadastro->onCalcFields = [pg = &g](vek::data::DataSet &ds) {
        const TGeracaoContratos &g = *pg;
        const QString cobertura = ds.fieldByName(QStringLiteral("crsRamosCobertura")).asString();
        ds.fieldByName(QStringLiteral("Operacao")).setValue(TextoOperacao(ds.fieldByName(QStringLiteral("crsOperacao")).asString()));
        ds.fieldByName(QStringLiteral("TipoCont")).setValue(TextoTipoContrato(ds.fieldByName(QStringLiteral("crsCessaoAceite")).value()));
        ds.fieldByName(QStringLiteral("CoberturaRamos")).setValue(TextoCobertura(g, cobertura));
        // Unlike the other three, this value is not worked out from the row alone: it is looked up
        // through the connection by company, month and contract, each time the fields are
        // calculated.
        ds.fieldByName(QStringLiteral("RamoRetMax"))
            .setValue(ItemRetencaoMaxima(Conexao(), g,
                                         {EmpresaAtual, MesAnoAtual, int(ds.fieldByName(QStringLiteral("crsID")).asInteger())},
                                         cobertura));
    };
    // A new contract is tied to the current company and month, the same keys the list filters by.
    // The flags start as false rather than null.
    sqlCadastro->onNewRecord = [](vek::data::DataSet &ds) {
        ds.fieldByName(QStringLiteral("entCodigo")).setValue(EmpresaAtual);
        ds.fieldByName(QStringLiteral("mrfMesAno")).setValue(MesAnoAtual);
        ds.fieldByName(QStringLiteral("crsRamosCobertura")).setValue(QStringLiteral("P"));
        for (const char *c : {"crsAmbitoCoberturaPais", "crsAmbitoCoberturaExterior", "crsClausulaArbitragem",
                              "crsClausulaAdiantamento", "crsParticipacaoLucros", "crsClausulaIntermediacao",
                              "crsFinalizado", "crsTransferencia"})
            ds.fieldByName(QLatin1String(c)).setValue(false);
    };
    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("crsNumero"), QStringLiteral("Código do contrato")},
                                                {QStringLiteral("Operacao"), QStringLiteral("Operação")},
                                                {QStringLiteral("TipoCont"), QStringLiteral("Tipo")},
                                                {QStringLiteral("CoberturaRamos"), QStringLiteral("Cobertura")},
                                                {QStringLiteral("RamoRetMax"), QString::fromUtf8(g.ColunaRetencaoMaxima)}});
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadContratosRsgDet>();
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    fraFiltroCadastro->OnDeletaClick = [this] { Exclui(); };
    // Insere hands back the key of the new contract, if there is one, so that Reabre can move to
    // it.
    fraFiltroCadastro->OnInsereClick = [this] { Reabre([this] { return fraFiltroCadastro->Insere(); }); };
    // Editing yields no new key, which makes Reabre return to the contract that was current
    // before.
    fraFiltroCadastro->OnEditaClick = [this] {
        Reabre([this] {
            fraFiltroCadastrobtnEditaClick();
            return std::optional<QVariant>();
        });
    };

    auto *linha = new QWidget(this);
    auto *lay = new QHBoxLayout(linha);
    lay->setContentsMargins(4, 2, 4, 2);
    lay->addWidget(new QLabel(QStringLiteral("Localizar por código:"), linha));
    edtLocaliza = new QLineEdit(linha);
    edtLocaliza->setObjectName(QStringLiteral("edtLocaliza"));
    vek::ui::limitTyping(edtLocaliza, 20);
    lay->addWidget(edtLocaliza, 1);
    // The search line goes above the inherited content, which is possible only when the window's
    // layout is a box layout.
    if (auto *v = qobject_cast<QBoxLayout *>(layout()))
        v->insertWidget(0, linha);
    connect(edtLocaliza, &QLineEdit::textChanged, this, [this](const QString &t) { vek::ui::runGuarded([&] { edtLocalizaChange(t); }, this); });
}

void TfrmCadContratosRsg::DoChangeFilter()
{
    using namespace cadcontratosrsg_detail;
    TfrmNovoModelCad::DoChangeFilter();
    if (g_.MarcaObrigatorios)   // the fields exist once the list is open
        MarcaCamposObrigatorios(*sqlCadastro, QuadroBase);
    // Checked after each reload, so the window also closes when a change of company or month, or a
    // deletion, leaves the registry without its conditions.
    if (!RegistroContinua(Conexao(), g_, EmpresaAtual, MesAnoAtual)) {
        vek::ui::showWarning(QString::fromUtf8(g_.MsgSemItens));
        close();
    }
}

// Moves to the first contract whose number starts with the typed text. The list is ordered by
// crsNumero, so typing "12" stops at "120" before "125". Clearing the text goes back to the first
// row.
void TfrmCadContratosRsg::edtLocalizaChange(const QString &texto)
{
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (texto.isEmpty()) {
        sqlCadastro->first();
        return;
    }
    // Case matters here, unlike the database's comparisons.
    const int atual = sqlCadastro->recNo();
    // Record numbers start at 1. The scan moves the real cursor, so the starting position is kept
    // and restored when nothing matches.
    for (int i = 1; i <= sqlCadastro->recordCount(); ++i) {
        sqlCadastro->setRecNo(i);
        if (sqlCadastro->fieldByName(QStringLiteral("crsNumero")).asString().startsWith(texto, Qt::CaseSensitive))
            return;
    }
    sqlCadastro->setRecNo(atual);
}

void TfrmCadContratosRsg::Exclui()
{
    using namespace cadcontratosrsg_detail;
    if (!sqlCadastro->isActive() || sqlCadastro->isEmpty())
        return;
    if (!vek::ui::askYesNo(QStringLiteral("Confirma a exclusão do registro ?"), this))
        return;
    // The contract is removed by its full key through ExcluiContrato rather than by deleting the
    // dataset's row, so the list has to be reloaded afterwards.
    ExcluiContrato(Conexao(), g_,
                   {EmpresaAtual, MesAnoAtual, int(sqlCadastro->fieldByName(QStringLiteral("crsID")).asInteger())});
    DoChangeFilter();
}

// Runs a command that may change the list, then refreshes and repositions. If the command returns
// key 15 the cursor goes to contract 15; if it returns nothing, it goes back to the one current
// before.
void TfrmCadContratosRsg::Reabre(const std::function<std::optional<QVariant>()> &comando)
{
    // Read before the command, which may move the cursor. With a closed or empty list it stays
    // invalid, and no repositioning is tried unless the command returns a key.
    const QVariant atual = sqlCadastro->isActive() && !sqlCadastro->isEmpty()
                               ? sqlCadastro->fieldByName(QStringLiteral("crsID")).value()
                               : QVariant();
    const std::optional<QVariant> novo = comando();
    sqlCadastro->refresh();
    const QVariant alvo = novo ? *novo : atual;
    if (alvo.isValid())
        sqlCadastro->locate(QStringLiteral("crsID"), alvo);
}

