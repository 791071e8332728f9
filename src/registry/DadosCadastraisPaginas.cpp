// The registration window's data pages with loads and saves of their own: one
// row each of the table below, read through the window's page table.

#include "registry/DadosCadastrais.h"
#include "registry/DMCad.h"
#include "frame/Global.h"
#include "platform/data/DataSet.h"

#include <iterator>

namespace dadoscadastraispaginas_detail {

using TRotinaPagina = void (TfrmDadosCadastrais::*)();

// A page whose load and save are routines of the window (a null routine does nothing).
class TPaginaCadastral : public TPaginaEsboco {
public:
    TPaginaCadastral(TfrmDadosCadastrais &janela, TRotinaPagina carrega, TRotinaPagina grava)
        : janela_(janela), carrega_(carrega), grava_(grava)
    {
    }
    void Carrega() override
    {
        if (carrega_)
            (janela_.*carrega_)();
    }
    void Grava() override
    {
        if (grava_)
            (janela_.*grava_)();
    }

private:
    TfrmDadosCadastrais &janela_;
    TRotinaPagina carrega_, grava_;
};

struct TLinhaPagina {
    const QString *Pagina;
    TRotinaPagina Carrega, Grava;
    // Loaded whenever its page is shown, also when the entry's check failed;
    // otherwise only once the check passed.
    bool AoMostrar;
};

} // namespace dadoscadastraispaginas_detail

void TfrmDadosCadastrais::CarregaDadosBasicos()
{
    dm->sqlAtosNormativos->close();
    dm->sqlAtosNormativos->open();
    HabilitaResponsaveis();
}

void TfrmDadosCadastrais::CarregaParticipacoesDaEntrada()
{
    // The entry is the current one: the page loads once its check passed.
    if (PaginaAtual != 9 && PaginaAtual != 10)
        return;
    const bool participadas = PaginaAtual == 10;
    dm->srcParticipacoes->setDataSet(participadas ? dm->sqlParticipadas : dm->sqlAcionistas);
    if (MesAnoAtual < InicioArvoresParticipacao) {
        if (participadas)
            MostraCamposProcesso(false);
        MostraGradeParticipacoes(participadas);
        RegistraCamposAcoes(participadas);
    } else {
        MostraArvoreParticipacoes(participadas);
    }
    CarregaParticipacoes(participadas);
}

void TfrmDadosCadastrais::RegistraPaginas()
{
    using namespace dadoscadastraispaginas_detail;
    using namespace PaginasCadastro;
    using J = TfrmDadosCadastrais;
    // The reinsurers page is read when its entry is chosen, before the edits
    // are posted, and saved when it is left.
    const TLinhaPagina linhas[] = {
        {&DadosBasicos, &J::CarregaDadosBasicos, nullptr, false},
        {&GruposEmQueOpera, &J::CarregaGrupos, &J::GravaGrupos, false},
        {&Ramos, &J::CarregaRamos, &J::GravaRamos, false},
        {&Resseguradoras, nullptr, &J::GravaResseguradoras, false},
        {&Regioes, &J::CarregaRegioes, nullptr, true},
        {&RatingRessegAdmitidas, &J::CarregaRatingAdmitidas, nullptr, true},
        {&ContasMoedaEstrangeira, &J::CarregaContasMoedaEstrangeira, nullptr, true},
        {&Representacao, &J::CarregaRepresentacao, nullptr, true},
        {&ApoliceResponsabilidadeCivil, &J::CarregaApoliceRespCivil, nullptr, true},
        {&Acionistas, &J::CarregaParticipacoesDaEntrada, nullptr, false},
    };
    for (const TLinhaPagina &l : linhas) {
        paginas_.Registra(*l.Pagina, std::make_unique<TPaginaCadastral>(*this, l.Carrega, l.Grava));
        if (l.AoMostrar)
            paginasAoMostrar_ << *l.Pagina;
    }
}
