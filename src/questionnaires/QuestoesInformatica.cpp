/*
 * Decides what the answer area of the information-technology questionnaire shows and stores what
 * the user leaves in it. The free functions hold the rules and touch no database: from a question,
 * its tables and the stored answer they work out the tables shown, captions, masks and accepted
 * cell texts. TRespostasInformatica applies them and writes through the TServicoRespostas it
 * points to, which supplies company and month and has to outlive it. A changed yes/no answer goes
 * through RespondeSimNao, which asks those same rules which tables lose their rows.
 */
#include "questionnaires/QuestoesInformatica.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "platform/data/Field.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"

#include <algorithm>

const char *const MsgInformaticaIndisponivel =
    "As informações de Questionário de Informática não estão disponíveis neste mês de referência.";
const QString TipoCelulaData = QStringLiteral("Data");
const QString TipoCelulaMoeda = QStringLiteral("Moeda");

// The limit is 1 August 2005 itself: July 2005 is due by the old rule and December 2005 by the new
// one, while December 2004 is not due.
bool InformaticaDisponivel(QDate mesAno)
{
    return mesAno.month() == (mesAno < QDate(2005, 8, 1) ? 7 : 12);
}

namespace {

// Flags compare without case, as the definition rows hold both.
bool IgualInfo(const QString &a, const char *b)
{
    return a.trimmed().compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// Yes shows a table whose yes flag holds anything but "S" or blank, and also one whose no flag is
// blank, whatever its yes flag says.
bool MostradaNoSim(const TTabelaQuestao &t)
{
    return (!t.SimDesabilita.trimmed().isEmpty() && !IgualInfo(t.SimDesabilita, "S")) || t.NaoDesabilita.trimmed().isEmpty();
}

// Only the no flag counts here, so a table with "N" in both flags is shown under either answer.
bool MostradaNoNao(const TTabelaQuestao &t)
{
    return IgualInfo(t.NaoDesabilita, "N") || t.NaoDesabilita.trimmed().isEmpty();
}

} // namespace

// Several type names share the choice list, and case and outer spaces are ignored. A type not
// listed gives Nenhum rather than an error.
WidgetInformatica WidgetDaTabela(const TTabelaQuestao &t)
{
    const QString k = t.Tipo.trimmed();
    auto e = [&k](const char *s) { return k.compare(QLatin1String(s), Qt::CaseInsensitive) == 0; };
    if (e("Label"))
        return WidgetInformatica::Rotulo;
    if (e("Memo"))
        return WidgetInformatica::Memo;
    if (e("Grid"))
        return WidgetInformatica::Grade;
    if (e("CheckListBox") || e("ChkListBox50") || e("ChkLstBxMult"))
        return WidgetInformatica::Escolha;
    if (e("MaskEdit"))
        return WidgetInformatica::Mascara;
    if (e("RadioButton"))
        return WidgetInformatica::SimNao;
    return WidgetInformatica::Nenhum;
}

// Without a stored answer only a question whose SimNao flag is "N" shows its tables, all of them
// and in mode 'V'; any other waits for the answer with an empty area. With an answer the
// question's own flag for that side has to be "N" before the tables' flags are looked at.
TAreaInformatica AreaInformatica(const TQuestao &q, const std::vector<TTabelaQuestao> &todas, std::optional<bool> sim)
{
    TAreaInformatica a;
    if (!sim) {
        if (!todas.empty() && IgualInfo(q.SimNao, "N")) {
            a.Modo = QLatin1Char('V');
            a.Tabelas = todas;
        }
        return a;
    }
    a.Modo = QLatin1Char(*sim ? 'S' : 'N');
    // The mode is already set at this point, so an answer that opens nothing returns 'S' or 'N'
    // with an empty table list.
    if (!IgualInfo(*sim ? q.SimDesabilita : q.NaoDesabilita, "N"))
        return a;
    for (const TTabelaQuestao &t : todas)
        if (*sim ? MostradaNoSim(t) : MostradaNoNao(t))
            a.Tabelas.push_back(t);
    return a;
}

// Builds the area the new answer would show and keeps the tables flagged "N" for the opposite
// answer that are missing from it. Changing to yes, a table with yes flag "S" and no flag "N" is
// listed; one with "N" in both is not, provided the question opens on yes.
std::vector<int> TabelasApagadasNaMudanca(const TQuestao &q, const std::vector<TTabelaQuestao> &todas, bool sim)
{
    const TAreaInformatica nova = AreaInformatica(q, todas, sim);
    std::vector<int> r;
    for (const TTabelaQuestao &t : todas) {
        const bool outroLado = IgualInfo(sim ? t.NaoDesabilita : t.SimDesabilita, "N");
        const bool continua = std::any_of(nova.Tabelas.begin(), nova.Tabelas.end(),
                                          [&t](const TTabelaQuestao &m) { return m.TqtId == t.TqtId; });
        if (outroLado && !continua)
            r.push_back(t.TqtId);
    }
    return r;
}

// For the choice list 'S' takes Descricao and 'V' takes SimDescricao, the reverse of the other
// widgets; 'N' is the same for all. Only a memo falls back to Descricao when its caption is empty.
QString LegendaInformatica(const TTabelaQuestao &t, WidgetInformatica w, QChar modo)
{
    if (w == WidgetInformatica::Escolha) {
        if (modo == QLatin1Char('S'))
            return t.Descricao;
        return modo == QLatin1Char('N') ? t.NaoDescricao : t.SimDescricao;
    }
    QString s = modo == QLatin1Char('S') ? t.SimDescricao : modo == QLatin1Char('N') ? t.NaoDescricao : t.Descricao;
    if (w == WidgetInformatica::Memo && s.isEmpty())
        s = t.Descricao;
    return s;
}

QString MascaraDoTipo(const QString &tipoCelula)
{
    if (tipoCelula == TipoCelulaCNPJ)
        return QStringLiteral("99.999.999/9999-99;_");
    if (tipoCelula == TipoCelulaCPF)
        return QStringLiteral("999.999.999-99;_");
    if (tipoCelula == TipoCelulaData)
        return QStringLiteral("99/99/9999;_");
    return {};
}

// Throws on unreadable text before anything is stored. "1.234" in a plain cell is stored as 1234
// and shown as "1234", because the separators are removed from the shown text.
TValorCelula ValorCelulaInformatica(const QString &texto, const QString &tipoCelula)
{
    const QString s = texto.trimmed();
    // Only the bare "0" counts as nothing; "0,00" does not match and goes on to the conversion.
    if (s.isEmpty() || s == QLatin1String("0"))
        return {true, {}, s};
    double v = 0;
    if (tipoCelula == TipoCelulaMoeda) {
        if (!vek::text::tryReadNumber(s, &v))
            throw EVekError(QStringLiteral("Valor inválido"));
        // Stored as shown, at two decimals.
        v = vek::data::numberAsShown(texto, v, vek::FieldType::Float, 2, DigitosValorMoeda);
        return {false, vek::text::floatToStr(v), vek::text::formatFloat(QStringLiteral("##0.00"), v)};
    }
    v = vek::text::readNumber(s);
    vek::data::checkIntegerDigits(texto, v, DigitosValorMoeda);
    return {false, vek::text::floatToStr(v), QString(s).remove(vek::text::ThousandSeparator)};
}

QString MensagemCelulaMainframe(int qstid, int grade, int coluna, int linha)
{
    if (qstid != QuestaoMainframes || grade != 0)
        return {};
    if (coluna == 3 && (linha == 2 || linha == 3))
        return QStringLiteral("Preenchimento somente permitido para Mainframes.");
    if (coluna == 2 && linha == 3)
        return QStringLiteral("Preenchimento somente permitido para Mainframes e Servidores.");
    return {};
}

// Looks at the digits alone, so an untouched mask counts as empty and passes. "31/02/2006" gives
// eight digits but no calendar date, and a half-filled mask gives fewer than eight; both are
// refused.
bool DataMascaraValida(const QString &texto)
{
    QString d;
    for (QChar c : texto)
        if (c.isDigit())
            d += c;
    if (d.isEmpty())
        return true;
    return d.size() == 8 && QDate::fromString(d, QStringLiteral("ddMMyyyy")).isValid();
}

std::vector<bool> MarcaEscolha(std::vector<bool> marcas, size_t linha, bool marcado)
{
    if (linha >= marcas.size())
        return marcas;
    if (marcado && marcas.size() > 1)
        std::fill(marcas.begin(), marcas.end(), false);
    marcas[linha] = marcado;
    return marcas;
}

// --- storing ------------------------------------------------------------------------------

TEnderecoResposta TRespostasInformatica::Celula(int qstid, int tqtid, int coluna, int linha) const
{
    const TCelulaQuestao c = ControlaColunasLinhas(servico_->Conexao(), tqtid, coluna, linha);
    const TEnderecoResposta e{qstid, tqtid, c.CtaId, c.LtaId};
    RecusaCelulaIndefinida(e);
    return e;
}

// Reading is lenient where Celula checks: a cell that is not defined, or has no row, reads as
// empty text.
QString TRespostasInformatica::Valor(int qstid, int tqtid, int coluna, int linha) const
{
    const TCelulaQuestao c = ControlaColunasLinhas(servico_->Conexao(), tqtid, coluna, linha);
    if (!c.CtaId || !c.LtaId)
        return {};
    const auto r = servico_->Localiza({qstid, tqtid, c.CtaId, c.LtaId});
    return r ? r->Valor : QString();
}

void TRespostasInformatica::GravaMemo(int qstid, int tqtid, const QString &texto)
{
    const TEnderecoResposta e = Celula(qstid, tqtid, 1, 1);
    if (texto.isEmpty())
        servico_->DeletaResposta(e);
    else
        servico_->AtualizaRespostas(e, texto);
}

// One transaction covers the whole list, so a failure on a later memo does not leave the earlier
// ones deleted.
void TRespostasInformatica::LimpaMemos(int qstid, const std::vector<int> &tabelas)
{
    vek::sql::Transaction t(servico_->Conexao());
    for (int tqtid : tabelas)
        servico_->DeletaResposta(Celula(qstid, tqtid, 1, 1));
    t.commit();
}

// The text is converted first, so an invalid number leaves the stored row as it was.
QString TRespostasInformatica::GravaCelula(int qstid, int tqtid, int coluna, int linha, const QString &texto,
                                           const QString &tipo)
{
    const TValorCelula v = ValorCelulaInformatica(texto, tipo);
    const TEnderecoResposta e = Celula(qstid, tqtid, coluna, linha);
    if (v.Apaga)
        servico_->DeletaResposta(e);
    else
        servico_->AtualizaRespostas(e, v.Gravado);
    return v.Mostrado;
}

// Counts the rows in Respostas only; a stored yes/no answer by itself does not make this true.
bool TRespostasInformatica::TemRespostas(int qstid) const
{
    return vek::sql::toInt(servico_->Conexao().scalar(
               QStringLiteral("SELECT COUNT(*) FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m AND qstid = :q"),
               {{QStringLiteral("e"), servico_->Empresa()}, {QStringLiteral("m"), servico_->MesAno()},
                {QStringLiteral("q"), qstid}}))
           > 0;
}

void TRespostasInformatica::GravaMascara(int qstid, int tqtid, const QString &tipo, const QString &textoEditado)
{
    if (tipo == TipoCelulaData && !DataMascaraValida(textoEditado))
        throw EVekError(QStringLiteral("Data inválida."));
    // A masked text is kept without the mask's literals.
    QString texto;
    // Types without a mask keep every character; the masked ones keep digits only, so "31/12/2005"
    // is stored as "31122005".
    for (QChar c : textoEditado)
        if (MascaraDoTipo(tipo).isEmpty() || c.isDigit())
            texto += c;
    const TEnderecoResposta e = Celula(qstid, tqtid, 1, 1);
    // The first answer of a question is written even when empty. Once the question has rows, an
    // empty text deletes this cell's row if there is one and otherwise does nothing.
    if (!TemRespostas(qstid))
        servico_->AtualizatblRespostas(e, texto);
    else if (servico_->Localiza(e) || !texto.isEmpty())
        texto.isEmpty() ? servico_->DeletaResposta(e) : servico_->AtualizaRespostas(e, texto);
}

void TRespostasInformatica::GravaEscolhas(int qstid, int tqtid, const std::vector<bool> &marcas)
{
    vek::sql::Transaction t(servico_->Conexao());
    for (size_t n = 0; n < marcas.size(); ++n) {
        const TEnderecoResposta e = Celula(qstid, tqtid, 1, int(n) + 1);
        servico_->DeletaResposta(e);
        if (marcas[n])
            servico_->AtualizatblRespostas(e, QString::number(n + 1));
    }
    t.commit();
}

// A line is ticked only if its cell holds its own number; a different value there reads as
// unticked. A negative count gives an empty list.
std::vector<bool> TRespostasInformatica::Escolhas(int qstid, int tqtid, int linhas) const
{
    std::vector<bool> r(size_t(std::max(0, linhas)), false);
    for (int n = 1; n <= linhas; ++n)
        r[size_t(n - 1)] = Valor(qstid, tqtid, 1, n).trimmed() == QString::number(n);
    return r;
}

// Takes every cell of the table at once and opens no transaction; RespondeSimNao calls it inside
// its own.
void TRespostasInformatica::ApagaTabela(int qstid, int tqtid)
{
    servico_->Conexao().execute(
        QStringLiteral("DELETE FROM Respostas WHERE entcodigo = :e AND mrfmesano = :m AND qstid = :q AND tqtid = :t"),
        {{QStringLiteral("e"), servico_->Empresa()}, {QStringLiteral("m"), servico_->MesAno()},
         {QStringLiteral("q"), qstid}, {QStringLiteral("t"), tqtid}});
}

// Repeating the stored answer returns early and writes nothing. The deletions and the new answer
// commit together, so rows of hidden tables cannot go without the answer changing.
bool TRespostasInformatica::RespondeSimNao(const TQuestao &q, const std::vector<TTabelaQuestao> &todas, bool sim)
{
    const auto atual = servico_->SimNao(q.QstId);
    const QString novo = sim ? QStringLiteral("S") : QStringLiteral("N");
    if (atual && *atual == novo)
        return false;
    vek::sql::Transaction t(servico_->Conexao());
    // A first answer replaces nothing, so no table is cleared for it.
    if (atual && !atual->isEmpty())
        for (int tqtid : TabelasApagadasNaMudanca(q, todas, sim))
            ApagaTabela(q.QstId, tqtid);
    servico_->GravaSimNao(q.QstId, sim);
    t.commit();
    return true;
}
