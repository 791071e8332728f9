#pragma once

// The shape every statistics rule takes. A rule is a small class derived
// from TRegraEst: it declares its table, title prefix, sequence field and,
// when it compares totals with a quadro, the quadro, its fields, the codes
// left out and the texts and query of that check (TParametrosRegraEst); it
// overrides the hooks for its own checks and its accumulation. The base runs
// the course:
//
//   1. preparation: the rule's table in ListaQuadrosEst; without an entry or
//      without a data file the rule ends at once (no query, no finding);
//   2. totals set-up (when Quadro is set): the field titles of the quadro
//      and one cell per line code 0-140 and field (and group 0-15), flagged
//      Operado when the company operates its line (or group and line);
//   3. the line loop: for each line, check 1 (empty line: nothing more),
//      checks 2-8 and ChecagensFormato, all of them; when none failed,
//      ChecagensConsistencia and Acumula;
//   4. the totals check (ChecaTotais): every operated cell against the
//      quadro's value of its line, field (and group), within 1,00.
//
// docs/statistics.md shows a complete rule and its test.

#include "statistics/ErrosEst.h"
#include "statistics/FuncoesEst.h"
#include "statistics/LeitorEst.h"
#include "platform/text/Decimal.h"

#include <QByteArray>
#include <QString>
#include <span>
#include <string_view>
#include <vector>

namespace est {

// One cell of a rule's totals.
struct TListCampos {
    int CmpID = 0;
    QString NomeCampo;          // the field's title (CMPTITULO)
    vek::text::Decimal Valor;   // the file's running total, exact
    bool Operado = false;       // the company operates the cell's line (or group and line)
};

// What a rule declares. Texts are the system's own, written as they stand.
struct TParametrosRegraEst {
    int RegID = 0;
    int Tabela = 0;                     // statistics table of the file (270)
    const char *NomeVisao = "";         // handed to the reader, which does not use it
    const char *Prefixo = "";           // title prefix of the checks ("Sinistros Retidos")
    const char *CampoSequencia = "";    // the layout's sequence field ("ESRSEQ")

    // The totals, when Quadro is not 0.
    int Quadro = 0;                     // quaID of the quadro the totals must equal (20)
    std::span<const int> Campos{};      // its field ids, in the order of the columns
    bool PorGrupo = false;              // cells by group and line (else by line)
    const char *VigenciaTitulos = ">";  // the title query's comparison with the end of validity: ">" or ">="
    std::span<const char *const> CodigosExcluidos{}; // cell keys left out ("66"; by group "1066")
    // The quadro's values of the month: columns RAMO, VALOR, CAMPO (and GRUPO),
    // parameters :entCodigo and :mesAno.
    const char *SqlQuadro = "";
    const char *CriticaTotais = "";     // number of the totals check
    const char *TextoTotais = "";       // "Sinistros Retidos - O total do valor informado no campo "
    const char *ArquivoTotais = "";     // " do arquivo EST270"
    const char *QuadroTotais = "";      // " do quadro 6"
};

// The texts of one failed check.
struct TTextosChecagem {
    QString TextoEsq;
    QString TextoDir;
    QString Operador;
    QString ValorEsq;
    QString ValorDir;
    QString Linha = {};                 // empty: "(Linha " + the line number + ")"
};

class TRegraEst {
public:
    static constexpr int LinhasTotais = 141; // line codes 0-140
    static constexpr int GruposTotais = 16;  // group codes 0-15

    explicit TRegraEst(const TParametrosRegraEst &parametros);
    virtual ~TRegraEst();
    TRegraEst(const TRegraEst &) = delete;
    TRegraEst &operator=(const TRegraEst &) = delete;

    // The rule, from preparation to the totals check.
    void Executa();

    const TParametrosRegraEst &Parametros() const { return p_; }

protected:
    // One pass over the current line (check 1, checks 2-8, the rule's format
    // checks, then its consistency checks and accumulation when the line mark
    // is clear). The reader moves on after it.
    virtual void Passo();
    virtual void ChecagensFormato() {}
    virtual void ChecagensConsistencia() {}
    virtual void Acumula() {}
    // After the last line: the comparison with the quadro (nothing without one).
    virtual void ChecaTotais();
    // The SqlQuadro of the parameters; a rule may build it.
    virtual QString SqlQuadro() const;

    // Recording. A format error: Chave empty, CmpID 0, not justifiable, and
    // the line is marked. A consistency error: Chave the line number, CmpID
    // the line's CMPID, justifiable.
    void RegistraFormato(const char *critica, const TTextosChecagem &t);
    void RegistraConsistencia(const char *critica, const TTextosChecagem &t);
    // VariaveisEst as it stands, with the rule's RegID and QuaID.
    void Registra();

    // The title prefix followed by the text: Titulo(" - Tamanho de linha inválido").
    QString Titulo(const char *texto) const;
    // "(Linha " + the line number + ")".
    QString LocalLinha() const;

    // Fields of the current line, by the layout of the rule's table.
    QByteArrayView Campo(std::string_view nome) const { return Leitor.Campo(nome); }
    QString Texto(std::string_view nome) const { return TextoEst(Campo(nome)); }
    int Inteiro(std::string_view nome) const;
    // The amount of a field read through ExtraiNumero; 0 when it is no number.
    vek::text::Decimal Valor(std::string_view nome) const;

    // The totals: the cell of a line code, column and group, or null when
    // the code lies outside the matrix (such a record stays out of the totals).
    TListCampos *Celula(int ramo, int coluna, int grupo = 0);
    int ColunaCampo(int cmpId) const;
    // Adds the amount to the cell of the line code, field and group; nothing
    // when the field is not one of the rule's or a code lies outside.
    void AcumulaValor(int ramo, int grupo, int cmpId, const vek::text::Decimal &valor);

    TVariaveis VariaveisEst;
    TLeitorEst Leitor;
    bool LinhaComErro = false;          // the line mark: a format check of the line failed
    std::vector<TListCampos> TotaisEst;
    int NumCamposEst = 0;

private:
    void PreparaTotais();
    void ChecagensAbertura();
    void PreencheTextos(const char *critica, const TTextosChecagem &t);
    QString ChaveCelula(int ramo, int grupo) const;

    TParametrosRegraEst p_;
    QByteArray empresa_; // EmpresaEst as the file writes it
    QByteArray mesAno_;  // MesAnoEst as "yyyymm"
    QString tituloSequencia_;
    int campoSequencia_ = -1;
    int campoEntidade_ = -1;
    int campoMesAno_ = -1;
    int campoQuadro_ = -1;
    int campoCmpId_ = -1;
};

// The amount as the findings write it: "#,###0.00", 1234.5 gives "1.234,50".
QString FormataValorEst(const vek::text::Decimal &valor);

} // namespace est
