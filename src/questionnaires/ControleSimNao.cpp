/*
 * Turns a yes/no answer into the detail the window must show. Responde stores the answer and
 * clears the closed detail's answers in one transaction, then hands the result of Detalhe to the
 * window's callback while the guard is still held.
 */
#include "questionnaires/ControleSimNao.h"

#include "platform/sql/Query.h"

TDetalheSimNao TControleSimNao::Detalhe(const TQuestao &questao, int primeiraTabela, std::optional<bool> sim) const
{
    TDetalheSimNao d;
    d.TqtId = primeiraTabela;
    if (!sim)
        return d;
    // The two flags default differently: "Sim" opens the detail just on an explicit "N", "Não"
    // opens it unless the flag is "S". With both columns empty, "Sim" closes the detail and "Não"
    // opens it.
    const bool abre = *sim ? questao.SimDesabilita == QLatin1String("N") : questao.NaoDesabilita != QLatin1String("S");
    if (!abre) {
        d.Tipo = TipoDetalheSimNao::Fechado;
        return d;
    }
    const auto atual = servico_->RespostaAtual(questao.QstId, primeiraTabela);
    d.Valor = atual ? atual->Valor : QString();
    d.Tipo = TipoDetalheSimNao::Memo;
    if (*sim) {
        const TCelulaQuestao c = ControlaColunasLinhas(servico_->Conexao(), primeiraTabela, 1, 1);
        if (c.Tipo.compare(TipoCelulaNumero, Qt::CaseInsensitive) == 0) {
            d.Tipo = TipoDetalheSimNao::Grades;
        } else if (c.Tipo.compare(TipoCelulaCNPJ, Qt::CaseInsensitive) == 0
                   || c.Tipo.compare(TipoCelulaCPF, Qt::CaseInsensitive) == 0) {
            d.Tipo = TipoDetalheSimNao::Mascara;
            d.TipoCelula = c.Tipo.toUpper();
            d.Rotulo = c.DescricaoLinha;
        }
    }
    return d;
}

bool TControleSimNao::Responde(const TQuestao &questao, int primeiraTabela, std::optional<bool> sim,
                               const std::function<void(const TDetalheSimNao &)> &constroi)
{
    if (guarda_)
        return false;
    guarda_ = true;
    struct Solta {
        bool &g;
        // Releases the guard on every exit, so an exception from the storage or from constroi
        // can't leave later clicks ignored.
        ~Solta() { g = false; }
    } solta{guarda_};

    TDetalheSimNao d;
    {
        // The answer and the deletion it brings go together.
        vek::sql::Transaction t(servico_->Conexao());
        if (sim)
            servico_->GravaSimNao(questao.QstId, *sim);
        d = Detalhe(questao, primeiraTabela, sim);
        if (d.Tipo == TipoDetalheSimNao::Fechado)
            servico_->ApagaRespostasQuestao(questao.QstId);
        t.commit();
    }
    if (constroi)
        constroi(d);
    return true;
}
