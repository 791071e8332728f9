/*
 * Checks values entered in the registration detail windows and pairs a failure with the control to
 * focus. The validators work on values already read from the controls and keep no state between
 * calls. Two functions also query the database: the contact check builds its refusal from the row
 * it finds, while the account check answers a bool meant for
 * TDadosContaMoedaEstrangeira::Repetida. The other helpers translate between stored values and box
 * items, choose a contact's state, or apply and read edit masks.
 */
#include "registry/RegrasDetalhesCadastro.h"

#include "platform/data/EditMask.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QLineEdit>

namespace regrasdetalhes_detail {

// Whitespace-only text counts as empty, like a null or invalid variant. A number does not: 0
// becomes the text "0", so a code of 0 passes as filled.
bool Vazio(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty();
}

// The message must not be empty, because TFalhaCadastro::Falha() tells a failure from a pass by
// Mensagem alone.
TFalhaCadastro Falha(const char *controle, const QString &mensagem)
{
    return {QLatin1String(controle), mensagem};
}

} // namespace regrasdetalhes_detail

using regrasdetalhes_detail::Falha;
using regrasdetalhes_detail::Vazio;

// The result is a position in the type box, so these numbers must follow the order of its items.
// The comparison is exact: a text that differs only in case or accents falls through to 2.
int ItemTipoHomologacao(const QString &tipo)
{
    if (tipo == TipoHomologacaoTacita)
        return 0;
    if (tipo == TipoCartaAprovacao)
        return 1;
    return 2;
}

TFalhaCadastro VerificaAdministrador(const TDadosAdministrador &d)
{
    if (Vazio(d.Pessoa))
        return Falha("cmbNome", QStringLiteral("O campo Nome deve ser preenchido."));
    if (Vazio(d.Orgao))
        return Falha("cmbOrgao", QStringLiteral("O campo Órgão deve ser preenchido."));
    // An organ without a position in force leaves the position empty: one must be chosen.
    if (Vazio(d.Cargo))
        return Falha("cmbCargo", QStringLiteral("O campo Cargo deve ser preenchido."));
    // An unset date takes part in no comparison. With only Posse and FimMandato set, just the last
    // of the three date tests can fail.
    const bool temFim = d.FimMandato.isValid();
    const bool temPosse = d.Posse.isValid();
    const bool temInicio = d.InicioMandato.isValid();
    if (temFim && temInicio && d.InicioMandato > d.FimMandato)
        return Falha("DateEditFimMandato",
                     QStringLiteral("A data de fim do mandato deve ser maior que a data de início do mandato."));
    // Together with the next test this keeps InicioMandato <= Posse <= FimMandato: a Posse on the
    // first or last day of the mandate passes, one day outside it fails.
    if (temPosse && temInicio && d.InicioMandato > d.Posse)
        return Falha("DateEditDataHomo", QStringLiteral("Data de posse do administrador deve ser maior ou igual "
                                                        "à data de início de mandato."));
    if (temFim && temPosse && d.FimMandato < d.Posse)
        return Falha("DateEditDataHomo", QStringLiteral("Data de posse do administrador deve ser menor ou igual "
                                                        "à data de fim de mandato."));
    if (d.ProcessoExigido && d.Processo.isEmpty())
        return Falha("edtNumProcesso", QStringLiteral("Número do Processo deve ser preenchido."));
    if (d.ComCarta && d.Carta.isEmpty() && d.TipoHomologacao == TipoCartaAprovacao)
        return Falha("edtCartaGab", QStringLiteral("Número da Carta deve ser preenchido."));
    return {};
}

TFalhaCadastro VerificaDependencia(bool exterior, const QString &ufSigla, const QVariant &tipo, const QString &pais)
{
    if (!exterior && ufSigla.trimmed().isEmpty())
        return Falha("cmbUF", QStringLiteral("Selecione uma Unidade da Federação"));
    if (Vazio(tipo))
        return Falha("cmbTipoDependencia", QStringLiteral("Selecione um tipo de dependência"));
    if (exterior && pais.trimmed().isEmpty())
        return Falha("edtPais", QStringLiteral("Entre com o país de localização da dependência"));
    return {};
}

QString UFContato(bool ufObrigatoria, bool inserindo, const QString &ufAnterior)
{
    // ufAnterior is ignored here, so contacts of such a type get the same state. Once it is used
    // as TChaveContato::UF, the key tells them apart by person and type alone.
    if (!ufObrigatoria)
        return QStringLiteral("RJ");
    return inserindo ? QStringLiteral("AC") : ufAnterior;
}

TFalhaCadastro VerificaContato(const QVariant &tipo, const QVariant &pessoa)
{
    if (Vazio(tipo))
        return Falha("cmbTipoContato", QStringLiteral("O campo Tipo Contato deve ser preenchido."));
    if (Vazio(pessoa))
        return Falha("cmbPessoa", QStringLiteral("O campo Pessoa deve ser preenchido."));
    return {};
}

// empresa is compared whole with the first five characters of entCodigo, so it must be the
// five-character code: a longer one matches no row.
TFalhaCadastro VerificaContatoRepetido(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                                       const TChaveContato &nova, const std::optional<TChaveContato> &anterior,
                                       bool ufObrigatoria)
{
    // An edit that leaves the key unchanged ends here, since the query would find the edited row
    // itself and refuse it. Ids are compared as text, so a number 5 and a string "5" are the same
    // key.
    if (anterior && anterior->Pessoa.toString() == nova.Pessoa.toString()
        && anterior->Tipo.toString() == nova.Tipo.toString() && anterior->UF.compare(nova.UF, Qt::CaseInsensitive) == 0)
        return {};
    // The LEFT JOINs only fetch names for the message: a contact whose person or type row is
    // absent is still found. IFNULL lets a stored NULL state match an empty one, which plain
    // equality would not.
    vek::sql::Query q(conexao,
                      QStringLiteral("SELECT p.pesRazaoSocial, t.tpcDescricao FROM Contatos c "
                                     "LEFT JOIN Pessoas p ON p.entCodigo = c.entCodigo AND p.mrfMesAno = c.mrfMesAno "
                                     "AND p.pesID = c.pesID LEFT JOIN TiposContatos t ON t.tpcID = c.tpcID "
                                     "WHERE substr(c.entCodigo, 1, 5) = :entCodigo AND c.mrfMesAno = :mrfMesAno "
                                     "AND c.pesID = :pesID AND c.tpcID = :tpcID AND IFNULL(c.ufSigla, '') = :ufSigla"));
    q.bind({{QStringLiteral("entCodigo"), empresa},
            {QStringLiteral("mrfMesAno"), mesAno},
            {QStringLiteral("pesID"), nova.Pessoa},
            {QStringLiteral("tpcID"), nova.Tipo},
            {QStringLiteral("ufSigla"), nova.UF}});
    q.exec();
    if (!q.next())
        return {};
    const QString pessoa = vek::sql::toText(q.value(0)).trimmed(), tipo = vek::sql::toText(q.value(1)).trimmed();
    // One arg() call with several texts replaces the markers in a single pass, so a name that
    // itself contains "%2" is not expanded.
    return Falha("cmbPessoa", ufObrigatoria
                                  ? QStringLiteral("%1 já é contato do tipo \"%2\" na UF %3 neste mês de referência.")
                                        .arg(pessoa, tipo, nova.UF)
                                  : QStringLiteral("%1 já é contato do tipo \"%2\" neste mês de referência.")
                                        .arg(pessoa, tipo));
}

TFalhaCadastro VerificaRatingResseguradora(const QVariant &agencia, const QVariant &rating)
{
    if (Vazio(agencia))
        return Falha("cmbAgencia", QStringLiteral("O campo Agencia deve ser preenchido."));
    if (Vazio(rating))
        return Falha("cmbRating", QStringLiteral("O campo Rating deve ser preenchido."));
    return {};
}

// Inverse of ItemDoSaldoMinimo for items 0 and 1, so a changed amount must still fit the
// first-digit rule there. Item -1 gives a null value, which maps back to -1.
QVariant SaldoMinimoDoItem(int item)
{
    if (item == 0)
        return 1000000.0;
    if (item == 1)
        return 5000000.0;
    return {};
}

int ItemDoSaldoMinimo(const QVariant &saldo)
{
    if (Vazio(saldo))
        return -1;
    // The stored value's text: 1000000 begins with "1", anything else is the larger one.
    return QString::number(saldo.toDouble(), 'f', 0).startsWith(QLatin1Char('1')) ? 0 : 1;
}

// The count includes the row being edited, so asking about an unchanged saved account answers
// true. Unlike in the contact check, the company code is matched whole.
bool ContaMoedaEstrangeiraRepetida(vek::sql::Connection &conexao, const QString &empresa, QDate mesAno,
                                   const QVariant &banco, const QString &conta, const QString &agencia)
{
    return conexao
               .scalar(QStringLiteral("SELECT COUNT(*) FROM ContasMoedaEstrangeira WHERE entcodigo = :entcodigo "
                                      "AND mrfmesano = :mrfmesano AND cmeInstBancaria = :banco AND cmeNumConta = :Conta "
                                      "AND cmeAgencia = :Agencia"),
                       {{QStringLiteral("entcodigo"), empresa},
                        {QStringLiteral("mrfmesano"), mesAno},
                        {QStringLiteral("banco"), banco},
                        {QStringLiteral("Conta"), conta},
                        {QStringLiteral("Agencia"), agencia}})
               .toInt()
           > 0;
}

TFalhaCadastro VerificaContaMoedaEstrangeira(const TDadosContaMoedaEstrangeira &d)
{
    if (d.Repetida)
        return Falha("cmbBanco", QStringLiteral("Já existe um registro cadastrado para esta Instituição Bancária, "
                                                "Agência e Núm. da Conta neste mês referência."));
    // A balance is demanded only when Vinculado is set. SaldoPorEscolha changes nothing but the
    // control that gets the focus.
    if (d.Vinculado && d.SaldoVazio)
        return Falha(d.SaldoPorEscolha ? "cboSaldoMinimo" : "dbedtSaldominimo",
                     QStringLiteral("O campo Saldo Mínimo deve ser preenchido."));
    if (Vazio(d.Banco))
        return Falha("cmbBanco", QStringLiteral("O campo Instituição Bancária deve ser preenchido."));
    if (d.Conta.trimmed().isEmpty())
        return Falha("edtNumConta", QStringLiteral("O campo Núm. da Conta deve ser preenchido."));
    if (d.Agencia.trimmed().isEmpty())
        return Falha("edtAgencia", QStringLiteral("O campo Agência deve ser preenchido."));
    return {};
}

TFalhaCadastro VerificaRepresentacao(const QString &rua, const QString &bairro, const QString &cidade,
                                     const QString &uf, const QString &ddd, const QString &telefone)
{
    if (rua.trimmed().isEmpty())
        return Falha("edtRua", QStringLiteral("O campo Endereço deve ser preenchido."));
    if (bairro.trimmed().isEmpty())
        return Falha("edtBairro", QStringLiteral("O campo Bairro deve ser preenchido."));
    if (cidade.trimmed().isEmpty())
        return Falha("edtCidade", QStringLiteral("O campo Cidade deve ser preenchido."));
    if (uf.trimmed().isEmpty())
        return Falha("cmbUF", QStringLiteral("O campo UF deve ser preenchido."));
    if (ddd.trimmed().isEmpty())
        return Falha("edtDDD", QStringLiteral("O campo DDD deve ser preenchido."));
    if (telefone.trimmed().isEmpty())
        return Falha("edtTelefone", QStringLiteral("O campo Telefone deve ser preenchido."));
    return {};
}

// valor and franquia are checked as text, so "0,00" counts as filled. The dates arrive as flags:
// the caller decides whether they are empty.
TFalhaCadastro VerificaApoliceRespCivil(const QString &numero, const QVariant &seguradora, const QString &valor,
                                        const QString &franquia, bool inicioVazio, bool fimVazio)
{
    if (numero.trimmed().isEmpty())
        return Falha("edtNumero", QStringLiteral("O campo Número Apólice deve ser preenchido."));
    if (Vazio(seguradora))
        return Falha("cmbSeguradora", QStringLiteral("O campo Seguradora deve ser preenchido."));
    if (valor.trimmed().isEmpty())
        return Falha("edtValorSegurado", QStringLiteral("O campo Valor Segurado deve ser preenchido."));
    if (franquia.trimmed().isEmpty())
        return Falha("edtFranquia", QStringLiteral("O campo Franquia deve ser preenchido."));
    if (inicioVazio)
        return Falha("edtInicioVigencia", QStringLiteral("O campo Início Vigência deve ser preenchido."));
    if (fimVazio)
        return Falha("edtFimVigencia", QStringLiteral("O campo Fim Vigência deve ser preenchido."));
    return {};
}

// The same mascara must later be given to ValorMascarado, which interprets the text by it.
void DefineMascara(QLineEdit *edicao, const QString &mascara)
{
    edicao->setInputMask(vek::data::EditMask(mascara).inputMask());
}

QString ValorMascarado(const QLineEdit *edicao, const QString &mascara)
{
    // displayText() keeps the blanks of unfilled positions, which text() drops, so each character
    // still stands at its place in the mask.
    return vek::data::EditMask(mascara).value(edicao->displayText());
}
