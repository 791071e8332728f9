#pragma once

// The coverage map across companies: for the companies chosen and one
// liability month, how far the assets offered as cover (the month's own tied
// lines plus the lines imported at each import date of a period) cover the
// liability, after the limits the category tables set per issuer, paper or
// asset type, per category and per group of categories.
//
// TDadosMapa reads every source once, grouped (ConsultaDados); TCalculoMapa
// works on those rows in memory and fills one TValores per company. Nothing
// here shows anything: the window (MapaCoberturaAtivos.h) gives the progress
// sink and turns the records into its grid. docs/coverage-map.md.

#include "platform/text/Decimal.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>

namespace vek::sql {
class Connection;
}

// The period and the liability month, shared by the period dialog, the map
// window and the computation; they keep their values between openings.
extern QDate DataAtivoInicio;
extern QDate DataAtivoFim;
extern QDate DataPassivo;

// The liability field of the technical provisions ("Q16/Total a ser coberto").
constexpr int CampoTotalASerCoberto = 3459;
// Asset type of real estate, whose individual limit applies per property.
constexpr const char *BemImovel = "3018";
// The category left out of the map everywhere.
constexpr int CategoriaExcluida = 35;

struct TCategoria {
    int CatID = 0;
    double CatPercentualTotal = 0;  // limit of the category, % of the liability
    double CatPercentualIndiv = 0;  // limit of one issuer, paper or asset type, % of the liability
    int CatAgrupTot = 0;            // the category whose total counts this one (0: none)
    QString TpAgrupDescricao;       // "EMISSOR", "PAPEL" or "TIPO BEM"
    vek::text::Decimal Valor;       // summed as decimals, as the totals below
    double ExcessoIndividual = 0;
    double ExcessoCategoria = 0;
};

struct TGrupo {
    int GcbID = 0;
    double GcbPercentualTotal = 0;  // limit of the group, % of the liability
    vek::text::Decimal Total;
    double Excesso = 0;
    QList<TCategoria> Categorias;   // CatID order
};

struct TValorAtivo {
    QList<TGrupo> Grupos;           // GcbID order
    QDate DataImport;
    vek::text::Decimal TotalAtivos;
    double Deducao = 0;
};

struct TValores {
    QString CodigoEmpresa;
    QString DescricaoEmpresa;       // code, " - ", name
    vek::text::Decimal Passivo;
    QList<TValorAtivo> Ativos;      // one per import date, ascending
};

// One summed row of a grouped asset query: a company's value of a category
// for one asset type, issuer or paper (the key), at an import date for the
// imported lines (invalid for the month's own lines).
struct TSomaAtivo {
    QString Empresa;
    QDate Data;
    int CatID = 0;
    QString Chave;
    vek::text::Decimal Valor;
};

// The rows of one grouped asset query with the subsets the computation asks for.
class TSomasAtivos {
public:
    void Adiciona(const TSomaAtivo &linha);
    // The rows of a company and category (and import date, for imported lines).
    QList<vek::text::Decimal> Valores(const QString &empresa, int catID, QDate data = {}) const;
    int Quantidade() const { return quantidade_; }

private:
    static QString Indice(const QString &empresa, int catID, QDate data);
    QHash<QString, QList<vek::text::Decimal>> valores_;
    int quantidade_ = 0;
};

// A company of the run.
struct TEmpresaMapa {
    QString Codigo;
    QString Empresa;                // "EMPRESA": code, " - ", name
};

// A group or category of the category tables of the version read.
struct TGrupoMapa {
    int GcbID = 0;
    double GcbPercentualTotal = 0;
};
struct TCategoriaMapa {
    int CatID = 0;
    int GcbID = 0;
    double CatPercentualIndiv = 0;
    double CatPercentualTotal = 0;
    int CatAgrupTot = 0;
    QString TpAgrupDescricao;
};

// Progress of a run: the texts and the gauge; empty functions do nothing.
struct TProgressoMapa {
    std::function<void(const QString &texto)> Texto;
    std::function<void(int posicao, int maximo)> Posicao;
    void MostraTexto(const QString &texto) const
    {
        if (Texto)
            Texto(texto);
    }
    void MostraPosicao(int posicao, int maximo) const
    {
        if (Posicao)
            Posicao(posicao, maximo);
    }
};

// Everything a run reads, each source once.
class TDadosMapa {
public:
    // The companies of the liability month among the codes given, in code
    // order; every other query of the run. Throws EVek (the database's
    // errors too) and EVekError "Não existem empresas com passivo informado
    // ..." when no company is left.
    void ConsultaDados(vek::sql::Connection &conexao, const QStringList &codigos, QDate dataPassivo,
                       QDate inicio, QDate fim, const TProgressoMapa &progresso = {});

    QDate Passivo, Inicio, Fim;
    int Versao = 0;                           // the category tables' version read
    QList<TEmpresaMapa> Empresas;
    QList<TGrupoMapa> Grupos;                 // sqlGrupos
    QList<TCategoriaMapa> Categorias;         // sqlCategorias, GcbID then CatID
    QList<TCategoriaMapa> CategoriasAgrupadas; // sqlCatAgrupada
    QSet<int> CategoriasComImovel;            // categories of the version holding type 3018
    QHash<QString, vek::text::Decimal> Passivos;          // sqlPassivos, by company code
    QList<QDate> DatasImportacao;             // sqlDatasImport
    TSomasAtivos AtivosBV, EmissorBV, PapelBV; // the month's own lines
    TSomasAtivos AtivosSI, EmissorSI, PapelSI; // the imported lines
    TSomasAtivos Imoveis;                     // real estate per property, keyed by company and category

};

// The arithmetic of the map over the rows of a run.
class TCalculoMapa {
public:
    explicit TCalculoMapa(const TDadosMapa &dados) : d_(dados) {}

    // One record per company, one import entry per import date. New records
    // on every call: nothing of an earlier run is carried over.
    QList<TValores> CalculaEmpresas(const TProgressoMapa &progresso = {});

    // The largest of the three excess totals: the individual one when it is
    // strictly greater than both others, else the larger of the other two.
    static double Deducao(double individual, double categoria, double grupo);

private:
    void CalculaGrupos(const QString &empresa, TValorAtivo &ativo);
    void SomaValorCategoria(const QString &empresa, TCategoria &categoria, vek::text::Decimal &somaGrupo);
    void CalculaExcessoIndividual(const QString &empresa, TCategoria &categoria);
    void CalculaExcessoCategoria(const QString &empresa, int gcbID, TCategoria &categoria);
    void CalculaExcessoGrupo(TGrupo &grupo);
    // The grouped sums of a kind of individual limit; nullptr for an unknown kind.
    const TSomasAtivos *Somas(const QString &agrupamento, bool importadas) const;

    const TDadosMapa &d_;
    double passivo_ = 0;
    QDate data_;
    double excessoIndividualTotal_ = 0, excessoCategoriaTotal_ = 0, excessoGrupoTotal_ = 0;
};
