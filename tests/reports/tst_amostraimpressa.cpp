// Every report of the sample's market companies, printed as a user prints
// them: for each of their months the report chooser with every quadro ticked
// ("Marca todos", "&Imprimir") into one PDF file, the reports it always
// previews, and the main-menu reports that go straight to the printer. No report may end in an error box, print an empty
// page, or place a text beyond the paper's right edge.
//
// With VEK_RELATORIOS_DIR set the chooser also previews each quadro it lets
// preview alone ("Visualizar") and the files stay there: <company>-<yyyy-mm>.pdf
// for the chooser's printing, <company>-<yyyy-mm>-previa-<n>.pdf for each
// preview and <company>-<yyyy-mm>-<menu item>.pdf for the menu's reports,
// with a list of what printed (relatorios.txt) for reading them.

#include "app/Princ.h"
#include "frame/ListaQuadros.h"
#include "platform/report/Output.h"
#include "reports/Relatorios.h"
#include "support/DialogScript.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/PreviewRecorder.h"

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

// What is wrong with a laid-out document: an empty page, a text beyond the
// paper's right edge, a wrapped text cut at its rectangle's bottom.
QStringList FalhasDocumento(const rpt::Document &doc, const QString &nome)
{
    QStringList falhas;
    if (doc.pages.isEmpty())
        falhas << nome + QStringLiteral(": nenhuma página");
    for (const rpt::Page &p : doc.pages) {
        bool conteudo = false;
        for (const rpt::PageItem &i : p.items) {
            if (i.kind == rpt::PageItem::Text && !i.text.trimmed().isEmpty() && i.band != QLatin1String("qrbHeader"))
                conteudo = true;
            // A wrapped text cut at its rectangle's bottom.
            if (i.kind == rpt::PageItem::Text && i.clip
                && i.lines.join(QLatin1Char(' ')).simplified() != QString(i.text).simplified())
                falhas << QStringLiteral("%1, página %2: %3 \"%4\" cortado").arg(nome).arg(p.number).arg(i.name, i.text);
            if (i.rect.right() > p.size.width() + 0.5)
                falhas << QStringLiteral("%1, página %2: %3 (%4) passa da margem direita")
                              .arg(nome).arg(p.number).arg(i.name, i.text.left(40));
        }
        if (!conteudo && !p.items.isEmpty() && p.items.first().band == QLatin1String("qrbHeader"))
            falhas << QStringLiteral("%1: página %2 vazia").arg(nome).arg(p.number);
    }
    return falhas;
}

} // namespace

class TestAmostraImpressa : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { fx = vek::test::MainWindowFixture::withSample(); }
    void cleanupTestCase() { fx.reset(); }
    void todosOsRelatorios_data();
    void todosOsRelatorios();

private:
    // One sample for every month: the reference changes as the user changes it.
    std::unique_ptr<vek::test::MainWindowFixture> fx;
};

void TestAmostraImpressa::todosOsRelatorios_data()
{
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
        {"10022", QDate(2011, 1, 1)},  {"20011", QDate(2010, 5, 1)},  {"30015", QDate(2008, 11, 1)},
        {"30015", QDate(2009, 1, 1)},
    };
    for (const auto &m : meses)
        QTest::addRow("%s-%s", m.empresa, qPrintable(m.mes.toString(QStringLiteral("yyyy-MM"))))
            << QString::fromLatin1(m.empresa) << m.mes;
}

void TestAmostraImpressa::todosOsRelatorios()
{
    QFETCH(QString, empresa);
    QFETCH(QDate, mes);
    QTemporaryDir temporario;
    const QString pasta = qEnvironmentVariableIsSet("VEK_RELATORIOS_DIR") ? qEnvironmentVariable("VEK_RELATORIOS_DIR")
                                                                          : temporario.path();
    QDir().mkpath(pasta);
    const QString base = QDir(pasta).filePath(empresa + QLatin1Char('-') + mes.toString(QStringLiteral("yyyy-MM")));
    fx->principal().DefineReferencia(empresa, mes);
    const auto restaura = qScopeGuard([] { rpt::currentPrinter().setOutputFileName(QString()); });

    QStringList lista; // what printed, for the reader of the files
    QStringList falhas;
    vek::test::PreviewRecorder gravador;
    int previas = 0;
    // The previews shown since the last call, each into a file of its own.
    auto guardaPrevias = [&](const QString &origem) {
        for (; previas < gravador.documents.size(); ++previas) {
            const rpt::Document &doc = gravador.documents.at(previas);
            const QString nome = QStringLiteral("%1 (prévia %2)").arg(origem).arg(previas + 1);
            falhas << FalhasDocumento(doc, nome);
            rpt::writePdf(doc, QStringLiteral("%1-previa-%2.pdf").arg(base).arg(previas + 1));
            lista << QStringLiteral("%1: %2 página(s), \"%3\"")
                         .arg(nome)
                         .arg(doc.pageCount())
                         .arg(doc.pages.isEmpty() ? QString() : doc.pages.first().text(QStringLiteral("lblTitulo")));
        }
    };

    Usuario usuario;
    usuario.arquivo = base + QStringLiteral(".pdf");
    rpt::currentPrinter().setOutputFileName(usuario.arquivo);
    usuario.escolha = [&](QDialog *d) {
        auto *r = static_cast<TfrmRelatorios *>(d);
        r->BtnTodos->click();
        r->btnImprimir->click();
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
        acao->trigger();
        guardaPrevias(acao->text());
        if (!QFile::exists(usuario.arquivo)) {
            lista << QStringLiteral("%1: %2").arg(acao->text(), usuario.mensagens.mid(avisos).join(QStringLiteral("; ")));
            continue;
        }
        const QStringList menu = PaginasPdf(usuario.arquivo);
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
    falhas << usuario.falhas;
    // "Marca todos" ticks only quadros the chooser prints.
    for (const QString &m : std::as_const(usuario.mensagens))
        if (m.startsWith(QStringLiteral("Não há relatório")))
            falhas << m;
    QVERIFY2(falhas.isEmpty(), qPrintable(falhas.join('\n')));
}

QTEST_MAIN(TestAmostraImpressa)
#include "tst_amostraimpressa.moc"
