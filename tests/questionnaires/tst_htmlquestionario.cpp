// The HTML print-outs of the questionnaires: whole files compared byte for
// byte with hand-written pages (tests/questionnaires/html) over fixture
// questionnaires of our own, file names, quarter labels, rewriting and
// failing, the viewer that stands in for a refusing desktop, and the report
// items of the main window on the sample company.

#include "app/Princ.h"
#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/report/Output.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Desktop.h"
#include "platform/ui/HtmlViewer.h"
#include "questionnaires/HtmlQuestionario.h"
#include "questionnaires/QuestoesInformatica.h"
#include "questionnaires/QuestoesRiscos.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/OpenedUrls.h"
#include "support/PdfText.h"
#include "support/Sandbox.h"
#include "support/TestDb.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTextBrowser>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <QtTest>

using vek::ui::MessageType;

namespace {

// Our own questionnaires in place of the reference ones: quarterly (1), the
// insurers' risks (5) and information technology (4), for market 2.
const char *const Fixture = R"SQL(
DELETE FROM TiposLinhaColuna; DELETE FROM LinhasTabelas; DELETE FROM ColunasTabelas;
DELETE FROM TabelasQuestoes; DELETE FROM OrdemQuestoes; DELETE FROM Periodicidade; DELETE FROM Questoes;
UPDATE Questionarios SET questnome = 'Trimestral' WHERE questid = 1;
UPDATE Questionarios SET questnome = 'Riscos' WHERE questid = 5;
UPDATE Questionarios SET questnome = 'Informática' WHERE questid = 4;
INSERT OR IGNORE INTO MesesReferencia (mrfMesAno) VALUES ('2010-01-01'), ('2010-02-01'), ('2010-07-01');
INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) VALUES
  ('12345', '2010-01-01', 'Nome Antigo'), ('12345', '2010-02-01', 'Seguradora Teste & Cia'),
  ('23456', '2010-07-01', 'Resseguros Exemplo');

INSERT INTO Questoes (qstid, questid, qstdescricao, qstiniciovigencia, qstfimvigencia, qstsimnao, qstsimdesabilita,
                      qstnaodesabilita, qstpulapagina) VALUES
  (901, 1, 'Grade D', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 'N'),
  (902, 1, 'Pergunta com Não', '2005-01-01', '2100-12-01', 'S', 'N', 'S', 'N'),
  (903, 1, 'Sem resposta', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (904, 1, 'Observações', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 'S'),
  (97, 1, 'Tributos', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 'N'),
  (905, 1, 'Fora de vigência', '2005-01-01', '2009-12-01', 'N', 'N', 'N', 'N'),
  (906, 1, 'Outro mercado', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 'N'),
  (17, 5, 'Organograma', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 'N'),
  (502, 5, 'Escolhas', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (501, 5, 'Tabela escolhida', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (50, 5, 'Nota', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (503, 5, 'Marque se não', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (19, 5, 'Duas tabelas', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (504, 5, 'Nenhuma aplica', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (71, 4, 'Primeira linha' || char(13, 10) || 'Segunda linha', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 'N'),
  (402, 4, 'Possui mainframe?', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (403, 4, 'Sem resposta', '2005-01-01', '2100-12-01', 'S', 'N', 'N', 'N'),
  (404, 4, 'Nova página', '2005-01-01', '2100-12-01', 'N', 'N', 'N', 's');
INSERT INTO OrdemQuestoes (ordid, qstid, mercodigo, ordordem) VALUES
  (9001, 901, 2, 1), (9002, 902, 2, 2), (9003, 903, 2, 3), (9004, 904, 2, 4), (9005, 97, 2, 5), (9006, 905, 2, 6),
  (9007, 906, 1, 1),
  (9101, 17, 2, 1), (9102, 502, 2, 2), (9103, 501, 2, 3), (9104, 50, 2, 4), (9105, 503, 2, 5), (9106, 19, 2, 6), (9107, 504, 2, 7),
  (9201, 71, 2, 1), (9202, 402, 2, 2), (9203, 403, 2, 3), (9204, 404, 2, 4);
INSERT INTO TabelasQuestoes (tqtid, qstid, tqtdescricao, tqttipo, TqtSimDescricao, TqtNaoDescricao, TqtSimDesabilita,
                             TqtNaoDesabilita) VALUES
  (9011, 901, 'D', 'Grid', '', '', '', ''), (9021, 902, 'T2', 'Grid', '', '', '', ''),
  (9031, 903, 'T3', 'Grid', '', '', '', ''), (9041, 904, 'Obs', 'Grid', '', '', '', ''),
  (9042, 904, 'Comentários', 'Memo', '', '', '', ''), (9701, 97, 'Tributos', 'Grid', '', '', '', ''),
  (9051, 905, 'T5', 'Grid', '', '', '', ''),
  (171, 17, 'Anexos', 'Anexo', '', '', '', ''),
  (5021, 502, '', 'RadioGroup', 'Escolha A', '', 'N', ''), (5022, 502, '', 'CheckBox', 'Marque B', '', 'N', ''),
  (5011, 501, '', 'Grid', '', '', 'S', ''), (5012, 501, '', 'Grid', 'Detalhe Sim', '', 'N', ''),
  (5013, 501, '', 'Grid', 'Outra', '', 'N', ''),
  (67, 50, 'Nota da tabela 67', 'Label', '', '', '', ''),
  (5031, 503, '', 'CheckBox', '', 'Motivo', '', 'N'),
  (191, 19, '', 'Grid', 'Quais?', 'Por que não?', 'N', ''), (192, 19, 'Segunda', 'Grid', '', '', 'N', ''),
  (5041, 504, 'X1', 'Grid', '', '', 'S', ''), (5042, 504, 'X2', 'Grid', '', '', 'S', ''),
  (7101, 71, 'Equipamentos', 'Grid', '', '', '', ''),
  (7102, 71, 'Rótulo um' || char(13, 10) || 'Rótulo dois', 'Label', '', '', '', ''),
  (7103, 71, 'Escolhas', 'CheckListBox', '', '', '', ''),
  (4021, 402, 'Grade', 'Grid', '', '', '', 'S'), (4022, 402, 'Memo', 'Memo', 'Detalhe', 'Explique', '', 'N'),
  (4031, 403, 'T', 'Grid', '', '', '', '');
INSERT INTO ColunasTabelas (ctaid, ctacoluna, tqtid, ctadescricao, qstid) VALUES
  (90111, 1, 9011, 'C1', 901), (90112, 2, 9011, 'C2', 901), (90211, 1, 9021, 'C', 902), (90311, 1, 9031, 'C', 903),
  (90411, 1, 9041, '', 904), (90421, 1, 9042, 'Texto', 904), (97011, 1, 9701, 'Tributo', 97),
  (97012, 2, 9701, 'Valor', 97), (90511, 1, 9051, 'C', 905),
  (1711, 1, 171, 'Arquivo', 17), (50211, 1, 5021, 'Resposta', 502), (50221, 1, 5022, 'Marcado', 502),
  (50111, 1, 5011, 'C0', 501), (50121, 1, 5012, 'C', 501), (50131, 1, 5013, 'C3', 501),
  (50311, 1, 5031, 'Marcado', 503), (1911, 1, 191, 'C1', 19), (1921, 1, 192, 'C2', 19),
  (50411, 1, 5041, 'D1', 504), (50421, 1, 5042, 'D2', 504),
  (71011, 1, 7101, 'Data', 71), (71012, 2, 7101, 'Valor', 71), (71013, 3, 7101, 'Outro', 71),
  (71031, 1, 7103, 'Escolha', 71), (40211, 1, 4021, 'C', 402), (40221, 1, 4022, '', 402), (40311, 1, 4031, 'C', 403);
INSERT INTO LinhasTabelas (ltaid, tqtid, ltalinha, ltadescricao, qstid) VALUES
  (90111, 9011, 1, 'A', 901), (90112, 9011, 2, 'B', 901), (90211, 9021, 1, 'L', 902), (90311, 9031, 1, 'L', 903),
  (90411, 9041, 1, 'Justificativa', 904), (90421, 9042, 1, '', 904), (97011, 9701, 1, 'Registro', 97),
  (90511, 9051, 1, 'L', 905),
  (1711, 171, 1, 'Empresa', 17), (50211, 5021, 1, 'Opção', 502), (50221, 5022, 1, 'Marca', 502),
  (50111, 5011, 1, 'L0', 501), (50121, 5012, 1, 'L', 501), (50131, 5013, 1, 'L3', 501),
  (50311, 5031, 1, 'Marca', 503), (1911, 191, 1, 'L1', 19), (1921, 192, 1, 'L2', 19),
  (50411, 5041, 1, 'M1', 504), (50421, 5042, 1, 'M2', 504),
  (71011, 7101, 1, 'Servidores', 71), (71031, 7103, 1, 'Item 2', 71), (40211, 4021, 1, 'L', 402),
  (40221, 4022, 1, '', 402), (40311, 4031, 1, 'L', 403);
INSERT INTO TiposLinhaColuna (tlcid, tlctipo, ltaid, ctaid, tqtid, qstId) VALUES
  (1, 'Número', 90111, 90111, 9011, 901), (2, 'Número', 90111, 90112, 9011, 901),
  (3, 'Número', 90112, 90111, 9011, 901), (4, 'Número', 90112, 90112, 9011, 901),
  (5, 'Número', 90211, 90211, 9021, 902), (6, 'Número', 90311, 90311, 9031, 903),
  (7, 'Texto', 90411, 90411, 9041, 904), (8, 'Texto', 90421, 90421, 9042, 904),
  (9, 'Texto', 97011, 97011, 9701, 97), (10, 'Texto', 97011, 97012, 9701, 97), (11, 'Número', 90511, 90511, 9051, 905),
  (21, 'Texto', 1711, 1711, 171, 17), (22, 'Texto', 50211, 50211, 5021, 502), (23, 'Texto', 50221, 50221, 5022, 502),
  (24, 'Número', 50111, 50111, 5011, 501), (25, 'Número', 50121, 50121, 5012, 501),
  (26, 'Número', 50131, 50131, 5013, 501), (27, 'Texto', 50311, 50311, 5031, 503),
  (28, 'Texto', 1911, 1911, 191, 19), (29, 'Texto', 1921, 1921, 192, 19),
  (40, 'Número', 50411, 50411, 5041, 504), (41, 'Número', 50421, 50421, 5042, 504),
  (31, 'Data', 71011, 71011, 7101, 71), (32, 'Moeda', 71011, 71012, 7101, 71), (33, 'Texto', 71031, 71031, 7103, 71),
  (34, 'Número', 40211, 40211, 4021, 402), (35, 'Texto', 40221, 40221, 4022, 402),
  (36, 'Número', 40311, 40311, 4031, 403);

INSERT INTO Respostas (resid, entcodigo, mrfmesano, qstid, tqtid, resvalor, ctaid, ltaid, nlinha, ncoluna) VALUES
  (1, '12345', '2010-02-01', 901, 9011, '10', 90111, 90111, NULL, NULL),
  (2, '12345', '2010-02-01', 901, 9011, '20', 90111, 90112, NULL, NULL),
  (3, '12345', '2010-02-01', 901, 9011, 'x' || char(13, 10) || 'y', 90112, 90112, NULL, NULL),
  (4, '12345', '2010-02-01', 904, 9042, '<b>&' || char(13, 10) || 'segunda é ' || char(937), 90421, 90421, NULL, NULL),
  (5, '12345', '2010-02-01', 97, 9701, 'IR', 97011, 97011, 1, 1),
  (6, '12345', '2010-02-01', 97, 9701, '100', 97012, 97011, 1, 2),
  (7, '12345', '2010-02-01', 97, 9701, 'CSLL', 97011, 97011, 2, 1),
  (8, '12345', '2010-02-01', 902, 9021, '7', 90211, 90211, NULL, NULL),
  (1, '23456', '2010-07-01', 502, 5021, '1', 50211, 50211, NULL, NULL),
  (2, '23456', '2010-07-01', 502, 5022, '1', 50221, 50221, NULL, NULL),
  (3, '23456', '2010-07-01', 501, 5012, '5', 50121, 50121, NULL, NULL),
  (4, '23456', '2010-07-01', 503, 5031, '0', 50311, 50311, NULL, NULL),
  (5, '23456', '2010-07-01', 19, 191, 'a', 1911, 1911, NULL, NULL),
  (6, '23456', '2010-07-01', 19, 192, 'b', 1921, 1921, NULL, NULL),
  (7, '23456', '2010-07-01', 504, 5041, '1', 50411, 50411, NULL, NULL),
  (8, '23456', '2010-07-01', 504, 5042, '2', 50421, 50421, NULL, NULL),
  (1, '12345', '2009-12-01', 71, 7101, '31122009', 71011, 71011, NULL, NULL),
  (2, '12345', '2009-12-01', 71, 7101, '1234,5', 71012, 71011, NULL, NULL),
  (3, '12345', '2009-12-01', 71, 7101, 'zzz', 71013, 71011, NULL, NULL),
  (4, '12345', '2009-12-01', 71, 7103, '2', 71031, 71031, NULL, NULL),
  (5, '12345', '2009-12-01', 402, 4022, 'linha 1' || char(13, 10) || 'linha 2 & fim', 40221, 40221, NULL, NULL);
INSERT INTO RespostasSimNao (entcodigo, mrfmesano, qstid, RsnSimNao) VALUES
  ('12345', '2010-02-01', 902, 'N'),
  ('23456', '2010-07-01', 502, 'S'), ('23456', '2010-07-01', 501, 'S'), ('23456', '2010-07-01', 503, 'N'),
  ('23456', '2010-07-01', 19, 'N'), ('23456', '2010-07-01', 504, 'S'),
  ('12345', '2009-12-01', 402, 'N');
)SQL";

// A file that cannot be opened reads as an empty array, the same as an empty file, so callers that
// need it to exist check that themselves. It is opened without text mode: on Windows that mode
// would turn CR LF into LF and hide a difference in line ends.
QByteArray Conteudo(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The reference page has the same name as the print-out it is compared with. A mistyped name gives
// an empty array, which arquivos() rejects before it compares anything.
QByteArray Esperado(const QString &nome)
{
    return Conteudo(QDir(vek::test::testsDir()).filePath(QStringLiteral("questionnaires/html/") + nome));
}

// The first line that differs, for a readable failure.
QString PrimeiraDiferenca(const QByteArray &obtido, const QByteArray &esperado)
{
    // The split is on LF alone, so a CR stays at the end of its line and shows up in the message
    // as %0D.
    const QList<QByteArray> a = obtido.split('\n'), b = esperado.split('\n');
    // value(i) gives an empty array past the end of a list, so the shorter page reads as blank
    // lines and the first extra line with text is the one reported.
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QByteArray x = a.value(i), y = b.value(i);
        // Bytes outside plain ASCII are shown percent-encoded, so a Windows-1252 é appears as %E9
        // instead of depending on the console. Both texts go into one arg() call because it fills
        // %2 and %3 in a single pass; chained calls would take an escape such as %27 in the first
        // text for another place marker.
        if (x != y)
            return QStringLiteral("line %1:\n got      %2\n expected %3")
                .arg(i + 1)
                .arg(QString::fromLatin1(x.toPercentEncoding(" <>/=\"!&;:-_.,()?")),
                     QString::fromLatin1(y.toPercentEncoding(" <>/=\"!&;:-_.,()?")));
    }
    return {};
}

// The print function returns only the file's path, so a viewer it opened has to be looked up among
// the application's windows. Hidden windows are listed too, which is why the caller still checks
// isVisible().
QList<vek::ui::HtmlViewer *> Visualizadores()
{
    QList<vek::ui::HtmlViewer *> r;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *v = dynamic_cast<vek::ui::HtmlViewer *>(w))
            r << v;
    return r;
}

// The data rows fill this struct by position, so the order of the fields matters: mercado and
// questionario are both int, and swapping them would still compile. In {Trimestral, "12345", 2, 1,
// ...} the market is 2 and the questionnaire 1. QTest stores it as a column value, so it must stay
// default-constructible and copyable.
struct Chamada {
    TModeloHtml modelo;
    QString empresa;
    int mercado, questionario;
    QDate mes;
};

// One call builds the page, writes the file and offers it to the desktop, so a test must install
// its URL hook or clear the recorded URLs before calling this, not after.
QString Gera(vek::test::TestDb &db, const Chamada &c)
{
    return GeraHtmlQuestionario(db.connection(), c.modelo, c.empresa, c.mercado, c.questionario, c.mes);
}

// Several tests share this call because the fixture's money answer, '1234,5' in column 71012,
// belongs to it; they change that answer to make a print fail or differ.
const Chamada Informatica{TModeloHtml::Informatica, QStringLiteral("12345"), 2, QuestionarioInformatica,
                          QDate(2009, 12, 1)};

} // namespace

// QTest runs the private slots in the order declared and feeds each one from the slot of the same
// name ending in _data, if there is one. Databases are created per test, but the URL hook, the
// open viewers, the shared printer and the global data modules outlive a test, so a test that
// touches them has to put them back or clear them.
class TestHtmlQuestionario : public QObject {
    Q_OBJECT
private slots:
    void arquivos_data();
    void arquivos();
    void nomes_data();
    void nomes();
    void trimestres_data();
    void trimestres();
    void legendaEChamadasIguais();
    void regravaEFalhaMantemAnterior();
    void visualizadorQuandoODesktopRecusa();
    void visualizadorLegivel_data();
    void visualizadorLegivel();
    void linhasVazias_data();
    void linhasVazias();
    void visualizadorImprimeComoNavegador_data();
    void visualizadorImprimeComoNavegador();
    void itensDoMenu();
    void itensSemModulos_data();
    void itensSemModulos();
};

// Each file name serves twice: as the name the program must choose and as the name of the
// reference page. It is made of company, questionnaire code, month with year, and market: 12345,
// qt, 022010, 2.
void TestHtmlQuestionario::arquivos_data()
{
    QTest::addColumn<Chamada>("chamada");
    QTest::addColumn<QString>("arquivo");
    // The fixture surrounds this call with cases to leave out or treat specially: question 905
    // ended in December 2009, and 906 is ordered for market 1 only. Question 97 has one defined
    // line but answers numbered 1 and 2 in nlinha, and the answer to 904 holds markup characters,
    // a line break and an omega (char 937), which Windows-1252 lacks.
    QTest::newRow("quarterly, February 2010") << Chamada{TModeloHtml::Trimestral, "12345", 2, 1, QDate(2010, 2, 1)}
                                              << "12345qt_022010_2.html";
    // Here the yes/no answers meet tables that an answer can switch off. Question 501 was answered
    // S: table 5011 has S in TqtSimDesabilita while 5012 and 5013 have N. In question 504 both
    // tables have S.
    QTest::newRow("insurers' risks, July 2010") << Chamada{TModeloHtml::Riscos, "23456", 2, 5, QDate(2010, 7, 1)}
                                                << "23456qr_072010_2.html";
    // The December answers hold raw values, such as 31122009 for a date and 1234,5 for money, so
    // this row also covers formatting by the cell's type.
    QTest::newRow("information technology, December 2009") << Informatica << "12345qi_122009_2.html";
}

// The whole page, byte for byte, written beside the program and handed to the desktop.
void TestHtmlQuestionario::arquivos()
{
    QFETCH(Chamada, chamada);
    QFETCH(QString, arquivo);
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    // The SQL holds accented text, including the cell types such as Número, and the source is
    // UTF-8. Decoded as Latin-1, those words would no longer match what the program looks for.
    db.exec(QString::fromUtf8(Fixture));
    // The record of opened URLs is shared by the whole process; without clearing it, the exact
    // comparison below would also see pages from earlier rows.
    vek::test::clearOpenedUrls();

    const QString caminho = Gera(db, chamada);
    QCOMPARE(caminho, vek::system::filesDirectory() + arquivo);
    const QByteArray obtido = Conteudo(caminho), esperado = Esperado(arquivo);
    QVERIFY(!esperado.isEmpty());
    QVERIFY2(obtido == esperado, qPrintable(PrimeiraDiferenca(obtido, esperado)));
    // Comparing the whole list proves that the page was handed over exactly once, and as a local
    // file URL.
    QCOMPARE(vek::test::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(caminho)});
    // Windows-1252 without a mark: "é" is one byte.
    QVERIFY(obtido.startsWith("<html> "));
    // The byte looked for is á, E1 in Windows-1252, where UTF-8 would have C3 A1. The hex escape
    // ends before the r because r is not a hex digit; a following letter from a to f would have
    // been taken into it.
    QVERIFY(obtido.contains("Question\xE1rio"));
}

// The code in the name depends on the questionnaire as well as the model. The risk writer alone
// gives qr for questionnaire 5, qp for 3, qt for 1 and Quest for 9.
void TestHtmlQuestionario::nomes_data()
{
    QTest::addColumn<Chamada>("chamada");
    QTest::addColumn<QString>("nome");
    QTest::newRow("quarterly") << Chamada{TModeloHtml::Trimestral, "12345", 2, 1, QDate(2009, 10, 1)}
                               << "12345qt_102009_2.html";
    QTest::newRow("insurers' risks") << Chamada{TModeloHtml::Riscos, "23456", 2, 5, QDate(2010, 7, 1)}
                                     << "23456qr_072010_2.html";
    QTest::newRow("pension risks") << Chamada{TModeloHtml::Riscos, "12345", 1, 3, QDate(2010, 4, 1)}
                                   << "12345qp_042010_1.html";
    QTest::newRow("quarterly by the risk writer") << Chamada{TModeloHtml::Riscos, "12345", 1, 1, QDate(2010, 4, 1)}
                                                  << "12345qt_042010_1.html";
    // Questionnaire 9 has no code of its own, so the name falls back to Quest instead of failing.
    QTest::newRow("any other by the risk writer") << Chamada{TModeloHtml::Riscos, "12345", 6, 9, QDate(2010, 4, 1)}
                                                  << "12345Quest_042010_6.html";
    // The company is text, not a number: 01234 must keep its leading zero in the file name.
    QTest::newRow("information technology") << Chamada{TModeloHtml::Informatica, "01234", 2, 4, QDate(2005, 12, 1)}
                                            << "01234qi_122005_2.html";
}

// The name depends on the call alone, so neither a database nor a folder is needed here, and the
// rows may use companies and markets the fixture does not have.
void TestHtmlQuestionario::nomes()
{
    QFETCH(Chamada, chamada);
    QFETCH(QString, nome);
    // The argument order differs from the fields of Chamada: the questionnaire comes before the
    // month, and the market last. Passing the struct's fields in their own order would put the
    // market where the questionnaire belongs.
    QCOMPARE(NomeArquivoHtmlQuestionario(chamada.modelo, chamada.empresa, chamada.questionario, chamada.mes,
                                         chamada.mercado),
             nome);
}

// The label names the quarter that has just ended, not the one the month lies in. April 2010 gives
// the first quarter of 2010, while January and February 2010 give the fourth quarter of 2009, so
// the year goes back by one there.
void TestHtmlQuestionario::trimestres_data()
{
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("rotulo");
    QTest::addColumn<int>("ano");
    QTest::newRow("January") << QDate(2010, 1, 1) << "4º Trimestre" << 2009;
    QTest::newRow("February") << QDate(2010, 2, 1) << "4º Trimestre" << 2009;
    QTest::newRow("April") << QDate(2010, 4, 1) << "1º Trimestre" << 2010;
    // May has no quarter to report: the label is empty and the year stays that of the month, as it
    // does for December.
    QTest::newRow("May") << QDate(2010, 5, 1) << "" << 2010;
    QTest::newRow("August") << QDate(2010, 8, 1) << "2º Trimestre" << 2010;
    QTest::newRow("October") << QDate(2010, 10, 1) << "3º Trimestre" << 2010;
    QTest::newRow("December") << QDate(2010, 12, 1) << "" << 2010;
}

void TestHtmlQuestionario::trimestres()
{
    QFETCH(QDate, mes);
    QFETCH(QString, rotulo);
    QFETCH(int, ano);
    // Label and year come from one call and must be used together; the label of January 2010 with
    // the month's own year would name a quarter that had not yet happened.
    const TTrimestreHtml t = TrimestreHtml(mes);
    QCOMPARE(t.Rotulo, rotulo);
    QCOMPARE(t.Ano, ano);
}

// The legend belongs to questionnaire 5 only; a print-out never depends on the one before it.
void TestHtmlQuestionario::legendaEChamadasIguais()
{
    // There is no sandbox here because the test asks only for the lines of the page, not for a
    // file.
    vek::test::TestDb db;
    db.exec(QString::fromUtf8(Fixture));
    const QStringList primeira =
        LinhasHtmlQuestionario(db.connection(), TModeloHtml::Riscos, "23456", 2, 5, QDate(2010, 7, 1));
    QVERIFY(primeira.join('\n').contains("Legenda"));
    // The same call twice must give equal lines. Anything kept from the first run, such as a
    // counter or the legend being marked as printed, would show as a difference.
    QCOMPARE(LinhasHtmlQuestionario(db.connection(), TModeloHtml::Riscos, "23456", 2, 5, QDate(2010, 7, 1)), primeira);

    // Questionnaire 3 goes through the same risk writer straight after 5, the order in which a
    // legend left over from the previous print would appear.
    const QStringList previdencia =
        LinhasHtmlQuestionario(db.connection(), TModeloHtml::Riscos, "23456", 2, 3, QDate(2010, 4, 1));
    QVERIFY(!previdencia.join('\n').contains("Legenda"));
    // The catalogue's name holds the word already: it is printed once.
    QCOMPARE(previdencia.value(0), QStringLiteral("<html> <head>  <title> Questionário de Riscos (Previdência) - "
                                                  "Referência : 01/04/2010</title> </head>"));
    // The reference month is written in two ways: the title in the head has the full date,
    // 01/04/2010, while this heading has the month's name, abril/2010. Both come from the same
    // QDate.
    QCOMPARE(previdencia.value(6), QStringLiteral("<td><FONT SIZE=\"4\"> <CENTER><b>Questionário de "
                                                  "Riscos (Previdência) - abril/2010</b></CENTER></td><BR><BR>"));
    QCOMPARE(previdencia.size(), 9); // the head and the end: questionnaire 3 has no questions here
}

// A second print replaces the file; one that fails halfway leaves the earlier one.
void TestHtmlQuestionario::regravaEFalhaMantemAnterior()
{
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    db.exec(QString::fromUtf8(Fixture));
    const QString caminho = Gera(db, Informatica);
    const QByteArray primeira = Conteudo(caminho);
    // The stored 1234,5 is printed with a thousands point and two decimals. Seeing it here shows
    // that the later change to this column does reach the page.
    QVERIFY(primeira.contains("1.234,50"));

    // Column 71012 is typed Moeda, so its text has to be converted to a number and abc cannot be.
    // The page's heading and the date column come before it, so the failure happens with the page
    // partly built.
    db.exec(QStringLiteral("UPDATE Respostas SET resvalor = 'abc' WHERE ctaid = 71012"));
    vek::test::clearOpenedUrls();
    QVERIFY_THROWS_EXCEPTION(vek::ConvertError, Gera(db, Informatica));
    // The first page must survive byte for byte, which would fail if the file were emptied or
    // written to before the whole page could be built.
    QCOMPARE(Conteudo(caminho), primeira);
    QVERIFY(vek::test::openedUrls().isEmpty());
    // Hidden files are counted too, so a temporary file left behind by the failed print would make
    // this more than one.
    QCOMPARE(QDir(vek::system::filesDirectory()).entryList(QDir::Files | QDir::Hidden).filter("qi_").size(), 1);

    // The third decimal must be rounded away: 98765,432 becomes 98.765,43.
    db.exec(QStringLiteral("UPDATE Respostas SET resvalor = '98765,432' WHERE ctaid = 71012"));
    // The same call gives the same path, so the new page replaces the old one instead of getting a
    // numbered name.
    QCOMPARE(Gera(db, Informatica), caminho);
    const QByteArray segunda = Conteudo(caminho);
    QVERIFY(segunda.contains("<td>98.765,43<BR></td>"));
    QVERIFY(!segunda.contains("1.234,50"));
}

// A false result from the URL hook stands for a desktop that will not open the page. The print
// must still succeed and return its path, with the page shown in the program's own window.
void TestHtmlQuestionario::visualizadorQuandoODesktopRecusa()
{
    vek::test::Sandbox sandbox;
    vek::test::TestDb db;
    db.exec(QString::fromUtf8(Fixture));
    QString entregue;
    // Setting a hook returns the one it replaces. This lambda refers to the local variable
    // entregue, so it must not stay installed once the function has ended.
    auto anterior = vek::ui::setOpenUrlHook([&entregue](const QUrl &url) {
        entregue = url.toLocalFile();
        return false;
    });
    const QString caminho = Gera(db, Informatica);
    // The old hook goes back right after the print and before the first check, because a failing
    // QCOMPARE returns from the function at once.
    vek::ui::setOpenUrlHook(anterior);
    QCOMPARE(entregue, caminho);

    const QList<vek::ui::HtmlViewer *> janelas = Visualizadores();
    // Exactly one window also means that no viewer is left from an earlier test.
    QCOMPARE(janelas.size(), 1);
    vek::ui::HtmlViewer *v = janelas.first();
    QVERIFY(v->isVisible());
    QCOMPARE(v->windowTitle(), QStringLiteral("12345qi_122009_2.html"));
    // Questions are numbered by their place in the page, not by their id: 402 is second in the
    // order and is printed as question 2. The text comes from the rendered document, so an
    // ampersand is read here as a plain character.
    const QString texto = v->browser()->toPlainText();
    QVERIFY2(texto.contains("Questão : 2 - Possui mainframe?"), qPrintable(texto));
    QVERIFY(texto.contains("linha 2 & fim"));

    // Without a printer, "Imprimir" writes the page into the PDF file the
    // user names, proposed under the page's name (its company and month).
    const QString pdf = sandbox.path("pagina.pdf");
    {
        vek::test::DialogScript script;
        // The answer must be in the script before the click: the click opens the file dialog and
        // returns only when that dialog is closed.
        script.saveFile(pdf);
        // The button is found by its object name, so renaming it in the viewer makes findChild
        // return null here.
        v->findChild<QPushButton *>("btnImprimir")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
        // start is what the dialog proposed when it opened: the page's own name with the suffix
        // changed from html to pdf.
        QVERIFY2(script.shown().value(0).start.endsWith("/12345qi_122009_2.pdf"), qPrintable(script.shown().value(0).start));
    }
    QVERIFY(Conteudo(pdf).startsWith("%PDF"));
    v->close();
    // Closing the viewer only schedules its deletion, and no event loop runs here to carry it out.
    // Delivering the DeferredDelete events by hand removes the window now, so later tests that
    // expect a single viewer do not find this one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(Visualizadores().isEmpty());
}

namespace {

// How many tables hold the deepest table of the frame.
int Aninhamento(QTextFrame *quadro)
{
    int r = 0;
    // One is added only when both the frame and its child are tables. A table directly in the root
    // frame therefore counts 0, and a table inside one of its cells gives 1. Frames that are not
    // tables are still searched but add nothing themselves.
    for (QTextFrame *f : quadro->childFrames())
        r = std::max(r, Aninhamento(f) + (qobject_cast<QTextTable *>(quadro) && qobject_cast<QTextTable *>(f) ? 1 : 0));
    return r;
}

} // namespace

// Three rows read the reference pages from the test folder and leave pagina empty; the last gives
// its own markup and leaves arquivo empty. The nesting of 0 expected for the reference pages means
// that no question ends up inside the table of the one before it.
void TestHtmlQuestionario::visualizadorLegivel_data()
{
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QByteArray>("pagina"); // written to a file when given
    QTest::addColumn<int>("aninhamento");
    QTest::addColumn<QStringList>("foraDeTabela");
    QTest::addColumn<QStringList>("emTabela"); // each in a table of the page itself, not of another table
    QTest::addColumn<QStringList>("textos");
    // Question 5 of this page is question 97, and CSLL is its second numbered row, so finding it
    // in a top-level table shows that the repeated rows stay in the question's table.
    QTest::newRow("quarterly") << "12345qt_022010_2.html" << QByteArray() << 0
                               << QStringList{"Empresa : 12345", "Questionário Trimestral - 4º Trimestre", "Texto"}
                               << QStringList{"Questão : 1", "Questão : 4", "Obs", "segunda", "Questão : 5", "CSLL"}
                               << QStringList{};
    // Rich text in Qt has no form controls, so the viewer must turn a ticked box into the
    // character ☒ and, as the last row shows, an unticked one into ☐. Question 7 is 504, whose
    // tables are both marked as switched off by its yes; M2, a line of the second one, is still
    // expected on the page.
    QTest::newRow("risks") << "23456qr_072010_2.html" << QByteArray() << 0
                           << QStringList{"Empresa : 23456", "Marque B", "Nota da tabela 67"}
                           << QStringList{"Legenda", "Questão : 1", "Questão : 3", "Questão : 7", "M2"}
                           << QStringList{QString::fromUtf8("☒ Marque B")};
    // Question 4 is 404, which has no tables or answers in the fixture, yet its heading must still
    // stand in a table.
    QTest::newRow("information technology") << "12345qi_122009_2.html" << QByteArray() << 0
                                            << QStringList{"Empresa : 12345", "Rótulo um"}
                                            << QStringList{"Questão : 1", "Servidores", "Item 2", "Questão : 2",
                                                           "linha 2 & fim", "Questão : 4"}
                                            << QStringList{};
    // A table inside a cell stays there; an unticked box, a table left open.
    QTest::newRow("own markup")
        << QString() << QByteArray("<table><tr><td>fora<table><tr><td>dentro</td></tr></table></td></tr></table>"
                                   "<input type=checkbox name=x>caixa<table><tr><td>aberta")
        << 1 << QStringList{"caixa"} << QStringList{"fora", "aberta"} << QStringList{QString::fromUtf8("☐ caixa")};
}

// The program's own viewer lays the print-outs out as a browser does: each
// question's table stands at full width, the headings outside any table, the
// risk print-out's ticks visible.
void TestHtmlQuestionario::visualizadorLegivel()
{
    QFETCH(QString, arquivo);
    QFETCH(QByteArray, pagina);
    QFETCH(int, aninhamento);
    QFETCH(QStringList, foraDeTabela);
    QFETCH(QStringList, emTabela);
    QFETCH(QStringList, textos);
    vek::test::Sandbox sandbox;
    // For the row with its own markup arquivo is empty and this is only the folder's path; it is
    // replaced just below, before anything reads it.
    QString caminho = QDir(vek::test::testsDir()).filePath(QStringLiteral("questionnaires/html/") + arquivo);
    if (!pagina.isEmpty()) {
        caminho = sandbox.path("pagina.html");
        // The file object lives only inside this block. Leaving the block closes it and flushes
        // the markup to disk, which has to happen before the page is read below.
        QFile f(caminho);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(pagina);
    }
    const QByteArray antes = Conteudo(caminho);
    // The viewer is built directly and never shown, so neither a print nor the desktop is involved
    // and it is destroyed when the function ends.
    vek::ui::HtmlViewer v(caminho);
    QTextDocument *doc = v.browser()->document();
    QCOMPARE(Aninhamento(doc->rootFrame()), aninhamento);
    for (const QString &t : foraDeTabela) {
        // find() stops at the first match, so each text must first occur in the place it is meant
        // to check.
        const QTextCursor c = doc->find(t);
        // A cursor that found nothing also has no current table, so without this check a text
        // missing from the page would pass as standing outside any table.
        QVERIFY2(!c.isNull(), qPrintable(t));
        QVERIFY2(!c.currentTable(), qPrintable(t));
    }
    for (const QString &t : emTabela) {
        const QTextCursor c = doc->find(t);
        QVERIFY2(!c.isNull(), qPrintable(t));
        // currentTable() gives the innermost table around the text. Its parent being the root
        // frame rules out a table nested in another one; in the last row, dentro would fail this
        // and is not listed.
        QVERIFY2(c.currentTable() && c.currentTable()->parentFrame() == doc->rootFrame(), qPrintable(t));
    }
    const QString texto = doc->toPlainText();
    for (const QString &t : textos)
        QVERIFY2(texto.contains(t), qPrintable(texto));
    // The changes made for display must stay in memory: the file on disk is the print-out itself
    // and has to remain byte for byte as it was.
    QCOMPARE(Conteudo(caminho), antes);
}

void TestHtmlQuestionario::linhasVazias_data()
{
    QTest::addColumn<QString>("pagina");
    QTest::addColumn<QString>("legivel");
    // A row goes when its cells hold only plain blanks or empty formatting. Here the second row
    // has a space and an empty cell, the third a font tag around a space; only the row with a is
    // left.
    QTest::newRow("empty rows go") << "<table border=1><tr><td>a</td></tr><tr><td> </td><td></td></tr>"
                                      "<tr><td><font size=1> </font></td></tr></table>"
                                   << "<table border=1><tr><td>a</td></tr></table>";
    // A no-break space, an input field and an image each count as content although none of them is
    // ordinary text, so the page must come back unchanged.
    QTest::newRow("a blank, a field, a picture stay")
        << "<table><tr><td>&nbsp;</td></tr><tr><td><input type=text></td></tr><tr><td><img src=x.png></td></tr></table>"
        << "<table><tr><td>&nbsp;</td></tr><tr><td><input type=text></td></tr><tr><td><img src=x.png></td></tr></table>";
    // Two rules act together. A new row closes the cell and row still open before it, so x gets
    // its missing end tags. The inner table loses its empty row and is then nothing itself, which
    // leaves the outer row empty, and it goes too.
    QTest::newRow("a row left open, an empty table inside a cell")
        << "<table><tr><td>x<tr><td><table><tr><td></td></tr></table></td></tr></table>"
        << "<table><tr><td>x</td></tr></table>";
    // Text directly in a row, outside any cell, is moved in front of the table, as browsers do.
    // Only after that is the row empty and can be dropped, so the text must be moved out first or
    // it would be lost with the row.
    QTest::newRow("text moved out of the table before an empty row")
        << "<table><tr>antes<td></td></tr></table>" << "antes<table></table>";
}

// A row whose cells hold nothing is left out, as a browser draws none.
void TestHtmlQuestionario::linhasVazias()
{
    QFETCH(QString, pagina);
    QFETCH(QString, legivel);
    // The function maps one string to another, so the whole result is compared, including the end
    // tags it supplied.
    QCOMPARE(vek::ui::legibleHtml(pagina), legivel);
}

// Both rows use the sample company 05432, whose pages are long enough to break across sheets of
// paper.
void TestHtmlQuestionario::visualizadorImprimeComoNavegador_data()
{
    QTest::addColumn<Chamada>("chamada");
    QTest::newRow("trimestral") << Chamada{TModeloHtml::Trimestral, "05432", 2, QuestionarioTrimestral, QDate(2010, 2, 1)};
    QTest::newRow("informática") << Chamada{TModeloHtml::Informatica, "05432", 2, QuestionarioInformatica, QDate(2009, 12, 1)};
}

// The sample's questionnaires printed from the program's own viewer: every
// page holds something besides its number, no page ends on a caption (a
// line ending in a colon) whose table is on the next, and the bordered rows
// a browser hides are not drawn.
void TestHtmlQuestionario::visualizadorImprimeComoNavegador()
{
    QFETCH(Chamada, chamada);
    vek::test::Sandbox sandbox;
    // The small fixture is not loaded here: the checks on page breaks need the sample's longer
    // questionnaires.
    vek::test::TestDb db(vek::test::TestDb::WithSample);
    // Refusing the URL is what makes the print open the program's own viewer.
    auto anterior = vek::ui::setOpenUrlHook([](const QUrl &) { return false; });
    // A failing check returns from the function early, so the hook is restored by a scope guard
    // and not by a line at the end.
    const auto repoe = qScopeGuard([&anterior] { vek::ui::setOpenUrlHook(anterior); });
    Gera(db, chamada);
    const QList<vek::ui::HtmlViewer *> janelas = Visualizadores();
    QCOMPARE(janelas.size(), 1);
    // The test takes ownership so that the window goes away even when a check fails. It must not
    // be closed as well, since closing a viewer makes it delete itself.
    std::unique_ptr<vek::ui::HtmlViewer> v(janelas.first());

    QTextDocument *doc = v->browser()->document();
    // Every block of the document is visited, and each one that lies in a table has its whole row
    // checked. A row with several blocks is checked more than once, which costs time but does not
    // change the result.
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        const QTextTable *tabela = QTextCursor(b).currentTable();
        if (!tabela)
            continue;
        const int linha = tabela->cellAt(b.position()).row();
        QString texto;
        // The text of all cells in the row is joined because a single empty cell is allowed; only
        // a row with nothing in any cell counts as empty.
        for (int c = 0; c < tabela->columns(); ++c) {
            const QTextTableCell celula = tabela->cellAt(linha, c);
            // The cell's text is read by selecting from its first to its last cursor position;
            // KeepAnchor is what makes the move a selection instead of a jump.
            QTextCursor cursor = celula.firstCursorPosition();
            cursor.setPosition(celula.lastCursorPosition().position(), QTextCursor::KeepAnchor);
            texto += cursor.selectedText();
        }
        // An empty row has no text to identify it, so the message quotes the 60 characters before
        // it.
        QVERIFY2(!texto.trimmed().isEmpty(), qPrintable(QStringLiteral("linha vazia na tabela perto de \"%1\"")
                                                            .arg(doc->toPlainText().mid(b.position() - 60, 60))));
    }

    const QString pdf = sandbox.path("trimestral.pdf");
    // The report printer is shared by the program. Its file name is cleared before the format is
    // set, because clearing the name puts a QPrinter back to its native format; in the other order
    // the PDF setting would be lost. With PDF output and no name, the print has to ask for a file.
    vek::report::currentPrinter().setOutputFileName(QString());
    vek::report::currentPrinter().setOutputFormat(QPrinter::PdfFormat);
    {
        vek::test::DialogScript script;
        script.saveFile(pdf);
        v->findChild<QPushButton *>("btnImprimir")->click();
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    // Clearing the name again returns the shared printer to native output, so that later tests do
    // not go on printing into this file.
    vek::report::currentPrinter().setOutputFileName(QString());
    // The extracted text has a form feed between pages. One after the last page gives an extra
    // empty entry, which is removed below so that it is not taken for a blank page.
    QStringList paginas = vek::test::pdfText(pdf).split('\f');
    if (paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    // With a single page there would be no page break to check, and the test would pass without
    // having tested one.
    QVERIFY(paginas.size() >= 2);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // The page number is removed so that a page holding nothing else counts as empty: a page
        // with just 3 becomes blank and fails. The digits must follow white space or the start of
        // the text, so digits joined to a word are kept.
        const QString semNumero = QString(paginas.at(i)).remove(QRegularExpression(QStringLiteral("(^|\\s)\\d+\\s*$")));
        QVERIFY2(!semNumero.trimmed().isEmpty(), qPrintable(QStringLiteral("página %1 de %2 vazia").arg(i + 1).arg(paginas.size())));
        // The last page is exempt, as no table can follow it on a next page. On the others, a
        // colon at the end means that the caption was separated from its table.
        QVERIFY2(i + 1 == paginas.size() || !semNumero.trimmed().endsWith(QLatin1Char(':')),
                 qPrintable(QStringLiteral("a página %1 termina numa legenda:\n%2").arg(i + 1).arg(semNumero.right(300))));
        // Numbering starts at 1 and must follow the order of the pages, so the page at index 1
        // ends in 2.
        QVERIFY2(paginas.at(i).trimmed().endsWith(QString::number(i + 1)), qPrintable(paginas.at(i)));
    }
}

// The report items on the sample company: each prints in its own months and
// says why in the others.
void TestHtmlQuestionario::itensDoMenu()
{
    // The pension questionnaire is printed in April: the sample company gets that month.
    auto fx = vek::test::MainWindowFixture::withSample(
        std::function<void(vek::test::TestDb &)>([](vek::test::TestDb &db) {
            db.exec(QStringLiteral("INSERT OR IGNORE INTO MesesReferencia (mrfMesAno) VALUES ('2010-04-01');"
                                   "INSERT INTO Entidades (entCodigo, mrfMesAno, entNome) "
                                   "VALUES ('05432', '2010-04-01', 'Seguradora Amostra S.A.')"));
        }),
        QDate(2010, 2, 1));
    // The three modules are created after the window and so are destroyed before it. They exist
    // through the whole loop here, while itensSemModulos() runs the same kind of commands with
    // none.
    TDMQuestionarioTrimestral trimestral;
    TdmQuestionarioRiscos riscos;
    TDMQuestionarioInformatica informatica;
    TfrmPrinc &principal = fx->principal();
    const QString pasta = vek::system::filesDirectory();

    // Each item has a month in which it prints and one in which it must refuse, with the exact
    // text of the refusal.
    struct Item {
        const char *comando;
        QDate mes;
        const char *arquivo;
        QDate mesRecusado;
        QString recusa;
    };
    // The command strings go unchanged to ExecutaComando, so they must keep the spelling of the
    // window's own items. The quarterly item refuses January 2010 although TrimestreHtml() has a
    // label for that month: which months are open is decided by the menu item, not by the label.
    const Item itens[] = {
        {"QuestionrioTrimestral1", QDate(2010, 2, 1), "05432qt_022010_2.html", QDate(2010, 1, 1),
         QStringLiteral("As informações de questionário trimestral não estão disponíveis neste mês de referência.")},
        {"QuestionriodeRiscos1", QDate(2010, 1, 1), "05432qr_012010_2.html", QDate(2010, 2, 1),
         QString::fromUtf8(MsgRiscosIndisponivel)},
        {"QuestionariodeRiscosPrevidencia1", QDate(2010, 4, 1), "05432qp_042010_2.html", QDate(2010, 1, 1),
         QString::fromUtf8(MsgRiscosPrevidenciaIndisponivel)},
        {"QuestionriodeInformtica2", QDate(2009, 12, 1), "05432qi_122009_2.html", QDate(2010, 1, 1),
         QString::fromUtf8(MsgInformaticaIndisponivel)},
    };
    for (const Item &i : itens) {
        // The refused month comes first, so that each item has to recover from its refusal and
        // print as soon as the reference month is changed.
        principal.DefineReferencia("05432", i.mesRecusado);
        {
            vek::test::DialogScript script;
            // The expected message is queued before the command because the message box holds up
            // ExecutaComando until it is answered.
            script.message(MessageType::Information, i.recusa);
            principal.ExecutaComando(i.comando);
            // This fails when the item printed without a word, since the queued message would then
            // still be waiting.
            QVERIFY2(script.finished(), qPrintable(script.pending()));
        }
        principal.DefineReferencia("05432", i.mes);
        // Cleared for every item, so the comparison below sees this item's page alone.
        vek::test::clearOpenedUrls();
        principal.ExecutaComando(i.comando);
        const QString caminho = pasta + i.arquivo;
        QVERIFY2(QFile::exists(caminho), i.arquivo);
        QCOMPARE(vek::test::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(caminho)});
        QVERIFY(Conteudo(caminho).contains("Seguradora Amostra S.A."));
    }
    // The sample's answers are in the pages.
    QVERIFY(Conteudo(pasta + "05432qt_022010_2.html").contains("<td>1500000,00<BR></td>"));
}

// The print-outs from the menu on the plain sample, with nothing but the main
// window set up: an item must not depend on a module that only the program's
// start-up creates.
void TestHtmlQuestionario::itensSemModulos_data()
{
    // resposta is a text that must be on the page, so that a page with its headings but none of
    // the sample's data does not pass.
    QTest::addColumn<QString>("comando");
    QTest::addColumn<QDate>("mes");
    QTest::addColumn<QString>("arquivo");
    QTest::addColumn<QString>("resposta");
    QTest::newRow("risks, January") << "QuestionriodeRiscos1" << QDate(2010, 1, 1) << "05432qr_012010_2.html"
                                    << "A política de riscos foi aprovada pelo conselho em novembro.";
    QTest::newRow("quarterly, February") << "QuestionrioTrimestral1" << QDate(2010, 2, 1) << "05432qt_022010_2.html"
                                         << "<td>1500000,00<BR></td>";
    // This row looks only for the company's name, which shows that the page was built for the
    // right company but says nothing about its answers.
    QTest::newRow("information technology, December") << "QuestionriodeInformtica2" << QDate(2009, 12, 1)
                                                      << "05432qi_122009_2.html" << "Seguradora Amostra S.A.";
}

void TestHtmlQuestionario::itensSemModulos()
{
    QFETCH(QString, comando);
    QFETCH(QDate, mes);
    QFETCH(QString, arquivo);
    QFETCH(QString, resposta);
    // None left by an earlier row or test.
    delete DMQuestionarioTrimestral;
    // Deleting a null pointer does nothing, so these lines also work when no module was ever
    // created.
    delete dmQuestionarioRiscos;
    delete DMQuestionarioInformatica;
    // The window is built only after the modules are gone, so anything the command needs must be
    // created by the window or by the print itself.
    auto fx = vek::test::MainWindowFixture::withSample(QStringLiteral("05432"), mes);
    vek::test::clearOpenedUrls();
    fx->principal().ExecutaComando(comando);
    const QString caminho = vek::system::filesDirectory() + arquivo;
    QCOMPARE(vek::test::openedUrls(), QList<QUrl>{QUrl::fromLocalFile(caminho)});
    // The page is in Windows-1252 and the expected text is Unicode with accents, so the bytes are
    // decoded first; compared directly, a word such as política would not match.
    QVERIFY(vek::text::fromCp1252(Conteudo(caminho)).contains(resposta));
}

// The macro supplies main() with a QApplication, which the viewers and the main window need. As
// the test class is declared in this source file, its generated moc code has to be included after
// it.
QTEST_MAIN(TestHtmlQuestionario)
#include "tst_htmlquestionario.moc"
