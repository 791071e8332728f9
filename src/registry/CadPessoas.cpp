/*
 * Runs the persons list of the current company and month, and lends its insert to other windows
 * through IncluiNovaPessoa(). The statement is joined from TextoBase(), the kind filter in
 * TextoFiltro and a fixed order; DoChangeFilter(), the kind box and IncluiNovaPessoa() open it
 * through AbreLista(), which also sets company and month. Opening the dataset triggers
 * ApresentaCampos(), which puts display and typing rules on the fields, and a deletion first
 * passes VerificaExclusao(), which can stop it. The global frmCadPessoas points to the window
 * until its destructor resets it.
 */
#include "registry/CadPessoas.h"

#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/Principal.h"
#include "platform/data/DataSet.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoasDet.h"
#include "registry/RecargaCadastro.h"
#include "registry/RegrasPessoas.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPointer>
#include <QScopeGuard>

TfrmCadPessoas *frmCadPessoas = nullptr;

namespace cadpessoas_detail {

// Joined directly to the filter text, so the leading blank must stay.
const char *const Ordem = " ORDER BY PE.pesRazaoSocial, PE.entCodigo, PE.mrfMesAno, PE.pesID ";

} // namespace cadpessoas_detail

TfrmCadPessoas::TfrmCadPessoas(QWidget *owner) : TfrmNovoModelCad(owner)
{
    setObjectName(QStringLiteral("frmCadPessoas"));
    setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
    QuadroBase = 1;
    ValidaQuadros = QStringLiteral("1");

    sqlCadastro->setUpdateTable(QStringLiteral("Pessoas"));
    // Set as a hook because the list is reopened with other statements; the field handlers are put
    // on again after each open.
    sqlCadastro->afterOpen = [this](vek::data::DataSet &d) { ApresentaCampos(d); };
    sqlCadastro->beforeDelete = [this](vek::data::DataSet &d) { VerificaExclusao(d); };

    cmbBusca = new QComboBox(fraFiltroCadastro->Bevel1);
    cmbBusca->setObjectName(QStringLiteral("cmbBusca"));
    cmbBusca->addItems({QStringLiteral("Todas"), QStringLiteral("Físicas"), QStringLiteral("Jurídicas")});
    // Both widgets go in just before the bar's last item, and count() is read anew each time. With
    // 4 items the label lands at index 3, the box at 4 and the old last item ends at 5.
    if (auto *barra = qobject_cast<QHBoxLayout *>(fraFiltroCadastro->Bevel1->layout())) {
        barra->insertWidget(barra->count() - 1, new QLabel(QStringLiteral("Pessoas:"), fraFiltroCadastro->Bevel1));
        barra->insertWidget(barra->count() - 1, cmbBusca);
    }
    // activated comes from the user's choice only, so the setCurrentIndex(0) in FormShow() does
    // not reopen the list.
    vek::ui::connectGuarded(cmbBusca, &QComboBox::activated, this, [this] { cmbBuscaChange(); });

    fraFiltroCadastro->grdCadastro->SetColumns({{QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome/Razão Social"),
                                                 true, stNone, 300},
                                                {QStringLiteral("CPFCGC"), QStringLiteral("CPF/CNPJ")},
                                                {QStringLiteral("aecNome"), QStringLiteral("Atividade Econômica")}});
    fraFiltroCadastro->ClasseDetalhe = ClasseDetalheDe<TfrmCadPessoasDet>();
    fraFiltroCadastro->QuadrosValidar = ValidaQuadros;
    RecarregaAposComandos(*this);

    // View removes the number's mask afterwards.
    fraFiltroCadastro->OnVisualizaClick = [this] {
        fraFiltroCadastrobtnVisualizaClick();
        if (sqlCadastro->isActive())
            sqlCadastro->fieldByName(QStringLiteral("pesCPFCGC")).setEditMask(QString());
    };
}

TfrmCadPessoas::~TfrmCadPessoas()
{
    // Another instance may own the pointer by now, and it must not be cleared for that one.
    if (frmCadPessoas == this)
        frmCadPessoas = nullptr;
}

QString TfrmCadPessoas::TextoBase() const
{
    // The number is selected twice: the alias CPFCGC is formatted for the grid while pesCPFCGC
    // stays the column that is edited. The text ends inside the WHERE clause, so an added filter
    // has to begin with " and".
    return QStringLiteral("  SELECT PE.*, PE.PESCPFCGC as CPFCGC, AE.aecNome   FROM Pessoas PE LEFT JOIN "
                          "AtividadesEconomicas AE ON PE.aecCodigo = AE.aecCodigo   WHERE PE.entCodigo = :entCodigo "
                          "AND  PE.mrfMesAno = :mrfMesAno");
}

void TfrmCadPessoas::AbreLista(const QString &sql)
{
    // A pending edit is dropped, not stored, before the statement under it is replaced.
    if (sqlCadastro->isEditing())
        sqlCadastro->cancel();
    sqlCadastro->setSql(sql);
    DefineParametro(*sqlCadastro, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*sqlCadastro, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    sqlCadastro->open();
}

void TfrmCadPessoas::DoChangeFilter()
{
    // With "Jurídicas" chosen the WHERE clause ends in " and pesNatureza = 'J'", followed by the
    // order. The list is opened first because the two steps below work on its fields.
    AbreLista(TextoBase() + TextoFiltro + QLatin1String(cadpessoas_detail::Ordem));
    MarcaCamposObrigatorios(*sqlCadastro, QuadroBase);
    sqlCadastro->fieldByName(QStringLiteral("pesCPFCGC")).setEditMask(QString());
}

// The number formatted in the list; names and postcode in upper case, e-mail in lower case.
void TfrmCadPessoas::ApresentaCampos(vek::data::DataSet &dados)
{
    // Changes only the text shown for the alias; the stored number keeps its form.
    dados.fieldByName(QStringLiteral("CPFCGC")).onGetText = [](vek::data::Field &f, bool) {
        return FormataCPFCNPJ(f.asString());
    };
    for (const char *nome : {"pesRazaoSocial", "pesNomeMae", "pesCEP"})
        dados.fieldByName(QLatin1String(nome)).onSetText = [](vek::data::Field &f, const QString &t) {
            f.setAsString(t.toUpper());
        };
    dados.fieldByName(QStringLiteral("pesEmail")).onSetText = [](vek::data::Field &f, const QString &t) {
        f.setAsString(t.toLower());
    };
}

void TfrmCadPessoas::FormShow()
{
    // The filter, the box and the column titles describe one state and are reset together. Nothing
    // is opened here.
    TextoFiltro.clear();
    cmbBusca->setCurrentIndex(0);
    Titulos(QStringLiteral("Nome/Razão Social"), QStringLiteral("CPF/CNPJ"));
}

void TfrmCadPessoas::Titulos(const QString &nome, const QString &numero)
{
    TKERVODBGrid *g = fraFiltroCadastro->grdCadastro;
    // Columns are taken by position, so 0 and 1 must remain the name and the number in the
    // constructor's SetColumns() list.
    g->Column(0).Caption = nome;
    g->Column(1).Caption = numero;
    g->AtualizaColunas();
}

void TfrmCadPessoas::cmbBuscaChange()
{
    // The cases follow the order of the box's items. "Físicas" is index 1: it filters on 'F' and
    // retitles the columns "Nome" and "CPF"; index 0 falls to default and clears the filter.
    switch (cmbBusca->currentIndex()) {
    case 1:
        TextoFiltro = QStringLiteral(" and pesNatureza = 'F'");
        Titulos(QStringLiteral("Nome"), QStringLiteral("CPF"));
        break;
    case 2:
        TextoFiltro = QStringLiteral(" and pesNatureza = 'J'");
        Titulos(QStringLiteral("Razão Social"), QStringLiteral("CNPJ"));
        break;
    default:
        TextoFiltro.clear();
        Titulos(QStringLiteral("Nome/Razão Social"), QStringLiteral("CPF/CNPJ"));
        break;
    }
    AbreLista(TextoBase() + TextoFiltro + QLatin1String(cadpessoas_detail::Ordem));
}

// After the confirmation, before the row goes: a person still in use stays.
void TfrmCadPessoas::VerificaExclusao(vek::data::DataSet &dados)
{
    // The key comes from the row being deleted, not from the current company and month. An empty
    // reason lets the deletion go on; otherwise Abort leaves the hook before the row is removed.
    const QString motivo = MotivoExclusaoPessoa(*dados.connection(), dados.fieldByName(QStringLiteral("entCodigo")).asString(),
                                                dados.fieldByName(QStringLiteral("mrfMesAno")).asDate(),
                                                dados.fieldByName(QStringLiteral("pesID")).asInteger());
    if (!motivo.isEmpty()) {
        vek::ui::showError(motivo, this);
        throw vek::Abort();
    }
}

void AbreCadPessoas()
{
    AbreFormulario(frmCadPessoas);
    MostraMDI(frmCadPessoas);
}

bool IncluiNovaPessoa(QString &entCodigo, QDate &mrfMesAno, qint64 &pesID, const QString &tipo)
{
    Q_UNUSED(tipo) // the user chooses the type in the detail window
    AbreFormulario(frmCadPessoas);
    // Becomes null by itself if the window is destroyed while the detail window is in use, which
    // the guard below checks.
    QPointer<TfrmCadPessoas> janela = frmCadPessoas;
    // Closed in every case; a register that was never shown has no frame to
    // take it away with it.
    const auto fecha = qScopeGuard([&janela] {
        if (!janela)
            return;
        // Asked before Fecha(), since the window may be gone afterwards; in that case the QPointer
        // is null and the delete does nothing.
        const bool comMoldura = janela->SubJanela();
        janela->Fecha();
        if (!comMoldura)
            delete janela.data();
    });
    if (QMdiSubWindow *sub = janela->SubJanela())
        sub->hide();
    janela->hide();
    // The insert needs an open list. Filter and order are left out because the list itself stays
    // hidden.
    janela->AbreLista(janela->TextoBase());
    const std::optional<QVariant> gravada = janela->fraFiltroCadastro->Insere();
    if (!gravada)
        return false;
    entCodigo = EmpresaAtual;
    mrfMesAno = MesAnoAtual;
    // The detail window's ChaveGravada() supplies pesID as the stored key. The outputs are
    // assigned only past the check above, so a cancelled insert leaves them untouched.
    pesID = gravada->toLongLong();
    return true;
}
