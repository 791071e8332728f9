/*
 * Loads the reference of a company and month from the database and holds the current one, which
 * the rest of the program reads through constant references into a single object. A load goes from
 * the company's code to its market, from its row to operation flags, and from both to the list of
 * valid quadros. The fields valid in the month are kept beside it, once as a list and twice as
 * lower-case sets for lookup. Only a load of kind Vigente, a TReferenciaTrocada or
 * SubstituiReferencia replaces the current reference as a whole.
 */
#include "frame/GradeCatalogo.h"
#include "frame/QuadrosVigentes.h"

#include "frame/Global.h"
#include "frame/Vigencia.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QSet>

namespace quadrosvigentes_detail {
// The names below are bound to members of this object, so a new reference must be assigned into
// it; they then show the new values without being touched.
TReferencia Atual;
QSet<QString> CamposTabelas; // lower-case "campo=tabela"
QSet<QString> NomesCampos;   // lower-case "campo"
} // namespace quadrosvigentes_detail

const TReferencia &ReferenciaAtual()
{
    return quadrosvigentes_detail::Atual;
}

// These bindings must come after Atual in the same source file, which makes its construction come
// before theirs.
const QString &EmpresaAtual = quadrosvigentes_detail::Atual.Empresa;
const QString &CodigoEmpresaAtual = quadrosvigentes_detail::Atual.CodigoEmpresa;
const QDate &MesAnoAtual = quadrosvigentes_detail::Atual.MesAno;
const int &MercadoAtual = quadrosvigentes_detail::Atual.Mercado;
const quint8 &OperacoesEmpresa = quadrosvigentes_detail::Atual.Operacoes;
const bool &PrevidenciaBloqueada = quadrosvigentes_detail::Atual.PrevidenciaBloqueada;
const bool &EmpresaComPlanosBloqueados = quadrosvigentes_detail::Atual.PlanosBloqueados;
const QStringList &QuadrosValidos = quadrosvigentes_detail::Atual.Quadros;
QStringList CamposVigentes;

namespace quadrosvigentes_detail {
// Number, name and sub-name of the quadro's row; the id as the number without one.
QStringList LinhaQuadro(vek::sql::Connection &conexao, int quaId)
{
    // The result has three elements with or without a row, and callers index them without checking
    // the size.
    vek::sql::Query q(conexao, QStringLiteral("SELECT quaNum, quaNome, quaSubNome FROM Quadros WHERE quaID = :quaID"));
    q.bind(QStringLiteral("quaID"), quaId);
    q.exec();
    if (!q.next())
        return {QString::number(quaId), QString(), QString()};
    return {q.value(0).toString().trimmed(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
}
} // namespace quadrosvigentes_detail

std::pair<QString, QString> NumeroENomeQuadro(vek::sql::Connection &conexao, int quaId)
{
    const QStringList linha = quadrosvigentes_detail::LinhaQuadro(conexao, quaId);
    return {linha[0], linha[1]};
}

std::pair<QString, QString> NumeroENomeQuadro(int quaId)
{
    // ConexaoBase is dereferenced unchecked here and in the other forms without a connection, so
    // it must be set before they are called.
    return NumeroENomeQuadro(*ConexaoBase, quaId);
}

QString NomeQuadro(vek::sql::Connection &conexao, int quaId)
{
    const auto [numero, nome] = NumeroENomeQuadro(conexao, quaId);
    // Without a row the name is empty and the id stands alone: 358 gives "358", with no trailing
    // dash.
    return numero + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

QString NomeQuadro(int quaId)
{
    return NomeQuadro(*ConexaoBase, quaId);
}

QString TituloQuadro(int quaId)
{
    const QStringList partes = quadrosvigentes_detail::LinhaQuadro(*ConexaoBase, quaId);
    return TituloQuadro(partes.at(0), partes.at(1), partes.at(2));
}

QString TituloQuadro(const QString &numero, const QString &nome, const QString &subNome)
{
    // A null QString equals an empty one, so removeAll drops whichever parts are empty and no
    // doubled separator appears. With "17", "Bens" and an empty sub-name the result is "Quadro 17
    // - Bens"; with an empty number and the same name it is just "Bens".
    QStringList partes{numero, nome, subNome};
    partes.removeAll(QString());
    return (numero.isEmpty() ? QString() : QStringLiteral("Quadro ")) + partes.join(QStringLiteral(" - "));
}

bool QuadroValido(int quaId)
{
    // The list holds the form chosen for the company. For a profit-making company of market 1,
    // quadro 37 was entered as 222, so asking for 37 answers false.
    return QuadrosValidos.contains(QString::number(quaId));
}

bool CampoVigente(const QString &campo, const QString &tabela)
{
    // The key must be built exactly as CarregaCamposVigentes builds it: field first, then "=" and
    // the table, in lower case.
    if (!tabela.isEmpty())
        return quadrosvigentes_detail::CamposTabelas.contains((campo + QLatin1Char('=') + tabela).toLower());
    return quadrosvigentes_detail::NomesCampos.contains(campo.toLower());
}

void LimpaReferenciaVigente()
{
    // Company, month, market and flags of the current reference stay; only the quadros and the
    // field lists are emptied.
    quadrosvigentes_detail::Atual.Quadros.clear();
    CamposVigentes.clear();
    quadrosvigentes_detail::CamposTabelas.clear();
    quadrosvigentes_detail::NomesCampos.clear();
}

void CarregaCamposVigentes(vek::sql::Connection &conexao, QDate mesAno)
{
    // The list and its two lookup sets must change together, as CampoVigente reads only the sets.
    // Emptying them before the query means that a failing one leaves no fields of the previous
    // month behind.
    CamposVigentes.clear();
    quadrosvigentes_detail::CamposTabelas.clear();
    quadrosvigentes_detail::NomesCampos.clear();
    // The first half takes the fields that do not depend on a period, the second those with a
    // period holding the month. UNION drops repeated rows, so a field with two matching periods is
    // listed once.
    vek::sql::Query sqlTodosCamposVigentes(
        conexao, QStringLiteral("SELECT tabNome, cmpNome FROM bib_DefCampos WHERE cmpReqVg = :False "
                                "UNION "
                                "SELECT B.tabNome, B.cmpNome FROM bib_DefCampos B "
                                "INNER JOIN VigenciaCampos V ON B.cmpID = V.cmpID "
                                "WHERE B.cmpReqVg = :True AND ")
                       + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":mrfMesAno")));
    DefineParametro(sqlTodosCamposVigentes, QStringLiteral("mrfMesAno"), mesAno, vek::FieldType::Date);
    DefineParametro(sqlTodosCamposVigentes, QStringLiteral("True"), true, vek::FieldType::Boolean);
    DefineParametro(sqlTodosCamposVigentes, QStringLiteral("False"), false, vek::FieldType::Boolean);
    sqlTodosCamposVigentes.exec();
    while (sqlTodosCamposVigentes.next()) {
        const QString tabela = vek::sql::toText(sqlTodosCamposVigentes.value(0));
        const QString campo = vek::sql::toText(sqlTodosCamposVigentes.value(1));
        // The list keeps the catalogue's spelling while the sets are lower-cased. A field name
        // found in several tables gives one entry per table here but a single one in NomesCampos.
        CamposVigentes << campo + QLatin1Char('=') + tabela;
        quadrosvigentes_detail::CamposTabelas.insert((campo + QLatin1Char('=') + tabela).toLower());
        quadrosvigentes_detail::NomesCampos.insert(campo.toLower());
    }
}

const QString EmpresasPlanosBloqueados = QStringLiteral("10065,10235");

QString QuadrosParaSql(const QStringList &quadros)
{
    QStringList ids;
    for (const QString &q : quadros) {
        // The number is written anew from the parsed value, so the original text never reaches the
        // SQL: " 017 " becomes "17", while "22A" or an empty entry throws.
        bool ok = false;
        const qint64 id = q.trimmed().toLongLong(&ok);
        if (!ok)
            throw EVekError(QStringLiteral("Quadro inválido na lista de quadros: \"%1\".").arg(q));
        ids << QString::number(id);
    }
    return ids.isEmpty() ? QStringLiteral("NULL") : ids.join(QLatin1Char(','));
}

namespace quadrosvigentes_detail {
// The market of a company (MERCODIGO of the market whose prefix is the
// code's first character; -1 for an empty code, 0 for an unknown prefix) and
// the flags of its row of the month (all false without a row; temLinha tells).
int LeEmpresa(vek::sql::Connection &db, const QString &Entidade, QDate MesAno, TFlagsEmpresa &flags, bool &temLinha)
{
    // An empty code skips the lookup and keeps -1, which matches neither of the market tests, 1
    // and 2, used further on.
    int mercado = -1;
    if (!Entidade.isEmpty())
        mercado = int(vek::sql::toInt(db.scalar(QStringLiteral("SELECT MERCODIGO FROM MERCADOS WHERE MERPREFIXO = :PREFIXO"),
                                                {{QStringLiteral("PREFIXO"), Entidade.left(1)}})));

    vek::sql::Query q(db, QStringLiteral("SELECT pdeOperSeguros, pdeOperPrevidencia, pdeOperPrevidenciaBloq, "
                                         "entFinsLucrativos, pdeopervida FROM Entidades "
                                         "WHERE entCodigo = :entCodigo AND mrfMesAno = :mrfMesAno"));
    DefineParametro(q, QStringLiteral("entCodigo"), Entidade, vek::FieldType::String);
    DefineParametro(q, QStringLiteral("mrfMesAno"), MesAno, vek::FieldType::Date);
    q.exec();
    flags = TFlagsEmpresa();
    temLinha = q.next();
    if (temLinha) {
        auto flag = [&q](const char *coluna) { return vek::sql::toBool(q.value(QString::fromLatin1(coluna))); };
        flags.Seguros = flag("pdeOperSeguros");
        flags.Previdencia = flag("pdeOperPrevidencia");
        flags.PrevidenciaBloqueada = flag("pdeOperPrevidenciaBloq");
        flags.Vida = flag("pdeopervida");
        // Any text other than an exact "S" makes the company non-profit, but only when the row
        // exists.
        flags.NaoLucrativo = vek::sql::toText(q.value(QStringLiteral("entFinsLucrativos"))) != QLatin1String("S");
    }
    q.close();
    return mercado;
}
} // namespace quadrosvigentes_detail

quint8 OperacoesEmpresaFlags(int Mercado, const TFlagsEmpresa &flags)
{
    // The values are bits and combine: insurance with pension gives 3, and a company of market 1
    // with only the life flag gives 2 + 8 = 10.
    quint8 operacoes = 0;
    if (flags.Previdencia || flags.PrevidenciaBloqueada || Mercado == 1)
        operacoes |= 2;
    if (flags.Seguros)
        operacoes |= 1;
    if (flags.Vida)
        operacoes |= 8;
    return operacoes;
}

void CarregaQuadrosVigentesMercado(vek::sql::Connection &conexao, int Mercado, quint8 Operacoes, QDate MesAno,
                                   bool NaoLucrativo, QStringList &Lista)
{
    QString sql;
    if (Mercado == 2) {
        // An insurer that also runs pension gets the pension market's quadros
        // that are not chart-of-accounts quadros.
        sql = QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q "
                             "INNER JOIN QuadrosMercado AS QM ON Q.QUAID = QM.QUAID WHERE ((QM.MERCODIGO = 2)");
        // A quadro linked to both markets now matches through two QuadrosMercado rows; DISTINCT
        // makes it one. QUAORDEM is selected as well because the result is sorted by it.
        if (Operacoes & 2)
            sql += QStringLiteral(" OR (Q.QUAPLANOCONTAS = :PARFALSE AND (QM.MERCODIGO = 1))");
        sql += QStringLiteral(")");
    } else {
        sql = QStringLiteral("SELECT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q "
                             "INNER JOIN QuadrosMercado AS QM ON Q.QUAID = QM.QUAID WHERE (QM.MERCODIGO = :MERCODIGO)");
    }
    // Statistics tables (type "E") come as files; nobody keys them.
    sql += QStringLiteral(" AND ")
           + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":MRFMESANO"))
           + QStringLiteral(" AND COALESCE(Q.QUATIPO, '') <> 'E' ORDER BY Q.QUAORDEM");
    vek::sql::Query q(conexao, sql);
    // The same parameters are set for either statement, although the text for market 2 does not
    // contain :MERCODIGO.
    DefineParametro(q, QStringLiteral("MERCODIGO"), Mercado, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("MRFMESANO"), MesAno, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("PARTRUE"), true, vek::FieldType::Boolean);
    DefineParametro(q, QStringLiteral("PARFALSE"), false, vek::FieldType::Boolean);
    q.exec();
    // The caller's list is emptied only once the query has run, so a failure before this point
    // leaves it as it was.
    Lista.clear();
    while (q.next()) {
        // A replaced id keeps the place of the original in the order: 37 read third is written as
        // "222" in third place for a profit-making company of market 1.
        const qint64 id = vek::sql::toInt(q.value(0));
        // 358 is the pension form of a quadro that an insurer with pension
        // reports in its insurance form.
        if (Mercado == 2 && (Operacoes & 2) && id == 358)
            continue;
        // 37/38 (non-profit) and 222/223 (profit-making) are two forms of the
        // same reports: the list names the one that suits the company.
        if (Mercado == 1 && !NaoLucrativo && id == 37)
            Lista << QStringLiteral("222");
        else if (Mercado == 1 && !NaoLucrativo && id == 38)
            Lista << QStringLiteral("223");
        else if (NaoLucrativo && id == 222)
            Lista << QStringLiteral("37");
        else if (NaoLucrativo && id == 223)
            Lista << QStringLiteral("38");
        else
            Lista << QString::number(id);
    }
    q.close();
}


// The steps build on each other: market and flags give the operations, and these choose the
// quadros. The result is put together in a local variable, so a failure while reading the company
// or its quadros leaves the current reference alone.
TReferencia CarregaReferencia(vek::sql::Connection &conexao, const QString &Entidade, QDate MesAno,
                              TCargaReferencia Carga, const std::optional<TFlagsEmpresa> &flags)
{
    TReferencia r;
    r.Empresa = r.CodigoEmpresa = CodigoEntidade(Entidade);
    r.MesAno = MesAno;
    bool temLinha = false;
    r.Mercado = quadrosvigentes_detail::LeEmpresa(conexao, Entidade, MesAno, r.Flags, temLinha);
    // Flags given by the caller replace those of the row, and count as a row for the blocked-plan
    // test below. The market still comes from the company's code.
    if (flags) {
        r.Flags = *flags;
        temLinha = true;
    }
    r.Operacoes = OperacoesEmpresaFlags(r.Mercado, r.Flags);
    r.PrevidenciaBloqueada = r.Flags.PrevidenciaBloqueada;
    r.PlanosBloqueados = temLinha && EmpresasPlanosBloqueados.contains(Entidade.left(5));
    r.NaoLucrativo = r.Flags.NaoLucrativo;
    if (Carga != TCargaReferencia::Mercado)
        CarregaQuadrosVigentesMercado(conexao, r.Mercado, r.Operacoes, MesAno, r.NaoLucrativo, r.Quadros);
    // Mercado and Quadros loads return here without any effect on the current reference, which
    // lets other companies and months be loaded freely.
    if (Carga == TCargaReferencia::Vigente) {
        quadrosvigentes_detail::Atual = r;
        CarregaCamposVigentes(conexao, MesAno);
    }
    return r;
}

namespace quadrosvigentes_detail {
// A whole reference in place of the current one, for the test fixtures, which
// set one without a company's rows (tests/support/Referencia.h declares it).
void SubstituiReferencia(const TReferencia &referencia)
{
    // The field lists are not part of TReferencia and stay as they are.
    Atual = referencia;
}
} // namespace quadrosvigentes_detail

TReferenciaTrocada::TReferenciaTrocada(vek::sql::Connection &conexao, const QString &Entidade, QDate MesAno)
    : guardada_(quadrosvigentes_detail::Atual)
{
    // A load of kind Mercado does not touch the current reference. If it throws, nothing has been
    // replaced yet, which matters because the destructor does not run for an object whose
    // constructor failed.
    TReferencia r = CarregaReferencia(conexao, Entidade, MesAno, TCargaReferencia::Mercado);
    // The load left Quadros empty; the saved list is copied in so that QuadroValido goes on
    // answering for the original company.
    r.Quadros = guardada_.Quadros;
    quadrosvigentes_detail::Atual = std::move(r);
}

TReferenciaTrocada::~TReferenciaTrocada()
{
    // Nested objects must be destroyed in reverse order of construction, as scopes do, since each
    // puts back what it found.
    quadrosvigentes_detail::Atual = std::move(guardada_);
}
