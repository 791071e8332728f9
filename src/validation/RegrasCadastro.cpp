// Programmed rules over the registration data (quadro 1 and its neighbours):
// required contacts, the administrators' and the ombudsman's process numbers,
// required registration fields, the rating of admitted reinsurers, the keys
// of the database, policy-key sequences, group reinsurance contracts and the
// daily movements of the foreign-currency accounts.
#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"
#include "platform/text/Characters.h"
#include "platform/text/Format.h"
#include "validation/ProgRegras.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <initializer_list>
#include <vector>

namespace regrascadastro_detail {

const QString RotuloContatos = QStringLiteral("Q1 - Pessoal - Contatos");

struct TContatoExigido {
    int Tipo;
    const char *Detalhe;
};

// What a contact rule puts in the pivot of its items.
enum class PivotContatos { Fixo, PrimeiroTipo, PrimeiroTipoOuNulo, Vazio };

// The company must have a contact of each required type in force in the month
// (a type without an end of validity is not in force). Reports the missing
// types in the order given.
void verificaContatos(TContextoRegra &r, const QString &prefixos, std::initializer_list<TContatoExigido> exigidos,
                      const QString &mensagem, PivotContatos pivot)
{
    if (!EmpresaComPrefixo(prefixos))
        return;
    QStringList tipos;
    for (const TContatoExigido &e : exigidos)
        tipos << QString::number(e.Tipo);
    const QString mes = MesDaRegra(0);
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT DISTINCT C.TPCID FROM CONTATOS C INNER JOIN TIPOSCONTATOS T ON T.TPCID = C.TPCID "
                       "WHERE C.ENTCODIGO = :ENTCODIGO AND C.MRFMESANO = %1 AND C.TPCID IN (%2) AND %3 "
                       "ORDER BY C.TPCID")
            .arg(mes, tipos.join(QStringLiteral(", ")),
                 CondicaoVigente(TCatalogoVigencia::TiposContatos, QStringLiteral("T"), mes)));
    QSet<qint64> encontrados;
    QVariant primeiro;
    while (q->next()) {
        if (encontrados.isEmpty())
            primeiro = vek::sql::toText(q->value(0));
        encontrados.insert(InteiroDaRegra(q->value(0)));
    }
    if (encontrados.size() == int(exigidos.size()))
        return;

    r.Variaveis.TextoOp2 = mensagem;
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.Rotulo = RotuloContatos;
    switch (pivot) {
    case PivotContatos::Fixo: r.Variaveis.Pivot = QStringLiteral("A"); break;
    case PivotContatos::PrimeiroTipo: r.Variaveis.Pivot = primeiro.isNull() ? QVariant(QString()) : primeiro; break;
    case PivotContatos::PrimeiroTipoOuNulo: r.Variaveis.Pivot = primeiro; break;
    case PivotContatos::Vazio: r.Variaveis.Pivot = QString(); break;
    }
    for (const TContatoExigido &e : exigidos) {
        if (encontrados.contains(e.Tipo))
            continue;
        r.Variaveis.Detalhe = QString::fromUtf8(e.Detalhe);
        r.Reporta();
    }
}

// The ombudsman process number has the mask 99999.999999/9999-99.
bool NumeroProcessoValido(const QString &numero)
{
    const QString n = numero.trimmed();
    if (n.size() != 20 || n.at(5) != QLatin1Char('.') || n.at(12) != QLatin1Char('/') || n.at(17) != QLatin1Char('-'))
        return false;
    for (const QChar c : n) {
        if (c == QLatin1Char('-') || c == QLatin1Char('.') || c == QLatin1Char('/'))
            continue;
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The component that stands for a position that does not apply.
constexpr qint64 NaoAplicavel = 7;

} // namespace regrascadastro_detail

// One director contact of each type 4 to 8 (insurers, pension entities,
// capitalisation and local reinsurers).
void Regra5562(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    verificaContatos(
        r, QStringLiteral("0123"),
        {{4, "(Para CONTATO DIRETOR RESPONSÁVEL PELO CUMPRIMENTO DA LEI 9.613/98)"},
         {5, "(Para CONTATO DIRETOR RESPONSÁVEL POR RELAÇÕES COM A KERVO)"},
         {6, "(Para CONTATO DIRETOR DESIGNADO COMO RESPONSÁVEL ADMINISTRATIVO-FINANCEIRO)"},
         {7, "(Para CONTATO DIRETOR DESIGNADO COMO RESPONSÁVEL TÉCNICO)"},
         {8, "(Para CONTATO DIRETOR RESPONSÁVEL PELOS CONTROLES INTERNOS)"}},
        QStringLiteral("A empresa deve possuir pelo menos um Diretor de cada tipo"), PivotContatos::Fixo);
}
REGISTRA_REGRA_PROGRAMADA(5562, Regra5562);

// The attendance contacts of types 1 and 3.
void Regra5564(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    verificaContatos(r, QStringLiteral("012"),
                     {{1, "(Para NOME ATENDIMENTO VEK)"}, {3, "(Para NOME ATENDIMENTO DUNAL)"}},
                     QStringLiteral("A empresa deve possuir pelo menos um Atendimento de cada Tipo"),
                     PivotContatos::Fixo);
}
REGISTRA_REGRA_PROGRAMADA(5564, Regra5564);

// Admitted reinsurers: the attendance and the attorney.
void Regra6718(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    verificaContatos(r, QStringLiteral("4"),
                     {{1, "CONTATO NECESSÁRIO: ATENDIMENTO VEK"}, {14, "CONTATO NECESSÁRIO: PROCURADOR"}},
                     QStringLiteral("Resseguradoras Admitidas devem possuir um Atendimento VEK e um Procurador"),
                     PivotContatos::PrimeiroTipo);
}
REGISTRA_REGRA_PROGRAMADA(6718, Regra6718);

// Local reinsurers: the attendance.
void Regra6719(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    verificaContatos(r, QStringLiteral("3"), {{1, "CONTATO NECESSÁRIO: ATENDIMENTO VEK"}},
                     QStringLiteral("Resseguradoras Locais devem possuir um Atendimento VEK"), PivotContatos::Vazio);
}
REGISTRA_REGRA_PROGRAMADA(6719, Regra6719);

// Reinsurance brokers: the attendance and the technical director.
void Regra6720(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    verificaContatos(
        r, QStringLiteral("7"),
        {{1, "CONTATO NECESSÁRIO: ATENDIMENTO VEK"}, {7, "CONTATO NECESSÁRIO: DIRETOR RESPONSÁVEL TÉCNICO"}},
        QStringLiteral("Corretores de Resseguro devem possuir um Atendimento VEK e um Diretor Responsável Técnico"),
        PivotContatos::PrimeiroTipoOuNulo);
}
REGISTRA_REGRA_PROGRAMADA(6720, Regra6720);

// The administrators' process numbers must exist in the regulator's processes
// database, which is attached for the rule from the file the setting names.
// Without it the rule fails with a message and the run reports it, unless
// the month has no process number to check.
void Regra5987(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    const QString processos = QStringLiteral("SELECT COUNT(*) FROM DIRETORES WHERE ENTCODIGO = :ENTCODIGO "
                                             "AND MRFMESANO = %1 AND DIRPROCESSO IS NOT NULL")
                                  .arg(MesDaRegra(0));
    if (r.ValorDaConsulta(processos) == 0)
        return;
    // The regulator's process numbers come with the reference tables; none
    // known yet, there is nothing to check against.
    if (r.ValorDaConsulta(QStringLiteral("SELECT COUNT(*) FROM processo")) == 0)
        return;
    r.Variaveis.TextoOperador = QString();
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT DIRPROCESSO FROM DIRETORES WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1 "
                       "AND NOT DIRPROCESSO IN (SELECT NUMERO_KERVO FROM processo) ORDER BY DIRSEQ")
            .arg(MesDaRegra(0)));
    while (q->next()) {
        const QString processo = vek::sql::toText(q->value(0));
        r.Variaveis.TextoOp2 = QStringLiteral("Número de Processo KERVO inexistente");
        r.Variaveis.Rotulo = QStringLiteral("Q1 -Dados Cadastrais - Administradores ");
        r.Variaveis.Pivot = processo;
        r.Variaveis.Detalhe = QStringLiteral("(Para Número do Processo: ") + processo + QLatin1Char(')');
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5987, Regra5987);

// The accountant, actuary and auditor with their registration numbers and the
// share capital being approved; all seven when the month has no row. Not for
// admitted reinsurers and brokers.
void Regra6562(TContextoRegra &r)
{
    if (EmpresaComPrefixo(QStringLiteral("74")))
        return;
    r.Variaveis.TextoOp2 = QStringLiteral("Campo obrigatório não preenchido.");
    r.Variaveis.TextoOperador = QStringLiteral(" ");
    r.Variaveis.Detalhe = QStringLiteral("Em Dados Cadastrais");
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT PDEVALORCAPITALSOCIALAPROV, PESIDCONTADOR, PESIDATUARIO, PESIDAUDITOR, "
                       "PDENUMREGCONTADOR, PDENUMREGATUARIO, PDENUMREGAUDIINDE FROM ENTIDADES "
                       "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1")
            .arg(MesDaRegra(0)));
    const bool temLinha = q->next();
    const auto ausente = [&](int coluna) { return !temLinha || vek::sql::isNull(q->value(coluna)); };
    const auto vazio = [&](int coluna) { return !temLinha || vek::sql::toText(q->value(coluna)).trimmed().isEmpty(); };
    const std::vector<std::pair<bool, const char *>> campos{
        {ausente(0), "Valor Capital Social (em aprovação)"},
        {ausente(1), "Contador"},
        {ausente(2), "Atuário"},
        {ausente(3), "Auditor"},
        {vazio(4), "Nº Registro Contador"},
        {vazio(5), "Nº Registro Atuário"},
        {vazio(6), "Nº Registro Auditor"},
    };
    for (const auto &[falta, rotulo] : campos) {
        if (!falta)
            continue;
        r.Variaveis.Rotulo = QString::fromUtf8(rotulo);
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(6562, Regra6562);

// The best rating of the month must have a class of 3 or more (AA-, Aa3 or
// A+). A company without ratings in the month gets nothing.
void Regra6557(TContextoRegra &r)
{
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT T.RATFAIXA, T.RATDESCRICAO, 3 FROM RATINGRESSEGADMITIDAS R "
                       "INNER JOIN TIPOSRATING T ON T.RATID = R.RRARATING "
                       "WHERE R.ENTCODIGO = :ENTCODIGO AND R.MRFMESANO = %1 ORDER BY T.RATFAIXA DESC")
            .arg(MesDaRegra(0)));
    if (!q->next() || NumeroDaRegra(q->value(0)) >= NumeroDaRegra(q->value(2)))
        return;
    r.Variaveis.Rotulo = QStringLiteral("Rating.");
    r.Variaveis.TextoOp2 = QStringLiteral("Empresa está abaixo da classificação de rating.");
    r.Variaveis.TextoOperador = QStringLiteral("<");
    r.Variaveis.Detalhe = QStringLiteral("O Rating ") + vek::sql::toText(q->value(1)).trimmed()
                          + QStringLiteral(" informado no cadastro básico está abaixo de AA-, Aa3 ou A+.");
    r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(6557, Regra6557);

// Every key field of the catalogue (cmpChave) of a table that is not a
// reference table must be a primary-key column of the database. One item per
// missing column.
void Regra5989(TContextoRegra &r)
{
    r.Variaveis.Rotulo = QStringLiteral("Indíce não encontrado.");
    r.Variaveis.TextoOp2 = QStringLiteral("Número de Chaves Primárias incorretas.");
    r.Variaveis.TextoOperador = QString();
    QHash<QString, QSet<QString>> chaves; // table in upper case -> its primary-key columns in upper case
    const auto q = r.CriaConsultaRegra(
        QStringLiteral("SELECT T.TABNOME, D.CMPNOME FROM BIB_DEFCAMPOS D INNER JOIN BIB_TABELAS T "
                       "ON T.TABNOME = D.TABNOME WHERE T.TABFIXA = 0 AND T.TABNOME NOT LIKE 'V_%' "
                       "AND D.CMPCHAVE = -1 ORDER BY T.TABNOME, D.CMPNOME"));
    q->exec();
    while (q->next()) {
        const QString tabela = vek::sql::toText(q->value(0)).toUpper();
        if (!chaves.contains(tabela)) {
            QSet<QString> colunas;
            vek::sql::Query pk(r.ConexaoRegra(),
                               QStringLiteral("SELECT name FROM pragma_table_info(:tabela) WHERE pk > 0"));
            pk.bind(QStringLiteral("tabela"), vek::sql::toText(q->value(0)));
            pk.exec();
            while (pk.next())
                colunas.insert(vek::sql::toText(pk.value(0)).toUpper());
            chaves.insert(tabela, colunas);
        }
        if (chaves.value(tabela).contains(vek::sql::toText(q->value(1)).toUpper()))
            continue;
        r.Variaveis.Detalhe = QStringLiteral("A Tabela ") + tabela + QStringLiteral(" consta número diferente de indíces.");
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5989, Regra5989);

// The ombudsman's process numbers must have the mask 99999.999999/9999-99
// (blanks around it do not count; the item shows the number as stored).
void Regra5778(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    r.Variaveis.Rotulo = QStringLiteral("Ouvidoria - Número do Processo KERVO ");
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.TextoOp2 = QStringLiteral("Formato do campo inválido.\rDeveria ser 99999.999999/9999-99");
    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT DISTINCT P.PRCNUMPROCESSO, P.PRCID FROM PROCESSOSKERVO P INNER JOIN OUVIDORIAS O "
                       "ON O.ENTCODIGO = P.ENTCODIGO AND O.PRCID = P.PRCID "
                       "WHERE O.ENTCODIGO = :ENTCODIGO AND O.MRFMESANO = %1 ORDER BY P.PRCID")
            .arg(MesDaRegra(0)));
    while (q->next()) {
        const QString numero = vek::sql::toText(q->value(0));
        if (NumeroProcessoValido(numero))
            continue;
        r.Variaveis.Pivot = q->value(1);
        r.Variaveis.Detalhe = QStringLiteral("(Para Processo Nº ") + numero + QLatin1Char(')');
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(5778, Regra5778);

// How policy (5 positions) and endorsement (6 positions) numbers are composed:
// no component twice, and the positions that do not apply (component 7) in one
// run at the start or at the end; all of them not applying asks for the
// observation instead.
void Regra5851(TContextoRegra &r)
{
    using namespace regrascadastro_detail;
    QHash<qint64, QString> componentes;
    {
        const auto q = r.CriaConsultaRegra(QStringLiteral("SELECT CCAID, CCAVALOR FROM CMPCHAVEAPOLICE"));
        q->exec();
        while (q->next())
            componentes.insert(InteiroDaRegra(q->value(0)), vek::sql::toText(q->value(1)));
    }
    // A component without a row is named by its number.
    const auto nome = [&componentes](qint64 id) { return componentes.value(id, QString::number(id)); };
    const QString rotulo = QStringLiteral("Valor do Campo repetido ou fora de sequência");
    r.Variaveis.TextoOp2 = QStringLiteral("Sequência inválida");
    r.Variaveis.TextoOperador = QString();

    const auto q = r.AbreConsultaRegra(
        QStringLiteral("SELECT CHPTIPOREG, CCAID1, CCAID2, CCAID3, CCAID4, CCAID5, CCAID6, OBS FROM CHAVEAPOLICE "
                       "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1 ORDER BY CHPTIPOREG")
            .arg(MesDaRegra(0)));
    while (q->next()) {
        const bool apolice = InteiroDaRegra(q->value(0)) == 0;
        const QString tipo = apolice ? QStringLiteral("Apólice") : QStringLiteral("Endosso");
        const int n = apolice ? 5 : 6;
        std::vector<qint64> ids;
        for (int i = 1; i <= n; ++i)
            ids.push_back(InteiroDaRegra(q->value(i)));
        const QString obs = vek::text::leftCharacters(vek::sql::toText(q->value(7)), 100);
        r.Variaveis.Rotulo = rotulo;

        const auto naoAplica = [&](size_t i) { return ids[i] == NaoAplicavel; };
        size_t inicio = 0, fim = 0; // the leading and the trailing run of 7
        while (inicio < ids.size() && naoAplica(inicio))
            ++inicio;
        while (fim < ids.size() && naoAplica(ids.size() - 1 - fim))
            ++fim;
        if (inicio == ids.size()) {
            if (obs.isEmpty()) {
                r.Variaveis.Rotulo = QStringLiteral("Para sequência de chaves igual à Não Aplicável!");
                r.Variaveis.Detalhe = QStringLiteral("O Campo OBS para o Tipo = ") + tipo + QStringLiteral(" deve ser preenchido");
                r.Reporta();
            }
            continue;
        }
        for (size_t i = 0; i + 1 < ids.size(); ++i) {
            if (naoAplica(i) || std::find(ids.begin() + qsizetype(i) + 1, ids.end(), ids[i]) == ids.end())
                continue;
            r.Variaveis.Detalhe = QStringLiteral("Para o Campo Sequência %1 = ").arg(i + 1) + nome(ids[i])
                                  + QStringLiteral(", Para o Tipo = ") + tipo;
            r.Reporta();
        }
        const auto total = size_t(std::count(ids.begin(), ids.end(), NaoAplicavel));
        if (total == 0 || (total != inicio && total != fim)) {
            r.Variaveis.Detalhe = QStringLiteral("Para Campo Sequência = ") + nome(NaoAplicavel)
                                  + QStringLiteral(", Para o Tipo = ") + tipo;
            r.Reporta();
        }
    }
}
REGISTRA_REGRA_PROGRAMADA(5851, Regra5851);

// Group contracts ceded to more than one reinsurer must not name the health
// concentration reinsurer ("09999"), which takes a contract alone.
void Regra6751(TContextoRegra &r)
{
    r.Variaveis.TextoOp2 = QStringLiteral("Contrato de Resseguro com mais de uma Resseguradora (Seguro Saúde)");
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.Rotulo =
        QStringLiteral("Somente a empresa Concentração - Seguro Saúde deve estar selecionada neste Contrato");
    const QString mes = MesDaRegra(0);
    const auto contratos = r.AbreConsultaRegra(
        QStringLiteral("SELECT C.CRSID, C.CRSNUMERO FROM CONTRATOSRESSEGUROR C "
                       "WHERE C.ENTCODIGO = :ENTCODIGO AND C.MRFMESANO = %1 AND C.CRSCESSAOACEITE = 1 "
                       "AND C.CRSID IN (SELECT R.CRSID FROM CONTRATOSRESSEGURORESSEGURADORASR R "
                       "INNER JOIN RESSEGKERVO K ON K.RSSID = R.RSGID "
                       "WHERE R.ENTCODIGO = :ENTCODIGO AND R.MRFMESANO = %1 GROUP BY R.CRSID HAVING COUNT(*) > 1) "
                       "ORDER BY C.CRSID")
            .arg(mes));
    while (contratos->next()) {
        const auto resseguradoras = r.AbreConsultaRegra(
            QStringLiteral("SELECT K.RSSCODIGO, K.RSSNOME FROM RESSEGKERVO K "
                           "INNER JOIN CONTRATOSRESSEGURORESSEGURADORASR R ON K.RSSID = R.RSGID "
                           "WHERE R.ENTCODIGO = :ENTCODIGO AND R.MRFMESANO = %1 AND R.CRSID = :CRSID")
                .arg(mes),
            {{QStringLiteral("CRSID"), contratos->value(0)}});
        while (resseguradoras->next()) {
            if (vek::sql::toText(resseguradoras->value(0)) != QLatin1String("09999"))
                continue;
            r.Variaveis.Detalhe = QStringLiteral("Contrato de Resseguro: ") + vek::sql::toText(contratos->value(1));
            r.Reporta();
            break;
        }
    }
}
REGISTRA_REGRA_PROGRAMADA(6751, Regra6751);

// Admitted reinsurers: every day of the month must have a movement of the
// foreign-currency accounts (whatever month the movement was filed under).
void Regra6721(TContextoRegra &r)
{
    if (!EmpresaComPrefixo(QStringLiteral("4")))
        return;
    r.Variaveis.TextoOp2 = QStringLiteral("Todos os dias devem possuir movimentação da Conta Estrangeira");
    r.Variaveis.TextoOperador = QString();
    r.Variaveis.Rotulo = QStringLiteral("Q83 - Movimentação de Contas Estrangeiras");
    r.Variaveis.Pivot = QStringLiteral(" ");
    const QDate mes(MesAnoAtual.year(), MesAnoAtual.month(), 1);
    for (int dia = 1; dia <= mes.daysInMonth(); ++dia) {
        const QDate data(mes.year(), mes.month(), dia);
        const auto q = r.AbreConsultaRegra(
            QStringLiteral("SELECT 1 FROM MOVCONTMOEDAESTRANG WHERE ENTCODIGO = :ENTCODIGO AND MCMEDATADIA = :DATADIA "
                           "LIMIT 1"),
            {{QStringLiteral("DATADIA"), data}});
        if (q->next())
            continue;
        r.Variaveis.Detalhe = QStringLiteral("DIA SEM MOVIMENTAÇÃO: ") + vek::text::formatDate(QStringLiteral("dd/mm/yyyy"), data);
        r.Reporta();
    }
}
REGISTRA_REGRA_PROGRAMADA(6721, Regra6721);

// Retained premiums and claims by line need the answer of quadro 1 on how
// they are broken down (by line, by region): one of the two is enough.
void Regra7071(TContextoRegra &r)
{
    const QString mes = MesDaRegra(0);
    bool respondido = false;
    {
        const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT ENTABRAMO, ENTABREGIAO FROM ENTIDADES WHERE "
                                                          "ENTCODIGO = :ENTCODIGO AND MRFMESANO = %1")
                                               .arg(mes));
        if (q->next())
            respondido = !vek::sql::toText(q->value(0)).isEmpty() || !vek::sql::toText(q->value(1)).isEmpty();
    }
    if (respondido)
        return;
    const auto q = r.AbreConsultaRegra(QStringLiteral("SELECT PSRID FROM PREMIOSSINISTROSRETIDOS WHERE ENTCODIGO = "
                                                      ":ENTCODIGO AND MRFMESANO = %1")
                                           .arg(mes));
    if (!q->next())
        return;
    r.Variaveis.TextoOp2 = QStringLiteral("Campo de preenchimento obrigatório");
    r.Variaveis.Rotulo = QStringLiteral("Prêmios Sinistros Retidos - Abertura Por Ramo e Região.");
    r.Variaveis.Detalhe = QStringLiteral("Não foi marcado no Quadro 1 - Dados Cadastrais - Dados Básicos no campo "
                                         "\"Prêmios Sinistros Retidos - Abertura Por\" as opções Ramo e Região.");
    r.Variaveis.Pivot = QStringLiteral(" ");
    r.Variaveis.TextoOperador = QStringLiteral("N");
    r.Reporta();
}
REGISTRA_REGRA_PROGRAMADA(7071, Regra7071);
