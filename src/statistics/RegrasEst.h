#pragma once

// The rule holder and the dispatch: the statistics run calls each rule in
// force by the name "Regra" + its id. A rule class registers itself under
// its id once, at load time:
//
//     REGISTRA_REGRA_EST(5997, TRegra5997);
//
// A rule that is a member of a family class (the claims or premium rules)
// registers the family class made on its member's table:
//
//     REGISTRA_MEMBRO_EST(5710, TRegraSinistrosEst, Membro5710);
//
// A name under which no rule is registered does nothing.

#include "statistics/RegraEst.h"

#include <QList>
#include <QString>
#include <memory>

namespace est {

using TFabricaRegraEst = std::unique_ptr<TRegraEst> (*)();

// The table from a rule's name to its class. It has no data of its own: the
// run makes one before its first rule and lets it go at its end.
class TFormRegEst {
public:
    // Registers the class of a rule id; a second one for the same id stops the program.
    static bool Registra(int regId, TFabricaRegraEst fabrica);
    // The class registered under the name ("Regra" + id, without regard to case), or null.
    static TFabricaRegraEst Regra(const QString &nome);
    // The ids with a rule, ascending.
    static QList<int> RegrasRegistradas();
};

// The holder of the running statistics run.
extern std::unique_ptr<TFormRegEst> ObjetoRegrasEst;

// The condition the claims and premium rules append after " AND NOT " to
// their query of the month's VALORESMOVRAMOS (aliased V), keeping six
// (line of business, group) pairs out of the comparison. Fixed text.
extern const QString CondicaoRamosGruposEst;

// Runs the rule of that name on a fresh instance of its class, making the
// holder when there is none. A failure inside the rule reaches the caller;
// the rule's file is closed by then and what it recorded stays.
void ExecutaRegraEst(std::unique_ptr<TFormRegEst> &holder, const QString &nome);

} // namespace est

#define REGISTRA_REGRA_EST(id, Classe)                                                                        \
    [[maybe_unused]] static const bool registroRegraEst##id = ::est::TFormRegEst::Registra(                  \
        id, []() -> std::unique_ptr<::est::TRegraEst> { return std::make_unique<Classe>(); })

#define REGISTRA_MEMBRO_EST(id, Classe, membro)                                                               \
    [[maybe_unused]] static const bool registroRegraEst##id = ::est::TFormRegEst::Registra(                  \
        id, []() -> std::unique_ptr<::est::TRegraEst> { return std::make_unique<Classe>(membro); })
