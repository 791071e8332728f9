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

// One call of the dispatch: a print procedure and what it is given besides the
// preview flag. Its name ("ImprimeValoresProvMat(1)") is what a run knows it
// by: within one run a call of the same name prints once, at its first place.
struct TChamadaRelatorio {
    QString nome;
    std::function<void(bool Preview)> imprime;
    quintptr procedimento = 0; // a procedure given alone, named or not, is also known by its address

    TChamadaRelatorio() = default;
    TChamadaRelatorio(QString nomeChamada, std::function<void(bool Preview)> chamada)
        : nome(std::move(nomeChamada)), imprime(std::move(chamada))
    {
    }
    // A procedure that takes the preview flag alone, as a row names it without a name.
    TChamadaRelatorio(void (*semNome)(bool Preview))
        : imprime(semNome), procedimento(reinterpret_cast<quintptr>(semNome))
    {
    }
    template <typename F>
        requires(std::is_convertible_v<F, void (*)(bool)> && !std::is_pointer_v<std::decay_t<F>>)
    TChamadaRelatorio(F semNome) : TChamadaRelatorio(static_cast<void (*)(bool)>(semNome))
    {
    }

    // What a run knows the call by: its name and, for a procedure given
    // alone, its address (so that a named row and an older unnamed one of the
    // same procedure are one call).
    QStringList Chaves() const;
};

// The text of a call's argument in its name: a number, "true"/"false", a text.
inline QString TextoArgumento(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString TextoArgumento(const QString &v) { return v; }
template <typename A>
    requires(std::is_integral_v<A> || std::is_enum_v<A>)
QString TextoArgumento(A v)
{
    if constexpr (std::is_enum_v<A>)
        return QString::number(static_cast<qint64>(v));
    else
        return QString::number(v);
}

// "ImprimeRamosOpera": the procedure with the preview flag alone.
inline TChamadaRelatorio Chamada(const char *nome, void (*procedimento)(bool Preview))
{
    TChamadaRelatorio chamada(procedimento);
    chamada.nome = QString::fromUtf8(nome);
    return chamada;
}
// "ImprimeValoresProvMat(1)": the procedure with one argument after the preview
// flag (a plan kind, a quadro id, a Boolean variant).
template <typename A, typename V>
TChamadaRelatorio Chamada(const char *nome, void (*procedimento)(bool Preview, A), V valor)
{
    const std::decay_t<A> argumento = valor;
    return {QString::fromUtf8(nome) + QLatin1Char('(') + TextoArgumento(argumento) + QLatin1Char(')'),
            [procedimento, argumento](bool Preview) { procedimento(Preview, argumento); }};
}
// "ImprimeResultadoPeriodo [modelo 3]": the procedure called with the
// publication model before the preview flag.
TChamadaRelatorio ComModeloPublicacao(int modelo, const char *nome, void (*procedimento)(int modelo, bool Preview));

// A row of the dispatch: the quadro id, its call, whether the report is
// previewed whatever the button, and the months the row holds for (an empty
// date: no limit on that side). An id whose rows all fail the month prints
// nothing, silently.
//
//   {16 /* quadro 2 */, Mapa(TMapa::PremiosEmitidos)},   // a family's member, named by its row
//   {9, Chamada("ImprimeRamosOpera", ImprimeRamosOpera)},
//   {47, Chamada("ImprimeValoresProvMat", ImprimeValoresProvMat, 1)},
//   {.quadro = 304, .chamada = Chamada("ImprimeRelApoliceEndosso", ImprimeRelApoliceEndosso), .sempreVisualiza = true},
//   {.quadro = 10, .chamada = Chamada("ImprimeAdministr2", ImprimeAdministr2), .aPartirDe = QDate(2007, 10, 1)},
struct TImpressao {
    int quadro = 0;
    TChamadaRelatorio chamada;
    bool sempreVisualiza = false;
    QDate aPartirDe = {}; // the row holds from this month on
    QDate antesDe = {};   // the row holds for the months before this one
    // The call prints the one of its rows' quadros the company files (25 or
    // 25A): ticked together, none of those ids is dropped from the list.
    bool escolheQuadro = false;

    bool ValeEm(QDate mes) const
    {
        return (!aPartirDe.isValid() || mes >= aPartirDe) && (!antesDe.isValid() || mes < antesDe);
    }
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
};

// Opens the chooser modally with nothing ticked and releases it when it closes.
void AbreRelatorios();
