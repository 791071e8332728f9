/*
 * Uploads packed files to the server by multipart POST and shows the page it answers with. A press
 * of the send button wipes the earlier outcome, then EnviaArquivosWeb builds one package or packs
 * the entries of ListaQuadrosEst, and the packed file goes through EnviaArquivoWeb to
 * PostaArquivoWeb. The outcome travels back in members: falhaEnvio_ for no answer, recusa_ for the
 * first refusal, respostaMostrada_ for a printable page, cdsEnvio for accepted statistics loads.
 * Those rows then bound the receipt query. ArquivoEnvio, TipoTransmissao and dataCarga_ must be
 * set before EnviaArquivoWeb runs, since it takes no parameters and reads them.
 */
#include "submission/EnviaDadosWeb.h"

#include "frame/Controles.h"
#include "frame/Global.h"
#include "frame/KERVODBGrid.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/sql/Query.h"
#include "platform/ui/Dialogs.h"
#include "submission/EnviaDados.h"
#include "submission/GeraArquivo.h"
#include "submission/ProtocoloTransmissao.h"
#include "validation/Validacao.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace enviadadosweb_detail {

// The parent owns the label and deletes it; the layouts only place it.
QLabel *Rotulo(QWidget *pai, const char *nome, const QString &texto)
{
    auto *l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// The version values of CONSTS as the form carries them.
QString TextoVersao(const QVariant &v)
{
    return v.isNull() ? QString() : vek::text::floatToStr(v.toDouble());
}

// The file kind of a statistics quadro.
QString TipoArquivoQuadro(int quadro)
{
    // The id stays text because it travels as a form field; EnviaArquivoWeb turns it into a number
    // for the grid's row.
    return ConexaoBase
        ->scalar(QStringLiteral("SELECT TpaID FROM TiposArquivos WHERE Quaid = :Desc"),
                 {{QStringLiteral("Desc"), quadro}})
        .toString();
}

// The file kind of the justification files.
QString TipoArquivoErros()
{
    // The row is found by the word inside its description, not by a fixed id, so rewording that
    // row changes what this returns.
    return ConexaoBase
        ->scalar(QStringLiteral("SELECT TpaID FROM TiposArquivos WHERE TpaDescricao LIKE :Desc"),
                 {{QStringLiteral("Desc"), QStringLiteral("%Erros%")}})
        .toString();
}

// The hourglass on the screen for the length of a scope (also left by an exception).
struct CursorEspera {
    // Qt stacks override cursors, so this call needs exactly one restoreOverrideCursor to match
    // it.
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    // A copy would restore twice and take away a cursor that another scope had set.
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;
};

} // namespace enviadadosweb_detail

// Both sending paths read the time through this variable, so replacing it fixes the load times of
// a whole sending.
std::function<QDateTime()> RelogioEnvioWeb = [] { return QDateTime::currentDateTime(); };

QString FormataDataCarga(const QDateTime &Momento)
{
    // Without an AM/PM mark Qt's hh is the 24-hour clock: 5 March 2024, 7:08:09 in the evening
    // gives "2024-03-05 19:08:09". With fixed widths and the year first, the order of the texts is
    // the order of the times.
    return Momento.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

QList<TCampoEnvio> CamposEnvioWeb(const TDadosEnvioWeb &Dados)
{
    // These names are the keys the server receives, so their spelling and capitals ("localIp") are
    // part of the interface and must not be tidied here alone.
    return {{QStringLiteral("entcodigo"), Dados.Empresa},
            {QStringLiteral("mrfmesano"), Dados.Referencia},
            {QStringLiteral("datacarga"), Dados.DataCarga},
            {QStringLiteral("estado"), Dados.Estado},
            {QStringLiteral("tipoarquivo"), Dados.TipoArquivo},
            {QStringLiteral("versaocompilacao"), Dados.Compilacao},
            {QStringLiteral("versaotabelfixas"), Dados.VersaoFixas},
            {QStringLiteral("username"), Dados.Usuario},
            {QStringLiteral("computername"), Dados.Computador},
            {QStringLiteral("localIp"), Dados.IP}};
}

// Builds the controls in code. EnvioEstatistico is read here for the title, so it must have its
// value before the window is created.
TfrmEnviaDadosWeb::TfrmEnviaDadosWeb(QWidget *owner) : TFormVEK(owner)
{
    using enviadadosweb_detail::Rotulo;
    setObjectName(QStringLiteral("frmEnviaDadosWeb"));
    setWindowTitle(EnvioEstatistico ? QStringLiteral("Envio de dados do ESTATÍSTICO para a KERVO")
                                    : QStringLiteral("Envio de dados do VEK para a KERVO"));
    // A dialog border without any button on its title bar.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    Posicao = RegraPosicao::CentroPrincipal;
    QPalette fundo = palette();
    fundo.setColor(QPalette::Window, vek::ui::fromTColor(14215660));
    setPalette(fundo);
    setAutoFillBackground(true);
    AllowResize = true;

    pnlBotoes = new QWidget(this);
    pnlBotoes->setObjectName(QStringLiteral("pnlBotoes"));
    btnEnviarDados = controles::Botao(pnlBotoes, "btnEnviarDados", QStringLiteral("Enviar dados a KERVO"), {}, true);
    btnImprimir = controles::Botao(pnlBotoes, "btnImprimir", QStringLiteral("Imprimir"), {});
    // Stays off until btnEnviarDadosClick finds that an answer is on the page.
    btnImprimir->setEnabled(false);
    BitBtn2 = controles::Botao(pnlBotoes, "BitBtn2", QStringLiteral("Sai&r"), {});
    auto *lb = controles::LinhaBotoes({btnEnviarDados, btnImprimir}, {BitBtn2});
    lb->setContentsMargins(0, 0, 0, 0);
    pnlBotoes->setLayout(lb);

    // This call also sets webResultado and txtDebug, which the send and print handlers use.
    pnlResultado = CriaAreaResposta(this, webResultado, txtDebug);

    pnlJustificativa = new QGroupBox(QStringLiteral(" Envio das Justificativas de Erros:"), this);
    pnlJustificativa->setObjectName(QStringLiteral("pnlJustificativa"));
    pnlArquivoJustif = Rotulo(pnlJustificativa, "pnlArquivoJustif", {});
    (new QVBoxLayout(pnlJustificativa))->addWidget(pnlArquivoJustif);

    pnlValidacao = new QGroupBox(QStringLiteral(" Processo de Validação do(s) Arquivo(s):"), this);
    pnlValidacao->setObjectName(QStringLiteral("pnlValidacao"));
    // Disabling the group disables the grid inside it too: the list of loads is there to be read,
    // not worked with.
    pnlValidacao->setEnabled(false);
    // The fields must exist before createDataSet. The 30 characters of DataCarga leave room for
    // the 19 that FormataDataCarga gives.
    cdsEnvio.addField(QStringLiteral("EntCodigo"), vek::FieldType::String, 5);
    cdsEnvio.addField(QStringLiteral("DataCarga"), vek::FieldType::String, 30);
    cdsEnvio.addField(QStringLiteral("TipoArquivo"), vek::FieldType::Integer);
    cdsEnvio.createDataSet();
    DBGrid1 = new TKERVODBGrid(pnlValidacao);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&dtsEnvio);
    DBGrid1->SetReadOnly(true);
    DBGrid1->SetColumns({{QStringLiteral("EntCodigo"), QStringLiteral("Entidade")},
                         {QStringLiteral("DataCarga"), QStringLiteral("Data da Carga")},
                         {QStringLiteral("TipoArquivo"), QStringLiteral("Tipo Arquivo")}});
    (new QVBoxLayout(pnlValidacao))->addWidget(DBGrid1);

    pnlEnvioDados = new QWidget(this);
    pnlEnvioDados->setObjectName(QStringLiteral("pnlEnvioDados"));
    lblEnviar = Rotulo(pnlEnvioDados, "lblEnviar", QStringLiteral("Enviar:"));
    lblArquivo = Rotulo(pnlEnvioDados, "lblArquivo", {});
    lblEntidade = Rotulo(pnlEnvioDados, "lblEntidade", QStringLiteral("Entidade:"));
    lblReferencia = Rotulo(pnlEnvioDados, "lblReferencia", QStringLiteral("Referência:"));
    lblDataCarga = Rotulo(pnlEnvioDados, "lblDataCarga", QStringLiteral("Data da Carga:"));
    lblTpArquivo = Rotulo(pnlEnvioDados, "lblTpArquivo", QStringLiteral("Tipo Arquivo:"));
    lblUsuario = Rotulo(pnlEnvioDados, "lblUsuario", QStringLiteral("Usuário:"));
    lblComputador = Rotulo(pnlEnvioDados, "lblComputador", QStringLiteral("Computador:"));
    lblIP = Rotulo(pnlEnvioDados, "lblIP", QStringLiteral("IP da Máquina:"));
    lblCompilacao = Rotulo(pnlEnvioDados, "lblCompilacao", {});
    lblHost = Rotulo(pnlEnvioDados, "lblHost", QStringLiteral("Host:"));
    lblStatusHttp = Rotulo(pnlEnvioDados, "lblStatusHttp", {});
    lblStatusHttp->setWordWrap(true);
    auto *g = new QGridLayout(pnlEnvioDados);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(lblEnviar, 0, 0);
    g->addWidget(lblArquivo, 0, 1, 1, 2);
    g->addWidget(lblEntidade, 1, 0, 1, 2);
    g->addWidget(lblReferencia, 1, 2);
    g->addWidget(lblDataCarga, 2, 0, 1, 2);
    g->addWidget(lblTpArquivo, 2, 2);
    g->addWidget(lblUsuario, 3, 0, 1, 2);
    g->addWidget(lblComputador, 3, 2);
    g->addWidget(lblIP, 4, 0, 1, 2);
    g->addWidget(lblCompilacao, 4, 2);
    g->addWidget(lblHost, 5, 0, 1, 3);
    g->addWidget(lblStatusHttp, 6, 0, 1, 3);
    // Rows 1 to 4 hold one label across columns 0 and 1 and another in column 2. Stretching
    // columns 1 and 2 alike shares the extra width between both halves, and column 0 gets none of
    // it.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    auto *meio = new QHBoxLayout;
    meio->addWidget(pnlResultado, 3);
    auto *lado = new QVBoxLayout;
    lado->addWidget(pnlJustificativa);
    lado->addWidget(pnlValidacao, 1);
    meio->addLayout(lado, 1);
    auto *l = new QVBoxLayout(this);
    l->addWidget(pnlBotoes);
    l->addLayout(meio, 1);
    l->addWidget(pnlEnvioDados);
    resize(760, 506);

    // Sending can throw, EVekError from EnviaArquivoWeb for one, so this slot goes through
    // connectGuarded; the exit button needs only a plain connect.
    vek::ui::connectGuarded(btnEnviarDados, &QPushButton::clicked, this, [this] { btnEnviarDadosClick(); });
    vek::ui::connectGuarded(btnImprimir, &QPushButton::clicked, this,
                            [this] { ImprimeRespostaWeb(webResultado, this); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { Fecha(); });
}

// Defined here and not in the header because the unique_ptr member needs the complete
// QTemporaryDir to delete it, and the header only declares that class.
TfrmEnviaDadosWeb::~TfrmEnviaDadosWeb() = default;

QString TfrmEnviaDadosWeb::PastaTemporaria() const
{
    // The member is mutable so that this const method can pass it on to be filled.
    return PastaTemporariaWeb(pasta_);
}

void TfrmEnviaDadosWeb::FormShow()
{
    // Closing and creating the set again drops its rows, so a window shown once more starts with
    // an empty list.
    cdsEnvio.close();
    cdsEnvio.createDataSet();
    btnEnviarDados->setEnabled(true);
    btnEnviarDados->setFocus();
    // Without a connection the value is null, TextoVersao makes it empty, and the label simply
    // ends after "Base ".
    const QVariant fixas = ConexaoBase ? ConexaoBase->scalar(QStringLiteral("SELECT cntVersaoTabelasFixas FROM CONSTS"))
                                       : QVariant();
    lblCompilacao->setText(QStringLiteral("Compilação 215 - Base ") + enviadadosweb_detail::TextoVersao(fixas));
}

void TfrmEnviaDadosWeb::keyReleaseEvent(QKeyEvent *e)
{
    // Ctrl+Alt+Shift+D: the window takes the height that shows the answer's text.
    if (e->key() == Qt::Key_D
        && (e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier))
               == (Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier)) {
        // The mask above asks for all three modifiers together but lets others through, such as
        // the keypad flag. The width is kept.
        resize(width(), 320);
        return;
    }
    TFormVEK::keyReleaseEvent(e);
}

void TfrmEnviaDadosWeb::MostraDadosEnvio(const TDadosEnvioWeb &Dados)
{
    // The name is looked up by the global company and month, not by Dados, so it fits the code
    // beside it as long as Dados was filled from the same globals, as EnviaArquivoWeb does.
    // Without a connection it stays empty.
    QString nome;
    if (ConexaoBase)
        nome = ConexaoBase
                   ->scalar(QStringLiteral("SELECT ENTNOME FROM Entidades WHERE entCodigo = :e AND mrfMesAno = :m"),
                            {{QStringLiteral("e"), EmpresaAtual}, {QStringLiteral("m"), MesAnoAtual}})
                   .toString();
    lblEntidade->setText(QStringLiteral("Entidade: ") + Dados.Empresa + QStringLiteral(" - ") + nome);
    lblReferencia->setText(QStringLiteral("Referência: ") + Dados.Referencia);
    lblDataCarga->setText(QStringLiteral("Data da Carga: ") + Dados.DataCarga);
    lblTpArquivo->setText(QStringLiteral("Tipo Arquivo: ") + Dados.TipoArquivo);
    lblUsuario->setText(QStringLiteral("Usuário: ") + Dados.Usuario);
    lblComputador->setText(QStringLiteral("Computador: ") + Dados.Computador);
    lblIP->setText(QStringLiteral("IP da Máquina: ") + Dados.IP);
}

// Runs one whole sending: resets the window, sends, then picks the closing texts from the members
// the sending left behind. falhaEnvio_ is tested first, because a sending without an answer skips
// the receipt query.
void TfrmEnviaDadosWeb::btnEnviarDadosClick()
{
    lblEntidade->setText(QStringLiteral("Entidade: "));
    lblReferencia->setText(QStringLiteral("Referência: "));
    lblDataCarga->setText(QStringLiteral("Data da Carga: "));
    lblUsuario->setText(QStringLiteral("Usuário: "));
    lblComputador->setText(QStringLiteral("Computador: "));
    lblIP->setText(QStringLiteral("IP da Máquina: "));
    lblStatusHttp->clear();
    lblEnviar->setText(QStringLiteral("Aguarde, envio de dados para o Servidor da KERVO..... "));
    setCursor(Qt::WaitCursor);
    // A scope guard, not an owner: the deleter gives the window its normal cursor back, also when
    // an exception leaves the method, and does not delete the window.
    const std::unique_ptr<QWidget, void (*)(QWidget *)> cursor(this, [](QWidget *w) { w->unsetCursor(); });
    btnImprimir->setEnabled(false);
    recusa_.clear();
    falhaEnvio_.clear();
    respostaMostrada_ = false;
    // The answers of an earlier press do not stand for this one.
    webResultado->clear();
    txtDebug->clear();
    // Rows of an earlier press would otherwise widen the period asked for in the receipt query.
    cdsEnvio.close();
    cdsEnvio.createDataSet();
    lblArquivo->clear();
    pnlArquivoJustif->clear();
    // Lets the cleared labels be painted before the long work. User input is held back, so a
    // second click cannot start another sending inside this one.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    EnviaArquivosWeb();

    if (!falhaEnvio_.isEmpty()) {
        // No answer came: the receipts of the loads would not come either.
        lblStatusHttp->setText(falhaEnvio_);
        lblEnviar->setText(EnvioEstatistico
                               ? QStringLiteral("Envio de Dados do Estatístico interrompido: o servidor da KERVO não "
                                                "respondeu.")
                               : QStringLiteral("Envio interrompido: o servidor da KERVO não respondeu."));
    } else if (EnvioEstatistico) {
        QString inicio, fim;
        // Rows are appended in sending order, so the first and last hold the ends of the period:
        // loads at 10:00:00, 10:00:07 and 10:01:15 ask for 10:00:00 to 10:01:15. With no row
        // accepted, the query goes out with both dates empty.
        if (!cdsEnvio.isEmpty()) {
            cdsEnvio.first();
            inicio = cdsEnvio.fieldByName(QStringLiteral("DataCarga")).asString();
            cdsEnvio.last();
            fim = cdsEnvio.fieldByName(QStringLiteral("DataCarga")).asString();
        }
        // The query writes its own status line through MostraResposta, which is why the refusal is
        // put back after it and not before.
        ConsultaRecibosWeb(EmpresaAtual, inicio, fim);
        lblEnviar->setText(QStringLiteral("Envio de Dados do Estatístico."));
        // The receipts' answer does not stand for a file the server refused.
        if (!recusa_.isEmpty()) {
            lblStatusHttp->setText(recusa_);
            lblEnviar->setText(QStringLiteral("Envio de Dados do Estatístico: arquivo(s) não aceito(s) pelo servidor."));
        }
    } else {
        // Only the waiting text goes; the status line of the package's answer, accepted or
        // refused, stays in lblStatusHttp.
        lblEnviar->clear();
    }
    // Only an answer shown can be printed.
    btnImprimir->setEnabled(respostaMostrada_);
}

// Chooses between the two kinds of sending. The package path prepares its file here; the
// statistics path prepares one file at a time in EnviaEstatisticos.
void TfrmEnviaDadosWeb::EnviaArquivosWeb()
{
    const enviadadosweb_detail::CursorEspera ampulheta;
    if (EnvioEstatistico) {
        EnviaEstatisticos();
        return;
    }
    lblArquivo->setText(QStringLiteral("Vek.mdb"));
    pnlJustificativa->hide();
    // Taken before the package is built, so the load time marks the start of the work and not the
    // moment of the post.
    dataCarga_ = FormataDataCarga(RelogioEnvioWeb());
    QString erro, pacote;
    dmGeraArquivo->GeraBaseExportacao(this, 1, true, QString(), erro, TipoRecarga, pacote);
    ArquivoEnvio = pacote;
    TipoTransmissao = QStringLiteral("0");
    if (!erro.isEmpty()) {
        // A text in erro means there is no package to send: it is shown and nothing is posted.
        vek::ui::showInformation(erro, this);
        return;
    }
    EnviaArquivoWeb();
}

// Sends the entries in list order, the data file before its justification file. Stopping halfway
// undoes nothing: the files accepted so far stay accepted and listed.
void TfrmEnviaDadosWeb::EnviaEstatisticos()
{
    for (TQuadrosEst &entrada : ListaQuadrosEst) {
        pnlJustificativa->show();
        // One load time for the entry's data file and its justification file.
        dataCarga_ = FormataDataCarga(RelogioEnvioWeb());
        // Packs one file and sends it; false ends the whole sending. A refusal still returns true:
        // if the first of three files gets status 500, the other two are sent and recusa_ keeps
        // the first status line. A packing error or a missing answer returns false.
        auto envia = [this](const QString &origem) {
            QString erro, pacote;
            dmGeraArquivo->CompactaArquivoTransmissao(this, true, erro, origem, pacote);
            ArquivoEnvio = pacote;
            if (!erro.isEmpty()) {
                vek::ui::showInformation(erro, this);
                return false;
            }
            EnviaArquivoWeb();
            // A file that got no answer ends the sending: the next would meet the same.
            return falhaEnvio_.isEmpty();
        };
        if (!entrada.ArquivoDados.isEmpty()) {
            // Must be set before envia, because EnviaArquivoWeb copies it into the form's
            // TipoArquivo.
            TipoTransmissao = enviadadosweb_detail::TipoArquivoQuadro(entrada.QuaId);
            lblArquivo->setText(QStringLiteral(" ") + entrada.ArquivoDados);
            pnlArquivoJustif->clear();
            if (!envia(entrada.ArquivoDados))
                return;
        }
        // A table without criticisms has no error file (a clean validation
        // deletes it): none is made up, and an empty one carries nothing.
        if (!entrada.ArquivoJustificativas.isEmpty() && QFileInfo(entrada.ArquivoJustificativas).size() > 0) {
            // Reached only with at least one byte to send: QFileInfo::size is also 0 for a file
            // that does not exist, so one test covers both cases.
            TipoTransmissao = enviadadosweb_detail::TipoArquivoErros();
            pnlArquivoJustif->setText(QStringLiteral(" ") + entrada.ArquivoJustificativas);
            if (!envia(entrada.ArquivoJustificativas))
                return;
        }
    }
}

void TfrmEnviaDadosWeb::EnviaArquivoWeb()
{
    {
        // Opens the package just to prove it can be read, before any value is shown or sent. The
        // inner block closes it again ahead of the post.
        QFile teste(ArquivoEnvio);
        if (ArquivoEnvio.isEmpty() || !teste.open(QIODevice::ReadOnly))
            throw EVekError(QStringLiteral("Configure o diretório temporário do Windows adequadamente"));
    }
    TDadosEnvioWeb d;
    const TDadosMaquina maquina = ObtemDadosMaquina();
    d.Usuario = maquina.Usuario.toUpper();
    d.Computador = maquina.Computador.toUpper();
    d.IP = maquina.Endereco;
    vek::sql::Query sqlConsts(*ConexaoBase, QStringLiteral("SELECT cntVersaoTabelasFixas AS ATUALIZAFIXAS, "
                                                           "cntVersaoCompilacao AS VERSAO FROM CONSTS"));
    sqlConsts.exec();
    // The indexes follow the order of the SELECT: 0 is the fixed tables' version, 1 the build.
    // Without a row both texts stay empty.
    if (sqlConsts.next()) {
        d.VersaoFixas = enviadadosweb_detail::TextoVersao(sqlConsts.value(0));
        d.Compilacao = enviadadosweb_detail::TextoVersao(sqlConsts.value(1));
    }
    d.Empresa = EmpresaAtual;
    // In Qt's format the capital MM is the month; mm would give minutes.
    d.Referencia = MesAnoAtual.toString(QStringLiteral("dd/MM/yyyy"));
    // Taken from the caller and not from the clock, so that a data file and its justification file
    // carry the same time.
    d.DataCarga = dataCarga_;
    d.Estado = QStringLiteral("1");
    d.TipoArquivo = TipoTransmissao;
    MostraDadosEnvio(d);
    // Only a load the server took is listed.
    if (PostaArquivoWeb(d, ArquivoEnvio) && EnvioEstatistico) {
        // The post stands first in the condition above, so it runs in both modes, and
        // EnvioEstatistico only decides about the listing. With the operands swapped, the
        // submission package would never be sent.
        cdsEnvio.append();
        cdsEnvio.fieldByName(QStringLiteral("EntCodigo")).setValue(d.Empresa);
        cdsEnvio.fieldByName(QStringLiteral("DataCarga")).setValue(d.DataCarga);
        cdsEnvio.fieldByName(QStringLiteral("TipoArquivo")).setValue(d.TipoArquivo.toInt());
        cdsEnvio.post();
    }
}

void TfrmEnviaDadosWeb::MostraResposta(const vek::net::HttpResponse &Resposta)
{
    // Written before the page, so the status line is right even when showing the page throws;
    // PostaArquivoWeb reads it back as the refusal text.
    lblStatusHttp->setText(LinhaStatusHttp(Resposta.status, QString::fromLatin1(Resposta.reason)));
    MostraRespostaWeb(Resposta, PastaTemporaria(), txtDebug, webResultado, pnlResultado);
    // Set last: if the page cannot be shown, this answer does not enable printing.
    respostaMostrada_ = true;
}

// Ends in one of three ways: it throws when the request cannot be prepared, returns false with
// falhaEnvio_ set when no answer comes, or returns whether the status was a 2xx.
bool TfrmEnviaDadosWeb::PostaArquivoWeb(const TDadosEnvioWeb &Dados, const QString &Arquivo)
{
    lblHost->setText(QStringLiteral("Host: http://") + ServidorWebKERVO());
    // Runs on every way out, exceptions included, so the file's name does not stay on the window
    // once its post is over.
    const auto limpa = qScopeGuard([this] { lblArquivo->clear(); });
    // Nothing is sent when this fails: the failure goes to the error box with its own text.
    const vek::net::HttpRequest requisicao =
        PreparaPostagemWeb(UrlKERVO(PaginaEnvioUpload), CamposEnvioWeb(Dados), Arquivo,
                           EnvioEstatistico ? QStringLiteral("application/TXT") : QStringLiteral("application/VEK"));
    vek::net::HttpResponse resposta;
    try {
        // Paints the values of this upload before the post begins, again with user input held
        // back.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        resposta = PostaWeb(requisicao);
    } catch (const std::exception &e) {
        falhaEnvio_ = QStringLiteral("Erro ao enviar os dados a KERVO: ") + QString::fromUtf8(e.what());
        // The added sentence goes into the box alone; falhaEnvio_ keeps the short text, which
        // btnEnviarDadosClick puts on the status line.
        QString texto = falhaEnvio_;
        if (EnvioEstatistico)
            texto += cdsEnvio.isEmpty()
                         ? QStringLiteral("\nO envio foi interrompido: nenhum arquivo foi recebido pelo servidor.")
                         : QStringLiteral("\nO envio foi interrompido: só os arquivos listados foram recebidos pelo "
                                          "servidor.");
        vek::ui::showError(texto, this);
        return false;
    }
    // 200 and 204 count as accepted; 302, 404 and 500 do not.
    const bool aceito = resposta.status >= 200 && resposta.status <= 299;
    try {
        MostraResposta(resposta);
    } catch (const std::exception &e) {
        // The server has the file; only its page could not be shown.
        vek::ui::showError(QStringLiteral("Erro ao enviar os dados a KERVO: ") + QString::fromUtf8(e.what()), this);
    }
    // Only the first refusal of a press is kept, so later ones do not overwrite it.
    if (!aceito && recusa_.isEmpty())
        recusa_ = lblStatusHttp->text();
    return aceito;
}

// Asks for the receipts of the loads made between two load times. A failure of the post or of
// showing its page is told and goes no further, since the uploads are already done.
void TfrmEnviaDadosWeb::ConsultaRecibosWeb(const QString &Empresa, const QString &DataIni, const QString &DataFim)
{
    const QString arquivo = QDir(PastaTemporaria()).filePath(QStringLiteral("Envio.$$$"));
    // The request is built around a file, so a small fixed one is written for it. It is normally
    // removed after the query; one left behind because preparing the request threw is used again.
    if (!QFile::exists(arquivo)) {
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write("Envio de Dados\r\nVEK/WEB") < 0)
            throw EVek(QStringLiteral("Não foi possível criar o arquivo ") + arquivo + QStringLiteral(": ")
                       + f.errorString());
        ArquivoConsulta = arquivo;
    }
    const vek::net::HttpRequest requisicao = PreparaPostagemWeb(UrlKERVO(PaginaConsultaRecibos),
                                                                {{QStringLiteral("entcodigo"), Empresa},
                                                                 {QStringLiteral("dataIni"), DataIni},
                                                                 {QStringLiteral("dataFim"), DataFim}},
                                                                arquivo, QStringLiteral("application/$$$"));
    try {
        const vek::net::HttpResponse resposta = PostaWeb(requisicao);
        // Removed before the page is shown. If showing it throws, the handler's second removal
        // finds no file and merely returns false.
        QFile::remove(arquivo);
        MostraResposta(resposta);
    } catch (const std::exception &e) {
        QFile::remove(arquivo);
        vek::ui::showError(QStringLiteral("Erro ao consultar os Dados : ") + QString::fromUtf8(e.what()), this);
    }
}

void AbreEnviaDadosWeb(int Modo)
{
    TfrmEnviaDadosWeb *frm = nullptr;
    AbreFormulario(frm);
    // Takes ownership, so the window is deleted on every way out, also when the validation below
    // says no.
    const std::unique_ptr<TfrmEnviaDadosWeb> dono(frm);
    frm->Modo = Modo;
    // Only the submission package is validated before it goes.
    if (Modo == 1 && !EnvioEstatistico && !ValidaParaEnvio(QString(), true))
        return;
    // Modal: the call returns once the window is closed, and only then does dono delete it.
    vek::ui::execDialog(frm);
}

void TransmiteDiscoWeb()
{
    // The flags must be set before the window exists: its constructor and AbreEnviaDadosWeb both
    // read EnvioEstatistico, and true would skip the validation.
    PrimeiraValidacao = true;
    PedeConfirmacaoAlertas = true;
    EnvioEstatistico = false;
    TipoTransmissao = QStringLiteral("0");
    TransmiteAposTermo([] { AbreEnviaDadosWeb(1); });
}
