/*
 * Checks and converts the byte fields of a statistics line and loads two lists that the rules
 * consult. The QString overloads turn their text into bytes with bytesDe and hand it to the byte
 * versions, so one grammar serves both. AnoValido keeps its year window in two globals between
 * calls. The two loaders at the end read through ConexaoBase, which must be connected first, and
 * CarregaQuadrosEst also depends on TipoMercadoEst being set.
 */
#include "statistics/FuncoesEst.h"

#include "frame/Global.h"
#include "platform/core/Exception.h"
#include "platform/sql/Query.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Characters.h"
#include "platform/text/Cp1252.h"
#include "platform/text/Decimal.h"

#include <QFileInfo>

namespace est {

// Both start at zero; a call of AnoValido in a mode other than 1 or 2 compares with whatever
// values were left here.
int AnoMinimoEst = 0;
int AnoMaximoEst = 0;
QStringList ListaRamosGrupos;

// Takes what LeDigitosEst refuses: a sign, or more than nine digits. Leading zeros may be of any
// number, since the limit is on the value and not on the length.
bool LeInteiroGeralEst(QByteArrayView texto, int *valor)
{
    const char *c = texto.data();
    const char *const fim = c + texto.size();
    bool negativo = false;
    if (c < fim && (*c == '+' || *c == '-')) {
        negativo = *c == '-';
        ++c;
    }
    if (c == fim)
        return false;
    // Up to nine digits the value cannot leave 32 bits.
    if (fim - c <= 9) {
        // Nine digits reach 999999999 at most, so int arithmetic and the change of sign cannot
        // overflow.
        int v = 0;
        for (; c < fim; ++c) {
            // The unsigned subtraction turns characters below '0' into huge numbers, so the single
            // test d > 9 refuses both sides.
            const unsigned d = unsigned(static_cast<unsigned char>(*c)) - '0';
            if (d > 9)
                return false;
            v = v * 10 + int(d);
        }
        *valor = negativo ? -v : v;
        return true;
    }
    long long v = 0;
    for (; c < fim; ++c) {
        const unsigned d = unsigned(static_cast<unsigned char>(*c)) - '0';
        if (d > 9)
            return false;
        v = v * 10 + d;
        // Stopping here keeps v from overflowing on a long text. One more than the largest int is
        // let through because "-2147483648" is valid; without the minus, the test after the loop
        // refuses it.
        if (v > 2147483648LL)
            return false;
    }
    if (negativo)
        v = -v;
    if (v > 2147483647LL)
        return false;
    *valor = int(v);
    return true;
}

namespace {

bool digito(char c)
{
    return c >= '0' && c <= '9';
}

// The grammar of an integer; its value in *valor.
bool leInteiro(QByteArrayView t, int *valor)
{
    int v = 0;
    if (!LeInteiroEst(t, &v))
        return false;
    if (valor)
        *valor = v;
    return true;
}

QDate leData(QByteArrayView t)
{
    // The packed number is split back: 20240229 gives 2024, 2 and 29.
    int d = 0;
    return LeDataEst(t, &d) ? QDate(d / 10000, d / 100 % 100, d % 100) : QDate();
}

// Where ExtraiNumero takes the number from.
qsizetype inicioNumero(QByteArrayView t)
{
    // The last sign met decides the kind, and indexOf goes back to the first of that kind. "1-2-3"
    // gives position 1, and its part "-2-3" then fails NumeroValido.
    qsizetype inicio = 0;
    for (const char c : t)
        if (c == '+' || c == '-')
            inicio = t.indexOf(c);
    return inicio;
}

// Gives one byte per UTF-16 unit, so a position in the result is the same position in the text;
// ExtraiNumero relies on this.
QByteArray bytesDe(const QString &texto)
{
    // Non-ASCII characters never satisfy a grammar; "?" keeps them failing.
    QByteArray b = texto.toLatin1();
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto[i].unicode() > 0x7f)
            b[i] = '?';
    return b;
}

} // namespace

bool InteiroValido(const QString &texto)
{
    return InteiroValido(QByteArrayView(bytesDe(texto)));
}

bool NumeroValido(QByteArrayView texto)
{
    qsizetype i = 0;
    if (i < texto.size() && (texto[i] == '+' || texto[i] == '-'))
        ++i;
    // One comma is enough to use up the allowance, wherever it stands: "5," and ",5" pass, "1,2,3"
    // does not. A lone sign or comma fails for want of a digit.
    bool virgula = false;
    bool algumDigito = false;
    for (; i < texto.size(); ++i) {
        if (digito(texto[i]))
            algumDigito = true;
        else if (texto[i] == ',' && !virgula)
            virgula = true;
        else
            return false;
    }
    return algumDigito;
}

bool NumeroValido(const QString &texto)
{
    return NumeroValido(QByteArrayView(bytesDe(texto)));
}

bool ValorNumero(QByteArrayView texto, vek::text::Decimal *valor)
{
    return vek::text::Decimal::parse(texto, valor);
}

bool DataValida(QByteArrayView texto)
{
    // Asked of every date of every line: no QDate is built.
    int d = 0;
    return LeDataEst(texto, &d);
}

bool DataValida(const QString &texto)
{
    return DataValida(QByteArrayView(bytesDe(texto)));
}

QDate ConverteData(QByteArrayView texto)
{
    const QDate d = leData(texto);
    if (!d.isValid()) {
        // The message shows the date as day, month and year: "20240230" is reported as
        // '30/02/2024'.
        const QString t = TextoEst(texto);
        throw vek::ConvertError(QStringLiteral("'%1' não é uma data válida").arg(t.mid(6, 2) + QLatin1Char('/')
                                                                                    + t.mid(4, 2) + QLatin1Char('/')
                                                                                    + t.left(4)));
    }
    return d;
}

bool AnoValido(QByteArrayView texto, int modo)
{
    // The year is read before the window is touched, so a text that raises, the empty one
    // included, leaves the window as it was. In mode 2 a MesAnoEst in 2024 gives 1994 to 2054,
    // both ends accepted.
    int ano = 0;
    const QByteArrayView textoAno = texto.first(qMin<qsizetype>(4, texto.size()));
    if (!leInteiro(textoAno, &ano))
        throw vek::ConvertError(QStringLiteral("'%1' não é um valor inteiro válido").arg(TextoEst(textoAno)));
    if (modo == 1) {
        AnoMinimoEst = 1901;
        AnoMaximoEst = 2099;
    } else if (modo == 2) {
        AnoMinimoEst = MesAnoEst.year() - 30;
        AnoMaximoEst = MesAnoEst.year() + 30;
    }
    return AnoMinimoEst <= ano && ano <= AnoMaximoEst;
}

QByteArrayView ExtraiNumero(QByteArrayView texto)
{
    const QByteArrayView t = texto.first(qMin<qsizetype>(100, texto.size()));
    const QByteArrayView r = t.sliced(inicioNumero(t));
    return NumeroValido(r) ? r : QByteArrayView();
}

QString ExtraiNumero(const QString &texto)
{
    const QString t = vek::text::leftCharacters(texto, 100);
    const QByteArray b = bytesDe(t);
    const QByteArrayView r = ExtraiNumero(QByteArrayView(b));
    // The number part runs to the end of the text, so its length is enough to cut the same
    // characters from t.
    return r.isEmpty() ? QString() : t.right(r.size());
}

QString ExtraiNumeroPonto(const QString &texto)
{
    QString t = vek::text::leftCharacters(texto, 100);
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.mid(inicioNumero(QByteArrayView(bytesDe(t))));
}

bool ValidaCPF(QByteArrayView texto)
{
    if (texto.size() != 11)
        return false;
    int d[11];
    for (int i = 0; i < 11; ++i) {
        if (!digito(texto[i]))
            return false;
        d[i] = texto[i] - '0';
    }
    // Weights fall from n + 1 to 2. For 12345678909 the first sum is 210, remainder 1, digit 0;
    // the second takes that digit in, sums 255, remainder 2, digit 9.
    auto verificador = [&](int n) {
        int soma = 0;
        for (int i = 0; i < n; ++i)
            soma += d[i] * (n + 1 - i);
        const int resto = soma % 11;
        return resto < 2 ? 0 : 11 - resto;
    };
    return d[9] == verificador(9) && d[10] == verificador(10);
}

bool ValidaCPF(const QString &texto)
{
    return ValidaCPF(QByteArrayView(bytesDe(texto)));
}

QString CompletaZeros(const QString &valor, int largura)
{
    // Going through the integer can shorten the text: "0007" at width 2 becomes "07". The zeros go
    // before a minus too, so "-5" at width 4 becomes "00-5".
    int n = 0;
    const QString t = leInteiro(QByteArrayView(bytesDe(valor)), &n) ? QString::number(n) : valor;
    return t.size() >= largura ? t : QString(largura - t.size(), QLatin1Char('0')) + t;
}

QString CompletaZeros(int valor, int largura)
{
    return CompletaZeros(QString::number(valor), largura);
}

QString CompletaZerosTexto(const QString &texto, int largura)
{
    // Unlike CompletaZeros, leading zeros already there are kept: "0007" at width 2 stays whole. A
    // blank text becomes zeros only.
    QString t = texto;
    while (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    while (t.endsWith(QLatin1Char(' ')))
        t.chop(1);
    return t.size() >= largura ? t : QString(largura - t.size(), QLatin1Char('0')) + t;
}

QString MontaCodigoGrupoRamo(int ramo, int grupo)
{
    return CompletaZeros(grupo, 2) + CompletaZeros(ramo, 2);
}

QString TextoEst(QByteArrayView bytes)
{
    return vek::text::fromCp1252(bytes.toByteArray());
}

QString TextoFixoEst(const char *texto)
{
    return QString::fromUtf8(texto);
}

void CarregaRamosGrupos(const QString &empresa, QDate mes)
{
    // Cleared before the query, so a query that raises leaves an empty list and not the codes of
    // another company or month.
    ListaRamosGrupos.clear();
    // The range runs from the first day of the month up to, but without, the first of the next,
    // whatever day mes holds.
    const QDate inicio(mes.year(), mes.month(), 1);
    vek::sql::Query q(*ConexaoBase, QStringLiteral("SELECT ramCodigo AS ramo, graCodigo AS grupo FROM RamosOperacao "
                                                   "WHERE entCodigo = :entCodigo "
                                                   "AND mrfMesAno >= :inicio AND mrfMesAno < :fim"));
    q.bind(QStringLiteral("entCodigo"), empresa);
    q.bind(QStringLiteral("inicio"), inicio);
    q.bind(QStringLiteral("fim"), inicio.addMonths(1));
    q.exec();
    // The query gives the line first and the group second; they are joined the other way round,
    // group in front.
    while (q.next())
        ListaRamosGrupos << q.value(1).toString() + q.value(0).toString();
}

void CarregaQuadrosEst()
{
    QString sql = QStringLiteral("SELECT quaID AS quadro, quaSubNome AS nome FROM Quadros WHERE quaTipo = 'E'");
    if (TipoMercadoEst == QLatin1String("Prev"))
        sql += QStringLiteral(" AND quaID IN (302, 303, 306, 307, 322, 323, 324)");
    else if (TipoMercadoEst == QLatin1String("Seg"))
        sql += QStringLiteral(" AND quaID IN (270, 271, 272)");
    sql += QStringLiteral(" ORDER BY quaID");
    vek::sql::Query q(*ConexaoBase, sql);
    q.exec();
    // The rows are gathered first: their count is needed for the resize, and a query that raises
    // leaves ListaQuadrosEst untouched.
    QList<std::pair<int, QString>> linhas;
    while (q.next())
        linhas.append({q.value(0).toInt(), q.value(1).toString()});
    ListaQuadrosEst.resize(linhas.size());
    for (qsizetype k = 0; k < linhas.size(); ++k) {
        TQuadrosEst &e = ListaQuadrosEst[k];
        e.QuaId = linhas[k].first;
        e.Nome = linhas[k].second;
        // Worked out again on each load, so a justification file that has gone since the last one
        // is dropped from the entry.
        const QString erros = vek::system::besideProgram(QStringLiteral("ERROS%1.txt").arg(e.QuaId));
        e.ArquivoJustificativas = !e.ArquivoDados.isEmpty() && QFileInfo::exists(erros) ? erros : QString();
    }
}

} // namespace est
