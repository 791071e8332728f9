/*
 * Answers what the quarterly questionnaire window has to know before it draws anything: which
 * questions a market gets in a quarter, which notebook page shows a question, and which factory
 * builds that page. The question lists come from the database, while the code-to-page table is
 * fixed here. A question code goes through PaginaDaTabela to a page name, and that name through
 * FabricaPaginaQuestao to a factory. The factories sit in one map shared by the whole program,
 * which fills itself the first time it is touched.
 */
#include "questionnaires/Trimestral.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"

#include <map>

namespace trimestral_detail {

// Question code -> notebook page of its detail.
struct PaginaCodigo {
    const char *codigo;
    const char *pagina;
};
// Several codes may share a page: "3" and "4" both give "Q03". Each page named here also has to
// stand in Paginas, the list the notebook's page names are taken from.
constexpr PaginaCodigo TabelaPaginas[] = {
    {"3", "Q03"},    {"4", "Q03"},    {"5", "Q05"},     {"6", "Q05"},     {"7", "Q05"},    {"8", "Q05"},
    {"9", "Q09"},    {"10", "Q09"},   {"12", "Q12"},    {"13", "Q13"},    {"14", "Q14"},   {"15", "Q15"},
    {"15a", "Q15a"}, {"15b", "Q15b"}, {"16", "Q16"},    {"17", "Q17"},    {"17a", "Q17a"}, {"13c", "Q13c"},
    {"25", "Q25"},   {"30", "Q25"},   {"31", "Q31"},    {"6p", "Q6p"},    {"8p", "Q8p"},   {"11p", "Q11p"},
    {"2ca", "Q2c"},  {"18c", "Q18c"}, {"11a", "Q11c"},  {"11b", "Q11c"},  {"14c", "Q14c"}, {"15c", "Q14c"},
    {"16c", "Q16c"}, {"17c", "Q16c"},
};

// The notebook's pages, in order.
const char *const Paginas[] = {"Memo", "Q03",  "Q05",  "Q09", "Q12", "Q13",  "Q14",  "Q15",
                               "Q15a", "Q15b", "Q16",  "Q17", "Q17a", "Q25", "Q31",  "Q6p",
                               "Q18c", "Q11c", "Q13c", "Q2c", "Q11p", "Q8p", "Q14c", "Q16c"};

std::map<QString, TFabricaPaginaQuestao> &Registro()
{
    static std::map<QString, TFabricaPaginaQuestao> registro;
    static bool registradas = false;
    if (!registradas) {
        // Set before the call, because registering a page comes back into Registro(). The nested
        // call then finds the flag true and gets the map, where it would otherwise call the
        // registration again without end.
        registradas = true;
        RegistraPaginasTrimestrais();
    }
    return registro;
}

} // namespace trimestral_detail

int QuadroQuestionario(int mercado)
{
    switch (mercado) {
    case 1:
        return 234;
    case 2:
        return 123;
    case 6:
        return 235;
    default:
        return 0;
    }
}

QString SqlQuestoesTrimestre()
{
    // IFNULL lets a question with a NULL qstCodigoMestre pass, since in SQL NULL = '' is not true
    // and would drop it. The validity tested is that of the market's row (M), whereas MenuQuestoes
    // tests the question's own (Q), so the two lists can differ for the same quarter.
    return QStringLiteral("SELECT Q.*, M.qsmNum FROM TrimQuestoes Q JOIN TrimQuestoesMercados M ON M.qstCodigo = Q.qstCodigo "
                          "WHERE M.merCodigo = :merCodigo AND IFNULL(Q.qstCodigoMestre, '') = '' AND ")
           + CondicaoVigente(TCatalogoVigencia::QuestoesMercados, QStringLiteral("M"), QStringLiteral(":pFim"),
                             QStringLiteral(":pInicio"))
           + QStringLiteral(" ORDER BY M.qsmOrdem");
}

QStringList CodigosDoTrimestre(vek::sql::Connection &conexao, int mercado, int trimestre)
{
    vek::sql::Query q(conexao, SqlQuestoesTrimestre());
    q.bind({{QStringLiteral("merCodigo"), mercado},
            {QStringLiteral("pInicio"), PrimeiroMesTrimestre(trimestre)},
            {QStringLiteral("pFim"), UltimoMesTrimestre(trimestre)}});
    q.exec();
    QStringList codigos;
    while (q.next())
        codigos << q.value(QStringLiteral("qstCodigo")).toString();
    return codigos;
}

QList<QPair<QString, QString>> MenuQuestoes(vek::sql::Connection &conexao, int mercado, int trimestre)
{
    vek::sql::Query q(conexao, QStringLiteral(
                                   "SELECT M.qsmNum, Q.qstCodigo FROM TrimQuestoes Q "
                                   "JOIN TrimQuestoesMercados M ON M.qstCodigo = Q.qstCodigo "
                                   "WHERE M.merCodigo = :merCodigo AND IFNULL(Q.qstCodigoMestre, '') = '' AND ")
                                   + CondicaoVigente(TCatalogoVigencia::Questoes, QStringLiteral("Q"),
                                                     QStringLiteral(":pFim"), QStringLiteral(":pInicio"))
                                   + QStringLiteral(" ORDER BY M.qsmOrdem"));
    q.bind({{QStringLiteral("merCodigo"), mercado},
            {QStringLiteral("pInicio"), PrimeiroMesTrimestre(trimestre)},
            {QStringLiteral("pFim"), UltimoMesTrimestre(trimestre)}});
    q.exec();
    QList<QPair<QString, QString>> itens;
    while (q.next())
        itens.append({q.value(0).toString(), q.value(1).toString()});
    return itens;
}

bool DetalheVisivel(bool temSN, bool temJustificativa, bool justNoNao, bool resSN)
{
    // With a yes/no answer the detail shows when justNoNao and resSN differ: justNoNao true and
    // "Não" (false) shows it, justNoNao true and "Sim" hides it. Without one, temSN is false and
    // resSN no longer counts.
    return temJustificativa && !(justNoNao == resSN && temSN);
}

QString SoDigitos(const QString &texto)
{
    QString s = texto;
    // Takes out these three characters and no others, so spaces and letters stay: "12.345/6-7"
    // becomes "1234567".
    s.remove(QLatin1Char('-')).remove(QLatin1Char('.')).remove(QLatin1Char('/'));
    return s;
}

QString PaginaDaTabela(const QString &codigo)
{
    // The whole code is compared, case included, so "15", "15a" and "15c" are three different
    // entries.
    for (const auto &p : trimestral_detail::TabelaPaginas)
        if (codigo == QLatin1String(p.codigo))
            return QString::fromLatin1(p.pagina);
    return QStringLiteral("Memo");
}

QStringList NomesPaginas()
{
    QStringList nomes;
    for (const char *p : trimestral_detail::Paginas)
        nomes << QString::fromLatin1(p);
    return nomes;
}

void RegistraPaginaQuestao(const QString &pagina, TFabricaPaginaQuestao fabrica)
{
    // A second registration under the same name replaces the first. The program's own pages are
    // entered before this assignment takes effect, so a later caller can override one of them.
    trimestral_detail::Registro()[pagina] = std::move(fabrica);
}

void RetiraPaginaQuestao(const QString &pagina)
{
    trimestral_detail::Registro().erase(pagina);
}

TFabricaPaginaQuestao FabricaPaginaQuestao(const QString &pagina)
{
    const auto &r = trimestral_detail::Registro();
    const auto it = r.find(pagina);
    // An unknown page gives an empty function, which the caller must test before calling. find is
    // used because operator[] would add an empty entry for each name looked up.
    return it == r.end() ? TFabricaPaginaQuestao{} : it->second;
}
