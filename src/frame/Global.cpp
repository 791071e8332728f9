/*
 * Holds state shared by the whole program and the free functions its windows use for comparing
 * values, reckoning months and quarters, shaping texts, checking CPF and CNPJ numbers, reading the
 * database catalogue and switching controls. Most functions work on their arguments alone; the
 * ones that depend on the current reference read MesAnoAtual or MercadoAtual, so their result
 * changes with it. Quarters travel as one number, year times ten plus quarter, built by
 * ChaveTrimestre and taken apart by PrimeiroMesTrimestre and UltimoMesTrimestre. Ampulheta is the
 * one with a memory: it keeps a flag and the frozen window between calls.
 */
#include "frame/Global.h"

#include "frame/FormatoCPFCNPJ.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/text/Format.h"
#include "platform/ui/Colors.h"
#include "platform/ui/Desktop.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QUrl>
#include <QWidget>
#include <cmath>

const QString ChaveVEKKERVO = QStringLiteral("\\SOFTWARE\\KERVO\\VEKKERVO");
const QString ChaveStartUp = QStringLiteral("\\SOFTWARE\\KERVO\\VEKKERVO\\StartUp");
bool ErroInicializacao = false;
QString CaminhoBase;
// Null until it is assigned; the SQL delete of TFrameFiltroCadastro prefers it to the dataset's
// own connection when it is set.
vek::sql::Connection *ConexaoBase = nullptr;
QString TipoTransmissao;
int TipoRecarga = 0;
QString MensagemOrganograma;
int SituacaoOrganograma = 0;
int ModoProcessamentoEst = 0;
QString EmpresaEst;
QDate MesAnoEst;
QString TipoMercadoEst;
QList<TQuadrosEst> ListaQuadrosEst;


bool PrimeiraValidacao = false;
bool MostraErrosRegra = false;
bool EnvioEstatistico = false;
bool RecargaPorDisco = false;

void InicializaGlobal()
{
    // Number and date conversions of the process use "," "." and dd/mm/yyyy
    // whatever the system says; Qt's Brazilian Portuguese locale has exactly these.
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
}

// --- tolerant comparison ----------------------------------------------------

bool IgualComTolerancia(double A, double B, double tolerancia)
{
    // The limit itself counts as equal: with a tolerance of 0.5, 10 and 10.5 are equal.
    return std::fabs(A - B) <= tolerancia;
}

// These two are strict and take no tolerance, unlike the "<" and ">" of ComparaComTolerancia.
bool MaiorQue(double A, double B) { return A > B; }
bool MenorQue(double A, double B) { return A < B; }

// The tolerance favours a true result, except for "<>", where it favours false. With A = 10.3, B =
// 10 and a tolerance of 0.5, "=" holds, and so do both "<" (10.3 < 10.5) and ">" (10 < 10.8),
// while "<>" does not. So "<" and ">" are not opposites here, and one cannot be replaced by the
// negation of the other.
bool ComparaComTolerancia(int toleranciaEspecial, const QString &operador, double A, double B, double tolerancia)
{
    double T = tolerancia;
    // Only in the reference month of September 2000 does a positive toleranciaEspecial replace the
    // caller's tolerance, in steps of one half: 3 gives 1.5.
    if (MesAnoAtual == QDate(2000, 9, 1) && toleranciaEspecial > 0)
        T = toleranciaEspecial * 0.5;
    if (operador == QLatin1String("="))
        return std::fabs(A - B) <= T;
    if (operador == QLatin1String("<"))
        return A < B + T;
    if (operador == QLatin1String(">"))
        return B < A + T;
    if (operador == QLatin1String("<="))
        return A <= B + T;
    if (operador == QLatin1String(">="))
        return B <= A + T;
    if (operador == QLatin1String("<>"))
        return std::fabs(A - B) > T;
    // An unknown operator, or one with blanks around it, compares as false without an error.
    return false;
}

// --- numbers and generic values ---------------------------------------------

double TextoParaValor(const QString &texto)
{
    // Read as a currency value: at most four decimal places survive.
    return vek::text::roundTo(vek::text::readNumber(texto.isEmpty() ? QStringLiteral("0") : texto), 4);
}

// Removes every occurrence of caractere, which may be longer than one character and is matched
// with regard to case; an empty one leaves the text as it is.
QString RemoveCaractere(const QString &texto, const QString &caractere)
{
    QString r = texto;
    if (!caractere.isEmpty())
        r.remove(caractere);
    return r;
}

// An ordinary function: both alternatives are evaluated before the call, so neither may depend on
// the condition having been tested. The condition follows QVariant::toBool, where a null value and
// the texts "", "0" and "false" are false.
QVariant IIF(const QVariant &condicao, const QVariant &seVerdade, const QVariant &seFalso)
{
    return condicao.toBool() ? seVerdade : seFalso;
}

// --- months and quarters ------------------------------------------------------

QString MesAnterior(int N, const QString &formato, QDate data)
{
    // General month arithmetic: any N, any day of the month; the callers pass
    // a first day and N from 0 to 3.
    const QDate d = data.addMonths(-N);
    const QString dia = QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
    const QString mes = QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
    const QString ano = QString::number(d.year());
    // Only whether formato is empty matters; its content is not read. For 15/01/2024 and N = 1 the
    // result is "#12/15/2023#", month first, with any format and "15/12/2023" without one.
    if (!formato.isEmpty())
        return QLatin1Char('#') + mes + QLatin1Char('/') + dia + QLatin1Char('/') + ano + QLatin1Char('#');
    return dia + QLatin1Char('/') + mes + QLatin1Char('/') + ano;
}

int ExtraiMes(QDate data) { return data.month(); }

// The day is dropped before the months are added, so the result is a first day of month and no
// short month can shift it: 31/01/2024 plus 1 is 01/02/2024.
QDate SomaMeses(int N, QDate data)
{
    return QDate(data.year(), data.month(), 1).addMonths(N);
}

// Gives a null value only for the step from January to the December before. Other steps do cross
// the year: N = -2 in January gives November of the previous year.
QVariant SomaMesesNoAno(int N, QDate data)
{
    if (N == -1 && data.month() == 1)
        return QVariant();
    return SomaMeses(N, data);
}

// daysInMonth follows leap years: any day of February 2024 gives 29/02/2024.
QDate UltimoDiaMes(QDate data)
{
    return QDate(data.year(), data.month(), data.daysInMonth());
}

// Integer division groups the months by three: March gives 5 / 3 = 1, April 6 / 3 = 2, December 14
// / 3 = 4.
int NumeroTrimestre(QDate data) { return (data.month() + 2) / 3; }

// May 2024 gives 2024 * 10 + 2 = 20242. Keys built so sort in time order.
int ChaveTrimestre()
{
    return MesAnoAtual.year() * 10 + NumeroTrimestre(MesAnoAtual);
}

namespace global_detail {
// Takes the quarter from the last digit of the key and throws when it is not 1 to 4, so a
// malformed key such as 20245 does not turn into a date.
int quarterDigit(int trimestre)
{
    const int q = trimestre % 10;
    if (q < 1 || q > 4)
        throw vek::ConvertError(QStringLiteral("Trimestre inválido: %1").arg(trimestre));
    return q;
}
} // namespace global_detail

// For 20242 the year is 2024 and the month 2 * 3 - 2 = 4, giving 01/04/2024.
QDate PrimeiroMesTrimestre(int trimestre)
{
    return QDate(trimestre / 10, global_detail::quarterDigit(trimestre) * 3 - 2, 1);
}

// Gives the first day of the quarter's last month, not the quarter's last day: 20242 gives
// 01/06/2024. UltimoDiaMes turns that into 30/06/2024.
QDate UltimoMesTrimestre(int trimestre)
{
    return QDate(trimestre / 10, global_detail::quarterDigit(trimestre) * 3, 1);
}

// Both ends are included. VigenciaPlanosCapitalizacao has the same end but starts two months
// earlier, so the two differ for January and February 2002.
bool VigenciaPlanosNovos()
{
    return MesAnoAtual >= QDate(2002, 3, 1) && MesAnoAtual <= QDate(2100, 1, 1);
}

bool VigenciaPlanosCapitalizacao()
{
    return MesAnoAtual >= QDate(2002, 1, 1) && MesAnoAtual <= QDate(2100, 1, 1);
}

// --- texts ------------------------------------------------------------------

QString CodigoEntidade(const QString &texto) { return texto.left(5); }

QString FormataCodigoEntidade(const QString &codigo)
{
    // A shorter code shows its last character after the dash.
    const QString c = codigo.left(5);
    // "12345" becomes "1234-5" and "123" becomes "12-3"; an empty code gives just the dash.
    return c.left(c.size() - 1) + QLatin1Char('-') + c.right(1);
}

QString NomeArquivoMes(const QString &entidade, QDate mes)
{
    return entidade + QLatin1Char('-') + mes.toString(QStringLiteral("yyyyMM"));
}

// Fields count from 1: field 2 of "a;b;c" is "b". A number below 1 or past the last field gives an
// empty text, which the caller cannot tell from a field that is empty.
QString ExtraiCampo(const QString &texto, QChar separador, int N)
{
    if (N < 1)
        return {};
    const QStringList campos = texto.split(separador);
    return N <= campos.size() ? campos.at(N - 1) : QString();
}

// Either kind of slash at the end of the directory is accepted, so that no second separator is
// added.
QString JuntaCaminho(const QString &diretorio, const QString &arquivo)
{
    if (diretorio.endsWith(QLatin1Char('/')) || diretorio.endsWith(QLatin1Char('\\')))
        return diretorio + arquivo;
    return diretorio + QLatin1Char('/') + arquivo;
}

// Puts blanks on the left only; the text is neither padded on the right nor cut. A width of 40 and
// a text of 10 characters give 20 - 5 + 1 = 16 blanks; with 5 characters, 2.5 rounds to 2 and
// there are 19. A text too long for the width gets none.
QString CentralizaTexto(const QString &texto, int largura)
{
    // Round takes halves to the even neighbour.
    const int brancos = int(std::nearbyint(largura / 2.0)) - int(std::nearbyint(texto.size() / 2.0)) + 1;
    return QString(qMax(0, brancos), QLatin1Char(' ')) + texto;
}

// The separator goes in only when the list already holds something, so an empty item added to an
// empty list leaves no trace, while one added later leaves a trailing separator.
void AdicionaItem(QString &lista, const QString &item, const QString &separador)
{
    lista = lista.isEmpty() ? item : lista + separador + item;
}

void AdicionaItemVirgula(QString &lista, const QString &item)
{
    AdicionaItem(lista, item, QStringLiteral(","));
}

// Collects the lines under the heading "[N]" into one text, each followed by a blank. Headings
// switch collecting on and off, so a section that appears twice contributes both parts. When the
// section is missing or has no usable line, the whole text comes back unchanged, which also serves
// texts written without sections.
QString TextoDaSecao(const QString &texto, int N)
{
    const QString nome = QStringLiteral("[%1]").arg(N);
    // The pair "\r\n" comes first in the pattern so that it counts as one line break rather than
    // two.
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    bool dentro = false;
    QString r;
    for (const QString &bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']'))) {
            dentro = linha.compare(nome, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!dentro || linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        const int eq = int(linha.indexOf(QLatin1Char('=')));
        // Only the first "=" divides the line, and the blanks around it are dropped: "a = b = c"
        // becomes "a=b = c".
        const QString valor = eq < 0 ? linha : linha.left(eq).trimmed() + QLatin1Char('=') + linha.mid(eq + 1).trimmed();
        r += valor + QLatin1Char(' ');
    }
    return r.isEmpty() ? texto : r;
}

// Replaces the two markers with the wording of the current market. For a market not in the switch
// both words stay empty, so the markers simply disappear from the text.
QString AjustaTextoMercado(const QString &texto)
{
    QString entidade, judiciais;
    switch (MercadoAtual) {
    case 1:
        entidade = QStringLiteral("entidade");
        judiciais = QStringLiteral("benefícios");
        break;
    case 2:
        entidade = QStringLiteral("empresa");
        judiciais = QStringLiteral("sinistros");
        break;
    case 6:
        entidade = QStringLiteral("empresa de capitalização");
        judiciais = QStringLiteral("títulos sorteados e/ou resgatados");
        break;
    default:
        break;
    }
    QString r = texto;
    r.replace(QStringLiteral("<#>entidade<#>"), entidade, Qt::CaseSensitive);
    r.replace(QStringLiteral("<#>judiciais<#>"), judiciais, Qt::CaseSensitive);
    return r;
}

// The list of names is not used; the result depends on the name alone.
QString NomeTabela(const QStringList &, const QString &nomeTabela)
{
    return nomeTabela.toUpper();
}

QString DiretorioTemp()
{
    QString d = QDir::tempPath();
    // The closing slash is added when missing, so that a file name can be appended to the result.
    if (!d.endsWith(QLatin1Char('/')))
        d += QLatin1Char('/');
    return d.left(260);
}

// --- CPF and CNPJ -----------------------------------------------------------

QString FormataCPFCNPJ(const QString &texto)
{
    return FormataCPFCNPJ(texto, TFormatoCPFCNPJ::CPFOuCNPJ);
}

QString FormataCPFCNPJ(const QString &texto, TFormatoCPFCNPJ formato)
{
    // Only the CNPJ kind drops blanks, so in the other kinds they count towards the length that
    // chooses the mask.
    const QString t = formato == TFormatoCPFCNPJ::CNPJ ? texto.trimmed() : texto;
    const bool cpf = t.size() == 11 && formato != TFormatoCPFCNPJ::CNPJ;
    // Only the length is tested, not whether the characters are digits; Parcial accepts any
    // length.
    if (!cpf && t.size() != 14 && formato != TFormatoCPFCNPJ::Parcial)
        return t;
    const QString mascara = cpf ? QStringLiteral("###.###.###-##") : QStringLiteral("##.###.###/####-##");
    QString r;
    qsizetype i = 0;
    // Each "#" takes the next character and anything else is copied from the mask. The loop ends
    // as soon as the text runs out, before a separator is written, so "11222" gives "11.222"
    // without a trailing dot.
    for (const QChar m : mascara) {
        if (i == t.size())
            break;
        r += m == QLatin1Char('#') ? t.at(i++) : m;
    }
    // Characters beyond the mask, possible only in Parcial, follow unformatted rather than being
    // lost.
    return r + t.mid(i);
}

// Removes characters by position, not by what they are: places 3, 7, 11 and 16, counted from 1,
// are the separators of "99.999.999/9999-99". The text must therefore carry the full mask; a bare
// number would lose digits.
QString RetiraMaskCNPJ(const QString &texto)
{
    QString r;
    for (int i = 0; i < texto.size(); ++i) {
        const int pos = i + 1;
        if (pos == 3 || pos == 7 || pos == 11 || pos == 16)
            continue;
        r += texto.at(i);
    }
    return r;
}

namespace global_detail {
// A character that is not a digit counts as 0, so callers that must reject one have to test for it
// themselves.
int digito(QChar c) { return c.isDigit() ? c.digitValue() : 0; }
} // namespace global_detail

namespace global_detail {
// The check digit rule shared by CPF and CNPJ: remainders 0 and 1 give 0, since 11 minus them
// would not fit in one digit. A sum of 162 leaves 8 and gives 3.
int digitoVerificador(int soma)
{
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}
} // namespace global_detail

bool CPFValido(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.size() != 11)
        return false;
    for (const QChar c : t)
        if (!c.isDigit())
            return false; // a non-digit is an invalid CPF, not a conversion error
    // The first sum weighs the nine digits from 10 down to 2, the second from 11 down to 3 and
    // then adds the first check digit with weight 2. For 111444777 the first sum is 162, giving 3;
    // the second is 198 + 6 = 204, which leaves 6 and gives 5, so the number ends in 35.
    int s1 = 0, s2 = 0;
    for (int i = 1; i <= 9; ++i) {
        s1 += global_detail::digito(t[i - 1]) * (11 - i);
        s2 += global_detail::digito(t[i - 1]) * (12 - i);
    }
    const int c1 = global_detail::digitoVerificador(s1);
    s2 += c1 * 2;
    const int c2 = global_detail::digitoVerificador(s2);
    return global_detail::digito(t[9]) == c1 && global_detail::digito(t[10]) == c2;
}

namespace global_detail {
// Works out both check digits from the first twelve characters and ignores the rest; missing
// characters add nothing. For 112223330001 the first sum is 102, which leaves 3 and gives 8; the
// second is 104 + 8 * 2 = 120, which leaves 10 and gives 1, so the ending is 81.
void digitosCNPJ(const QString &t, int *c1, int *c2)
{
    static const int pesos1[12] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[12] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3};
    int s1 = 0, s2 = 0;
    for (int i = 0; i < 12 && i < t.size(); ++i) {
        s1 += global_detail::digito(t[i]) * pesos1[i];
        s2 += global_detail::digito(t[i]) * pesos2[i];
    }
    *c1 = global_detail::digitoVerificador(s1);
    s2 += *c1 * 2;
    *c2 = global_detail::digitoVerificador(s2);
}
} // namespace global_detail

// Rebuilds the number with the calculated digits and compares it whole. Blanks are not trimmed,
// unlike in CPFValido, so they count towards the 14 characters.
bool CNPJValido(const QString &texto)
{
    if (texto.size() != 14)
        return false;
    int c1, c2;
    global_detail::digitosCNPJ(texto, &c1, &c2);
    return texto.left(12) + QString::number(c1) + QString::number(c2) == texto;
}

// Chooses the check by length, so the number must come without separators: a CPF with its mask
// also has 14 characters and would be checked as a CNPJ.
bool ValidaCPFCNPJ(const QString &texto)
{
    if (texto.trimmed().isEmpty())
        return false;
    if (texto.size() == 11)
        return CPFValido(texto);
    if (texto.size() == 14)
        return CNPJValido(texto);
    return false;
}

// Gives true or throws EVekError; it does not return false, so a caller handles a bad number
// through the exception.
bool VerificaCNPJ(const QString &cnpj)
{
    // A short text or a non-digit is an invalid CNPJ like any other.
    bool digitos = cnpj.size() == 14;
    for (const QChar c : cnpj)
        digitos = digitos && c.isDigit();
    // The length was checked together with the digits, which is what allows reading places 12 and
    // 13 below.
    if (digitos) {
        int c1, c2;
        global_detail::digitosCNPJ(cnpj, &c1, &c2);
        if (global_detail::digito(cnpj[12]) == c1 && global_detail::digito(cnpj[13]) == c2)
            return true;
    }
    throw EVekError(QStringLiteral("CNPJ Inválido"));
}

// --- query parameters -------------------------------------------------------

void DefineParametro(vek::sql::Parameters &parametros, const QString &nome, const QVariant &valor,
                     vek::FieldType tipo)
{
    // Every parameter of that name, without regard to case, gets the type and
    // then the value; Booleans are written -1/0 and dates as ISO text when bound.
    parametros.set(nome, valor, tipo);
}

// --- database catalogue, connection string ---------------------------------

QString LeChaveConexao(const vek::sql::Connection &conexao, const QString &chave)
{
    return vek::sql::connectionStringKey(conexao.connectionString(), chave);
}

// Rewrites the whole connection string with one key changed, as the connection takes it only as a
// whole text.
void DefineChaveConexao(vek::sql::Connection &conexao, const QString &chave, const QString &valor)
{
    conexao.setConnectionString(vek::sql::setConnectionStringKey(conexao.connectionString(), chave, valor));
}

namespace global_detail {
// A null connection is accepted and counts as not usable, so the catalogue functions need no test
// of their own.
bool conexaoUtil(vek::sql::Connection *conexao)
{
    return conexao && conexao->isOpen();
}
} // namespace global_detail

// Without a list or an open connection it returns quietly and the list keeps what it held, so an
// old content does not prove that the read took place. ListaCampos and ListaChavePrimaria behave
// the same way.
void ListaTabelas(vek::sql::Connection *conexao, QStringList *lista)
{
    if (!lista || !global_detail::conexaoUtil(conexao))
        return;
    *lista = vek::sql::tableNames(*conexao);
}

void ListaCampos(vek::sql::Connection *conexao, const QString &tabela, QStringList *lista)
{
    if (!lista || !global_detail::conexaoUtil(conexao))
        return;
    *lista = vek::sql::columnNames(*conexao, tabela);
}

void ListaChavePrimaria(vek::sql::Connection *conexao, const QString &tabela, QStringList *lista)
{
    if (!lista || !global_detail::conexaoUtil(conexao))
        return;
    *lista = vek::sql::primaryKeyColumns(*conexao, tabela);
}

// Both lists are required and are filled in step: entry i of tipos describes entry i of nomes.
void ListaColunas(vek::sql::Connection *conexao, const QString &tabela, QStringList *nomes, QStringList *tipos)
{
    if (!nomes || !tipos || !global_detail::conexaoUtil(conexao))
        return;
    nomes->clear();
    tipos->clear();
    for (const vek::sql::ColumnInfo &c : vek::sql::columns(*conexao, tabela)) {
        *nomes << c.name;
        QString tipo = NomeTipoColuna(c.typeCode);
        // The length is added only when positive, as in "VarChar (40)".
        if (c.maxLength > 0)
            tipo += QStringLiteral(" (%1)").arg(c.maxLength);
        *tipos << tipo;
    }
}

// A code outside the switch gives an empty name, and ListaColunas then still adds an entry, so its
// lists stay in step.
QString NomeTipoColuna(int tipo)
{
    switch (tipo) {
    case 2: return QStringLiteral("SmallInt");
    case 3: return QStringLiteral("Int");
    case 5: return QStringLiteral("Float");
    case 11: return QStringLiteral("Bit");
    case 17: return QStringLiteral("TinyInt");
    case 128: return QStringLiteral("VarBinary");
    case 129: return QStringLiteral("VarChar");
    case 130: return QStringLiteral("SysName");
    case 135: return QStringLiteral("DateTime");
    default: return {};
    }
}

// --- busy state and controls -------------------------------------------------

namespace global_detail {
bool ampulhetaLigada = false;
// A QPointer turns null when the window is deleted, so a window closed during the busy state is
// not touched when updates are switched back on.
QPointer<QWidget> janelaCongelada;
} // namespace global_detail

// Switches the wait cursor and freezes the painting of the active window. The state is a flag, not
// a count: after two calls with true, one with false ends it, so an inner routine that switches it
// off also ends it for its caller.
void Ampulheta(bool ligada)
{
    // Without a QApplication there is neither cursor nor window, so only the flag is kept.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance())) {
        global_detail::ampulhetaLigada = ligada;
        return;
    }
    if (ligada) {
        // When already on, the cursor is changed in place instead of stacked again.
        if (global_detail::ampulhetaLigada)
            QApplication::changeOverrideCursor(Qt::WaitCursor);
        else
            QApplication::setOverrideCursor(Qt::WaitCursor);
        global_detail::ampulhetaLigada = true;
        QWidget *ativa = QApplication::activeWindow();
        // If another window has become active since the last call, the old one is thawed before
        // the new one is frozen, so that at most one is held and none is forgotten.
        if (ativa != global_detail::janelaCongelada) {
            if (global_detail::janelaCongelada)
                global_detail::janelaCongelada->setUpdatesEnabled(true);
            global_detail::janelaCongelada = ativa;
            if (ativa)
                ativa->setUpdatesEnabled(false);
        }
    } else {
        // Painting is restored before the cursors are dropped. The loop below empties the
        // application's whole cursor stack, including cursors set by other code.
        if (global_detail::janelaCongelada)
            global_detail::janelaCongelada->setUpdatesEnabled(true);
        global_detail::janelaCongelada = nullptr;
        // Not counted: one switching off ends every switching on.
        if (global_detail::ampulhetaLigada)
            while (QApplication::overrideCursor())
                QApplication::restoreOverrideCursor();
        global_detail::ampulhetaLigada = false;
    }
}

bool AmpulhetaLigada() { return global_detail::ampulhetaLigada; }

namespace global_detail {
// Picks the kinds of control whose background is recoloured; the others keep their palette.
bool temCor(QWidget *w)
{
    return qobject_cast<QLineEdit *>(w) || qobject_cast<QAbstractSpinBox *>(w) || qobject_cast<QComboBox *>(w)
        || qobject_cast<QTextEdit *>(w) || qobject_cast<QPlainTextEdit *>(w) || qobject_cast<QAbstractItemView *>(w);
}
} // namespace global_detail

namespace global_detail {
// Makes one widget usable or not, by the means its class offers: a control with a readOnly
// property becomes read-only, while combo boxes and buttons are disabled.
void habilitaControle(QWidget *w, bool habilita)
{
    if (global_detail::temCor(w) && !qobject_cast<QGroupBox *>(w) && !qobject_cast<QAbstractButton *>(w)) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, habilita ? QColor(Qt::white) : vek::ui::fromTColor(CorSomenteLeitura));
        w->setPalette(p);
    }
    const QMetaObject *mo = w->metaObject();
    // The property is looked up by name, which covers each class that declares it. Read-only
    // controls also lose the focus policy, so Tab passes over them; enabling sets StrongFocus,
    // whatever policy the control had before.
    if (mo->indexOfProperty("readOnly") >= 0) {
        w->setProperty("readOnly", !habilita);
        w->setFocusPolicy(habilita ? Qt::StrongFocus : Qt::NoFocus);
    }
    if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractButton *>(w))
        w->setEnabled(habilita);
}
} // namespace global_detail

// Goes down the whole tree, children first, and then treats the container itself. Asking for
// direct children only lets the recursion reach each widget once. A null container is ignored.
void HabilitaControles(QWidget *container, bool habilita)
{
    if (!container)
        return;
    const QList<QWidget *> filhos = container->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *w : filhos)
        HabilitaControles(w, habilita);
    global_detail::habilitaControle(container, habilita);
}

// --- popup menus --------------------------------------------------------------

bool TemPopupMenu(QObject *componente)
{
    return qobject_cast<QWidget *>(componente) != nullptr;
}

// Gives nullptr when the component is null, is not a widget, or has no menu set.
QMenu *LePopupMenu(QObject *componente)
{
    if (!TemPopupMenu(componente))
        return nullptr;
    return qobject_cast<QMenu *>(componente->property("PopupMenu").value<QObject *>());
}

void DefinePopupMenu(QObject *componente, QMenu *menu)
{
    QWidget *w = qobject_cast<QWidget *>(componente);
    if (!w)
        return;
    // The property holds a bare pointer and takes no ownership, so the menu must live as long as
    // it is set here; passing nullptr takes it away.
    w->setProperty("PopupMenu", QVariant::fromValue<QObject *>(menu));
    // The connection is made once per widget. Its handler looks the menu up at each request, so a
    // later call only changes the property, and opens nothing when the menu was removed.
    if (!w->property("PopupMenuLigado").toBool()) {
        w->setProperty("PopupMenuLigado", true);
        w->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(w, &QWidget::customContextMenuRequested, w, [w](const QPoint &pos) {
            if (QMenu *m = LePopupMenu(w))
                m->popup(w->mapToGlobal(pos));
        });
    }
}

// QUrl::fromUserInput also accepts an address typed without its scheme. A refusal by the desktop
// becomes an EVekError that quotes the address as it was given.
void AbrePaginaWeb(const QString &endereco)
{
    // Where no browser takes it the desktop says so only on the error output.
    if (!vek::ui::openWithDesktop(QUrl::fromUserInput(endereco)))
        throw EVekError(QStringLiteral("Não foi possível abrir a página %1 no navegador de Internet.").arg(endereco));
}
