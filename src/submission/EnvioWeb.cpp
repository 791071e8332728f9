/*
 * Builds a multipart/form-data POST wholly in memory, sends it, and puts the answer into a window.
 * PreparaPostagemWeb reads the file, picks a boundary, and joins head, file bytes and tail into
 * one request; PostaWeb then sends that request and waits. One boundary value has to run through
 * the head, the tail and the headers, so it is chosen before any of them is built. On the window
 * side, CriaAreaResposta makes the widgets that MostraRespostaWeb fills and ImprimeRespostaWeb
 * prints, while PastaTemporariaWeb supplies the folder for the saved page. Failures to read, write
 * or create a folder are raised as EVek.
 */
#include "submission/EnvioWeb.h"

#include "frame/Global.h"
#include "platform/report/Output.h"
#include "platform/settings/Registry.h"
#include "platform/text/Cp1252.h"
#include "platform/ui/Dialogs.h"

#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTextDocument>
#include <memory>

// These strings are built during start-up, and the order between source files is not fixed by the
// language. Global initialisers elsewhere must therefore not call the URL functions below or copy
// these values.
const QString ValorServidorWeb = QStringLiteral("ServidorWeb");
const QString ServidorWebPadrao = QStringLiteral("www.kervo.gov.br");
const QString PaginaEnvioUpload = QStringLiteral("/menumercado/envioweb/EnvioConfUpload.asp");
const QString PaginaConsultaRecibos = QStringLiteral("/menumercado/envioweb/EnvioConfUploadConsulta.asp");
const QString PaginaConsultaEnvio = QStringLiteral("/menumercado/envioweb/ConsultaEnvioWebConf.asp");
const QString BoundaryEnvio = QStringLiteral("---------------------------123456789");

// The setting is read at each call instead of being kept, so the URLs are put together from its
// current value. Trimming comes before the emptiness test, so a value of blanks alone also falls
// back to ServidorWebPadrao.
QString ServidorWebKERVO()
{
    const QString s = vek::settings::RegistryKey(ChaveVEKKERVO).readString(ValorServidorWeb).trimmed();
    return s.isEmpty() ? ServidorWebPadrao : s;
}

QString UrlKERVO(const QString &pagina)
{
    return QStringLiteral("http://") + ServidorWebKERVO() + pagina;
}

const QString PaginaTesteConexao = QStringLiteral("/safe/menumercado/EnvioWeb/teste_conexao.asp");

// Takes host and port from the same setting as UrlKERVO; only the scheme and the page differ, so a
// port written in the setting is used here too.
QString UrlTesteConexaoKERVO()
{
    return QStringLiteral("https://") + ServidorWebKERVO() + PaginaTesteConexao;
}

namespace envioweb_detail {

// Multipart lines end in CR LF on every platform, so this must not become a plain "\n".
const QByteArray FimLinha("\r\n");

// The two hyphens are the multipart delimiter's prefix and not part of the boundary: a boundary
// with 27 hyphens appears in the body with 29.
QByteArray Separador(const QString &boundary)
{
    return QByteArray("--") + boundary.toLatin1() + FimLinha;
}

} // namespace envioweb_detail

// The returned bytes stop exactly where the file content has to begin, so nothing may be put
// between them and the first file byte. Names and values are converted to code page 1252, the same
// conversion PreparaPostagemWeb applies to the values when it looks for a free boundary.
QByteArray CabecaMultipart(const QList<TCampoEnvio> &Campos, const QString &Boundary, const QString &Arquivo,
                           const QString &TipoArquivo)
{
    using namespace envioweb_detail;
    QByteArray b;
    for (const TCampoEnvio &c : Campos) {
        b += Separador(Boundary);
        b += "Content-Disposition: form-data; name=\"" + vek::text::toCp1252(c.Nome) + '"' + FimLinha;
        // The empty line ends the part's headers; without it the value would be read as another
        // header.
        b += FimLinha;
        b += vek::text::toCp1252(c.Valor) + FimLinha;
    }
    b += Separador(Boundary);
    b += "Content-Disposition: form-data; name=\"FILE1\"; filename=\"" + vek::text::toCp1252(Arquivo) + '"' + FimLinha;
    b += "Content-Type: " + vek::text::toCp1252(TipoArquivo) + FimLinha;
    b += FimLinha;
    return b;
}

// The CR LF in front belongs to the delimiter and not to the file, so the receiver gets the file
// without an added line break. The two hyphens after the boundary mark the end of the whole form.
QByteArray CaudaMultipart(const QString &Boundary)
{
    return envioweb_detail::FimLinha + "--" + Boundary.toLatin1() + "--";
}

// Reads from the device's current position, not from its start, so the caller must rewind a device
// it has already read.
QByteArray MontaCorpoMultipart(const QByteArray &Cabeca, QIODevice &Arquivo, const QByteArray &Cauda)
{
    QByteArray corpo = Cabeca;
    // Only a size estimate to avoid repeated reallocation. The loop below relies on what read
    // returns and not on size(), so a device that reports 0 is still copied in full.
    corpo.reserve(Cabeca.size() + int(qMax<qint64>(0, Arquivo.size())) + Cauda.size());
    char bloco[2048];
    for (;;) {
        const qint64 lidos = Arquivo.read(bloco, sizeof bloco);
        // A negative count is an error and zero is the end of the data; treating both as the end
        // would send a truncated file without notice. A file of 5000 bytes arrives as 2048, 2048,
        // 904 and then 0.
        if (lidos < 0)
            throw EVek(QStringLiteral("Não foi possível ler o arquivo a enviar: ") + Arquivo.errorString());
        if (lidos == 0)
            break;
        corpo.append(bloco, int(lidos));
    }
    corpo += Cauda;
    return corpo;
}

// The search covers the bare boundary without its leading hyphens and line break, which is
// stricter than the format needs but also catches it inside a longer run of text.
QString EscolheBoundary(const QList<QByteArray> &Partes)
{
    auto ocorre = [&Partes](const QByteArray &b) {
        for (const QByteArray &p : Partes)
            if (p.contains(b))
                return true;
        return false;
    };
    QString b = BoundaryEnvio;
    // The current candidate is tested before the next one is built. If the parts contain both the
    // standard boundary and the one ending in 123456790, the result ends in 123456791. The parts
    // are finite, so a free number is eventually found.
    for (qint64 n = 123456790; ocorre(b.toLatin1()); ++n)
        b = QString(27, QLatin1Char('-')) + QString::number(n);
    return b;
}

vek::net::HeaderList CabecalhosEnvio(const QString &Servidor, const QString &Boundary)
{
    return {{"MIME-Version", "1.0"},
            {"User-Agent", "MSFrontPage/4.0"},
            {"Host", "http://" + Servidor.toLatin1()},
            {"Content-Type", "multipart/form-data"},
            {"boundary", Boundary.toLatin1()},
            {"Connection", "Keep-Alive"},
            {"Cache-Control", "no-cache"}};
}

// The file is read twice through one handle: first whole, to search it for the boundary, then
// again into the body. Both copies are in memory until the function returns, which matters for
// large packages.
vek::net::HttpRequest PreparaPostagemWeb(const QString &Url, const QList<TCampoEnvio> &Campos, const QString &Arquivo,
                                         const QString &TipoArquivo)
{
    QFile f(Arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw EVek(QStringLiteral("Não foi possível abrir o arquivo ") + Arquivo + QStringLiteral(": ")
                   + f.errorString());
    // The boundary must not occur in what the form carries.
    QList<QByteArray> partes{f.readAll(), vek::text::toCp1252(Arquivo)};
    // The values are compared as the bytes that will be sent, since the boundary has to be absent
    // from the encoded form and not from the Unicode text.
    for (const TCampoEnvio &c : Campos)
        partes << vek::text::toCp1252(c.Valor);
    const QString boundary = EscolheBoundary(partes);
    // readAll left the position at the end; without this rewind MontaCorpoMultipart would read
    // nothing and the file part would go out empty.
    f.seek(0);
    vek::net::HttpRequest r;
    r.url = QUrl(Url);
    r.body = MontaCorpoMultipart(CabecaMultipart(Campos, boundary, Arquivo, TipoArquivo), f, CaudaMultipart(boundary));
    const QString servidor =
        r.url.port() > 0 ? r.url.host() + QLatin1Char(':') + QString::number(r.url.port()) : r.url.host();
    r.headers = CabecalhosEnvio(servidor, boundary);
    return r;
}

// A plain variable, read by PostaWeb at each request: a new value applies from the next post on
// and leaves a running one alone.
int TempoLimiteEnvioWeb = 300000;

vek::net::HttpResponse PostaWeb(const vek::net::HttpRequest &Requisicao)
{
    vek::net::HttpOptions opcoes;
    opcoes.timeoutMs = TempoLimiteEnvioWeb;
    return vek::net::post(Requisicao, opcoes);
}

// The texts start with a space, which LinhaStatusHttp trims off; a caller that uses them directly
// gets it. The line breaks inside them are kept in both cases.
QString TextoStatusHttp(int Status, bool ConsultaEnvio)
{
    switch (Status) {
    case 400:
        return QStringLiteral(" ERRO 400, Bad Request na solicitação - geralmente esta relacionado a algum problema no "
                              "link ou o mesmo, \npode ser gerado por uma conecção ruim. Limpar seu cache e tentar "
                              "novamente pode ajudar.");
    case 401:
        return QStringLiteral(" ERRO 401 - Unauthorized, voce não tem autorizacao para acessar essa pagina, pode "
                              "acontecer se o seu IP for banido.");
    case 402:
        return QStringLiteral(" ERRO 402, Payment Required, Pagamento Solicitado, este erro é realmente embaracoso, "
                              "significa que o, \ndono do site não pagou pelo servidor e esse o suspendeu.");
    case 403:
        return QStringLiteral(" ERRO 403 - Forbidden, Proibido, comum quando o site/blog tem senha para acesso.");
    case 404:
        return QStringLiteral(" ERRO 404 - Not Found, Página não encontrada.");
    case 405:
        return QStringLiteral(" ERRO 405 - Method Not Allowed, Metodo não permitido, esse erro é mais comum quando se "
                              "esta inserindo, \npaginas no site, e por alguma razao esta relacionado aos pacotes da "
                              "Microsoft, FrontPage e o Microsoft IIS.");
    case 406:
        return QStringLiteral(" ERRO 406 - Not Acceptable, não Aceitavel.");
    case 407:
        return QStringLiteral(" ERRO 407 - Proxy Authentication Required, Autenticacao de Proxy solicitada, voce foi "
                              "considerado ameaça, \ne o servidor bloqueo seu acesso, pode tambem aparecer um erro 401.");
    case 408:
        return QStringLiteral(" ERRO 408 - Request Timeout, tempo de sua solicitação acabou. Acontece quando a página "
                              "que você está, \nbuscando demora muito para carregar, e o servidor desconecta seu "
                              "acesso.");
    case 409:
        return QStringLiteral(" ERRO 409 - Conflict, conflito, em geral entre o que o navegador esta pedindo e o que "
                              "tem no servidor.");
    case 410:
        return ConsultaEnvio
                   ? QStringLiteral(" ERRO 410 - Gone, Foi embora, ou seja a pagina foi retirada, e na grande maioria "
                                    "das vezes o erro projetado sera o 404.")
                   : QStringLiteral(" ERRO 410 - Gone, a pagina foi retirada, e na grande maioria das vezes o erro "
                                    "projetado sera o 404.");
    case 411:
        return QStringLiteral(" ERRO 411 - Length Required, Precisa do comprimento (no sentido de tamanho). O servidor "
                              "não aceita sua solicitação \nsem um conteúdo válido, parece esta associado com "
                              "enderecos longos, e scripts.");
    case 412:
        return QStringLiteral(" ERRO 412 - Precondition Failed, precondição falhou, esse erro está relacionado a "
                              "alguma pré configuração \nno mod_security do servidor, isso é feio para prevenir contra "
                              "spam. Ou seja se esse erro aparecer para \nvocê pode significar que seu acesso foi "
                              "considerado uma ameaca ao servidor.");
    case 413:
        return QStringLiteral(" ERRO 413 - Request Entity Too Large, entidade solicitada é muito grande, LOL) Este erro "
                              "acontece com freqüência quando o servidor está \nmuito sobrecarregado, e voce pede por "
                              "uma pagina \"grande\" em termos de sintax, o servidor não consegue carregá-la, "
                              "\nderruba sua conecção e te manda essa mensagem de erro.");
    case 414:
        return QStringLiteral(" ERRO 414 - Request-URI Too Long, enderecos de URL solicitado é muito longos, enderecos "
                              "longos é uma das \nformas que spam se utilizam para atacar um servidor, dessa forma o "
                              "servidor manda essa resposta de erro, \nse ele achar que está sendo invadido.");
    case 415:
        return QStringLiteral(" ERRO 415 - Unsupported Media Type, não suporta para esse tipo de midia, o servidor não "
                              "tem suporte para \no arquivo que você esta tentando abrir, pode tambem significar que o "
                              "arquivo não esteja no formato correto.");
    case 416:
        return QStringLiteral(" ERRO 416 - Requested Range Not Satisfiable, Solicitacao conjunta não satisfatoria, esse "
                              "erro ocorre \nquando a pagina solicitada tem um conjunto de recomendacoes no cabecalho "
                              "que não bate com as configuracoes no servidor.");
    case 417:
        return QStringLiteral(" ERRO 417 - Expectation Failed, Falha na Expectativa, praticamente o mesmo problema "
                              "\ndo erro anterior, soque nesse caso para multiplos servidores..");
    case 503:
        return QStringLiteral(" ERRO 503 - O servidor Web (que faz o website funcionar) não consegue no momento lidar "
                              "com o pedido de HTTP devido a uma sobrecarga \ntemporária ou manutenção do servidor. A "
                              "implicação é que esta é uma condição temporária que será resolvida depois de algum "
                              "\natraso. Alguns servidores nesta condição também podem simplesmente recusar conexão de "
                              "soquete, e neste caso um erro diferente pode ser gerado\npor que a criação do soquete "
                              "devido ao tempo esgotado de criação de soquete.");
    default:
        return {};
    }
}

// Each piece is added only when present, so a missing phrase leaves no trailing blank and a status
// without text leaves no empty second line. Status 500 with "Internal Server Error" gives just
// "Resposta do servidor: HTTP 500 Internal Server Error".
QString LinhaStatusHttp(int Status, const QString &Frase, bool ConsultaEnvio)
{
    QString linha = QStringLiteral("Resposta do servidor: HTTP ") + QString::number(Status);
    if (!Frase.isEmpty())
        linha += QLatin1Char(' ') + Frase;
    const QString texto = TextoStatusHttp(Status, ConsultaEnvio).trimmed();
    if (!texto.isEmpty())
        linha += QLatin1Char('\n') + texto;
    return linha;
}

// Navegador and Memo are outputs, and what they pointed to before is overwritten. Qt parentage
// owns everything: the stack owns both widgets and Pai owns the stack, so the caller must not
// delete them separately.
QStackedWidget *CriaAreaResposta(QWidget *Pai, QTextBrowser *&Navegador, QPlainTextEdit *&Memo)
{
    auto *pilha = new QStackedWidget(Pai);
    pilha->setObjectName(QStringLiteral("pnlResultado"));
    Memo = new QPlainTextEdit(pilha);
    Memo->setObjectName(QStringLiteral("txtDebug"));
    Memo->setReadOnly(true);
    Navegador = new QTextBrowser(pilha);
    Navegador->setObjectName(QStringLiteral("webResultado"));
    pilha->addWidget(Memo);
    pilha->addWidget(Navegador);
    pilha->setCurrentWidget(Navegador);
    // Stops the browser from following a link itself, which would replace the answer on display; a
    // click then only emits anchorClicked, handled below.
    Navegador->setOpenLinks(false);
    // The capture copies the pointer and not the reference parameter, so the handler stays valid
    // after the caller's variable is gone. With the browser as context object, the connection ends
    // when the browser is destroyed.
    QObject::connect(Navegador, &QTextBrowser::anchorClicked, Navegador, [Navegador](const QUrl &link) {
        const QUrl destino = link.isRelative() ? QUrl(UrlKERVO(QStringLiteral("/"))).resolved(link) : link;
        vek::ui::runGuarded([&] { AbrePaginaWeb(destino.toString()); }, Navegador->window());
    });
    return pilha;
}

// The caller keeps Pasta and passes the same pointer each time, so later calls return the same
// path. QTemporaryDir deletes the folder with its contents when it is destroyed, so Pasta has to
// live as long as the saved page is needed.
QString PastaTemporariaWeb(std::unique_ptr<QTemporaryDir> &Pasta)
{
    if (!Pasta) {
        Pasta = std::make_unique<QTemporaryDir>(DiretorioTemp() + QStringLiteral("vekweb-XXXXXX"));
        if (!Pasta->isValid())
            throw EVek(QStringLiteral("Não foi possível criar uma pasta temporária: ") + Pasta->errorString());
    }
    return Pasta->path();
}

void MostraRespostaWeb(const vek::net::HttpResponse &Resposta, const QString &Pasta, QPlainTextEdit *Memo,
                       QTextBrowser *Navegador, QStackedWidget *Pilha)
{
    const QString Texto = vek::net::responseText(Resposta);
    // Filled before the page is saved, so the text can still be read in the memo when the save
    // below throws.
    Memo->setPlainText(Texto);
    // The page as it came, in the encoding it declares.
    const QString arquivo = QDir(Pasta).filePath(QStringLiteral("temp.htm"));
    // Removes the page of the previous answer first, so that a failed save does not leave it there
    // looking like the current one.
    QFile::remove(arquivo);
    QSaveFile f(arquivo);
    // QSaveFile writes to a temporary file and puts it in place only at commit, so a partly
    // written page never appears under the final name. The conditions are evaluated in order, and
    // commit is reached only after a successful write.
    if (!f.open(QIODevice::WriteOnly) || f.write(Resposta.body) < 0 || !f.commit())
        throw EVek(QStringLiteral("Não foi possível gravar o arquivo %1: %2")
                       .arg(QDir::toNativeSeparators(arquivo), f.errorString()));
    Navegador->document()->setBaseUrl(QUrl(UrlKERVO(QStringLiteral("/"))));
    Navegador->setHtml(Texto);
    Pilha->setCurrentWidget(Navegador);
}

void ImprimeRespostaWeb(QTextBrowser *Navegador, QWidget *Janela)
{
    // The dialog works on the printer object that currentPrinter returns and does not own it, so
    // printer settings changed in the preview are made on that object.
    auto dlg = std::make_unique<QPrintPreviewDialog>(&vek::report::currentPrinter(), Janela);
    dlg->setObjectName(QStringLiteral("dlgImpressaoWeb"));
    dlg->setWindowTitle(QStringLiteral("Visualizar impressão"));
    // The preview emits paintRequested whenever it needs the pages again, for instance after a
    // change of orientation, so the document is laid out anew for the printer handed over each
    // time.
    QObject::connect(dlg.get(), &QPrintPreviewDialog::paintRequested, dlg.get(),
                     [Navegador](QPrinter *impressora) { Navegador->document()->print(impressora); });
    vek::ui::execDialog(dlg.get());
}
