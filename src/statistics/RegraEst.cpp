/*
 * Carries out one statistics rule on one data file and holds the checks that rules share. Executa
 * opens the file and takes each line through Passo: opening checks, format checks and, if no
 * blocking error was found, consistency checks and totals. A failed check fills VariaveisEst and
 * goes through Registra into ListaErrosEst. Rules with totals add to cells set up by
 * PreparaTotais, which ChecaTotais compares with the database after the last line. The last part
 * holds the group conditions and the parameters of the programmed rules.
 */
#include "statistics/RegraEst.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "platform/sql/Query.h"
#include "platform/text/Cp1252.h"
#include "statistics/FuncoesEst.h"
#include "statistics/RegrasEst.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstring>

namespace est {

using vek::text::Decimal;

namespace {

// The texts in the rule parameters are UTF-8 literals with accents, so they must not be read as
// Latin-1.
QString textoParametro(const char *t)
{
    return QString::fromUtf8(t);
}

const QString IgualEst = QStringLiteral("deveria ser igual a");

} // namespace

// Receives the part of the file already read. It is empty outside a run, so Executa tests it
// before each call.
std::function<void(double)> AndamentoPassagemEst;

TRegraEst::TRegraEst(const TParametrosRegraEst &parametros) : p_(parametros) {}

TRegraEst::~TRegraEst() = default;

QString TRegraEst::Titulo(const char *texto) const
{
    return textoParametro(p_.Prefixo) + textoParametro(texto);
}

QString TRegraEst::LocalLinha() const
{
    return QStringLiteral("(Linha %1)").arg(Leitor.NumeroLinhaEst());
}

// The field is not validated here; ChecaCodigoLista shows the order to follow, with InteiroValido
// tested before the conversion.
int TRegraEst::Inteiro(std::string_view nome) const
{
    return ValorInteiro(Campo(nome));
}

Decimal TRegraEst::Valor(std::string_view nome) const
{
    Decimal d;
    // The success flag is dropped, so a caller that must tell a bad number from a real value has
    // to check the field first, as ChecaValor does.
    ValorNumero(ExtraiNumero(Campo(nome)), &d);
    return d;
}

void TRegraEst::Executa()
{
    // VariaveisEst is shared by all rules. With MantemMembros a check can inherit the key and
    // CmpID of the check before it, and this clearing keeps that inheritance within one rule.
    VariaveisEst.LimpaVariaveis();
    Leitor.QuadroAtualEst = p_.Tabela;
    QString arquivo;
    for (const TQuadrosEst &q : ListaQuadrosEst)
        if (q.QuaId == p_.Tabela) {
            arquivo = q.ArquivoDados;
            break;
        }
    // A table without a chosen file ends the rule with no error. The totals are skipped too, so
    // values in the database are not compared with a file that was never given.
    if (arquivo.isEmpty())
        return;

    // The reference values are converted once, because they are compared on every line. The
    // company code is kept as Windows-1252 bytes for a byte comparison; the month is kept as text
    // for the messages and as a number for the test, so March 2024 is 202403.
    empresa_ = vek::text::toCp1252(EmpresaEst);
    mesAno_ = MesAnoEst.toString(QStringLiteral("yyyyMM")).toLatin1();
    anoMes_ = MesAnoEst.year() * 100 + MesAnoEst.month();
    // Field positions are looked up once and then used by index on each line. A negative index
    // means the layout has no such field; of these five, only the sequence field is required here.
    if (const TLayoutEst *l = LayoutEst(p_.Tabela)) {
        campoSequencia_ = l->Indice(p_.CampoSequencia);
        campoEntidade_ = l->Indice("ENTCODIGO");
        campoMesAno_ = l->Indice("MRFMESANO");
        campoQuadro_ = l->Indice("QUAID");
        campoCmpId_ = l->Indice("CMPID");
    }
    if (campoSequencia_ < 0)
        throw EVek(QStringLiteral("Regra %1: o quadro %2 não tem o campo de sequência %3.")
                       .arg(p_.RegID)
                       .arg(p_.Tabela)
                       .arg(textoParametro(p_.CampoSequencia)));
    tituloSequencia_ = Titulo(" - Campo ") + textoParametro(p_.CampoSequencia);
    // The cells have to exist before the first line, because Acumula can add to them from then on.
    if (p_.Quadro != 0)
        PreparaTotais();

    Leitor.AbreArquivoEst(textoParametro(p_.NomeVisao), arquivo);
    tamanhoLinha_ = TamanhoLinha();
    // The current line is checked before the next is read, so opening the file has to leave the
    // reader on its first line.
    while (!Leitor.FimArquivoEst()) {
        Passo();
        Leitor.LeLinhaEst();
        if (AndamentoPassagemEst && Leitor.NumeroLinhaEst() % LinhasAndamentoEst == 0)
            AndamentoPassagemEst(Leitor.FracaoLidaEst());
    }
    // Only now are the sums complete; a comparison made any earlier would report differences that
    // later lines make up.
    ChecaTotais();
}

// A length in the rule's parameters wins over that of the layout. The layout comes from the
// reader, and with neither the result is 0.
int TRegraEst::TamanhoLinha() const
{
    if (p_.Tamanho > 0)
        return p_.Tamanho;
    return Leitor.Layout() ? Leitor.Layout()->Tamanho : 0;
}

void TRegraEst::Passo()
{
    // The flag belongs to one line. If it were not reset, one bad line would keep all later lines
    // out of the consistency checks and the totals.
    LinhaComErro = false;
    // An empty line gives error 1 alone; the opening checks would otherwise report its length and
    // fields as well.
    if (Leitor.LinhaEst().isEmpty()) {
        RegistraFormato("1", {Titulo(" - Existe uma sem informação, seu tamanho é"), QStringLiteral("Seu tamanho"),
                              QStringLiteral("deveria ser igual a"), QStringLiteral("0"),
                              QString::number(TamanhoLinha()), std::nullopt, ChaveAbertura()});
        return;
    }
    if (!ChecagensAbertura())
        return;
    ChecagensFormato();
    // A blocking error from the opening or format checks keeps the line out of the totals. The
    // flag is not tested again before Acumula, so a line with consistency errors is still added
    // up.
    if (!LinhaComErro) {
        ChecagensConsistencia();
        Acumula();
    }
}

// Runs checks 2 to 8 in order. They are independent, so one line can give several errors, and each
// goes through RegistraFormato and therefore blocks the line. Only a wrong length can return
// false, which makes Passo skip the format checks too.
bool TRegraEst::ChecagensAbertura()
{
    const QString &igual = IgualEst;
    const int tamanho = TamanhoLinha();
    if (Leitor.LinhaEst().size() != tamanho) {
        RegistraFormato("2", {Titulo(" - Tamanho de linha inválido"), QStringLiteral("Seu tamanho"), igual,
                              QString::number(Leitor.LinhaEst().size()), QString::number(tamanho), std::nullopt,
                              ChaveAbertura()});
        // Without this setting the remaining checks go on reading fields from a line of the wrong
        // length.
        if (p_.TamanhoEncerraPasso)
            return false;
    }

    const QByteArrayView seq = Leitor.Campo(campoSequencia_);
    int numero = 0;
    if (!LeInteiroEst(seq, &numero))
        RegistraFormato("3", {tituloSequencia_ + QStringLiteral(" não numérico"),
                              QStringLiteral("Deveria ser numérico e sequencial"), QStringLiteral("-"), TextoEst(seq),
                              QStringLiteral("-")});
    else if (numero != Leitor.NumeroLinhaEst())
        RegistraFormato("4", {tituloSequencia_ + textoParametro(p_.ForaSequencia),
                              QStringLiteral("Que é a sequência esperada"), igual, TextoEst(seq),
                              QString::number(Leitor.NumeroLinhaEst()), std::nullopt, ChaveAbertura()});

    const QByteArrayView entidade = Leitor.Campo(campoEntidade_);
    // An exact byte comparison, in which case and padding count. The sizes are compared first so
    // that memcmp never reads past the shorter value.
    if (entidade.size() != empresa_.size() || std::memcmp(entidade.data(), empresa_.constData(), size_t(entidade.size())) != 0)
        RegistraFormato("5", {Titulo(" - Código da entidade atribuído pela Kervo"),
                              QStringLiteral("Código diferente"), igual, TextoEst(entidade), EmpresaEst, std::nullopt,
                              ChaveAbertura()});

    const QByteArrayView mes = Leitor.Campo(campoMesAno_);
    // Year and month only; the day is not compared here.
    int data = 0;
    // LeDataEst gives the date as a number, and dividing by 100 drops the day: 20240315 becomes
    // 202403 and matches anoMes_ for March 2024. A date that cannot be read gives no error 6.
    if (LeDataEst(mes, &data) && data / 100 != anoMes_)
        RegistraFormato("6", {Titulo(" - Mês de referência inválido"),
                              QStringLiteral("Mês de referência selecionado"), igual, TextoEst(mes),
                              QString::fromLatin1(mesAno_), std::nullopt, ChaveAbertura()});
    ChecagensMesReferencia();

    const QByteArrayView quadro = Leitor.Campo(campoQuadro_);
    // The same pairing as for the sequence: error 7 when the table number is not an integer, error
    // 8 when it is another table's number.
    int tabela = 0;
    if (!LeInteiroEst(quadro, &tabela))
        RegistraFormato("7", {Titulo(p_.QuadroNaoNumerico), QStringLiteral("Que é o número correto"), igual,
                              TextoEst(quadro), QString::number(p_.Tabela), std::nullopt, ChaveAbertura()});
    else if (tabela != p_.Tabela)
        RegistraFormato("8", {Titulo(" - Código do quadro (QUAID) inválido"), QStringLiteral("Que é o número correto"),
                              igual, TextoEst(quadro), QString::number(p_.Tabela), std::nullopt, ChaveAbertura()});
    return true;
}

// The two results differ in PreencheTextos: an empty string blanks the key, while nullopt leaves
// it to MantemMembros and so may keep the key of the previous error.
std::optional<QString> TRegraEst::ChaveAbertura() const
{
    return p_.AberturaEsvaziaChave ? std::optional<QString>(QString()) : std::nullopt;
}

// The single way into the error list, called once VariaveisEst is filled. The list is created by
// the run, so a rule executed outside one fails here on its first error.
void TRegraEst::Registra()
{
    if (!ListaErrosEst)
        throw EVek(QStringLiteral("A validação estatística não criou a sua lista de erros."));
    VariaveisEst.RegID = p_.RegID;
    VariaveisEst.QuaID = p_.Tabela;
    ListaErrosEst->AdicionaErroEst(VariaveisEst, TextoEst(Leitor.MesAnoLinhaEst()));
    // Only an error that cannot be justified blocks the line. Justifiable ones are listed and the
    // line goes on.
    if (!VariaveisEst.Justificavel)
        LinhaComErro = true;
}

void TRegraEst::PreencheTextos(const char *critica, const TTextosChecagem &t)
{
    VariaveisEst.TextoEsq = t.TextoEsq;
    VariaveisEst.TextoDir = t.TextoDir;
    VariaveisEst.Operador = t.Operador;
    VariaveisEst.ValorEsq = t.ValorEsq;
    VariaveisEst.ValorDir = t.ValorDir;
    VariaveisEst.Critica = QString::fromLatin1(critica);
    // A check that gives no place gets the current line, for example "(Linha 12)". An empty string
    // counts as given and shows no place.
    VariaveisEst.Linha = t.Linha ? *t.Linha : LocalLinha();
    // The one place that decides what a check leaves of the last one.
    if (t.Chave)
        VariaveisEst.Chave = *t.Chave;
    else if (!p_.MantemMembros)
        VariaveisEst.Chave.clear();
    if (t.CmpID)
        VariaveisEst.CmpID = *t.CmpID;
    else if (!p_.MantemMembros)
        VariaveisEst.CmpID = 0;
}

void TRegraEst::RegistraFormato(const char *critica, const TTextosChecagem &t)
{
    PreencheTextos(critica, t);
    VariaveisEst.Justificavel = false;
    Registra();
}

// The key and CmpID are set here from the line number and the line's CMPID field, replacing
// whatever the caller put in t. An error registered this way is justifiable and does not block the
// line.
void TRegraEst::RegistraConsistencia(const char *critica, const TTextosChecagem &t)
{
    TTextosChecagem c = t;
    c.Chave = QString::number(Leitor.NumeroLinhaEst());
    c.CmpID = campoCmpId_ >= 0 ? ValorInteiro(Leitor.Campo(campoCmpId_)) : 0;
    PreencheTextos(critica, c);
    VariaveisEst.Justificavel = true;
    Registra();
}

void TRegraEst::RegistraChecagem(TChecagemEst c, const TTextosChecagem &t)
{
    PreencheTextos(c.Numero, t);
    // Critica goes straight into Justificavel: true means that the error can be justified and the
    // line goes on, false that it blocks the line.
    VariaveisEst.Justificavel = c.Critica;
    Registra();
}

// --- check families -------------------------------------------------------------

bool TRegraEst::ChecaCodigoInteiro(TChecagemEst c, std::string_view campo, const char *titulo)
{
    // The check methods from here on return true when there is nothing to report. False normally
    // means that the error has already been registered, so the caller must not register it again.
    if (InteiroValido(Campo(campo)))
        return true;
    RegistraChecagem(c, {Titulo(titulo), QStringLiteral("Um número válido"), IgualEst, Texto(campo),
                         QStringLiteral("Numérico")});
    return false;
}

bool TRegraEst::ChecaCodigoLista(TChecagemEst c, std::string_view campo, const char *titulo, const char *tabela,
                                 std::span<const int> valores, const char *textoValores)
{
    const QByteArrayView v = Campo(campo);
    // A value that is not an integer returns false without an error, since ChecaCodigoInteiro is
    // the check that reports it. The caller therefore cannot take false as proof of a listed
    // error.
    if (!InteiroValido(v))
        return false;
    if (std::find(valores.begin(), valores.end(), ValorInteiro(v)) != valores.end())
        return true;
    RegistraChecagem(c, {Titulo(titulo), QStringLiteral("Valores da tabela ") + textoParametro(tabela), IgualEst,
                         TextoEst(v), QStringLiteral("Valores (") + textoParametro(textoValores) + QLatin1Char(')')});
    return false;
}

bool TRegraEst::ChecaValor(TChecagemEst c, std::string_view campo, const char *titulo)
{
    if (NumeroValido(Campo(campo)))
        return true;
    RegistraChecagem(c, {Titulo(titulo), QStringLiteral("Caracter inválido"), IgualEst, Texto(campo),
                         QStringLiteral("Numérico")});
    return false;
}

// The value must be zero for this type of movement. A field that is not a number passes here, as
// ChecaValor reports that case, so one bad field does not give two errors.
bool TRegraEst::ChecaValorSemTipo(TChecagemEst c, std::string_view campo, const char *titulo, int tipoMovimento)
{
    Decimal v;
    if (!ValorNumero(Campo(campo), &v) || v.isZero())
        return true;
    RegistraChecagem(c, {Titulo(titulo),
                         QStringLiteral("Sem informação para o tipo de movimento ")
                             + Leitor.DescricaoTipoMovimento(tipoMovimento),
                         IgualEst, Texto(campo), QStringLiteral("0000000000000")});
    return false;
}

// Two stages with a title each: first the field must be numeric, then ValidaCPF must accept it. A
// field that fails the first never reaches the second, so at most one error is registered.
bool TRegraEst::ChecaCPF(TChecagemEst c, std::string_view campo, const char *tituloNumero, const char *tituloCPF)
{
    const QByteArrayView v = Campo(campo);
    if (!NumeroValido(v)) {
        RegistraChecagem(c, {Titulo(tituloNumero), QStringLiteral("Um número válido"), IgualEst, TextoEst(v),
                             QStringLiteral("Numérico")});
        return false;
    }
    if (ValidaCPF(v))
        return true;
    RegistraChecagem(c, {Titulo(tituloCPF), QStringLiteral("Número válido para o CPF"), IgualEst, TextoEst(v),
                         QStringLiteral("CPF Válido")});
    return false;
}

// The type of movement does not affect the test; it only lengthens the message with the
// description of the type.
bool TRegraEst::ChecaData(TChecagemEst c, std::string_view campo, const char *titulo,
                          std::optional<int> tipoMovimento)
{
    if (DataValida(Campo(campo)))
        return true;
    QString esperado = QStringLiteral("Preenchimento obrigatório");
    if (tipoMovimento)
        esperado += QStringLiteral(" para o tipo de movimento ") + Leitor.DescricaoTipoMovimento(*tipoMovimento);
    RegistraChecagem(c, {Titulo(titulo), esperado, IgualEst, Texto(campo), QStringLiteral("Data válida")});
    return false;
}

bool TRegraEst::ChecaAnoData(TChecagemEst c, std::string_view campo, const char *titulo, int modo, int tipoMovimento)
{
    const QByteArrayView v = Campo(campo);
    // An invalid date passes, because ChecaData reports it. The year is judged only for a date
    // that can be read.
    if (!DataValida(v) || AnoValido(v, modo))
        return true;
    RegistraChecagem(c, {Titulo(titulo),
                         QStringLiteral("Intervalo das datas válidas para o tipo de movimento ")
                             + Leitor.DescricaoTipoMovimento(tipoMovimento),
                         QStringLiteral("deveria estar entre o"), TextoEst(v),
                         QStringLiteral("Ano de %1 e %2").arg(AnoMinimoEst).arg(AnoMaximoEst)});
    return false;
}

// The day of the reference date must be the last of its month. For 20240215 the expected day is 29
// and the day found is 15, so the error is registered.
bool TRegraEst::ChecaDiaReferencia(TChecagemEst c, const char *titulo, const char *esperado)
{
    const QByteArrayView mes = Leitor.Campo(campoMesAno_);
    if (!DataValida(mes))
        return true;
    UltimoDiaMesEst = UltimoDiaMes(ConverteData(mes)).toString(QStringLiteral("dd"));
    // The day is taken from positions 6 and 7 of the field, which is why DataValida has to come
    // first: sliced requires those bytes to exist.
    const QByteArrayView dia = mes.sliced(6, 2);
    if (dia == QByteArrayView(UltimoDiaMesEst.toLatin1()))
        return true;
    RegistraChecagem(c, {Titulo(titulo), textoParametro(esperado), IgualEst, TextoEst(dia), UltimoDiaMesEst});
    return false;
}

// --- plan checks -------------------------------------------------------------------

bool TRegraEst::ChecaPlanoExiste(TChecagemEst c, int arquivo)
{
    // Looks the plan code up for the current company. A code that is not an integer passes without
    // a search, so another check has to report it.
    const QByteArrayView plano = Campo("PLNCODIGO");
    // Only an integer is looked up: the code comes from the user's file.
    if (!InteiroValido(plano))
        return true;
    // The query object is created on first use and kept, as this check can run on every line;
    // later calls only bind new values.
    if (!consultaPlano_)
        consultaPlano_ = std::make_unique<vek::sql::Query>(
            *ConexaoBase, QStringLiteral("SELECT plnCodigo FROM Planos WHERE plnCodigo = :plano AND entCodigo = :empresa"));
    vek::sql::Query &q = *consultaPlano_;
    q.bind(QStringLiteral("plano"), ValorInteiro(plano));
    q.bind(QStringLiteral("empresa"), EmpresaEst);
    q.exec();
    const bool existe = q.next();
    // Closed before the error is registered, so the kept query is ready to be bound and run again
    // on the next line.
    q.close();
    if (existe)
        return true;
    RegistraChecagem(c, {QStringLiteral("Campo PLNCODIGO do arquivo EST%1").arg(arquivo),
                         QStringLiteral("Algum dos PLNCODIGOS existente para o Cadastro de Planos"), IgualEst,
                         TextoEst(plano), QStringLiteral("Código Válido")});
    return false;
}

// Collects the codes of the file as written there, for ChecaPlanosAusentes. It has to be called on
// every line whose plan should count as present.
void TRegraEst::GuardaPlanoEst()
{
    ListaPlanosEst << Texto("PLNCODIGO");
}

// The reverse of ChecaPlanoExiste: it looks for plans of the month that the file does not mention.
// It must run after the whole file has been read, or plans of later lines would be reported as
// absent.
void TRegraEst::ChecaPlanosAusentes(TChecagemEst c, vek::sql::Query &planosDoMes, int arquivo)
{
    planosDoMes.exec();
    const int coluna = planosDoMes.fieldIndex(QStringLiteral("PLNCODIGO"));
    if (coluna < 0)
        throw EVek(QStringLiteral("Regra %1: a consulta dos planos do mês não tem a coluna PLNCODIGO.").arg(p_.RegID));
    while (planosDoMes.next()) {
        const QVariant codigo = planosDoMes.value(coluna);
        const QString texto = codigo.toString();
        // The database code is filled with zeros to six digits to match the text in the file: 123
        // is searched as 000123.
        AchouPlanoEst = ListaPlanosEst.contains(CompletaZeros(texto, 6));
        if (AchouPlanoEst)
            continue;
        // The empty string in the last position is the place of the error: an absent plan belongs
        // to no line, and without it the text would name the current line.
        RegistraChecagem(c, {QStringLiteral("Algum dos PLNCODIGOS existente para o Cadastro de Planos"),
                             QStringLiteral("Campo PLNCODIGO do arquivo EST%1").arg(arquivo), IgualEst, texto,
                             QStringLiteral("Um dos códigos do arquivo"), QString()});
    }
    // Emptied for the next use; codes left over would make plans absent from another file look
    // present.
    ListaPlanosEst.clear();
}

// --- register of codes and group checks ------------------------------------------

bool TRegraEst::ChecaRegistroKervo(TChecagemEst c, std::string_view campo)
{
    // The codes are read on the first call and kept for the life of the rule. The optional tells
    // "not read yet" from "read and empty", so an empty table is not queried on each line.
    if (!registroKervo_) {
        registroKervo_.emplace();
        vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT rsscodigo FROM ressegkervo"));
        q.exec();
        while (q.next())
            registroKervo_->insert(q.value(0).toString().trimmed().toUpper());
    }
    const QString codigo = Texto(campo);
    // Both sides are in upper case, so the comparison ignores case. The key of the error is the
    // line number.
    if (registroKervo_->contains(codigo.toUpper()))
        return true;
    RegistraChecagem(c, {Titulo(" - código KERVO(") + QString::fromLatin1(campo.data(), qsizetype(campo.size()))
                             + QStringLiteral(")inválido"),
                         QStringLiteral("Código da sociedade seguradora ou resseguradora"), IgualEst, codigo,
                         QStringLiteral("código válido"), std::nullopt, QString::number(Leitor.NumeroLinhaEst())});
    return false;
}

bool TRegraEst::ChecaGrupoGeral(TChecagemEst c, const char *texto)
{
    const QByteArrayView ramo = Campo("RAMCODIGO");
    // The group is the first two characters of RAMCODIGO, so 0961 belongs to group 09 and is
    // refused here. The length is limited because first may not go beyond the end of a short
    // field.
    const QByteArrayView grupo = ramo.first(qMin<qsizetype>(2, ramo.size()));
    if (grupo != QByteArrayView("09") && grupo != QByteArrayView("13"))
        return true;
    RegistraChecagem(c, {Titulo(" - Código do grupo (RAMCODIGO) inválido"),
                         textoParametro(texto), QStringLiteral("deveria ser diferente a"), TextoEst(ramo), QStringLiteral("Grupo 09 e 13"),
                         std::nullopt, QString()});
    return false;
}

// The counterpart of ChecaGrupoGeral for the personal files. The reference month of the run
// decides, not the date on the line.
bool TRegraEst::ChecaGrupoPessoas(TChecagemEst c)
{
    const QByteArrayView ramo = Campo("RAMCODIGO");
    if (GrupoAceitoPessoasEst(ramo, MesAnoEst))
        return true;
    RegistraChecagem(c, {Titulo(" - Código do grupo (RAMCODIGO) inválido"),
                         QStringLiteral("Este arquivo deve conter somente registros dos grupos 09, 13 e ramos 1061, "
                                        "1198. Sendo o grupo 13 e os ramos 1061, 1198 apartir de Janeiro de 2011."),
                         IgualEst, TextoEst(ramo),
                         QStringLiteral("Grupos 09, 13 e Ramos 1061, 1198. Sendo o grupo 13 e o ramos 1061, 1198 "
                                        "apartir de Janeiro de 2011."),
                         std::nullopt, QString()});
    return false;
}

// --- totals -------------------------------------------------------------------

int TRegraEst::ColunaCampo(int cmpId) const
{
    for (size_t i = 0; i < p_.Campos.size(); ++i)
        if (p_.Campos[i] == cmpId)
            return int(i);
    return -1;
}

void TRegraEst::AcumulaValor(int ramo, int grupo, int cmpId, const Decimal &valor)
{
    // A value with no cell is dropped without an error, so rules may offer fields that their
    // totals do not use.
    if (TListCampos *c = Celula(ramo, ColunaCampo(cmpId), grupo))
        c->Valor += valor;
}

// The key must have the form used in ListaRamosGrupos and CodigosExcluidos, as it is searched in
// both. Without groups it is the line in two digits: 7 gives 07.
QString TRegraEst::ChaveCelula(int ramo, int grupo) const
{
    return p_.PorGrupo ? MontaCodigoGrupoRamo(ramo, grupo) : CompletaZeros(ramo, 2);
}

void TRegraEst::PreparaTotais()
{
    const QString vigencia = textoParametro(p_.VigenciaTitulos);
    // The operator becomes part of the SQL text, where it cannot be a bound parameter, so nothing
    // but these two values is let through.
    if (vigencia != QLatin1String(">") && vigencia != QLatin1String(">="))
        throw EVek(QStringLiteral("Regra %1: comparação de vigência inválida.").arg(p_.RegID));
    const QString vigente = CondicaoCampoVigenteOperador(QStringLiteral("VC"), QStringLiteral(":mesAno"), vigencia);
    NumCamposEst = int(p_.Campos.size());
    // One cell for each line, field and group, with a single group when the rule does not separate
    // them. assign also discards the sums of an earlier run.
    TotaisEst.assign(size_t(LinhasTotais * NumCamposEst * (p_.PorGrupo ? GruposTotais : 1)), TListCampos());

    // The validity test does not look at the row's field: every field of the
    // quadro comes as soon as some validity row covers the month.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT B.CMPID AS CAMPO, B.CMPTITULO AS NOMECAMPO FROM BIB_DEFCAMPOS B "
                                     "WHERE B.QUAID = :quadro AND EXISTS (SELECT VC.CMPID FROM VIGENCIACAMPOS VC "
                                     "WHERE %1) "
                                     "ORDER BY B.CMPID")
                          .arg(vigente));
    q.bind(QStringLiteral("quadro"), p_.Quadro);
    q.bind(QStringLiteral("mesAno"), MesAnoEst);
    q.exec();
    QHash<int, QString> titulos;
    while (q.next()) {
        const int campo = q.value(0).toInt();
        // The first title found for a field is kept; later rows with the same CMPID do not replace
        // it.
        if (!titulos.contains(campo))
            titulos.insert(campo, q.value(1).toString());
    }

    const QSet<QString> operados(ListaRamosGrupos.begin(), ListaRamosGrupos.end());
    TitulosCamposEst.clear();
    // Titles follow the order of Campos, not that of the query, so that they share the column
    // index with the cells. A field without a title gets an empty text.
    for (int coluna = 0; coluna < NumCamposEst; ++coluna)
        TitulosCamposEst.push_back(titulos.value(p_.Campos[size_t(coluna)]));
    // The key of a line (and group) is written once, not once per field.
    for (int ramo = 0; ramo < LinhasTotais; ++ramo)
        for (int grupo = 0; grupo < (p_.PorGrupo ? GruposTotais : 1); ++grupo) {
            // Marks the lines in which the company operates this month. ChecaTotais skips the
            // other cells, even if the file has values for them.
            const bool operado = operados.contains(ChaveCelula(ramo, grupo));
            for (int coluna = 0; coluna < NumCamposEst; ++coluna) {
                TListCampos &c = *Celula(ramo, coluna, grupo);
                c.CmpID = p_.Campos[size_t(coluna)];
                c.Valor = Decimal();
                c.Operado = operado;
            }
        }
}

QString TRegraEst::SqlQuadro() const
{
    return textoParametro(p_.SqlQuadro);
}

// The caller's condition is appended after the placeholders are filled, so a percent sign in it is
// left alone; it has to bring its own leading AND.
QString TRegraEst::SqlValoresQuadro(const QString &condicao) const
{
    return QStringLiteral("SELECT V.RAMCODIGO AS RAMO, V.VDRVALOR AS VALOR, V.CMPID AS CAMPO%1, "
                          "B.CMPTITULO AS NOMECAMPO FROM VALORESMOVRAMOS V, BIB_DEFCAMPOS B "
                          "WHERE V.CMPID = B.CMPID AND V.ENTCODIGO = :entCodigo AND V.MRFMESANO = :mesAno "
                          "AND B.QUAID = %2 AND EXISTS (SELECT VC.CMPID FROM VIGENCIACAMPOS VC "
                          "WHERE VC.CMPID = V.CMPID AND %3)")
               .arg(p_.PorGrupo ? QStringLiteral(", V.GRACODIGO AS GRUPO") : QString())
               .arg(p_.Quadro)
               .arg(CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mesAno")))
           + condicao + QStringLiteral(" ORDER BY V.RAMCODIGO, V.GRACODIGO");
}

void TRegraEst::ChecaTotais()
{
    // Quadro 0 means a rule without totals. Executa skips PreparaTotais for the same value, so
    // there are no cells to read.
    if (p_.Quadro == 0)
        return;
    vek::sql::Query q(*ConexaoBase, SqlQuadro());
    q.bind(QStringLiteral("entCodigo"), EmpresaEst);
    q.bind(QStringLiteral("mesAno"), MesAnoEst);
    q.exec();
    const int colRamo = q.fieldIndex(QStringLiteral("RAMO"));
    const int colValor = q.fieldIndex(QStringLiteral("VALOR"));
    const int colCampo = q.fieldIndex(QStringLiteral("CAMPO"));
    const int colGrupo = p_.PorGrupo ? q.fieldIndex(QStringLiteral("GRUPO")) : -1;
    // The first row of each line, field (and group) in the query's order counts.
    QHash<QString, Decimal> valores;
    auto chave = [](const QString &ramo, int campo, const QString &grupo) {
        return ramo.toUpper() + QLatin1Char(';') + QString::number(campo) + QLatin1Char(';') + grupo.toUpper();
    };
    while (q.next()) {
        const QString k = chave(q.value(colRamo).toString(), q.value(colCampo).toInt(),
                                colGrupo >= 0 ? q.value(colGrupo).toString() : QString());
        if (!valores.contains(k))
            valores.insert(k, Decimal::fromDouble(q.value(colValor).toDouble()));
    }

    QSet<QString> excluidos;
    for (const char *c : p_.CodigosExcluidos)
        excluidos.insert(textoParametro(c));
    const Decimal tolerancia = Decimal::fromInt(1);
    const QString campoDoArquivo = textoParametro(p_.ArquivoTotais);
    const QString doQuadro = textoParametro(p_.QuadroTotais);
    for (int ramo = 0; ramo < LinhasTotais; ++ramo) {
        const QString L = CompletaZeros(ramo, 2);
        for (int coluna = 0; coluna < NumCamposEst; ++coluna)
            for (int grupo = 0; grupo < (p_.PorGrupo ? GruposTotais : 1); ++grupo) {
                const TListCampos &c = *Celula(ramo, coluna, grupo);
                // An excluded code is left out of the comparison altogether, whatever the file or
                // the database holds for it.
                if (!c.Operado || excluidos.contains(ChaveCelula(ramo, grupo)))
                    continue;
                const QString G = p_.PorGrupo ? CompletaZeros(grupo, 2) : QString();
                const auto v = valores.constFind(chave(L, c.CmpID, G));
                const bool temLinha = v != valores.cend();
                // With a database row a difference of up to 1 is accepted: 100.50 against 101.50
                // passes, 100.49 against 101.50 does not. Without a row there is no tolerance, and
                // the sum from the file must be exactly zero.
                if (temLinha ? (c.Valor - *v).abs() <= tolerancia : c.Valor.isZero())
                    continue;
                const QString &titulo = TitulosCamposEst[size_t(coluna)];
                // These errors do not go through PreencheTextos, so every member is set here,
                // including key and CmpID. A member left out would keep the value of the last
                // error.
                VariaveisEst.TextoEsq = textoParametro(p_.TextoTotais) + titulo + campoDoArquivo;
                VariaveisEst.TextoDir = (temLinha ? QStringLiteral("Valor do campo ")
                                                  : QStringLiteral("Sem operação no mês com o ramo para o campo "))
                                        + titulo + doQuadro;
                VariaveisEst.Operador = QStringLiteral("deveria ser igual a");
                VariaveisEst.ValorEsq = FormataValorEst(c.Valor);
                VariaveisEst.ValorDir = temLinha ? FormataValorEst(*v) : QStringLiteral("Nulo");
                VariaveisEst.Critica = textoParametro(p_.CriticaTotais);
                VariaveisEst.CmpID = c.CmpID;
                VariaveisEst.Chave = G + L;
                VariaveisEst.Linha = p_.PorGrupo ? QStringLiteral("(Grupo %1 e Ramo %2)").arg(G, L)
                                                 : QStringLiteral("(Ramo %1)").arg(L);
                if (p_.LocalTotaisCmpid)
                    VariaveisEst.Linha = QStringLiteral("(Cmpid %1 - ").arg(c.CmpID) + VariaveisEst.Linha.mid(1);
                VariaveisEst.Justificavel = true;
                Registra();
            }
    }
}

QString FormataValorEst(const Decimal &valor)
{
    return valor.toText(2, true);
}

QString NumeroGeralEst(const Decimal &valor)
{
    QString t = valor.toText(Decimal::Scale, false);
    // Zeros are cut only after a decimal comma: 12,50 becomes 12,5 and 3,00 becomes 3, while a
    // whole number such as 100 keeps its zeros.
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    return t;
}

namespace {

// From January 2011 group 13 and the codes 1061 and 1198 go with the personal files.
bool pessoasDesde2011Est(QDate mes)
{
    // The first day counts: 1 January 2011 is already under the new grouping, 31 December 2010 is
    // not.
    return mes >= QDate(2011, 1, 1);
}

// Each code is a two-digit group followed by a two-digit line. 1061 and 1198, which belong with
// the personal files from 2011, are only in the general list.
constexpr const char *ParesSemComparacaoGerais[] = {"1066", "0588", "0589", "0991", "0992", "0994", "1061", "1198"};
constexpr const char *ParesSemComparacaoPessoas[] = {"1066", "0588", "0589", "0991", "0992", "0994",
                                                     "0983", "0986", "1383", "1386", "1391", "1392"};

} // namespace

// Group 09 is accepted in any month, the rest only from January 2011: 1301 is refused in December
// 2010 and accepted a month later. 1061 and 1198 must match the whole field, not just its
// beginning.
bool GrupoAceitoPessoasEst(QByteArrayView ramo, QDate mes)
{
    const QByteArrayView grupo = ramo.first(qMin<qsizetype>(2, ramo.size()));
    if (grupo == QByteArrayView("09"))
        return true;
    return pessoasDesde2011Est(mes)
           && (grupo == QByteArrayView("13") || ramo == QByteArrayView("1061") || ramo == QByteArrayView("1198"));
}

// Gives a condition that starts with AND and uses the alias V, ready to be appended by
// SqlValoresQuadro. Groups 09 and 13 are tested in any month; only the codes 1061 and 1198 depend
// on the date.
QString CondicaoGruposEst(bool pessoas, QDate mes)
{
    // Group and line joined as text: "10" || "61" is "1061".
    QString r;
    if (pessoas)
        r = QStringLiteral(" AND (V.GRACODIGO IN ('09', '13')")
            + (pessoasDesde2011Est(mes) ? QStringLiteral(" OR (V.GRACODIGO || V.RAMCODIGO) IN ('1061', '1198')")
                                        : QString())
            + QLatin1Char(')');
    else
        r = QStringLiteral(" AND V.GRACODIGO <> '09' AND V.GRACODIGO <> '13'")
            + (pessoasDesde2011Est(mes) ? QStringLiteral(" AND (V.GRACODIGO || V.RAMCODIGO) NOT IN ('1061', '1198')")
                                        : QString());
    // NOT applies to the next condition only, so CondicaoRamosGruposEst has to be a single or
    // bracketed condition.
    return r + QStringLiteral(" AND NOT ") + CondicaoRamosGruposEst;
}

// The span points to a constant array that lasts as long as the program, so a rule can keep it in
// its parameters.
std::span<const char *const> ParesSemComparacaoEst(bool pessoas)
{
    if (pessoas)
        return ParesSemComparacaoPessoas;
    return ParesSemComparacaoGerais;
}

// --- the programmed rules ------------------------------------------------------

namespace {

constexpr const char *ForaSequenciaEst = " fora da sequencia";
constexpr const char *QuadroUmBranco = " - Código do quadro (QUAID) inválido";
constexpr const char *QuadroDoisBrancos = "  - Código do quadro (QUAID) inválido";

// Check 2 ends the pass, and check 7's title has two blanks before its dash,
// in the rules of 302, 303 and 307.
constexpr TProgramaEst TabelaProgramasEst[] = {
    {5970, 270, "V_ESTSINR", "Sinistros Retidos", "ESRSEQ", 96, false, ForaSequenciaEst, QuadroUmBranco},
    {6570, 270, "V_ESTSINR", "Sinistros Retidos", "ESRSEQ", 96, false, ForaSequenciaEst, QuadroUmBranco},
    {5971, 271, "V_ESTSINL", "Sinistros a Liquidar", "ESLSEQ", 97, false, ForaSequenciaEst, QuadroUmBranco},
    {6569, 271, "V_ESTSINL", "Sinistros a Liquidar", "ESLSEQ", 97, false, ForaSequenciaEst, QuadroUmBranco},
    {6568, 272, "V_ESTPREMIO", "Prêmios", "ESPSEQ", 117, false, ForaSequenciaEst, QuadroUmBranco},
    {5825, 302, "V_ESTBENEFICIO", "Movimento Mensal de Benefícios", "EBISEQ", 242, true, ForaSequenciaEst,
     QuadroDoisBrancos},
    {5826, 303, "V_ESTBENREG", "Benefícios a Regularizar", "EBRSEQ", 114, true, ForaSequenciaEst, QuadroDoisBrancos},
    {5996, 306, "V_ESTBENCON", "Benefícios Concedidos", "PBCSEQ", 153, false, ForaSequenciaEst, QuadroUmBranco},
    {5997, 307, "V_ESTCONTRIBUICOES", "Estatísticas de Contribuições", "ESCSEQ", 163, true, " fora da sequência",
     QuadroDoisBrancos},
    {6573, 322, "V_ESTSINRGR09", "Sinistros Retidos", "ESRSEQ", 96, false, ForaSequenciaEst, QuadroUmBranco},
    {6572, 323, "V_ESTSINLGR09", "Sinistros a Liquidar", "ESLSEQ", 97, false, ForaSequenciaEst, QuadroUmBranco},
    {6571, 324, "V_ESTPREMIOGR09", "Prêmios", "ESPSEQ", 117, false, ForaSequenciaEst, QuadroUmBranco},
};

} // namespace

std::span<const TProgramaEst> ProgramasEst()
{
    return TabelaProgramasEst;
}

// Returns null for a number that is not in the table, so callers must test the result, as
// ParametrosProgramaEst does. The pointer is into the constant table and stays valid.
const TProgramaEst *ProgramaEst(int regId)
{
    for (const TProgramaEst &p : TabelaProgramasEst)
        if (p.RegID == regId)
            return &p;
    return nullptr;
}

TParametrosRegraEst ParametrosProgramaEst(int regId)
{
    const TProgramaEst *p = ProgramaEst(regId);
    if (!p)
        throw EVek(QStringLiteral("Regra estatística %1 desconhecida.").arg(regId));
    // Only the values held in the table are copied. The settings for totals keep the defaults of
    // TParametrosRegraEst until the rule sets them.
    TParametrosRegraEst r;
    r.RegID = p->RegID;
    r.Tabela = p->Tabela;
    r.NomeVisao = p->NomeVisao;
    r.Prefixo = p->Prefixo;
    r.CampoSequencia = p->CampoSequencia;
    r.Tamanho = p->Tamanho;
    r.TamanhoEncerraPasso = p->TamanhoEncerraPasso;
    r.ForaSequencia = p->ForaSequencia;
    r.QuadroNaoNumerico = p->QuadroNaoNumerico;
    // The programmed rules keep key and CmpID from one error to the next when a check does not
    // give them; PreencheTextos would otherwise clear both.
    r.MantemMembros = true;
    return r;
}

} // namespace est
