/*
 * Answers whether a person can be stored or deleted and supplies the text to show when not. The
 * field check looks only at the values it is given; the duplicate and deletion checks count rows
 * of one company and month through the caller's connection. Nothing is written and no state is
 * kept between calls. For the field and deletion checks an empty result means no objection, and
 * where several apply only the first in table order is reported.
 */
#include "registry/RegrasPessoas.h"

#include "platform/sql/Connection.h"

namespace regraspessoas_detail {

QString Preencher(const char *nome)
{
    return QStringLiteral("O campo \"%1\" deve ser preenchido.").arg(QString::fromUtf8(nome));
}

// Spaces alone count as missing, so "   " is refused just like an empty text.
bool Vazio(const QString &texto)
{
    return texto.trimmed().isEmpty();
}

} // namespace regraspessoas_detail

TFaltaPessoa VerificaDadosPessoa(const TDadosPessoa &p)
{
    using regraspessoas_detail::Preencher;
    using regraspessoas_detail::Vazio;
    // False when there is no country, so that case is reported by the country's own rule. With no
    // state given, country 29 stops at "ufSigla", while country 30 passes both rules.
    const bool brasil = p.PaisID.isValid() && p.PaisID.toInt() == PaisBrasil;
    // The order of the rows decides which gap is reported first. All conditions are evaluated
    // while the array is built, so none may rely on an earlier row having passed.
    const struct {
        bool falta;
        const char *campo;
        QString mensagem;
    } regras[] = {
        {Vazio(p.RazaoSocial), "pesRazaoSocial", Preencher("nome")},
        {Vazio(p.CPFCGC), "pesCPFCGC", Preencher("CPF/CNPJ")},
        {p.Natureza == QLatin1String("F") && Vazio(p.NomeMae), "pesNomeMae", Preencher("Mãe")},
        {Vazio(p.Endereco), "pesEndereco", Preencher("Endereço")},
        {Vazio(p.Bairro), "pesBairro", Preencher("Bairro")},
        {Vazio(p.Cidade), "pesCidade", Preencher("Cidade")},
        {Vazio(p.CEP), "pesCEP", Preencher("Cep")},
        {p.Natureza.isEmpty() && p.TipoHabilitado, "pesNatureza", QStringLiteral("Entre com o Tipo")},
        {!p.PaisID.isValid(), "paisID", QStringLiteral("Entre com o País")},
        {brasil && Vazio(p.UFSigla), "ufSigla", QStringLiteral("Selecione uma Unidade da Federação")},
        {Vazio(p.DDD), "pesDDD", Preencher("DDD")},
        {Vazio(p.Tel), "pesTel", Preencher("Telefone")},
        {Vazio(p.Ramal), "pesRamal", Preencher("Ramal")},
        {Vazio(p.Fax), "pesFax", Preencher("Fax")},
        {Vazio(p.Email), "pesEmail", Preencher("Email")},
        {p.AecCodigo.isEmpty(), "aecCodigo", Preencher("Atividade Econômica")},
    };
    for (const auto &r : regras)
        if (r.falta)
            return {QLatin1String(r.campo), r.mensagem};
    return {};
}

bool CPFCGCDuplicado(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, const QString &numero,
                     qint64 pesID)
{
    // The row being edited is left out, or it would count as its own duplicate. An insert passes
    // -1 and not 0, because 0 is the company's own person and would drop out of the count.
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM Pessoas WHERE entCodigo = :entCodigo "
                                      "AND mrfMesAno = :mrfMesAno AND pesCPFCGC = :numero AND pesID <> :pesID"),
                       {{QStringLiteral("entCodigo"), empresa},
                        {QStringLiteral("mrfMesAno"), mesAno},
                        {QStringLiteral("numero"), numero},
                        {QStringLiteral("pesID"), pesID}})
               .toInt()
        > 0;
}

QString MensagemCPFCGCDuplicado(const QString &natureza)
{
    return natureza == QLatin1String("J") ? QStringLiteral("Uma pessoa com este CNPJ já foi cadastrada")
                                          : QStringLiteral("Uma pessoa com este CPF já foi cadastrada");
}

QString MotivoExclusaoPessoa(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno, qint64 pesID)
{
    // Decided before any query: the company's own person stays even when no table refers to it.
    if (pesID == 0)
        return QStringLiteral("Esta pessoa não pode ser excluída pois representa a própria empresa");
    // The parentheses around the OR matter: the condition is appended after AND, and without them
    // a match on pesIDParticipada would count in any company and month.
    const struct {
        const char *tabela;
        const char *condicao;
        const char *mensagem;
    } usos[] = {
        {"EntidadesLigadas", "pesID = :pesID", "está sendo usada em entidade ligada"},
        {"ParticipacoesAcionarias", "(pesIDAcionista = :pesID OR pesIDParticipada = :pesID)",
         "está sendo usada em participação acionária"},
        {"Diretores", "pesID = :pesID", "é um administrador"},
        {"Contatos", "pesID = :pesID", "é um Contato"},
        {"Ouvidorias", "pesID = :pesID", "é um Ouvidor"},
    };
    const vek::sql::Params parametros{
        {QStringLiteral("entCodigo"), empresa}, {QStringLiteral("mrfMesAno"), mesAno}, {QStringLiteral("pesID"), pesID}};
    for (const auto &u : usos) {
        // Only the constants of the table above go into the SQL text; the company, month and
        // person are bound as parameters, the same set for each query.
        const QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno "
                                           "AND %2")
                                .arg(QLatin1String(u.tabela), QLatin1String(u.condicao));
        if (conexao.scalar(sql, parametros).toInt() > 0)
            return QStringLiteral("Esta pessoa não pode ser excluída pois ") + QString::fromUtf8(u.mensagem);
    }
    return {};
}
