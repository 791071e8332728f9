/*
 * Reads the questions and tables of a month's questionnaire from SQL and reads, writes and deletes
 * the answers given to them. Free functions load the definitions: the questions in force, their
 * tables, and the ids behind a table's column and line. TServicoRespostas then works on the
 * answers of one company and one month, fixed at construction and bound into its statements. It
 * keeps a pointer to the connection it was given, so the connection must outlive it. A cell is
 * written only once its column and line ids are known, so callers resolve positions through
 * ControlaColunasLinhas first.
 */
#include "questionnaires/Respostas.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

namespace {

// Ids and positions of the questionnaires fit an int.
int InteiroQuestionario(const QVariant &v)
{
    return static_cast<int>(vek::sql::toInt(v));
}

// The record and column of the multi-record question are empty elsewhere.
QVariant ZeroVazio(int v)
{
    // Zero goes into the table as NULL, and FiltroCelulaResposta turns that NULL back into 0. The
    // two must change together, or a stored cell would no longer be found by its own address.
    return v ? QVariant(v) : QVariant();
}

// The cell of an answer row, the empty record and column read as 0 as the
// unique index of the table reads them.
const char *const FiltroCelulaResposta =
    "entcodigo = :e AND mrfmesano = :m AND qstid = :q AND tqtid = :t AND ctaid = :c AND ltaid = :l "
    "AND IFNULL(nlinha, 0) = :nl AND IFNULL(ncoluna, 0) = :nc";

} // namespace

// The reason goes below the fixed sentence after a blank line. A reason of blanks only leaves the
// sentence alone, without trailing empty lines.
QString MensagemErroGravacao(const QString &motivo)
{
    const QString frase = QStringLiteral("Ocorreu um erro na gravação do registro!");
    return motivo.trimmed().isEmpty() ? frase : frase + QStringLiteral("\n\n") + motivo.trimmed();
}

// An id of 0 means that the lookup found no such column or line. Throwing here stops an answer
// from being stored under a cell that no definition describes.
void RecusaCelulaIndefinida(const TEnderecoResposta &e)
{
    if (!e.CtaId || !e.LtaId)
        throw EVekError(MensagemErroGravacao(
            QStringLiteral("A célula não existe na tabela da questão: falta a definição da sua coluna ou da sua linha.")));
}

// A question is listed when both its own row and its periodicity row are in force for mesAno, the
// periodicity names that calendar month, and the market gives it a position. For a March date :mes
// carries the whole date and :iMes carries 3. The position comes from OrdemQuestoes, so the same
// question can stand elsewhere in another market.
std::vector<TQuestao> QuestoesDoMes(vek::sql::Connection &conexao, int questionario, QDate mesAno, int mercado)
{
    vek::sql::Query q(conexao, QStringLiteral(
        "SELECT Q.qstid, OD.ordordem, Q.qstdescricao, Q.qstsimnao, Q.qstsimdesabilita, Q.qstnaodesabilita, "
        "Q.qstpulapagina FROM Questoes Q, Periodicidade P, OrdemQuestoes OD "
        "WHERE Q.qstid = OD.qstid AND Q.qstid = P.qstid AND Q.questid = :quest AND ")
        + CondicaoVigente(TCatalogoVigencia::Questoes, QStringLiteral("Q"), QStringLiteral(":mes"))
        + QStringLiteral(" AND ")
        + CondicaoVigente(TCatalogoVigencia::Periodicidade, QStringLiteral("P"), QStringLiteral(":mes"))
        + QStringLiteral(" AND P.PERMES = :iMes AND OD.mercodigo = :iMercado ORDER BY OD.ordordem"));
    q.bind(QStringLiteral("quest"), questionario)
        .bind(QStringLiteral("mes"), mesAno)
        .bind(QStringLiteral("iMes"), mesAno.month())
        .bind(QStringLiteral("iMercado"), mercado);
    q.exec();
    std::vector<TQuestao> r;
    while (q.next()) {
        TQuestao x;
        x.QstId = InteiroQuestionario(q.value(0));
        x.Ordem = InteiroQuestionario(q.value(1));
        x.Descricao = vek::sql::toText(q.value(2));
        // The flags are trimmed and put in upper case here so that later comparisons need not care
        // about padding or case.
        x.SimNao = vek::sql::toText(q.value(3)).trimmed().toUpper();
        x.SimDesabilita = vek::sql::toText(q.value(4)).trimmed().toUpper();
        x.NaoDesabilita = vek::sql::toText(q.value(5)).trimmed().toUpper();
        x.PulaPagina = vek::sql::toText(q.value(6)).trimmed();
        r.push_back(x);
    }
    return r;
}

std::vector<TTabelaQuestao> TabelasDaQuestao(vek::sql::Connection &conexao, int qstid)
{
    vek::sql::Query q(conexao, QStringLiteral("SELECT tqtid, qstid, tqtdescricao, tqttipo, TqtSimDescricao, "
                                              "TqtNaoDescricao, TqtSimDesabilita, TqtNaoDesabilita "
                                              "FROM TabelasQuestoes WHERE qstid = :q ORDER BY tqtid"));
    q.bind(QStringLiteral("q"), qstid);
    q.exec();
    std::vector<TTabelaQuestao> r;
    while (q.next())
        r.push_back({InteiroQuestionario(q.value(0)), InteiroQuestionario(q.value(1)), vek::sql::toText(q.value(2)),
                     vek::sql::toText(q.value(3)).trimmed(), vek::sql::toText(q.value(4)),
                     vek::sql::toText(q.value(5)), vek::sql::toText(q.value(6)).trimmed().toUpper(),
                     vek::sql::toText(q.value(7)).trimmed().toUpper()});
    return r;
}

TCelulaQuestao ControlaColunasLinhas(vek::sql::Connection &conexao, int tqtid, int coluna, int linha)
{
    TCelulaQuestao c;
    c.Coluna = coluna;
    c.Linha = linha;
    // Four scalar subqueries yield one row even when a definition is missing, with NULL in its
    // place. A join would lose the column's data whenever the line does not exist, and the
    // reverse.
    vek::sql::Query q(conexao, QStringLiteral(
        "SELECT (SELECT ctaid FROM ColunasTabelas WHERE tqtid = :t AND ctacoluna = :c), "
        "(SELECT ctadescricao FROM ColunasTabelas WHERE tqtid = :t AND ctacoluna = :c), "
        "(SELECT ltaid FROM LinhasTabelas WHERE tqtid = :t AND ltalinha = :l), "
        "(SELECT ltadescricao FROM LinhasTabelas WHERE tqtid = :t AND ltalinha = :l)"));
    q.bind(QStringLiteral("t"), tqtid).bind(QStringLiteral("c"), coluna).bind(QStringLiteral("l"), linha);
    q.exec();
    if (q.next()) {
        c.CtaId = InteiroQuestionario(q.value(0));
        c.DescricaoColuna = vek::sql::toText(q.value(1));
        c.LtaId = InteiroQuestionario(q.value(2));
        c.DescricaoLinha = vek::sql::toText(q.value(3));
    }
    // The type belongs to the pair of column and line, so it is looked up only when both exist;
    // otherwise Tipo keeps its initial value.
    if (c.CtaId && c.LtaId)
        c.Tipo = vek::sql::toText(conexao.scalar(
                                      QStringLiteral("SELECT tlctipo FROM TiposLinhaColuna WHERE ctaid = :c AND ltaid = :l"),
                                      {{QStringLiteral("c"), c.CtaId}, {QStringLiteral("l"), c.LtaId}}))
                     .trimmed();
    return c;
}

QString FormataNumeroResposta(double valor)
{
    return vek::text::formatFloat(QStringLiteral("##0.00"), valor);
}

// Punctuation and blanks drop out while order and leading zeros stay, so "000.111.222-33" becomes
// "00011122233". Neither the length nor the check digits are tested.
QString DigitosCPFCNPJ(const QString &texto)
{
    QString r;
    for (const QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

// --- TServicoRespostas -------------------------------------------------------------------

TServicoRespostas::TServicoRespostas(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno)
    : conexao_(&conexao), empresa_(empresa), mesAno_(mesAno)
{
}

std::optional<TResposta> TServicoRespostas::Localiza(const TEnderecoResposta &e) const
{
    vek::sql::Query q(*conexao_, QStringLiteral("SELECT resid, resvalor FROM Respostas WHERE ")
                                     + QLatin1String(FiltroCelulaResposta));
    q.bind({{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), e.QstId},
            {QStringLiteral("t"), e.TqtId}, {QStringLiteral("c"), e.CtaId}, {QStringLiteral("l"), e.LtaId},
            {QStringLiteral("nl"), e.NLinha}, {QStringLiteral("nc"), e.NColuna}});
    q.exec();
    if (!q.next())
        return std::nullopt;
    return TResposta{InteiroQuestionario(q.value(0)), vek::sql::toText(q.value(1))};
}

// Finds an answer without knowing its column and line ids, taking the lowest resid when the table
// holds several. Only the multi-record question narrows the search by record and column. That
// comparison is a plain equality, which a NULL in the row never satisfies, unlike the filter used
// by Localiza.
std::optional<TResposta> TServicoRespostas::RespostaAtual(int qstid, int tqtid, int nlinha, int ncoluna) const
{
    QString sql = QStringLiteral("SELECT resid, resvalor FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m "
                                 "AND qstid = :q AND tqtid = :t");
    if (qstid == QuestaoMultiRegistro)
        sql += QStringLiteral(" AND nlinha = :nl AND ncoluna = :nc");
    vek::sql::Query q(*conexao_, sql + QStringLiteral(" ORDER BY resid LIMIT 1"));
    q.bind({{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid},
            {QStringLiteral("t"), tqtid}, {QStringLiteral("nl"), nlinha}, {QStringLiteral("nc"), ncoluna}});
    q.exec();
    if (!q.next())
        return std::nullopt;
    return TResposta{InteiroQuestionario(q.value(0)), vek::sql::toText(q.value(1))};
}

// Numbers run separately for each company and month, so a resid identifies a row only together
// with those two. Deleting the highest row frees its number for the next insert.
int TServicoRespostas::ProximoResid() const
{
    return InteiroQuestionario(conexao_->scalar(
               QStringLiteral("SELECT MAX(resid) FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m"),
               {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}}))
           + 1;
}

// Gives the number for a new record: with records 1 to 3 stored it returns 4. MAX skips rows whose
// nlinha is NULL, and over no rows it is NULL itself, so the first record relies on toInt reading
// NULL as 0.
int TServicoRespostas::RetornaNLinha(int qstid, int tqtid) const
{
    return InteiroQuestionario(conexao_->scalar(
               QStringLiteral("SELECT MAX(nlinha) FROM Respostas WHERE mrfmesano = :m AND entcodigo = :e "
                              "AND qstid = :q AND tqtid = :t"),
               {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid},
                {QStringLiteral("t"), tqtid}}))
           + 1;
}

int TServicoRespostas::AtualizatblRespostas(const TEnderecoResposta &e, const QString &valor)
{
    // The check stays outside the try, so its message reaches the caller as built and does not
    // pass through the handler below.
    RecusaCelulaIndefinida(e);
    try {
        // Reading the highest number and inserting with the next one belong to a single
        // transaction. An empty value is inserted as "0".
        vek::sql::Transaction t(*conexao_);
        const int resid = ProximoResid();
        conexao_->execute(
            QStringLiteral("INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor, ctaid, ltaid, "
                           "nlinha, ncoluna) VALUES (:r, :e, :m, :q, :t, :v, :c, :l, :nl, :nc)"),
            {{QStringLiteral("r"), resid}, {QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_},
             {QStringLiteral("q"), e.QstId}, {QStringLiteral("t"), e.TqtId},
             {QStringLiteral("v"), valor.isEmpty() ? QStringLiteral("0") : valor}, {QStringLiteral("c"), e.CtaId},
             {QStringLiteral("l"), e.LtaId}, {QStringLiteral("nl"), ZeroVazio(e.NLinha)},
             {QStringLiteral("nc"), ZeroVazio(e.NColuna)}});
        t.commit();
        return resid;
    } catch (const vek::Exception &e) {
        // Inside this handler e is the exception and hides the address parameter of the same name.
        throw EVekError(MensagemErroGravacao(e.message()));
    }
}

// Writes the value exactly as given, so an empty text stays empty here, whereas an insert turns it
// into "0".
void TServicoRespostas::Sobrescreve(int resid, const QString &valor)
{
    conexao_->execute(QStringLiteral("UPDATE Respostas SET resvalor = :v WHERE entcodigo = :e AND mrfmesano = :m "
                                     "AND resid = :r"),
                      {{QStringLiteral("v"), valor}, {QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_},
                       {QStringLiteral("r"), resid}});
}

void TServicoRespostas::AtualizaRespostas(const TEnderecoResposta &e, const QString &valor)
{
    // The insert path checks the cell again, but the update path would not, so the check comes
    // before the choice.
    RecusaCelulaIndefinida(e);
    if (const auto r = Localiza(e))
        Sobrescreve(r->ResId, valor);
    else
        AtualizatblRespostas(e, valor);
}

void TServicoRespostas::DeletaResposta(const TEnderecoResposta &e)
{
    conexao_->execute(QStringLiteral("DELETE FROM Respostas WHERE ") + QLatin1String(FiltroCelulaResposta),
                      {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), e.QstId},
                       {QStringLiteral("t"), e.TqtId}, {QStringLiteral("c"), e.CtaId}, {QStringLiteral("l"), e.LtaId},
                       {QStringLiteral("nl"), e.NLinha}, {QStringLiteral("nc"), e.NColuna}});
}

// Removes the cells only; the question's yes/no answer lives in RespostasSimNao and stays.
void TServicoRespostas::ApagaRespostasQuestao(int qstid)
{
    conexao_->execute(
        QStringLiteral("DELETE FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m AND qstid = :q"),
        {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid}});
}

// Deletes an empty answer only if its column and its line are both still defined for this
// question. Empty rows without such a definition stay, and so do those holding "0".
void TServicoRespostas::ApagaRespostasVazias(int qstid)
{
    conexao_->execute(
        QStringLiteral("DELETE FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m AND qstid = :q "
                       "AND (resvalor IS NULL OR resvalor = '') "
                       "AND EXISTS (SELECT 1 FROM ColunasTabelas C WHERE C.tqtid = Respostas.tqtid "
                       "AND C.qstid = :q AND C.ctaid = Respostas.ctaid) "
                       "AND EXISTS (SELECT 1 FROM LinhasTabelas L WHERE L.tqtid = Respostas.tqtid "
                       "AND L.qstid = :q AND L.ltaid = Respostas.ltaid)"),
        {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid}});
}

bool TServicoRespostas::GravaTextoLivre(int qstid, int tqtid, const QString &texto)
{
    if (const auto atual = RespostaAtual(qstid, tqtid)) {
        Sobrescreve(atual->ResId, texto);
        return true;
    }
    if (texto.isEmpty())
        return false;
    const TCelulaQuestao c = ControlaColunasLinhas(*conexao_, tqtid, 1, 1);
    AtualizatblRespostas({qstid, tqtid, c.CtaId, c.LtaId}, texto);
    return true;
}

// No value means that the question has no row yet, which differs from a row holding an empty text.
std::optional<QString> TServicoRespostas::SimNao(int qstid) const
{
    vek::sql::Query q(*conexao_, QStringLiteral("SELECT RsnSimNao FROM RespostasSimNao WHERE entcodigo = :e "
                                                "AND mrfmesano = :m AND qstid = :q"));
    q.bind({{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid}});
    q.exec();
    if (!q.next())
        return std::nullopt;
    return vek::sql::toText(q.value(0)).trimmed().toUpper();
}

// The conflict clause needs a unique index over company, month and question. With it, a second
// answer replaces the first instead of adding a row.
void TServicoRespostas::GravaSimNao(int qstid, bool sim)
{
    conexao_->execute(
        QStringLiteral("INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES (:e, :m, :q, :v) "
                       "ON CONFLICT (entcodigo, mrfmesano, qstid) DO UPDATE SET RsnSimNao = excluded.RsnSimNao"),
        {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid},
         {QStringLiteral("v"), sim ? QStringLiteral("S") : QStringLiteral("N")}});
}

void TServicoRespostas::LimpaSimNao(int qstid)
{
    // One transaction covers both deletes, so the yes/no answer and the cells go together.
    // ApagaRespostasQuestao opens none of its own and therefore runs inside this one.
    vek::sql::Transaction t(*conexao_);
    conexao_->execute(
        QStringLiteral("DELETE FROM RespostasSimNao WHERE entcodigo = :e AND mrfmesano = :m AND qstid = :q"),
        {{QStringLiteral("e"), empresa_}, {QStringLiteral("m"), mesAno_}, {QStringLiteral("q"), qstid}});
    ApagaRespostasQuestao(qstid);
    t.commit();
}
