// The list pages of the registration window: administrators, contacts,
// branches, the two rating lists, foreign-currency accounts, representation
// and civil-liability policies. Each is a list frame over a dataset of the
// data module, edited row by row in its detail window.

#include "registry/DadosCadastrais.h"

#include "frame/Caderno.h"
#include "frame/FrameFiltroCadastro.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "registry/CadastraisAdminDet.h"
#include "registry/CadastraisApoliceRespCivilDet.h"
#include "registry/CadastraisContasMoedaEstrangeiraDet.h"
#include "registry/CadastraisDepenDet.h"
#include "registry/CadastraisRatingRessegAdmitidasDet.h"
#include "registry/CadastraisRatingRessegDemaisDet.h"
#include "registry/CadastraisRepresentacaoDet.h"
#include "registry/ContatosDet.h"
#include "registry/DMCad.h"

#include <QComboBox>
#include <QFormLayout>
#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

namespace dadoscadastraislistas_detail {

// Reopens a list of the month with the current company and month.
void AbreDoMes(vek::data::DataSet *d)
{
    // Closing first lets the open below run the query again with the new company and month, even
    // when the list was already open. SQL text and other parameters, such as tpcID for contacts,
    // must be in place before the call, because the dataset is opened here.
    d->close();
    DefineParametro(*d, QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String);
    DefineParametro(*d, QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date);
    d->open();
}

// The object name repeats the member's name, so the frame can be found by name among the window's
// children. The parent given here is provisional: the page takes the frame over when it is laid
// out.
TFrameFiltroCadastro *NovoFrame(QWidget *pai, const char *nome)
{
    auto *f = new TFrameFiltroCadastro(pai);
    f->setObjectName(QLatin1String(nome));
    return f;
}

} // namespace dadoscadastraislistas_detail

using dadoscadastraislistas_detail::AbreDoMes;

// Creates the frames that ConfiguraListas and ConectaListas dereference, so it has to run before
// both of them. No dataset is attached or opened here.
void TfrmDadosCadastrais::MontaPaginasListas()
{
    using dadoscadastraislistas_detail::NovoFrame;
    using namespace PaginasCadastro;
    // Adds one page to the notebook and puts a frame in it. An optional widget goes above the
    // frame; the frame alone has a stretch factor, so it takes the spare height while the widget
    // above keeps its own.
    auto pagina = [this](const QString &nome, TFrameFiltroCadastro *frame, QWidget *acima = nullptr) {
        QWidget *p = bokDados->CriaPagina(nome);
        auto *lay = new QVBoxLayout(p);
        if (acima) {
            acima->setParent(p);
            lay->addWidget(acima);
        }
        // The frame was created as a child of the window; from here the page owns it, and showing
        // or hiding the page carries the frame along.
        frame->setParent(p);
        lay->addWidget(frame, 1);
    };
    // The frame numbers do not follow the order of the pages: administrators use frame 2, contacts
    // 3 and branches 1, and from 4 on number and order agree. Check the number here before
    // touching a frame elsewhere.
    FrameFiltroCadastro2 = NovoFrame(this, "FrameFiltroCadastro2");
    pagina(Administradores, FrameFiltroCadastro2);

    FrameFiltroCadastro3 = NovoFrame(this, "FrameFiltroCadastro3");
    auto *tipo = new QWidget(this);
    txtTipoContato = new QComboBox(tipo);
    txtTipoContato->setObjectName(QStringLiteral("txtTipoContato"));
    txtTipoContato->setMinimumWidth(380);
    auto *layTipo = new QFormLayout(tipo);
    layTipo->setContentsMargins(0, 0, 0, 0);
    layTipo->addRow(QStringLiteral("Tipo Contato:"), txtTipoContato);
    pagina(Contatos, FrameFiltroCadastro3, tipo);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. That is why
    // CarregaContatos can put the box back on its first entry without starting another reload
    // through this handler.
    vek::ui::connectGuarded(txtTipoContato, &QComboBox::activated, this, [this] { txtTipoContatoChange(); });

    FrameFiltroCadastro1 = NovoFrame(this, "FrameFiltroCadastro1");
    pagina(Dependencias, FrameFiltroCadastro1);
    FrameFiltroCadastro4 = NovoFrame(this, "FrameFiltroCadastro4");
    pagina(RatingRessegAdmitidas, FrameFiltroCadastro4);
    FrameFiltroCadastro5 = NovoFrame(this, "FrameFiltroCadastro5");
    pagina(RatingRessegDemais, FrameFiltroCadastro5);
    FrameFiltroCadastro6 = NovoFrame(this, "FrameFiltroCadastro6");
    pagina(ContasMoedaEstrangeira, FrameFiltroCadastro6);
    FrameFiltroCadastro7 = NovoFrame(this, "FrameFiltroCadastro7");
    pagina(Representacao, FrameFiltroCadastro7);
    FrameFiltroCadastro8 = NovoFrame(this, "FrameFiltroCadastro8");
    pagina(ApoliceResponsabilidadeCivil, FrameFiltroCadastro8);
}

// Ties each frame to its dataset and sets the grid columns. The datasets are only attached; rows
// appear once the matching Carrega method opens them.
void TfrmDadosCadastrais::ConfiguraListas()
{
    // Titles are read as UTF-8 because several carry accents, as in "Agência"; the field names are
    // plain ASCII, so Latin-1 is enough for them. The field name has to match one in the attached
    // dataset.
    const auto coluna = [](const char *campo, const char *titulo, int largura = 0) {
        return TKERVODBColumn{QLatin1String(campo), QString::fromUtf8(titulo), true, stNone, largura};
    };
    FrameFiltroCadastro1->dtsCadastro->setDataSet(dm->cdsDependencias);
    FrameFiltroCadastro1->grdCadastro->SetColumns(
        {coluna("ufSigla", "UF", 40), coluna("depCGC", "CNPJ/CPF", 130), coluna("depNome", "Nome", 300)});
    FrameFiltroCadastro2->dtsCadastro->setDataSet(dm->cdsDiretores);
    FrameFiltroCadastro2->grdCadastro->SetColumns(
        {coluna("PESCPFCGC", "CPF", 110), coluna("RazaoSocial", "Nome", 280), coluna("DescCargo", "Cargo", 220)});
    FrameFiltroCadastro3->dtsCadastro->setDataSet(dm->sqlPessoasContatos);
    FrameFiltroCadastro3->grdCadastro->SetColumns({coluna("pesCPFCGC", "CPF", 110), coluna("pesRazaoSocial", "Nome", 220),
                                                   coluna("tpcDescricao", "Contato", 220), coluna("UFSigla", "UF", 40)});
    FrameFiltroCadastro4->dtsCadastro->setDataSet(dm->cdsRatingRessegAdmitidas);
    FrameFiltroCadastro4->grdCadastro->SetColumns(
        {coluna("AgenciaStr", "Agência", 250), coluna("TipoRatingStr", "Rating", 150)});
    FrameFiltroCadastro5->dtsCadastro->setDataSet(dm->cdsRatingRessegDemais);
    FrameFiltroCadastro5->grdCadastro->SetColumns(
        {coluna("rrdAgenciaRating", "Agência Rating", 250), coluna("rrdRating", "Rating", 150)});
    FrameFiltroCadastro6->dtsCadastro->setDataSet(dm->cdsContasMoedaEstrangeira);
    FrameFiltroCadastro6->grdCadastro->SetColumns(
        {coluna("cmeSaldoMinimo", "Saldo Mínimo", 110), coluna("InstBancariaStr", "Inst. Bancária", 200),
         coluna("cmeAgencia", "Agência", 80), coluna("cmeNumConta", "Núm. Conta", 100),
         coluna("VinculadoStr", "Vinc. à Kervo", 80)});
    FrameFiltroCadastro7->dtsCadastro->setDataSet(dm->cdsRepresentacao);
    FrameFiltroCadastro7->grdCadastro->SetColumns(
        {coluna("repRua", "Endereço", 200), coluna("repBairro", "Bairro", 100), coluna("repCidade", "Cidade", 100),
         coluna("repUF", "UF", 30), coluna("paisStr", "País", 90), coluna("repCEP", "CEP", 70),
         coluna("repDDD", "DDD", 40), coluna("repTelefone", "Telefone", 80), coluna("repFax", "Fax", 80),
         coluna("repEmail", "E-mail", 150)});
    FrameFiltroCadastro8->dtsCadastro->setDataSet(dm->cdsApoliceResponsabilidadeCivil);
    FrameFiltroCadastro8->grdCadastro->SetColumns(
        {coluna("arcNumero", "Número", 100), coluna("SeguradoraStr", "Seguradora", 200),
         coluna("arcValorSegurado", "Valor Segurado", 110), coluna("arcFranquia", "Franquia", 90),
         coluna("arcVigenciaIni", "Início Vigência", 90), coluna("arcVigenciaFim", "Fim Vigência", 90)});
    // Contacts get their detail class here because their click handlers do not set one first,
    // unlike the administrators' insert and the lists that go through AcaoLista.
    FrameFiltroCadastro3->ClasseDetalhe = ClasseDetalheDe<TfrmContatosDet>();
}

// Replaces the click handlers of the frames. Detail classes and delete statements that depend on
// the current state are worked out inside the handlers, at the moment of the click, not when they
// are wired.
void TfrmDadosCadastrais::ConectaListas()
{
    // Branches: the frame's own insert, edit and view; the delete reads the list again.
    FrameFiltroCadastro1->OnDeletaClick = [this] {
        // The loader goes along as a pointer to member, so the same delete routine can serve every
        // list that has its own table and key.
        ExcluiDaLista(FrameFiltroCadastro1, QStringLiteral("DEPENDENCIAS"), QStringLiteral("DEPSEQ"),
                      &TfrmDadosCadastrais::CarregaDependencias);
    };
    // Administrators: the window of the month; the lists of the grid read again.
    FrameFiltroCadastro2->OnInsereClick = [this] {
        // The administrators' detail class is chosen by MesAnoAtual, so it is set again at each
        // insert; one set earlier could belong to another month.
        DefineDetalhes();
        // The guard reads the lists again however the insert ends, including by an exception.
        // Positions and persons come before the administrators because the grid looks its texts up
        // in them, and they are reopened explicitly because CarregaAdministradores leaves lists
        // that are already open untouched.
        const auto recarrega = qScopeGuard([this] {
            dm->sqlCargo->close();
            dm->sqlCargo->open();
            CarregaPessoasFisicas();
            CarregaAdministradores();
        });
        FrameFiltroCadastro2->btnInsereClick();
    };
    FrameFiltroCadastro2->OnDeletaClick = [this] {
        ExcluiDaLista(FrameFiltroCadastro2, QStringLiteral("DIRETORES"), QStringLiteral("DIRSEQ"),
                      &TfrmDadosCadastrais::CarregaAdministradores);
    };
    // Contacts: the list of the type shown is read again.
    FrameFiltroCadastro3->SQLExclusao = SqlExclusaoContato();
    // The frame's methods are called directly, not through a pointer to
    // member: the compiler's type check of such a call, in the sanitizer
    // build, reads a register it never set.
    const auto eRelista = [this](std::function<void()> acao) {
        return [this, acao = std::move(acao)] {
            acao();
            txtTipoContatoChange();
        };
    };
    // A local copy of the pointer that the handlers capture by value. The handlers are stored in
    // the same frame they point to, so they do not outlive it through that pointer.
    TFrameFiltroCadastro *contatos = FrameFiltroCadastro3;
    contatos->OnInsereClick = eRelista([contatos] { contatos->btnInsereClick(); });
    contatos->OnEditaClick = eRelista([contatos] { contatos->btnEditaClick(); });
    contatos->OnDeletaClick = eRelista([contatos] { contatos->btnDeletaClick(); });

    // What differs between the five remaining lists: the frame, the method that sets its detail
    // class, the method that reads it, and the table and key of its delete. A further list of this
    // kind needs just one more row below.
    struct Lista {
        TFrameFiltroCadastro *frame;
        void (TfrmDadosCadastrais::*define)();
        void (TfrmDadosCadastrais::*carrega)();
        const char *tabela;
        const char *chave;
    };
    // The rows live in a temporary list that is gone after the loop, so the handlers capture l by
    // value. Capturing it by reference would leave them with a dangling row at the first click.
    for (const Lista &l :
         {Lista{FrameFiltroCadastro4, &TfrmDadosCadastrais::DefineDetalheRatingAdmitidas,
                &TfrmDadosCadastrais::CarregaRatingAdmitidas, "RatingRessegAdmitidas", "rraSEQ"},
          Lista{FrameFiltroCadastro5, &TfrmDadosCadastrais::DefineDetalheRatingDemais,
                &TfrmDadosCadastrais::CarregaRatingDemais, "RatingRessegDemais", "rrdSEQ"},
          Lista{FrameFiltroCadastro6, &TfrmDadosCadastrais::DefineDetalheContasMoedaEstrangeira,
                &TfrmDadosCadastrais::CarregaContasMoedaEstrangeira, "ContasMoedaEstrangeira", "cmeSEQ"},
          Lista{FrameFiltroCadastro7, &TfrmDadosCadastrais::DefineDetalheRepresentacao,
                &TfrmDadosCadastrais::CarregaRepresentacao, "Representacao", "repSEQ"},
          Lista{FrameFiltroCadastro8, &TfrmDadosCadastrais::DefineDetalheApoliceRespCivil,
                &TfrmDadosCadastrais::CarregaApoliceRespCivil, "ApoliceResponsabilidadeCivil", "arcSeq"}}) {
        TFrameFiltroCadastro *f = l.frame;
        f->OnInsereClick = [this, l] { AcaoLista(l.frame, l.define, l.carrega, &TFrameFiltroCadastro::btnInsereClick); };
        f->OnEditaClick = [this, l] { AcaoLista(l.frame, l.define, l.carrega, &TFrameFiltroCadastro::btnEditaClick); };
        f->OnVisualizaClick = [this, l] {
            AcaoLista(l.frame, l.define, l.carrega, &TFrameFiltroCadastro::btnVisualizaClick);
        };
        // Delete does not go through AcaoLista because no detail window is opened; it needs a
        // statement built from table and key instead.
        f->OnDeletaClick = [this, l] {
            ExcluiDaLista(l.frame, QLatin1String(l.tabela), QLatin1String(l.chave), l.carrega);
        };
    }
}

// Runs one frame action in a fixed order: detail class, action, reload. An edit on the
// representation page, for example, runs DefineDetalheRepresentacao, then btnEditaClick, then
// CarregaRepresentacao.
void TfrmDadosCadastrais::AcaoLista(TFrameFiltroCadastro *frame, void (TfrmDadosCadastrais::*defineDetalhe)(),
                                    void (TfrmDadosCadastrais::*carrega)(), void (TFrameFiltroCadastro::*acao)())
{
    (this->*defineDetalhe)();
    // Set after the detail class and before the action, so the list is read again even when the
    // action throws, while a failure in choosing the class leaves the list as it was.
    const auto recarrega = qScopeGuard([this, carrega] { (this->*carrega)(); });
    (frame->*acao)();
}

// Deletes through the frame and reads the list again. The reload is a plain call, not a guard as
// in AcaoLista: when the delete throws, the list stays as it was.
void TfrmDadosCadastrais::ExcluiDaLista(TFrameFiltroCadastro *frame, const QString &tabela, const QString &chave,
                                        void (TfrmDadosCadastrais::*carrega)())
{
    // The frame holds a single delete statement, so it is set right before the click that uses it.
    // Contacts differ: their statement takes no arguments and is set once in ConectaListas.
    frame->SQLExclusao = SqlExclusaoLista(tabela, chave);
    frame->btnDeletaClick();
    (this->*carrega)();
}

// --- detail classes ----------------------------------------------------------------------

void TfrmDadosCadastrais::DefineDetalhes()
{
    // Sets the classes of the first three frames together, though the administrators' insert,
    // which calls this, needs just the second.
    FrameFiltroCadastro1->ClasseDetalhe = ClasseDetalheDe<TfrmCadastraisDepenDet>();
    FrameFiltroCadastro2->ClasseDetalhe = ClasseDetalheAdministradores(MesAnoAtual);
    FrameFiltroCadastro3->ClasseDetalhe = ClasseDetalheDe<TfrmContatosDet>();
}

// This and the four methods after it are handed to AcaoLista as pointers, which calls them before
// each insert, edit or view. They must keep the same signature, without arguments or result.
void TfrmDadosCadastrais::DefineDetalheRatingAdmitidas()
{
    FrameFiltroCadastro4->ClasseDetalhe = ClasseDetalheDe<TfrmCadastraisRessegAdmitidasDet>();
}

void TfrmDadosCadastrais::DefineDetalheRatingDemais()
{
    FrameFiltroCadastro5->ClasseDetalhe = ClasseDetalheDe<TfrmCadastraisRessegDemaisDet>();
}

void TfrmDadosCadastrais::DefineDetalheContasMoedaEstrangeira()
{
    FrameFiltroCadastro6->ClasseDetalhe = ClasseDetalheDe<TfrmCadastraisContasMoedaEstrangeiraDet>();
}

void TfrmDadosCadastrais::DefineDetalheRepresentacao()
{
    FrameFiltroCadastro7->ClasseDetalhe = ClasseDetalheDe<TfrmCadastraisRepresentacaoDet>();
}

// Like its siblings, it does not depend on the month; ClasseDetalheAdministradores is the one
// choice here that takes MesAnoAtual.
void TfrmDadosCadastrais::DefineDetalheApoliceRespCivil()
{
    FrameFiltroCadastro8->ClasseDetalhe = ClasseDetalheDe<TfrmCadastraisApoliceRespCivilDet>();
}

// --- loads -------------------------------------------------------------------------------

void TfrmDadosCadastrais::CarregaAdministradores()
{
    // The names and positions of the grid are looked up in these two lists.
    if (!dm->sqlCargo->isActive())
        dm->sqlCargo->open();
    // A persons list that is already open is kept as it is. Whoever needs fresh names must call
    // CarregaPessoasFisicas first, as the administrators' insert does.
    if (!dm->sqlPessoas->isActive())
        CarregaPessoasFisicas();
    // Opened last, when both lookup lists are available to the grid.
    AbreDoMes(dm->cdsDiretores);
}

void TfrmDadosCadastrais::CarregaDependencias()
{
    AbreDoMes(dm->cdsDependencias);
}

// This list is shared: the administrators' page opens it when closed, while CarregaContatos reads
// it again each time.
void TfrmDadosCadastrais::CarregaPessoasFisicas()
{
    AbreDoMes(dm->sqlPessoas);
}

void TfrmDadosCadastrais::CarregaRatingAdmitidas()
{
    AbreDoMes(dm->cdsRatingRessegAdmitidas);
}

void TfrmDadosCadastrais::CarregaRatingDemais()
{
    AbreDoMes(dm->cdsRatingRessegDemais);
}

void TfrmDadosCadastrais::CarregaContasMoedaEstrangeira()
{
    AbreDoMes(dm->cdsContasMoedaEstrangeira);
}

void TfrmDadosCadastrais::CarregaRepresentacao()
{
    AbreDoMes(dm->cdsRepresentacao);
}

void TfrmDadosCadastrais::CarregaApoliceRespCivil()
{
    AbreDoMes(dm->cdsApoliceResponsabilidadeCivil);
}

// --- contacts ----------------------------------------------------------------------------

// "TODOS", then the contact types valid in the month; each entry carries its tpcID.
void TfrmDadosCadastrais::CarregaTiposContato()
{
    vek::data::DataSet &tipos = *dm->sqlTiposContatos;
    // Rebuilding the box drops the current choice, so a contact list shown for one type no longer
    // matches the box until CarregaContatos or txtTipoContatoChange runs.
    AbreDoMes(&tipos);
    txtTipoContato->clear();
    // This entry carries no data, so txtTipoContatoChange recognises it by its text. It must stay
    // first, because CarregaContatos selects it by index 0.
    txtTipoContato->addItem(QStringLiteral("TODOS"));
    for (tipos.first(); !tipos.eof(); tipos.next())
        txtTipoContato->addItem(tipos.fieldByName(QStringLiteral("tpcDescricao")).asString(),
                                tipos.fieldByName(QStringLiteral("tpcID")).value());
    if (tipos.recordCount() < 8)
        txtTipoContato->setMaxVisibleItems(tipos.recordCount() + 1);
}

void TfrmDadosCadastrais::CarregaContatos()
{
    // The persons are read before the contacts, so they belong to the same company and month when
    // the contact list opens.
    CarregaPessoasFisicas();
    vek::data::DataSet &c = *dm->sqlPessoasContatos;
    c.close();
    // The same dataset serves both the full list and the list of one type, so the SQL has to be
    // set again at each load; otherwise the text of the last type query would remain.
    c.setSql(SqlContatosTodos());
    AbreDoMes(&c);
    // Brings the box in line with the full list, which matters when the caller got here with no
    // entry selected.
    txtTipoContato->setCurrentIndex(0);
    HabilitaBotoesContatos();
}

void TfrmDadosCadastrais::txtTipoContatoChange()
{
    if (txtTipoContato->currentText().toUpper() == QLatin1String("TODOS") || txtTipoContato->currentIndex() < 0) {
        CarregaContatos();
        return;
    }
    vek::data::DataSet &c = *dm->sqlPessoasContatos;
    c.close();
    c.setSql(SqlContatosTipo());
    // Set after the SQL, whose parameter it fills, and before AbreDoMes, which adds company and
    // month and opens the query. Choosing an entry whose data is 3 passes 3 as tpcID.
    DefineParametro(c, QStringLiteral("tpcID"), txtTipoContato->currentData(), vek::FieldType::Integer);
    AbreDoMes(&c);
    HabilitaBotoesContatos();
}

// Has to run after each opening of the contact list. Insert is left alone, so a first contact can
// still be added to an empty list.
void TfrmDadosCadastrais::HabilitaBotoesContatos()
{
    const bool temLinhas = !dm->sqlPessoasContatos->isEmpty();
    for (QToolButton *b : {FrameFiltroCadastro3->btnEdita, FrameFiltroCadastro3->btnVisualiza,
                           FrameFiltroCadastro3->btnDeleta})
        b->setEnabled(temLinhas);
}
