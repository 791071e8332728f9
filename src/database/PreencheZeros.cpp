/*
 * Writes zero values for one company and month into the value tables, so that a field in force has
 * a row even when nothing was entered. The work runs table by table inside one transaction: field
 * names come from the list of valid fields, ids and quadros from bib_DefCampos, and lines, groups
 * and contracts from the company's own tables. Inserts skip a row whose key exists, and the
 * reinsurance steps then turn its empty amounts into zero, so amounts already entered stay as they
 * are. Two outer entry points supply the current company and month and ask the user first.
 */
#include "database/PreencheZeros.h"

#include "database/DlgGauge.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/QuadrosVigentes.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"

#include <QList>
#include <QVariant>

namespace preenchezeros_detail {

using Linha = QList<QVariant>;

// A catalogue field: its id (Null when the name is not catalogued for the
// table) and its quadro.
struct TCampo {
    // Callers test isValid() before they insert, so a name missing from the catalogue writes
    // nothing.
    QVariant cmpID;
    // Stays 0 when no catalogue row is found.
    int quaID = 0;
};

// A line excluded from a field: RamosCamposExcluidos.
struct TExclusao {
    // The field id is kept as text because Excluido compares it with the text form of the
    // catalogue id, such as "512".
    QString ramCodigo, graCodigo, cmpID;
};

// Line and group codes are compared as numbers: "01" and "1" are one code.
int NumeroCodigo(const QString &codigo)
{
    // toInt gives 0 on failure as well as for the code "0", so the flag decides. Blanks around the
    // number are accepted; an empty code raises the error, which ends the whole run before its
    // commit.
    bool ok = false;
    const int n = codigo.trimmed().toInt(&ok);
    if (!ok)
        throw EVekError(QStringLiteral("'%1' não é um número inteiro válido.").arg(codigo));
    return n;
}

// One run for one company and month. It keeps references to the connection and the progress
// object, so both must outlive it.
class TPreencheZeros {
public:
    TPreencheZeros(vek::sql::Connection &db, const QString &empresa, QDate mes, int mercado,
                   const QStringList &campos, TProgresso &progresso)
        : db_(db), empresa_(empresa), mes_(mes), mercado_(mercado), campos_(campos), progresso_(progresso)
    {
    }

    void Executa()
    {
        // The progress maximum is the number of valid-field entries of these five tables. The
        // reinsurance movements and the cessions add nothing to it and do not advance the bar.
        int total = 0;
        for (const char *t : {"ValoresBalanDemon", "ValoresMovRamos", "ValoresResMovGrupos", "ValoresProvTec",
                              "ValoresMutacoes"})
            total += int(CamposTabela(QString::fromLatin1(t)).size());
        progresso_.DefineMaximo(total);
        progresso_.DefinePosicao(0);
        // Must run before MapasRamos, which asks Excluido for each line; with an empty list the
        // excluded lines would get zero rows too.
        CarregaExclusoes();
        BalancoDemonstracoes();
        // The changes in equity are filled in June and December only.
        if (mes_.month() == 6 || mes_.month() == 12)
            Mutacoes();
        MapasRamos();
        ProvisoesTecnicas();
        // Only a local reinsurer (market 3) has results by group and movements of group contracts.
        // The accepted contracts (1) go with quadro 339 and the ceded ones (0) with quadro 337.
        if (mercado_ == 3) {
            ResultadosGrupos();
            MovimentoResseguro(QStringLiteral("ValoresMovResAceite"), 339, 1);
            MovimentoResseguro(QStringLiteral("ValoresMovResRepasse"), 337, 0);
        }
        // Runs for every market, unlike the block above.
        Cessoes();
    }

private:
    // The company and month, and the other values of a statement.
    vek::sql::Params Chave(const vek::sql::Params &outros = {}) const
    {
        // Every statement that uses this must name :entCodigo and :mrfMesAno; callers pass only
        // the remaining values.
        return vek::sql::Params{{QStringLiteral("entCodigo"), empresa_}, {QStringLiteral("mrfMesAno"), mes_}} + outros;
    }

    // Reads the whole result into memory before returning, so callers can loop over it and write
    // on the same connection with no query still open. Values are reached by their position in the
    // SELECT.
    QList<Linha> Linhas(const QString &sql, const vek::sql::Params &params)
    {
        vek::sql::Query q(db_, sql);
        q.bind(params);
        q.exec();
        QList<Linha> r;
        while (q.next()) {
            Linha l;
            for (int i = 0; i < q.record().count(); ++i)
                l << q.value(i);
            r << l;
        }
        return r;
    }

    // The names of the valid fields of one table; the table part of an entry
    // must be the table itself, not a name that contains it.
    QStringList CamposTabela(const QString &tabela) const
    {
        // Entries have the form "name=table", split at the first "=". For ValoresProvTec,
        // "ABC=valoresprovtec" yields "ABC", since case is ignored; an entry without "=" is
        // skipped.
        QStringList r;
        for (const QString &entrada : campos_) {
            const int igual = int(entrada.indexOf(QLatin1Char('=')));
            if (igual >= 0 && entrada.mid(igual + 1).compare(tabela, Qt::CaseInsensitive) == 0)
                r << entrada.left(igual);
        }
        return r;
    }

    // A field is looked up by its name and its table: one name may be used by
    // several tables.
    TCampo BuscaCampo(const QString &nome, const QString &tabela)
    {
        // When the name is catalogued twice for the table, the ordering makes the lowest id the
        // one used, so repeated runs write to the same field.
        vek::sql::Query q(db_, QStringLiteral("SELECT cmpID, quaID FROM bib_DefCampos WHERE cmpNome = :cmpNome "
                                              "AND tabNome = :tabNome ORDER BY cmpID"));
        q.bind({{QStringLiteral("cmpNome"), nome}, {QStringLiteral("tabNome"), tabela}});
        q.exec();
        TCampo c;
        if (q.next()) {
            // A null id is kept as an invalid value; converted directly it could pass for a real
            // id in the callers' isValid() test.
            c.cmpID = vek::sql::isNull(q.value(0)) ? QVariant() : QVariant(vek::sql::toInt(q.value(0)));
            c.quaID = int(vek::sql::toInt(q.value(1)));
        }
        return c;
    }

    // A quadro is not due in the months listed for it in MesesExcecao.
    bool QuadroDevido(int quaID)
    {
        // The quadro is due when the lookup finds nothing. Only the month number is compared, so
        // an exception holds in every year: a row with month 3 and quadro 50 keeps quadro 50 out
        // each March.
        return !db_.scalar(QStringLiteral("SELECT quaid FROM mesesexcecao WHERE mexmesnaovalido = :pmes "
                                          "AND quaid = :pquaid"),
                           {{QStringLiteral("pmes"), mes_.month()}, {QStringLiteral("pquaid"), quaID}})
                    .isValid();
    }

    // Inserts a row of the company and month unless one with its key
    // exists; any other failure is an error. The number of rows inserted.
    int Insere(const QString &sql, const vek::sql::Params &outros)
    {
        // Skipping an existing row relies on the table having a unique key over these columns. The
        // result is 0 when the row was already there, which MovimentoResseguro and Cessoes use to
        // decide whether to look for empty values.
        return db_.execute(sql + QStringLiteral(" ON CONFLICT DO NOTHING"), Chave(outros));
    }

    void CarregaExclusoes()
    {
        // The exclusions depend on neither company nor month, so one read serves all fields and
        // lines of the run.
        for (const Linha &l : Linhas(QStringLiteral("SELECT ramCodigo, graCodigo, cmpID FROM RamosCamposExcluidos"), {}))
            exclusoes_ << TExclusao{vek::sql::toText(l[0]), vek::sql::toText(l[1]), vek::sql::toText(l[2])};
    }

    bool Excluido(const QString &ram, const QString &gra, const QVariant &cmpID) const
    {
        // The id is compared first, so the codes are converted only for exclusions of this very
        // field, and a code that is not a number raises an error only then. An exclusion of line
        // "1", group "05" and field "77" matches line "01", group "5" and field 77.
        const QString campo = cmpID.toString();
        for (const TExclusao &e : exclusoes_)
            if (e.cmpID == campo && NumeroCodigo(e.ramCodigo) == NumeroCodigo(ram)
                && NumeroCodigo(e.graCodigo) == NumeroCodigo(gra))
                return true;
        return false;
    }

    void BalancoDemonstracoes()
    {
        // Quadros 40 and 41 ignore MesesExcecao from January 2003 on; for December 2002 the
        // exception months still apply to them.
        const QString tabela = QStringLiteral("ValoresBalanDemon");
        for (const QString &nome : CamposTabela(tabela)) {
            progresso_.ProcessaMensagens();
            const TCampo c = BuscaCampo(nome, tabela);
            // The solvency quadros are filled every month from 2003 on.
            const bool devido = QuadroDevido(c.quaID) || ((c.quaID == 40 || c.quaID == 41) && mes_.year() >= 2003);
            // Quadros 236 to 240, both ends included, get no zeros here even when due; 235 and 241
            // follow the normal rule.
            if (devido && !(c.quaID >= 236 && c.quaID <= 240) && c.cmpID.isValid()) {
                Insere(QStringLiteral("INSERT INTO ValoresBalanDemon (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                      "VALUES (:entCodigo, :mrfMesAno, 'N', :cmpID, 0)"),
                       {{QStringLiteral("cmpID"), c.cmpID}});
            }
            // Advances for skipped fields too, because Executa counted every entry of the table.
            progresso_.Avanca();
        }
    }

    // The changes-in-equity quadro: items (rows) by columns.
    void Mutacoes()
    {
        // The flag is read from the company's row of this same month, so that row should exist
        // before the filling; any value other than "S" leads to quadro 37 below.
        const QString fins = vek::sql::toText(db_.scalar(
            QStringLiteral("SELECT entFinsLucrativos FROM Entidades WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"),
            Chave()));
        // Both conditions are needed for quadro 222: market 1 with "N" uses 37, and so does market
        // 2 with "S".
        const int quadro = mercado_ == 1 && fins == QLatin1String("S") ? 222 : 37;
        // One query serves both axes: a nonzero CMPFILTROSUPERNORMAL marks an item, zero marks a
        // column, and a null flag puts the field in neither. The join with VigenciaCampos keeps
        // only fields in force in the month.
        auto campos = [this, quadro](bool linhas) {
            QList<QVariant> r;
            const QString sql = QStringLiteral("SELECT b.cmpID FROM bib_DefCampos b, VigenciaCampos v WHERE b.cmpID = v.cmpID "
                                               "AND b.quaID = :quaID AND %1 AND %2 ORDER BY b.cmpID")
                                    .arg(linhas ? QStringLiteral("b.CMPFILTROSUPERNORMAL <> 0")
                                                : QStringLiteral("b.CMPFILTROSUPERNORMAL = 0"),
                                         CondicaoCampoVigente(QStringLiteral("v"), QStringLiteral(":mrfMesAno")));
            for (const Linha &l : Linhas(sql, {{QStringLiteral("quaID"), quadro}, {QStringLiteral("mrfMesAno"), mes_}}))
                r << l[0];
            return r;
        };
        // Every item is paired with every column, so 10 items and 4 columns give 40 inserts; if
        // either list is empty nothing is written.
        const QList<QVariant> itens = campos(true);
        const QList<QVariant> colunas = campos(false);
        for (const QVariant &item : itens)
            for (const QVariant &coluna : colunas) {
                // The item goes to cmpIDMutacoes and the column to cmpID; swapping them would file
                // the zero under another cell. MesesExcecao is not consulted here, as the month
                // test in Executa decides.
                Insere(QStringLiteral("INSERT INTO ValoresMutacoes (entCodigo, mrfMesAno, cmpIDMutacoes, cmpID, vdrValor) "
                                      "VALUES (:entCodigo, :mrfMesAno, :cmpIDMutacoes, :cmpID, 0)"),
                       {{QStringLiteral("cmpIDMutacoes"), item}, {QStringLiteral("cmpID"), coluna}});
                progresso_.Avanca();
            }
    }

    void MapasRamos()
    {
        // The line exclusions by date below start with March 2005 itself, and compare codes as
        // text: '01' matches there, but '1' does not. Excluido, in contrast, compares numbers.
        const QString tabela = QStringLiteral("ValoresMovRamos");
        const QStringList nomes = CamposTabela(tabela);
        if (nomes.isEmpty())
            return;
        // Lines whose maps left these quadros from March 2005.
        const QString excluidas = mes_ >= QDate(2005, 3, 1)
            ? QStringLiteral(" AND NOT ((R.ramCodigo IN ('12', '13', '17', '42', '43', '76') AND R.graCodigo = '01') OR "
                             "(R.ramCodigo IN ('28', '29', '61', '65') AND R.graCodigo = '11') OR "
                             "(R.ramCodigo IN ('48', '49') AND R.graCodigo = '08') OR "
                             "(R.ramCodigo = '83' AND R.graCodigo = '05') OR "
                             "(R.ramCodigo = '84' AND R.graCodigo = '04') OR "
                             "(R.ramCodigo IN ('85', '86', '87') AND R.graCodigo = '12') OR "
                             "(R.ramCodigo = '97' AND R.graCodigo = '09'))")
            : QString();
        // The lines are read once and reused for every field. A line must be operated by the
        // company in this month and also be in force in the catalogue; DISTINCT keeps repeated
        // matches from listing it twice.
        const QList<Linha> ramos = Linhas(
            QStringLiteral("SELECT DISTINCT R.ramCodigo, R.graCodigo, R.ramNome FROM RamosSeguros R, RamosOperacao O "
                           "WHERE R.ramCodigo = O.ramCodigo AND R.graCodigo = O.graCodigo%1 "
                           "AND O.entCodigo = :entCodigo AND O.mrfMesAno = :mrfMesAno AND %2 "
                           "ORDER BY R.ramCodigo")
                .arg(excluidas,
                     CondicaoVigente(TCatalogoVigencia::Ramos, QStringLiteral("R"), QStringLiteral(":mrfMesAno"))),
            Chave());
        for (const QString &nome : nomes) {
            progresso_.ProcessaMensagens();
            const TCampo c = BuscaCampo(nome, tabela);
            if (QuadroDevido(c.quaID) && c.cmpID.isValid()) {
                for (const Linha &r : ramos) {
                    const QString ram = vek::sql::toText(r[0]);
                    const QString gra = vek::sql::toText(r[1]);
                    // The exclusion is for this field alone; the line still gets zeros for the
                    // other fields.
                    if (Excluido(ram, gra, c.cmpID))
                        continue;
                    Insere(QStringLiteral("INSERT INTO ValoresMovRamos (entCodigo, mrfMesAno, ramCodigo, cmpID, vdrValor, graCodigo) "
                                          "VALUES (:entCodigo, :mrfMesAno, :ramCodigo, :cmpID, 0, :graCodigo)"),
                           {{QStringLiteral("ramCodigo"), ram}, {QStringLiteral("cmpID"), c.cmpID}, {QStringLiteral("graCodigo"), gra}});
                }
            }
            progresso_.Avanca();
        }
    }

    void ProvisoesTecnicas()
    {
        // Same path as the balance sheet, but with MesesExcecao as the only rule on quadros.
        const QString tabela = QStringLiteral("ValoresProvTec");
        for (const QString &nome : CamposTabela(tabela)) {
            const TCampo c = BuscaCampo(nome, tabela);
            if (QuadroDevido(c.quaID) && c.cmpID.isValid()) {
                Insere(QStringLiteral("INSERT INTO ValoresProvTec (entCodigo, mrfMesAno, valSituPlano, cmpID, vdrValor) "
                                      "VALUES (:entCodigo, :mrfMesAno, 'N', :cmpID, 0)"),
                       {{QStringLiteral("cmpID"), c.cmpID}});
            }
            progresso_.Avanca();
        }
    }

    void ResultadosGrupos()
    {
        const QString tabela = QStringLiteral("ValoresResMovGrupos");
        const QStringList nomes = CamposTabela(tabela);
        if (nomes.isEmpty())
            return;
        // Only groups registered for this company and month are filled; without any, the loop
        // below writes nothing but still advances the progress.
        const QList<Linha> grupos = Linhas(QStringLiteral("SELECT grrCodigo FROM GruposOperacao WHERE entCodigo = :entCodigo "
                                                          "AND mrfMesAno = :mrfMesAno ORDER BY grrCodigo"),
                                           Chave());
        for (const QString &nome : nomes) {
            progresso_.ProcessaMensagens();
            const TCampo c = BuscaCampo(nome, tabela);
            if (QuadroDevido(c.quaID) && c.cmpID.isValid())
                for (const Linha &g : grupos) {
                    Insere(QStringLiteral("INSERT INTO ValoresResMovGrupos (entCodigo, mrfMesAno, cmpID, grrCodigo, vdrValor) "
                                          "VALUES (:entCodigo, :mrfMesAno, :cmpID, :grrCodigo, 0)"),
                           {{QStringLiteral("cmpID"), c.cmpID}, {QStringLiteral("grrCodigo"), g[0]}});
                }
            progresso_.Avanca();
        }
    }

    // The movement of the group contracts of one kind (1 accepted, 0 ceded)
    // by contract and reinsurer: a missing value becomes a zero row, an
    // empty one becomes zero.
    void MovimentoResseguro(const QString &tabela, int quadro, int cessaoAceite)
    {
        // The fields come straight from the catalogue by table and quadro, so neither the list of
        // valid fields nor MesesExcecao plays a part here.
        const QList<Linha> campos = Linhas(QStringLiteral("SELECT cmpID, quaID FROM bib_DefCampos WHERE tabNome = :tabNome "
                                                          "AND quaID = :quaId"),
                                           {{QStringLiteral("tabNome"), tabela}, {QStringLiteral("quaId"), quadro}});
        // The kind, accepted or ceded, is stored on the contract, so the reinsurer rows are joined
        // to it by company, month and contract id. A contract with no reinsurer gives no rows.
        const QList<Linha> contratos = Linhas(
            QStringLiteral("SELECT CR.crsID, CR.rsgID FROM ContratosResseguroResseguradorasR CR, ContratosResseguroR C "
                           "WHERE CR.entCodigo = C.entCodigo AND CR.mrfMesAno = C.mrfMesAno AND CR.crsID = C.crsID "
                           "AND C.crsCessaoAceite = :cessaoAceite AND CR.entCodigo = :entCodigo AND CR.mrfMesAno = :mrfMesAno "
                           "ORDER BY CR.crsID"),
            Chave({{QStringLiteral("cessaoAceite"), cessaoAceite}}));
        // A table name cannot be bound as a parameter, so it enters the SQL text as an identifier.
        const QString t = vek::sql::identifierLiteral(tabela);
        for (const Linha &campo : campos)
            for (const Linha &contrato : contratos) {
                const vek::sql::Params p{{QStringLiteral("crsID"), contrato[0]}, {QStringLiteral("rsgID"), contrato[1]},
                                         {QStringLiteral("cmpID"), campo[0]}};
                // Zero rows inserted means the key exists, and the UPDATE then touches it only if
                // its value is null. A missing row becomes 0, a null becomes 0, and an entered 150
                // stays 150.
                if (Insere(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, crsID, rsgID, cmpID, vdrValor) "
                                          "VALUES (:entCodigo, :mrfMesAno, :crsID, :rsgID, :cmpID, 0)")
                               .arg(t),
                           p)
                    == 0)
                    db_.execute(QStringLiteral("UPDATE %1 SET vdrValor = 0 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                               "AND crsID = :crsID AND rsgID = :rsgID AND cmpID = :cmpID AND vdrValor IS NULL")
                                    .arg(t),
                                Chave(p));
            }
    }

    // The cessions of the company's ceded contracts: one row per line,
    // reinsurer and kind of each contract.
    void Cessoes()
    {
        // These are the contracts by line, in ContratosResseguro, not the group contracts of
        // MovimentoResseguro; only those with crsCessaoAceite 0 are taken.
        const QList<Linha> contratos = Linhas(QStringLiteral("SELECT crsID FROM ContratosResseguro WHERE entCodigo = :entCodigo "
                                                             "AND mrfMesAno = :mrfMesAno AND crsCessaoAceite = 0 ORDER BY crsID"),
                                              Chave());
        for (const Linha &contrato : contratos) {
            const vek::sql::Params pc = Chave({{QStringLiteral("crsID"), contrato[0]}});
            // Shared by the three reads below; the leading space separates it from the table name
            // it is appended to.
            const QString filtro = QStringLiteral(" WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno AND crsID = :crsID");
            const QList<Linha> ramos = Linhas(QStringLiteral("SELECT ramCodigo, graCodigo FROM ContratosResseguroRamosSeguros") + filtro, pc);
            const QList<Linha> resseguradoras = Linhas(QStringLiteral("SELECT rsgID FROM ContratosResseguroResseguradoras") + filtro, pc);
            const QList<Linha> tipos = Linhas(QStringLiteral("SELECT cmpID FROM ValoresTiposContrRsg") + filtro, pc);
            // The full product of the three lists: 2 lines, 3 reinsurers and 2 kinds give 12 rows.
            // If the contract lacks any one of them, it gets no cession rows.
            for (const Linha &ramo : ramos)
                for (const Linha &resseguradora : resseguradoras)
                    for (const Linha &tipo : tipos) {
                        const vek::sql::Params p{{QStringLiteral("crsID"), contrato[0]}, {QStringLiteral("ramCodigo"), ramo[0]},
                                                 {QStringLiteral("graCodigo"), ramo[1]}, {QStringLiteral("rsgID"), resseguradora[0]},
                                                 {QStringLiteral("cmpID"), tipo[0]}};
                        // A newly inserted row already has all six amounts at zero, so the updates
                        // below are needed only for a row that existed.
                        if (Insere(QStringLiteral("INSERT INTO Cessoes (entCodigo, mrfMesAno, crsID, ramCodigo, rsgID, CmpId, "
                                                  "cesCessoes, cesRecuperacoes, cesComissaoResseg, cesLucro, cesCorretagem, "
                                                  "cesOutros, graCodigo) VALUES (:entCodigo, :mrfMesAno, :crsID, :ramCodigo, "
                                                  ":rsgID, :cmpID, 0, 0, 0, 0, 0, 0, :graCodigo)"),
                                   p)
                            > 0)
                            continue;
                        // One UPDATE per column, each with its own null test, so a row with
                        // cesCessoes 500 and cesLucro null ends with 500 and 0. A single UPDATE of
                        // all six would need a test for each column to keep the 500.
                        for (const char *coluna : {"cesCessoes", "CesRecuperacoes", "CesComissaoResseg", "CesLucro",
                                                   "CesCorretagem", "CesOutros"})
                            db_.execute(QStringLiteral("UPDATE Cessoes SET %1 = 0 WHERE entCodigo = :entCodigo "
                                                       "AND mrfMesAno = :mrfMesAno AND ramCodigo = :ramCodigo AND rsgID = :rsgID "
                                                       "AND crsID = :crsID AND graCodigo = :graCodigo AND CmpId = :cmpID "
                                                       "AND %1 IS NULL")
                                            .arg(QString::fromLatin1(coluna)),
                                        Chave(p));
                    }
        }
    }

    vek::sql::Connection &db_;
    QString empresa_;
    QDate mes_;
    int mercado_;
    // Entries "name=table", in the order the fields are processed.
    QStringList campos_;
    TProgresso &progresso_;
    // Filled by CarregaExclusoes and read by Excluido; empty until then.
    QList<TExclusao> exclusoes_;
};

} // namespace preenchezeros_detail

void PreencheZeros(vek::sql::Connection &db, const QString &empresa, QDate mes, int mercado,
                   const QStringList &camposVigentes, TProgresso &progresso)
{
    // Opened before any write, so the tables are filled together or not at all. An error raised in
    // Executa leaves this function before the commit is reached.
    vek::sql::Transaction transacao(db);
    preenchezeros_detail::TPreencheZeros(db, empresa, mes, mercado, camposVigentes, progresso).Executa();
    transacao.commit();
}

void PreencheZeros(TProgresso &progresso)
{
    // Uses the company, month, market and valid fields current at the time of the call;
    // ConexaoBase must already be set. The closing message appears only after the commit, and not
    // when an error is raised.
    PreencheZeros(*ConexaoBase, EmpresaAtual, MesAnoAtual, MercadoAtual, CamposVigentes, progresso);
    vek::ui::messageBox(QStringLiteral("Processo de Inicialização Encerrado."), vek::ui::MessageType::Information,
                        vek::ui::Buttons::Ok, QStringLiteral("Aviso"));
}

void PreencheCamposComZero()
{
    // Any answer other than Ok returns before the task starts, leaving the data untouched.
    if (vek::ui::messageBox(QStringLiteral("Deseja inicializar campos com zero ?"), vek::ui::MessageType::Information,
                            vek::ui::Buttons::OkCancel, QStringLiteral("aviso"))
        != vek::ui::Answer::Ok)
        return;
    TfrmDlgGauge::ExecutaTarefa(QStringLiteral("Aguarde. Zerando Campos"), 2, QStringLiteral("VEKKERVO"), 1);
}
