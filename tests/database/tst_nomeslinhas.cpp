// A row of any table named where no window shows it (the rows in conflict
// before a rebuild), over the sample: the quadro and the field's caption
// from the catalogue, the company by its code and name, the month, a line
// and group by code and name, values as the windows show them and never
// fewer digits than stored; the table's and column's own names only where
// nothing better is known; the catalogue read from a damaged file without
// its indexes, or from the shipped one where the file has none. And a row
// in conflict as the chooser shows it: what its versions share, what tells
// them apart, and why a version cannot be kept.

#include "database/NomesLinhas.h"
#include "support/BaseDanificada.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QtTest>
#include <sqlite3.h>

namespace {

const QStringList ColunasMovRamos = {"entCodigo", "mrfMesAno", "ramCodigo", "graCodigo", "cmpID", "vdrValor"};

QVariantList MovRamos(const char *mes, qint64 campo, const QVariant &valor, const char *empresa = "05432")
{
    return {QString::fromLatin1(empresa), QString::fromLatin1(mes), QStringLiteral("14"), QStringLiteral("01"), campo,
            valor};
}

// The lines of the sample's row 05432, line 14 of group 01, field 990; an
// empty month or value leaves its line out.
QStringList LinhasMovRamos(const QString &mes, const QString &valor)
{
    QStringList r = {"Quadro 2 - Prêmio Ganho",
                     "Empresa: 0543-2 - Seguradora Amostra S.A.",
                     mes.isEmpty() ? QString() : "Mês: " + mes,
                     "Ramo de Seguro: 14 - Compreensivo Residencial",
                     "Grupo de Ramos: 01 - Patrimonial",
                     "Campo: Prêmios Emitidos",
                     valor.isEmpty() ? QString() : "Valor: " + valor};
    r.removeAll(QString());
    return r;
}

} // namespace

class TestNomesLinhas : public QObject {
    Q_OBJECT
private slots:
    void linhas_data();
    void linhas();
    void conflitos_data();
    void conflitos();
};

void TestNomesLinhas::linhas_data()
{
    QTest::addColumn<QString>("base"); // the sample as it is, or with a damaged index, or without its catalogue
    QTest::addColumn<QString>("tabela");
    QTest::addColumn<QStringList>("colunas");
    QTest::addColumn<QVariantList>("valores");
    QTest::addColumn<QStringList>("conhecidas");
    QTest::addColumn<QStringList>("linhas");

    QTest::newRow("a value of a field, at its decimals")
        << "amostra" << "ValoresMovRamos" << ColunasMovRamos << MovRamos("2010-01-01", 990, 200.0) << QStringList()
        << LinhasMovRamos("01/2010", "200,00");
    QTest::newRow("a value with more digits than its field shows: all of them")
        << "amostra" << "ValoresMovRamos" << ColunasMovRamos << MovRamos("2010-01-01", 990, 12.34012345)
        << QStringList() << LinhasMovRamos("01/2010", "12,34012345");
    QTest::newRow("the widest value")
        << "amostra" << "valoresmovramos" << ColunasMovRamos << MovRamos("2010-01-01", 990, -9999999999999.99)
        << QStringList() << LinhasMovRamos("01/2010", "-9.999.999.999.999,99");
    QTest::newRow("a field without decimals")
        << "amostra" << "ValoresPGBLMov" << QStringList{"entCodigo", "mrfMesAno", "plnCodigo", "cmpID", "vdrValor"}
        << QVariantList{"05432", "2010-05-01", 1, 45400, 1180000.0} << QStringList()
        << QStringList{"Quadro 45 - Movimento de Planos/Fundos - Contribuições",
                       "Empresa: 0543-2 - Seguradora Amostra S.A.", "Mês: 05/2010", "Plano: 1 - 15414.000101/2009-11",
                       "Campo: Contribuições Recebidas no Mês", "Valor: 1.180.000"};
    QTest::newRow("a plan's type and a state")
        << "amostra" << "ValoresPGBLUF" << QStringList{"entCodigo", "mrfMesAno", "ufSigla", "TPCODIGO", "cmpID", "vdrValor"}
        << QVariantList{"05432", "2010-05-01", "SP", 7, 9480, 35000.0} << QStringList()
        << QStringList{"Quadro 50A - Distribuição Regional - VGBL/VRGP/VAGP/VRSA/PRI",
                       "Empresa: 0543-2 - Seguradora Amostra S.A.", "Mês: 05/2010", "UF: SP - São Paulo",
                       "Tipo de Plano: 7 - VGBL", "Campo: Prêmios Recebidos por UF", "Valor: 35.000,00"};
    QTest::newRow("a field the catalogue does not know")
        << "amostra" << "ValoresMovRamos" << ColunasMovRamos << MovRamos("2010-01-01", 4242, 200.0) << QStringList()
        << QStringList{"Tabela: ValoresMovRamos", "Empresa: 0543-2 - Seguradora Amostra S.A.", "Mês: 01/2010",
                       "Ramo de Seguro: 14 - Compreensivo Residencial", "Grupo de Ramos: 01 - Patrimonial",
                       "Campo: 4242", "Valor: 200,00"};
    // The rest of a row only an index names is lost: its key alone.
    QTest::newRow("a value nobody can know")
        << "amostra" << "ValoresMovRamos" << ColunasMovRamos << MovRamos("2010-01-01", 990, QVariant())
        << QStringList{"entCodigo", "mrfMesAno", "ramCodigo", "graCodigo", "cmpID"}
        << LinhasMovRamos("01/2010", QString());
    QTest::newRow("a value stored empty")
        << "amostra" << "ValoresMovRamos" << ColunasMovRamos << MovRamos("2010-01-01", 990, QVariant())
        << QStringList() << LinhasMovRamos("01/2010", "(vazio)");
    // A register: its quadro is the one most of its fields are in; each
    // column by its caption, a number at the decimals the catalogue gives it.
    QTest::newRow("a register row")
        << "amostra" << "Pessoas"
        << QStringList{"entCodigo", "mrfMesAno", "pesID", "pesRazaoSocial", "pesNomeMae", "paisID", "ufSigla",
                       "pesQtdTotalOrdinaria", "pesAcionistaPulverizada"}
        << QVariantList{"05432", "2010-01-01", 1, "Maria da Silva", QVariant(), 29, "RJ", 1000000.0, -1}
        << QStringList()
        << QStringList{"Quadro 1 - Cadastro de Pessoas Físicas/Jurídicas",
                       "Empresa: 0543-2 - Seguradora Amostra S.A.",
                       "Mês: 01/2010",
                       "pesID: 1",
                       "Nome/Razão Social: Maria da Silva",
                       "Mãe: (vazio)",
                       "País: 29 - Brasil",
                       "UF: RJ - Rio de Janeiro",
                       "Total de ações ON: 1.000.000",
                       "pesAcionistaPulverizada: Sim"};
    QTest::newRow("the company's own row")
        << "amostra" << "Entidades"
        << QStringList{"entCodigo", "mrfMesAno", "ENTNOME", "PDEOPERSEGUROS", "entPais", "pdeDataFundacao",
                       "pdePerAcOrdEmpEstr"}
        << QVariantList{"05432", "2010-01-01", "Seguradora Amostra S.A.", 0, 29, "1990-05-17", 12.5} << QStringList()
        << QStringList{"Quadro 1 - Dados Cadastrais - Dados Básicos",
                       "Empresa: 0543-2 - Seguradora Amostra S.A.",
                       "Mês: 01/2010",
                       "Nome da Empresa: Seguradora Amostra S.A.",
                       "Opera Seguros: Não",
                       "País: 29 - Brasil",
                       "pdeDataFundacao: 17/05/1990",
                       "Perc. de ações ordinárias de estrangeiros: 12,500"};
    QTest::newRow("a table the catalogue does not know")
        << "amostra" << "RamosOperacao" << QStringList{"entCodigo", "mrfMesAno", "ramCodigo", "graCodigo"}
        << QVariantList{"01015", "2010-01-01", "14", "01"} << QStringList()
        << QStringList{"Tabela: RamosOperacao", "Empresa: 0101-5 - Seguradora Sul S.A.", "Mês: 01/2010",
                       "Ramo de Seguro: 14 - Compreensivo Residencial", "Grupo de Ramos: 01 - Patrimonial"};
    QTest::newRow("a table the file does not have")
        << "amostra" << "Rascunho" << QStringList{"entCodigo", "x", "y", "z"}
        << QVariantList{"99999", 1.5, "abc", QByteArray("\x01\x02", 2)} << QStringList()
        << QStringList{"Tabela: Rascunho", "Empresa: 9999-9", "x: 1,5", "y: abc", "z: (2 bytes)"};
    // An entry of the companies' index changed: 01007's row under 01015's
    // key. A lookup through it would name 01015 Seguradora Norte.
    QTest::newRow("the company's index damaged")
        << "indice" << "RamosOperacao" << QStringList{"entCodigo", "mrfMesAno", "ramCodigo", "graCodigo"}
        << QVariantList{"01015", "2010-01-01", "14", "01"} << QStringList()
        << QStringList{"Tabela: RamosOperacao", "Empresa: 0101-5 - Seguradora Sul S.A.", "Mês: 01/2010",
                       "Ramo de Seguro: 14 - Compreensivo Residencial", "Grupo de Ramos: 01 - Patrimonial"};
    // Names from the shipped catalogue; the companies and their lines are only in the file.
    QTest::newRow("a file without its catalogue")
        << "sem catalogo" << "ValoresMovRamos" << ColunasMovRamos << MovRamos("2010-01-01", 990, 200.0)
        << QStringList() << QStringList{"Quadro 2 - Prêmio Ganho", "Empresa: 0543-2", "Mês: 01/2010",
                                        "Ramo de Seguro: 14", "Grupo de Ramos: 01 - Patrimonial",
                                        "Campo: Prêmios Emitidos", "Valor: 200,00"};
}

void TestNomesLinhas::linhas()
{
    QFETCH(QString, base);
    QFETCH(QString, tabela);
    QFETCH(QStringList, colunas);
    QFETCH(QVariantList, valores);
    QFETCH(QStringList, conhecidas);
    QFETCH(QStringList, linhas);
    const vek::test::Sandbox programa; // the shipped catalogue beside the program
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    QString arquivo = db.path();
    db.connection().close();
    if (base == "indice") {
        vek::test::TrocaBytes(arquivo, "sqlite_autoindex_Entidades_1", "010072010-01-01", "010152010-01-01");
    } else if (base == "sem catalogo") {
        arquivo = QDir(db.dir()).filePath("copia.mdb");
        sqlite3 *h = nullptr;
        sqlite3_open(QFile::encodeName(arquivo).constData(), &h);
        QCOMPARE(sqlite3_exec(h, "CREATE TABLE ValoresMovRamos (entCodigo TEXT, mrfMesAno DATE, ramCodigo TEXT, "
                                 "graCodigo TEXT, cmpID INTEGER, vdrValor REAL)",
                              nullptr, nullptr, nullptr),
                 SQLITE_OK);
        sqlite3_close(h);
    }
    const TNomesLinhas nomes(arquivo);
    QStringList obtidas;
    for (const TParteLinha &p : nomes.Partes(tabela, colunas, valores, conhecidas))
        obtidas << p.Linha();
    QCOMPARE(obtidas, linhas);
    if (conhecidas.isEmpty())
        QCOMPARE(nomes.Linhas(tabela, colunas, valores), linhas);
}

void TestNomesLinhas::conflitos_data()
{
    QTest::addColumn<vek::sql::RowConflict>("conflito");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("linhas");  // what every version holds alike
    QTest::addColumn<QStringList>("versoes"); // each: where it is read, then its own lines

    const auto versao = [](qint64 rowid, const QVariantList &valores, const QString &indice = {}, bool mostrada = false,
                           bool guardavel = true) {
        vek::sql::RowVersion v;
        v.rowid = rowid;
        v.values = valores;
        v.index = indice;
        v.shown = mostrada;
        v.keepable = guardavel;
        return v;
    };
    const auto conflito = [](vek::sql::RowConflict::Kind tipo, const QList<vek::sql::RowVersion> &versoes,
                             const QStringList &chave = {"mrfMesAno"}) {
        vek::sql::RowConflict c;
        c.kind = tipo;
        c.table = QStringLiteral("ValoresMovRamos");
        c.columns = ColunasMovRamos;
        c.keyColumns = chave;
        c.versions = versoes;
        return c;
    };
    const QString indice = QStringLiteral("sqlite_autoindex_ValoresMovRamos_1");
    const QStringList chave = {"entCodigo", "mrfMesAno", "ramCodigo", "graCodigo", "cmpID"};
    QTest::newRow("a month changed in the table's page")
        << conflito(vek::sql::RowConflict::Kind::KeyDiffers,
                    {versao(36, MovRamos("2010-05-01", 5996, 120.75)),
                     versao(36, MovRamos("2010-01-01", 5996, 120.75), indice, true)})
        << "Uma linha que a tabela e um índice guardam com chaves diferentes"
        << QStringList{"Quadro 6 - Sinistros Retidos", "Empresa: 0543-2 - Seguradora Amostra S.A.",
                       "Ramo de Seguro: 14 - Compreensivo Residencial", "Grupo de Ramos: 01 - Patrimonial",
                       "Campo: Cosseguro Aceito - Despesas com Sinistros", "Valor: 120,75"}
        << QStringList{"como está na tabela\nMês: 05/2010",
                       "como está num índice da tabela; mostrada nas janelas\nMês: 01/2010"};
    QTest::newRow("two rows under one key")
        << conflito(vek::sql::RowConflict::Kind::SameKey,
                    {versao(12, MovRamos("2010-01-01", 990, 200.0)), versao(90, MovRamos("2010-01-01", 990, 999.0), {}, true)},
                    chave)
        << "2 linhas sob uma chave que só admite uma" << LinhasMovRamos("01/2010", QString())
        << QStringList{"1ª linha sob esta chave\nValor: 200,00", "2ª linha sob esta chave; mostrada nas janelas\nValor: 999,00"};
    QTest::newRow("two rows alike under one key")
        << conflito(vek::sql::RowConflict::Kind::SameKey,
                    {versao(12, MovRamos("2010-01-01", 990, 200.0)), versao(90, MovRamos("2010-01-01", 990, 200.0))},
                    chave)
        << "2 linhas sob uma chave que só admite uma" << LinhasMovRamos("01/2010", "200,00")
        << QStringList{"1ª linha sob esta chave", "2ª linha sob esta chave"};
    // A month is its first day: another one shows; and two versions shown
    // alike that are stored otherwise (the same day written with a time) say
    // what is stored.
    QTest::newRow("a month written as another day")
        << conflito(vek::sql::RowConflict::Kind::KeyDiffers,
                    {versao(36, MovRamos("2010-01-01", 990, 200.0)),
                     versao(36, MovRamos("2010-01-02", 990, 200.0), indice, true)})
        << "Uma linha que a tabela e um índice guardam com chaves diferentes"
        << LinhasMovRamos(QString(), "200,00")
        << QStringList{"como está na tabela\nMês: 01/2010",
                       "como está num índice da tabela; mostrada nas janelas\nMês: 02/01/2010"};
    QTest::newRow("a month written with a time")
        << conflito(vek::sql::RowConflict::Kind::KeyDiffers,
                    {versao(36, MovRamos("2010-01-01", 990, 200.0)),
                     versao(36, MovRamos("2010-01-01 00:00:00", 990, 200.0), indice, true)})
        << "Uma linha que a tabela e um índice guardam com chaves diferentes"
        << LinhasMovRamos(QString(), "200,00")
        << QStringList{"como está na tabela\nMês: 01/2010 (gravado como 2010-01-01)",
                       "como está num índice da tabela; mostrada nas janelas\nMês: 01/2010 (gravado como 2010-01-01 "
                       "00:00:00)"};
    // Only the index names the row: its key, and why it cannot be kept.
    QTest::newRow("a row only an index names")
        << conflito(vek::sql::RowConflict::Kind::MissingRow,
                    {versao(77, QVariantList(6)), versao(77, MovRamos("2010-01-01", 990, QVariant()), indice, false, false)},
                    chave)
        << "Uma linha que um índice nomeia e a tabela não tem" << LinhasMovRamos("01/2010", QString())
        << QStringList{"a tabela não tem a linha: ela fica de fora",
                       "como está num índice da tabela; o resto da linha se perdeu, e ela não pode ser refeita"};
}

void TestNomesLinhas::conflitos()
{
    QFETCH(vek::sql::RowConflict, conflito);
    QFETCH(QString, titulo);
    QFETCH(QStringList, linhas);
    QFETCH(QStringList, versoes);
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    const TConflitoNomeado nomeado = NomeiaConflito(TNomesLinhas(db.path()), conflito);
    QCOMPARE(nomeado.Titulo, titulo);
    QCOMPARE(nomeado.Linhas, linhas);
    QStringList obtidas;
    for (const TConflitoNomeado::Versao &v : nomeado.Versoes)
        obtidas << (QStringList{v.Origem} + v.Linhas).join(QLatin1Char('\n'));
    QCOMPARE(obtidas, versoes);
}

QTEST_GUILESS_MAIN(TestNomesLinhas)
#include "tst_nomeslinhas.moc"
