#include "statistics/ErrosEst.h"

#include "frame/Global.h"

#include <algorithm>
#include <new>

namespace est {

std::unique_ptr<TListaErrosEst> ListaErrosEst;

const QString TListaErrosEst::MensagemLimite = QStringLiteral(
    "Erro:1 - Seu arquivo estourou o limite de memória devido a quantidade de erros encontrados."
    "Verifique o arquivo e processe novamente");

void TListaErrosEst::AdicionaErroEst(const TVariaveis &v, const QString &mesAnoRef)
{
    if (Count() >= capacidade_)
        throw EVekError(MensagemLimite);
    try {
        TErroEst e;
        e.MesAnoRef = mesAnoRef;
        e.RegID = v.RegID;
        e.CmpID = v.CmpID;
        e.QuaID = v.QuaID;
        e.Critica = v.Critica;
        e.Operador = v.Operador;
        e.Linha = v.Linha;
        e.TextoEsq = v.TextoEsq;
        e.TextoDir = v.TextoDir;
        e.ValorEsq = v.ValorEsq;
        e.ValorDir = v.ValorDir;
        e.Chave = v.Chave;
        e.Justificavel = v.Justificavel;
        const bool indexa = ModoProcessamentoEst == 1 && v.Justificavel;
        // Room first, so that the number cannot fail to go in after the
        // finding did; the room doubles, or a run with many criticisms
        // would copy the whole list at every one of them.
        if (indexa && indices_.size() == indices_.capacity())
            indices_.reserve(std::max<qsizetype>(64, 2 * indices_.capacity()));
        itens_.push_back(std::move(e));
        if (indexa)
            indices_.append(QString::number(contador_));
    } catch (const std::bad_alloc &) {
        throw EVekError(MensagemLimite);
    }
    ++contador_;
}

void TListaErrosEst::Limpa()
{
    itens_.clear();
    indices_.clear();
    contador_ = 0;
}

} // namespace est
