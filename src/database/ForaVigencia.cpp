/*
 * Deletes, for one company and month, the values that do not count for that month.
 * ExcluiValoresForaVigencia asks the user, gets the table list from TabelasValores and hands it to
 * ExcluiForaVigencia, which runs inside the progress dialog on ConexaoBase. The deletion has three
 * steps: by field validity in each listed table, by expired asset type, and by fields excluded for
 * a line of business. All three share one transaction and the same company and month key.
 */
#include "database/ForaVigencia.h"

#include "database/DlgGauge.h"
#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/ui/Dialogs.h"


QStringList TabelasValores(vek::sql::Connection &db)
{
    // The trailing % matches names that begin with Valores. MapasVigencia does not, so it is
    // appended by hand after the query.
    vek::sql::Query q(db, QStringLiteral("SELECT tabNome FROM bib_Tabelas WHERE tabNome LIKE :val"));
    q.bind(QStringLiteral("val"), QStringLiteral("Valores%"));
    q.exec();
    QStringList r;
    while (q.next())
        r << vek::sql::toText(q.value(0));
    r << QStringLiteral("MapasVigencia");
    return r;
}

void ExcluiForaVigencia(vek::sql::Connection &db, const QStringList &tabelas, const QString &empresa, QDate mes,
                        TProgresso &progresso)
{
    vek::sql::Transaction transacao(db);
    // Company and month, used by all three steps; the steps that need more parameters extend a
    // copy of it.
    const vek::sql::Params chave{{QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mes}};

    // Values of fields that have a validity interval excluding the month and
    // none including it; fields without any interval keep their values.
    progresso.DefineMaximo(11);
    int n = 0;
    for (const QString &tabela : tabelas) {
        progresso.ProcessaMensagens();
        progresso.DefinePosicao(n++);
        const QString t = vek::sql::identifierLiteral(tabela);
        const QString vigente = CondicaoCampoVigente(QString(), t + QStringLiteral(".mrfMesAno"));
        // The two-argument arg fills all %1 and %2 marks in one pass. Take a field with two
        // intervals, one of them including the month: the first EXISTS finds the other interval,
        // but NOT EXISTS fails and the row stays. With no interval at all the first EXISTS already
        // fails.
        db.execute(QStringLiteral("DELETE FROM %1 WHERE EXISTS (SELECT cmpID FROM VigenciaCampos "
                                  "WHERE NOT %2 AND cmpID = %1.cmpID) "
                                  "AND NOT EXISTS (SELECT cmpID FROM VigenciaCampos WHERE %2 AND cmpID = %1.cmpID) "
                                  "AND mrfMesAno = :mrfMesAno AND entCodigo = :entCodigo")
                       .arg(t, vigente),
                   chave);
    }

    // Asset lines of asset types that expired before the month, whatever their fields.
    QStringList bens;
    {
        // The comparison is strict: a type whose bemFimVigencia equals the month keeps its lines.
        // So does one with a null end, because the comparison is then not true.
        vek::sql::Query q(db, QStringLiteral("SELECT bemCodigo FROM TiposBens WHERE bemFimVigencia < :mrfMesAno"));
        q.bind(QStringLiteral("mrfMesAno"), mes);
        q.exec();
        while (q.next())
            bens << vek::sql::toText(q.value(0));
    }
    if (!bens.isEmpty()) {
        progresso.DefineMaximo(int(bens.size()));
        n = 0;
        for (const QString &bem : bens) {
            progresso.ProcessaMensagens();
            progresso.DefinePosicao(n++);
            // A fresh copy for each asset type, so that bemCodigo is not added again and again to
            // the shared key.
            vek::sql::Params p = chave;
            p << qMakePair(QStringLiteral("bemCodigo"), QVariant(bem));
            db.execute(QStringLiteral("DELETE FROM BensVinculados WHERE bemCodigo = :bemCodigo AND mrfMesAno = :mrfMesAno "
                                      "AND entCodigo = :entCodigo"),
                       p);
        }
    }

    // Map values of fields excluded for their line of business.
    QList<vek::sql::Params> excluidos;
    {
        // The list is read to its end, and the query goes with its block, before the first
        // deletion from ValoresMovRamos.
        vek::sql::Query q(db, QStringLiteral("SELECT cmpID, ramCodigo, graCodigo FROM RamosCamposExcluidos"));
        q.exec();
        while (q.next())
            excluidos << vek::sql::Params{{QStringLiteral("cmpID"), q.value(0)},
                                          {QStringLiteral("ramCodigo"), q.value(1)},
                                          {QStringLiteral("graCodigo"), q.value(2)}};
    }
    if (!excluidos.isEmpty()) {
        progresso.DefineMaximo(int(excluidos.size()));
        n = 0;
        for (vek::sql::Params p : excluidos) {
            progresso.ProcessaMensagens();
            progresso.DefinePosicao(n++);
            // p is the loop's own copy. It ends with five parameters, three from the excluded row
            // and two from chave, which are the five the statement names.
            p << chave;
            db.execute(QStringLiteral("DELETE FROM ValoresMovRamos WHERE cmpID = :cmpID AND ramCodigo = :ramCodigo "
                                      "AND graCodigo = :graCodigo AND mrfMesAno = :mrfMesAno AND entCodigo = :entCodigo"),
                       p);
        }
    }
    // Reached only when all three steps went through; an exception from any of them leaves the
    // function before the commit.
    transacao.commit();
}

void ExcluiValoresForaVigencia(const QString &empresa, QDate mes)
{
    if (mes.isValid()) {
        const QString texto = QStringLiteral("Deseja excluir valores em Campos fora de vigência do mês de: ")
            + mes.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" ?");
        if (vek::ui::messageBox(texto, vek::ui::MessageType::Information, vek::ui::Buttons::OkCancel, QStringLiteral("aviso"))
            != vek::ui::Answer::Ok)
            return;
    }
    const QStringList tabelas = TabelasValores(*ConexaoBase);
    TfrmDlgGauge::ExecutaTarefa(
        QStringLiteral("Pesquisando Campos..."),
        [&](TProgresso &progresso) {
            // An abort is passed on to ExecutaTarefa and not shown as a failed deletion; other
            // standard exceptions end here as a message.
            try {
                ExcluiForaVigencia(*ConexaoBase, tabelas, empresa, mes, progresso);
            } catch (const vek::Abort &) {
                throw;
            } catch (const std::exception &e) {
                vek::ui::showInformation(QStringLiteral("Não é possível deletar os campos !!\n\n")
                                         + QString::fromUtf8(e.what()));
            }
        },
        QStringLiteral("VEKKERVO"));
}
