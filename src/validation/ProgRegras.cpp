/*
 * Keeps a registry of programmed rules, keyed by names such as "REGRA800", and runs one of them
 * against the shared context ContextoRegras. Registration has to come before the lookup; a run
 * then points the context at the caller's four lists, clears its variables and calls the
 * registered function. That function can query through the context and report findings into those
 * lists. The free functions at the end turn query values into numbers and text, and depend in part
 * on the global current company and month.
 */
#include "validation/ProgRegras.h"

#include "frame/Global.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QHash>
#include <cmath>

TContextoRegra ContextoRegras;

namespace progregras_detail {
// Built on first use, so that registrations from any file's static
// initialisation find it ready.
QHash<QString, TRegraProgramada> &registro()
{
    static QHash<QString, TRegraProgramada> regras;
    return regras;
}

QString nomeRegra(int RegId) { return QStringLiteral("REGRA%1").arg(RegId); }
} // namespace progregras_detail

bool RegistraRegraProgramada(int RegId, TRegraProgramada regra)
{
    auto &regras = progregras_detail::registro();
    const QString nome = progregras_detail::nomeRegra(RegId);
    // A second registration of the same number ends the program, so one rule can't silently
    // replace another.
    if (regras.contains(nome))
        qFatal("Regra programada %d registrada duas vezes.", RegId);
    regras.insert(nome, regra);
    return true;
}

TRegraProgramada RegraProgramada(const QString &Nome)
{
    // Keys are stored in capitals, so "regra800" finds REGRA800; an unknown name gives nullptr.
    return progregras_detail::registro().value(Nome.toUpper(), nullptr);
}

void ExecutaRegraProgramada(const QString &Nome, TListaRegraW &Avisos, TListaRegraW &AvisosCampos, TListaRegra &Erros,
                            TListaRegra &ErrosCampos)
{
    TContextoRegra &c = ContextoRegras;
    c.Listas = TListasResultado{&Erros, &ErrosCampos, &Avisos, &AvisosCampos};
    // Without this, Reporta could repeat values left by the previous rule.
    c.Variaveis.Limpa();
    // A name that is not registered adds no finding and raises no error.
    if (const TRegraProgramada regra = RegraProgramada(Nome))
        regra(c);
}

// Kind C produces a field finding, which drops the operand values and operator; other kinds
// produce a value finding with both operands. The result is 0 in either case.
int TContextoRegra::AdicionaErroRegra(int IdRegra, const QVariant &Pivot, const QString &TextoOp1,
                                      const QString &TextoOp2, const QString &Detalhe, const QString &TextoOperador,
                                      const QVariant &ValorOp1, const QVariant &ValorOp2, const QString &Aviso,
                                      const QString &Rotulo)
{
    if (TipoRegraAtual == QLatin1String("C")) {
        // For kind C the second operand's text serves as the message.
        const QString mensagem = TextoOp2.isEmpty() ? QStringLiteral("Campo obrigatório não preenchido") : TextoOp2;
        AdicionaAchadoCampo(Listas, IdRegra, Aviso, Pivot, TDadosCampo{QVariant(), Rotulo, Detalhe, mensagem});
    } else {
        AdicionaAchadoValor(Listas, IdRegra, Aviso, Pivot,
                            TDadosCruzamento{ValorOp1, ValorOp2, TextoOp1, TextoOp2, Detalhe, TextoOperador});
    }
    return 0;
}

int TContextoRegra::Reporta()
{
    const TVariaveis &v = Variaveis;
    return AdicionaErroRegra(IdRegraAtual, v.Pivot, v.TextoOp1.toString(), v.TextoOp2.toString(),
                             v.Detalhe.toString(), v.TextoOperador.toString(), v.ValorOp1, v.ValorOp2,
                             AvisoRegraAtual, v.Rotulo.toString());
}

vek::sql::Connection &TContextoRegra::ConexaoRegra() const
{
    // The rule's own connection takes precedence over the base one.
    vek::sql::Connection *c = Conexao ? Conexao : ConexaoBase;
    if (!c)
        throw EVek(QStringLiteral("O banco de dados não está aberto."));
    return *c;
}

std::unique_ptr<vek::sql::Query> TContextoRegra::CriaConsultaRegra(const QString &Sql) const
{
    return std::make_unique<vek::sql::Query>(ConexaoRegra(), vek::sql::normalizeJet(Sql));
}

std::unique_ptr<vek::sql::Query> TContextoRegra::AbreConsultaRegra(const QString &Sql,
                                                                 const vek::sql::Params &Outros) const
{
    auto q = CriaConsultaRegra(Sql);
    // The company code is bound here, so callers pass just the other parameters.
    DefineParametro(*q, QStringLiteral("ENTCODIGO"), CodigoEmpresaAtual, vek::FieldType::String);
    q->bind(Outros);
    q->exec();
    return q;
}

double TContextoRegra::ValorDaConsulta(const QString &Sql, const vek::sql::Params &Outros) const
{
    const auto q = AbreConsultaRegra(Sql, Outros);
    // No row and a null first column both give 0; later rows are not read.
    return q->next() ? NumeroDaRegra(q->value(0)) : 0.0;
}

double NumeroDaRegra(const QVariant &Valor)
{
    if (vek::sql::isNull(Valor))
        return 0.0;
    if (Valor.typeId() == QMetaType::QString) {
        double d = 0;
        if (!vek::sql::textToDouble(Valor.toString(), &d))
            throw EVek(QStringLiteral("\"%1\" não é um valor numérico válido.").arg(Valor.toString()));
        return d;
    }
    return vek::sql::toDouble(Valor);
}

qint64 InteiroDaRegra(const QVariant &Valor)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return std::llround(NumeroDaRegra(Valor));
}

double ArredondaExibicao(double Valor)
{
    // In whole ten-thousandths, so that the second step sees the four
    // decimals and not the binary value around them.
    const auto decimos = static_cast<qint64>(std::nearbyint(Valor * 10000.0));
    // Working on the magnitude sends halves away from zero for both signs: 1.005 becomes 10050,
    // then 10100 / 100 = 101, so 1.01, and -1.005 gives -1.01. Rounding twice can also lift a
    // value: 0.00496 becomes 50, then 1, so 0.01.
    const qint64 absoluto = (decimos < 0 ? -decimos : decimos);
    const qint64 centesimos = (absoluto + 50) / 100;
    return double(decimos < 0 ? -centesimos : centesimos) / 100.0;
}

QString MesDaRegra(int N)
{
    return MesAnterior(N, QStringLiteral("S"), MesAnoAtual);
}

QString DetalheGrupoRamo(const QVariant &Grupo, const QVariant &Ramo)
{
    return QStringLiteral("(Para Grupo ") + vek::sql::toText(Grupo) + QStringLiteral(" e Para Ramo ")
           + vek::sql::toText(Ramo) + QLatin1Char(')');
}

bool EmpresaComPrefixo(const QString &Prefixos)
{
    // Prefixos is a set of single characters: "AB" accepts codes starting with A or B. The empty
    // test must come first, since at(0) needs a character.
    return !CodigoEmpresaAtual.isEmpty() && Prefixos.contains(CodigoEmpresaAtual.at(0));
}
