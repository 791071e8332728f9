/*
 * Works out which widgets the answer area of a risk question shows, maps stored values to list
 * positions, and stores, clears or copies the answers. AreaSimNao serves questions with a yes/no
 * answer and AreaSemSimNao those without; both fill a TConstrucaoRisco, adding and removing
 * widgets as the rules apply, and return its area. TRespostasRiscos reads and writes the first
 * cell of a table through the service. CopiaMesAnterior instead works with SQL on a whole
 * questionnaire, replacing one month's rows by those of the month before in a single transaction.
 */
#include "questionnaires/QuestoesRiscos.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Characters.h"
#include "platform/ui/Dialogs.h"

#include <algorithm>
#include <cstdlib>

const char *const MsgRiscosIndisponivel =
    "As informações de Questionário de Riscos não estão disponíveis neste mês de referência.";

// Any type other than the previdência one falls back to the seguros questionnaire, so the result
// is one of these two.
int QuestionarioRiscos(int tipoQuestionario)
{
    return tipoQuestionario == QuestionarioRiscosPrevidencia ? QuestionarioRiscosPrevidencia : QuestionarioRiscosSeguros;
}

// Before August 2005 months 1, 7 and 8 are due, from then on January alone. August 2005 already
// follows the new rule: August 2004 is due, August 2005 is not.
bool RiscosSegurosDisponivel(QDate mesAno)
{
    const int m = mesAno.month();
    if (mesAno >= QDate(2005, 8, 1))
        return m == 1;
    return m == 1 || m == 7 || m == 8;
}

bool RiscosPrevidenciaDisponivel(QDate mesAno)
{
    return mesAno.month() == 4;
}

// Months count from 1; a number outside 1 to 12 gives an empty text instead of reading past the
// table.
QString RetornaMes(int mes)
{
    static const char *const nomes[] = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    return mes >= 1 && mes <= 12 ? QString::fromUtf8(nomes[mes - 1]) : QString();
}

// For these questions LimpaConteudo deletes every answer of the question, not just the memo's.
bool LimpaTodaQuestao(int qstid)
{
    return qstid == 25 || qstid == 85 || qstid == 88;
}

// AreaSimNao leaves these questions without a memo when the answer is no.
bool NaoSemMemo(int qstid)
{
    return qstid == 78 || qstid == 81;
}

// Case is ignored but spaces are not: the type has to match in full.
bool TipoTabela(const TTabelaQuestao &t, const QString &tipo)
{
    return t.Tipo.compare(tipo, Qt::CaseInsensitive) == 0;
}

// --- the answer area --------------------------------------------------------------------------

bool TAreaRisco::Tem(WidgetRisco tipo) const
{
    return Primeiro(tipo) != nullptr;
}

int TAreaRisco::Conta(WidgetRisco tipo) const
{
    return int(std::count_if(Widgets.begin(), Widgets.end(), [tipo](const TWidgetRisco &w) { return w.Tipo == tipo; }));
}

// The pointer leads into Widgets, so it holds only until the list changes. Null means there is no
// widget of that kind.
const TWidgetRisco *TAreaRisco::Primeiro(WidgetRisco tipo) const
{
    for (const TWidgetRisco &w : Widgets)
        if (w.Tipo == tipo)
            return &w;
    return nullptr;
}

// A lone table is returned whatever its flag, so a caller that needs the flag has to test it
// again, as AreaSimNao does. With several tables, yes keeps those whose SimDesabilita is "N" and
// no those with "S", in their original order.
std::vector<TTabelaQuestao> TabelasMostradas(const std::vector<TTabelaQuestao> &todas, bool sim)
{
    if (todas.size() <= 1)
        return todas;
    std::vector<TTabelaQuestao> r;
    const QString marca = sim ? QStringLiteral("N") : QStringLiteral("S");
    for (const TTabelaQuestao &t : todas)
        if (t.SimDesabilita == marca)
            r.push_back(t);
    return r;
}

namespace {

// The answer area being built: the removers take every widget of their kinds,
// the builders add one; the memo and the scale list are one at a time.
struct TConstrucaoRisco {
    // Both references point at the caller's objects, which have to outlive the construction.
    const TQuestao &questao;
    const std::vector<TTabelaQuestao> &todas;
    TAreaRisco area;
    // Each widget copies the mode at the moment it is created; changing it later affects only the
    // widgets still to come.
    QChar modo = QLatin1Char('V');

    void Retira(std::initializer_list<WidgetRisco> tipos)
    {
        auto &w = area.Widgets;
        w.erase(std::remove_if(w.begin(), w.end(),
                               [&](const TWidgetRisco &x) {
                                   return std::find(tipos.begin(), tipos.end(), x.Tipo) != tipos.end();
                               }),
                w.end());
    }
    void RetiraTudo()
    {
        area.Widgets.clear();
    }
    void Cria(WidgetRisco tipo, const TTabelaQuestao &t, int itens = 0)
    {
        area.Widgets.push_back({tipo, t, modo, itens});
    }
    // Drops an earlier scale first, so of several scale tables the last one stays.
    void CriaEscala(const TTabelaQuestao &t, int itens)
    {
        Retira({WidgetRisco::Escala});
        Cria(WidgetRisco::Escala, t, itens);
    }
    // A memo only for a question whose first table is a "Memo" or that has
    // several tables, never when the first table is an attachment. It stores
    // on its own table, else the question's first "Memo" table, else the first.
    void CriaMemo(const TTabelaQuestao *propria = nullptr)
    {
        if (todas.empty() || TipoTabela(todas.front(), tiporisco::Anexo))
            return;
        // A single table that is not a memo gets none. The two tests stand before the removal, so
        // a refused call leaves a memo already built in place.
        if (!TipoTabela(todas.front(), tiporisco::Memo) && todas.size() < 2)
            return;
        // The table passed in wins; otherwise the search stops at the first "Memo" table, because
        // t is then no longer null.
        const TTabelaQuestao *t = propria;
        for (const TTabelaQuestao &x : todas)
            if (!t && TipoTabela(x, tiporisco::Memo))
                t = &x;
        Retira({WidgetRisco::Memo});
        Cria(WidgetRisco::Memo, t ? *t : todas.front());
    }
    // One widget stands for all the grids and carries the question's first table that is neither
    // label nor memo. If there is no such table, nothing is added or removed.
    void CriaGrades()
    {
        for (const TTabelaQuestao &t : todas)
            if (!TipoTabela(t, tiporisco::Rotulo) && !TipoTabela(t, tiporisco::Memo)) {
                Retira({WidgetRisco::Grades});
                Cria(WidgetRisco::Grades, t);
                return;
            }
    }
    void CriaRotulos(const std::vector<TTabelaQuestao> &tabelas)
    {
        for (const TTabelaQuestao &t : tabelas)
            if (TipoTabela(t, tiporisco::Rotulo))
                Cria(WidgetRisco::Rotulo, t);
    }
};

// The counts include the lowest item: five items run from 0 to 4. ItensEscala turns the count into
// the texts.
int ItensEscalaDe(const TTabelaQuestao &t)
{
    return TipoTabela(t, tiporisco::Escala04) ? 5 : 6;
}

} // namespace

// Yes is settled in stages: a first pass over the shown tables that may finish the area at once, a
// rebuild of labels and radio groups, a correction by the type of the first cell (tipoCelula11),
// and a last one for a single shown table. The stages depend on their order, as each removes
// widgets the earlier ones built. No stored answer, or no tables, gives an empty area.
TAreaRisco AreaSimNao(const TQuestao &questao, const std::vector<TTabelaQuestao> &todas, std::optional<bool> sim,
                      const QString &tipoCelula11)
{
    TConstrucaoRisco c{questao, todas, {}, QLatin1Char('V')};
    if (!sim || todas.empty())
        return c.area;
    const TTabelaQuestao &primeira = todas.front();
    // The first table's yes caption decides for the whole question: without it the mode falls back
    // to 'V' and the plain description.
    const bool legendaSim = !primeira.SimDescricao.isEmpty();
    if (!*sim) {
        // On no, only the flag "S" closes the area, whereas yes needs exactly "N" to open it; a
        // blank flag therefore opens no and closes yes.
        if (questao.NaoDesabilita == QLatin1String("S"))
            return c.area;
        c.modo = legendaSim ? QLatin1Char('N') : QLatin1Char('V');
        if (!NaoSemMemo(questao.QstId))
            c.CriaMemo();
        return c.area;
    }
    if (questao.SimDesabilita != QLatin1String("N"))
        return c.area;

    const std::vector<TTabelaQuestao> mostradas = TabelasMostradas(todas, true);
    const bool uma = mostradas.size() == 1;
    c.modo = legendaSim ? QLatin1Char('S') : QLatin1Char('V');
    for (const TTabelaQuestao &t : mostradas) {
        // Matters for a lone table, which TabelasMostradas returns without looking at its flag.
        if (t.SimDesabilita != QLatin1String("N"))
            continue;
        if (TipoTabela(t, tiporisco::Rotulo)) {
            c.modo = QLatin1Char('S');
            c.Cria(WidgetRisco::Rotulo, t);
            if (uma)
                return c.area;
        } else if (TipoTabela(t, tiporisco::CheckBox)) {
            c.modo = QLatin1Char('S');
            c.Cria(WidgetRisco::CheckBox, t);
        } else if (TipoTabela(t, tiporisco::Escala04) || TipoTabela(t, tiporisco::Escala05)) {
            c.modo = QLatin1Char('S');
            c.CriaEscala(t, ItensEscalaDe(t));
            if (uma)
                return c.area;
        } else if (TipoTabela(t, tiporisco::Memo)) {
            c.modo = QLatin1Char('N');
            c.CriaMemo(&t);
            // A memo normally ends the area here, and the tables after it are not visited. Only
            // the table TabelaMemoComGrades goes on to the later stages.
            if (t.TqtId != TabelaMemoComGrades)
                return c.area;
        }
    }

    c.modo = QLatin1Char('S');
    // Labels from the first pass are removed because the loop below creates them again and would
    // double them. Scales and check boxes stay for the stages that follow.
    c.Retira({WidgetRisco::Rotulo, WidgetRisco::Memo, WidgetRisco::Grades, WidgetRisco::RadioGroup});
    for (const TTabelaQuestao &t : mostradas) {
        if (TipoTabela(t, tiporisco::Rotulo))
            c.Cria(WidgetRisco::Rotulo, t);
        else if (TipoTabela(t, tiporisco::RadioGroup))
            c.Cria(WidgetRisco::RadioGroup, t);
    }

    const bool radio = c.area.Tem(WidgetRisco::RadioGroup);
    const bool numero = tipoCelula11.compare(TipoCelulaNumero, Qt::CaseInsensitive) == 0;
    const bool documento = tipoCelula11.compare(TipoCelulaCNPJ, Qt::CaseInsensitive) == 0
                           || tipoCelula11.compare(TipoCelulaCPF, Qt::CaseInsensitive) == 0;
    const TTabelaQuestao *ultima = mostradas.empty() ? nullptr : &mostradas.back();
    // With a first cell that is neither number nor document, the area shrinks to a memo, or to
    // labels and radio groups when there is a radio group.
    if (!numero && !documento) {
        if (!radio)
            c.Retira({WidgetRisco::Rotulo});
        c.Retira({WidgetRisco::Memo, WidgetRisco::Grades, WidgetRisco::Escala, WidgetRisco::CheckBox});
        if (!radio)
            c.CriaMemo();
    } else if (numero && ultima && !TipoTabela(*ultima, tiporisco::Grade)) {
        if (!radio)
            c.Retira({WidgetRisco::Rotulo});
        c.Retira({WidgetRisco::Grades, WidgetRisco::Escala});
        if (!radio && !c.area.Tem(WidgetRisco::CheckBox))
            c.CriaGrades();
        // The first pass built this table's memo but the clean-up after it took it away, so it is
        // created again beside the grids.
        if (ultima->TqtId == TabelaMemoComGrades)
            c.CriaMemo(ultima);
    }

    // A lone memo gets this far only if it is TabelaMemoComGrades or its flag is not "N"; any
    // other has already returned. A lone grid discards everything built before it.
    if (uma) {
        if (TipoTabela(mostradas.front(), tiporisco::Memo)) {
            c.Retira({WidgetRisco::Rotulo, WidgetRisco::Memo, WidgetRisco::Grades, WidgetRisco::Escala});
            c.CriaMemo(&mostradas.front());
        } else if (TipoTabela(mostradas.front(), tiporisco::Grade)) {
            c.RetiraTudo();
            c.CriaGrades();
        }
    }
    return c.area;
}

// Without a yes/no answer all the tables count and the captions stay in mode 'V'. The widgets come
// in the order memo, grids, labels, and QuestaoOrganograma goes without the grids.
TAreaRisco AreaSemSimNao(const TQuestao &questao, const std::vector<TTabelaQuestao> &todas)
{
    TConstrucaoRisco c{questao, todas, {}, QLatin1Char('V')};
    c.CriaMemo();
    if (questao.QstId != QuestaoOrganograma)
        c.CriaGrades();
    c.CriaRotulos(todas);
    return c.area;
}

// Uses the captions as they stand: an empty one stays empty, and any mode but 'S' and 'N' gives
// Descricao.
QString LegendaRisco(const TTabelaQuestao &t, QChar modo)
{
    if (modo == QLatin1Char('S'))
        return t.SimDescricao;
    if (modo == QLatin1Char('N'))
        return t.NaoDescricao;
    return t.Descricao;
}

// One coverage per line, closed by an extra blank line.
QString LegendaCoberturas()
{
    static const char *const coberturas[] = {
        "1. Cobertura por Sobrevivência - Beneficio Definido",
        "2. Cobertura por Sobrevivência - Contribuição Variável",
        "3. Pecúlio por Invalidez",
        "4. Pecúlio por Morte em regime financeiro de capitalização ",
        "5. Pecúlio por Morte em regime financeiro de repartição simples ",
        "6. Renda vitalícia por invalidez",
        "7. Renda vitalícia por Invalidez com prazo mínimo garantido ",
        "8. Pensão por prazo certo ",
        "9. Pensão aos menores ",
        "10. Pensão ao cônjuge ",
        "11. Outras ",
    };
    QString r;
    for (const char *c : coberturas)
        r += QString::fromUtf8(c) + QLatin1Char('\n');
    return r + QLatin1Char('\n');
}

// Five items give "0" to "4" and six give "0" to "5", except for the two high tables, whose six
// items run from "5" to "10". ItemEscala recognises that range by its first text, so the two have
// to change together.
QStringList ItensEscala(const TWidgetRisco &w)
{
    const bool alta = w.Tabela.TqtId == TabelaMemoAlto || w.Tabela.TqtId == TabelaEscalaAlta;
    const int primeiro = w.ItensEscala == 6 && alta ? 5 : 0;
    QStringList r;
    for (int i = 0; i < w.ItensEscala; ++i)
        r << QString::number(primeiro + i);
    return r;
}

// Gives the position of a stored value in the list from ItensEscala. With five items 3 gives 3,
// and a value outside 1 to 4 falls to item 0. In the high range 8 gives 8 - 5 = 3, and 5 or
// unreadable text gives 0. In the plain six-item list a value that is absent or unreadable gives
// -1, no selection.
int ItemEscala(const TWidgetRisco &w, const QString &valor)
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    const QStringList itens = ItensEscala(w);
    if (w.ItensEscala == 5)
        return ok && v >= 1 && v <= 4 ? v : 0;
    if (itens.value(0) == QLatin1String("5"))
        return ok && v >= 6 && v <= 10 ? v - 5 : 0;
    return ok ? int(itens.indexOf(QString::number(v))) : -1;
}

// The stored 1 is item 0 and 2 is item 1; through the absolute value 0 also gives item 1. From 3
// up, or for text that is no number, the result is -1.
int ItemRadioGroup(const QString &valor)
{
    bool ok = false;
    const int v = valor.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    const int item = std::abs(v - 1);
    return item <= 1 ? item : -1;
}

// A text of exactly LimiteMemoRisco characters is already too long; the longest accepted has one
// less.
bool MemoExcedeLimite(const QString &texto)
{
    return vek::text::characterCount(texto) > LimiteMemoRisco - 1;
}

// --- storing ---------------------------------------------------------------------------------

TEnderecoResposta TRespostasRiscos::Celula11(int qstid, int tqtid) const
{
    const TCelulaQuestao c = ControlaColunasLinhas(servico_->Conexao(), tqtid, 1, 1);
    return {qstid, tqtid, c.CtaId, c.LtaId};
}

QString TRespostasRiscos::Valor11(int qstid, int tqtid) const
{
    const auto r = servico_->Localiza(Celula11(qstid, tqtid));
    return r ? r->Valor : QString();
}

// An empty value deletes the row instead of storing a blank.
void TRespostasRiscos::Grava11(int qstid, int tqtid, const QString &valor)
{
    const TEnderecoResposta e = Celula11(qstid, tqtid);
    try {
        if (valor.isEmpty())
            servico_->DeletaResposta(e);
        else
            servico_->AtualizaRespostas(e, valor);
    } catch (const EVekError &) {
        // Passes on unchanged, so that a message already meant for the user is not wrapped a
        // second time by the handler below.
        throw;
    } catch (const vek::Exception &erro) {
        throw EVekError(MensagemErroGravacao(erro.message()));
    }
}

// Outside the questions of LimpaTodaQuestao only the memo's first cell goes, and a table id of 0
// means there is no memo and nothing to delete.
void TRespostasRiscos::LimpaConteudo(int qstid, int tqtidMemo)
{
    if (LimpaTodaQuestao(qstid))
        servico_->ApagaRespostasQuestao(qstid);
    else if (tqtidMemo)
        servico_->DeletaResposta(Celula11(qstid, tqtidMemo));
}

// Any change, a first answer included, deletes all the question's answers, not only those of
// hidden tables. The same answer again returns before anything is touched. Both writes share a
// transaction, so the new answer never stands beside rows given under the old one.
bool TRespostasRiscos::RespondeSimNao(int qstid, bool sim)
{
    const auto atual = servico_->SimNao(qstid);
    const QString novo = sim ? QStringLiteral("S") : QStringLiteral("N");
    if (atual && *atual == novo)
        return false;
    vek::sql::Transaction t(servico_->Conexao());
    servico_->GravaSimNao(qstid, sim);
    servico_->ApagaRespostasQuestao(qstid);
    t.commit();
    return true;
}

// --- the copy from the month before -----------------------------------------------------------

namespace {

// Appended straight after a table name, hence the leading space. Its three parameters are the ones
// ParametrosQuestionario fills, so the names have to stay the same in both.
const char *const FiltroQuestionarioRiscos =
    " WHERE entcodigo = :e AND mrfmesano = :m AND qstid IN (SELECT qstid FROM Questoes WHERE questid = :quest)";

vek::sql::Params ParametrosQuestionario(const QString &empresa, int questionario, QDate mesAno)
{
    return {{QStringLiteral("e"), empresa}, {QStringLiteral("m"), mesAno}, {QStringLiteral("quest"), questionario}};
}

} // namespace

// Adds up both tables, so a month with nothing but yes/no answers still counts as filled.
int ContaRespostasQuestionario(vek::sql::Connection &conexao, const QString &empresa, int questionario, QDate mesAno)
{
    const auto p = ParametrosQuestionario(empresa, questionario, mesAno);
    int n = 0;
    for (const char *tabela : {"Respostas", "RespostasSimNao"})
        n += int(vek::sql::toInt(conexao.scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(tabela)
                                                     + QLatin1String(FiltroQuestionarioRiscos),
                                                 p)));
    return n;
}

// False means nothing was changed: either the month before is empty or the user did not confirm.
// Both dialogs come before the transaction, so none stays open while waiting for an answer.
bool CopiaMesAnterior(vek::sql::Connection &conexao, const QString &empresa, int questionario, QDate mesAno,
                      QWidget *parent)
{
    using namespace vek::ui;
    // January goes back to December of the year before. The filter compares whole dates, so mesAno
    // needs the same day as the stored rows.
    const QDate anterior = mesAno.addMonths(-1);
    if (ContaRespostasQuestionario(conexao, empresa, questionario, anterior) == 0) {
        messageBox(QStringLiteral("O Questionário não foi preenchido no mês anterior, não existem respostas para serem "
                                  "copiadas!"),
                   MessageType::Warning, Buttons::Ok, QStringLiteral("Atenção"), parent);
        return false;
    }
    // Only chooses the wording of the question; the deletion below runs either way and finds no
    // rows in an empty month.
    const bool substitui = ContaRespostasQuestionario(conexao, empresa, questionario, mesAno) > 0;
    const QString pergunta =
        substitui ? QStringLiteral("Todas as respostas do Questionário de Riscos do mês de %1 serão substituídas pelas "
                                   "do mês anterior, Confirma?")
                        .arg(RetornaMes(mesAno.month()))
                  : QStringLiteral("Serão copiadas todas as respostas do Questionário de Riscos do mês de %1 para o mês "
                                   "de %2, Confirma?")
                        .arg(RetornaMes(anterior.month()), RetornaMes(mesAno.month()));
    if (messageBox(pergunta, MessageType::Warning, Buttons::OkCancel, QStringLiteral("Atenção"), parent) != Answer::Ok)
        return false;

    // The month's answers go and the copies come in one transaction: a
    // failure midway leaves the month as it was.
    vek::sql::Transaction t(conexao);
    const auto p = ParametrosQuestionario(empresa, questionario, mesAno);
    for (const char *tabela : {"Respostas", "RespostasSimNao"})
        conexao.execute(QStringLiteral("DELETE FROM ") + QLatin1String(tabela) + QLatin1String(FiltroQuestionarioRiscos),
                        p);
    // From here :m is the month read from and :novo the month written to.
    auto pa = ParametrosQuestionario(empresa, questionario, anterior);
    pa.push_back({QStringLiteral("novo"), mesAno});
    // New rows are numbered after the month's largest resid, in the order of the old ones.
    pa.push_back({QStringLiteral("base"), TServicoRespostas(conexao, empresa, mesAno).ProximoResid() - 1});
    // ROW_NUMBER starts at 1, which is why the base is one less than the next free number: with
    // 501 free the base is 500 and the copies get 501, 502 and so on.
    conexao.execute(QStringLiteral("INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor, ctaid, "
                                   "ltaid, nlinha, ncoluna) SELECT :base + ROW_NUMBER() OVER (ORDER BY resid), "
                                   "entcodigo, :novo, qstid, tqtid, resvalor, ctaid, ltaid, nlinha, ncoluna "
                                   "FROM Respostas")
                        + QLatin1String(FiltroQuestionarioRiscos),
                    pa);
    // These rows are inserted without a resid, so only the month differs from the source.
    conexao.execute(QStringLiteral("INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) "
                                   "SELECT entcodigo, :novo, qstid, RsnSimNao FROM RespostasSimNao")
                        + QLatin1String(FiltroQuestionarioRiscos),
                    pa);
    t.commit();
    return true;
}
