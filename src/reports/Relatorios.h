#pragma once

// The report chooser "Relatórios" (main menu "Relatórios", "Quadros..."): the
// quadros valid for the current reference in a check list; each ticked quadro
// prints (or, alone, previews) the report that belongs to it, one after the
// other. It also walks the shareholding chain for the shareholders' and
// participations' reports. docs/report-chooser.md tells which quadros it
// prints and how a new report is added to it.

#include "frame/FormVEK.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <span>
#include <vector>
#include <type_traits>

class QPushButton;
class TfraListaQuadros;
class TfrmRelat;

// What a run knows a call by: the procedure that prints and what it is given
// besides the preview flag (a number, a Boolean, an enumerator, or the address
// of a family's member). Within one run a call prints once, at its first place.
struct TChaveChamada {
    quintptr procedimento = 0;
    qint64 argumento = 0;
    bool semArgumento = true;
    bool operator==(const TChaveChamada &) const = default;
};
size_t qHash(const TChaveChamada &chave, size_t seed = 0);

// One call of the dispatch: a print procedure and what it is given besides the
// preview flag. Its key is taken from the procedure and the argument, never
// from a text; its name ("ImprimeValoresProvMat(1)") is the row's own text,
// written by CHAMADA, for tests and the docs to read.
struct TChamadaRelatorio {
    QString nome;
    std::function<void(bool Preview)> imprime;
    TChaveChamada chave;

    TChamadaRelatorio() = default;
    // A procedure that takes the preview flag alone.
    TChamadaRelatorio(void (*procedimento)(bool Preview))
        : imprime(procedimento), chave{reinterpret_cast<quintptr>(procedimento)}
    {
    }
    template <typename F>
        requires(std::is_convertible_v<F, void (*)(bool)> && !std::is_pointer_v<std::decay_t<F>>)
    TChamadaRelatorio(F procedimento) : TChamadaRelatorio(static_cast<void (*)(bool)>(procedimento))
    {
    }
};

namespace relatorios_detail {
// The key's part for an argument: its value, or the address of a family's
// member (which lives as long as the program).
template <typename A>
qint64 ArgumentoChave(const A &valor)
{
    if constexpr (std::is_integral_v<A> || std::is_enum_v<A>)
        return static_cast<qint64>(valor);
    else
        return static_cast<qint64>(reinterpret_cast<quintptr>(&valor));
}
// A number, a Boolean, an enumerator, or a member given by reference.
template <typename A>
concept ArgumentoDeChamada = std::is_integral_v<std::remove_cvref_t<A>> || std::is_enum_v<std::remove_cvref_t<A>>
                             || std::is_lvalue_reference_v<A>;
template <typename A>
using Argumento = std::conditional_t<std::is_reference_v<A>, std::reference_wrapper<const std::remove_cvref_t<A>>,
                                     std::remove_cvref_t<A>>;
template <typename P, typename A>
TChamadaRelatorio ComArgumento(P procedimento, const A &argumento, std::function<void(bool Preview)> imprime)
{
    TChamadaRelatorio chamada;
    chamada.imprime = std::move(imprime);
    chamada.chave = {reinterpret_cast<quintptr>(procedimento), ArgumentoChave(static_cast<const A &>(argumento)), false};
    return chamada;
}
} // namespace relatorios_detail

// The procedure with the preview flag alone.
inline TChamadaRelatorio Chamada(void (*procedimento)(bool Preview))
{
    return procedimento;
}
// The procedure with one argument after the preview flag (a plan kind, a
// quadro id). A procedure of two Booleans takes its argument first (below).
template <relatorios_detail::ArgumentoDeChamada A, typename V>
    requires(!std::is_same_v<std::remove_cvref_t<A>, bool>)
TChamadaRelatorio Chamada(void (*procedimento)(bool Preview, A), const V &valor)
{
    const relatorios_detail::Argumento<A> argumento = valor;
    return relatorios_detail::ComArgumento<decltype(procedimento), std::remove_cvref_t<A>>(
        procedimento, argumento, [procedimento, argumento](bool Preview) { procedimento(Preview, argumento); });
}
// The procedure with its argument before the preview flag: a family's print
// procedure given its member (ImprimeMapa(TMapa::PGBLMov, Preview)), the
// publication model, the kinds of reinsurer.
template <relatorios_detail::ArgumentoDeChamada A, typename V>
TChamadaRelatorio Chamada(void (*procedimento)(A, bool Preview), const V &valor)
{
    const relatorios_detail::Argumento<A> argumento = valor;
    return relatorios_detail::ComArgumento<decltype(procedimento), std::remove_cvref_t<A>>(
        procedimento, argumento, [procedimento, argumento](bool Preview) { procedimento(argumento, Preview); });
}
// The call named by the text of its row: the procedure without its class,
// then the argument as written ("ImprimeValoresProvMat(1)").
TChamadaRelatorio ChamadaNomeada(TChamadaRelatorio chamada, const char *procedimento, const char *argumento);

// A row's call, written once: CHAMADA(ImprimeRamosOpera),
// CHAMADA(ImprimeValoresProvMat, 1), CHAMADA(ImprimeMapa, TMapa::PGBLMov).
#define CHAMADA(procedimento, ...)                                                                                     \
    ChamadaNomeada(Chamada(procedimento __VA_OPT__(, ) __VA_ARGS__), #procedimento, #__VA_ARGS__)

// A row of the dispatch: the quadro id, its call, whether the report is
// previewed whatever the button, and the months the row holds for (an empty
// date: no limit on that side). An id whose rows all fail the month prints
// nothing, silently.
//
//   {16 /* quadro 2 */, CHAMADA(ImprimeMapa, TMapa::PremiosEmitidos)},   // a family's member
//   {9, CHAMADA(ImprimeRamosOpera)},
//   {47, CHAMADA(ImprimeValoresProvMat, 1)},
//   {.quadro = 304, .chamada = CHAMADA(ImprimeRelApoliceEndosso), .sempreVisualiza = true},
//   {.quadro = 10, .chamada = CHAMADA(ImprimeAdministr2), .aPartirDe = QDate(2007, 10, 1)},
struct TImpressao {
    int quadro = 0;
    TChamadaRelatorio chamada;
    bool sempreVisualiza = false;
    QDate aPartirDe = {}; // the row holds from this month on
    QDate antesDe = {};   // the row holds for the months before this one
    // The call prints the one of its rows' quadros the company files (25 or
    // 25A): ticked together, none of those ids is dropped from the list, and
    // the rows of one procedure that say so are one report whatever their
    // argument (84 and 89).
    bool escolheQuadro = false;

    bool ValeEm(QDate mes) const
    {
        return (!aPartirDe.isValid() || mes >= aPartirDe) && (!antesDe.isValid() || mes < antesDe);
    }
    // What a run knows the row's call by.
    TChaveChamada Chave() const;
};

// What a ticked list prints: the rows whose calls run, in list order, each call
// once; and the ids no row names, which the chooser names in a box.
struct TDespacho {
    QList<const TImpressao *> chamadas;
    QList<int> semRelatorio;
};
TDespacho LinhasDespacho(const QStringList &lista, QDate mes, std::span<const TImpressao> linhas);
// The ids of rows sharing one call, each group in row order: one report
// prints them all. Rows with a month condition or whose call chooses its
// quadro (escolheQuadro) make no group, nor does a call of a single id.
QList<QList<int>> GruposMesmaChamada(std::span<const TImpressao> linhas);

class TfrmRelatorios : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmRelatorios(QWidget *owner = nullptr);

    // --- components
    TfraListaQuadros *fraListaQuadros1;
    QPushButton *BtnTodos, *btnDesmarcaTodos, *BtnConfigurarImpressora, *btnPreview, *btnImprimir, *btnSai;

    // "Visualizar" is enabled for one quadro alone whose report may be previewed.
    void AtualizaBotaoVisualizar();
    void OkBtnClick();
    void btnPreviewClick();
    void BtnConfigurarImpressoraClick();
    int LarguraTexto(const QString &texto) const;

    // --- the printing, without the window
    // The ticked ids ("12, 13") as a list, blanks dropped.
    static QStringList ListaQuadros(const QString &selecionados);
    // Drops the quadros another one of the list prints already: where every id
    // of the rows sharing a call is ticked, the first row's alone stays
    // (GruposMesmaChamada: 11 with 65, 64 with 63, 53 and 54 with 52, 137
    // with 125); then turns 151 and 152 into 134 at the end.
    static void AjustaListaQuadros(QStringList &lista);
    // The dispatch's rows (Relatorios.cpp, Impressoes).
    static std::span<const TImpressao> Linhas();
    // Runs the calls the list resolves to (LinhasDespacho over Linhas, the
    // current month), then names in one box the ids without a report. An
    // exception of a report ends the run and reaches the caller.
    static void ImprimeRelatorios(const QStringList &lista, bool Preview);
    // Quadros 12 and 13: the message when the company has no link of the first
    // level, otherwise the chain list and the report over it.
    static void ImprimeCadeiaAcionistas(bool Preview);
    static void ImprimeCadeiaParticipadas(bool Preview);
    // Appends to ListaAcionistas the holders of a company (idAcionista -1) or to
    // ListaParticipadas the holdings of a shareholder (idParticipada -1), one
    // level below the given one, and walks each new person once.
    static void MontaCadeiaAcionaria(int idParticipada, int idAcionista, int nivel);

    // --- reports printed as a composite of parts
    // The plan situations of quadro 16's parts, in print order: "N", then "B".
    static const QStringList PartesProvisoes;
    // The parts of the last composite printed: they stay until the next
    // composite run or until the window closes (a freed part leaves its slot empty).
    static std::vector<std::unique_ptr<TfrmRelat>> PartesRelatorio;
    static void LiberaPartes();
    // Quadro 16 (quaID 33): its parts of the new and of the blocked plans,
    // those with something to print previewed as one document whatever the
    // button; the message when neither has anything.
    static void ImprimeProvisoesTecnicas(bool Preview, int quaID);

    // --- the portability quadros (44A, 44B): the choice dialog, owned by the
    // chooser, then the other plans' report when ticked, then the PGBL one;
    // nothing when the dialog is closed without "OK"
    static void ImprimePortabilidadesInternas(bool Preview);
    static void ImprimePortabilidadesExternas(bool Preview);

protected:
    void FormClose(AcaoFechamento &Acao) override;

private:
    // "Imprimir" answers Enter until a run is made, and again once the ticks
    // change: an Enter after a run (closing its last box) starts no other,
    // neither from "Imprimir" nor from "Visualizar".
    void ImprimirResponde(bool enter);
    // Runs the ticked list; after it Enter starts no other run.
    void Executa(const QStringList &lista, bool Preview);
};

// Opens the chooser modally with nothing ticked and releases it when it closes.
void AbreRelatorios();
