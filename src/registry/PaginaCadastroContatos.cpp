/*
 * Lists the contacts of the month in a filter frame, either all of them or those of the type
 * chosen in a combo box. CarregaTipos fills the box, and CarregaContatos and TipoContatoChange put
 * the matching SQL into the one dataset behind the grid. Insert, edit and delete each run the
 * frame's action and then list again by the type still chosen. Every listing ends by matching the
 * buttons to whether there are rows.
 */
#include "registry/PaginaCadastroContatos.h"

#include "frame/FormVEK.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/ui/Dialogs.h"
#include "registry/ContatosDet.h"
#include "registry/DMCad.h"

#include <QComboBox>
#include <QFormLayout>
#include <QToolButton>
#include <QVBoxLayout>

TPaginaContatos::TPaginaContatos(TJanelaCadastro &janela) : TPaginaCadastro(janela, PaginasCadastro::Contatos)
{
    auto *tipo = new QWidget(pagina_);
    txtTipoContato = new QComboBox(tipo);
    txtTipoContato->setObjectName(QStringLiteral("txtTipoContato"));
    txtTipoContato->setMinimumWidth(380);
    auto *layTipo = new QFormLayout(tipo);
    layTipo->setContentsMargins(0, 0, 0, 0);
    layTipo->addRow(QStringLiteral("Tipo Contato:"), txtTipoContato);
    TFrameFiltroCadastro *f = FrameFiltroCadastro3 = new TFrameFiltroCadastro(pagina_);
    f->setObjectName(QStringLiteral("FrameFiltroCadastro3"));
    auto *lay = new QVBoxLayout(pagina_);
    lay->addWidget(tipo);
    lay->addWidget(f, 1);
    // The activated signal comes from the user's choice, not from setCurrentIndex, so
    // CarregaContatos can reset the box to the first entry without calling back into this handler.
    vek::ui::connectGuarded(txtTipoContato, &QComboBox::activated, Janela(), [this] { TipoContatoChange(); });

    f->dtsCadastro->setDataSet(dm_.sqlPessoasContatos);
    f->grdCadastro->SetColumns({{QStringLiteral("pesCPFCGC"), QStringLiteral("CPF"), true, stNone, 110},
                                {QStringLiteral("pesRazaoSocial"), QStringLiteral("Nome"), true, stNone, 220},
                                {QStringLiteral("tpcDescricao"), QStringLiteral("Contato"), true, stNone, 220},
                                {QStringLiteral("UFSigla"), QStringLiteral("UF"), true, stNone, 40}});
    f->ClasseDetalhe = ClasseDetalheDe<TfrmContatosDet>();
    f->SpeedButton1->hide();
    f->SQLExclusao = SqlExclusaoContato();
    // The frame's methods are called directly, not through a pointer to
    // member: the compiler's type check of such a call, in the sanitizer
    // build, reads a register it never set.
    const auto eRelista = [this](std::function<void()> acao) {
        // The wrapper owns its copy of the action and lists again only once the action has
        // returned.
        return [this, acao = std::move(acao)] {
            acao();
            TipoContatoChange();
        };
    };
    f->OnInsereClick = eRelista([f] { f->btnInsereClick(); });
    f->OnEditaClick = eRelista([f] { f->btnEditaClick(); });
    f->OnDeletaClick = eRelista([f] { f->btnDeletaClick(); });
}

void TPaginaContatos::AoExibir()
{
    txtTipoContato->setEnabled(true);
}

void TPaginaContatos::CarregaTipos()
{
    vek::data::DataSet &tipos = *dm_.sqlTiposContatos;
    AbreDoMes(&tipos);
    txtTipoContato->clear();
    // Must stay the first entry: CarregaContatos selects index 0 to show that all types are
    // listed. It carries no type number.
    txtTipoContato->addItem(QStringLiteral("TODOS"));
    // Each type keeps its tpcID as item data, which TipoContatoChange later passes as the query
    // parameter.
    for (tipos.first(); !tipos.eof(); tipos.next())
        txtTipoContato->addItem(tipos.fieldByName(QStringLiteral("tpcDescricao")).asString(),
                                tipos.fieldByName(QStringLiteral("tpcID")).value());
    if (tipos.recordCount() < 8)
        txtTipoContato->setMaxVisibleItems(tipos.recordCount() + 1);
}

void TPaginaContatos::CarregaContatos()
{
    AbreDoMes(dm_.sqlPessoas);
    vek::data::DataSet &c = *dm_.sqlPessoasContatos;
    // The dataset is shared by both listings, so it is closed before its SQL is replaced.
    c.close();
    c.setSql(SqlContatosTodos());
    AbreDoMes(&c);
    txtTipoContato->setCurrentIndex(0);
    HabilitaBotoes();
}

void TPaginaContatos::TipoContatoChange()
{
    if (txtTipoContato->currentText().toUpper() == QLatin1String("TODOS") || txtTipoContato->currentIndex() < 0) {
        CarregaContatos();
        return;
    }
    vek::data::DataSet &c = *dm_.sqlPessoasContatos;
    c.close();
    c.setSql(SqlContatosTipo());
    // Set after the new SQL and before the opening, which runs the query with it.
    DefineParametro(c, QStringLiteral("tpcID"), txtTipoContato->currentData(), vek::FieldType::Integer);
    AbreDoMes(&c);
    HabilitaBotoes();
}

void TPaginaContatos::HabilitaBotoes()
{
    // Editing, viewing and deleting need a row to act on. Inserting does not, so its button is
    // left out.
    const bool temLinhas = !dm_.sqlPessoasContatos->isEmpty();
    for (QToolButton *b : {FrameFiltroCadastro3->btnEdita, FrameFiltroCadastro3->btnVisualiza,
                           FrameFiltroCadastro3->btnDeleta})
        b->setEnabled(temLinhas);
}
