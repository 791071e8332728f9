#pragma once

// What the web senders share: the regulator's web server and pages, the
// multipart form they post (fields, one file part, tail) with its seven
// headers, the texts of the HTTP statuses, and how an answer page is shown
// and printed. The upload window (EnviaDadosWeb.h) and the query of sent data
// (ConsultaEnvioWeb.h) post through it. docs/envio-web.md.

#include "platform/net/Http.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>

class QIODevice;
class QPlainTextEdit;
class QStackedWidget;
class QTemporaryDir;
class QTextBrowser;
class QWidget;

// Settings value (under ChaveVEKKERVO) with the address of the regulator's
// web server, host and optional port ("www.kervo.gov.br", "127.0.0.1:8080").
extern const QString ValorServidorWeb;   // "ServidorWeb"
extern const QString ServidorWebPadrao;  // "www.kervo.gov.br"
QString ServidorWebKERVO();

extern const QString PaginaEnvioUpload;          // "/menumercado/envioweb/EnvioConfUpload.asp"
extern const QString PaginaConsultaRecibos;      // "/menumercado/envioweb/EnvioConfUploadConsulta.asp"
extern const QString PaginaConsultaEnvio;        // "/menumercado/envioweb/ConsultaEnvioWebConf.asp"
// "http://" + the server + the page.
QString UrlKERVO(const QString &pagina);
// The regulator's connection-test page, over HTTPS.
extern const QString PaginaTesteConexao; // "/safe/menumercado/EnvioWeb/teste_conexao.asp"
QString UrlTesteConexaoKERVO();

// The boundary of the form: 27 hyphens and "123456789".
extern const QString BoundaryEnvio;

struct TCampoEnvio {
    QString Nome;
    QString Valor;
};

// The form fields and the head of the file part (its file name and content
// type, "application/VEK", "application/TXT" or "application/$$$"), as bytes.
QByteArray CabecaMultipart(const QList<TCampoEnvio> &Campos, const QString &Boundary, const QString &Arquivo,
                           const QString &TipoArquivo);
// CR LF, two hyphens, the boundary and two hyphens.
QByteArray CaudaMultipart(const QString &Boundary);
// The head's bytes, the whole file read in blocks of 2048 bytes, the tail's bytes.
QByteArray MontaCorpoMultipart(const QByteArray &Cabeca, QIODevice &Arquivo, const QByteArray &Cauda);
// The form's boundary: BoundaryEnvio unless it occurs in one of the parts
// (field values, file bytes); then the first of 27 hyphens and 123456790,
// 123456791... that occurs in none.
QString EscolheBoundary(const QList<QByteArray> &Partes);

// The seven headers, in order: MIME-Version, User-Agent, Host ("http://" + the
// server), Content-Type (without parameter), boundary, Connection, Cache-Control.
vek::net::HeaderList CabecalhosEnvio(const QString &Servidor, const QString &Boundary);

// One multipart POST to the URL: the seven headers and the body (the fields,
// the file read from its path, the tail). Throws when the file cannot be read.
vek::net::HttpRequest PreparaPostagemWeb(const QString &Url, const QList<TCampoEnvio> &Campos, const QString &Arquivo,
                                         const QString &TipoArquivo);
// How long a web request may wait for its answer, in milliseconds (5 minutes:
// a package may be large and the line slow).
extern int TempoLimiteEnvioWeb;
// Posts and waits for the answer: any HTTP status is an answer (an error page
// is shown like any page); vek::net::NetworkError when none came.
vek::net::HttpResponse PostaWeb(const vek::net::HttpRequest &Requisicao);

// The Portuguese text of an HTTP error status (400-417, 503), empty for any
// other; ConsultaEnvio: the wording of 410 that the query of sent data shows.
QString TextoStatusHttp(int Status, bool ConsultaEnvio = false);
// The status line shown with an answer: "Resposta do servidor: HTTP 404 Not
// Found", and on the next line the status's text when it has one.
QString LinhaStatusHttp(int Status, const QString &Frase, bool ConsultaEnvio = false);

// Shows an answer: its text into the memo, the page (its bytes as they came)
// saved as "temp.htm" in the folder (the window's own temporary folder) and
// the text shown in the browser, which is brought to the front of the stack;
// links of the page are taken relative to the server. Throws when the page
// cannot be saved.
void MostraRespostaWeb(const vek::net::HttpResponse &Resposta, const QString &Pasta, QPlainTextEdit *Memo,
                       QTextBrowser *Navegador, QStackedWidget *Pilha);
// The answer area of a web window: the browser (in front) over the memo.
// The browser opens the links of the page in the desktop's browser.
QStackedWidget *CriaAreaResposta(QWidget *Pai, QTextBrowser *&Navegador, QPlainTextEdit *&Memo);
// The window's own temporary folder, made at its first use.
QString PastaTemporariaWeb(std::unique_ptr<QTemporaryDir> &Pasta);
// The print preview of the page shown (a modal window of the dialog service,
// "dlgImpressaoWeb"); printing is done from it.
void ImprimeRespostaWeb(QTextBrowser *Navegador, QWidget *Janela);
