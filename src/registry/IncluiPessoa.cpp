/*
 * Shows a modal list of persons and hands the chosen pesID back to the caller. The constructor
 * prepares four candidate queries, and the static entry point opens the one that fits the mode and
 * the month, binds its parameters and attaches it to the grid through the data source. Creating a
 * person from inside the dialog reopens whichever query the data source holds and moves to the new
 * row. The choice is read from the query's current record after the dialog closes, so the form has
 * to live until then.
 */
#include "registry/IncluiPessoa.h"

#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadPessoas.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace incluipessoa_detail {

// From this month on the holdings are kept per organisation tree (tpoid).
const QDate InicioArvores(2006, 8, 1);

// The button is a child of pai, so Qt deletes it together with the form.
QToolButton *Botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica)
{
    auto *b = new QToolButton(pai);
    b->setObjectName(QLatin1String(nome));
    b->setText(texto);
    b->setToolTip(dica);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return b;
}

} // namespace incluipessoa_detail

TfrmIncluiPessoa::TfrmIncluiPessoa(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmIncluiPessoa"));
    setWindowTitle(QStringLiteral("Escolha a empresa"));

    // The first name is the column the subquery collects, the second the column matched with
    // :Pessoa1. For person 7, sqlParticipada leaves out each pesIDParticipada whose pesIDAcionista
    // is 7, so a company 7 already holds shares in is not offered again.
    sqlParticipada = Candidatos("pesIDParticipada", "pesIDAcionista", 0);
    sqlAcionista = Candidatos("pesIDAcionista", "pesIDParticipada", 0);
    // With a tree kind, only a holding of that same kind excludes a candidate: a holding of person
    // 7 in company 9 stored with tpoid 3 does not take 9 out of qryParticipadaOrg, which tests
    // tpoid 4.
    qryParticipadaOrg = Candidatos("pesIDParticipada", "pesIDAcionista", 4);
    qryAcionistaOrg = Candidatos("pesIDAcionista", "pesIDParticipada", 3);
    // The early participated-company list shows the number formatted.
    sqlParticipada->afterOpen = [](vek::data::DataSet &d) {
        // The handler is attached after each open because btnNovaClick closes and reopens the
        // query while the dialog is up.
        d.fieldByName(QStringLiteral("pesCPFCGC")).onGetText = [](vek::data::Field &f, bool exibicao) {
            return exibicao ? FormataCPFCNPJ(f.asString()) : f.asString();
        };
    };
    srcPessoas = new vek::data::DataSource(this);

    grdPessoas = new TKERVODBGrid(this);
    grdPessoas->setObjectName(QStringLiteral("grdPessoas"));
    grdPessoas->SetDataSource(srcPessoas);
    grdPessoas->SetReadOnly(true);
    grdPessoas->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdPessoas->SetColumns({{QStringLiteral("pesCPFCGC"), QStringLiteral("CPF/CNPJ")},
                            {QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome")}});

    using incluipessoa_detail::Botao;
    btnIncluir = Botao(this, "btnIncluir", QStringLiteral("&Incluir"),
                       QStringLiteral("Inclui uma empresa da lista na tela anterior"));
    btnCancelar = Botao(this, "btnCancelar", QStringLiteral("&Cancelar"), QStringLiteral("Aborta todas as ações realizadas"));
    btnNova = Botao(this, "btnNova", QStringLiteral("&Nova"), QStringLiteral("Incluir nova empresa na lista"));
    // Accepting only ends the modal loop; EscolhePessoa reads the selected row afterwards.
    vek::ui::connectGuarded(btnIncluir, &QToolButton::clicked, this, [this] { accept(); });
    vek::ui::connectGuarded(btnCancelar, &QToolButton::clicked, this, [this] { reject(); });
    vek::ui::connectGuarded(btnNova, &QToolButton::clicked, this, [this] { btnNovaClick(); });

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnNova);
    botoes->addStretch();
    botoes->addWidget(btnIncluir);
    botoes->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdPessoas, 1);
    layout->addLayout(botoes);
    resize(480, 320);
}

// The persons of the month whose kind is not :Impedir, other than :Pessoa2,
// and not already on the other side of a holding with :Pessoa1 (of the tree
// kind tpoid when it is not 0), by name.
vek::data::DataSet *TfrmIncluiPessoa::Candidatos(const char *outroLado, const char *estaPessoa, int tpoid)
{
    // This condition goes inside the subquery, so it narrows what is excluded, not what is listed.
    // The leading blank is needed because %3 follows :Pessoa1 directly: 4 gives ":Pessoa1 AND
    // tpoid =4", and 0 adds nothing.
    const QString arvore = tpoid ? QStringLiteral(" AND tpoid =%1").arg(tpoid) : QString();
    auto *d = new vek::data::DataSet(
        *ConexaoBase,
        QStringLiteral("SELECT entCodigo, mrfMesAno, pesID, pesCPFCGC, pesRazaoSocial FROM Pessoas\n"
                       "WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND pesNatureza <> :Impedir\n"
                       "  AND pesID <> :Pessoa2 AND pesID NOT IN (SELECT %1 FROM ParticipacoesAcionarias\n"
                       "    WHERE entCodigo = :Entidade AND mrfMesAno = :MesAno AND %2 = :Pessoa1%3)\n"
                       "ORDER BY pesRazaoSocial")
            .arg(QLatin1String(outroLado), QLatin1String(estaPessoa), arvore),
        this);
    d->setReadOnly(true);
    return d;
}

qint64 TfrmIncluiPessoa::EscolhePessoa(const QString &entCodigo, qint64 pesID, bool participada, QDate mesAno)
{
    TfrmIncluiPessoa *janela = nullptr;
    AbreFormulario(janela);
    // The guarded pointer turns null if the form is destroyed while the dialog runs, which the
    // tests on frm below rely on.
    QPointer<TfrmIncluiPessoa> frm = janela;
    frm->ModoParticipada = participada;
    // The comparison includes the first month: 2006-07-01 takes the early queries, 2006-08-01 the
    // tree ones.
    const bool arvores = mesAno >= incluipessoa_detail::InicioArvores;
    vek::data::DataSet *q = participada ? (arvores ? frm->qryParticipadaOrg : frm->sqlParticipada)
                                        : (arvores ? frm->qryAcionistaOrg : frm->sqlAcionista);
    DefineParametro(*q, QStringLiteral("Entidade"), entCodigo, vek::FieldType::String);
    DefineParametro(*q, QStringLiteral("MesAno"), mesAno, vek::FieldType::Date);
    DefineParametro(*q, QStringLiteral("Pessoa1"), pesID, vek::FieldType::Integer);
    // The same person fills both parameters: :Pessoa1 finds the existing holdings, :Pessoa2 keeps
    // the person out of their own list.
    DefineParametro(*q, QStringLiteral("Pessoa2"), pesID, vek::FieldType::Integer);
    // A participated company is never a natural person; "S" excludes no kind.
    DefineParametro(*q, QStringLiteral("Impedir"), participada ? QStringLiteral("F") : QStringLiteral("S"),
                    vek::FieldType::String);
    qint64 escolhido = -1;
    try {
        q->open();
        // btnNovaClick finds the active query through this data source, so it must be attached
        // before the dialog runs.
        frm->srcPessoas->setDataSet(q);
        const int resposta = vek::ui::execDialog(frm);
        // frm is tested first because q was created with the form as its owner and must not be
        // touched once the form is gone. An accepted but empty list leaves the result at -1, just
        // like a cancel.
        if (frm && resposta == QDialog::Accepted && q->isActive() && !q->isEmpty())
            escolhido = q->fieldByName(QStringLiteral("pesID")).asInteger();
    } catch (...) {
        // The form is released before the error goes on; deleting a null pointer does nothing, so
        // no test is needed here.
        delete frm.data();
        throw;
    }
    if (frm) {
        for (vek::data::DataSet *d : {frm->sqlParticipada, frm->sqlAcionista, frm->qryParticipadaOrg, frm->qryAcionistaOrg})
            d->close();
        delete frm.data();
    }
    return escolhido;
}

void TfrmIncluiPessoa::btnNovaClick()
{
    QString entCodigo;
    QDate mesAno;
    qint64 pesID = -1;
    if (!IncluiNovaPessoa(entCodigo, mesAno, pesID, ModoParticipada ? QStringLiteral("J") : QString()))
        return;
    vek::data::DataSet *q = srcPessoas->dataSet();
    if (!q)
        return;
    // Running the query again is what brings the new person in, with the parameters EscolhePessoa
    // bound. The person appears only if the filter admits them: one whose pesNatureza equals
    // :Impedir is not listed.
    q->close();
    q->open();
    q->locate(QStringLiteral("entCodigo;mrfMesAno;pesID"), QVariantList{entCodigo, mesAno, pesID});
}
