/*
 * Builds and drives the list pages from a table of descriptions, so that one class serves all six.
 * The constructor binds the frame to the dataset and columns of its row and routes the frame's
 * buttons, through Acao and Exclui where the list has to be read again afterwards. Reading goes
 * through Le, which Carrega calls for the lists read on each showing and the window's other hooks
 * for the rest.
 */
#include "registry/PaginaCadastroLista.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "frame/NovoModelCadDetalhe.h"
#include "platform/data/DataSet.h"
#include "platform/data/DataSource.h"
#include "registry/CadastraisApoliceRespCivilDet.h"
#include "registry/CadastraisContasMoedaEstrangeiraDet.h"
#include "registry/CadastraisDepenDet.h"
#include "registry/CadastraisRatingRessegAdmitidasDet.h"
#include "registry/CadastraisRatingRessegDemaisDet.h"
#include "registry/CadastraisRepresentacaoDet.h"
#include "registry/DMCad.h"

#include <QScopeGuard>
#include <QToolButton>
#include <QVBoxLayout>

const std::vector<TListaCadastro> &ListasCadastro()
{
    using namespace PaginasCadastro;
    using D = TdmCadastrais;
    // Static because the pages keep a reference to their row: the rows must stay in place as long
    // as a page lives. The three closing flags are AcoesDoFrame, AoMostrar and SemValidar, in that
    // order. The branches, with true, false, true, use the frame's own actions, are not read on
    // each showing and hide the frame's button.
    static const std::vector<TListaCadastro> listas = {
        {&Dependencias, "FrameFiltroCadastro1", &D::cdsDependencias, &ClasseDetalheDe<TfrmCadastraisDepenDet>,
         "DEPENDENCIAS", "DEPSEQ", {{"ufSigla", "UF", 40}, {"depCGC", "CNPJ/CPF", 130}, {"depNome", "Nome", 300}},
         true, false, true},
        {&RatingRessegAdmitidas, "FrameFiltroCadastro4", &D::cdsRatingRessegAdmitidas,
         &ClasseDetalheDe<TfrmCadastraisRessegAdmitidasDet>, "RatingRessegAdmitidas", "rraSEQ",
         {{"AgenciaStr", "Agência", 250}, {"TipoRatingStr", "Rating", 150}}, false, true, true},
        {&RatingRessegDemais, "FrameFiltroCadastro5", &D::cdsRatingRessegDemais,
         &ClasseDetalheDe<TfrmCadastraisRessegDemaisDet>, "RatingRessegDemais", "rrdSEQ",
         {{"rrdAgenciaRating", "Agência Rating", 250}, {"rrdRating", "Rating", 150}}, false, false, false},
        {&ContasMoedaEstrangeira, "FrameFiltroCadastro6", &D::cdsContasMoedaEstrangeira,
         &ClasseDetalheDe<TfrmCadastraisContasMoedaEstrangeiraDet>, "ContasMoedaEstrangeira", "cmeSEQ",
         {{"cmeSaldoMinimo", "Saldo Mínimo", 110},
          {"InstBancariaStr", "Inst. Bancária", 200},
          {"cmeAgencia", "Agência", 80},
          {"cmeNumConta", "Núm. Conta", 100},
          {"VinculadoStr", "Vinc. à Kervo", 90}},
         false, true, false},
        {&Representacao, "FrameFiltroCadastro7", &D::cdsRepresentacao, &ClasseDetalheDe<TfrmCadastraisRepresentacaoDet>,
         "Representacao", "repSEQ",
         {{"repRua", "Endereço", 200},
          {"repBairro", "Bairro", 100},
          {"repCidade", "Cidade", 100},
          {"repUF", "UF", 30},
          {"paisStr", "País", 90},
          {"repCEP", "CEP", 70},
          {"repDDD", "DDD", 40},
          {"repTelefone", "Telefone", 80},
          {"repFax", "Fax", 80},
          {"repEmail", "E-mail", 150}},
         false, true, false},
        {&ApoliceResponsabilidadeCivil, "FrameFiltroCadastro8", &D::cdsApoliceResponsabilidadeCivil,
         &ClasseDetalheDe<TfrmCadastraisApoliceRespCivilDet>, "ApoliceResponsabilidadeCivil", "arcSeq",
         {{"arcNumero", "Número", 100},
          {"SeguradoraStr", "Seguradora", 200},
          {"arcValorSegurado", "Valor Segurado", 110},
          {"arcFranquia", "Franquia", 90},
          {"arcVigenciaIni", "Início Vigência", 90},
          {"arcVigenciaFim", "Fim Vigência", 90}},
         false, true, false},
    };
    return listas;
}

TPaginaListaCadastro::TPaginaListaCadastro(TJanelaCadastro &janela, const TListaCadastro &lista)
    : TPaginaCadastro(janela, *lista.Pagina), lista_(lista)
{
    frame_ = new TFrameFiltroCadastro(pagina_);
    frame_->setObjectName(QLatin1String(lista.Frame));
    (new QVBoxLayout(pagina_))->addWidget(frame_, 1);
    // Lista depends on lista_, already set by the initialiser list, and follows the row's pointer
    // to member into the data module.
    frame_->dtsCadastro->setDataSet(Lista());
    QList<TKERVODBColumn> colunas;
    // The titles hold accents in UTF-8, such as "Agência", and would come out garbled through
    // QLatin1String; the field names are plain ASCII.
    for (const TColunaListaCadastro &c : lista.Colunas)
        colunas << TKERVODBColumn{QLatin1String(c.Campo), QString::fromUtf8(c.Titulo), true, stNone, c.Largura};
    frame_->grdCadastro->SetColumns(colunas);
    if (lista.SemValidar)
        frame_->SpeedButton1->hide();

    // With the frame's own actions the detail class is set once, here. For the other lists Acao
    // sets it before each action. Deleting goes through Exclui in both cases.
    if (lista.AcoesDoFrame) {
        frame_->ClasseDetalhe = lista.Detalhe();
    } else {
        frame_->OnInsereClick = [this] { Acao(&TFrameFiltroCadastro::btnInsereClick); };
        frame_->OnEditaClick = [this] { Acao(&TFrameFiltroCadastro::btnEditaClick); };
        frame_->OnVisualizaClick = [this] { Acao(&TFrameFiltroCadastro::btnVisualizaClick); };
    }
    frame_->OnDeletaClick = [this] { Exclui(); };
}

void TPaginaListaCadastro::Carrega()
{
    // For a list with AoMostrar false this does nothing; LeSeNaoAoMostrar tests the opposite, so
    // one event never reads the same list by both ways.
    if (lista_.AoMostrar)
        Le();
}

void TPaginaListaCadastro::Le()
{
    AbreDoMes(Lista());
}

void TPaginaListaCadastro::Acao(void (TFrameFiltroCadastro::*acao)())
{
    frame_->ClasseDetalhe = lista_.Detalhe();
    // Created before the action so that it runs after it: the list is read again even when the
    // action throws.
    const auto relista = qScopeGuard([this] { Le(); });
    (frame_->*acao)();
}

void TPaginaListaCadastro::Exclui()
{
    // The statement is built from the row's table and key, DEPENDENCIAS and DEPSEQ for the
    // branches, and must be in place before the frame's delete is called.
    frame_->SQLExclusao = SqlExclusaoLista(QLatin1String(lista_.Tabela), QLatin1String(lista_.Chave));
    frame_->btnDeletaClick();
    Le();
}
