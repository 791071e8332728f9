/*
 * Treats the shareholding rows of a company in a month as a graph with links from shareholder to
 * company held, and collects the persons or links reachable from a starting person. Removing a
 * person takes two steps: PreparaRemocaoParticipacao lists the links still reachable from person 0
 * without that person, and ExcluiParticipacoesForaDe deletes the rows outside such a list. Links
 * travel between the two as text, written by TextoLigacao and read back by SeparaLigacao. The
 * remaining functions insert a row, set its process and choose the page to show.
 */
#include "registry/ParticipacoesCadastro.h"

#include "platform/sql/Query.h"
#include "registry/RegrasDadosCadastrais.h"

#include <utility>
#include <vector>

namespace participacoescadastro_detail {

vek::sql::Params DoMes(const QString &empresa, QDate mes)
{
    return {{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};
}

// The other persons of the rows the statement finds for a person, in the order read.
QList<qint64> Vizinhos(vek::sql::Query &q, qint64 pesID)
{
    // Only the person changes from call to call; the caller must have bound the company, the month
    // and any other parameter beforehand.
    q.bind(QStringLiteral("pesID"), pesID);
    q.exec();
    QList<qint64> r;
    while (q.next())
        r << q.value(0).toLongLong();
    // The rows are all copied by now, and closing frees the statement for the next person of the
    // walk.
    q.close();
    return r;
}

} // namespace participacoescadastro_detail

using participacoescadastro_detail::DoMes;

// With participacoes true the walk goes down to the companies held, otherwise up to the
// shareholders. The list is added to, not cleared: persons already in it are not walked again,
// except the starting one, which always is.
void ColetaPessoasLigadas(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 pesID,
                          bool participacoes, QStringList &lista)
{
    vek::sql::Query q(conexao, participacoes ? QStringLiteral("SELECT pesIDParticipada FROM ParticipacoesAcionarias\n"
                                                              "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                              "AND pesIDAcionista = :pesID")
                                             : QStringLiteral("SELECT pesIDAcionista FROM ParticipacoesAcionarias\n"
                                                              "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                              "AND pesIDParticipada = :pesID"));
    q.bind(DoMes(empresa, mes));
    // Depth first, as the persons are found; a person already listed is not walked again.
    std::vector<qint64> pilha{pesID};
    if (!lista.contains(QString::number(pesID)))
        lista << QString::number(pesID);
    while (!pilha.empty()) {
        const qint64 atual = pilha.back();
        pilha.pop_back();
        const QList<qint64> achados = participacoescadastro_detail::Vizinhos(q, atual);
        // Pushed in reverse so that the first person found is walked first. If 1 leads to 5 and 7,
        // the list becomes 1, 7, 5 and the walk goes on with 5. Listing a person when pushed keeps
        // a cycle from looping forever.
        for (auto it = achados.crbegin(); it != achados.crend(); ++it)
            if (!lista.contains(QString::number(*it))) {
                lista << QString::number(*it);
                pilha.push_back(*it);
            }
    }
}

// The company held comes first: participada 12 and acionista 7 give "12<->7".
QString TextoLigacao(qint64 participada, qint64 acionista)
{
    return QString::number(participada) + QStringLiteral("<->") + QString::number(acionista);
}

// Expects text made by TextoLigacao. In "12<->7" the separator is at 2, so the left part is 12 and
// the rest starts at 2 + 3, giving 7.
void SeparaLigacao(const QString &texto, qint64 &participada, qint64 &acionista)
{
    const qsizetype i = texto.indexOf(QStringLiteral("<->"));
    participada = texto.left(i).toLongLong();
    acionista = texto.mid(i + 3).toLongLong();
}

// Collects links rather than persons, up or down from inicio. The statement leaves out rows that
// lead to excluida, so whatever is reachable only through that person stays out of the list.
void ColetaLigacoes(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 inicio,
                    qint64 excluida, bool descendo, QStringList &lista)
{
    vek::sql::Query q(conexao, descendo ? QStringLiteral("SELECT pesIDParticipada FROM ParticipacoesAcionarias\n"
                                                         "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                         "AND pesIDAcionista = :pesID AND pesIDParticipada <> :Deletada")
                                        : QStringLiteral("SELECT pesIDAcionista FROM ParticipacoesAcionarias\n"
                                                         "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                         "AND pesIDParticipada = :pesID AND pesIDAcionista <> :Deletada"));
    q.bind(DoMes(empresa, mes)).bind(QStringLiteral("Deletada"), excluida);
    std::vector<qint64> pilha{inicio};
    while (!pilha.empty()) {
        const qint64 atual = pilha.back();
        pilha.pop_back();
        const QList<qint64> outros = participacoescadastro_detail::Vizinhos(q, atual);
        for (auto it = outros.crbegin(); it != outros.crend(); ++it) {
            // Both directions write the same text for the same row: with 7 holding 12, going down
            // from 7 and going up from 12 both give "12<->7".
            const QString ligacao = descendo ? TextoLigacao(*it, atual) : TextoLigacao(atual, *it);
            // A person may be reached by several links and walked again, but each link is followed
            // once, which ends the walk even in a cycle.
            if (lista.contains(ligacao))
                continue;
            lista << ligacao;
            pilha.push_back(*it);
        }
    }
}

TRemocaoParticipacao PreparaRemocaoParticipacao(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                                                qint64 excluida)
{
    TRemocaoParticipacao r;
    // Deletes nothing. Both walks fill the same list, so a link found going up is not added again
    // going down.
    ColetaLigacoes(conexao, empresa, mes, 0, excluida, false, r.Mantidas);
    ColetaLigacoes(conexao, empresa, mes, 0, excluida, true, r.Mantidas);
    // Counts the whole month, rows of the excluded person included. With no pair repeated, a total
    // of 5 against 3 links kept means 2 rows would go.
    r.Total = conexao
                  .scalar(QStringLiteral("SELECT COUNT(*) AS Codigo FROM ParticipacoesAcionarias\n"
                                         "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
                          DoMes(empresa, mes))
                  .toInt();
    return r;
}

// An empty list keeps nothing: every row of the company in the month is deleted.
int ExcluiParticipacoesForaDe(vek::sql::Connection &conexao, const QString &empresa, QDate mes,
                              const QStringList &mantidas)
{
    const QSet<QString> manter(mantidas.cbegin(), mantidas.cend());
    QList<std::pair<qint64, qint64>> fora;
    {
        // The block ends the query before the transaction begins, so no read is open on the table
        // during the deletes.
        vek::sql::Query q(conexao, QStringLiteral("SELECT pesIDAcionista, pesIDParticipada FROM ParticipacoesAcionarias\n"
                                                  "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
        q.bind(DoMes(empresa, mes));
        q.exec();
        while (q.next()) {
            const qint64 acionista = q.value(0).toLongLong();
            const qint64 participada = q.value(1).toLongLong();
            if (!manter.contains(TextoLigacao(participada, acionista)))
                fora << std::pair{acionista, participada};
        }
    }
    vek::sql::Transaction transacao(conexao);
    int excluidas = 0;
    for (const auto &[acionista, participada] : fora) {
        vek::sql::Params p = DoMes(empresa, mes);
        p << qMakePair(QStringLiteral("acionista"), QVariant(acionista))
          << qMakePair(QStringLiteral("participada"), QVariant(participada));
        excluidas += conexao.execute(QStringLiteral("DELETE FROM ParticipacoesAcionarias\n"
                                                    "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                                    "  AND pesIDAcionista = :acionista AND pesIDParticipada = :participada"),
                                     p);
    }
    // One commit for all the deletes, reached only when none of them threw.
    transacao.commit();
    return excluidas;
}

// The row starts with tpoid 0 and no process; VinculaProcesso sets atsid afterwards.
void IncluiParticipacaoGrade(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 acionista,
                             qint64 participada)
{
    vek::sql::Params p = DoMes(empresa, mes);
    p << qMakePair(QStringLiteral("acionista"), QVariant(acionista))
      << qMakePair(QStringLiteral("participada"), QVariant(participada));
    conexao.execute(QStringLiteral("INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, "
                                   "pesIDParticipada, tpoid) VALUES (:entCodigo, :mrfMesAno, :acionista, :participada, 0)"),
                    p);
}

// Only updates: if the pair has no row in the month, nothing is stored.
void VinculaProcesso(vek::sql::Connection &conexao, const QString &empresa, QDate mes, qint64 acionista,
                     qint64 participada, qint64 atsid)
{
    vek::sql::Params p = DoMes(empresa, mes);
    p << qMakePair(QStringLiteral("atsid"), QVariant(atsid))
      << qMakePair(QStringLiteral("acionista"), QVariant(acionista))
      << qMakePair(QStringLiteral("participada"), QVariant(participada));
    conexao.execute(QStringLiteral("UPDATE ParticipacoesAcionarias SET atsid = :atsid\n"
                                   "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno\n"
                                   "  AND pesIDAcionista = :acionista AND pesIDParticipada = :participada"),
                    p);
}

QString PaginaParticipacao(bool participacoes, bool pulverizado, bool naoAplicavel, QDate mes)
{
    namespace P = PaginasParticipacao;
    // The order of the tests decides: pulverizado wins over naoAplicavel, and the month counts
    // only when both are false.
    if (pulverizado)
        return participacoes ? P::ParticipadasPulverizado : P::AcionistasPulverizado;
    if (naoAplicavel)
        return participacoes ? P::ParticipadasNA : P::AcionistasNA;
    // Earlier months use one grid for both sides; the starting month itself already gets the
    // separate pages.
    if (mes < InicioArvoresParticipacao)
        return P::Grade;
    return participacoes ? P::OrgParticipada : P::OrgAcionista;
}
