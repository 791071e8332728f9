/*
 * Collects the texts, answers and data that the quarterly questionnaire's printed pages need. Two
 * fixed tables drive it: one ties each check box to a question code per market, the other says
 * which parts each code prints. PreparaImpressao clears a TDadosImpressao, reads the chosen
 * questions and their answers, and hands each one to PreparaQuestao. That function fills the
 * question's record through the Define methods and decides whether its data step runs. The result
 * is then read through Registro, Memo, Total and Consulta, which return defaults for names that
 * were not prepared.
 */
#include "questionnaires/ImpressaoTrimestral.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Values.h"
#include "questionnaires/Trimestral.h"

#include <algorithm>

namespace impressaotrimestral_detail {

// Boxes without a code in a market hold "".
const std::vector<TCaixaQuestao> Caixas = {
    {"CbQ1", "1", 0, false, "21", "", "1c"},
    {"CbQ1a", "1a", 0, true, "", "1a", ""},
    {"CbQ1b", "1b", 0, true, "", "1b", ""},
    {"CbQ2", "2", 0, false, "", "", "2ca"},
    {"CbQ2a", "2a", 0, true, "2pa", "2a", ""},
    {"CbQ2b", "2b", 0, true, "2pb", "2b", ""},
    {"CbQ2c", "2c", 0, true, "2pc", "2c", ""},
    {"CbQ2d", "2d", 0, true, "2pd", "2d", ""},
    {"CbQ3", "3", 0, false, "18", "3", "3c"},
    {"CbQ3a", "3a", 0, true, "", "3a", ""},
    {"CbQ4", "4", 0, false, "19", "4", "3"},
    {"CbQ4a", "4a", 0, true, "", "4a", ""},
    {"CbQ5", "5", 0, false, "20", "5", "4"},
    {"CbQ6", "6", 0, false, "6p", "6", "5"},
    {"CbQ7", "7", 0, false, "32", "7", "6"},
    {"CbQ8", "8", 0, false, "8p", "8", "7"},
    {"CbQ9", "9", 0, false, "12", "9", "8"},
    {"CbQ10", "10", 0, false, "33", "10", "12"},
    {"CbQ11", "11", 1, false, "11p", "11", ""},
    {"CbQ11a", "11a", 1, true, "", "", "11a"},
    {"CbQ11b", "11b", 1, true, "", "", "11b"},
    {"CbQ12", "12", 1, false, "13", "12", "15"},
    {"CbQ12a", "12a", 1, true, "", "", "121"},
    {"CbQ13", "13", 1, false, "", "13", "13c"},
    {"CbQ14", "14", 1, false, "", "14", "14c"},
    {"CbQ15", "15", 1, false, "", "15", "15c"},
    {"CbQ15a", "15a", 1, true, "", "15a", ""},
    {"CbQ15b", "15b", 1, true, "", "15b", ""},
    {"CbQ16", "16", 1, false, "", "16", "16c"},
    {"CbQ17", "17", 1, false, "", "17", "17c"},
    {"CbQ17a", "17a", 1, true, "", "17a", ""},
    {"CbQ18", "18", 1, false, "", "18", "18c"},
    {"CbQ19", "19", 1, false, "", "19", "18"},
    {"CbQ20", "20", 1, false, "", "20", "19"},
    {"CbQ21", "21", 1, false, "", "21", "20"},
    {"CbQ22", "22", 1, false, "", "22", ""},
    {"CbQ23", "23", 2, false, "", "23", ""},
    {"CbQ24", "24", 2, false, "", "24", ""},
    {"CbQ25", "25", 2, false, "", "25", ""},
    {"CbQ26", "26", 2, false, "", "26", ""},
    {"CbQ27", "27", 2, false, "", "27", ""},
    {"CbQ28", "28", 2, false, "", "28", ""},
    {"CbQ29", "29", 2, false, "", "29", ""},
    {"CbQ30", "30", 2, false, "", "30", ""},
    {"CbQ31", "31", 2, false, "", "31", ""},
};

using F = TFormaPagina;
// One row per code that has a page. The flags are the ones RegistroCom and PreparaQuestao test, so
// a flag turned off makes the matching Define call do nothing. Keep codes unique regardless of
// case: CodigoImpressao stops at the first match, and a second row would never be reached.
const std::vector<TCodigoImpressao> Codigos = {
    // plain questions
    {"1a", true, true, true, false, F::Questao},   {"1b", true, true, true, false, F::Questao},
    {"1c", true, true, true, false, F::Questao},   {"2a", true, true, true, false, F::Questao},
    {"2b", true, true, true, false, F::Questao},   {"2c", true, true, true, false, F::Questao},
    {"2d", true, true, true, false, F::Questao},   {"2pa", true, true, true, false, F::Questao},
    {"2pb", true, true, true, false, F::Questao},  {"2pc", true, true, true, false, F::Questao},
    {"2pd", true, true, true, false, F::Questao},  {"3c", true, true, true, false, F::Questao},
    {"11", true, true, true, false, F::Questao},   {"18", true, true, true, false, F::Questao},
    {"19", true, true, true, false, F::Questao},   {"20", true, true, true, false, F::Questao},
    {"21", true, true, true, false, F::Questao},   {"32", true, true, true, false, F::Questao},
    {"33", true, true, true, false, F::Questao},   {"121", true, true, true, false, F::Questao},
    // questions whose data follow the justification rule
    {"3", true, true, true, false, F::Registros},  {"4", true, true, true, false, F::Registros},
    {"5", true, false, false, false, F::Registros}, {"6", true, false, false, false, F::Registros},
    {"7", true, false, false, false, F::Registros}, {"8", true, false, false, false, F::Registros},
    {"9", true, true, false, false, F::Registros}, {"10", true, true, false, false, F::Registros},
    {"12", true, true, false, false, F::Registros}, {"13", true, true, false, false, F::Registros},
    {"15a", true, true, false, false, F::Registros}, {"15b", true, true, false, false, F::Registros},
    {"17a", true, true, false, false, F::Faixas},  {"6p", true, true, false, false, F::ListaTexto},
    {"8p", true, true, false, false, F::ListaTexto}, {"14c", true, true, false, false, F::Faixas},
    {"15c", true, true, false, false, F::Faixas},  {"16c", true, true, false, false, F::Faixas},
    {"17c", true, true, false, false, F::Faixas},
    // questions that always prepare their data and print no answer
    {"14", false, false, false, true, F::Registros}, {"15", false, false, false, true, F::Registros},
    {"16", false, false, false, true, F::Faixas},  {"17", false, false, false, true, F::Faixas},
    {"11p", false, false, false, true, F::ListaTexto}, {"2ca", false, false, false, true, F::ListaTexto},
    {"11a", false, false, false, true, F::ListaTexto}, {"11b", false, false, false, true, F::ListaTexto},
    {"13c", false, false, false, true, F::Faixas}, {"18c", false, false, false, true, F::Registros},
};

// Gives the record a Define method may write, or null when the code has no row or its flag for
// that part is off. A null campo skips the flag test, which is how the question number and text
// reach every known code.
TImpressaoQuestao *RegistroCom(TDadosImpressao &dados, const QString &codigo, bool TCodigoImpressao::*campo)
{
    const TCodigoImpressao *c = CodigoImpressao(codigo);
    if (!c || (campo && !(c->*campo)))
        return nullptr;
    // The key is the table's spelling, not the caller's, so "3A" and "3a" share one record. The
    // subscript creates the record on first use.
    return &dados.Registros[c->Codigo];
}

} // namespace impressaotrimestral_detail

const std::vector<TCaixaQuestao> &CaixasQuestoes()
{
    return impressaotrimestral_detail::Caixas;
}

// A market other than 1, 2 or 6 gives an empty code, the same result as a box that has no code in
// its market. Callers can therefore treat both cases with one isEmpty test.
QString CodigoDaCaixa(const TCaixaQuestao &caixa, int mercado)
{
    switch (mercado) {
    case 1:
        return QString::fromLatin1(caixa.Previdencia);
    case 2:
        return QString::fromLatin1(caixa.Seguros);
    case 6:
        return QString::fromLatin1(caixa.Capitalizacao);
    default:
        return QString();
    }
}

// Case does not matter, so "15A" finds the box numbered "15a". The pointer leads into the fixed
// table and must not be deleted; an unknown number gives null.
const TCaixaQuestao *CaixaDoNumero(const QString &numero)
{
    for (const TCaixaQuestao &c : impressaotrimestral_detail::Caixas)
        if (numero.compare(QLatin1String(c.Numero), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The quarter is passed to the query as its first and last month. Numbers keep the order in which
// the query returns them, and repeated ones are not dropped.
QStringList NumerosDoTrimestre(vek::sql::Connection &conexao, int mercado, int trimestre)
{
    vek::sql::Query q(conexao, SqlQuestoesTrimestre());
    q.bind({{QStringLiteral("merCodigo"), mercado},
            {QStringLiteral("pInicio"), PrimeiroMesTrimestre(trimestre)},
            {QStringLiteral("pFim"), UltimoMesTrimestre(trimestre)}});
    q.exec();
    QStringList numeros;
    while (q.next())
        numeros << vek::sql::toText(q.value(QStringLiteral("qsmNum")));
    return numeros;
}

// Marking a code twice keeps one entry. The comparison is case-sensitive, unlike the table
// lookups. An empty code may be stored, but MontaListaQuestoes leaves it out.
void TQuestoesEscolhidas::Marca(const QString &codigo)
{
    if (!entradas_.contains(codigo))
        entradas_ << codigo;
}

// Blanks the entry instead of removing it, so the list is not resized inside the loop. A code
// marked again later goes to the end: marking 3, 4, 5, then unmarking and marking 3, yields 4, 5,
// 3.
void TQuestoesEscolhidas::Desmarca(const QString &codigo)
{
    for (QString &e : entradas_)
        if (e == codigo)
            e.clear();
}

QStringList TQuestoesEscolhidas::MontaListaQuestoes() const
{
    QStringList lista;
    for (const QString &e : entradas_)
        if (!e.isEmpty())
            lista << e;
    return lista;
}

const std::vector<TCodigoImpressao> &CodigosImpressao()
{
    return impressaotrimestral_detail::Codigos;
}

const TCodigoImpressao *CodigoImpressao(const QString &codigo)
{
    for (const TCodigoImpressao &c : impressaotrimestral_detail::Codigos)
        if (codigo.compare(QLatin1String(c.Codigo), Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

// The code is used exactly as given: "3a" becomes "FrmRelQuestao3a.QrRel". PreparaImpressao passes
// the table's spelling so that the page name does not depend on how the database writes the code.
QString NomePagina(const QString &codigo)
{
    return QStringLiteral("FrmRelQuestao") + codigo + QStringLiteral(".QrRel");
}

// The justification belongs to one answer only. With justNoNao true it applies to a No (false !=
// true); with justNoNao false it applies to a Yes. The other two combinations give false.
bool JustificativaSeAplica(bool resSN, bool justNoNao)
{
    return resSN != justNoNao;
}

void TDadosImpressao::DefineQuestao(const QString &codigo, const QString &texto)
{
    if (TImpressaoQuestao *r = impressaotrimestral_detail::RegistroCom(*this, codigo, nullptr))
        r->Questao = QStringLiteral("Questão ") + texto;
}

void TDadosImpressao::DefineTexto(const QString &codigo, const QString &texto)
{
    if (TImpressaoQuestao *r = impressaotrimestral_detail::RegistroCom(*this, codigo, nullptr))
        r->Texto = texto;
}

void TDadosImpressao::DefineResposta(const QString &codigo, const QString &texto)
{
    if (TImpressaoQuestao *r = impressaotrimestral_detail::RegistroCom(*this, codigo, &TCodigoImpressao::Resposta))
        r->Resposta = texto;
}

void TDadosImpressao::DefineJustTitulo(const QString &codigo, const QString &texto)
{
    if (TImpressaoQuestao *r = impressaotrimestral_detail::RegistroCom(*this, codigo, &TCodigoImpressao::JustTitulo))
        r->JustTitulo = texto;
}

void TDadosImpressao::DefineJustificativa(const QString &codigo, const QString &texto)
{
    if (TImpressaoQuestao *r =
            impressaotrimestral_detail::RegistroCom(*this, codigo, &TCodigoImpressao::Justificativa))
        r->Justificativa = texto;
}

// Returns a copy, and unlike the Define methods never creates a record. An unknown code and a
// known one that was not prepared both give an empty record.
TImpressaoQuestao TDadosImpressao::Registro(const QString &codigo) const
{
    const TCodigoImpressao *c = CodigoImpressao(codigo);
    const auto it = c ? Registros.find(QString::fromLatin1(c->Codigo)) : Registros.end();
    return it == Registros.end() ? TImpressaoQuestao() : it->second;
}

// Lines are joined with a line feed between them and none after the last.
QString TDadosImpressao::Memo(const QString &nome) const
{
    const auto it = Memos.find(nome);
    return it == Memos.end() ? QString() : it->second.join(QLatin1Char('\n'));
}

vek::text::Decimal TDadosImpressao::Total(const QString &nome) const
{
    const auto it = Totais.find(nome);
    return it == Totais.end() ? vek::text::Decimal() : it->second;
}

// The pointer refers to an entry held in Consultas, so it must not be used after Limpa, which the
// next PreparaImpressao calls.
const vek::report::RowsDataSource *TDadosImpressao::Consulta(const QString &nome) const
{
    const auto it = Consultas.find(nome);
    return it == Consultas.end() ? nullptr : &it->second;
}

// Does not touch the month, market, title or company texts; PreparaImpressao assigns those itself
// straight after calling this.
void TDadosImpressao::Limpa()
{
    Consultas.clear();
    Registros.clear();
    Relatorios.clear();
    TemRegistros.fill(false);
    Memos.clear();
    Totais.clear();
    NomeMes1.clear();
    NomeMes2.clear();
    NomeMes3.clear();
}

// Builds one memo line in fixed columns: the second text starts after 29 characters and the third
// after 58. Padding never cuts, so a longer text pushes the following ones to the right. An empty
// first text adds no line, even when the others have content.
void JuntaColunas(const QString &primeiro, const QString &segundo, QStringList &memo, const QString &terceiro)
{
    if (primeiro.isEmpty())
        return;
    memo << primeiro.leftJustified(29, QLatin1Char(' ')) + segundo.leftJustified(29, QLatin1Char(' ')) + terceiro;
}

// sqlNome takes the entity's name from its most recent month. sqlSubRespostas copies the statement
// of sqlRespostas, so sqlRespostas must stay declared before it in the class, since members are
// built in declaration order. sqlQuestoes gets its statement on each run, in PreparaImpressao.
TfrmRelQuestionario::TfrmRelQuestionario(vek::sql::Connection &conexao)
    : sqlNome(conexao, QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = :CodEnt AND mrfMesAno = "
                                      "(SELECT MAX(mrfMesAno) FROM Entidades WHERE entCodigo = :CodEnt)")),
      sqlQuestoes(conexao),
      sqlSubQuestoes(conexao, QStringLiteral("SELECT * FROM TrimQuestoes WHERE qstCodigoMestre = :Questao "
                                             "ORDER BY qstSeq, qstCodigo")),
      sqlRespostas(conexao, QStringLiteral("SELECT * FROM TrimRespostas WHERE entCodigo = :CodEnt AND "
                                           "dtrTrimestre = :Trimestre AND qstCodigo = :Questao ORDER BY qstCodigo")),
      sqlSubRespostas(conexao, sqlRespostas.sql()),
      sqlTotaisEmprestimos(conexao),
      sqlAuxiliar(conexao)
{
}

// Fills one question's record and runs passoDados at most once. The step may be empty. It is
// called before this function returns and is not kept, so it may capture the caller's locals by
// reference.
void PreparaQuestao(TDadosImpressao &dados, const TQuestaoImpressa &q, const std::function<void()> &passoDados)
{
    dados.DefineQuestao(q.Codigo, q.Numero);
    QString texto = q.Texto.trimmed();
    if (!q.SubTexto.isEmpty())
        texto += QLatin1Char(' ') + q.SubTexto.trimmed();
    dados.DefineTexto(q.Codigo, texto);
    // Always passed on, but codes whose Resposta flag is off drop it in DefineResposta.
    dados.DefineResposta(q.Codigo, q.RespostaSim ? QStringLiteral("R : Sim.") : QStringLiteral("R : Não."));

    const TCodigoImpressao *c = CodigoImpressao(q.Codigo);
    // These codes run their data step whatever the answer, and return before any justification is
    // written.
    if (c && c->Sempre) {
        if (passoDados)
            passoDados();
        return;
    }
    // For the remaining codes the data step depends on this test too: with the other answer, or
    // without a justification title, neither the justification nor the data are prepared.
    if (JustificativaSeAplica(q.RespostaSim, q.JustNoNao) && !q.JustTitulo.isEmpty()) {
        dados.DefineJustTitulo(q.Codigo, q.JustTitulo.trimmed());
        if (passoDados)
            passoDados();
        // Written after the data step, so for codes that print a justification this text replaces
        // one the step may have set.
        dados.DefineJustificativa(q.Codigo, q.Justificativa.trimmed());
    }
}

// Returns false only when no code was chosen; the title and company texts are already filled by
// then. True does not promise pages: if no chosen code matches the market and quarter, Relatorios
// stays empty.
bool PreparaImpressao(TfrmRelQuestionario &consultas, const TReferenciaImpressao &ref, const QStringList &codigos,
                      TDadosImpressao &dados)
{
    dados.Limpa();
    dados.MesAno = ref.MesAno;
    dados.Mercado = ref.Mercado;
    consultas.sqlNome.bind(QStringLiteral("CodEnt"), ref.Empresa, vek::FieldType::String);
    consultas.sqlNome.exec();
    const QString nome = consultas.sqlNome.next() ? vek::sql::toText(consultas.sqlNome.value(0)) : QString();
    consultas.sqlNome.close();
    dados.TextoTitulo = QStringLiteral("Questionário Trimestral - KERVO - ") + QString::number(ref.Trimestre);
    // Only the heading shortens the company code to five characters; the queries use it whole.
    dados.TextoEmpresa = QStringLiteral("Empresa : ") + ref.Empresa.left(5) + QStringLiteral(" - ") + nome;
    if (codigos.isEmpty())
        return false;

    // Each chosen code is bound; the quarter's validity keeps a code listed
    // for several periods to one page.
    QStringList marcas;
    for (int i = 0; i < codigos.size(); ++i)
        marcas << QStringLiteral(":c%1").arg(i);
    // Two codes give "IN (:c0, :c1)", so the statement is rebuilt for each selection. Only main
    // questions are read, those with an empty qstCodigoMestre. Pages follow qsmOrdem, not the
    // order in which codes were chosen. The marker is replaced before the validity condition is
    // appended, so that text is not subject to the replacement.
    consultas.sqlQuestoes.setSql(
        QStringLiteral("SELECT Q.*, M.qsmNum FROM TrimQuestoes Q JOIN TrimQuestoesMercados M ON M.qstCodigo = Q.qstCodigo "
                       "WHERE M.merCodigo = :merCodigo AND IFNULL(Q.qstCodigoMestre, '') = '' "
                       "AND Q.qstCodigo IN (%1) AND ")
            .arg(marcas.join(QStringLiteral(", ")))
        + CondicaoVigente(TCatalogoVigencia::QuestoesMercados, QStringLiteral("M"), QStringLiteral(":pFim"),
                          QStringLiteral(":pInicio"))
        + QStringLiteral(" ORDER BY M.qsmOrdem"));
    for (int i = 0; i < codigos.size(); ++i)
        consultas.sqlQuestoes.bind(QStringLiteral("c%1").arg(i), codigos[i], vek::FieldType::String);
    consultas.sqlQuestoes.bind({{QStringLiteral("merCodigo"), ref.Mercado},
                                {QStringLiteral("pInicio"), PrimeiroMesTrimestre(ref.Trimestre)},
                                {QStringLiteral("pFim"), UltimoMesTrimestre(ref.Trimestre)}});
    consultas.sqlQuestoes.exec();

    // The rows are read first: the data steps run queries of their own.
    std::vector<TQuestaoImpressa> questoes;
    auto texto = [&consultas](const char *campo) {
        return vek::sql::toText(consultas.sqlQuestoes.value(QLatin1String(campo)));
    };
    while (consultas.sqlQuestoes.next()) {
        TQuestaoImpressa q;
        q.Codigo = texto("qstCodigo");
        q.Numero = texto("qsmNum");
        q.Texto = AjustaTextoMercado(texto("qstTexto"));
        q.SubTexto = texto("qstSubTexto");
        q.JustTitulo = texto("qstJustTitulo");
        q.JustNoNao = vek::sql::toBool(consultas.sqlQuestoes.value(QStringLiteral("qstJustNoNao")));
        questoes.push_back(q);
    }
    consultas.sqlQuestoes.close();

    // Taken by reference because the answer is stored in the question before PreparaQuestao reads
    // it.
    for (TQuestaoImpressa &q : questoes) {
        // A code without a table row adds no page, and its Define calls have no effect.
        if (const TCodigoImpressao *c = CodigoImpressao(q.Codigo))
            dados.Relatorios << NomePagina(QString::fromLatin1(c->Codigo));
        vek::sql::Query &r = consultas.sqlRespostas;
        r.bind({{QStringLiteral("CodEnt"), ref.Empresa},
                {QStringLiteral("Trimestre"), ref.Trimestre},
                {QStringLiteral("Questao"), q.Codigo}});
        r.exec();
        // Without an answer row for this company and quarter, RespostaSim and Justificativa keep
        // their initial values and the question is still prepared.
        if (r.next()) {
            q.RespostaSim = vek::sql::toBool(r.value(QStringLiteral("resSN")));
            q.Justificativa = vek::sql::toText(r.value(QStringLiteral("resJustificativa")));
        }
        // Closed before the data step runs, since that step receives the same set of queries
        // through passo.
        r.close();
        PreparaQuestao(dados, q, [&] {
            TPassoDados passo{consultas, ref, dados, q.Codigo};
            PreparaDadosQuestao(passo);
        });
    }
    return true;
}
