#include "app/Programa.h"

#include "frame/Global.h"
#include "app/Princ.h"
#include "frame/Splash.h"
#include "platform/report/Printer.h"
#include "platform/system/Library.h"
#include "platform/system/ProgramDir.h"
#include "platform/ui/AccessKeys.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/MemoKeys.h"
#include "questionnaires/HtmlQuestionario.h"
#include "registry/ProcessaOuvidoria.h"
#include "statistics/ProcessaEstatisticos.h"
#include "submission/ConsultaEnvioWeb.h"
#include "submission/GeraArquivo.h"
#include "validation/ProcessaValidacao.h"
#include "validation/ValidaRegras.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTextStream>
#include <QThread>
#include <QTranslator>
#include <memory>

namespace programa_detail {

// Qt's Portuguese texts that say something wrong, as they should read: the
// file dialog's question about an existing file speaks of a file ("o
// arquivo"), not of a feminine thing.
struct Correcao {
    const char *contexto;
    const char *original;
    const char *texto;
};
constexpr Correcao Correcoes[] = {
    {"QFileDialog", "%1 already exists.\nDo you want to replace it?", "%1 já existe.\nDeseja substituí-lo?"},
};

// Asked before Qt's translation (the translator installed last is asked
// first); what it does not correct is Qt's.
class TraducaoCorrigida : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char *contexto, const char *original, const char *, int) const override
    {
        for (const Correcao &c : Correcoes)
            if (qstrcmp(contexto, c.contexto) == 0 && qstrcmp(original, c.original) == 0)
                return QString::fromUtf8(c.texto);
        return {};
    }
};

} // namespace programa_detail

bool CarregaTraducoesQt()
{
    static QTranslator *instalada = nullptr;
    if (instalada)
        return true;
    auto traducao = std::make_unique<QTranslator>();
    if (!traducao->load(QLocale(QLocale::Portuguese, QLocale::Brazil), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    instalada = traducao.release();
    instalada->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(instalada);
    QCoreApplication::installTranslator(new programa_detail::TraducaoCorrigida(QCoreApplication::instance()));
    return true;
}

bool RegistraServidorCOM(const QString &biblioteca)
{
    return vek::system::registerServerLibrary(biblioteca);
}

QString ArquivoListaServidores()
{
    return vek::system::findFile(vek::system::filesDirectory(), QStringLiteral("Dlls.TXT"));
}

void RegistraServidoresListados()
{
    const QString caminho = ArquivoListaServidores();
    if (!QFile::exists(caminho))
        return;
    QFile arquivo(caminho);
    QStringList linhas;
    bool lido = arquivo.open(QIODevice::ReadOnly | QIODevice::Text);
    if (lido) {
        QTextStream in(&arquivo);
        QString linha;
        while (in.readLineInto(&linha))
            linhas << linha;
        lido = in.status() == QTextStream::Ok && arquivo.error() == QFileDevice::NoError;
        arquivo.close();
    }
    if (!lido) {
        // The list stays for the next start; this one goes on.
        vek::ui::showError(QStringLiteral("Não foi possível ler o arquivo %1.\n\n%2")
                               .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
        return;
    }
    for (const QString &linha : linhas)
        RegistraServidorCOM(linha);
    if (!arquivo.remove())
        vek::ui::showError(QStringLiteral("Não foi possível apagar o arquivo %1.\n\n%2")
                               .arg(QDir::toNativeSeparators(caminho), arquivo.errorString()));
}

namespace programa_detail {

using Criacao = void (*)(const OpcoesPrograma &);

void criaValidaRegras(const OpcoesPrograma &)
{
    dmValidaRegras = new TdmValidaRegras(qApp);
}

void criaProcessaValidacao(const OpcoesPrograma &)
{
    new TdmProcessaValidacao(qApp); // sets dmProcessaValidacao itself
}

void criaGeraArquivo(const OpcoesPrograma &)
{
    new TdmGeraArquivo(qApp); // sets dmGeraArquivo itself
}

void criaPrincipal(const OpcoesPrograma &opcoes)
{
    new TfrmPrinc(opcoes.argumentos); // sets frmPrinc itself
}

void criaProcessaOuvidoria(const OpcoesPrograma &)
{
    new TdmProcessaOuvidoria(qApp); // sets dmProcessaOuvidoria itself
}

void criaProcessaEstatisticos(const OpcoesPrograma &)
{
    new TdmProcessaEstatisticos(qApp); // sets dmProcessaEstatisticos itself
}

void criaQuestionarioTrimestral(const OpcoesPrograma &)
{
    new TDMQuestionarioTrimestral(qApp); // sets DMQuestionarioTrimestral itself
}

void criaQuestionarioRiscos(const OpcoesPrograma &)
{
    new TdmQuestionarioRiscos(qApp); // sets dmQuestionarioRiscos itself
}

void criaQuestionarioInformatica(const OpcoesPrograma &)
{
    new TDMQuestionarioInformatica(qApp); // sets DMQuestionarioInformatica itself
}

void criaConsultaEnvioWeb(const OpcoesPrograma &)
{
    if (frmPrinc && !ErroInicializacao)
        CriaConsultaEnvioWeb(frmPrinc);
}

// The data modules and windows created at start-up, in this order. Each
// becomes a global instance that lives until the program ends (data modules
// are children of the application object). An entry without a function has
// nothing to create yet.
struct CriacaoInicial {
    const char *nome;
    Criacao cria;
};
const CriacaoInicial OrdemCriacao[] = {
    {"dmValidaRegras", &criaValidaRegras},           // rule compiler
    {"dmProcessaValidacao", &criaProcessaValidacao}, // validation run
    {"dmGeraArquivo", &criaGeraArquivo},    // submission database
    {"frmPrinc", &criaPrincipal},           // the main window
    {"DMQuestionarioTrimestral", &criaQuestionarioTrimestral}, // quarterly questionnaire
    {"dmQuestionarioRiscos", &criaQuestionarioRiscos},         // risk questionnaire
    {"dmProcessaEstatisticos", &criaProcessaEstatisticos}, // statistics
    {"dmProcessaOuvidoria", &criaProcessaOuvidoria}, // ombudsman
    {"DMQuestionarioInformatica", &criaQuestionarioInformatica}, // IT questionnaire
    {"frmConsultaEnvioWebVek", &criaConsultaEnvioWeb}, // web-query window
};

} // namespace programa_detail

int ExecutaPrograma(const OpcoesPrograma &opcoes)
{
    InicializaGlobal();
    if (!CarregaTraducoesQt())
        qWarning("As traduções do Qt para o português não foram encontradas.");
    QCoreApplication::setOrganizationName(QStringLiteral("KERVO"));
    QCoreApplication::setApplicationName(QStringLiteral("VEKKERVO"));
    vek::report::keepPrinterChoiceIn(ChaveVEKKERVO + QStringLiteral("\\Impressora"));
    ErroInicializacao = false;
    // Boxes of the start-up may close while no other window is up yet; that
    // must not end the program before its event loop even starts.
    QApplication::setQuitOnLastWindowClosed(false);
    vek::ui::installMaskedEditClickFix();
    vek::ui::installMemoTabKeys();
    vek::ui::installAccessKeyGuard();

    const QDateTime FimMinimoSplash = QDateTime::currentDateTime().addMSecs(opcoes.tempoMinimoSplash);
    frmSplash = new TfrmSplash;
    frmSplash->show();
    frmSplash->repaint();

    RegistraServidoresListados();

    for (const programa_detail::CriacaoInicial &c : programa_detail::OrdemCriacao)
        if (c.cria)
            c.cria(opcoes);

    int resultado = 1;
    QPointer<TfrmPrinc> principal = frmPrinc;
    if (!ErroInicializacao && principal) {
        // The splash stays up its minimum time, painted meanwhile.
        while (QDateTime::currentDateTime() < FimMinimoSplash) {
            QCoreApplication::processEvents();
            QThread::msleep(10);
        }
        principal->show();
        QApplication::setQuitOnLastWindowClosed(true);
        resultado = opcoes.lacoMensagens ? opcoes.lacoMensagens() : QApplication::exec();
    }
    delete principal.data();
    delete frmSplash; // still up only when the start failed
    frmSplash = nullptr;
    return resultado;
}
