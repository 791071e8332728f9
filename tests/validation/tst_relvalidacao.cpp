// The printed reports of a validation: the rows of the four lists with their
// stored justifications, the row heights that follow the longest text, the
// header with the fixed-table version and the compilation, the
// nothing-on-record page, and one report printed into a PDF.

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "support/DialogScript.h"
#include "support/PdfText.h"
#include "support/Referencia.h"
#include "support/TestDb.h"
#include "validation/RelNadaConsta.h"
#include "validation/RelValidacao.h"
#include "validation/RelValidacaoCampos.h"
#include "validation/RelValidacaoCamposW.h"
#include "validation/RelValidacaoW.h"

#include <QPrinter>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;

namespace {

const QDate Agosto(2009, 8, 1);

// A text that wraps to exactly n lines in a column of the given width.
QString TextoDeLinhas(int n, double largura, const QString &fim = {})
{
    QString t = QStringLiteral("Prêmios");
    while (TRptValidacaoBase::LinhasTexto(t + fim, largura) < n)
        t += QStringLiteral(" retidos");
    return t;
}

QStringList Textos(const rpt::Document &doc, const QString &nome)
{
    QStringList r;
    for (const rpt::Page &p : doc.pages)
        for (const rpt::PageItem *it : p.named(nome))
            r << it->text;
    return r;
}

QList<double> Alturas(const rpt::Document &doc, const QString &nome)
{
    QList<double> r;
    for (const rpt::PageItem *it : doc.pages.first().named(nome))
        r << it->rect.height();
    return r;
}

// The distance from each row's top to the next one's: the band heights.
QList<double> Bandas(const rpt::Document &doc)
{
    QList<double> r;
    const QList<const rpt::PageItem *> linhas = doc.pages.first().named(QStringLiteral("shpContorno"));
    for (int i = 1; i < linhas.size(); ++i)
        r << linhas.at(i)->rect.top() - linhas.at(i - 1)->rect.top();
    return r;
}

// The heading boxes that reach past the table's outline, on either side.
QStringList ForaDaTabela(const rpt::Document &doc)
{
    QStringList r;
    const rpt::Page &p = doc.pages.first();
    const QRectF tabela = p.item(QStringLiteral("shpContorno"))->rect;
    for (const rpt::PageItem &it : p.items)
        if (it.band == QLatin1String("qrbTitulos") && it.kind == rpt::PageItem::Shape
            && (it.rect.left() < tabela.left() || it.rect.right() > tabela.right()))
            r << it.name;
    return r;
}

} // namespace

class TestRelValidacao : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void cruzamentos();
    void alertasCruzamento();
    void camposEAlertas();
    void nadaConsta();
    void listaVaziaNaoImprime();
    void pdf();

private:
    std::unique_ptr<vek::test::TestDb> db;
    TListaRegra erros;
};

void TestRelValidacao::init()
{
    db = std::make_unique<vek::test::TestDb>();
    db->exec("INSERT INTO Entidades (entCodigo, mrfMesAno, ENTNOME) VALUES ('01234', '2009-08-01', 'Seguradora Exemplo S.A.');"
             // Justifications: one by sequence, one by rule and pivot (for a record numbered 0),
             // one of another month that no record reads.
             "INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ, ERRPIVOT, ERRJUSTIFICATIVA) VALUES "
             "('01234', '2009-08-01', 101, 1, 1, '101', 'Conferido com o balancete'),"
             "('01234', '2009-08-01', 106, 1, 7, '14-01', 'Ramo em revisão'),"
             "('01234', '2009-07-01', 101, 1, 2, '101', 'Outro mês')");
    ConexaoBase = &db->connection();
    vek::test::FixaReferencia({.Empresa = "01234", .MesAno = Agosto});

    erros.Limpa();
    TInfoRegra &a = AdicionaErroCruzamento(erros, 101, 101,
                                           {1234.56, 990.0, "Total do Ativo", "Total do Passivo", "", "igual a"});
    a.Sequencia = 1;
    a.CasasDecimais = 0;
    const QString pivot = QStringLiteral("(Para Ramo Compreensivo Residencial)");
    TInfoRegra &b = AdicionaErroCruzamento(
        erros, 106, "14-01",
        {250.0, 200.0, TextoDeLinhas(3, 189, pivot), "Prêmios Emitidos do ramo", pivot, "menor ou igual a"});
    b.Sequencia = 0;
    AdicionaErroCruzamento(erros, 109, 109, {5.0, 4.0, "Maior passivo", "Total do Passivo", "", "menor ou igual a"})
        .Sequencia = 9;
}

void TestRelValidacao::cleanup()
{
    erros.Limpa();
    ConexaoBase = nullptr;
    db.reset();
}

void TestRelValidacao::cruzamentos()
{
    TRptValidacao rel("01234", erros, Agosto);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.orientation, rpt::Orientation::Landscape);
    QCOMPARE(p.text("lblTitulo"), QString("Relatório de Cruzamento de dados"));
    QCOMPARE(p.text("lblEntCodigoPrinc"), QString("0123-4"));
    QCOMPARE(p.text("lblEntCodigo"), QString("0123-4"));
    QCOMPARE(p.text("lblMesFormat"), QString("08/2009"));
    QCOMPARE(p.text("txtVersaoTabelas"), QString("84"));
    QCOMPARE(p.text("lblCompilacao"), QString("Compilação:"));
    QCOMPARE(p.text("txtCompilacao"), QString("215"));
    QCOMPARE(Textos(doc, "lblTituloTxtTextoOp1"), QStringList{"Texto do Primeiro Operando"});

    // One row per record in list order; the pivot text right behind the operand's;
    // values always with 2 places; the justification by sequence, else by pivot.
    QCOMPARE(Textos(doc, "txtNumero"), QStringList({"101", "106", "109"}));
    QCOMPARE(Textos(doc, "txtTextoOp1").at(0), QString("Total do Ativo"));
    QVERIFY(Textos(doc, "txtTextoOp1").at(1).endsWith("retidos(Para Ramo Compreensivo Residencial)"));
    QCOMPARE(Textos(doc, "txtTextoOp2").at(1), QString("Prêmios Emitidos do ramo(Para Ramo Compreensivo Residencial)"));
    QCOMPARE(Textos(doc, "txtValorOp1"), QStringList({"1.234,56", "250,00", "5,00"}));
    QCOMPARE(Textos(doc, "txtOperador").at(0), QString("igual a"));
    QCOMPARE(Textos(doc, "txtJustificativa"), QStringList({"Conferido com o balancete", "Ramo em revisão", ""}));

    // Heights: a row of one line, one of three (texts as tall as three lines of
    // their font, 41, the band 3 more), one of one.
    QCOMPARE(Bandas(doc), QList<double>({15, 44}));
    QCOMPARE(Alturas(doc, "txtTextoOp1"), QList<double>({13, 41, 13}));
    QCOMPARE(Alturas(doc, "txtOperador"), QList<double>({13, 41, 13}));
    QCOMPARE(Alturas(doc, "shpRegra6"), QList<double>({15, 44, 15}));
    QCOMPARE(Alturas(doc, "txtNumero"), QList<double>({13, 13, 13}));
    QCOMPARE(ForaDaTabela(doc), QStringList());
}

void TestRelValidacao::alertasCruzamento()
{
    TListaRegraW avisos;
    AdicionaAlertaCruzamento(avisos, 104, 104, "W", {1.2, 1.0, "Sinistralidade", "100%", "", "menor ou igual a"})
        .Sequencia = 3;
    TRptValidacaoW rel("01234", avisos, Agosto);
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Relatório de Alertas - Cruzamento de Dados"));
    QCOMPARE(Textos(doc, "txtValorOp1"), QStringList{"1,20"});
    QCOMPARE(Textos(doc, "txtJustificativa"), QStringList{""}); // nothing stored: an empty cell
    QCOMPARE(doc.pages.first().text("txtCompilacao"), QString("215"));
}

void TestRelValidacao::camposEAlertas()
{
    const QString descricao = TextoDeLinhas(3, 273);
    TListaRegra campos;
    TListaRegraW avisos;
    for (int i = 0; i < 3; ++i) {
        // One line, three lines (the description), one line.
        const TDadosCampo d{5102, "CNPJ", i == 1 ? descricao : "Em Dados Cadastrais\r\nda empresa",
                            "Campo obrigatório não preenchido"};
        AdicionaErroCampo(campos, 113, "0-5102", d).Sequencia = 20 + i;
        AdicionaAlertaCampo(avisos, 113, "0-5102", d).Sequencia = 20 + i;
    }
    db->exec("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ, ERRJUSTIFICATIVA) "
             "VALUES ('01234', '2009-08-01', 113, 1, 22, 'Empresa estrangeira')");

    TrptRelValidacaoCampos relErros("01234", campos, Agosto);
    rpt::Document doc = relErros.Documento();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Relatório de Validação de Campos"));
    QCOMPARE(Textos(doc, "txtCampo"), QStringList({"CNPJ", "CNPJ", "CNPJ"}));
    QCOMPARE(Textos(doc, "txtJustificativa"), QStringList({"------------", "------------", "Empresa estrangeira"}));
    // The description keeps its two lines: one row of two lines first.
    // Each row holds every line of its font: 27 for two, 41 for three.
    QCOMPARE(Alturas(doc, "txtDescricao"), QList<double>({27, 41, 27}));
    QCOMPARE(Bandas(doc), QList<double>({31, 45}));
    QCOMPARE(Alturas(doc, "shpContorno"), QList<double>({32, 46, 32}));
    QCOMPARE(ForaDaTabela(doc), QStringList());

    // The same with one line each: labels 11, band 15, rules 16.
    TListaRegra umaLinha;
    AdicionaErroCampo(umaLinha, 113, "0-5102", {5102, "CNPJ", "Em Dados Cadastrais", "Campo obrigatório não preenchido"});
    AdicionaErroCampo(umaLinha, 113, "0-5102", {5102, "CNPJ", "Em Dados Cadastrais", "Campo obrigatório não preenchido"});
    TrptRelValidacaoCampos relUma("01234", umaLinha, Agosto);
    doc = relUma.Documento();
    QCOMPARE(Alturas(doc, "txtTipoErro"), QList<double>({11, 11}));
    QCOMPARE(Bandas(doc), QList<double>{15});
    QCOMPARE(Alturas(doc, "shpRegra4"), QList<double>({16, 16}));

    // A kind of error longer than its column grows its row as the other texts do.
    const QString tipoLongo = "Há valor negativo informado para o ramo";
    QCOMPARE(TRptValidacaoBase::LinhasTexto(tipoLongo, 192), 2);
    TListaRegra tipo;
    AdicionaErroCampo(tipo, 113, "0-5102", {5102, "CNPJ", "Em Dados Cadastrais", tipoLongo});
    AdicionaErroCampo(tipo, 113, "0-5102", {5102, "CNPJ", "Em Dados Cadastrais", tipoLongo});
    TrptRelValidacaoCampos relTipo("01234", tipo, Agosto);
    doc = relTipo.Documento();
    QCOMPARE(Alturas(doc, "txtTipoErro"), QList<double>({27, 27}));
    QCOMPARE(Bandas(doc), QList<double>{31});

    TrptRelValidacaoCamposW relAvisos("01234", avisos, Agosto);
    doc = relAvisos.Documento();
    QCOMPARE(doc.pages.first().text("lblTitulo"), QString("Relatório de Alertas - Validação de Campos"));
    QCOMPARE(Textos(doc, "txtJustificativa"), QStringList({"", "", "Empresa estrangeira"}));
    QCOMPARE(Bandas(doc), QList<double>({34, 48}));
    QCOMPARE(Alturas(doc, "shpContorno"), QList<double>({36, 50, 36}));
}

void TestRelValidacao::nadaConsta()
{
    TRptNadaConsta rel;
    const rpt::Document doc = rel.Documento();
    QCOMPARE(doc.pageCount(), 1);
    const rpt::Page &p = doc.pages.first();
    QCOMPARE(p.orientation, rpt::Orientation::Portrait);
    QCOMPARE(p.text("lblTitulo"), QString("Relatório de Cruzamento de dados"));
    QCOMPARE(p.text("lblNadaConsta"), QString("Não há erros de validação."));
    QCOMPARE(p.text("lblEntNome"), QString("Seguradora Exemplo S.A."));
    QCOMPARE(p.text("txtCompilacao"), QString("215"));
}

void TestRelValidacao::listaVaziaNaoImprime()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("vazio.pdf");
    rpt::currentPrinter().setOutputFileName(arquivo);
    const auto repoe = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    ImprimeValidacao("01234", TListaRegra(), Agosto);
    ImprimeRelValidacaoCamposW("01234", TListaRegraW(), Agosto);
    QVERIFY(!QFile::exists(arquivo));
}

void TestRelValidacao::pdf()
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("cruzamento.pdf");
    rpt::currentPrinter().setOutputFileName(arquivo);
    const auto repoe = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });
    {
        vek::test::DialogScript script;
        script.saveFile(arquivo);
        ImprimeValidacao("0123456", erros, Agosto); // the company's first five characters
        QVERIFY2(script.finished(), qPrintable(script.pending()));
    }
    const QString texto = vek::test::pdfText(arquivo);
    for (const char *esperado : {"Relatório de Cruzamento de dados", "Seguradora Exemplo S.A.", "Total do Ativo",
                                 "1.234,56", "Conferido com o balancete", "Compilação:", "Versão da base fixa:"})
        QVERIFY2(texto.contains(QString::fromUtf8(esperado)), qPrintable(esperado + QString(" in:\n") + texto));
}

QTEST_MAIN(TestRelValidacao)
#include "tst_relvalidacao.moc"
