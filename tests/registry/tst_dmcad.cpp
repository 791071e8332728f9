// The registration data module: new keys, the company header (also without
// its act of authorisation), the header's display boxes, the person lists'
// numbers and the calculated names of the list pages.

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "registry/ChavesCadastrais.h"
#include "registry/DMCad.h"
#include "support/TestDb.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

using vek::test::TestDb;

namespace {

// Company 01234 has two months that differ on purpose. June has act 3, an activity and a group;
// July has act 99, which the catalogue lacks, and null codes. The 'x' stands for a stored value
// that matches neither choice of its box.
const char *const Empresa = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2009-06-01'), ('2009-07-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, aecCodigo, gecCodigo, atnID, pdeTipoCapital, entAbRamo,
                           entAbRegiao)
        VALUES ('01234', '2009-06-01', 'Seguradora', '001', '00102', 3, 'F', 'S', 'x'),
               ('01234', '2009-07-01', 'Seguradora', NULL, NULL, 99, 'A', 'N', 'N'),
               ('05678', '2009-06-01', 'Outra', NULL, NULL, NULL, NULL, NULL, NULL);
)";

// Closes the dataset and binds the two keys, but leaves opening to the caller, so that extra
// parameters such as pesID or Excluir can still be bound before the statement runs.
void defineMes(vek::data::DataSet *d, const QString &empresa, QDate mes)
{
    d->close();
    DefineParametro(*d, "entCodigo", empresa, vek::FieldType::String);
    DefineParametro(*d, "mrfMesAno", mes, vek::FieldType::Date);
}

} // namespace

// Qt Test runs each private slot as a test of its own. Each one builds a new TestDb and loads
// Empresa into it, so none relies on rows left by another.
class TestDmCad : public QObject {
    Q_OBJECT
private slots:
    void newKeysNumberFromTheirFirstValue();
    void headerIsReadEvenWithoutItsAct();
    void headerChangesFillTheBoxes();
    void personListsShowTheNumberOrForeign();
    void listPagesNameTheirCodes();
    void everyStatementOpens();
};

void TestDmCad::newKeysNumberFromTheirFirstValue()
{
    TestDb db;
    db.exec(Empresa);
    vek::sql::Connection &c = db.connection();
    const QDate jun(2009, 6, 1), jul(2009, 7, 1);
    // With no rows yet, persons start at 1 while the sequences below start at 0. Person 0 is kept
    // out of the numbering; the person list test stores the company itself there.
    QCOMPARE(NovoPesID(c, "01234", jun), 1);
    QCOMPARE(NovaSequencia(c, TSequenciaCadastral::Dependencias, "01234", jun), 0);
    QCOMPARE(NovaSequencia(c, TSequenciaCadastral::ApoliceResponsabilidadeCivil, "01234", jun), 0);
    QCOMPARE(NovoATSID(c), 1);
    QCOMPARE(NovoRgoID(c), 1);

    // The rows are picked so that a lost filter shows in the result. For 01234 in June the highest
    // person is 3, so 4 is right; without the company filter it would be 8, and without the month
    // filter 10.
    db.exec(R"(
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID) VALUES ('01234', '2009-06-01', 0), ('01234', '2009-06-01', 3),
                                                                 ('01234', '2009-07-01', 9), ('05678', '2009-06-01', 7);
        INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq) VALUES ('01234', '2009-06-01', 0), ('01234', '2009-06-01', 4),
                                                                    ('05678', '2009-06-01', 8);
        INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq) VALUES ('01234', '2009-07-01', 2);
        INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID) VALUES (1, '05678', 1);
        INSERT INTO Regioes (entcodigo, mrfmesano, rgoID) VALUES ('05678', '2009-06-01', 6);
    )");
    QCOMPARE(NovoPesID(c, "01234", jun), 4);
    QCOMPARE(NovoPesID(c, "01234", jul), 10);
    // 05678 has a person in June only, so its July numbering starts again at 1.
    QCOMPARE(NovoPesID(c, "05678", jul), 1);
    // The new key is the highest plus one, 4 + 1, and the gap from 1 to 3 stays unfilled. July has
    // no directors and so gives 0.
    QCOMPARE(NovaSequencia(c, TSequenciaCadastral::Diretores, "01234", jun), 5);
    QCOMPARE(NovaSequencia(c, TSequenciaCadastral::Diretores, "01234", jul), 0);
    QCOMPARE(NovaSequencia(c, TSequenciaCadastral::ContasMoedaEstrangeira, "01234", jul), 3);
    // Whole-table keys: another company's rows count.
    QCOMPARE(NovoATSID(c), 2);
    // The only region belongs to 05678 and has number 6, yet it counts, because this key takes no
    // company or month.
    QCOMPARE(NovoRgoID(c), 7);
}

// Opens the header with its act found, with an act the catalogue lacks and with an empty
// catalogue. It must give one row each time, so the act may only add columns to the company's row
// and never decide whether that row appears.
void TestDmCad::headerIsReadEvenWithoutItsAct()
{
    TestDb db;
    db.exec(Empresa);
    TdmCadastrais dm(nullptr, &db.connection());
    // Once the module is built, the global pointer dmCadastrais refers to this instance.
    QCOMPARE(dmCadastrais, &dm);
    auto abre = [&](QDate mes) {
        dm.tblEntidades->close();
        DefineParametro(*dm.tblEntidades, "ENTCODIGO", "01234", vek::FieldType::String);
        DefineParametro(*dm.tblEntidades, "MRFMESANO", mes, vek::FieldType::Date);
        dm.tblEntidades->open();
    };
    abre(QDate(2009, 6, 1));
    QCOMPARE(dm.tblEntidades->recordCount(), 1);
    // The test inserts no acts; this text comes from the catalogue rows TestDb already holds.
    QCOMPARE(dm.tblEntidades->fieldByName("atnDescricao").asString(), QString("Portaria do órgão regulador"));
    // EatnID is the act number kept in the company's row, AatnID the one from the catalogue. They
    // part when the act is missing: July stores 99, but its AatnID is null.
    QCOMPARE(dm.tblEntidades->fieldByName("EatnID").asInteger(), 3);

    // An act missing from the catalogue, or an empty catalogue: still one header.
    abre(QDate(2009, 7, 1));
    QCOMPARE(dm.tblEntidades->recordCount(), 1);
    QVERIFY(dm.tblEntidades->fieldByName("AatnID").isNull());
    db.exec("DELETE FROM AtosNormativos");
    abre(QDate(2009, 6, 1));
    QCOMPARE(dm.tblEntidades->recordCount(), 1);
    QCOMPARE(dm.tblEntidades->fieldByName("ENTNOME").asString(), QString("Seguradora"));

    // The act chosen in the header is stored in the company's row.
    dm.tblEntidades->edit();
    // The edit goes through the joined query under the name EatnID and must end up in the atnID
    // column of Entidades. The catalogue is still empty here, so the post may not depend on
    // finding act 2 in it.
    dm.tblEntidades->fieldByName("EatnID").setValue(2);
    dm.tblEntidades->post();
    // Reads the table through the connection, so the check sees what was stored and not the
    // dataset's own buffer.
    QCOMPARE(db.connection()
                 .scalar("SELECT atnID FROM Entidades WHERE entCodigo = '01234' AND mrfMesAno = '2009-06-01'")
                 .toInt(),
             2);
}

void TestDmCad::headerChangesFillTheBoxes()
{
    TestDb db;
    db.exec(Empresa);
    TdmCadastrais dm(nullptr, &db.connection());
    QLineEdit atividade, grupo;
    QComboBox capital, ramo, regiao;
    // A combo box can only select an index it has an item for, so each gets two entries. Index -1
    // then clearly means that nothing is selected.
    for (QComboBox *c : {&capital, &ramo, &regiao})
        c->addItems({"0", "1"});
    // The module writes into the widgets these pointers name. They are set before tblEntidades
    // opens, since that opening fills the boxes.
    dm.txtAtivEcon = &atividade;
    dm.txtGrupo = &grupo;
    dm.cmbTipoCapital = &capital;
    dm.CbRamo = &ramo;
    dm.CbRegiao = &regiao;
    // The header holds only codes; the activity and group texts are looked up in these two lists,
    // so both are open before the header is.
    dm.sqlAtvEconomica->open();
    dm.sqlGrpEconomico->open();
    DefineParametro(*dm.tblEntidades, "ENTCODIGO", "01234", vek::FieldType::String);
    DefineParametro(*dm.tblEntidades, "MRFMESANO", QDate(2009, 6, 1), vek::FieldType::Date);
    dm.tblEntidades->open();
    QCOMPARE(atividade.text(), QString("Seguros"));
    QCOMPARE(grupo.text(), QString("Grupo Financeiro Alfa"));
    // On loading, capital 'A' selects 0 and 'F' selects 1. In the other two boxes 'S' selects 0,
    // 'N' selects 1, and a value such as 'x' selects nothing.
    QCOMPARE(capital.currentIndex(), 1); // "F": Fechado
    QCOMPARE(ramo.currentIndex(), 0);    // "S"
    QCOMPARE(regiao.currentIndex(), -1); // neither "S" nor "N"
    QVERIFY(!dm.Carregando);

    // A field change: only its own box follows.
    dm.tblEntidades->edit();
    // The box follows as soon as the field is set, before any post: code 020 turns the text from
    // Seguros into Holding.
    dm.tblEntidades->fieldByName("aecCodigo").setValue("020");
    QCOMPARE(atividade.text(), QString("Holding"));
    dm.tblEntidades->fieldByName("pdeTipoCapital").setValue("A");
    QCOMPARE(capital.currentIndex(), 1);
    dm.tblEntidades->fieldByName("aecCodigo").clear();
    QVERIFY(atividade.text().isEmpty());
    // Drops the pending edit, so June's stored row keeps its values.
    dm.tblEntidades->cancel();

    // Another month: a null activity clears the box; the list closed clears it too.
    dm.tblEntidades->close();
    // Only the month is bound again; the company parameter keeps its value while the dataset is
    // closed.
    DefineParametro(*dm.tblEntidades, "MRFMESANO", QDate(2009, 7, 1), vek::FieldType::Date);
    dm.tblEntidades->open();
    QVERIFY(atividade.text().isEmpty());
    QCOMPARE(capital.currentIndex(), 0);
    QCOMPARE(regiao.currentIndex(), 1);
    dm.sqlGrpEconomico->close();
    dm.tblEntidades->refresh();
    QVERIFY(grupo.text().isEmpty());
}

void TestDmCad::personListsShowTheNumberOrForeign()
{
    TestDb db;
    db.exec(Empresa);
    // Person 0 is the company, 1 has no number and 2 has an 11-digit one. Persons 1 and 2 both
    // hold shares in 0.
    db.exec(R"(
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial) VALUES
            ('01234', '2009-06-01', 0, 'J', '11444777000161', 'SEGURADORA'),
            ('01234', '2009-06-01', 1, 'J', NULL, 'HOLDING DO EXTERIOR'),
            ('01234', '2009-06-01', 2, 'F', '52998224725', 'ACIONISTA');
        INSERT INTO ParticipacoesAcionarias (entCodigo, mrfMesAno, pesIDAcionista, pesIDParticipada, tpoid) VALUES
            ('01234', '2009-06-01', 1, 0, 3), ('01234', '2009-06-01', 2, 0, 3);
    )");
    TdmCadastrais dm(nullptr, &db.connection());
    defineMes(dm.sqlAcionistas, "01234", QDate(2009, 6, 1));
    // pesID names the company whose shareholders are listed, not a shareholder; both holdings
    // point to person 0.
    DefineParametro(*dm.sqlAcionistas, "pesID", 0, vek::FieldType::Integer);
    dm.sqlAcionistas->open();
    QCOMPARE(dm.sqlAcionistas->recordCount(), 2);
    // Keyed by name, so the checks hold whatever order the list comes in.
    QMap<QString, QString> numeros;
    for (dm.sqlAcionistas->first(); !dm.sqlAcionistas->eof(); dm.sqlAcionistas->next())
        numeros.insert(dm.sqlAcionistas->fieldByName("pesRazaoSocial").asString(),
                       dm.sqlAcionistas->fieldByName("CPFCGC").asString());
    QCOMPARE(numeros.value("HOLDING DO EXTERIOR"), QString("(estrangeiro)"));
    QCOMPARE(numeros.value("ACIONISTA"), QString("529.982.247-25"));
    QVERIFY(dm.sqlAcionistas->locate("pesID", 2));
    // The mask is for display only. The same field gives bare digits for editing, so the
    // punctuation stays out of what the user edits.
    QCOMPARE(dm.sqlAcionistas->fieldByName("pesCPFCGC").displayText(), QString("529.982.247-25"));
    QCOMPARE(dm.sqlAcionistas->fieldByName("pesCPFCGC").editText(), QString("52998224725"));

    // The company box: the placeholder line takes the ids the page lists.
    QStringList linhas = dm.sqlEmpresas->sql().split('\n');
    // The page swaps this line by its position, index 3 of the statement. A line added or removed
    // above it would make the page overwrite the wrong condition. The id -1 matches none of the
    // persons here.
    QCOMPARE(linhas.at(3), QString("  pesID IN (-1) AND"));
    dm.sqlEmpresas->params().set("entCodigo", "01234");
    linhas[3] = "pesID IN (0,1) AND";
    dm.sqlEmpresas->setSql(linhas.join('\n'));
    defineMes(dm.sqlEmpresas, "01234", QDate(2009, 6, 1));
    DefineParametro(*dm.sqlEmpresas, "Excluir", "F", vek::FieldType::String);
    dm.sqlEmpresas->open();
    QCOMPARE(dm.sqlEmpresas->recordCount(), 2);
    dm.sqlEmpresas->first(); // ordered by number: the one without a number first
    QCOMPARE(dm.sqlEmpresas->fieldByName("CPFCGC").asString(), QString("(estrangeiro)"));
    dm.sqlEmpresas->next();
    // A 14-digit number is grouped 2.3.3/4-2, whereas the 11-digit one above is grouped 3.3.3-2.
    QCOMPARE(dm.sqlEmpresas->fieldByName("CPFCGC").asString(), QString("11.444.777/0001-61"));
}

void TestDmCad::listPagesNameTheirCodes()
{
    TestDb db;
    db.exec(Empresa);
    // Only the codes are inserted here. The names of agencies, ratings, banks, countries and posts
    // come from reference rows TestDb already holds.
    db.exec(R"(
        INSERT INTO RatingRessegAdmitidas (entCodigo, mrfMesAno, rraSeq, rraAgenciaRating, rraRating)
            VALUES ('01234', '2009-06-01', 0, 1, 2), ('01234', '2009-06-01', 1, 3, 9);
        INSERT INTO ContasMoedaEstrangeira (entCodigo, mrfMesAno, cmeSeq, cmeInstBancaria, cmeSaldoMinimo, cmeVinculadoKervo)
            VALUES ('01234', '2009-06-01', 0, 3, 1000000, -1), ('01234', '2009-06-01', 1, NULL, NULL, 0);
        INSERT INTO Representacao (entCodigo, mrfMesAno, repSeq, repPais) VALUES ('01234', '2009-06-01', 0, 88);
        INSERT INTO ApoliceResponsabilidadeCivil (entCodigo, mrfMesAno, arcSeq, arcSeguradora)
            VALUES ('01234', '2009-06-01', 0, 2);
        INSERT INTO Pessoas (entCodigo, mrfMesAno, pesID, pesNatureza, pesCPFCGC, pesRazaoSocial)
            VALUES ('01234', '2009-06-01', 1, 'F', '52998224725', 'DIRETORA');
        INSERT INTO Diretores (entCodigo, mrfMesAno, dirSeq, pesID, cgsID) VALUES ('01234', '2009-06-01', 0, 1, 3);
    )");
    TdmCadastrais dm(nullptr, &db.connection());
    const QDate jun(2009, 6, 1);
    // Ends on the first record, so the checks after it read sequence 0 and a next() moves to
    // sequence 1.
    auto abre = [&](vek::data::DataSet *d) {
        defineMes(d, "01234", jun);
        d->open();
        d->first();
    };
    abre(dm.cdsRatingRessegAdmitidas);
    QCOMPARE(dm.cdsRatingRessegAdmitidas->fieldByName("AgenciaStr").asString(), QString("Agência de Classificação Norte"));
    QCOMPARE(dm.cdsRatingRessegAdmitidas->fieldByName("TipoRatingStr").asString(), QString("AA+"));
    dm.cdsRatingRessegAdmitidas->next(); // a rating of another agency's scale: no text
    QCOMPARE(dm.cdsRatingRessegAdmitidas->fieldByName("AgenciaStr").asString(), QString("Agência de Classificação Leste"));
    QVERIFY(dm.cdsRatingRessegAdmitidas->fieldByName("TipoRatingStr").isNull());

    abre(dm.cdsContasMoedaEstrangeira);
    QCOMPARE(dm.cdsContasMoedaEstrangeira->fieldByName("InstBancariaStr").asString(), QString("Caixa Econômica Federal"));
    // The flag is stored as a number: -1 reads as Sim and 0 as Não.
    QCOMPARE(dm.cdsContasMoedaEstrangeira->fieldByName("VinculadoStr").asString(), QString("Sim"));
    QCOMPARE(dm.cdsContasMoedaEstrangeira->fieldByName("cmeSaldoMinimo").displayText(), QString("1.000.000,00"));
    dm.cdsContasMoedaEstrangeira->next();
    QCOMPARE(dm.cdsContasMoedaEstrangeira->fieldByName("VinculadoStr").asString(), QString("Não"));
    // A null bank code gives a null name, not an error or some other bank's name.
    QVERIFY(dm.cdsContasMoedaEstrangeira->fieldByName("InstBancariaStr").isNull());

    abre(dm.cdsRepresentacao);
    QCOMPARE(dm.cdsRepresentacao->fieldByName("paisStr").asString(), QString("Portugal"));
    abre(dm.cdsApoliceResponsabilidadeCivil);
    QCOMPARE(dm.cdsApoliceResponsabilidadeCivil->fieldByName("SeguradoraStr").asString(), QString("Seguradora Modelo"));

    // A director's row holds only pesID 1 and cgsID 3. The name and the post are calculated from
    // these two lists, so they are opened first.
    defineMes(dm.sqlPessoas, "01234", jun);
    dm.sqlPessoas->open();
    dm.sqlCargo->open();
    abre(dm.cdsDiretores);
    QCOMPARE(dm.cdsDiretores->fieldByName("RazaoSocial").asString(), QString("DIRETORA"));
    QCOMPARE(dm.cdsDiretores->fieldByName("DescCargo").asString(), QString("Diretor-Presidente"));

    // Deleting a rating reads the agencies' list again.
    dm.sqlAgenciasRatingCombo->open();
    db.exec("INSERT INTO AgenciasRating (agrID, agrNome) VALUES (9, 'Nova Agência')");
    dm.cdsRatingRessegAdmitidas->first();
    dm.cdsRatingRessegAdmitidas->deleteRecord();
    QCOMPARE(dm.sqlAgenciasRatingCombo->recordCount(), 4);
}

// Every statement of the module runs on the schema (the reinsurer views
// belong to the reinsurers' register and are left out).
void TestDmCad::everyStatementOpens()
{
    TestDb db;
    db.exec(Empresa);
    db.exec("INSERT INTO AtoSocietarioProcesso (ATSID, ENTCODIGO, ATOID, ATSNUMPROCESSO) VALUES "
            "(1, '01234', 9, '15414.000123/2008-01'), (2, '01234', 1, 'CONSTITUIÇÃO'), (3, '05678', 9, 'OUTRA')");
    TdmCadastrais dm(nullptr, &db.connection());
    int abertos = 0;
    // Walks all the module's child datasets, so one added later is covered too, as long as the
    // module owns it.
    for (vek::data::DataSet *d : dm.findChildren<vek::data::DataSet *>()) {
        const QString sql = d->sql().trimmed();
        if (!sql.startsWith("SELECT", Qt::CaseInsensitive) || sql.contains("RESSEGURADORAS", Qt::CaseInsensitive))
            continue;
        // Values are chosen by parameter name alone: a date where the name contains "mes",
        // otherwise "01234", even for a numeric id. That is enough here, as the loop asks whether
        // a statement runs, not which rows it finds.
        for (const QString &nome : d->params().names())
            d->params().set(nome, nome.contains("mes", Qt::CaseInsensitive) ? QVariant(QDate(2009, 6, 1))
                                                                             : QVariant("01234"));
        d->open();
        ++abertos;
    }
    // Without this floor the loop would also pass if the filter above skipped nearly everything.
    QVERIFY(abertos > 30);
    QCOMPARE(dm.sqlUF->recordCount(), 27);
    QStringList processos;
    // The datasets stay open after the loop, so their rows can be read here. Of the three inserted
    // acts only the first is listed: the second has ATOID 1 and the third is another company's.
    // The closing entry is not among the inserted rows.
    for (dm.sqlProcessoDPVAT->first(); !dm.sqlProcessoDPVAT->eof(); dm.sqlProcessoDPVAT->next())
        processos << dm.sqlProcessoDPVAT->fieldByName("ATSNUMPROCESSO").asString();
    QCOMPARE(processos, QStringList({"15414.000123/2008-01", "TERMO DE ADESÃO"}));
    QCOMPARE(dm.qrycdspaises->fieldByName("paisID").asInteger(), 29); // Brazil comes first
}

// The widgets used above need a QApplication, which this macro creates when built with Qt Widgets.
// The moc include below is needed because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestDmCad)
#include "tst_dmcad.moc"
