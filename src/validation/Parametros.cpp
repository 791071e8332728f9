#include "validation/Parametros.h"

#include "frame/Global.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "validation/ServicosValidacao.h"

#include <algorithm>
#include <functional>


namespace parametros_detail {

bool caractereToken(QChar c)
{
    return (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
           || c == QLatin1Char('_');
}

// End (exclusive) of the quoted text or bracketed name that starts at i.
int fimDoLiteral(const QString &texto, int i)
{
    const QChar abre = texto[i];
    const QChar fecha = abre == QLatin1Char('[') ? QLatin1Char(']') : abre;
    int j = i + 1;
    while (j < texto.size()) {
        if (texto[j] == fecha) {
            // a doubled quote stands for one quote inside the literal
            if (abre != QLatin1Char('[') && j + 1 < texto.size() && texto[j + 1] == fecha) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return int(texto.size());
}

bool iniciaLiteral(QChar c)
{
    return c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[');
}

// End (exclusive) of the Jet date literal "#...#" that starts at i, or i when
// the "#" opens none.
int fimDaData(const QString &texto, int i)
{
    const int fecha = int(texto.indexOf(QLatin1Char('#'), i + 1));
    if (fecha < 0 || !vek::sql::parseJetDate(texto.mid(i + 1, fecha - i - 1)).valid)
        return i;
    return fecha + 1;
}

const QString MesBase = QStringLiteral("MRFMESANO_");
const QString MesBaseTrimestre = QStringLiteral("MRFMESANOLRTRIMANTERIOR_");

// The shareholders of a person, and the companies a person holds.
const QString SqlAcionistas = QStringLiteral("SELECT pesIDAcionista FROM ParticipacoesAcionarias "
                                             "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                             "AND pesIDParticipada = :pesID");
const QString SqlParticipadas = QStringLiteral("SELECT pesIDParticipada FROM ParticipacoesAcionarias "
                                               "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                               "AND pesIDAcionista = :pesID");

// The ids one of those queries gives for a person of the current company and
// month (:Deletada, where a query names it, is 0).
QList<qint64> pessoasLigadas(vek::sql::Connection &conexao, const QString &sql, qint64 pessoa)
{
    vek::sql::Query q(conexao, sql);
    q.bind(QStringLiteral("entCodigo"), EmpresaAtual, vek::FieldType::String)
        .bind(QStringLiteral("mrfMesAno"), MesAnoAtual, vek::FieldType::Date)
        .bind(QStringLiteral("pesID"), pessoa, vek::FieldType::Integer)
        .bind(QStringLiteral("Deletada"), 0, vek::FieldType::Integer);
    q.exec();
    QList<qint64> ids;
    while (q.next())
        ids << vek::sql::toInt(q.value(0));
    return ids;
}

} // namespace parametros_detail

void TParametros::Limpa()
{
    Valores.clear();
    Literais.clear();
    Impressao_.clear();
    ParticipadasCalculadas = false;
    AcionistasCalculados = false;
    Participadas = QStringLiteral("0");
    Acionistas = QStringLiteral("0");
}

void TParametros::Copia(const TParametros *outra)
{
    if (!outra)
        return;
    ParticipadasCalculadas = outra->ParticipadasCalculadas;
    Participadas = outra->Participadas;
    AcionistasCalculados = outra->AcionistasCalculados;
    Acionistas = outra->Acionistas;
    Literais.clear();
    Impressao_.clear();
    for (auto it = outra->Valores.cbegin(); it != outra->Valores.cend(); ++it)
        Valores.insert(it.key(), it.value());
}

void TParametros::Define(const QString &nome, const QVariant &valor)
{
    Valores.insert(nome.toUpper(), TValorParametro{valor});
    Literais.clear();
    Impressao_.clear();
}

bool TParametros::Existe(const QString &nome) const
{
    return Valores.contains(nome.toUpper());
}

QVariant TParametros::Valor(const QString &nome) const
{
    const auto it = Valores.constFind(nome.toUpper());
    return it == Valores.cend() ? QVariant() : it->Valor;
}

QString TParametros::FormataValorSQL(const QVariant &valor)
{
    if (vek::sql::isNull(valor))
        return QStringLiteral("NULL");
    switch (valor.typeId()) {
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        // The month of the date: its first day.
        const QDate d = vek::sql::toDate(valor);
        return vek::sql::dateLiteral(QDate(d.year(), d.month(), 1));
    }
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("-1") : QStringLiteral("0");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return QString::number(valor.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float:
        return vek::sql::numberLiteral(valor.toDouble());
    default:
        return vek::sql::textLiteral(valor.toString());
    }
}

bool TParametros::MesPseudoParametro(const QString &token, QVariant &mes) const
{
    using namespace parametros_detail;
    QString base, sufixo;
    // The longer base first: its name does not contain the shorter one's.
    if (token.contains(MesBase)) {
        base = QStringLiteral("MRFMESANO");
        sufixo = token.mid(MesBase.size());
    } else if (token.contains(MesBaseTrimestre)) {
        base = QStringLiteral("MRFMESANOLRTRIMANTERIOR");
        sufixo = token.mid(MesBaseTrimestre.size());
    } else {
        return false;
    }
    const bool atravessaAno = sufixo.contains(QLatin1Char('Y'));
    sufixo.replace(QLatin1Char('X'), QLatin1Char('-')).replace(QLatin1Char('Y'), QLatin1Char('-'));
    bool ok = false;
    int n = sufixo.toInt(&ok);
    if (!ok)
        n = 0;
    const QDate referencia = vek::sql::toDate(Valor(base));
    if (!referencia.isValid())
        mes = QVariant();
    else if (atravessaAno)
        mes = SomaMeses(n, referencia);
    else
        mes = SomaMesesNoAno(n, referencia);
    return true;
}

QString TParametros::LiteralDoToken(const QString &token)
{
    const auto it = Literais.constFind(token);
    if (it != Literais.cend())
        return *it;
    QString literal;
    QVariant mes;
    if (Existe(token))
        literal = ValorSQL(token);
    else if (MesPseudoParametro(token, mes))
        literal = FormataValorSQL(mes);
    Literais.insert(token, literal);
    return literal;
}

namespace parametros_detail {

// An SQL text cut into its plain pieces and its ":NAME" tokens. Where the
// tokens are depends on the text alone, so each text is cut once.
struct TextoCortado {
    QString Texto;            // upper-cased, ending with a blank
    QList<int> Pedacos;       // start, end of each plain piece, in order
    QList<QString> Tokens;    // the token after each piece but the last
};

TextoCortado cortaTexto(const QString &sql)
{
    TextoCortado r;
    r.Texto = sql.toUpper() + QLatin1Char(' ');
    const QString &texto = r.Texto;
    const int n = int(texto.size());
    int inicio = 0;
    int i = 0;
    while (i < n) {
        const QChar c = texto[i];
        if (iniciaLiteral(c)) {
            // Literals and bracketed names pass whole: a colon inside them is text.
            i = fimDoLiteral(texto, i);
            continue;
        }
        if (c == QLatin1Char('#')) {
            // So does a date literal: the colons of #08/01/2009 10:30:00# are the time's.
            i = qMax(fimDaData(texto, i), i + 1);
            continue;
        }
        if (c != QLatin1Char(':')) {
            ++i;
            continue;
        }
        int j = i + 1;
        while (j < n && caractereToken(texto[j]))
            ++j;
        r.Pedacos << inicio << i;
        r.Tokens << texto.mid(i + 1, j - i - 1);
        inicio = i = j;
    }
    r.Pedacos << inicio << qMin(i, n);
    return r;
}

// Bounded per-thread caches: rule texts repeat within a run and between runs.
constexpr int LimiteCache = 4096;

TextoCortado textoCortado(const QString &sql)
{
    thread_local QHash<QString, TextoCortado> cache;
    auto it = cache.constFind(sql);
    if (it == cache.cend()) {
        if (cache.size() >= LimiteCache)
            cache.clear();
        it = cache.insert(sql, cortaTexto(sql));
    }
    return *it;
}

// The dialect conversion depends on the text alone.
QString normalizado(const QString &sql)
{
    thread_local QHash<QString, QString> cache;
    const auto it = cache.constFind(sql);
    if (it != cache.cend())
        return *it;
    if (cache.size() >= LimiteCache)
        cache.clear();
    const QString r = vek::sql::normalizeJet(sql);
    cache.insert(sql, r);
    return r;
}

} // namespace parametros_detail

QString TParametros::SubstituiParametros(vek::sql::Connection &conexao, const QString &sql)
{
    using namespace parametros_detail;
    // A copy (shared data): the lists below may substitute texts of their own.
    const TextoCortado corte = textoCortado(sql);
    const QStringView vista(corte.Texto);
    QString saida;
    saida.reserve(corte.Texto.size() + corte.Texto.size() / 4 + 64);
    for (int k = 0; k < corte.Tokens.size(); ++k) {
        saida += vista.mid(corte.Pedacos[2 * k], corte.Pedacos[2 * k + 1] - corte.Pedacos[2 * k]);
        const QString &token = corte.Tokens[k];
        const QString literal = LiteralDoToken(token);
        if (!literal.isEmpty())
            saida += literal;
        else if (token.contains(QLatin1String("ENTCODIGO_")))
            saida += QLatin1String("''");
        else if (token == QLatin1String("XACIONISTAS")) {
            if (!AcionistasCalculados) {
                Acionistas = ListaPessoas(conexao, true);
                AcionistasCalculados = true;
            }
            saida += Acionistas;
        } else if (token == QLatin1String("XPARTICIPADAS")) {
            if (!ParticipadasCalculadas) {
                Participadas = ListaPessoas(conexao, false);
                ParticipadasCalculadas = true;
            }
            saida += Participadas;
        } else if (token == QLatin1String("XRAMOACIONISTAS"))
            saida += CondicaoAcionistas(conexao);
        else if (token == QLatin1String("XQUADROSVIGENTES"))
            saida += QuadrosVigentesAtuais(conexao).join(QLatin1Char(','));
        // anything else disappears with its colon
    }
    const qsizetype ultimo = corte.Pedacos.size() - 2;
    saida += vista.mid(corte.Pedacos[ultimo], corte.Pedacos[ultimo + 1] - corte.Pedacos[ultimo]);
    return normalizado(saida);
}

const QByteArray &TParametros::Impressao()
{
    if (Impressao_.isEmpty()) {
        Impressao_ = "=";
        for (auto it = Valores.cbegin(); it != Valores.cend(); ++it)
            Impressao_ += it.key().toUtf8() + '=' + FormataValorSQL(it->Valor).toUtf8() + '\n';
    }
    return Impressao_;
}

QByteArray TParametros::SubstituiParametrosUtf8(vek::sql::Connection &conexao, const QByteArray &sql)
{
    using namespace parametros_detail;
    // The results under one set of values; a rule base's texts are kept
    // whole, with the values of the company and month being validated.
    struct Substituicoes {
        QByteArray Impressao;
        QHash<QByteArray, QByteArray> Textos;
    };
    thread_local Substituicoes cache;
    if (cache.Impressao != Impressao()) {
        cache.Impressao = Impressao();
        cache.Textos.clear();
    }
    const auto it = cache.Textos.constFind(sql);
    if (it != cache.Textos.cend())
        return *it;
    const QString texto = QString::fromUtf8(sql);
    const QByteArray r = SubstituiParametros(conexao, texto).toUtf8();
    // The lists are read from the database: a text that names one is written again each time.
    const QList<QString> &tokens = textoCortado(texto).Tokens;
    const bool comLista = std::any_of(tokens.cbegin(), tokens.cend(), [](const QString &t) {
        return t == QLatin1String("XACIONISTAS") || t == QLatin1String("XPARTICIPADAS")
               || t == QLatin1String("XRAMOACIONISTAS") || t == QLatin1String("XQUADROSVIGENTES");
    });
    if (!comLista) {
        if (cache.Textos.size() >= LimiteCache)
            cache.Textos.clear();
        cache.Textos.insert(sql, r);
    }
    return r;
}

QString TParametros::ListaPessoas(vek::sql::Connection &conexao, bool acionistas) const
{
    using namespace parametros_detail;
    // Depth first from the company itself (person 0); each person once.
    const QString &sql = acionistas ? SqlAcionistas : SqlParticipadas;
    QStringList lista;
    std::function<void(qint64)> visita = [&](qint64 pessoa) {
        const QString id = QString::number(pessoa);
        if (!lista.contains(id))
            lista << id;
        for (qint64 outro : pessoasLigadas(conexao, sql, pessoa)) {
            const QString outroId = QString::number(outro);
            if (!lista.contains(outroId)) {
                lista << outroId;
                visita(outro);
            }
        }
    };
    visita(0);
    return lista.join(QLatin1Char(','));
}

QString TParametros::CondicaoAcionistas(vek::sql::Connection &conexao) const
{
    using namespace parametros_detail;
    // Shareholder 0 (Deletada) is left out.
    const QString sql = SqlAcionistas + QStringLiteral(" AND pesIDAcionista <> :Deletada");
    QStringList pares;
    QStringList condicoes;
    std::function<void(qint64)> visita = [&](qint64 pessoa) {
        for (qint64 acionista : pessoasLigadas(conexao, sql, pessoa)) {
            const QString par = QStringLiteral("%1<->%2").arg(pessoa).arg(acionista);
            if (pares.contains(par))
                continue;
            pares << par;
            condicoes << QStringLiteral("(pesIDAcionista = %1 AND pesIDParticipada = %2)").arg(acionista).arg(pessoa);
            visita(acionista);
        }
    };
    visita(0);
    if (condicoes.isEmpty())
        return QStringLiteral("1=0");
    return QLatin1Char('(') + condicoes.join(QLatin1String(" OR ")) + QLatin1Char(')');
}

void TParametros::DefineParametros(vek::sql::Parameters &parametros) const
{
    for (const QString &nome : parametros.names()) {
        const QString chave = nome.toUpper();
        QVariant mes;
        if (Existe(chave)) {
            const QVariant v = Valor(chave);
            // a text as such, so that a code like "0010" stays text
            parametros.set(nome, v, v.typeId() == QMetaType::QString ? vek::FieldType::String : vek::FieldType::Unknown);
        } else if (MesPseudoParametro(chave, mes)) {
            parametros.set(nome, mes, vek::FieldType::Date);
        }
    }
}
