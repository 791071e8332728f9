// Every report of the sample's market companies, printed as a user prints
// them: for each of their months, and for a month opened after the last one
// (AbreMesesNovos), the report chooser with every quadro ticked
// ("Marca todos", "&Imprimir") into one PDF file, the reports it always
// previews, and the main-menu reports that go straight to the printer. No report
// may end in an error box or print an empty page, and on every page drawn no
// text may be cut, run wider than its box or past the margins, or lie over
// another text, and no amount may stand on a page without the heading of its
// column. The same again over the sample at the sizes real companies reach
// (Extremos below), where every figure must also be printed whole, and over
// months whose every column holds the widest value it can (AlargaMeses),
// where no figure may need the smallest type and the figures of a row stand
// on one baseline.
//
// With VEK_RELATORIOS_DIR set the chooser also previews each quadro it lets
// preview alone ("Visualizar") and the files stay there: <company>-<yyyy-mm>.pdf
// for the chooser's printing, <company>-<yyyy-mm>-previa-<n>.pdf for each
// preview and <company>-<yyyy-mm>-<menu item>.pdf for the menu's reports,
// with a list of what printed (relatorios.txt) for reading them.

#include "app/Princ.h"
#include "database/NovoMes.h"
#include "frame/QuadrosVigentes.h"
#include "frame/ListaQuadros.h"
#include "platform/report/Layout.h"
#include "platform/report/Output.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/MesAlargado.h"
#include "support/PageTexts.h"
#include "support/Partes.h"
#include "support/PdfCheck.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"
#include "support/TestDb.h"
#include "platform/sql/Query.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace rpt = vek::report;
using vek::ui::MessageType;

namespace {

// The reports of the main menu that print at once, without a window of their own.
const char *const ItensMenu[] = {
    "Cadastrodepessoasfsicasjurdicas1", "CadastrodePlanosbenefcios1", "Cadastrodeplanosdevidaindividual1",
    "Cadastrodeplanosdecapitalizao1",   "Cadastrodeimveis1",          "CadastrodeplanosPGBL",
    "CadastrodeadministradoresdefundosdePGBL1", "CadastrodeplanosVGBL", "Cadastroderesseguradoraseventuais1",
};

// Answers every box as a user who reads it and goes on: messages with their
// first button, the file chooser with the file the printer points at, the
// portability choices with both reports ticked, the chooser with the test's
// own handler. Keeps what was shown.
class Usuario : public vek::ui::DialogBackend {
public:
    Usuario() : anterior_(vek::ui::setDialogBackend(this)) {}
    ~Usuario() override { vek::ui::setDialogBackend(anterior_); }
    Usuario(const Usuario &) = delete;
    Usuario &operator=(const Usuario &) = delete;

    QString arquivo;
    std::function<void(QDialog *)> escolha;
    QStringList mensagens, falhas;

    vek::ui::Answer showMessage(QWidget *, const vek::ui::Message &m) override
    {
        const bool falha = m.type == MessageType::Error || m.type == MessageType::Warning;
        (falha ? falhas : mensagens) << m.text;
        return m.buttons == vek::ui::Buttons::YesNo || m.buttons == vek::ui::Buttons::YesNoCancel ? vek::ui::Answer::Yes
                                                                                                 : vek::ui::Answer::Ok;
    }
    QString chooseFolder(QWidget *, const QString &caption, const QString &) override { return recusa(caption); }
    QString chooseOpenFile(QWidget *, const QString &caption, const QString &, const QString &) override
    {
        return recusa(caption);
    }
    QString chooseSaveFile(QWidget *, const QString &, const QString &, const QString &) override { return arquivo; }
    int execDialog(QDialog *d) override
    {
        d->show();
        if (d->objectName() == QLatin1String("frmRelatorios") && escolha) {
            escolha(d);
        } else if (d->objectName() == QLatin1String("frmDlgTransferencia")
                   || d->objectName() == QLatin1String("frmdlgTransferenciaExterna")) {
            for (const char *caixa : {"CbTransfOutros", "CbTransfPGBL"})
                d->findChild<QCheckBox *>(QLatin1String(caixa))->setChecked(true);
            d->findChild<QPushButton *>(QStringLiteral("btnOkTransf"))->click();
        } else {
            falhas << QStringLiteral("janela inesperada %1").arg(d->objectName());
        }
        const int resultado = d->result();
        d->hide();
        return resultado;
    }

private:
    QString recusa(const QString &caption)
    {
        falhas << QStringLiteral("seletor inesperado \"%1\"").arg(caption);
        return QString();
    }
    vek::ui::DialogBackend *anterior_;
};

// The pages of a PDF file as pdftotext reads them.
QStringList PaginasPdf(const QString &arquivo)
{
    QStringList paginas = vek::test::pdfText(arquivo).split(QLatin1Char('\f'));
    if (!paginas.isEmpty() && paginas.last().trimmed().isEmpty())
        paginas.removeLast();
    return paginas;
}

// A page that holds nothing but the page header: the company's line and
// what comes above it.
bool PaginaVazia(const QString &pagina)
{
    QStringList linhas;
    for (const QString &l : pagina.split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    const qsizetype cabecalho = linhas.indexOf(QRegularExpression(QStringLiteral("^Empresa: .* Pág: ?\\d+")));
    return linhas.isEmpty() || (cabecalho >= 0 && cabecalho + 1 >= linhas.size());
}

// A text as the page shows it, for a message.
QString Texto(const rpt::PageItem &i)
{
    return QStringLiteral("%1 \"%2\"").arg(i.name, i.text.simplified().left(60));
}

// What is wrong with a laid-out document: an empty page; a text cut (not
// every word of it laid out in its lines). Where its lines are drawn is read
// back from the file it was printed into (printedPageFaults).
QStringList FalhasDocumento(const rpt::Document &doc, const QString &nome)
{
    QStringList falhas;
    if (doc.pages.isEmpty())
        falhas << nome + QStringLiteral(": nenhuma página");
    for (const rpt::Page &p : doc.pages) {
        const QString onde = QStringLiteral("%1, página %2 (%3): ").arg(nome).arg(p.number).arg(p.text(QStringLiteral("lblTitulo")));
        bool conteudo = false;
        for (const rpt::PageItem &i : p.items) {
            if (i.kind != rpt::PageItem::Text)
                continue;
            if (!i.text.trimmed().isEmpty() && i.band != QLatin1String("qrbHeader"))
                conteudo = true;
            if (i.lines.join(QLatin1Char(' ')).simplified() != QString(i.text).simplified())
                falhas << onde + Texto(i) + QStringLiteral(" cortado");
        }
        if (!conteudo && !p.items.isEmpty() && p.items.first().band == QLatin1String("qrbHeader"))
            falhas << QStringLiteral("%1: página %2 vazia").arg(nome).arg(p.number);
    }
    return falhas;
}

// What a document of the widened months shows amiss of its figures: one
// printed in the smallest type (its column narrower than the widest value
// of its field needs), and figures of one row (their lines side by side)
// standing on different baselines.
QStringList FalhasLinhasFiguras(const rpt::Document &doc, const QString &nome)
{
    static const QRegularExpression figura(QStringLiteral("^[-+]?\\(?[-+]?\\d[\\d.,]*\\)?\\s?%?$"));
    QStringList falhas;
    for (const rpt::Page &p : doc.pages) {
        const QString onde = QStringLiteral("%1, página %2 (%3): ").arg(nome).arg(p.number).arg(p.text(QStringLiteral("lblTitulo")));
        struct Linha {
            const rpt::PageItem *item;
            QRectF linha;
            double base;
        };
        QList<Linha> linhas;
        for (const rpt::PageItem &i : p.items) {
            if (i.kind != rpt::PageItem::Text || !figura.match(i.text.trimmed()).hasMatch() || i.lines.size() != 1)
                continue;
            if (i.font.pointSizeF() <= rpt::MinimumPoints + 0.01)
                falhas << onde + Texto(i) + QStringLiteral(" no tamanho mínimo");
            const QList<QRectF> r = rpt::textLineRects(i);
            if (!r.isEmpty())
                linhas.append({&i, r.first(), vek::test::textBaseline(i)});
        }
        for (qsizetype a = 0; a < linhas.size(); ++a)
            for (qsizetype b = a + 1; b < linhas.size(); ++b) {
                const Linha &x = linhas[a], &y = linhas[b];
                const double comum = std::min(x.linha.bottom(), y.linha.bottom()) - std::max(x.linha.top(), y.linha.top());
                if (comum > 0.5 * std::min(x.linha.height(), y.linha.height()) && std::abs(x.base - y.base) > 0.1)
                    falhas << onde + Texto(*x.item) + QStringLiteral(" e ") + Texto(*y.item)
                                  + QStringLiteral(" numa linha com bases diferentes");
            }
    }
    return falhas;
}

// Filler of the long names: words as a long company or fund name has them.
const char *const Palavras = "ADMINISTRADORA NACIONAL DE RECURSOS FINANCEIROS E PARTICIPAÇÕES MOBILIÁRIAS DO "
                             "BRASIL MERIDIONAL ADMINISTRADORA NACIONAL DE RECURSOS FINANCEIROS E PARTICIPAÇÕES "
                             "MOBILIÁRIAS DO BRASIL MERIDIONAL ADMINISTRADORA NACIONAL DE RECURSOS FINANCEIROS";
// The negative amount of the extremes as printed.
const char *const NegativoImpresso = "-9.876.543.210.987,65";

// The sample at the sizes real companies reach: in every table a report reads
// (the companies' rows, and the reference rows they point to: shares, banks,
// reinsurers, the names of the lines they operate...) a text column of 20
// characters or more holds a text at its full length; in the companies' rows
// every amount has 13 digits (positive and negative rows alternate, so that
// totals stay amounts too), quantities and rates carry six decimals. The
// program's own texts stay as shipped: table and field names, rules, kinds of
// file, and the regulator's catalogue of quadros and fields, whose titles are
// the reports' captions. One reinsurer of 05432 in May 2010 has two
// deposits beside its letter of credit, and the company a blocked plan of the
// PGBL family with its provisions.
void Extremos(vek::test::TestDb &db)
{
    vek::sql::Connection &c = db.connection();
    vek::sql::Query tabelas(c, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                              "AND name NOT LIKE 'sqlite%' AND name NOT LIKE 'Si\\_%' ESCAPE '\\' "
                                              "AND name NOT IN ('ERROS', 'HISTOUVIDORIAS')"));
    tabelas.exec();
    QStringList nomes;
    while (tabelas.next())
        nomes << tabelas.value(0).toString();
    static const QStringList programa = {"bib_Tabelas.tabNome", "bib_DefCampos.tabNome", "bib_DefCampos.cmpNome",
                                         "bib_DefCampos.cmpTipo", "AtivosCamposObrigatorios.cmpNome",
                                         "TiposBens.bemTabela", "ModulosRecargas.TabNome", "TiposArquivos.TpaDescricao",
                                         "TiposLinhaColuna.tlctipo", "MatrizConversao.*", "REGRAS.*",
                                         "REGRASAUTOMATICAS.*", "Operadores.*", "CONSTS.*", "processo.*",
                                         "bib_DefCampos.*", "CamposMapasVigencia.*", "ModelosCampos.*",
                                         "Quadros.*"};
    auto doPrograma = [](const QString &tabela, const QString &coluna) {
        return programa.contains(tabela + QStringLiteral(".*"), Qt::CaseInsensitive)
               || programa.contains(tabela + QLatin1Char('.') + coluna, Qt::CaseInsensitive);
    };
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression quantidade(QStringLiteral("qtd|quantidade"), QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression taxa(QStringLiteral("perc|taxa|rentab|partrv|participacao|carreg|indice|cota"),
                                         QRegularExpression::CaseInsensitiveOption);
    for (const QString &tabela : std::as_const(nomes)) {
        vek::sql::Query colunas(c, QStringLiteral("SELECT name, type, pk FROM pragma_table_info(:t)"));
        colunas.bind(QStringLiteral("t"), tabela);
        colunas.exec();
        struct Coluna {
            QString nome, tipo;
            bool chave;
        };
        QList<Coluna> lista;
        bool daEmpresa = false;
        while (colunas.next()) {
            lista.append({colunas.value(0).toString(), colunas.value(1).toString(), colunas.value(2).toInt() != 0});
            daEmpresa = daEmpresa || lista.last().nome.compare(QLatin1String("entCodigo"), Qt::CaseInsensitive) == 0;
        }
        QStringList sets;
        for (const auto &[coluna, tipo, chave] : std::as_const(lista)) {
            if (chave || doPrograma(tabela, coluna))
                continue;
            if (const auto m = varchar.match(tipo); m.hasMatch() && m.captured(1).toInt() >= 20) {
                sets << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = '' THEN %1 ELSE substr(%1 || ' ' || '%2', 1, %3) END")
                            .arg(coluna, QString::fromUtf8(Palavras), m.captured(1));
            } else if (daEmpresa && tipo.compare(QLatin1String("REAL"), Qt::CaseInsensitive) == 0) {
                const char *par = quantidade.match(coluna).hasMatch() ? "123456789.123456, -987654321.654321"
                                  : taxa.match(coluna).hasMatch()     ? "123.456789, -98.765432"
                                                                      : "1234567890123.45, -9876543210987.65";
                const QStringList v = QString::fromLatin1(par).split(QStringLiteral(", "));
                sets << QStringLiteral("%1 = CASE WHEN %1 IS NULL OR %1 = 0 THEN %1 WHEN rowid % 2 = 0 THEN %2 ELSE %3 END")
                            .arg(coluna, v[0], v[1]);
            }
        }
        if (tabela.compare(QLatin1String("RamosSeguros"), Qt::CaseInsensitive) == 0)
            db.exec(QStringLiteral("UPDATE RamosSeguros SET ramNome = substr(ramNome || ' ' || '%1', 1, 100) "
                                   "WHERE EXISTS (SELECT 1 FROM RamosOperacao O WHERE O.ramCodigo = RamosSeguros.ramCodigo "
                                   "AND O.graCodigo = RamosSeguros.graCodigo);")
                        .arg(QString::fromUtf8(Palavras)));
        else if (!sets.isEmpty())
            db.exec(QStringLiteral("UPDATE %1 SET %2;").arg(tabela, sets.join(QStringLiteral(", "))));
    }
    QFile extra(QDir(vek::test::testsDir()).filePath(QStringLiteral("reports/extremos.sql")));
    QVERIFY(extra.open(QIODevice::ReadOnly));
    db.exec(QString::fromUtf8(extra.readAll()));
}

// The figures of the extremes as pdftotext reads them: every 13-digit amount
// printed whole, with its first digit and its sign, with or without its
// thousands separators; and at least one negative one.
QStringList FalhasFiguras(const QString &texto)
{
    QStringList falhas;
    static const QRegularExpression numero(QStringLiteral("[-\\d.,]+"));
    for (auto m = numero.globalMatch(texto); m.hasNext();) {
        const QString impresso = m.next().captured(0);
        const QString digitos = QString(impresso).remove(QLatin1Char('.'));
        if ((digitos.contains(QLatin1String("4567890123,45")) && !digitos.startsWith(QLatin1String("1234567890123,45")))
            || (digitos.contains(QLatin1String("6543210987,65")) && !digitos.startsWith(QLatin1String("-9876543210987,65"))))
            falhas << QStringLiteral("valor impresso sem seus primeiros dígitos ou seu sinal: \"%1\"").arg(impresso);
    }
    if (!texto.contains(QLatin1String(NegativoImpresso)))
        falhas << QStringLiteral("nenhum %1 impresso").arg(QLatin1String(NegativoImpresso));
    return falhas;
}

// The months a user opens after the sample's last ("Novo mês", every copy
// the dialog offers ticked): February 2011 of 05432 and 10022.
void AbreMesesNovos(vek::test::TestDb &db)
{
    vek::sql::Connection &c = db.connection();
    for (const char *empresa : {"05432", "10022"}) {
        TPedidoNovoMes p;
        p.Empresa = QLatin1String(empresa);
        p.Nome = c.scalar(QStringLiteral("SELECT entNome FROM Entidades WHERE entCodigo = :e ORDER BY mrfMesAno DESC"),
                          {{QStringLiteral("e"), p.Empresa}})
                     .toString();
        p.NovoMes = QDate(2011, 2, 1);
        p.MesOrigem = BuscaMesOrigem(c, p.Empresa, p.NovoMes);
        p.Mercado = CarregaReferencia(c, p.Empresa, QDate(), TCargaReferencia::Mercado).Mercado;
        TOpcoesNovoMes opcoes;
        opcoes.HabilitaOpcoes(
            p.Mercado, [&](int quadro) { return QuadroVigenteNosMeses(c, quadro, p.Mercado, p.MesOrigem, p.NovoMes); },
            OperaPrevidencia(c, p.Empresa));
        p.Copia = true;
        p.Opcoes = opcoes.Copiar();
        CriaMes(c, p);
    }
}

} // namespace

class TestAmostraImpressa : public QObject {
    Q_OBJECT
private slots:
    void cleanupTestCase() { fx.reset(); }
    void todosOsRelatorios_data();
    void todosOsRelatorios();

private:
    // One database for every month of a kind: the reference changes as the user changes it.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
    int valores = -1;
};

// The values the sample's months hold.
enum class Valores {
    Amostra,   // as shipped
    Extremos,  // at the sizes real companies reach
    Alargados, // every column at the widest value it holds, in the months of MesesAlargados
};
const struct {
    const char *empresa;
    QDate mes;
} MesesAlargados[] = {{"05432", QDate(2004, 6, 1)}, {"05432", QDate(2006, 6, 1)}, {"05432", QDate(2009, 12, 1)},
                      {"05432", QDate(2010, 1, 1)}, {"05432", QDate(2010, 5, 1)}, {"10022", QDate(2011, 1, 1)},
                      {"20011", QDate(2010, 5, 1)}, {"30015", QDate(2008, 11, 1)}, {"30015", QDate(2009, 1, 1)}};

// What the names of a kind's rows and files begin with.
QString Prefixo(Valores v)
{
    return v == Valores::Extremos ? QStringLiteral("extremos-") : v == Valores::Alargados ? QStringLiteral("alargado-") : QString();
}

void TestAmostraImpressa::todosOsRelatorios_data()
{
    QTest::addColumn<int>("valores");
    QTest::addColumn<QString>("empresa");
    QTest::addColumn<QDate>("mes");
    const struct {
        const char *empresa;
        QDate mes;
    } meses[] = {
        {"05432", QDate(2004, 6, 1)},  {"05432", QDate(2004, 7, 1)},  {"05432", QDate(2004, 9, 1)},
        {"05432", QDate(2006, 6, 1)},  {"05432", QDate(2007, 6, 1)},  {"05432", QDate(2009, 12, 1)},
        {"05432", QDate(2010, 1, 1)},
        {"05432", QDate(2010, 2, 1)},  {"05432", QDate(2010, 5, 1)},  {"05432", QDate(2011, 1, 1)},
        {"05432", QDate(2011, 2, 1)},  {"10022", QDate(2011, 1, 1)},  {"10022", QDate(2011, 2, 1)},
        {"20011", QDate(2010, 5, 1)},  {"30015", QDate(2008, 11, 1)}, {"30015", QDate(2009, 1, 1)},
    };
    int linha = 0;
    auto linhaDe = [&linha](Valores v, const char *empresa, QDate mes) {
        if (!vek::test::DestaParte(linha++))
            return;
        QTest::addRow("%s%s-%s", qPrintable(Prefixo(v)), empresa, qPrintable(mes.toString(QStringLiteral("yyyy-MM"))))
            << int(v) << QString::fromLatin1(empresa) << mes;
    };
    for (const Valores v : {Valores::Amostra, Valores::Extremos})
        for (const auto &m : meses)
            linhaDe(v, m.empresa, m.mes);
    for (const auto &m : MesesAlargados)
        linhaDe(Valores::Alargados, m.empresa, m.mes);
}

void TestAmostraImpressa::todosOsRelatorios()
{
    QFETCH(int, valores);
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    const bool extremos = Valores(valores) == Valores::Extremos, alargados = Valores(valores) == Valores::Alargados;
    if (!fx || valores != this->valores) {
        fx.reset();
        if (extremos)
            fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
                Extremos(db);
                AbreMesesNovos(db);
            });
        else if (alargados)
            fx = vek::test::MainWindowFixture::withSample([](vek::test::TestDb &db) {
                for (const auto &m : MesesAlargados)
                    vek::test::AlargaMeses(db, QLatin1String(m.empresa), {m.mes});
            });
        else
            fx = vek::test::MainWindowFixture::withSample(AbreMesesNovos);
        this->valores = valores;
    }
    QTemporaryDir temporario;
    const QString pasta = qEnvironmentVariableIsSet("VEK_RELATORIOS_DIR") ? qEnvironmentVariable("VEK_RELATORIOS_DIR")
                                                                          : temporario.path();
    QDir().mkpath(pasta);
    const QString base = QDir(pasta).filePath(Prefixo(Valores(valores)) + empresa
                                              + QLatin1Char('-') + mes.toString(QStringLiteral("yyyy-MM")));
    QString impresso; // the text of every file printed
    fx->principal().DefineReferencia(empresa, mes);
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });

    QStringList lista; // what printed, for the reader of the files
    QStringList falhas;
    // Every page drawn (printed into the file or shown by a preview) is
    // checked; the last document drawn is what a file just printed holds.
    rpt::Document desenhado;
    rpt::setRenderObserver([&falhas, &desenhado, alargados](const rpt::Document &doc) {
        falhas << FalhasDocumento(doc, doc.title);
        if (alargados)
            falhas << FalhasLinhasFiguras(doc, doc.title);
        desenhado = doc;
    });
    // What a file shows of the document drawn into it, read back from the file.
    auto leArquivo = [&falhas, &desenhado](const QString &arquivo, const QString &origem) {
        if (!QFile::exists(arquivo))
            return;
        falhas << vek::test::printedPageFaults(desenhado, arquivo, origem);
        falhas << vek::test::figuresWithoutHeadings(desenhado, arquivo, origem);
    };
    const auto semObservador = qScopeGuard([] { rpt::setRenderObserver(nullptr); });
    vek::test::PreviewRecorder gravador;
    int previas = 0;
    // The previews shown since the last call, each into a file of its own.
    auto guardaPrevias = [&](const QString &origem) {
        for (; previas < gravador.documents.size(); ++previas) {
            const rpt::Document &doc = gravador.documents.at(previas);
            const QString nome = QStringLiteral("%1 (prévia %2)").arg(origem).arg(previas + 1);
            falhas << FalhasDocumento(doc, nome);
            if (alargados)
                falhas << FalhasLinhasFiguras(doc, nome);
            const QString arquivo = QStringLiteral("%1-previa-%2.pdf").arg(base).arg(previas + 1);
            rpt::writePdf(doc, arquivo);
            falhas << vek::test::printedPageFaults(doc, arquivo, nome);
            falhas << vek::test::figuresWithoutHeadings(doc, arquivo, nome);
            lista << QStringLiteral("%1: %2 página(s), \"%3\"")
                         .arg(nome)
                         .arg(doc.pageCount())
                         .arg(doc.pages.isEmpty() ? QString() : doc.pages.first().text(QStringLiteral("lblTitulo")));
        }
    };

    Usuario usuario;
    usuario.arquivo = base + QStringLiteral(".pdf");
    QFile::remove(usuario.arquivo);
    rpt::currentPrinter().setOutputFileName(usuario.arquivo);
    usuario.escolha = [&](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        r->BtnTodos->click();
        const qsizetype antes = usuario.mensagens.size();
        r->btnImprimir->click();
        // The reports' messages come as one list at the end of the run.
        const QStringList daExecucao = usuario.mensagens.mid(antes).filter(QRegularExpression(QStringLiteral("^(?!Impressão gravada)")));
        if (daExecucao.size() > 1)
            falhas << QStringLiteral("Imprimir: %1 caixas em vez de uma lista: %2").arg(daExecucao.size()).arg(daExecucao.join(QStringLiteral(" | ")));
        leArquivo(usuario.arquivo, QStringLiteral("Imprimir"));
        guardaPrevias(QStringLiteral("Imprimir"));
        // Each quadro the chooser previews alone: only when the files are kept
        // for reading (the same reports the printing above laid out).
        if (!qEnvironmentVariableIsSet("VEK_RELATORIOS_DIR")) {
            r->btnSai->click();
            return;
        }
        const QList<TCheckBoxQuadro *> caixas = r->fraListaQuadros1->Caixas();
        const QStringList ids = r->fraListaQuadros1->Ids();
        for (qsizetype i = 0; i < caixas.size(); ++i) {
            if (ids.at(i).isEmpty())
                continue;
            r->fraListaQuadros1->MarcaTodos(false);
            caixas.at(i)->setChecked(true);
            r->AtualizaBotaoVisualizar();
            if (!r->btnPreview->isEnabled())
                continue;
            r->btnPreview->click();
            guardaPrevias(QStringLiteral("Visualizar %1 \"%2\"").arg(ids.at(i), caixas.at(i)->text()));
        }
        r->btnSai->click();
    };
    fx->principal().ItemMenu(QStringLiteral("Quadros1"))->trigger();

    const QStringList paginas = PaginasPdf(usuario.arquivo);
    impresso += paginas.join(QLatin1Char('\n'));
    QVERIFY2(!paginas.isEmpty(), qPrintable(usuario.arquivo + QStringLiteral(": ") + usuario.falhas.join('\n')));
    QVERIFY2(paginas.first().contains(QStringLiteral("Ref: ") + mes.toString(QStringLiteral("MM/yyyy"))),
             qPrintable(paginas.first()));
    lista.prepend(QStringLiteral("Imprimir (todos): %1 página(s)").arg(paginas.size()));
    for (qsizetype i = 0; i < paginas.size(); ++i)
        if (PaginaVazia(paginas.at(i)))
            falhas << QStringLiteral("Imprimir: página %1 do arquivo vazia").arg(i + 1);

    for (const char *item : ItensMenu) {
        QAction *acao = fx->principal().ItemMenu(QLatin1String(item));
        if (!acao || !acao->isEnabled() || !acao->isVisible())
            continue;
        usuario.arquivo = base + QLatin1Char('-') + QLatin1String(item) + QStringLiteral(".pdf");
        rpt::currentPrinter().setOutputFileName(usuario.arquivo);
        const qsizetype avisos = usuario.mensagens.size();
        QFile::remove(usuario.arquivo);
        acao->trigger();
        leArquivo(usuario.arquivo, acao->text());
        guardaPrevias(acao->text());
        if (!QFile::exists(usuario.arquivo)) {
            lista << QStringLiteral("%1: %2").arg(acao->text(), usuario.mensagens.mid(avisos).join(QStringLiteral("; ")));
            continue;
        }
        const QStringList menu = PaginasPdf(usuario.arquivo);
        impresso += menu.join(QLatin1Char('\n'));
        lista << QStringLiteral("%1: %2 página(s)").arg(acao->text()).arg(menu.size());
        for (qsizetype i = 0; i < menu.size(); ++i)
            if (PaginaVazia(menu.at(i)))
                falhas << QStringLiteral("%1: página %2 vazia").arg(acao->text()).arg(i + 1);
    }

    if (qEnvironmentVariableIsSet("VEK_RELATORIOS_DIR")) {
        QFile f(base + QStringLiteral(".txt"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Text));
        f.write((lista.join('\n') + QStringLiteral("\n\nAvisos:\n") + usuario.mensagens.join('\n') + QLatin1Char('\n'))
                    .toUtf8());
    }
    // The compositions' grand totals are kept as whole counts of their
    // decimals in 64 bits: the widest values of every position together
    // stop the printing with a message rather than a wrong total.
    if (alargados)
        usuario.falhas.removeAll(QStringLiteral("Estouro de inteiro: o total ultrapassa o maior número inteiro que o relatório soma."));
    falhas << usuario.falhas;
    // "Marca todos" ticks only quadros the chooser prints.
    for (const QString &m : std::as_const(usuario.mensagens))
        if (m.startsWith(QStringLiteral("Não há relatório")))
            falhas << m;
    if (extremos && empresa == QLatin1String("05432") && mes == QDate(2010, 5, 1))
        falhas << FalhasFiguras(impresso);
    falhas.removeDuplicates();
    for (const QString &f : std::as_const(falhas))
        qWarning().noquote() << f;
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

QTEST_MAIN(TestAmostraImpressa)
#include "tst_amostraimpressa.moc"
