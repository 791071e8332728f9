// The organisation charts of the company and of its holding: numbering from
// 1 with the root's link to 0, abbreviations compared without case, a rename,
// the removal of a unit with the units below it (another company's and the
// other chart's units with the same numbers untouched, a cyclic link ended,
// a failure leaving everything), the menu's rules, and the "Empresa" page as
// a user drives it, printing included.

#include "app/Princ.h"
#include "platform/core/Exception.h"
#include "registry/ArvoresCadastro.h"
#include "registry/DadosCadastrais.h"
#include "registry/EdicaoArvores.h"
#include "support/Conteudo.h"
#include "support/Controle.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PreviewRecorder.h"
#include "support/TestDb.h"
#include "support/Typing.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

using vek::test::controle;

using vek::test::DialogScript;
using vek::ui::Answer;
using vek::ui::MessageType;

namespace {

const QDate Junho(2009, 6, 1);

const char *const Empresas = R"(
    INSERT INTO ListaEntidades (entCodigo, ENTNOME) VALUES ('01234', 'Seguradora'), ('05678', 'Outra');
    INSERT INTO MesesReferencia VALUES ('2009-06-01');
    INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME, entFinsLucrativos, pdeOperSeguros)
        VALUES ('01234', '2009-06-01', 'Seguradora', 'C', -1), ('05678', '2009-06-01', 'Outra', 'C', -1);
)";

// PRESIDENCIA (1) over DIRETORIA (2) and AUDITORIA (4), FINANCEIRO (3) under
// DIRETORIA, TESOURARIA (5) under FINANCEIRO with a link back to DIRETORIA;
// the holding chart and the other company have units with the same numbers.
const char *const Cartas = R"(
    INSERT INTO UnidadesOrganogramas (entcodigo, mrfmesano, tpoid, unoid, unosigla, unodescricao)
        SELECT E.entCodigo, '2009-06-01', T.tpoid, U.* FROM ListaEntidades E, (SELECT 1 AS tpoid UNION SELECT 2) T, (
            SELECT 1, 'PRESIDENCIA', 'Presidência' UNION ALL SELECT 2, 'DIRETORIA', 'Diretoria'
            UNION ALL SELECT 3, 'FINANCEIRO', 'Financeiro' UNION ALL SELECT 4, 'AUDITORIA', 'Auditoria'
            UNION ALL SELECT 5, 'TESOURARIA', 'Tesouraria') U;
    INSERT INTO RelacionamentosOrganogramas (entcodigo, mrfmesano, tpoid, rloid, unoid, unoidfilha)
        SELECT E.entCodigo, '2009-06-01', T.tpoid, R.* FROM ListaEntidades E, (SELECT 1 AS tpoid UNION SELECT 2) T, (
            SELECT 1, 0, 1 UNION ALL SELECT 2, 1, 2 UNION ALL SELECT 3, 2, 3 UNION ALL SELECT 4, 1, 4
            UNION ALL SELECT 5, 3, 5 UNION ALL SELECT 6, 5, 2) R;
)";

// U+1F600, one character of two UTF-16 units.
const QString Emoji = QString::fromUtf8("\xF0\x9F\x98\x80");

QString Unidades(vek::sql::Connection &c, const char *empresa, int tipo)
{
    return vek::test::linhasDaArvore(c, "UnidadesOrganogramas", "unoid || ':' || unosigla", empresa, tipo, "unoid");
}

QString Ligacoes(vek::sql::Connection &c, const char *empresa, int tipo)
{
    return vek::test::linhasDaArvore(c, "RelacionamentosOrganogramas", "rloid || ':' || unoid || '>' || unoidfilha",
                                     empresa, tipo, "rloid");
}

// The unit dialog answered with an abbreviation and a description.
std::function<void(QDialog *)> Responde(const QString &sigla, const QString &descricao, QString *titulo = nullptr)
{
    return [=](QDialog *d) {
        if (titulo)
            *titulo = d->windowTitle();
        auto *s = d->findChild<QLineEdit *>("edtSigla");
        if (sigla.isEmpty())
            s->clear();
        else
            vek::test::typeInto(s, sigla);
        d->findChild<QPlainTextEdit *>("memDescricao")->setPlainText(descricao);
        d->findChild<QPushButton *>("btnOk")->click();
    };
}

} // namespace

class TestOrganogramas : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void numeracaoENomes();
    void exclusaoDeUnidade();
    void exclusaoQueFalhaNaoApagaNada();
    void menu_data();
    void menu();

    void paginaEmpresa();
    void unidadeLargaMantida();
    void descricaoNoLimiteNadaPerde_data();
    void descricaoNoLimiteNadaPerde();
    void siglaNuncaCortada_data();
    void siglaNuncaCortada();

private:
    bool editaUnidade(const char *coluna, const QString &valor, const std::function<void(QDialog *)> &passos);
    void confereGravada(const char *coluna, const QString &texto, int caracteres);

    std::unique_ptr<vek::test::TestDb> db;
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestOrganogramas::cleanup()
{
    fx.reset();
    db.reset();
}

void TestOrganogramas::numeracaoENomes()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Empresas);
    vek::sql::Connection &c = db->connection();
    const TChaveArvore empresa{"01234", Junho, 1}, holding{"01234", Junho, 2};
    QCOMPARE(GeraIDUNO(c, empresa), qint64(0));
    // The first unit is the root: number 1, linked under 0.
    QCOMPARE(InsereUnidade(c, empresa, 0, "DIR", "Diretoria"), qint64(1));
    QCOMPARE(InsereUnidade(c, empresa, 1, "FIN", "Financeiro"), qint64(2));
    QCOMPARE(InsereUnidade(c, empresa, 2, "TES", "Tesouraria"), qint64(3));
    QCOMPARE(Ligacoes(c, "01234", 1), QString("1:0>1 2:1>2 3:2>3"));
    // The holding chart numbers apart.
    QCOMPARE(InsereUnidade(c, holding, 0, "HOLD", "Holding"), qint64(1));
    QCOMPARE(LinhasArvore(*CarregaOrganograma(c, "01234", Junho, 1)), QStringList({"DIR", "\tFIN", "\t\tTES"}));

    QCOMPARE(UnidadePorSigla(c, empresa, "fin")->Unoid, qint64(2));
    QVERIFY(!UnidadePorSigla(c, holding, "FIN"));
    AlteraUnidade(c, empresa, 2, "FINANCAS", "Finanças");
    QCOMPARE(UnidadePorId(c, empresa, 2)->Descricao, QString("Finanças"));
    QCOMPARE(Unidades(c, "01234", 2), QString("1:HOLD"));

    QCOMPARE(VerificaUnidade("", "x"), MsgSiglaObrigatoria);
    QCOMPARE(VerificaUnidade("X", ""), MsgDescricaoObrigatoria);
    QCOMPARE(VerificaUnidade("X", "x"), QString());
}

void TestOrganogramas::exclusaoDeUnidade()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Empresas);
    db->exec(Cartas);
    vek::sql::Connection &c = db->connection();
    // DIRETORIA with FINANCEIRO and TESOURARIA below it; the link back from
    // TESOURARIA ends the walk.
    QCOMPARE(ExcluiUnidade(c, {"01234", Junho, 1}, 2), 3);
    QCOMPARE(Unidades(c, "01234", 1), QString("1:PRESIDENCIA 4:AUDITORIA"));
    QCOMPARE(Ligacoes(c, "01234", 1), QString("1:0>1 4:1>4"));
    const QString inteiro = "1:PRESIDENCIA 2:DIRETORIA 3:FINANCEIRO 4:AUDITORIA 5:TESOURARIA";
    QCOMPARE(Unidades(c, "01234", 2), inteiro);
    QCOMPARE(Unidades(c, "05678", 1), inteiro);
    QCOMPARE(Ligacoes(c, "05678", 1), QString("1:0>1 2:1>2 3:2>3 4:1>4 5:3>5 6:5>2"));
    // A leaf.
    QCOMPARE(ExcluiUnidade(c, {"01234", Junho, 1}, 4), 1);
    QCOMPARE(Unidades(c, "01234", 1), QString("1:PRESIDENCIA"));
}

void TestOrganogramas::exclusaoQueFalhaNaoApagaNada()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec(Empresas);
    db->exec(Cartas);
    vek::sql::Connection &c = db->connection();
    c.execute("CREATE TRIGGER falha BEFORE DELETE ON UnidadesOrganogramas WHEN OLD.unoid = 5 "
              "BEGIN SELECT RAISE(ABORT, 'recusado'); END");
    QVERIFY_THROWS_EXCEPTION(vek::Exception, ExcluiUnidade(c, {"01234", Junho, 1}, 2));
    QCOMPARE(Unidades(c, "01234", 1), QString("1:PRESIDENCIA 2:DIRETORIA 3:FINANCEIRO 4:AUDITORIA 5:TESOURARIA"));
    QCOMPARE(Ligacoes(c, "01234", 1), QString("1:0>1 2:1>2 3:2>3 4:1>4 5:3>5 6:5>2"));
}

void TestOrganogramas::menu_data()
{
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("ligacoes");
    QTest::addColumn<QString>("itens");
    QTest::newRow("empty chart") << 0 << 0 << "100";
    QTest::newRow("loaded, nothing chosen") << 0 << 6 << "110";
    QTest::newRow("root") << 0 << 1 << "110";
    QTest::newRow("a unit") << 2 << 1 << "111";
}

void TestOrganogramas::menu()
{
    QFETCH(int, indice);
    QFETCH(int, ligacoes);
    QFETCH(QString, itens);
    const TMenuArvore m = MenuOrganograma(indice, ligacoes);
    QCOMPARE(QString("%1%2%3").arg(int(m.Primeiro)).arg(int(m.Segundo)).arg(int(m.Terceiro)), itens);
}

void TestOrganogramas::paginaEmpresa()
{
    fx = std::make_unique<vek::test::MainWindowFixture>([](vek::test::TestDb &d) { d.exec(Empresas); }, "01234", Junho);
    fx->principal().ItemMenu("Entidades1")->trigger();
    auto *frm = fx->principal().findChild<TfrmDadosCadastrais *>("frmDadosCadastrais");
    QTreeWidget *unidades = controle<QTreeWidget>(frm, "TRVUNIDADES");
    vek::sql::Connection &c = fx->db().connection();
    frm->SelecionaEntrada(13);
    QCOMPARE(frm->EntradaSelecionada(), 14);
    QCOMPARE(frm->PaginaMostrada(), PaginasCadastro::Empresa);
    QCOMPARE(unidades->topLevelItemCount(), 0);
    QVERIFY(!controle<QPushButton>(frm, "btnImprimir")->isEnabled());
    QList<QAction *> acoes = controle<QMenu>(frm, "PopupMenu1")->actions();
    QVERIFY(acoes.at(0)->isVisible() && !acoes.at(1)->isVisible() && !acoes.at(2)->isVisible());

    // The first unit, typed in lower case.
    QString titulo;
    {
        DialogScript script;
        script.dialog("dlgUnidade", Responde("dir", "Diretoria", &titulo));
        acoes.at(0)->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(titulo, QString("Nova Unidade"));
    QCOMPARE(Unidades(c, "01234", 1), QString("1:DIR"));
    QCOMPARE(Ligacoes(c, "01234", 1), QString("1:0>1"));
    QCOMPARE(unidades->topLevelItem(0)->text(0), QString("DIR"));
    QVERIFY(controle<QPushButton>(frm, "btnImprimir")->isEnabled());

    // Refusals store nothing.
    {
        DialogScript script;
        script.dialog("dlgUnidade", Responde("Dir", "Outra"))
            .message(MessageType::Warning, MsgSiglaExiste)
            .dialog("dlgUnidade", Responde("FIN", ""))
            .message(MessageType::Warning, MsgDescricaoObrigatoria)
            .dialog("dlgUnidade", [](QDialog *d) { d->findChild<QPushButton *>("btnCancelar")->click(); });
        for (int i = 0; i < 3; ++i)
            acoes.at(0)->trigger();
        QVERIFY(script.finished());
        QCOMPARE(script.shown().at(1).caption, QString("Atenção"));
    }
    QCOMPARE(Unidades(c, "01234", 1), QString("1:DIR"));

    // Nothing chosen: under the root; then under the unit chosen.
    {
        DialogScript script;
        script.dialog("dlgUnidade", Responde("FIN", "Financeiro")).dialog("dlgUnidade", Responde("TES", "Tesouraria"));
        acoes.at(0)->trigger();
        unidades->setCurrentItem(unidades->topLevelItem(0)->child(0));
        QCOMPARE(frm->SiglaSelecionada(), QString("FIN"));
        QCOMPARE(unidades->toolTip(), QString("Descrição: Financeiro"));
        acoes.at(0)->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(Ligacoes(c, "01234", 1), QString("1:0>1 2:1>2 3:2>3"));
    QCOMPARE(frm->SiglaSelecionada(), QString("FIN"));

    // Editing: an emptied abbreviation keeps the unit's own; another unit's name is refused.
    {
        DialogScript script;
        script.dialog("dlgUnidade", Responde("", "Finanças", &titulo))
            .dialog("dlgUnidade", Responde("tes", "Finanças"))
            .message(MessageType::Warning, MsgNomeExiste);
        acoes.at(1)->trigger();
        QCOMPARE(titulo, QString("Editar Unidade"));
        acoes.at(1)->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(UnidadePorId(c, {"01234", Junho, 1}, 2)->Descricao, QString("Finanças"));
    QCOMPARE(Unidades(c, "01234", 1), QString("1:DIR 2:FIN 3:TES"));

    // Deleting FIN takes TES; the root offers no deletion.
    {
        DialogScript script;
        script.message(MessageType::Confirmation, MsgExclusaoUnidade("FIN"), Answer::Ok);
        acoes.at(2)->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(Unidades(c, "01234", 1), QString("1:DIR"));
    unidades->setCurrentItem(unidades->topLevelItem(0));
    QVERIFY(acoes.at(1)->isVisible() && !acoes.at(2)->isVisible());

    // Printed under the page's title.
    {
        vek::test::PreviewRecorder recorder;
        controle<QPushButton>(frm, "btnImprimir")->click();
        QCOMPARE(recorder.documents.size(), 1);
        QVERIFY(recorder.documents.first().texts().contains("DIR"));
    }

    // The holding's chart is another one.
    frm->SelecionaEntrada(15);
    QCOMPARE(frm->TipoOrganograma(), 2);
    QCOMPARE(unidades->topLevelItemCount(), 0);
    {
        DialogScript script;
        script.dialog("dlgUnidade", Responde("DIR", "Diretoria da holding"));
        acoes.at(0)->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(Unidades(c, "01234", 2), QString("1:DIR"));
    frm->SelecionaEntrada(14);
    QCOMPARE(unidades->topLevelItem(0)->childCount(), 0);
    QCOMPARE(controle<QLabel>(frm, "pnlNomePagina")->text().endsWith("Empresa"), true);
}

// A unit stored with a longer abbreviation and description than the dialog
// takes shows them whole; its description alone changed, its abbreviation is
// stored whole. What is typed is bounded.
void TestOrganogramas::unidadeLargaMantida()
{
    const QString sigla = "DIRETORIA DE RISCOS E CONTROLES"; // 31 characters, the box takes 30
    const QString descricao = QString(230, QChar('d'));   // the box takes 210
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [&](vek::test::TestDb &d) {
            d.exec(Empresas);
            d.exec(Cartas);
            d.connection().execute("UPDATE UnidadesOrganogramas SET unosigla = :s, unodescricao = :d "
                                   "WHERE entcodigo = '01234' AND tpoid = 1 AND unoid = 2",
                                   {{"s", sigla}, {"d", descricao}});
        },
        "01234", Junho);
    fx->principal().ItemMenu("Entidades1")->trigger();
    auto *frm = fx->principal().findChild<TfrmDadosCadastrais *>("frmDadosCadastrais");
    frm->SelecionaEntrada(13);
    QTreeWidget *unidades = controle<QTreeWidget>(frm, "TRVUNIDADES");
    unidades->setCurrentItem(unidades->topLevelItem(0)->child(0));
    QCOMPARE(frm->SiglaSelecionada(), sigla);
    QAction *editar = controle<QMenu>(frm, "PopupMenu1")->actions().at(1);
    const TChaveArvore chave{"01234", Junho, 1};
    {
        DialogScript script;
        script.dialog("dlgUnidade", [&](QDialog *d) {
            QCOMPARE(d->findChild<QLineEdit *>("edtSigla")->text(), sigla);
            auto *memo = d->findChild<QPlainTextEdit *>("memDescricao");
            QCOMPARE(memo->toPlainText(), descricao);
            memo->selectAll();
            QTest::keyClicks(memo, "Diretoria");
            d->findChild<QPushButton *>("btnOk")->click();
        });
        editar->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(UnidadePorId(fx->db().connection(), chave, 2)->Sigla, sigla);
    QCOMPARE(UnidadePorId(fx->db().connection(), chave, 2)->Descricao, QString("Diretoria"));

    // Typed over, the abbreviation takes 30 characters, the description 210.
    {
        DialogScript script;
        script.dialog("dlgUnidade", [](QDialog *d) {
            vek::test::typeInto(d->findChild<QLineEdit *>("edtSigla"), QString(40, QChar('S')));
            auto *memo = d->findChild<QPlainTextEdit *>("memDescricao");
            memo->selectAll();
            QTest::keyClicks(memo, QString(220, QChar('x')));
            d->findChild<QPushButton *>("btnOk")->click();
        });
        editar->trigger();
        QVERIFY(script.finished());
    }
    QCOMPARE(UnidadePorId(fx->db().connection(), chave, 2)->Sigla, QString(30, QChar('S')));
    QCOMPARE(UnidadePorId(fx->db().connection(), chave, 2)->Descricao, QString(210, QChar('x')));
}

void TestOrganogramas::descricaoNoLimiteNadaPerde_data()
{
    QTest::addColumn<int>("tamanho"); // of the stored description, its last character a "Z"
    // What the user does, step by step: "inicio" (Ctrl+Home), "fim"
    // (Ctrl+End), "apaga" (Backspace at the end), "tudo" (select all), "colar"
    // (paste "abc"), "colarlongo" (paste 240 characters), "colaremoji" (paste
    // U+1F600, two UTF-16 units), "colaremojia" (paste it and an "a"),
    // "digitaemoji" (type it), "solta" (drag "abc" from another program to the
    // start), "soltaemoji" (drag it so), "desfaz" (Ctrl+Z), "refaz"
    // (Ctrl+Shift+Z), any other word typed. "E" in what is expected stands
    // for the emoji.
    QTest::addColumn<QString>("acao");
    QTest::addColumn<QString>("inicio"); // what the stored description starts with afterwards
    QTest::addColumn<QString>("fim");    // and ends with
    QTest::addColumn<int>("fica");       // its length then, as the database counts it
    QTest::newRow("at the bound, typed at the start") << 210 << "inicio X" << "d" << "Z" << 210;
    QTest::newRow("at the bound, pasted at the start") << 210 << "inicio colar" << "d" << "Z" << 210;
    QTest::newRow("wider, typed at the start") << 230 << "inicio X" << "d" << "Z" << 230;
    QTest::newRow("room made at the end, typed at the start") << 210 << "apaga inicio X" << "Xd" << "dd" << 210;
    QTest::newRow("wider, typed over and undone") << 230 << "tudo abc desfaz" << "d" << "Z" << 230;
    // What the bound refused never comes back: not by an undo, not by a redo.
    QTest::newRow("at the bound, typed, undone") << 210 << "inicio X desfaz" << "d" << "Z" << 210;
    QTest::newRow("at the bound, typed, undone, redone") << 210 << "inicio X desfaz refaz" << "d" << "Z" << 210;
    QTest::newRow("at the bound, typed twice, undone twice")
        << 210 << "inicio X Y desfaz desfaz" << "d" << "Z" << 210;
    QTest::newRow("at the bound, pasted, undone, redone") << 210 << "inicio colar desfaz refaz" << "d" << "Z"
                                                          << 210;
    QTest::newRow("wider, typed, undone, redone") << 230 << "inicio X desfaz refaz" << "d" << "Z" << 230;
    // Room for one of two keys: the one taken comes and goes with undo and redo.
    QTest::newRow("room for one, two typed, undone") << 210 << "apaga inicio XY desfaz" << "d" << "dd" << 209;
    QTest::newRow("room for one, two typed, undone, redone") << 210 << "apaga inicio XY desfaz refaz" << "Xd"
                                                             << "dd" << 210;
    QTest::newRow("at the bound, dropped") << 210 << "solta" << "d" << "Z" << 210;
    QTest::newRow("at the bound, dropped, undone, redone") << 210 << "solta desfaz refaz" << "d" << "Z" << 210;
    // A paste over all of a wider text takes what the bound holds, as typing over it would.
    QTest::newRow("wider, pasted over") << 230 << "tudo colarlongo" << "ppp" << "ppp" << 210;
    QTest::newRow("wider, pasted over, undone") << 230 << "tudo colarlongo desfaz" << "d" << "Z" << 230;
    QTest::newRow("room for one, pasted, undone, redone") << 210 << "apaga inicio colar desfaz refaz" << "ad"
                                                          << "dd" << 210;
    // A character of two UTF-16 units is one character: it goes in whole
    // where one is left, never cut in half.
    QTest::newRow("at the bound, emoji pasted") << 210 << "fim colaremoji" << "d" << "Z" << 210;
    QTest::newRow("at the bound, emoji typed") << 210 << "fim digitaemoji" << "d" << "Z" << 210;
    QTest::newRow("at the bound, emoji dropped") << 210 << "soltaemoji" << "d" << "Z" << 210;
    QTest::newRow("room for one, emoji pasted") << 210 << "apaga colaremoji" << "d" << "dE" << 210;
    QTest::newRow("room for one, emoji typed") << 210 << "apaga digitaemoji" << "d" << "dE" << 210;
    QTest::newRow("room for one, emoji dropped") << 210 << "apaga soltaemoji" << "Ed" << "dd" << 210;
    QTest::newRow("room for one, emoji and a letter pasted") << 210 << "apaga colaremojia" << "d" << "dE" << 210;
    QTest::newRow("room for one, emoji pasted, undone") << 210 << "apaga colaremoji desfaz" << "d" << "dd" << 209;
    QTest::newRow("room for one, emoji pasted, undone, redone")
        << 210 << "apaga colaremoji desfaz refaz" << "d" << "dE" << 210;
    QTest::newRow("room for two, emoji pasted twice") << 210 << "apaga apaga colaremoji colaremoji" << "d" << "dEE"
                                                      << 210;
}

// A description at its bound (210, as a user can type it) or stored wider
// loses nothing when typed into: what goes in past the bound is refused where
// it went in, the stored end stays, an undo brings back the whole text, and
// neither an undo nor a redo brings back what was refused.
void TestOrganogramas::descricaoNoLimiteNadaPerde()
{
    QFETCH(int, tamanho);
    QFETCH(QString, acao);
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(int, fica);
    inicio.replace('E', Emoji);
    fim.replace('E', Emoji);
    QString mostrado;
    QVERIFY(editaUnidade("unodescricao", QString(tamanho - 1, QChar('d')) + "Z", [&](QDialog *d) {
        auto *memo = d->findChild<QPlainTextEdit *>("memDescricao");
        memo->setFocus();
        for (const QString &passo : acao.split(' ')) {
            if (passo == "inicio") {
                QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
            } else if (passo == "fim") {
                QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
            } else if (passo == "apaga") {
                QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
                QTest::keyClick(memo, Qt::Key_Backspace);
            } else if (passo == "tudo") {
                QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
            } else if (passo.startsWith("colar")) {
                QApplication::clipboard()->setText(passo == "colar"         ? QString("abc")
                                                   : passo == "colarlongo"  ? QString(240, QChar('p'))
                                                   : passo == "colaremojia" ? Emoji + "a"
                                                                            : Emoji);
                QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
            } else if (passo == "digitaemoji") {
                QTest::sendKeyEvent(QTest::Click, memo, Qt::Key_unknown, Emoji, Qt::NoModifier);
            } else if (passo.startsWith("solta")) {
                // Text dragged from another program and dropped at the start
                // (scrolled into view): where it does not fit whole the drop
                // is refused, so that a move leaves it where it was.
                QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
                const QString antes = memo->toPlainText();
                const QString texto = passo == "solta" ? QString("abc") : Emoji;
                const bool solto = vek::test::dragText(memo->viewport(), texto, QPoint(1, 1));
                QCOMPARE(solto, memo->toPlainText() != antes);
            } else if (passo == "desfaz") {
                QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
            } else if (passo == "refaz") {
                QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            } else {
                QTest::keyClicks(memo, passo);
            }
        }
        mostrado = memo->toPlainText();
    }));
    confereGravada("unodescricao", mostrado, fica); // what was shown is stored
    const QString gravada = UnidadePorId(fx->db().connection(), {"01234", Junho, 1}, 2)->Descricao;
    QVERIFY2(gravada.startsWith(inicio), qPrintable(gravada.left(5)));
    QVERIFY2(gravada.endsWith(fim), qPrintable(gravada.right(5)));
}

void TestOrganogramas::siglaNuncaCortada_data()
{
    QTest::addColumn<int>("tamanho"); // of the stored abbreviation; the box takes 30
    QTest::addColumn<bool>("entra");  // the emoji pasted at its end goes in
    QTest::newRow("at the bound") << 30 << false;
    QTest::newRow("room for one") << 29 << true;
    QTest::newRow("room for two") << 28 << true;
}

// The abbreviation's box counts a character of two UTF-16 units as one and
// takes it whole or not at all.
void TestOrganogramas::siglaNuncaCortada()
{
    QFETCH(int, tamanho);
    QFETCH(bool, entra);
    const QString sigla(tamanho, QChar('S'));
    QVERIFY(editaUnidade("unosigla", sigla, [](QDialog *d) {
        auto *edt = d->findChild<QLineEdit *>("edtSigla");
        edt->setFocus();
        QTest::keyClick(edt, Qt::Key_End);
        QApplication::clipboard()->setText(Emoji);
        QTest::keyClick(edt, Qt::Key_V, Qt::ControlModifier);
    }));
    confereGravada("unosigla", entra ? sigla + Emoji : sigla, tamanho + int(entra));
}

// Opens the company's chart with unit 2 stored with `valor` in `coluna`, and
// its dialog by "Editar"; `passos` is what the user does there before OK.
// False when the dialog did not come.
bool TestOrganogramas::editaUnidade(const char *coluna, const QString &valor,
                                    const std::function<void(QDialog *)> &passos)
{
    fx = std::make_unique<vek::test::MainWindowFixture>(
        [&](vek::test::TestDb &d) {
            d.exec(Empresas);
            d.exec(Cartas);
            d.connection().execute(QString("UPDATE UnidadesOrganogramas SET %1 = :v "
                                           "WHERE entcodigo = '01234' AND tpoid = 1 AND unoid = 2")
                                       .arg(coluna),
                                   {{"v", valor}});
        },
        "01234", Junho);
    fx->principal().ItemMenu("Entidades1")->trigger();
    auto *frm = fx->principal().findChild<TfrmDadosCadastrais *>("frmDadosCadastrais");
    frm->SelecionaEntrada(13);
    QTreeWidget *unidades = controle<QTreeWidget>(frm, "TRVUNIDADES");
    unidades->setCurrentItem(unidades->topLevelItem(0)->child(0));
    DialogScript script;
    script.dialog("dlgUnidade", [&](QDialog *d) {
        passos(d);
        d->findChild<QPushButton *>("btnOk")->click();
    });
    controle<QMenu>(frm, "PopupMenu1")->actions().at(1)->trigger();
    return script.finished();
}

// Unit 2's column holds the text's UTF-8, and the engine counts it so many characters.
void TestOrganogramas::confereGravada(const char *coluna, const QString &texto, int caracteres)
{
    const QString onde = " FROM UnidadesOrganogramas WHERE entcodigo = '01234' AND tpoid = 1 AND unoid = 2";
    QCOMPARE(fx->db().connection().scalar(QString("SELECT hex(%1)").arg(coluna) + onde).toString(),
             QString::fromLatin1(texto.toUtf8().toHex().toUpper()));
    QCOMPARE(fx->db().connection().scalar(QString("SELECT length(%1)").arg(coluna) + onde).toInt(), caracteres);
}

QTEST_MAIN(TestOrganogramas)
#include "tst_organogramas.moc"
