#include "validation/ProgRegras.h"

#include "frame/Global.h"
#include "platform/sql/JetSql.h"
#include "platform/sql/Query.h"

#include <QHash>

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
    if (regras.contains(nome))
        qFatal("Regra programada %d registrada duas vezes.", RegId);
    regras.insert(nome, regra);
    return true;
}

TRegraProgramada RegraProgramada(const QString &Nome)
{
    return progregras_detail::registro().value(Nome.toUpper(), nullptr);
}

void ExecutaRegraProgramada(const QString &Nome, TListaRegraW &Avisos, TListaRegraW &AvisosCampos, TListaRegra &Erros,
                            TListaRegra &ErrosCampos)
{
    TContextoRegra &c = ContextoRegras;
    c.Listas = TListasResultado{&Erros, &ErrosCampos, &Avisos, &AvisosCampos};
    c.Variaveis.Limpa();
    if (const TRegraProgramada regra = RegraProgramada(Nome))
        regra(c);
}

int TContextoRegra::AdicionaErroRegra(int IdRegra, const QVariant &Pivot, const QString &TextoOp1,
                                      const QString &TextoOp2, const QString &Detalhe, const QString &TextoOperador,
                                      const QVariant &ValorOp1, const QVariant &ValorOp2, const QString &Aviso,
                                      const QString &Rotulo)
{
    if (TipoRegraAtual == QLatin1String("C")) {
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
    vek::sql::Connection *c = Conexao ? Conexao : ConexaoBase;
    if (!c)
        throw EVek(QStringLiteral("O banco de dados não está aberto."));
    return *c;
}

std::unique_ptr<vek::sql::Query> TContextoRegra::CriaConsultaRegra(const QString &Sql) const
{
    return std::make_unique<vek::sql::Query>(ConexaoRegra(), vek::sql::normalizeJet(Sql));
}

QVariant ValorOuZero(const QVariant &Valor)
{
    return Valor.isNull() ? QVariant(0) : Valor;
}
