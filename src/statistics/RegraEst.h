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
//      checks 2-8 (a wrong length ends the pass when TamanhoEncerraPasso)
//      and ChecagensFormato, all of them; when none failed,
//      ChecagensConsistencia and Acumula;
//   4. the totals check (ChecaTotais): every operated cell against the
//      quadro's value of its line, field (and group), within 1,00.
//
// The programmed rules (ProgramasEst) take their course's parameters from
// ParametrosProgramaEst, record through RegistraChecagem and build their
// field checks from the check families (ChecaCodigoInteiro, ChecaValor...)
// and the plan checks. docs/statistics.md shows a complete rule and its test.

#include "statistics/ErrosEst.h"
#include "statistics/FuncoesEst.h"
#include "statistics/LeitorEst.h"
#include "platform/text/Decimal.h"

#include <QByteArray>
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vek::sql {
class Query;
} // namespace vek::sql

namespace est {

// One cell of a rule's totals (its field's title is TitulosCamposEst's,
// by column: a million-line pass touches few cells of the matrix, and a
// small cell keeps the matrix small).
struct TListCampos {
    vek::text::Decimal Valor;   // the file's running total, exact
    int CmpID = 0;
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
    // The totals check names the field in its location: "(Cmpid 5946 -
    // Grupo 05 e Ramo 31)" (else "(Grupo 05 e Ramo 31)", or "(Ramo 31)").
    bool LocalTotaisCmpid = false;

    // The course of the programmed rules (ParametrosProgramaEst fills these).
    int Tamanho = 0;                    // characters of a line; 0: the layout's
    bool TamanhoEncerraPasso = false;   // a line of the wrong length gets no further check
    const char *ForaSequencia = " fora da sequencia";                       // check 4, after the field
    const char *QuadroNaoNumerico = " - Código do quadro (QUAID) inválido"; // check 7, after the prefix
    // Recording: a member a check does not set keeps what the last check put
    // there (else a format error empties the key and the field id).
    bool MantemMembros = false;
    // The leading checks other than 3 empty Chave (else MantemMembros decides).
    bool AberturaEsvaziaChave = false;
};

// One programmed rule: what its course needs. The rule classes start from
// ParametrosProgramaEst(id) and add their own.
struct TProgramaEst {
    int RegID;
    int Tabela;
    const char *NomeVisao;
    const char *Prefixo;
    const char *CampoSequencia;
    int Tamanho;
    bool TamanhoEncerraPasso;
    const char *ForaSequencia;
    const char *QuadroNaoNumerico;
};

// Every programmed rule, by table.
std::span<const TProgramaEst> ProgramasEst();
// The programmed rule of that id, or null.
const TProgramaEst *ProgramaEst(int regId);
// The parameters of a programmed rule's course; an unknown id raises EVek.
TParametrosRegraEst ParametrosProgramaEst(int regId);

// The texts of one failed check.
struct TTextosChecagem {
    QString TextoEsq;
    QString TextoDir;
    QString Operador;
    QString ValorEsq;
    QString ValorDir;
    std::optional<QString> Linha = {};  // unset: "(Linha " + the line number + ")"
    std::optional<QString> Chave = {};  // unset: kept or emptied (TParametrosRegraEst::MantemMembros)
    std::optional<int> CmpID = {};      // likewise
};

// Called every LinhasAndamentoEst lines of a rule's pass with the part of
// the file read (0 to 1): the run keeps its progress display painted and
// moving through a long file. Empty outside a run.
extern std::function<void(double)> AndamentoPassagemEst;
constexpr int LinhasAndamentoEst = 4096;

// The identity of a check: its number and its kind (a format error, false,
// or a criticism the user may justify, true).
struct TChecagemEst {
    const char *Numero;
    bool Critica = false;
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
    // Right after check 6's month form: a rule's own forms of check 6.
    virtual void ChecagensMesReferencia() {}
    virtual void ChecagensConsistencia() {}
    virtual void Acumula() {}
    // After the last line: the comparison with the quadro (nothing without one).
    virtual void ChecaTotais();
    // The SqlQuadro of the parameters; a rule may build it.
    virtual QString SqlQuadro() const;
    // The month's values of the rule's quadro in force (columns RAMO, VALOR,
    // CAMPO, and GRUPO by group), with the condition appended (" AND NOT ..."
    // or empty), ordered by line and then group: where several groups hold a
    // row of a line and field, the same one comes first on every run.
    QString SqlValoresQuadro(const QString &condicao) const;

    // What checks 2-8 ask of a line, for a rule's quick way over the lines
    // none of its checks has anything to say of: the record's length, the
    // company as the file writes it and the month checked (yyyymm). Set
    // when the pass begins.
    qsizetype TamanhoLinhaPasso() const { return tamanhoLinha_; }
    QByteArrayView EmpresaPasso() const { return QByteArrayView(empresa_); }
    int AnoMesPasso() const { return anoMes_; }

    // Recording. A format error: not justifiable, and the line is marked. A
    // consistency error: Chave the line number, CmpID the line's CMPID,
    // justifiable. Chave and CmpID that the texts do not set are emptied by
    // a format error, or kept from the last check when the rule's
    // MantemMembros says so.
    void RegistraFormato(const char *critica, const TTextosChecagem &t);
    void RegistraConsistencia(const char *critica, const TTextosChecagem &t);
    // A check of a programmed rule, of the check's kind.
    void RegistraChecagem(TChecagemEst c, const TTextosChecagem &t);
    // VariaveisEst as it stands, with the rule's RegID and QuaID.
    void Registra();

    // The check families of the programmed rules. Each takes the check, the
    // field and the rule's title after the prefix, records a failure with
    // the family's texts and answers whether the field passed.
    //   integer code: the field is an integer;
    bool ChecaCodigoInteiro(TChecagemEst c, std::string_view campo, const char *titulo);
    //   code in a list: the integer is one of the values ("Valores (" +
    //   textoValores + ")"); a field that is no integer fails unrecorded;
    bool ChecaCodigoLista(TChecagemEst c, std::string_view campo, const char *titulo, const char *tabela,
                          std::span<const int> valores, const char *textoValores);
    //   money: the field is a number with ",";
    bool ChecaValor(TChecagemEst c, std::string_view campo, const char *titulo);
    //   money the movement type does not carry: a number other than 0 fails
    //   (what is no number is the money check's);
    bool ChecaValorSemTipo(TChecagemEst c, std::string_view campo, const char *titulo, int tipoMovimento);
    //   CPF: a number (first title), then its check digits (second title),
    //   one check number for both;
    bool ChecaCPF(TChecagemEst c, std::string_view campo, const char *tituloNumero, const char *tituloCPF);
    //   date: a valid yyyymmdd, required for the movement type when one is given;
    bool ChecaData(TChecagemEst c, std::string_view campo, const char *titulo,
                   std::optional<int> tipoMovimento = std::nullopt);
    //   year window of AnoValido in the mode; an invalid date is the date
    //   check's and passes here;
    bool ChecaAnoData(TChecagemEst c, std::string_view campo, const char *titulo, int modo, int tipoMovimento);
    //   reference day: a valid MRFMESANO on the last day of its month
    //   (UltimoDiaMesEst); an invalid one passes here. The expectation is
    //   the rule's text of the last day.
    bool ChecaDiaReferencia(TChecagemEst c, const char *titulo, const char *esperado = "Último dia do mês referência");

    // The plan checks. Existence: the line's PLNCODIGO among the company's
    // Planos; a code that is no integer is not looked up and passes. The
    // finding's title is "Campo PLNCODIGO do arquivo EST" + arquivo.
    bool ChecaPlanoExiste(TChecagemEst c, int arquivo);
    // The line's PLNCODIGO, as read, into ListaPlanosEst.
    void GuardaPlanoEst();
    // Every row of the query (column PLNCODIGO, run here) whose code, with six
    // digits, is not in ListaPlanosEst is a finding without location; then
    // the list is emptied.
    void ChecaPlanosAusentes(TChecagemEst c, vek::sql::Query &planosDoMes, int arquivo);

    // The register of insurer and reinsurer codes (RessegKervo.rsscodigo,
    // without surrounding blanks), read once, at its first use, for the rest
    // of the rule. Check of the line's code: a justifiable finding when the
    // field as read (blanks included) is none of the register's codes,
    // letters without regard to case; Chave the line number, CmpID kept.
    bool ChecaRegistroKervo(TChecagemEst c, std::string_view campo);
    // The group checks of the premium and claims files on RAMCODIGO, format
    // errors with the texts of both: a general file (270, 271, 272) refuses
    // groups 09 and 13; a personal one (322, 323, 324) takes group 09 only,
    // and from January 2011 also group 13 and the codes 1061 and 1198. The
    // general check's explanation is the file's own (texto).
    bool ChecaGrupoGeral(TChecagemEst c, const char *texto = "Este arquivo não deve conter registros do grupo 09 e 13");
    bool ChecaGrupoPessoas(TChecagemEst c);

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
    TListCampos *Celula(int ramo, int coluna, int grupo = 0)
    {
        if (ramo < 0 || ramo >= LinhasTotais || coluna < 0 || coluna >= NumCamposEst)
            return nullptr;
        if (!p_.PorGrupo)
            return &TotaisEst[size_t(ramo * NumCamposEst + coluna)];
        if (grupo < 0 || grupo >= GruposTotais)
            return nullptr;
        return &TotaisEst[size_t((ramo * NumCamposEst + coluna) * GruposTotais + grupo)];
    }
    int ColunaCampo(int cmpId) const;
    // Adds the amount to the cell of the line code, field and group; nothing
    // when the field is not one of the rule's or a code lies outside.
    void AcumulaValor(int ramo, int grupo, int cmpId, const vek::text::Decimal &valor);

    TVariaveis VariaveisEst;
    TLeitorEst Leitor;
    bool LinhaComErro = false;          // the line mark: a format check of the line failed
    QString UltimoDiaMesEst;            // "dd", set by ChecaDiaReferencia
    QStringList ListaPlanosEst;         // plan codes met in the file, as read
    bool AchouPlanoEst = false;         // the last plan looked for was in ListaPlanosEst
    std::vector<TListCampos> TotaisEst;
    std::vector<QString> TitulosCamposEst; // the fields' titles (CMPTITULO), by column
    int NumCamposEst = 0;

private:
    void PreparaTotais();
    // Checks 2-8; false when the line's length ends the pass.
    bool ChecagensAbertura();
    int TamanhoLinha() const;
    // The Chave of a leading check other than 3: empty, or unset (kept or
    // emptied by MantemMembros).
    std::optional<QString> ChaveAbertura() const;
    void PreencheTextos(const char *critica, const TTextosChecagem &t);
    QString ChaveCelula(int ramo, int grupo) const;

    TParametrosRegraEst p_;
    QByteArray empresa_; // EmpresaEst as the file writes it
    QByteArray mesAno_;  // MesAnoEst as "yyyymm"
    int anoMes_ = 0;     // the same as the number yyyymm
    QString tituloSequencia_;
    int campoSequencia_ = -1;
    int campoEntidade_ = -1;
    int campoMesAno_ = -1;
    int campoQuadro_ = -1;
    int campoCmpId_ = -1;
    // TamanhoLinha() of the pass.
    qsizetype tamanhoLinha_ = 0;
    std::unique_ptr<vek::sql::Query> consultaPlano_;
    std::optional<QSet<QString>> registroKervo_;
};

// The amount as the findings write it: "#,###0.00", 1234.5 gives "1.234,50".
QString FormataValorEst(const vek::text::Decimal &valor);
// An amount in the general number format: decimal comma, no thousands and
// no trailing zeros (1500,01; 1500; 39,9).
QString NumeroGeralEst(const vek::text::Decimal &valor);

// The group and line codes of the premium and claims files. A personal file
// (322, 323, 324) holds group 09, and from January 2011 also group 13 and
// the codes 1061 and 1198; a general file the other groups.
bool GrupoAceitoPessoasEst(QByteArrayView ramo, QDate mes);
// The condition after SqlValoresQuadro's validity test that keeps the
// quadro's values to what a general or a personal file answers for (the
// groups above), followed by " AND NOT " + CondicaoRamosGruposEst.
QString CondicaoGruposEst(bool pessoas, QDate mes);
// The group and line cells ("gg" + "rr") whose totals are never compared
// with the quadro, for a general or a personal file.
std::span<const char *const> ParesSemComparacaoEst(bool pessoas);

} // namespace est
