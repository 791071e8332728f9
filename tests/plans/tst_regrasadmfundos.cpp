// The fund administrators' rules on a small fixture: the funds listed by the
// company's operations and the month, the checks of a save in their order
// (no fund, the duplicate date only for a new or changed date, blanks to
// null, the delegation), and the window's states through their transitions.

#include "frame/Global.h"
#include "plans/RegrasAdmFundos.h"
#include "platform/data/DataSet.h"
#include "support/TestDb.h"

#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 01234: one fund per plan kind (PGBL, PAGP, VGBL, VAGP), a fund of
// PRSA plans only and one of a PRSA and a PGBL plan; one administrator of
// fund F1 in May 2010.
const char *const Fixture = R"(
    INSERT INTO Planos (entCodigo, plnCodigo, tpCodigo) VALUES
        ('01234', 1, 4), ('01234', 2, 5), ('01234', 3, 7), ('01234', 4, 8), ('01234', 5, 15), ('01234', 6, 17);
    INSERT INTO Fundos (entCodigo, funCGC) VALUES
        ('01234', 'F1PGBL'), ('01234', 'F2PAGP'), ('01234', 'F3VGBL'), ('01234', 'F4VAGP'), ('01234', 'F5PRSA'),
        ('01234', 'F6MISTO'), ('01234', 'F7SEMPLANO');
    INSERT INTO PlanosCNPJ (entCodigo, plnCodigo, funCGC) VALUES
        ('01234', 1, 'F1PGBL'), ('01234', 2, 'F2PAGP'), ('01234', 3, 'F3VGBL'), ('01234', 4, 'F4VAGP'),
        ('01234', 5, 'F5PRSA'), ('01234', 6, 'F5PRSA'), ('01234', 5, 'F6MISTO'), ('01234', 1, 'F6MISTO');
    INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao, pbadCGC, pbadNome) VALUES
        ('01234', '2010-05-01', 'F1PGBL', '2010-05-03', '11222333000181', 'Administradora Um');
)";

// The administrators of fund F1 in May 2010, open.
std::unique_ptr<vek::data::DataSet> administradores(TestDb &db)
{
    // The three parameters select one company, month and fund, and have to be set before open runs
    // the query. The tests declare the TestDb before this data set, so the data set is destroyed
    // first, while its connection still exists.
    auto d = std::make_unique<vek::data::DataSet>(db.connection(), QString::fromUtf8(SqlPGBLAdmin));
    DefineParametro(*d, "Entidade", "01234", vek::FieldType::String);
    DefineParametro(*d, "MesAno", QDate(2010, 5, 1), vek::FieldType::Date);
    DefineParametro(*d, "funCGC", "F1PGBL", vek::FieldType::String);
    d->open();
    return d;
}

// Leaves the new record in insert state, unposted. The caller can fill in more fields, run the
// checks on the pending values and then decide whether to post.
void novo(vek::data::DataSet &d, const QString &fundo, QDate data)
{
    d.insert();
    d.fieldByName("entCodigo").setValue("01234");
    d.fieldByName("mrfMesAno").setValue(QDate(2010, 5, 1));
    // A missing fund is passed as null, not as an empty string. The row "new, without a fund"
    // depends on this.
    d.fieldByName("funCGC").setValue(fundo.isEmpty() ? QVariant() : QVariant(fundo));
    d.fieldByName("pbadDataAlteracao").setValue(data);
}

} // namespace

// The rules are tested without opening the window. Tests that need data load Fixture into a TestDb
// of their own, so inserts don't leak between rows, while delegacao and estados work on plain
// values. In the table-driven tests an empty expected message means that the check passes.
class TstRegrasAdmFundos : public QObject {
    Q_OBJECT
private slots:
    void fundosListados_data();
    void fundosListados();
    void datasEFundo_data();
    void datasEFundo();
    void brancosViramNulos();
    void delegacao_data();
    void delegacao();
    void estados();
};

void TstRegrasAdmFundos::fundosListados_data()
{
    // The operations are a set of bits: 8 brings in the VGBL and VAGP funds, 2 the PGBL and PAGP
    // funds, and 10 is both together. The value 1 has neither bit and lists nothing.
    QTest::addColumn<int>("operacoes");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QStringList>("fundos");
    // The two months lie on either side of the change in March 2002. With both operations,
    // February lists just F1PGBL and F6MISTO, and March adds the PAGP, VGBL and VAGP funds.
    const QDate antes(2002, 2, 1), desde(2002, 3, 1);
    QTest::newRow("life only") << 8 << desde << QStringList{"F3VGBL", "F4VAGP"};
    // F6MISTO is listed because one of its two plans is PGBL. F5PRSA, with PRSA plans alone, and
    // F7SEMPLANO, with no plan, are missing from each expected list.
    QTest::newRow("pension only") << 2 << desde << QStringList{"F1PGBL", "F2PAGP", "F6MISTO"};
    QTest::newRow("both") << 10 << desde << QStringList{"F1PGBL", "F2PAGP", "F3VGBL", "F4VAGP", "F6MISTO"};
    QTest::newRow("both, before 03/2002: PGBL only") << 10 << antes << QStringList{"F1PGBL", "F6MISTO"};
    QTest::newRow("life only, before 03/2002: none") << 8 << antes << QStringList();
    QTest::newRow("neither") << 1 << desde << QStringList();
}

void TstRegrasAdmFundos::fundosListados()
{
    QFETCH(int, operacoes);
    QFETCH(QDate, mes);
    QFETCH(QStringList, fundos);
    TestDb db;
    db.exec(Fixture);
    // The lists are compared as they come, so the order of the funds is checked as well as their
    // presence.
    QCOMPARE(FundosAdministrados(db.connection(), "01234", quint8(operacoes), mes), fundos);
    // The window opens for every fund a plan invests in, PRSA included.
    QCOMPARE(FundosComPlanos(db.connection(), "01234"), 8);
    // A company without plans gives 0. The 8 expected above is the number of plan and fund links,
    // not of funds: one each for F1 to F4, two for F5PRSA and two for F6MISTO.
    QCOMPARE(FundosComPlanos(db.connection(), "09999"), 0);
}

void TstRegrasAdmFundos::datasEFundo_data()
{
    QTest::addColumn<bool>("edita");
    QTest::addColumn<QString>("fundo");
    QTest::addColumn<QDate>("data");
    QTest::addColumn<QString>("mensagem");
    const QString duplicado = QString::fromUtf8(MsgAdmDuplicado);
    QTest::newRow("new, same date") << false << "F1PGBL" << QDate(2010, 5, 3) << duplicado;
    // An entry dated 20 May does exist, but under April's reference month. Passing here shows that
    // the duplicate test is limited to the month of the record.
    QTest::newRow("new, another date") << false << "F1PGBL" << QDate(2010, 5, 20) << "";
    QTest::newRow("new, without a fund") << false << "" << QDate(2010, 5, 20) << QString::fromUtf8(MsgAdmSemFundo);
    // The unchanged date is found in the table, in the very row being edited. The duplicate test
    // has to be skipped here, or no entry could be edited without changing its date.
    QTest::newRow("edit keeping its date") << true << "F1PGBL" << QDate(2010, 5, 3) << "";
    QTest::newRow("edit onto another entry's date") << true << "F1PGBL" << QDate(2010, 5, 10) << duplicado;
}

void TstRegrasAdmFundos::datasEFundo()
{
    QFETCH(bool, edita);
    QFETCH(QString, fundo);
    QFETCH(QDate, data);
    QFETCH(QString, mensagem);
    TestDb db;
    db.exec(Fixture);
    // Adds a second May entry, on the 10th, for the edit to collide with, and an April entry dated
    // 20 May that must not count as a duplicate.
    db.exec("INSERT INTO PGBLAdmin (entCodigo, mrfMesAno, funCGC, pbadDataAlteracao) VALUES "
            "('01234', '2010-05-01', 'F1PGBL', '2010-05-10'), ('01234', '2010-04-01', 'F1PGBL', '2010-05-20')");
    auto d = administradores(db);
    // The edit branch writes the date even when it equals the old one, so the rule has to compare
    // values and can't rely on the field having been set.
    if (edita) {
        d->first(); // 3 May
        d->edit();
        d->fieldByName("pbadDataAlteracao").setValue(data);
    } else {
        novo(*d, fundo, data);
    }
    const TFalhaAdm f = VerificaAdministrador(db.connection(), *d, false);
    QCOMPARE(f.Mensagem, mensagem);
    // Both failures point to the date field, including the one about the missing fund.
    if (f.Falha())
        QCOMPARE(f.Campo, QString("pbadDataAlteracao"));
}

void TstRegrasAdmFundos::brancosViramNulos()
{
    TestDb db;
    db.exec(Fixture);
    auto d = administradores(db);
    novo(*d, "F1PGBL", QDate(2010, 5, 20));
    d->fieldByName("pbadCGC").setValue("11222333000181");
    d->fieldByName("pbadNome").setValue("Administradora Dois");
    // Three spaces and an empty string are the two kinds of blank that have to become null.
    d->fieldByName("pbadNomeDelegado").setValue("   ");
    d->fieldByName("pbadCPFEstatutario").setValue("");
    // This call does more than check: it also turns the blanks into nulls in the pending record.
    // It therefore has to come before post, which writes the record as it then stands.
    QVERIFY(!VerificaAdministrador(db.connection(), *d, false).Falha());
    d->post();
    // IS NULL doesn't match an empty string, so a count of 1 proves that real nulls were stored in
    // both columns.
    QCOMPARE(db.connection()
                 .scalar("SELECT COUNT(*) FROM PGBLAdmin WHERE pbadDataAlteracao = '2010-05-20' "
                         "AND pbadNomeDelegado IS NULL AND pbadCPFEstatutario IS NULL")
                 .toInt(),
             1);
}

void TstRegrasAdmFundos::delegacao_data()
{
    QTest::addColumn<bool>("delegada");
    QTest::addColumn<QStringList>("campos"); // CNPJ and name of the delegate, CPF and name of the officer
    QTest::addColumn<QString>("campo");
    QTest::addColumn<QString>("mensagem");
    QTest::newRow("not delegated: nothing asked") << false << QStringList{"", "", "", ""} << "" << "";
    // Three things are wrong in this row: a CNPJ of one space, no delegate name, and an officer's
    // CPF without a name. The first is the one reported, which fixes the order of the checks and
    // shows that a space counts as empty.
    QTest::newRow("no delegate CNPJ comes first") << true << QStringList{" ", "", "1", ""} << "pbadCGCDelegado"
                                                  << "Entre com o CNPJ do delegado";
    QTest::newRow("no delegate name") << true << QStringList{"11222333000181", "", "1", ""} << "pbadNomeDelegado"
                                      << "Entre com o nome do delegado";
    // The officer's CPF and name go together: either one alone is refused, naming the empty one,
    // and both empty is accepted.
    QTest::newRow("an officer's CPF without a name")
        << true << QStringList{"11222333000181", "Delegada", "11144477735", ""} << "pbadNomeEstatutario"
        << QString::fromUtf8("Entre com o nome do estatutário");
    QTest::newRow("an officer's name without a CPF")
        << true << QStringList{"11222333000181", "Delegada", "", "Fulano"} << "pbadCPFEstatutario"
        << QString::fromUtf8("Entre com o CNPJ do estatutário");
    QTest::newRow("no officer at all") << true << QStringList{"11222333000181", "Delegada", "", ""} << "" << "";
}

void TstRegrasAdmFundos::delegacao()
{
    QFETCH(bool, delegada);
    QFETCH(QStringList, campos);
    QFETCH(QString, campo);
    QFETCH(QString, mensagem);
    // The list is unpacked by position, so each row needs four entries in the order given at the
    // column's declaration.
    const TFalhaAdm f = VerificaDelegacao({delegada, campos[0], campos[1], campos[2], campos[3]});
    QCOMPARE(f.Campo, campo);
    QCOMPARE(f.Mensagem, mensagem);
}

void TstRegrasAdmFundos::estados()
{
    // One step of the walk: the event, whether the fund has administrators after it, and what is
    // expected. The flag is handed to Carrega, Concluido and Excluido, and the other events ignore
    // it.
    struct Passo {
        const char *evento;
        bool temAdministradores;
        TEstadoAdm estado;
        TAcaoAdm acao;
        const char *paginas; // top notebook / bottom notebook
    };
    // A fund without administrators: the first entry, a cancel in the empty
    // state starts again, a post shows the current one; a new one is
    // cancelled; history is edited and posted; the delete of the last entry
    // goes back to the empty fund.
    const Passo passos[] = {
        {"carrega", false, TEstadoAdm::FundoVazio, TAcaoAdm::NovaInclusao, "Nada/Inclusao"},
        {"concluido", false, TEstadoAdm::FundoVazio, TAcaoAdm::NovaInclusao, "Nada/Inclusao"},
        {"concluido", true, TEstadoAdm::Atual, TAcaoAdm::MostraUltimo, "Inclusao/Atual"},
        {"novo", true, TEstadoAdm::Inserindo, TAcaoAdm::NovaInclusao, "Atual/Inclusao"},
        {"concluido", true, TEstadoAdm::Atual, TAcaoAdm::MostraUltimo, "Inclusao/Atual"},
        {"historico", true, TEstadoAdm::Historico, TAcaoAdm::Edita, "Atual/Historico"},
        {"concluido", true, TEstadoAdm::Atual, TAcaoAdm::Nenhuma, "Inclusao/Atual"},
        {"historico", true, TEstadoAdm::Historico, TAcaoAdm::Edita, "Atual/Historico"},
        {"excluido", true, TEstadoAdm::Historico, TAcaoAdm::Nenhuma, "Atual/Historico"},
        {"atual", true, TEstadoAdm::Atual, TAcaoAdm::MostraUltimo, "Inclusao/Atual"},
        {"historico", true, TEstadoAdm::Historico, TAcaoAdm::Edita, "Atual/Historico"},
        {"excluido", false, TEstadoAdm::FundoVazio, TAcaoAdm::NovaInclusao, "Nada/Inclusao"},
        {"carrega", true, TEstadoAdm::Atual, TAcaoAdm::MostraUltimo, "Inclusao/Atual"},
    };
    // One object lives through all the steps, so each step starts from the state the previous one
    // left and their order matters. For example, "concluido" with administrators asks for
    // MostraUltimo after an insertion but for Nenhuma after history. "excluido" stays in Historico
    // while entries remain and goes to FundoVazio when none do.
    TEstadosAdm e;
    int n = 0;
    for (const Passo &p : passos) {
        const QByteArray ev(p.evento);
        TAcaoAdm acao = TAcaoAdm::Nenhuma;
        if (ev == "carrega")
            acao = e.Carrega(p.temAdministradores);
        else if (ev == "concluido")
            acao = e.Concluido(p.temAdministradores);
        else if (ev == "novo")
            acao = e.NovoAdministrador();
        else if (ev == "historico")
            acao = e.EditaHistorico();
        else if (ev == "atual")
            acao = e.AdministradorAtual();
        else if (ev == "excluido")
            acao = e.Excluido(p.temAdministradores);
        // Many events occur more than once, so the failure text carries the step number, as in "4
        // novo".
        const QByteArray onde = QByteArray::number(++n) + " " + ev;
        QVERIFY2(e.Estado() == p.estado, onde);
        QVERIFY2(acao == p.acao, onde);
        QCOMPARE(e.PaginaEstado() + "/" + e.PaginaAdmin(), QString(p.paginas));
    }
}

QTEST_GUILESS_MAIN(TstRegrasAdmFundos)
#include "tst_regrasadmfundos.moc"
