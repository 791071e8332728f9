/*
 * Turns the parcels of a total field into rule rows, one row for each stretch of months in which
 * the same parcels apply. The parcels' validity periods go through TListaPeriodos: every Insere
 * has to come before Divide, which reads the sorted list and fills the disjoint pieces. The field,
 * its parcels and its settings are read first; the writes follow inside one transaction. For each
 * piece an existing rule is reused or a new one inserted, and its expression and text are then put
 * together from the parcels in force.
 */
#include "validation/ConstroiRegras.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"
#include "validation/MontaRegra.h"
#include "validation/MostraRegras.h"

#include <QComboBox>
#include <QSet>
#include <algorithm>

// The day becomes 1 before the months are added, so a short month never clamps the result: 31
// January 2005 with n = 1 gives 1 February. With n = 0 the date is only brought to the first of
// its month.
QDate DeslocaMes(int n, QDate Data)
{
    return QDate(Data.year(), Data.month(), 1).addMonths(n);
}

// Keeps the order Divide and its callers see by inserting before the first larger pair. Because
// the list is sorted, an equal pair is met before any larger one, so a duplicate is dropped before
// an insertion can happen.
void TListaPeriodos::Insere(QDate Inicio, QDate Fim)
{
    const TPeriodo novo(Inicio, Fim);
    for (int i = 0; i < Periodos.size(); ++i) {
        const TPeriodo &p = Periodos[i];
        if (p == novo)
            return;
        if ((p.first == Inicio && p.second > Fim) || p.first > Inicio) {
            Periodos.insert(i, novo);
            return;
        }
    }
    Periodos.append(novo);
}

// Periods January to June and April to December 2004 give the cuts January, April, July and
// January 2005, hence the pieces January to March, April to June and July to December.
void TListaPeriodos::Divide()
{
    Divididos.clear();
    // Every month where some period starts or the month after one ends opens
    // a new piece; a piece covered by no period is a gap and is left out.
    QList<QDate> cortes;
    for (const TPeriodo &p : Periodos) {
        // The end month is included in its period, so the cut falls on the month after it.
        cortes << DeslocaMes(0, p.first) << DeslocaMes(1, p.second);
    }
    std::sort(cortes.begin(), cortes.end());
    // std::unique only drops neighbours, so the sort has to come first. A repeated cut would
    // produce a piece that ends before it starts.
    cortes.erase(std::unique(cortes.begin(), cortes.end()), cortes.end());
    for (int i = 0; i + 1 < cortes.size(); ++i) {
        const QDate inicio = cortes[i], fim = DeslocaMes(-1, cortes[i + 1]);
        // Each start and end is a cut, so a period covers a piece wholly or not at all. The stored
        // dates are compared as they are, which needs periods given as first days of months.
        const bool coberto = std::any_of(Periodos.begin(), Periodos.end(), [&](const TPeriodo &p) {
            return p.first <= inicio && fim <= p.second;
        });
        if (coberto)
            Divididos.append({inicio, fim});
    }
}

namespace constroiregras_detail {

// One term of the total: the variable to add or subtract, its title for the readable text, and the
// months in which it counts, both ends included.
struct TParcela {
    QString Variavel, Titulo, Operador;
    QDate Inicio, Fim;
    bool EmVigor(QDate d) const { return Inicio <= d && d <= Fim; }
};

QString Texto(const QVariant &v) { return vek::sql::toText(v); }

} // namespace constroiregras_detail

QList<int> ConstroiRegrasAutomaticas(vek::sql::Connection &Conexao, int CmpId)
{
    using namespace constroiregras_detail;
    const vek::sql::Params campo{{QStringLiteral("CMPID"), CmpId}};

    QString variavelTotal, tituloTotal;
    {
        vek::sql::Query q(Conexao, QStringLiteral("SELECT TABNOME, CMPNOME, CMPTITULO FROM BIB_DEFCAMPOS WHERE CMPID = :CMPID"));
        q.bind(campo);
        q.exec();
        if (!q.next())
            throw EVek(QStringLiteral("Escolha um campo totalizador para construir as regras."));
        // Expressions name a field as "#TABLE.FIELD"; the parcels below get the same form.
        variavelTotal = QLatin1Char('#') + Texto(q.value(0)) + QLatin1Char('.') + Texto(q.value(1));
        tituloTotal = Texto(q.value(2)).trimmed();
    }
    QList<TParcela> parcelas;
    {
        // CMPNUMERO fixes the order of the terms in the expression and in its text.
        vek::sql::Query q(Conexao, QStringLiteral(
            "SELECT B.TABNOME, B.CMPNOME, B.CMPTITULO, V.VGCINICIOVIGENCIA, V.VGCFIMVIGENCIA, V.VGCOPERADOR "
            "FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V WHERE B.CMPID = V.CMPID AND V.CMPIDPARCELADE = :CMPID "
            "ORDER BY V.CMPNUMERO"));
        q.bind(campo);
        q.exec();
        while (q.next())
            parcelas.append({QLatin1Char('#') + Texto(q.value(0)) + QLatin1Char('.') + Texto(q.value(1)),
                             Texto(q.value(2)).trimmed(), Texto(q.value(5)).trimmed(),
                             vek::sql::toDate(q.value(3)), vek::sql::toDate(q.value(4))});
    }
    // Without this stop the field's rules would all be retired below with nothing built in their
    // place.
    if (parcelas.isEmpty())
        throw EVek(QStringLiteral("O campo não tem parcelas: nenhuma regra automática foi construída."));

    TListaPeriodos periodos;
    for (const TParcela &p : parcelas)
        periodos.Insere(p.Inicio, p.Fim);
    periodos.Divide();

    // The field's settings for its automatic rules, when it has them.
    QVariantMap ajustes;
    {
        vek::sql::Query q(Conexao, QStringLiteral("SELECT * FROM REGRASAUTOMATICAS WHERE CMPID = :CMPID"));
        q.bind(campo);
        q.exec();
        if (q.next())
            for (const char *c : {"REGTEMPIVOT", "REGPIVOTLABEL", "REGNUMCHAVESPIVOT", "REGTOLERANCIA",
                                  "REGPERIODICIDADE", "REGSQLPIVOT"}) {
                // A null REGSQLPIVOT is skipped, so the rule keeps the one it has; the other
                // settings are written even when null.
                const QVariant v = q.value(QString::fromLatin1(c));
                if (qstrcmp(c, "REGSQLPIVOT") != 0 || !v.isNull())
                    ajustes.insert(QString::fromLatin1(c), v);
            }
    }

    // Everything below happens or nothing does: a failure leaves the old rules in force.
    vek::sql::Transaction t(Conexao);
    QList<QPair<int, QDate>> existentes;
    {
        // Read without regard to REGTIPO, so a rule retired by an earlier run can be taken up
        // again.
        vek::sql::Query q(Conexao, QStringLiteral("SELECT REGID, REGINICIOVIGENCIA FROM REGRAS WHERE CMPID = :CMPID ORDER BY REGID"));
        q.bind(campo);
        q.exec();
        while (q.next())
            existentes.append({int(vek::sql::toInt(q.value(0))), vek::sql::toDate(q.value(1))});
    }
    // Retires all the field's rules at once. Those reused below return to type 'A'; the ones whose
    // start matches no piece stay 'X'.
    Conexao.execute(QStringLiteral("UPDATE REGRAS SET REGTIPO = 'X' WHERE CMPID = :CMPID"), campo);

    QList<int> construidas;
    for (const TPeriodo &periodo : periodos.Divididos) {
        const QDate s = periodo.first, e = periodo.second;
        int regid = 0;
        for (const auto &[id, inicio] : existentes)
            if (inicio == s && !construidas.contains(id)) {
                regid = id;
                break;
            }
        if (!regid) {
            regid = ReservaRegIds(Conexao);
            // Only starting values: the settings below overwrite the tolerance and periodicity
            // when the field has them, and the last UPDATE ties the row to the field.
            Conexao.execute(QStringLiteral("INSERT INTO REGRAS (REGID, OPCODIGO, REGTOLERANCIA, REGPERIODICIDADE, "
                                           "REGVALIDAVEK, REGVALIDATAMBRIX, REGINICIOVIGENCIA) "
                                           "VALUES (:REGID, '=', 0.005, 1, 'S', 'S', :INICIO)"),
                            {{QStringLiteral("REGID"), regid}, {QStringLiteral("INICIO"), vek::sql::dateToSql(s)}});
        }
        const vek::sql::Params regra{{QStringLiteral("REGID"), regid}};
        // A column name cannot be bound, so it is spliced in from the fixed list above; the value
        // stays a parameter.
        for (auto it = ajustes.cbegin(); it != ajustes.cend(); ++it)
            Conexao.execute(QStringLiteral("UPDATE REGRAS SET %1 = :VALOR WHERE REGID = :REGID").arg(it.key()),
                            {{QStringLiteral("VALOR"), it.value()}, {QStringLiteral("REGID"), regid}});
        // Has to run before the UPDATE that overwrites these columns. COALESCE keeps a copy saved
        // earlier, so repeated runs do not replace it with generated text.
        Conexao.execute(QStringLiteral(
                            "UPDATE REGRAS SET REGEXPOP1ORIG = COALESCE(REGEXPOP1ORIG, REGEXPOP1), "
                            "REGEXPOP2ORIG = COALESCE(REGEXPOP2ORIG, REGEXPOP2), "
                            "REGTEXTOOP1ORIG = COALESCE(REGTEXTOOP1ORIG, REGTEXTOOP1), "
                            "REGTEXTOOP2ORIG = COALESCE(REGTEXTOOP2ORIG, REGTEXTOOP2) WHERE REGID = :REGID"),
                        regra);

        // Parcels + #T.A and - #T.B, titled A and B, give "#T.A - #T.B" and "Valor de A menos o
        // valor de B".
        QString expressao, texto;
        for (const TParcela &p : parcelas) {
            if (!p.EmVigor(s) && !p.EmVigor(e))
                continue;
            // The expression takes the operator as stored, while the text reads anything other
            // than "+" as "menos".
            const bool soma = p.Operador == QLatin1String("+");
            if (expressao.isEmpty()) {
                // A leading subtracted parcel carries its sign in the expression too.
                expressao = soma ? p.Variavel : QStringLiteral("0 ") + p.Operador + QLatin1Char(' ') + p.Variavel;
                texto = (soma ? QStringLiteral("Valor de ") : QStringLiteral("Menos o Valor de ")) + p.Titulo;
            } else {
                expressao += QLatin1Char(' ') + p.Operador + QLatin1Char(' ') + p.Variavel;
                texto += (soma ? QStringLiteral(" mais o valor de ") : QStringLiteral(" menos o valor de ")) + p.Titulo;
            }
        }
        Conexao.execute(QStringLiteral("UPDATE REGRAS SET REGFIMVIGENCIA = :FIM, CMPID = :CMPID, REGTIPO = 'A', "
                                       "REGEXPOP1 = :EXP1, REGTEXTOOP1 = :TEXTO1, REGEXPOP2 = :EXP2, "
                                       "REGTEXTOOP2 = :TEXTO2 WHERE REGID = :REGID"),
                        {{QStringLiteral("FIM"), vek::sql::dateToSql(e)},
                         {QStringLiteral("CMPID"), CmpId},
                         {QStringLiteral("EXP1"), variavelTotal},
                         {QStringLiteral("TEXTO1"), QStringLiteral("Valor de ") + tituloTotal},
                         {QStringLiteral("EXP2"), expressao},
                         {QStringLiteral("TEXTO2"), texto},
                         {QStringLiteral("REGID"), regid}});
        construidas << regid;
    }
    // Not limited to CmpId: it adds the missing link for any rule whose field has a quadro. NOT
    // EXISTS keeps a reused rule from being linked twice.
    Conexao.execute(QStringLiteral("INSERT INTO QUADROSREGRAS (QUAID, REGID) "
                                   "SELECT B.QUAID, R.REGID FROM REGRAS R, BIB_DEFCAMPOS B "
                                   "WHERE R.CMPID = B.CMPID AND B.QUAID IS NOT NULL AND NOT EXISTS ("
                                   "SELECT * FROM QUADROSREGRAS QRX WHERE QRX.REGID = R.REGID AND QRX.QUAID = B.QUAID)"));
    t.commit();
    return construidas;
}
