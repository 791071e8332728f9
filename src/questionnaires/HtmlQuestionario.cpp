/*
 * Turns one company's stored answers to a questionnaire into the lines of an HTML page, for the
 * quarterly, the risk and the information-technology layouts, then saves the page beside the
 * program and opens it. A writer object prints the heading, walks the questions in market order
 * and loads each question's cells into a sorted list of rows. The table, line and cell writers
 * share one cursor over that list: each cell writer appends to the line under construction and
 * steps one row, and the loops above it stop when the line, the table or the list ends. The sort
 * order of the rows and the setting of the current table before a line is written are therefore
 * what the grouping rests on. Three small data modules, reached through globals and created on
 * demand, tie each layout to the program's base connection.
 */
#include "questionnaires/HtmlQuestionario.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "frame/Principal.h"
#include "platform/office/HtmlTable.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Format.h"
#include "platform/ui/HtmlViewer.h"
#include "questionnaires/QuestoesInformatica.h"
#include "questionnaires/QuestoesRiscos.h"
#include "questionnaires/Respostas.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>
#include <optional>
#include <vector>

// The three modules register themselves here in their constructors and take themselves out in
// their destructors. Each pointer is null until a module exists, so ModuloHtmlQuestionario tests
// it first.
TDMQuestionarioTrimestral *DMQuestionarioTrimestral = nullptr;
TdmQuestionarioRiscos *dmQuestionarioRiscos = nullptr;
TDMQuestionarioInformatica *DMQuestionarioInformatica = nullptr;

const char *const MsgRiscosPrevidenciaIndisponivel =
    "As informações de Questionário de Riscos (Previdência) não estão disponíveis neste mês de referência.";

namespace htmlquestionario_detail {

// Questions and tables printed in a way of their own.
constexpr int QuestaoMultiRegistroHtml = QuestaoMultiRegistro; // records in one grid (quarterly)
constexpr int QuestaoOrganogramaHtml = QuestaoOrganograma;     // a fixed note instead of tables (risk)
constexpr int QuestaoNotaTabela67 = 50;                        // ends with the description of table 67 (risk)
constexpr int TabelaNotaQuestao50 = 67;
constexpr int QuestaoDupla1 = 19; // one line for Não, two tables for Sim (risk and IT)
constexpr int QuestaoDupla2 = 51;
constexpr int PrimeiraQuestaoRotulos = 71; // their label tables close the question (IT)
constexpr int UltimaQuestaoRotulos = 73;

// EscreveLinha compares a whole built line with these three texts, so they must match, blank for
// blank, what RotuloLinha, CelulasCabecalho and EscreveCelula put together. The corner cell has
// blanks around its nbsp and the other empty cells have none; changing the markup in one place
// only makes the comparison fail silently.
const QString CabecalhoJustificativa = QStringLiteral("<tr><td> &nbsp; </td><td>Justificativa</td></tr>");
const QString CabecalhoVazio = QStringLiteral("<tr><td> &nbsp; </td><td>&nbsp;</td></tr>");
const QString LinhaJustificativa = QStringLiteral("<tr><td>Justificativa</td><td>&nbsp;</td></tr>");

// Takes plain text only. Markup added by the writers has to be put around the result, or its own
// angle brackets would be escaped too.
QString Esc(const QString &texto)
{
    return vek::office::htmlEscapeCp1252(texto);
}

// Trimmed and in upper case, so that a stored "s " equals the "S" the writers compare with.
QString Flag(const QVariant &v)
{
    return vek::sql::toText(v).trimmed().toUpper();
}

int Inteiro(const QVariant &v)
{
    return static_cast<int>(vek::sql::toInt(v));
}

// The lines of a text as a list of lines reads them: CR LF, CR or LF end a
// line, and a break at the very end opens no empty line.
QStringList LinhasDoTexto(const QString &texto)
{
    // The pair CR LF is replaced before the single CR; the other way round each pair would count
    // as two line ends. "a", CR LF, "b", CR becomes the two lines "a" and "b".
    QString s = texto;
    s.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (s.isEmpty())
        return {};
    // One closing break only is dropped: "a" followed by two breaks still gives "a" and an empty
    // line.
    if (s.endsWith(QLatin1Char('\n')))
        s.chop(1);
    return s.split(QLatin1Char('\n'));
}

// The questionnaire named after its word: the catalogue's names hold
// "Questionário" already ("Questionário Trimestral"), and it is printed once.
QString Questionario(const QString &palavra, const QString &nome)
{
    // The comparison ignores case and returns the name untouched; otherwise the word is put in
    // front exactly as given, so a separating blank has to be part of it.
    if (nome.startsWith(QStringLiteral("Questionário"), Qt::CaseInsensitive))
        return nome;
    return palavra + nome;
}

// A caption of the information-technology print-out: its line breaks as "<br>".
QString ComQuebras(const QString &texto)
{
    // The pair is replaced first, so that CR LF gives one break and not two. Callers escape the
    // text before this call, since escaping afterwards would turn the breaks into visible text.
    QString s = texto;
    return s.replace(QLatin1String("\r\n"), QLatin1String("<br>"))
        .replace(QLatin1Char('\r'), QLatin1String("<br>"))
        .replace(QLatin1Char('\n'), QLatin1String("<br>"));
}

QString Italico(const QString &textoEscapado)
{
    return QStringLiteral("<font size=\"2\"><i>") + textoEscapado + QStringLiteral("</i></Font>");
}

// "##/##/####;0": the two slashes between the digits of a stored date.
QString MascaraData(const QString &valor)
{
    // Fills the eight digit places from left to right: "01022024" gives "01/02/2024". A shorter
    // value is padded with blanks ("0102" gives "01/02/" and four blanks) and characters past the
    // eighth are dropped.
    QString r;
    int i = 0;
    for (const QChar m : QStringLiteral("##/##/####")) {
        if (m == QLatin1Char('/'))
            r += m;
        else
            r += i < valor.size() ? valor.at(i++) : QLatin1Char(' ');
    }
    return r;
}

// Questoes fills this by position, so the order of the fields must follow the order of the columns
// in its SELECT.
struct TQuestaoHtml {
    int QstId = 0;
    int Ordem = 0;
    QString Descricao;
    QString SimNao, SimDesabilita, NaoDesabilita, PulaPagina; // upper case
};

// One answer row: a stored cell, or a defined cell never answered (empty value).
struct TLinhaResposta {
    // The ids name the question, table, line and column. LtaLinha and CtaColuna are the line and
    // column numbers used for sorting; a change of LtaLinha ends a printed line, and CtaColuna 1
    // opens it with the line's label.
    int QstId = 0, TqtId = 0, LtaId = 0, LtaLinha = 0, CtaId = 0, CtaColuna = 0;
    QString TqtDescricao, TqtTipo, SimDescricao, NaoDescricao, SimDesabilita, NaoDesabilita;
    QString Valor, LtaDescricao, CtaDescricao, TipoCelula;
};

// Writes one print-out. The cursor (rs_, pos_, eof_) belongs to the current question, while
// linha_, cabecalho_ and rotulo_ belong to the line being built. The writers depend on this shared
// state, so moving the cursor or calling them in another order changes what is grouped together.
class TEscritorHtml {
public:
    TEscritorHtml(vek::sql::Connection &c, TModeloHtml modelo, const QString &empresa, int mercado, int questionario,
                  QDate mes)
        : c_(c), modelo_(modelo), empresa_(empresa), mercado_(mercado), questionario_(questionario), mes_(mes)
    {
    }

    QStringList Gera();

private:
    // --- the answer rows of the current question, read as a dataset reads
    // them: at the end the last row stays current.
    void Primeiro() { pos_ = 0, eof_ = rs_.empty(); }
    // At the last row only eof_ changes and pos_ stays. EscreveLinha relies on it, as it reads
    // Atual() once more after stepping over its last cell.
    void Proximo()
    {
        if (pos_ + 1 < int(rs_.size()))
            ++pos_;
        else
            eof_ = true;
    }
    // Leaves eof_ false when there are rows, so the last row can still be written; the Proximo
    // after it then ends the list.
    void Ultimo() { pos_ = std::max(0, int(rs_.size()) - 1), eof_ = rs_.empty(); }
    // An index past the end leaves the cursor on the last row with eof_ set: with a single row,
    // Vai(1) gives position 0 at the end.
    void Vai(int i)
    {
        if (i < int(rs_.size()))
            pos_ = i, eof_ = false;
        else
            Ultimo(), eof_ = true;
    }
    // Throws on an empty list, so callers make sure there are rows first. The reference stays on
    // its row when the cursor moves on, and is valid until CarregaRespostas refills rs_.
    const TLinhaResposta &Atual() const { return rs_.at(pos_); }

    void Cabeca();
    void Legenda();
    std::vector<TQuestaoHtml> Questoes();
    std::optional<QString> SimNao(int qstid);
    void CarregaRespostas(int qstid);
    void Titulo(const TQuestaoHtml &q);
    void LinhaSimNao(const QString &resposta);
    bool PulaTabelas(const TQuestaoHtml &q, const std::optional<QString> &resposta) const;

    void QuestaoTrimestral(const TQuestaoHtml &q);
    void QuestaoRiscos(const TQuestaoHtml &q);
    void QuestaoInformatica(const TQuestaoHtml &q);

    void EscreveTabela();
    void EscreveLinha();
    void EscreveCelula();
    void EscreveCelulaMemo();
    void EscreveCabecalhoMultiplo();
    void EscreveLinhasMultiplo();
    void EscreveTabelaRiscos();
    void EscreveTabelaOpcao();
    void EscreveCelulaOpcao();
    void EscreveBlocoInformatica(const TQuestaoHtml &q);
    void CelulasCabecalho(const TLinhaResposta &r);
    void RotuloLinha(const TLinhaResposta &r);

    static bool Dupla(int qstid) { return qstid == QuestaoDupla1 || qstid == QuestaoDupla2; }
    static bool Escolha(const QString &tipo)
    {
        return tipo == tiporisco::RadioGroup || tipo == tiporisco::Rotulo || tipo == tiporisco::CheckBox;
    }

    vek::sql::Connection &c_;
    TModeloHtml modelo_;
    QString empresa_;
    int mercado_, questionario_;
    QDate mes_;
    QStringList out_;

    std::vector<TLinhaResposta> rs_;
    int pos_ = 0;
    bool eof_ = true;

    QString resposta_; // the yes/no answer in upper case, empty without one
    // linha_ and cabecalho_ start anew with each line. rotulo_ is emptied per line too, except in
    // the information-technology layout, where the label of an earlier line lives on until another
    // replaces it.
    QString linha_, cabecalho_, rotulo_;
    // Callers set tabelaAtual_ before EscreveLinha, which compares each following row with it.
    // With an old value there, a line would stop after its first cell.
    int tabelaAtual_ = 0, linhaAtual_ = 0;
    bool pendenteCabecalho_ = false; // cleared at every call: a print-out never depends on an earlier one
    // Set by EscreveCabecalhoMultiplo and used by EscreveLinhasMultiplo, which must therefore run
    // second.
    int colunasMultiplo_ = 0;
};

// Meant for one call per object: out_ is not emptied here, so a second call would append a second
// document to the first.
QStringList TEscritorHtml::Gera()
{
    Cabeca();
    if (modelo_ == TModeloHtml::Riscos && questionario_ == QuestionarioRiscosSeguros)
        Legenda();
    for (const TQuestaoHtml &q : Questoes()) {
        switch (modelo_) {
        case TModeloHtml::Trimestral: QuestaoTrimestral(q); break;
        case TModeloHtml::Riscos: QuestaoRiscos(q); break;
        case TModeloHtml::Informatica: QuestaoInformatica(q); break;
        }
    }
    out_ << QStringLiteral("</body>  </html>");
    return out_;
}

// Opens the document, with the title, the company and the questionnaire's name and period. The
// body is left open for the questions; Gera closes it.
void TEscritorHtml::Cabeca()
{
    const QString nome =
        Esc(vek::sql::toText(c_.scalar(QStringLiteral("SELECT questnome FROM Questionarios WHERE questid = :q"),
                                       {{QStringLiteral("q"), questionario_}})));
    // Takes the entry with the latest mrfMesAno, not that of the month printed, so an old month is
    // printed with the company's most recent name.
    const QString empresaNome = Esc(vek::sql::toText(c_.scalar(
        QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = :e ORDER BY mrfMesAno DESC LIMIT 1"),
        {{QStringLiteral("e"), empresa_}})));
    const QString referencia = mes_.toString(QStringLiteral("dd/MM/yyyy"));
    const int ano = mes_.year();

    QString titulo;
    switch (modelo_) {
    case TModeloHtml::Trimestral:
        titulo = QStringLiteral("<title> ") + Questionario(QStringLiteral("Questionário"), nome)
                 + QStringLiteral(" Referência : ");
        break;
    case TModeloHtml::Riscos:
        titulo = QStringLiteral("<title> ") + Questionario(QStringLiteral("Questionário "), nome)
                 + QStringLiteral(" - Referência : ");
        break;
    case TModeloHtml::Informatica:
        titulo = QStringLiteral("<title> ") + Questionario(QStringLiteral("Questionário de "), nome)
                 + QStringLiteral(" - Referência : ");
        break;
    }
    out_ << QStringLiteral("<html> ") + QStringLiteral("<head>  ") + titulo + referencia + QStringLiteral("</title> </head>")
         << QStringLiteral("<body>") << QStringLiteral("<table>")
         << QStringLiteral("<TR><TD> <FONT FACE=\"ARIAL\" SIZE=\"8\" COLOR=\"BLUE\"><B> VEK </B></FONT></TD></TR>")
         << QStringLiteral("</table>")
         << QStringLiteral("<td><FONT SIZE=\"3\"> <CENTER><B> Empresa : ") + Esc(empresa_.left(5)) + QStringLiteral(" - ")
                + empresaNome + QStringLiteral("</B></CENTER></td>");

    QString cabecalho;
    if (modelo_ == TModeloHtml::Trimestral) {
        // The quarterly heading names the quarter and the year it belongs to, which may not be the
        // year of mes_: February 2024 prints "4º Trimestre/2023".
        const TTrimestreHtml t = TrimestreHtml(mes_);
        cabecalho = Questionario(QStringLiteral("Questionário "), nome) + QStringLiteral(" - ") + t.Rotulo
                    + QStringLiteral("/") + QString::number(t.Ano);
    } else {
        // The risk layout can be called with the quarterly questionnaire's id as well; its heading
        // then leaves out the "de".
        const bool semDe = modelo_ == TModeloHtml::Riscos && questionario_ == QuestionarioTrimestral;
        cabecalho = Questionario(semDe ? QStringLiteral("Questionário ") : QStringLiteral("Questionário de "), nome)
                    + QStringLiteral(" - ") + RetornaMes(mes_.month()) + QStringLiteral("/") + QString::number(ano);
    }
    // The style makes the page break after an H1. Titulo depends on it, writing a blank H1 ahead
    // of a question that has to start on a new page.
    out_ << QStringLiteral("<td><FONT SIZE=\"4\"> <CENTER><b>") + cabecalho + QStringLiteral("</b></CENTER></td><BR><BR>")
         << QStringLiteral("<style type=\"text/css\"><!--H1{page-break-after: always}--></style>");
}

void TEscritorHtml::Legenda()
{
    out_ << QStringLiteral("<table border=\"1\" Align =\"Right\" bordercolor = \"Black\" cellspacing=\"0\">")
         << QStringLiteral("<tr><th colspan=\"2\"><font face =\"Verdana\" size=\"2\"> Legenda </Font></th></tr> ")
         << QStringLiteral("<tr><th Align = \"Center\"><font face =\"Verdana\" size=\"1\"> (G) </Font></th>")
         << QStringLiteral("<td Align = \"Left\"> <font face =\"Verdana\" size=\"1\"> Questões Gerais </font></td></tr>")
         << QStringLiteral("<tr><th Align =\"Center\"> <font face =\"Verdana\" size=\"1\"> (E) </Font></th>")
         << QStringLiteral("<td Align =\"Left\"><font face =\"Verdana\" size=\"1\"> Questões Específicas <br> Riscos de "
                           "Subscrição </font></td></tr>")
         << QStringLiteral("</table>") << QStringLiteral("<br><br><br>") << QStringLiteral("<br><br>");
}

// Every question of the questionnaire in force in the month for the market,
// asked in the month or not (the print-out does not look at the periodicity).
std::vector<TQuestaoHtml> TEscritorHtml::Questoes()
{
    // The inner join with OrdemQuestoes leaves out a question that has no order in this market.
    // CondicaoVigente receives the parameter's name as text, so ":mes" has to match the bind
    // below.
    vek::sql::Query q(c_, QStringLiteral(
        "SELECT Q.qstid, OD.ordordem, Q.qstdescricao, Q.qstsimnao, Q.qstsimdesabilita, Q.qstnaodesabilita, "
        "Q.qstpulapagina FROM Questoes Q JOIN OrdemQuestoes OD ON OD.qstid = Q.qstid "
        "WHERE Q.questid = :quest AND OD.mercodigo = :mercado AND ")
        + CondicaoVigente(TCatalogoVigencia::Questoes, QStringLiteral("Q"), QStringLiteral(":mes"))
        + QStringLiteral(" ORDER BY OD.ordordem"));
    // The quarterly layout lists the questions of QuestionarioTrimestral whatever id the caller
    // passed.
    q.bind(QStringLiteral("quest"), modelo_ == TModeloHtml::Trimestral ? QuestionarioTrimestral : questionario_)
        .bind(QStringLiteral("mercado"), mercado_)
        .bind(QStringLiteral("mes"), mes_);
    q.exec();
    std::vector<TQuestaoHtml> r;
    while (q.next())
        r.push_back({Inteiro(q.value(0)), Inteiro(q.value(1)), vek::sql::toText(q.value(2)), Flag(q.value(3)),
                     Flag(q.value(4)), Flag(q.value(5)), Flag(q.value(6))});
    return r;
}

// Nothing returned means that no answer is stored, which differs from a stored "N": no answer line
// is printed, and a question marked as yes/no does not show its tables.
std::optional<QString> TEscritorHtml::SimNao(int qstid)
{
    vek::sql::Query q(c_, QStringLiteral("SELECT RsnSimNao FROM RespostasSimNao "
                                         "WHERE qstid = :q AND mrfmesano = :m AND entcodigo = :e"));
    q.bind(QStringLiteral("q"), qstid).bind(QStringLiteral("m"), mes_).bind(QStringLiteral("e"), empresa_);
    q.exec();
    if (!q.next())
        return std::nullopt;
    return Flag(q.value(0));
}

// The stored cells of the question and, with an empty value, the defined
// cells never answered, by table, line and column.
void TEscritorHtml::CarregaRespostas(int qstid)
{
    // Both halves of the union use this list, so that their columns agree in number and order. The
    // %1 is the value column: the stored value in the first half, an empty text in the second. The
    // rows are read by position below, so a new column belongs at the end; nome and ordem are
    // there only for the sorting.
    const QString colunas = QStringLiteral(
        "SELECT QN.questnome AS nome, OD.ordordem AS ordem, T.tqtid AS tabela, L.ltalinha AS linha, "
        "C.ctacoluna AS coluna, T.tqtdescricao, T.tqttipo, T.TqtSimDescricao, T.TqtNaoDescricao, "
        "T.TqtSimDesabilita, T.TqtNaoDesabilita, %1, L.ltaid, L.ltadescricao, C.ctaid, C.ctadescricao, TL.tlctipo, "
        "Q.qstid ");
    // The information-technology print-out shows only the cells that have a type row.
    const QString juncaoTipo =
        modelo_ == TModeloHtml::Informatica ? QStringLiteral("JOIN") : QStringLiteral("LEFT JOIN");
    // The NOT EXISTS keeps the halves apart, so an answered cell does not come back with an empty
    // value and UNION ALL needs no removal of duplicates. The final ORDER BY is essential: the
    // writers detect a new table or line by comparing neighbouring rows, and unsorted rows would
    // break one table into several.
    vek::sql::Query q(c_,
        colunas.arg(QStringLiteral("R.resvalor"))
        + QStringLiteral(
            "FROM Respostas R JOIN ColunasTabelas C ON C.ctaid = R.ctaid "
            "JOIN TabelasQuestoes T ON T.tqtid = C.tqtid AND T.qstid = C.qstid "
            "JOIN LinhasTabelas L ON L.qstid = R.qstid AND L.ltaid = R.ltaid "
            "JOIN OrdemQuestoes OD ON OD.qstid = R.qstid AND OD.mercodigo = :mercado "
            "JOIN Questoes Q ON Q.qstid = R.qstid LEFT JOIN Questionarios QN ON QN.questid = Q.questid ")
        + juncaoTipo
        + QStringLiteral(
            " TiposLinhaColuna TL ON TL.ctaid = R.ctaid AND TL.ltaid = R.ltaid "
            "WHERE R.qstid = :q AND R.entcodigo = :e AND R.mrfmesano = :m "
            "UNION ALL ")
        + colunas.arg(QStringLiteral("'' AS resvalor"))
        + QStringLiteral(
            "FROM TiposLinhaColuna TL JOIN TabelasQuestoes T ON T.tqtid = TL.tqtid "
            "JOIN LinhasTabelas L ON L.ltaid = TL.ltaid JOIN ColunasTabelas C ON C.ctaid = TL.ctaid "
            "JOIN OrdemQuestoes OD ON OD.qstid = TL.qstId AND OD.mercodigo = :mercado "
            "JOIN Questoes Q ON Q.qstid = TL.qstId LEFT JOIN Questionarios QN ON QN.questid = Q.questid "
            "WHERE TL.qstId = :q AND NOT EXISTS (SELECT 1 FROM Respostas R WHERE R.qstid = :q "
            "AND R.mrfmesano = :m AND R.entcodigo = :e AND R.ltaid = TL.ltaid AND R.ctaid = TL.ctaid) "
            "ORDER BY nome, ordem, tabela, linha, coluna"));
    q.bind(QStringLiteral("q"), qstid)
        .bind(QStringLiteral("e"), empresa_)
        .bind(QStringLiteral("m"), mes_)
        .bind(QStringLiteral("mercado"), mercado_);
    q.exec();
    // Ends the life of every reference taken from Atual() for the previous question.
    rs_.clear();
    while (q.next()) {
        TLinhaResposta r;
        r.TqtId = Inteiro(q.value(2));
        r.LtaLinha = Inteiro(q.value(3));
        r.CtaColuna = Inteiro(q.value(4));
        r.TqtDescricao = vek::sql::toText(q.value(5));
        r.TqtTipo = vek::sql::toText(q.value(6));
        r.SimDescricao = vek::sql::toText(q.value(7));
        r.NaoDescricao = vek::sql::toText(q.value(8));
        r.SimDesabilita = Flag(q.value(9));
        r.NaoDesabilita = Flag(q.value(10));
        r.Valor = vek::sql::toText(q.value(11));
        r.LtaId = Inteiro(q.value(12));
        r.LtaDescricao = vek::sql::toText(q.value(13));
        r.CtaId = Inteiro(q.value(14));
        r.CtaDescricao = vek::sql::toText(q.value(15));
        r.TipoCelula = vek::sql::toText(q.value(16)).trimmed();
        r.QstId = Inteiro(q.value(17));
        rs_.push_back(std::move(r));
    }
    // Puts the cursor on the first row, or sets eof_ straight away when the question has no cells.
    Primeiro();
}

// Each layout has its own heading markup. The question's number is its place in the market's order
// (Ordem), not its id.
void TEscritorHtml::Titulo(const TQuestaoHtml &q)
{
    const QString ordem = QString::number(q.Ordem);
    QString linha;
    if (modelo_ == TModeloHtml::Trimestral) {
        linha = QStringLiteral("<tr><td> <B>Questão : ") + ordem + QStringLiteral(" - ") + Esc(q.Descricao)
                + QStringLiteral("</B></td></tr>");
    } else if (modelo_ == TModeloHtml::Riscos) {
        linha = QStringLiteral("<tr><td> <B> <p align=\"justify\"> Questão : ") + ordem + QStringLiteral(" - ")
                + Esc(q.Descricao) + QStringLiteral("</B></p> </td></tr>");
    } else {
        // The text's first line in the heading, the rest as a paragraph of its own.
        const qsizetype quebra = q.Descricao.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
        // Splits at the first CR or LF. The break itself stays at the head of the second part,
        // where HTML treats it as white space. "Title", LF, "Details" prints "Title" in the
        // heading line and "Details" in the paragraph.
        if (quebra >= 0)
            linha = QStringLiteral("<tr><td><B> <p align=\"justify\"> Questão : ") + ordem + QStringLiteral(" - ")
                    + Esc(q.Descricao.left(quebra)) + QStringLiteral("<br><p> ") + Esc(q.Descricao.mid(quebra))
                    + QStringLiteral("</p></B></p> </td></tr>");
        else
            linha = QStringLiteral("<tr><td> <B> <p align=\"justify\"> Questão : ") + ordem + QStringLiteral(" - ")
                    + Esc(q.Descricao) + QStringLiteral("</B></p> </td></tr>");
    }
    // Comes before the title's table, so the break falls between the previous question and this
    // one.
    if (q.PulaPagina == QLatin1String("S"))
        out_ << QStringLiteral("<H1> </H1>");
    out_ << QStringLiteral("<table border=0>") << linha << QStringLiteral("</table>");
}

// Everything other than "S" prints as "Não", a stored blank answer included. Callers leave the
// line out when no answer is stored.
void TEscritorHtml::LinhaSimNao(const QString &resposta)
{
    out_ << QStringLiteral("<table border=0>")
         << (resposta == QLatin1String("S") ? QStringLiteral("<tr><td> Resposta :</td><td> Sim </td></tr>")
                                            : QStringLiteral("<tr><td> Resposta :</td><td> Não </td></tr>"))
         << QStringLiteral("</table>");
}

// Decides for the whole question from the question's own flags; the flags of the single tables
// play no part here.
bool TEscritorHtml::PulaTabelas(const TQuestaoHtml &q, const std::optional<QString> &resposta) const
{
    // Must stay the first test: a false result tells the callers that there is at least one row,
    // and they read Atual() on the strength of it.
    if (rs_.empty())
        return true;
    // Without an answer the tables are held back only where a yes/no answer is expected; a
    // question without one prints its tables.
    if (!resposta)
        return q.SimNao == QLatin1String("S");
    // Each answer has its own switch: "N" with NaoDesabilita "S" skips the tables, while "N" with
    // only SimDesabilita "S" prints them. A stored answer that is neither letter prints them too.
    return (*resposta == QLatin1String("S") && q.SimDesabilita == QLatin1String("S"))
           || (*resposta == QLatin1String("N") && q.NaoDesabilita == QLatin1String("S"));
}

// --- the quarterly questionnaire ------------------------------------------------------------------

void TEscritorHtml::QuestaoTrimestral(const TQuestaoHtml &q)
{
    // The optional is kept beside resposta_, because resposta_ is empty both for no answer and for
    // a blank one, and PulaTabelas needs the difference.
    const std::optional<QString> resposta = SimNao(q.QstId);
    resposta_ = resposta.value_or(QString());
    CarregaRespostas(q.QstId);
    Titulo(q);
    if (resposta)
        LinhaSimNao(*resposta);
    if (!PulaTabelas(q, resposta)) {
        // This question takes its values from queries of its own; the loaded rows only supply the
        // ids of the table and line.
        if (q.QstId == QuestaoMultiRegistroHtml) {
            EscreveCabecalhoMultiplo();
            EscreveLinhasMultiplo();
        } else {
            // Ends because each table writes at least one line and each line steps over at least
            // one row.
            while (!eof_)
                EscreveTabela();
        }
    }
    out_ << QStringLiteral("<br><br><br>");
}

// Starts at the cursor and leaves it on the first row of the next table, or at the end. It needs a
// current row.
void TEscritorHtml::EscreveTabela()
{
    out_ << QStringLiteral("<table border=1>")
         << QStringLiteral("<tr><td>") + Esc(Atual().TqtDescricao) + QStringLiteral("</td></tr>");
    tabelaAtual_ = Atual().TqtId;
    // Asks the first line of the table for the column captions; EscreveLinha clears the request
    // once it has dealt with it.
    pendenteCabecalho_ = true;
    do
        EscreveLinha();
    while (!eof_ && Atual().TqtId == tabelaAtual_);
    out_ << QStringLiteral("</table>") << QStringLiteral("<br>");
}

// Writes one line from the cursor on. The cell writers append to linha_ and, while captions are
// pending, to cabecalho_, so one pass over the rows builds both. The captions can only go out
// after that pass, just ahead of the line.
void TEscritorHtml::EscreveLinha()
{
    linhaAtual_ = Atual().LtaLinha;
    linha_ = cabecalho_ = QStringLiteral("<tr>");
    if (modelo_ != TModeloHtml::Informatica)
        rotulo_.clear();
    // The kind of cell: by the table (quarterly), by the row the line starts at (risk).
    const bool opcao = modelo_ == TModeloHtml::Riscos
                       && (Atual().TqtTipo == tiporisco::RadioGroup || Atual().TqtTipo == tiporisco::CheckBox);
    do {
        if (opcao)
            EscreveCelulaOpcao();
        else if (modelo_ == TModeloHtml::Trimestral && Atual().TqtTipo == TipoTabelaMemo)
            EscreveCelulaMemo();
        else
            EscreveCelula();
    } while (!eof_ && Atual().LtaLinha == linhaAtual_ && Atual().TqtId == tabelaAtual_);
    linha_ += QStringLiteral("</tr>");
    cabecalho_ += QStringLiteral("</tr>");

    // The row the line ended at: the next line's first cell, or the last row.
    const QString colunaSeguinte = Atual().CtaDescricao;
    // The request is cleared even when the captions are suppressed, so they cannot turn up over a
    // later line. They are suppressed when the line's label equals the caption of the row the
    // cursor is now on, or when they hold only an empty corner and a blank or "Justificativa"
    // cell.
    if (pendenteCabecalho_) {
        if (rotulo_.trimmed() != colunaSeguinte && cabecalho_ != CabecalhoJustificativa && cabecalho_ != CabecalhoVazio)
            out_ << cabecalho_;
        pendenteCabecalho_ = false;
    }
    // A line labelled "Justificativa" with a single empty cell is not printed as a row: the column
    // caption of the row the cursor now stands on takes its place, as plain text.
    out_ << (linha_ == LinhaJustificativa ? Esc(colunaSeguinte) : linha_);
}

// Only the row of column 1 puts a label cell into the line, so the label appears once, ahead of
// the values. A line that starts at a later column gets no label cell.
void TEscritorHtml::RotuloLinha(const TLinhaResposta &r)
{
    if (r.CtaColuna == 1) {
        linha_ += QStringLiteral("<td>") + (r.LtaDescricao.isEmpty() ? QStringLiteral("&nbsp;") : Esc(r.LtaDescricao))
                  + QStringLiteral("</td>");
        rotulo_ = r.LtaDescricao;
    } else if (!r.LtaDescricao.trimmed().isEmpty()) {
        // A later column only refreshes the text EscreveLinha compares with; a blank label leaves
        // the earlier one in place.
        rotulo_ = r.LtaDescricao;
    }
}

// Adds this cell's caption while the table's first line is being built. Further lines skip it, as
// the captions have been dealt with by then.
void TEscritorHtml::CelulasCabecalho(const TLinhaResposta &r)
{
    if (!pendenteCabecalho_)
        return;
    // The empty corner stands above the label cell that RotuloLinha writes under the same
    // condition. Changing only one of them shifts the captions against the values.
    if (r.CtaColuna == 1)
        cabecalho_ += QStringLiteral("<td> &nbsp; </td>");
    cabecalho_ += QStringLiteral("<td>") + (r.CtaDescricao.isEmpty() ? QStringLiteral("&nbsp;") : Esc(r.CtaDescricao))
                  + QStringLiteral("</td>");
}

// Writes the label, if due, then the value and the caption, and steps one row. The step is part of
// the contract: EscreveLinha has no other way forward.
void TEscritorHtml::EscreveCelula()
{
    const TLinhaResposta &r = Atual();
    RotuloLinha(r);
    linha_ += QStringLiteral("<td>");
    if (r.Valor.isEmpty()) {
        linha_ += QStringLiteral("&nbsp;");
    } else {
        QString texto;
        // Only the information-technology layout formats by type, and the cell's own type comes
        // before the table's: a date cell in an Escala05 table prints as a date. Any other
        // non-empty value in such a table prints as a centred X, whatever the value is.
        if (modelo_ != TModeloHtml::Informatica)
            texto = Esc(r.Valor);
        else if (r.TipoCelula.compare(TipoCelulaData, Qt::CaseInsensitive) == 0)
            texto = Esc(MascaraData(r.Valor));
        else if (r.TipoCelula.compare(TipoCelulaMoeda, Qt::CaseInsensitive) == 0)
            texto = vek::text::formatFloat(QStringLiteral("#,##0.00"), vek::text::strToFloat(r.Valor.trimmed()));
        else if (r.TqtTipo == tiporisco::Escala05)
            texto = QStringLiteral("<CENTER> X </CENTER>");
        else
            texto = Esc(r.Valor);
        // The text is already escaped here, so the breaks added between its lines remain markup. A
        // value of one line gets a closing break as well.
        for (const QString &l : LinhasDoTexto(texto))
            linha_ += l + QStringLiteral("<BR>");
    }
    linha_ += QStringLiteral("</td>");
    CelulasCabecalho(r);
    Proximo();
}

// Puts the table's caption and the whole text into the line without using RotuloLinha or
// CelulasCabecalho, so a memo table collects no column captions. The text's lines are separated by
// CR LF and not by break tags.
void TEscritorHtml::EscreveCelulaMemo()
{
    const TLinhaResposta &r = Atual();
    linha_ += (r.TqtDescricao.isEmpty() ? QStringLiteral("&nbsp;") : Esc(r.TqtDescricao)) + QStringLiteral("<tr><td>");
    for (const QString &l : LinhasDoTexto(r.Valor))
        linha_ += Esc(l) + QStringLiteral("\r\n");
    linha_ += QStringLiteral("</td></tr>");
    Proximo();
}

// Needs at least one loaded row, which PulaTabelas has ensured. It opens the table and leaves it
// open; EscreveLinhasMultiplo writes the records and closes it.
void TEscritorHtml::EscreveCabecalhoMultiplo()
{
    Primeiro();
    vek::sql::Query q(c_, QStringLiteral("SELECT ctadescricao FROM ColunasTabelas WHERE tqtid = :t AND qstid = :q "
                                         "ORDER BY ctaid"));
    q.bind(QStringLiteral("t"), Atual().TqtId).bind(QStringLiteral("q"), Atual().QstId);
    q.exec();
    QString linha = QStringLiteral("<table border=1>") + QStringLiteral("<tr>") + QStringLiteral("<td>");
    // Counts the captions while writing them. Each caption closes its cell and opens the next, so
    // the row ends with one empty cell beyond the count.
    colunasMultiplo_ = 0;
    while (q.next()) {
        linha += Esc(vek::sql::toText(q.value(0))) + QStringLiteral("</td><td>");
        ++colunasMultiplo_;
    }
    out_ << linha + QStringLiteral("</td></tr>");
}

void TEscritorHtml::EscreveLinhasMultiplo()
{
    const TLinhaResposta &primeira = Atual();
    // The record numbers of the first row's table and line. Only numbers in use are listed, so
    // gaps leave no empty records: 1 and 4 give two printed rows.
    vek::sql::Query registros(c_, QStringLiteral(
        "SELECT DISTINCT nlinha FROM Respostas WHERE mrfmesano = :m AND entcodigo = :e AND qstid = :q "
        "AND tqtid = :t AND ltaid = :l AND nlinha IS NOT NULL ORDER BY nlinha"));
    registros.bind(QStringLiteral("m"), mes_)
        .bind(QStringLiteral("e"), empresa_)
        .bind(QStringLiteral("q"), primeira.QstId)
        .bind(QStringLiteral("t"), primeira.TqtId)
        .bind(QStringLiteral("l"), primeira.LtaId);
    registros.exec();
    // Built once and run again for each cell with new values. It is closed after each read, before
    // the next round binds again.
    vek::sql::Query valor(c_, QStringLiteral(
        "SELECT resvalor FROM Respostas WHERE mrfmesano = :m AND entcodigo = :e AND qstid = :q AND tqtid = :t "
        "AND ltaid = :l AND nlinha = :n AND ncoluna = :c"));
    bool primeiroRegistro = true;
    while (registros.next()) {
        // The k-th record is read with the ids of the k-th answer row.
        if (!primeiroRegistro)
            Proximo();
        primeiroRegistro = false;
        const TLinhaResposta &r = Atual();
        QString linha = QStringLiteral("<tr>");
        // Columns are looked up by number, from 1 to the count of captions. With 3 captions and 2
        // records that makes 6 lookups, and a cell without an answer prints " --- ".
        for (int i = 1; i <= colunasMultiplo_; ++i) {
            valor.bind(QStringLiteral("m"), mes_)
                .bind(QStringLiteral("e"), empresa_)
                .bind(QStringLiteral("q"), r.QstId)
                .bind(QStringLiteral("t"), r.TqtId)
                .bind(QStringLiteral("l"), r.LtaId)
                .bind(QStringLiteral("n"), registros.value(0))
                .bind(QStringLiteral("c"), i);
            valor.exec();
            linha += QStringLiteral("<td>")
                     + (valor.next() ? Esc(vek::sql::toText(valor.value(0))) : QStringLiteral(" --- "))
                     + QStringLiteral("</td>");
            valor.close();
        }
        out_ << linha + QStringLiteral("</tr>");
    }
    out_ << QStringLiteral("</table>");
}

// --- the risk questionnaires ----------------------------------------------------------------------

void TEscritorHtml::QuestaoRiscos(const TQuestaoHtml &q)
{
    const std::optional<QString> resposta = SimNao(q.QstId);
    resposta_ = resposta.value_or(QString());
    CarregaRespostas(q.QstId);
    Titulo(q);

    // A yes/no answer narrows the question to the first table that applies to it.
    int escolhida = 0;
    if (resposta) {
        // Any answer other than "S" is treated as Não here. The first row whose table is not
        // disabled for the answer fixes escolhida; if there is none, escolhida stays 0 and the
        // cursor is left on the last row with eof_ set. QuestaoDupla1 is left out and starts at
        // its first row.
        if (!rs_.empty() && q.QstId != QuestaoDupla1) {
            while (!eof_) {
                const TLinhaResposta &r = Atual();
                const bool aplica = resposta_ == QLatin1String("S") ? r.SimDesabilita == QLatin1String("N")
                                                                     : r.NaoDesabilita == QLatin1String("N");
                if (aplica) {
                    escolhida = r.TqtId;
                    // Goes to the chosen table's first row. The inner loop needs no end test,
                    // because a row with this id has just been found.
                    Primeiro();
                    while (Atual().TqtId != escolhida)
                        Proximo();
                    break;
                }
                Proximo();
            }
        }
        LinhaSimNao(resposta_);
    }

    // The note replaces the tables whatever the answer is. The test for rows has to come first, as
    // Atual() throws on an empty list.
    if (!rs_.empty() && Atual().QstId == QuestaoOrganogramaHtml) {
        out_ << QStringLiteral("<table border=0>")
             << QStringLiteral("<tr><td><i><font size=3>O organograma da empresa e o holding devem ser informados no "
                               "Quadro 1 - Dados Cadastrais.</font></i></td></tr>")
             << QStringLiteral("</table>");
    } else if (!PulaTabelas(q, resposta)) {
        // Lets the first pass run even if the search above ended with eof_ set; one table is then
        // written from the last row.
        bool primeiro = true;
        while (primeiro || !eof_) {
            // With a chosen table, the question ends as soon as the cursor reaches another one.
            if (!primeiro && escolhida && Atual().TqtId != escolhida)
                break;
            primeiro = false;
            // A pass can leave the cursor where it was: a check box table answered "S" with an
            // empty Sim caption only opens and closes an empty table. Position and eof_ are
            // remembered to notice this, otherwise the loop would not end.
            const int antes = pos_;
            const bool fimAntes = eof_;
            EscreveTabelaRiscos();
            // A step that moved over no row passes over it, so that the question ends.
            if (pos_ == antes && eof_ == fimAntes)
                Proximo();
        }
    }

    // Reads the description straight from the catalogue, so it is printed whether or not the
    // question's tables were.
    if (q.QstId == QuestaoNotaTabela67)
        out_ << QStringLiteral("<br>")
             << QStringLiteral("<tr><td> <font size=\"2\"><i> ")
                    + Esc(vek::sql::toText(c_.scalar(
                        QStringLiteral("SELECT tqtdescricao FROM TabelasQuestoes WHERE tqtid = :t AND qstid = :q"),
                        {{QStringLiteral("t"), TabelaNotaQuestao50}, {QStringLiteral("q"), QuestaoNotaTabela67}})))
                    + QStringLiteral("</i></font> </td></tr>");
    out_ << QStringLiteral("<br><br><br>");
}

// Works in two steps: first the captions, which for the choice types may also write tables and
// move the cursor, then one bordered table from wherever the cursor now stands. Both steps must
// agree on which questions are double and which types are choices, hence the shared Dupla and
// Escolha.
void TEscritorHtml::EscreveTabelaRiscos()
{
    const QString &a = resposta_;
    const bool sim = a == QLatin1String("S");
    const bool nao = a == QLatin1String("N");
    // The double questions choose their caption by the place in the row list where this call
    // started, so it is noted before anything moves the cursor.
    const int inicio = pos_;
    {
        const TLinhaResposta r = Atual();
        out_ << QStringLiteral("<p>");
        if (!Dupla(r.QstId) && !Escolha(r.TqtTipo)) {
            // Without Sim and Não captions the table's description is printed; with them, the
            // answer decides. Captions "A" for Sim and "B" for Não with the answer "N" print "B";
            // with no stored answer only a new paragraph is opened.
            if (!r.TqtDescricao.isEmpty() && r.SimDescricao.isEmpty() && r.NaoDescricao.isEmpty())
                out_ << Italico(Esc(r.TqtDescricao));
            else if (!r.SimDescricao.isEmpty() && sim)
                out_ << Italico(Esc(r.SimDescricao));
            else if (!r.SimDescricao.isEmpty() && nao)
                out_ << Italico(Esc(r.NaoDescricao));
            else if (r.TqtDescricao.isEmpty() && r.SimDescricao.isEmpty() && r.NaoDescricao.isEmpty())
                out_ << Italico(QString());
            else
                out_ << QStringLiteral("<p>");
        }
        if (Dupla(r.QstId)) {
            if (nao && (inicio == 0 || inicio == 1))
                out_ << Italico(Esc(r.NaoDescricao));
            else if (sim && inicio == 0)
                out_ << Italico(Esc(r.SimDescricao));
        }

        // The choice tables: with Sim, every label, radio group and check box of the question.
        if (Escolha(r.TqtTipo) && !r.SimDescricao.isEmpty() && sim) {
            // Goes back to the first row and handles the whole question in one call, leaving eof_
            // set so that the loop in QuestaoRiscos stops afterwards.
            Primeiro();
            while (!eof_) {
                const QString tipo = Atual().TqtTipo;
                if (tipo == tiporisco::Rotulo) {
                    out_ << Italico(Esc(Atual().SimDescricao)) + QStringLiteral("<br>");
                    Proximo();
                } else if (tipo == tiporisco::RadioGroup) {
                    out_ << Italico(Esc(Atual().SimDescricao)) + QStringLiteral("<br>");
                    // Steps over the whole table. It would return without moving for any answer
                    // other than "S", but this branch is entered only with "S", so the loop goes
                    // on. The check box branch prints no caption, as EscreveCelulaOpcao puts it
                    // beside each box.
                    EscreveTabelaOpcao();
                } else if (tipo == tiporisco::CheckBox) {
                    EscreveTabelaOpcao();
                } else {
                    Proximo();
                }
            }
        } else if (r.TqtTipo == tiporisco::Rotulo || r.TqtTipo == tiporisco::RadioGroup
                   || (r.TqtTipo == tiporisco::CheckBox && nao)) {
            // Prints the Não caption and passes one row, so the table below starts from the row
            // after it.
            out_ << Italico(Esc(r.NaoDescricao)) + QStringLiteral("<br><br>");
            Proximo();
        }
    }

    out_ << QStringLiteral("<table border=1>");
    // Read again from the cursor, since the caption step may have moved it to another table; the
    // row copied next is re-read for the same reason.
    tabelaAtual_ = Atual().TqtId;
    pendenteCabecalho_ = true;
    const TLinhaResposta r = Atual();
    if (!Dupla(r.QstId) && !Escolha(r.TqtTipo)) {
        do
            EscreveLinha();
        while (!eof_ && Atual().TqtId == tabelaAtual_);
        out_ << QStringLiteral("</table>") << QStringLiteral("<br>");
    } else if (Dupla(r.QstId) && nao) {
        // For Não only the last row is written. EscreveLinha steps off it and sets eof_, which
        // ends the question.
        Ultimo();
        tabelaAtual_ = Atual().TqtId;
        EscreveLinha();
        out_ << QStringLiteral("</table>") << QStringLiteral("<br>");
    } else if (Dupla(r.QstId) && sim) {
        tabelaAtual_ = Atual().TqtId;
        pendenteCabecalho_ = true;
        EscreveLinha();
        bool fechada = false;
        // Looks from the second row on for the first one that Sim leaves enabled and writes its
        // line as a second table with captions of its own. With a single row Vai(1) is already at
        // the end, so the loop body does not run and fechada stays false.
        for (Vai(1); !eof_; Proximo()) {
            if (Atual().SimDesabilita != QLatin1String("N"))
                continue;
            out_ << QStringLiteral("</table><br>") << QStringLiteral("<table border=1>");
            tabelaAtual_ = Atual().TqtId;
            pendenteCabecalho_ = true;
            EscreveLinha();
            out_ << QStringLiteral("</table><br>");
            fechada = true;
            // Stops the search after one table. The loop's own Proximo still runs once more, and
            // on the last row it leaves eof_ set.
            Ultimo();
            eof_ = true;
        }
        if (!fechada)
            out_ << QStringLiteral("</table>"); // no second table: the first one is closed all the same
    } else {
        out_ << QStringLiteral("</table>"); // nothing to show here: the table is not left open
    }
}

// Writes one radio group or check box table, and only for the answer "S"; otherwise it returns
// with the cursor unmoved, so a caller that loops over it has to rule those cases out.
void TEscritorHtml::EscreveTabelaOpcao()
{
    const QString tipo = Atual().TqtTipo;
    if ((tipo != tiporisco::RadioGroup && tipo != tiporisco::CheckBox) || resposta_ != QLatin1String("S"))
        return;
    out_ << QStringLiteral("<table border=1>");
    // Set before the lines as in the other table writers. Captions are not requested here.
    tabelaAtual_ = Atual().TqtId;
    do
        EscreveLinha();
    while (!eof_ && Atual().TqtId == tabelaAtual_);
    out_ << QStringLiteral("</table>") << QStringLiteral("<br>");
}

// The risk layout's counterpart of EscreveCelula, with the same duty to step exactly one row.
void TEscritorHtml::EscreveCelulaOpcao()
{
    const TLinhaResposta &r = Atual();
    RotuloLinha(r);
    linha_ += QStringLiteral("<td>");
    if (r.TqtTipo == tiporisco::RadioGroup) {
        // The stored value is the number of the choice: "0" prints Não, "1" prints Sim and an
        // empty value a blank cell. Other values add no text.
        if (r.Valor == QLatin1String("0"))
            linha_ += QStringLiteral("Não\r\n");
        else if (r.Valor == QLatin1String("1"))
            linha_ += QStringLiteral("Sim\r\n");
        else if (r.Valor.isEmpty())
            linha_ += QStringLiteral("&nbsp;\r\n");
    } else {
        // A check box shows the table's Sim caption in place of the line so far.
        linha_ = Italico(Esc(r.SimDescricao));
        // An empty value and "0" both print a clear box, "1" a ticked one; with any other value
        // only the caption remains. The boxes are disabled, so the page cannot be used to change
        // an answer.
        if (r.Valor.isEmpty() || r.Valor == QLatin1String("0"))
            linha_ = QStringLiteral("<input type=\"checkbox\" name=\"CheckBoxVek0\" disabled =\"true\">") + linha_
                     + QStringLiteral("</input>");
        else if (r.Valor == QLatin1String("1"))
            linha_ = QStringLiteral("<input type=\"checkbox\" name=\"CheckBoxVek1\" checked=\"true\" disabled =\"true\">")
                     + linha_ + QStringLiteral("</input>");
    }
    linha_ += QStringLiteral("</td>");
    CelulasCabecalho(r);
    Proximo();
}

// --- the information-technology questionnaire ----------------------------------------------------

void TEscritorHtml::QuestaoInformatica(const TQuestaoHtml &q)
{
    // The same opening as in the other layouts, but PulaTabelas is not used: the loop below
    // decides row by row.
    const std::optional<QString> resposta = SimNao(q.QstId);
    resposta_ = resposta.value_or(QString());
    CarregaRespostas(q.QstId);
    Titulo(q);
    if (resposta)
        LinhaSimNao(resposta_);
    // Ends because a hidden row is stepped over and EscreveBlocoInformatica moves the cursor or
    // sets eof_ in each of its branches.
    while (!eof_) {
        const TLinhaResposta &r = Atual();
        // Uses the flags of the row's table, so one question can show some tables and hide others:
        // with "S", a table with SimDesabilita "S" is passed over row by row and the next one may
        // still print. Without an answer, a question marked as yes/no hides them all.
        const bool oculta = (resposta_ == QLatin1String("S") && r.SimDesabilita == QLatin1String("S"))
                            || (resposta_ == QLatin1String("N") && r.NaoDesabilita == QLatin1String("S"))
                            || (!resposta && q.SimNao == QLatin1String("S"));
        if (oculta)
            Proximo();
        else
            EscreveBlocoInformatica(q);
    }
    if (q.QstId >= PrimeiraQuestaoRotulos && q.QstId <= UltimaQuestaoRotulos) {
        // Reads the tables themselves and not the loaded cells, so a label table without any cells
        // is printed too, and whatever the answer is.
        vek::sql::Query rotulos(c_, QStringLiteral("SELECT tqtdescricao, tqttipo FROM TabelasQuestoes WHERE qstid = :q "
                                                   "ORDER BY tqtid"));
        rotulos.bind(QStringLiteral("q"), q.QstId);
        rotulos.exec();
        while (rotulos.next())
            if (vek::sql::toText(rotulos.value(1)) == tiporisco::Rotulo)
                out_ << QStringLiteral("<br>") + QStringLiteral("<tr><td> <font size=\"2\"><i>")
                            + ComQuebras(Esc(vek::sql::toText(rotulos.value(0))))
                            + QStringLiteral("</i></font> </td></tr>");
    }
    out_ << QStringLiteral("<br><br><br>");
}

// Writes one block: the caption, then either a whole table or, for the double questions, single
// lines picked by the answer. For those it always ends the question by setting eof_.
void TEscritorHtml::EscreveBlocoInformatica(const TQuestaoHtml &q)
{
    const bool sim = resposta_ == QLatin1String("S");
    const bool nao = resposta_ == QLatin1String("N");
    const int inicio = pos_;
    // A copy of the row the block starts at; the caption and the current table are taken from it.
    const TLinhaResposta r = Atual();
    out_ << QStringLiteral("<p>");
    if (!Dupla(q.QstId)) {
        // The answer chooses between the captions, and a table without either shows its
        // description. Line breaks inside a caption are kept, which the risk layout does not do.
        if (!r.TqtDescricao.isEmpty() && r.SimDescricao.isEmpty() && r.NaoDescricao.isEmpty())
            out_ << Italico(ComQuebras(Esc(r.TqtDescricao)));
        else if (!r.SimDescricao.isEmpty() && sim)
            out_ << Italico(ComQuebras(Esc(r.SimDescricao)));
        else if (!r.SimDescricao.isEmpty() && nao)
            out_ << Italico(ComQuebras(Esc(r.NaoDescricao)));
        else if (r.TqtDescricao.isEmpty() && r.SimDescricao.isEmpty() && r.NaoDescricao.isEmpty())
            out_ << Italico(QString());
        else
            out_ << QStringLiteral("<p>");
    } else if (nao && inicio <= 1) {
        out_ << Italico(ComQuebras(Esc(r.NaoDescricao)));
    } else if (sim && inicio == 0) {
        out_ << Italico(ComQuebras(Esc(r.SimDescricao)));
    }

    out_ << QStringLiteral("<table border=1>");
    tabelaAtual_ = r.TqtId;
    pendenteCabecalho_ = true;
    if (Dupla(q.QstId) && nao) {
        // For Não only the question's last row is shown, so the current table must be set again to
        // match it before the line is written.
        Ultimo();
        tabelaAtual_ = Atual().TqtId;
        EscreveLinha();
        out_ << QStringLiteral("</table>") << QStringLiteral("<br>");
        eof_ = true;
    } else if (Dupla(q.QstId) && sim) {
        EscreveLinha();
        out_ << QStringLiteral("</table><br>") << QStringLiteral("<table border=1>");
        if (rs_.size() > 1) {
            // Goes to the second row of the question, however many cells the first line has used.
            // The captions are not requested again, so this second table prints without them.
            Vai(1);
            tabelaAtual_ = Atual().TqtId;
            EscreveLinha();
        }
        out_ << QStringLiteral("</table><br>");
        // Gives up the remaining rows; without it the caller's loop would start further blocks
        // from them.
        Ultimo();
        eof_ = true;
    } else {
        do
            EscreveLinha();
        while (!eof_ && Atual().TqtId == tabelaAtual_);
        out_ << QStringLiteral("</table>") << QStringLiteral("<br>");
    }
}

} // namespace htmlquestionario_detail

// Company "01234", the quarterly layout, March 2024 and market 2 give "01234qt_032024_2.html". The
// company code is used whole here, while the page's heading shows its first five characters.
QString NomeArquivoHtmlQuestionario(TModeloHtml modelo, const QString &empresa, int questionario, QDate mes,
                                    int mercado)
{
    QString prefixo;
    switch (modelo) {
    case TModeloHtml::Trimestral: prefixo = QStringLiteral("qt_"); break;
    case TModeloHtml::Informatica: prefixo = QStringLiteral("qi_"); break;
    case TModeloHtml::Riscos:
        // In the risk layout the questionnaire's id picks the prefix, so the different
        // questionnaires printed through it do not share a file name; an id without a prefix of
        // its own falls back to "Quest_".
        prefixo = questionario == QuestionarioTrimestral         ? QStringLiteral("qt_")
                  : questionario == QuestionarioRiscosSeguros     ? QStringLiteral("qr_")
                  : questionario == QuestionarioRiscosPrevidencia ? QStringLiteral("qp_")
                                                                  : QStringLiteral("Quest_");
        break;
    }
    return empresa + prefixo + mes.toString(QStringLiteral("MMyyyy")) + QLatin1Char('_') + QString::number(mercado)
           + QStringLiteral(".html");
}

// Two months lead to each quarter, and the day plays no part. The months 5, 6, 11 and 12 give an
// empty label with the date's own year.
TTrimestreHtml TrimestreHtml(QDate mes)
{
    switch (mes.month()) {
    case 3:
    case 4: return {QStringLiteral("1º Trimestre"), mes.year()};
    case 7:
    case 8: return {QStringLiteral("2º Trimestre"), mes.year()};
    case 9:
    case 10: return {QStringLiteral("3º Trimestre"), mes.year()};
    // The fourth quarter is printed in the following year, so the year goes back by one: January
    // 2024 gives the 4th quarter of 2023.
    case 1:
    case 2: return {QStringLiteral("4º Trimestre"), mes.year() - 1};
    default: return {QString(), mes.year()};
    }
}

// Builds a new writer for each call, so nothing carries over between print-outs. It only reads the
// database and returns the lines, without touching a file or a window.
QStringList LinhasHtmlQuestionario(vek::sql::Connection &conexao, TModeloHtml modelo, const QString &empresa,
                                   int mercado, int questionario, QDate mes)
{
    return htmlquestionario_detail::TEscritorHtml(conexao, modelo, empresa, mercado, questionario, mes).Gera();
}

// The file has to be written before the viewer is given its path. The name holds no time of day,
// so printing the same company, month and market again leads to the same path.
QString GeraHtmlQuestionario(vek::sql::Connection &conexao, TModeloHtml modelo, const QString &empresa, int mercado,
                             int questionario, QDate mes, QWidget *janela)
{
    const QStringList linhas = LinhasHtmlQuestionario(conexao, modelo, empresa, mercado, questionario, mes);
    const QString caminho = vek::system::besideProgramForWriting(
        NomeArquivoHtmlQuestionario(modelo, empresa, questionario, mes, mercado));
    vek::office::writeLinesCp1252(caminho, linhas);
    vek::ui::openHtmlFile(caminho, janela);
    return caminho;
}

// Looks at the month alone, so the answer is the same in every year.
bool RiscosSegurosImprimivel(QDate mes)
{
    return mes.month() == 1 || mes.month() == 7 || mes.month() == 8;
}

bool RiscosPrevidenciaImprimivel(QDate mes)
{
    return mes.month() == 4;
}

// --- the data modules ----------------------------------------------------------------------------

TModuloHtmlQuestionario::TModuloHtmlQuestionario(TModeloHtml modelo, const char *nome, QObject *parent)
    : QObject(parent), modelo_(modelo)
{
    setObjectName(QString::fromLatin1(nome));
}

// The leading :: is needed: inside the class the plain name finds this method and not the free
// function with the connection and the window. ConexaoBase is dereferenced without a test, so it
// must be set before this call.
void TModuloHtmlQuestionario::GeraHtmlQuestionario(const QString &empresa, int mercado, int questionario, QDate mes)
{
    ::GeraHtmlQuestionario(*ConexaoBase, modelo_, empresa, mercado, questionario, mes, JanelaPrincipal());
}

TDMQuestionarioTrimestral::TDMQuestionarioTrimestral(QObject *parent)
    : TModuloHtmlQuestionario(TModeloHtml::Trimestral, "DMQuestionarioTrimestral", parent)
{
    // A module created later takes the place of an earlier one in the global.
    DMQuestionarioTrimestral = this;
}

TDMQuestionarioTrimestral::~TDMQuestionarioTrimestral()
{
    // Clears the global only while it still points here, so destroying an older module does not
    // cut off a newer one.
    if (DMQuestionarioTrimestral == this)
        DMQuestionarioTrimestral = nullptr;
}

TdmQuestionarioRiscos::TdmQuestionarioRiscos(QObject *parent)
    : TModuloHtmlQuestionario(TModeloHtml::Riscos, "dmQuestionarioRiscos", parent)
{
    dmQuestionarioRiscos = this;
}

TdmQuestionarioRiscos::~TdmQuestionarioRiscos()
{
    // The same guard as for the quarterly module.
    if (dmQuestionarioRiscos == this)
        dmQuestionarioRiscos = nullptr;
}

TDMQuestionarioInformatica::TDMQuestionarioInformatica(QObject *parent)
    : TModuloHtmlQuestionario(TModeloHtml::Informatica, "DMQuestionarioInformatica", parent)
{
    DMQuestionarioInformatica = this;
}

TDMQuestionarioInformatica::~TDMQuestionarioInformatica()
{
    if (DMQuestionarioInformatica == this)
        DMQuestionarioInformatica = nullptr;
}

// Returns the layout's module, creating it at first use. The application object becomes its parent
// and deletes it at the end; the destructor then resets the global, so no dangling pointer is
// left.
TModuloHtmlQuestionario &ModuloHtmlQuestionario(TModeloHtml modelo)
{
    // Each constructor sets its global.
    switch (modelo) {
    case TModeloHtml::Trimestral:
        // The result of new is not kept, because the constructor has already stored it in the
        // global that the return reads.
        if (!DMQuestionarioTrimestral)
            new TDMQuestionarioTrimestral(QCoreApplication::instance());
        return *DMQuestionarioTrimestral;
    case TModeloHtml::Riscos:
        if (!dmQuestionarioRiscos)
            new TdmQuestionarioRiscos(QCoreApplication::instance());
        return *dmQuestionarioRiscos;
    case TModeloHtml::Informatica:
        // Leaves the switch so that the function ends in a return after it, and every path gives
        // back a module.
        break;
    }
    if (!DMQuestionarioInformatica)
        new TDMQuestionarioInformatica(QCoreApplication::instance());
    return *DMQuestionarioInformatica;
}
