#pragma once

// The failed checks of a statistics run: the record of the check being
// built, one failed check, and the run's list of them.
//
// A failed check is either a format error (Justificavel false: it must be
// corrected before the statistics files are sent) or a consistency error
// that the user may justify and send (Justificavel true). Critica holds the
// check's number within its rule, as text.

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace est {

// The check being recorded. Every member keeps its value until a check sets
// it again; LimpaVariaveis empties all of them (Justificavel back to true).
struct TVariaveis {
    QString TextoEsq;   // the message
    QString TextoDir;   // what was expected
    QString Operador;   // "deveria ser igual a", "-"...
    QString Linha;      // "(Linha 12)", or the location a check names
    QString Chave;      // key of a justifiable error
    QString Critica;    // check number within the rule
    QString ValorEsq;   // value found
    QString ValorDir;   // value expected
    int CmpID = 0;
    int RegID = 0;
    int QuaID = 0;
    bool Justificavel = true;

    void LimpaVariaveis() { *this = TVariaveis(); }
};

struct TErroEst {
    QString EntCodigo;  // empty when recorded; filled when a justification is looked up
    QString MesAnoRef;  // columns 12-19 of the line current when recorded
    int RegID = 0;
    int CmpID = 0;
    int QuaID = 0;
    QString Critica;
    QString Operador;
    QString Linha;
    QString TextoEsq;
    QString TextoDir;
    QString ValorEsq;
    QString ValorDir;
    QString Chave;
    QString Justificativa; // the user's; a "|" stands for each line break
    bool Justificavel = false;
};

// The run's failed checks in the order recorded; an item's index is its
// number. It holds at most the capacity it was built with: the next item
// ends the run.
class TListaErrosEst {
public:
    static constexpr qsizetype CapacidadePadrao = 1000000;
    static const QString MensagemLimite; // "Erro:1 - Seu arquivo estourou o limite..."

    explicit TListaErrosEst(qsizetype capacidade = CapacidadePadrao) : capacidade_(capacidade) {}

    // Appends a failed check made of the record and the line's columns 12-19,
    // with an empty justification. A justifiable one recorded in a run from
    // the files window (ModoProcessamentoEst 1) also puts its number in
    // IndicesJustificaveis. When the list is full, or memory runs out, it
    // raises EVekError with MensagemLimite and records nothing.
    void AdicionaErroEst(const TVariaveis &v, const QString &mesAnoRef);

    qsizetype Count() const { return qsizetype(itens_.size()); }
    bool isEmpty() const { return itens_.empty(); }
    TErroEst &operator[](qsizetype i) { return itens_[size_t(i)]; }
    const TErroEst &operator[](qsizetype i) const { return itens_[size_t(i)]; }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }
    void Limpa();

    // The number the next check receives.
    int ContadorErrosEst() const { return contador_; }
    // Numbers (decimal texts) of the justifiable checks of a files-window run:
    // the ones written to the error files.
    const QStringList &IndicesJustificaveis() const { return indices_; }

private:
    std::vector<TErroEst> itens_;
    QStringList indices_;
    qsizetype capacidade_;
    int contador_ = 0;
};

// The list of the running statistics run; rules append to it.
extern std::unique_ptr<TListaErrosEst> ListaErrosEst;

} // namespace est
