// The portability quadros' rules on a small fixture: the number of a new
// transfer per company and month in both tables, the stored kind of plan
// ("P" or "O"), the list's texts (also for a plan that is gone), the plan
// count that lets the windows open, the order of the save checks on tables of
// incomplete records, and the captions of an external transfer's direction.

#include "plans/RegrasTransferencias.h"
#include "platform/sql/Connection.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 01234: a traditional pension plan 1, a PGBL plan 2 and a
// capitalisation plan 3 (kind 3 does not count for transfers). Company 05678
// has only a capitalisation plan.
const char *const Planos = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo, plnNumProc, tpbSeq, trgCodigo) VALUES
        ('01234', 1, 1, '10.000111/2001-01', 4, 2),
        ('01234', 2, 4, '15414.000222/2005-22', 9, 1),
        ('01234', 3, 3, 'CAP-3', NULL, NULL),
        ('05678', 1, 3, 'CAP-1', NULL, NULL);
)";

} // namespace

// Qt Test runs these private slots in the order they are declared, and calls a slot once per row
// when a sibling of the same name ending in _data fills a table for it. The tests that read tables
// build their own TestDb, so no rows pass from one test or data row to the next and they can run
// in any order. The save checks, the stored kind and the captions are worked out from the
// arguments alone and need no database.
class TstRegrasTransferencias : public QObject {
    Q_OBJECT
private slots:
    void numeroPorEmpresaEMes_data();
    void numeroPorEmpresaEMes();
    void tipoPlanoTransferido_data();
    void tipoPlanoTransferido();
    void textosDaLista();
    void planosQuePermitemTransferir();
    void verificacoesInternas_data();
    void verificacoesInternas();
    void verificacoesExternas_data();
    void verificacoesExternas();
    void rotulosPelaDirecao_data();
    void rotulosPelaDirecao();
};

void TstRegrasTransferencias::numeroPorEmpresaEMes_data()
{
    QTest::addColumn<bool>("externa");
    QTest::newRow("internas") << false;
    QTest::newRow("externas") << true;
}

// The same steps run once per table, chosen by the flag in the row. The expected numbers rely on
// the table starting without rows for these companies, which is why the database is created inside
// the test and not shared between rows.
void TstRegrasTransferencias::numeroPorEmpresaEMes()
{
    QFETCH(bool, externa);
    const TPortabilidade &p = externa ? PortabilidadeExterna() : PortabilidadeInterna();
    TestDb db;
    vek::sql::Connection &c = db.connection();
    const QDate maio(2010, 5, 1), junho(2010, 6, 1);
    // The table name goes into the SQL text because an identifier cannot be a bound parameter; the
    // company, month and number are bound as usual.
    auto insere = [&](const char *empresa, QDate mes, int seq) {
        c.execute(QStringLiteral("INSERT INTO %1 (entCodigo, mrfMesAno, traSeq) VALUES (:e, :m, :s)").arg(QLatin1String(p.Tabela)),
                  {{"e", QString::fromLatin1(empresa)}, {"m", mes}, {"s", seq}});
    };
    // With nothing stored the first number is 0, not 1. The next check stores that 0 and expects
    // 1, so a stored 0 has to be told apart from no rows at all.
    QCOMPARE(ProximoTraSeq(c, p, "01234", maio), 0);
    insere("01234", maio, 0);
    QCOMPARE(ProximoTraSeq(c, p, "01234", maio), 1);
    insere("01234", maio, 1);
    QCOMPARE(ProximoTraSeq(c, p, "01234", maio), 2);
    // Another month and another company count from 0 again.
    QCOMPARE(ProximoTraSeq(c, p, "01234", junho), 0);
    // By now 01234 holds 0 and 1 in May, yet 05678 still starts at 0 for the same month.
    QCOMPARE(ProximoTraSeq(c, p, "05678", maio), 0);
    insere("05678", junho, 4);
    // A single row numbered 4 gives 5: the next number follows the highest one stored. Counting
    // the rows would give 1 here.
    QCOMPARE(ProximoTraSeq(c, p, "05678", junho), 5);
    // June now has a row, but it belongs to 05678. Company and month must filter together for
    // 01234 to stay at 0.
    QCOMPARE(ProximoTraSeq(c, p, "01234", junho), 0);
}

void TstRegrasTransferencias::tipoPlanoTransferido_data()
{
    // The column is a QVariant and not an int so that the last row can pass an empty kind, which
    // must come out as "O" and not fail.
    QTest::addColumn<QVariant>("tipo");
    QTest::addColumn<QString>("esperado");
    QTest::newRow("planos/benefícios") << QVariant(1) << "O";
    QTest::newRow("vida individual") << QVariant(2) << "O";
    QTest::newRow("capitalização") << QVariant(3) << "O";
    QTest::newRow("PGBL") << QVariant(4) << "P";
    QTest::newRow("PRI previdência") << QVariant(16) << "P";
    QTest::newRow("VGBL") << QVariant(7) << "P";
    QTest::newRow("VRSA") << QVariant(17) << "P";
    QTest::newRow("sem tipo") << QVariant() << "O";
}

void TstRegrasTransferencias::tipoPlanoTransferido()
{
    QFETCH(QVariant, tipo);
    QFETCH(QString, esperado);
    QCOMPARE(TipoPlanoTransf(tipo), esperado);
}

// The fixture's three plans cover the cases: plan 2 has a benefit type and a regime, plan 3 has
// neither, and number 2 exists in one company but not in the other.
void TstRegrasTransferencias::textosDaLista()
{
    TestDb db;
    db.exec(Planos);
    vek::sql::Connection &c = db.connection();
    QCOMPARE(NomeTipoPlano(c, 4), QString("PGBL"));
    QCOMPARE(NomeTipoPlano(c, QVariant()), QString());
    // The expected descriptions are read from the lookup tables by the codes plan 2 carries, 9 and
    // 1, so the test does not depend on their wording.
    const QString tipo = c.scalar("SELECT tpbDescricao FROM TiposPlanosBeneficios WHERE tpbSeq = 9").toString();
    const QString regime = c.scalar("SELECT trgDescricao FROM TiposRegimes WHERE trgCodigo = 1").toString();
    // Without this check, missing lookup rows would give empty texts on both sides and the
    // comparison below could pass without proving anything.
    QVERIFY(!tipo.isEmpty() && !regime.isEmpty());
    QCOMPARE(ProcessoPlano(c, "01234", 2), "15414.000222/2005-22 - " + tipo + " - " + regime);
    // Only the current company's plan; without type and regime the separators stay.
    QCOMPARE(ProcessoPlano(c, "01234", 3), QString("CAP-3 -  - "));
    // Plan 2 belongs to 01234, so asking for it under 05678 must find nothing and must not borrow
    // the other company's process number.
    QCOMPARE(ProcessoPlano(c, "05678", 2), QString(" -  - "));
    QCOMPARE(ProcessoPlano(c, "01234", 99), QString(" -  - "));
    QCOMPARE(DirecaoTransferencia("R"), QString("Aceitação"));
    QCOMPARE(DirecaoTransferencia("D"), QString("Cessão"));
    QCOMPARE(DirecaoTransferencia(""), QString());
}

void TstRegrasTransferencias::planosQuePermitemTransferir()
{
    TestDb db;
    db.exec(Planos);
    vek::sql::Connection &c = db.connection();
    // Plans 1 and 2 count and plan 3, of kind 3, does not: 2 out of three rows.
    QCOMPARE(PlanosParaTransferencia(c, "01234"), 2);
    QCOMPARE(PlanosParaTransferencia(c, "05678"), 0);
    // A company without any plan gives 0 as well, not an error.
    QCOMPARE(PlanosParaTransferencia(c, "09999"), 0);
}

void TstRegrasTransferencias::verificacoesInternas_data()
{
    QTest::addColumn<TCamposTransferencia>("campos");
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    // The values are given by position, so a change in the member order of the struct would shift
    // them without a compile error. The two kind and plan pairs, 7/2 and 4/1, differ on purpose:
    // equal pairs would be refused.
    const TCamposTransferencia completa{7, 2, 4, 1, 1500.5, 3, 0};
    // Takes a pointer to a member and empties that one field in a copy, so each row lacks exactly
    // one value and the complete record stays intact for the next row.
    auto sem = [&completa](QVariant TCamposTransferencia::*m) {
        TCamposTransferencia c = completa;
        c.*m = QVariant();
        return c;
    };
    QTest::newRow("completa") << completa << "" << "";
    // With every field missing, the message shows which check comes first: the destination kind.
    QTest::newRow("sem nada") << TCamposTransferencia{} << "cmbTiposPlanosDestino"
                              << "O campo Tipo de Plano Destino deve ser preenchido.";
    QTest::newRow("sem tipo destino") << sem(&TCamposTransferencia::TipoDestino) << "cmbTiposPlanosDestino"
                                      << "O campo Tipo de Plano Destino deve ser preenchido.";
    QTest::newRow("sem processo destino") << sem(&TCamposTransferencia::PlanoDestino) << "cmbProcPlanBen"
                                          << "O campo Processo de Plano Destino deve ser preenchido.";
    QTest::newRow("sem tipo origem") << sem(&TCamposTransferencia::TipoOrigem) << "cmbTiposPlanosOrigem"
                                     << "O campo Tipo de Plano Origem deve ser preenchido.";
    QTest::newRow("sem processo origem") << sem(&TCamposTransferencia::PlanoOrigem) << "cmbProcPlanBenOrigem"
                                         << "O campo Processo de Plano Origem deve ser preenchido.";
    QTest::newRow("sem valor") << sem(&TCamposTransferencia::Valor) << "traValor"
                               << "O campo Valor Transferido deve ser preenchido.";
    QTest::newRow("sem número") << sem(&TCamposTransferencia::Qtd) << "traQtd"
                                << "O campo Nº de Transferidos deve ser preenchido.";
    QTest::newRow("sem carregamento") << sem(&TCamposTransferencia::Carregamento) << "traCarregPost"
                                      << "O campo Carregamento deve ser preenchido.";
    // A zero is a value; an empty text is none.
    TCamposTransferencia zero = completa;
    zero.Valor = 0;
    QTest::newRow("valor zero") << zero << "" << "";
    TCamposTransferencia vazio = completa;
    // This QVariant holds an empty QString and is therefore valid, unlike the invalid one the
    // other rows use. A check on isValid() alone would let it through.
    vazio.Qtd = QString();
    QTest::newRow("número vazio") << vazio << "traQtd" << "O campo Nº de Transferidos deve ser preenchido.";
    // The plan to itself is refused only after every field is filled.
    QTest::newRow("para si mesmo") << TCamposTransferencia{4, 2, 4, 2, 10, 1, 0} << "cmbProcPlanBenOrigem"
                                   << "Os campos Tipo e Processo de destino não podem ser iguais aos de origem.";
    // The same pair on both sides and no value either: the missing value is reported, which fixes
    // the comparison of the two plans as the later check.
    QTest::newRow("para si mesmo sem valor") << TCamposTransferencia{4, 2, 4, 2, QVariant(), 1, 0} << "traValor"
                                             << "O campo Valor Transferido deve ser preenchido.";
    // Kind 4 on both sides but plans 2 and 5: a transfer is refused only when kind and plan both
    // match.
    QTest::newRow("outro plano do mesmo tipo") << TCamposTransferencia{4, 2, 4, 5, 10, 1, 0} << "" << "";
}

// A record that passes is one whose message and field name both come back empty, as the rows with
// two empty texts expect.
void TstRegrasTransferencias::verificacoesInternas()
{
    QFETCH(TCamposTransferencia, campos);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    const TFalhaPlano f = VerificaTransferencia(campos);
    QCOMPARE(f.Mensagem, mensagem);
    QCOMPARE(f.Campo, campo);
}

void TstRegrasTransferencias::verificacoesExternas_data()
{
    QTest::addColumn<TCamposPortaExterna>("campos");
    QTest::addColumn<QString>("mensagem");
    const TCamposPortaExterna completa{"R", "01007", 4, 1, 100, 2, 0};
    // Both parameters are auto because the rows put a QString into the direction and company code
    // and a QVariant into the other fields.
    auto com = [&completa](auto TCamposPortaExterna::*m, auto valor) {
        TCamposPortaExterna c = completa;
        c.*m = valor;
        return c;
    };
    QTest::newRow("completa") << completa << "";
    QTest::newRow("cessão") << com(&TCamposPortaExterna::Direcao, QString("D")) << "";
    QTest::newRow("sem nada") << TCamposPortaExterna{} << "O campo Tipo da Portabilidade deve ser preenchido.";
    QTest::newRow("sem direção") << com(&TCamposPortaExterna::Direcao, QString())
                                 << "O campo Tipo da Portabilidade deve ser preenchido.";
    QTest::newRow("sem empresa") << com(&TCamposPortaExterna::CodEmpresa, QString())
                                 << "O campo Cód. da Empresa deve ser preenchido.";
    // A code that is filled but short gets its own message. Since 01007 passes, the leading zero
    // counts as a digit, so the code has to stay a text; as a number it would lose it.
    QTest::newRow("empresa de quatro dígitos") << com(&TCamposPortaExterna::CodEmpresa, QString("0100"))
                                               << "O Código da Empresa deve ter 5 dígitos.";
    QTest::newRow("sem tipo") << com(&TCamposPortaExterna::Tipo, QVariant())
                              << "O campo Tipo de Plano deve ser preenchido.";
    QTest::newRow("sem processo") << com(&TCamposPortaExterna::Plano, QVariant())
                                  << "O campo Processo do Plano deve ser preenchido.";
    QTest::newRow("sem valor") << com(&TCamposPortaExterna::Valor, QVariant())
                               << "O campo Valor Transferido deve ser preenchido.";
    QTest::newRow("sem número") << com(&TCamposPortaExterna::Qtd, QVariant())
                                << "O campo Nº de Transferidos deve ser preenchido.";
    QTest::newRow("sem carregamento") << com(&TCamposPortaExterna::Carregamento, QVariant())
                                      << "O campo Carregamento deve ser preenchido.";
}

void TstRegrasTransferencias::verificacoesExternas()
{
    QFETCH(TCamposPortaExterna, campos);
    QFETCH(QString, mensagem);
    QCOMPARE(VerificaPortaExterna(campos).Mensagem, mensagem);
}

void TstRegrasTransferencias::rotulosPelaDirecao_data()
{
    QTest::addColumn<QString>("direcao");
    QTest::addColumn<bool>("novo");
    QTest::addColumn<QString>("grupo");
    QTest::addColumn<QString>("empresa");
    // The flag decides the company caption only while the direction is empty: a new record shows
    // the origin here, a stored one the destination further down. The group caption is the same in
    // both.
    QTest::newRow("novo sem direção") << "" << true << "Plano Origem" << "Cód. da Empresa de Origem:";
    QTest::newRow("aceitação") << "R" << true << "Plano Destino" << "Cód. da Empresa de Origem:";
    QTest::newRow("cessão") << "D" << true << "Plano Origem" << "Cód. da Empresa de Destino:";
    QTest::newRow("gravado sem direção") << "" << false << "Plano Origem" << "Cód. da Empresa de Destino:";
    // With a direction given the flag changes nothing: this row expects the same captions as the
    // new record with "R".
    QTest::newRow("aceitação gravada") << "R" << false << "Plano Destino" << "Cód. da Empresa de Origem:";
}

void TstRegrasTransferencias::rotulosPelaDirecao()
{
    QFETCH(QString, direcao);
    QFETCH(bool, novo);
    QFETCH(QString, grupo);
    QFETCH(QString, empresa);
    const TRotulosPortaExterna r = RotulosPortaExterna(direcao, novo);
    QCOMPARE(r.Grupo, grupo);
    QCOMPARE(r.Empresa, empresa);
}

// The guiless main creates a QCoreApplication, so the test runs without a display; code that needs
// widgets could not be tested here. The moc file is included below because the Q_OBJECT class is
// declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TstRegrasTransferencias)
#include "tst_regrastransferencias.moc"
