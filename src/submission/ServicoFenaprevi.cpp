/*
 * Turns the settings into a SOAP service description and exchanges records with that service. An
 * operation names itself and hands over a callback that writes its parameters into the envelope;
 * all calls leave through chamaResposta, and the answer is read back as a flag, a number, a record
 * or a list. The writers and readers of the records sit between the two, matching XML elements by
 * name. Nothing is kept between calls except the service description, so any required order of
 * operations is up to the caller.
 */
#include "submission/ServicoFenaprevi.h"

#include "frame/Global.h"
#include "platform/settings/Registry.h"

#include <QDir>
#include <QXmlStreamWriter>

using vek::net::XmlElement;

const QString ChaveFenaprevi = QStringLiteral("\\SOFTWARE\\KERVO\\VEKKERVO\\FENAPREVI");

// The month and the moment of sending travel as text, 5 March 2024 as "05/03/2024", in sMrfmesano
// and sLcDataCarga. The optional dates MrfMesAno and LcDataCarga stay unset, so EscreveDataHora
// leaves them out of the envelope. Whatever is not assigned here goes out with the default of the
// struct, for instance LcEstado 1 and EvtSeq 10, so changing a default there changes what is sent.
CargaInfo MontaCargaInfo(const QString &empresa, QDate mesAno, const QDateTime &agora, const TDadosMaquina &maquina)
{
    CargaInfo c;
    c.EntCodigoVEK = empresa;
    c.LcUserName = maquina.Usuario;
    c.LcComputarName = maquina.Computador;
    c.LcLocalIP = maquina.Endereco;
    c.sMrfmesano = mesAno.toString(QStringLiteral("dd/MM/yyyy"));
    c.sLcDataCarga = agora.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    return c;
}

vek::net::SoapService ConfiguracaoFenaprevi()
{
    const vek::settings::RegistryKey chave(ChaveFenaprevi);
    QString servidor = chave.readString(QStringLiteral("Servidor")).trimmed();
    // A value of blanks only was trimmed to nothing and counts as missing. The section shown to
    // the user is the last part of the key, "FENAPREVI". Both texts go into one arg call, which
    // replaces the places in a single pass, so a percent sign in the file's path cannot be taken
    // for a place.
    if (servidor.isEmpty())
        throw EVekError(QStringLiteral("O endereço do serviço da FENAPREVI não está configurado.\nInforme o endereço "
                                       "do servidor web da FENAPREVI no arquivo de configurações do VEKKERVO, %1, "
                                       "numa linha Servidor= da seção [%2], por exemplo:\n\n[%2]\n"
                                       "Servidor=https://endereco.do.servidor")
                            .arg(QDir::toNativeSeparators(vek::settings::storageFile()),
                                 ChaveFenaprevi.section(QLatin1Char('\\'), -1)));
    while (servidor.endsWith(QLatin1Char('/')))
        servidor.chop(1);
    vek::net::SoapService s;
    // Cutting at the question mark drops "?wsdl", which asks for the description instead of an
    // operation.
    s.endpoint = QUrl(servidor + CaminhoDescricaoFenaprevi.section(QLatin1Char('?'), 0, 0));
    const QString ns = chave.readString(QStringLiteral("Namespace")).trimmed();
    s.namespaceUri = ns.isEmpty() ? NamespaceFenapreviPadrao : ns;
    // SkipEmptyParts drops only parts with no characters; one made of blanks survives the split,
    // hence the test in the loop. "a; ;b" gives the hosts "a" and "b", and a missing setting adds
    // none.
    const QStringList hosts =
        chave.readString(QStringLiteral("CertificadoNaoVerificado")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &h : hosts)
        if (!h.trimmed().isEmpty())
            s.http.insecureHosts << h.trimmed();
    return s;
}

// Reads the settings anew at each call, so a changed server counts from the next connection on,
// and a missing one raises here, before anything is sent.
ServiceWSFSoap ConectaFenaprevi()
{
    return ServiceWSFSoap(ConfiguracaoFenaprevi());
}

// --- records -------------------------------------------------------------------

namespace {

// Writes the clock time as it stands, without a zone or offset. An unset value writes no element
// at all, not an empty one.
void EscreveDataHora(QXmlStreamWriter &w, const QString &nome, const std::optional<QDateTime> &valor)
{
    if (valor)
        w.writeTextElement(nome, valor->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
}

// The elements go out in the order of the fields in CargaInfo. Their names are literals of their
// own, so renaming a C++ field leaves the message unchanged, while a new field reaches the service
// only once it has a line here.
void EscreveCargaInfo(QXmlStreamWriter &w, const QString &nome, const CargaInfo &c)
{
    using namespace vek::net;
    w.writeStartElement(nome);
    writeSoapText(w, QStringLiteral("EntCodigoVEK"), c.EntCodigoVEK);
    EscreveDataHora(w, QStringLiteral("MrfMesAno"), c.MrfMesAno);
    EscreveDataHora(w, QStringLiteral("LcDataCarga"), c.LcDataCarga);
    writeSoapBool(w, QStringLiteral("LcProcessada"), c.LcProcessada);
    writeSoapBool(w, QStringLiteral("LcErrosValidacao"), c.LcErrosValidacao);
    writeSoapInt(w, QStringLiteral("UsrID"), c.UsrID);
    writeSoapText(w, QStringLiteral("Lcip"), c.Lcip);
    writeSoapBool(w, QStringLiteral("LcAutorizada"), c.LcAutorizada);
    writeSoapBytes(w, QStringLiteral("CgArquivo"), c.CgArquivo);
    writeSoapInt(w, QStringLiteral("DtTrimestre"), c.DtTrimestre);
    writeSoapBool(w, QStringLiteral("LcArquivoInvalido"), c.LcArquivoInvalido);
    writeSoapDouble(w, QStringLiteral("LcVersaoExecutavel"), c.LcVersaoExecutavel);
    writeSoapDouble(w, QStringLiteral("LcVersaoCompilacao"), c.LcVersaoCompilacao);
    writeSoapDouble(w, QStringLiteral("LcVersaoTabelasFixas"), c.LcVersaoTabelasFixas);
    writeSoapInt(w, QStringLiteral("LcEstado"), c.LcEstado);
    writeSoapBool(w, QStringLiteral("LcPriorizada"), c.LcPriorizada);
    writeSoapText(w, QStringLiteral("LcUserName"), c.LcUserName);
    writeSoapText(w, QStringLiteral("LcComputarName"), c.LcComputarName);
    writeSoapText(w, QStringLiteral("LcLocalIP"), c.LcLocalIP);
    writeSoapInt(w, QStringLiteral("EvtSeq"), c.EvtSeq);
    writeSoapText(w, QStringLiteral("FcEstadoCarga"), c.FcEstadoCarga);
    writeSoapText(w, QStringLiteral("FcArquivo"), c.FcArquivo);
    writeSoapBool(w, QStringLiteral("FcNaoVerifAssinat"), c.FcNaoVerifAssinat);
    writeSoapInt(w, QStringLiteral("FcTipoArquivo"), c.FcTipoArquivo);
    writeSoapText(w, QStringLiteral("FcModulos"), c.FcModulos);
    writeSoapText(w, QStringLiteral("sMrfmesano"), c.sMrfmesano);
    writeSoapText(w, QStringLiteral("sLcDataCarga"), c.sLcDataCarga);
    w.writeEndElement();
}

// No field is conditional: a filter that sets only one criterion still passes the others, the
// numbers as 0. LeCargaFiltro reads the same nine names back, so a change to the record concerns
// both.
void EscreveCargaFiltro(QXmlStreamWriter &w, const QString &nome, const CargaFiltro &f)
{
    using namespace vek::net;
    w.writeStartElement(nome);
    writeSoapText(w, QStringLiteral("ProtocoloTransmissao"), f.ProtocoloTransmissao);
    writeSoapText(w, QStringLiteral("ProtocoloProcessamento"), f.ProtocoloProcessamento);
    writeSoapText(w, QStringLiteral("DataEnvio"), f.DataEnvio);
    writeSoapText(w, QStringLiteral("DataEnvioInicio"), f.DataEnvioInicio);
    writeSoapText(w, QStringLiteral("DataEnvioFim"), f.DataEnvioFim);
    writeSoapText(w, QStringLiteral("MrRefMesAno"), f.MrRefMesAno);
    writeSoapText(w, QStringLiteral("StatusCarga"), f.StatusCarga);
    writeSoapInt(w, QStringLiteral("NumeroCarga"), f.NumeroCarga);
    writeSoapInt(w, QStringLiteral("QtdErros"), f.QtdErros);
    w.writeEndElement();
}

// A service leaves out the properties that hold nothing: a missing text is
// empty, a missing number 0, a missing flag false.
QString Texto(const XmlElement &e, const QString &nome)
{
    const XmlElement *c = e.child(nome);
    return c ? c->text : QString();
}

qint32 Inteiro(const XmlElement &e, const QString &nome)
{
    const XmlElement *c = e.child(nome);
    return c ? qint32(vek::net::soapInt(*c)) : 0;
}

// The pointer test comes first, so soapBool is not reached for a missing element. An answer
// without Erro therefore reads as a load that was not refused.
bool Logico(const XmlElement &e, const QString &nome)
{
    const XmlElement *c = e.child(nome);
    return c && vek::net::soapBool(*c);
}

CargaResultado LeCargaResultado(const XmlElement &e)
{
    CargaResultado r;
    r.ProtocoloTransmissao = Texto(e, QStringLiteral("ProtocoloTransmissao"));
    r.Erro = Logico(e, QStringLiteral("Erro"));
    r.StatusCarga = Texto(e, QStringLiteral("StatusCarga"));
    r.NumeroCarga = Inteiro(e, QStringLiteral("NumeroCarga"));
    r.Mensagem = Texto(e, QStringLiteral("Mensagem"));
    r.MensagemErro = Texto(e, QStringLiteral("MensagemErro"));
    return r;
}

// Rows of the answer have the shape of the filter, so the criteria DataEnvioInicio and
// DataEnvioFim are looked for here too and stay empty when a row lacks them.
CargaFiltro LeCargaFiltro(const XmlElement &e)
{
    CargaFiltro f;
    f.ProtocoloTransmissao = Texto(e, QStringLiteral("ProtocoloTransmissao"));
    f.ProtocoloProcessamento = Texto(e, QStringLiteral("ProtocoloProcessamento"));
    f.DataEnvio = Texto(e, QStringLiteral("DataEnvio"));
    f.DataEnvioInicio = Texto(e, QStringLiteral("DataEnvioInicio"));
    f.DataEnvioFim = Texto(e, QStringLiteral("DataEnvioFim"));
    f.MrRefMesAno = Texto(e, QStringLiteral("MrRefMesAno"));
    f.StatusCarga = Texto(e, QStringLiteral("StatusCarga"));
    f.NumeroCarga = Inteiro(e, QStringLiteral("NumeroCarga"));
    f.QtdErros = Inteiro(e, QStringLiteral("QtdErros"));
    return f;
}

CargaProtocolo LeCargaProtocolo(const XmlElement &e)
{
    CargaProtocolo p;
    p.Lcdescricao = Texto(e, QStringLiteral("Lcdescricao"));
    p.Evtprotproces = Texto(e, QStringLiteral("Evtprotproces"));
    p.Evtprototrans = Texto(e, QStringLiteral("Evtprototrans"));
    p.Evtdataprotoproces = Texto(e, QStringLiteral("Evtdataprotoproces"));
    p.Evtdataprototrans = Texto(e, QStringLiteral("Evtdataprototrans"));
    return p;
}

// The items of an array result: its children named after the item type. An
// empty array may come as no result at all.
template <typename T, typename Leitor>
QList<T> LeLista(const XmlElement &resposta, const QString &operacao, const QString &item, Leitor le)
{
    QList<T> lista;
    // For ConsultaCargas this looks for "ConsultaCargasResult" and reads its "CargaFiltro"
    // children in turn. A missing result and a result without items both give an empty list, so a
    // caller cannot tell them apart.
    if (const XmlElement *resultado = resposta.child(operacao + QStringLiteral("Result")))
        for (const XmlElement *e : resultado->childrenNamed(item))
            lista.append(le(*e));
    return lista;
}

} // namespace

// --- operations -------------------------------------------------------------------

XmlElement ServiceWSFSoap::chama(const QString &operacao, const vek::net::SoapParameters &parametros)
{
    // Narrows the whole response to its result element, for the operations that return a single
    // value or record.
    return vek::net::soapResult(chamaResposta(operacao, parametros), operacao);
}

// The whole response, which the list operations need: LeLista looks up the result itself and
// accepts its absence.
XmlElement ServiceWSFSoap::chamaResposta(const QString &operacao, const vek::net::SoapParameters &parametros)
{
    return vek::net::soapCall(servico_, operacao, parametros);
}

bool ServiceWSFSoap::chamaLogico(const QString &operacao, const vek::net::SoapParameters &parametros)
{
    return vek::net::soapBool(chama(operacao, parametros));
}

bool ServiceWSFSoap::TestaConexao()
{
    return chamaLogico(QStringLiteral("TestaConexao"));
}

qint64 ServiceWSFSoap::ConsultaLimiteArrayBytesArquivo()
{
    return vek::net::soapInt(chama(QStringLiteral("ConsultaLimiteArrayBytesArquivo")));
}

bool ServiceWSFSoap::ConfiguraTotalPaginas(qint32 paginas)
{
    // The element name "paginas" is what ties the value to the operation's parameter.
    return chamaLogico(QStringLiteral("ConfiguraTotalPaginas"), [paginas](QXmlStreamWriter &w) {
        vek::net::writeSoapInt(w, QStringLiteral("paginas"), paginas);
    });
}

CargaResultado ServiceWSFSoap::EnviaCargaVEK(const CargaInfo &dadosCarga)
{
    // The callback holds dadosCarga by reference, so it has to run before this call returns.
    return LeCargaResultado(chama(QStringLiteral("EnviaCargaVEK"), [&dadosCarga](QXmlStreamWriter &w) {
        EscreveCargaInfo(w, QStringLiteral("dadosCarga"), dadosCarga);
    }));
}

QStringList ServiceWSFSoap::ConsultaCargaEstadoDominio()
{
    const QString operacao = QStringLiteral("ConsultaCargaEstadoDominio");
    // The items are plain "string" elements, so their text is the value and no record reader is
    // needed.
    return LeLista<QString>(chamaResposta(operacao), operacao, QStringLiteral("string"),
                            [](const XmlElement &e) { return e.text; });
}

QList<CargaFiltro> ServiceWSFSoap::ConsultaCargas(const QString &entidade, const CargaFiltro &model)
{
    const QString operacao = QStringLiteral("ConsultaCargas");
    // The filter is nested whole inside the "model" element, beside "entidade"; the rows come back
    // as elements named after the record type.
    return LeLista<CargaFiltro>(chamaResposta(operacao,
                                              [&](QXmlStreamWriter &w) {
                                                  vek::net::writeSoapText(w, QStringLiteral("entidade"), entidade);
                                                  EscreveCargaFiltro(w, QStringLiteral("model"), model);
                                              }),
                                operacao, QStringLiteral("CargaFiltro"), LeCargaFiltro);
}

// The month is sent exactly as given; no date is parsed or formatted here, so the caller supplies
// the text form.
QList<CargaProtocolo> ServiceWSFSoap::ConsultaProtocoloRecebimento(const QString &entidade, const QString &mrfmesano)
{
    const QString operacao = QStringLiteral("ConsultaProtocoloRecebimento");
    return LeLista<CargaProtocolo>(chamaResposta(operacao,
                                                 [&](QXmlStreamWriter &w) {
                                                     vek::net::writeSoapText(w, QStringLiteral("entidade"), entidade);
                                                     vek::net::writeSoapText(w, QStringLiteral("mrfmesano"), mrfmesano);
                                                 }),
                                   operacao, QStringLiteral("CargaProtocolo"), LeCargaProtocolo);
}

// The bytes and the page number go out as given, with no check of either. Cutting the file to the
// size reported by ConsultaLimiteArrayBytesArquivo and numbering the pages is left to the caller,
// as is acting on a false answer.
bool ServiceWSFSoap::EnviaArquivoCargaPaginado(const QByteArray &pacote, qint32 pagina)
{
    return chamaLogico(QStringLiteral("EnviaArquivoCargaPaginado"), [&](QXmlStreamWriter &w) {
        vek::net::writeSoapBytes(w, QStringLiteral("pacote"), pacote);
        vek::net::writeSoapInt(w, QStringLiteral("pagina"), pagina);
    });
}
