/*
 * Checks, saves, reads and deletes the projections of one line in one month, and supplies the
 * fixed lists and queries for choosing it. One rule ties the functions together: a row in
 * SinPremProjetadosDataInicio stays only while ValoresSinPremProjetados has rows under the same
 * key, which LinhaTemProjecoes tests. GravaProjecoes is the full save: it checks, runs the
 * caller's grid save and then calls GravaInicioProjecoes, which has to see the values already
 * written.
 */
#include "operations/SinPremProjetados.h"

#include "frame/Vigencia.h"
#include "platform/sql/Connection.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

namespace {

// The names here must match the placeholders of FiltroLinhaProjecao, as the two are used together.
// The region is not part of the key, so one statement reaches the line's values in every region.
vek::sql::Params ChaveLinhaProjecao(const TLinhaProjecao &l)
{
    return {{QStringLiteral("ENTCODIGO"), l.Empresa},
            {QStringLiteral("MRFMESANO"), l.Mes},
            {QStringLiteral("GRACODIGO"), l.Grupo},
            {QStringLiteral("RAMCODIGO"), l.Ramo}};
}

const char *const FiltroLinhaProjecao = " WHERE entCodigo = :ENTCODIGO AND mrfMesAno = :MRFMESANO "
                                        "AND graCodigo = :GRACODIGO AND ramCodigo = :RAMCODIGO";

} // namespace

const QStringList &TiposNTA()
{
    static const QStringList tipos = {QStringLiteral("03 Constituição"),
                                      QStringLiteral("04 Fusão"),
                                      QStringLiteral("05 Cisão"),
                                      QStringLiteral("06 Incorporação"),
                                      QStringLiteral("07 Início de Operação em ramo(s)"),
                                      QStringLiteral("08 Transferência de carteira")};
    return tipos;
}

int IndiceTipoNTA(const QString &armazenado)
{
    // Only the code is compared: a stored text starting with "05" gives index 2 whatever follows
    // it, and a text shorter than two characters gives -1.
    const QString codigo = armazenado.left(2);
    if (codigo.size() < 2)
        return -1;
    const QStringList &tipos = TiposNTA();
    for (int i = 0; i < tipos.size(); ++i)
        if (tipos[i].left(2) == codigo)
            return i;
    return -1;
}

const QStringList &RegioesOperacao()
{
    static const QStringList regioes = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                        QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6"),
                                        QStringLiteral("7"), QStringLiteral("8")};
    return regioes;
}

QDate MesInicioProjecoes(const QString &texto)
{
    // "03/2024" becomes "01/03/2024" and gives 1 March; "13/2024" or a bare "/" gives an invalid
    // date, which ChecaProjecoes refuses.
    return QDate::fromString(QStringLiteral("01/") + texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

TFalhaProjecao ChecaProjecoes(const QString &tipoNTA, const QString &mesInicio)
{
    // The type is tested first, so when both entries are wrong only the type is reported and gets
    // the focus.
    if (IndiceTipoNTA(tipoNTA) < 0)
        return {TFalhaProjecao::TipoNTA,
                QStringLiteral("Indicar o tipo de NTA para o ramo de seguros selecionado.")};
    if (!MesInicioProjecoes(mesInicio).isValid())
        return {TFalhaProjecao::MesInicio,
                QStringLiteral("Informar um valor válido para o mês de início das projeções, para o ramo de "
                               "seguros selecionado.")};
    return {};
}

bool LinhaTemProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha)
{
    // Selecting the constant 1 makes the answer depend on a row existing, not on its amount, so a
    // row holding zero still counts as a value.
    return conexao
        .scalar(QStringLiteral("SELECT 1 FROM ValoresSinPremProjetados") + QLatin1String(FiltroLinhaProjecao) +
                    QStringLiteral(" LIMIT 1"),
                ChaveLinhaProjecao(linha))
        .isValid();
}

bool GravaInicioProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha, const QString &tipoNTA,
                          QDate inicio)
{
    vek::sql::Transaction t(conexao);
    const QString filtro = QLatin1String(FiltroLinhaProjecao);
    vek::sql::Params p = ChaveLinhaProjecao(linha);
    const bool temValores = LinhaTemProjecoes(conexao, linha);
    if (!temValores) {
        // Uses the key parameters alone; NTA and INICIO are appended only in the other branch,
        // whose statements name them.
        conexao.execute(QStringLiteral("DELETE FROM SinPremProjetadosDataInicio") + filtro, p);
    } else {
        p.append({QStringLiteral("NTA"), tipoNTA});
        p.append({QStringLiteral("INICIO"), inicio});
        // Zero updated rows is taken to mean that the line has no start row yet, so the same
        // parameters then serve the insert.
        if (conexao.execute(QStringLiteral("UPDATE SinPremProjetadosDataInicio SET sppTipoNTA = :NTA, "
                                           "sppDataInicio = :INICIO") +
                                filtro,
                            p) == 0)
            conexao.execute(QStringLiteral("INSERT INTO SinPremProjetadosDataInicio (entCodigo, mrfMesAno, graCodigo, "
                                           "ramCodigo, sppTipoNTA, sppDataInicio) VALUES (:ENTCODIGO, :MRFMESANO, "
                                           ":GRACODIGO, :RAMCODIGO, :NTA, :INICIO)"),
                            p);
    }
    t.commit();
    return temValores;
}

TGravacaoProjecao GravaProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha, bool editado,
                                 const QString &tipoNTA, const QString &mesInicio,
                                 const std::function<void()> &salvaGrades)
{
    TGravacaoProjecao r;
    // Nothing edited returns with no failure and Gravou false, so the caller can tell this from a
    // save that ran.
    if (!editado)
        return r;
    r.Falha = ChecaProjecoes(tipoNTA, mesInicio);
    if (r.Falha.Falhou())
        return r;
    // The grid values and the start row share this transaction, so an exception in the second also
    // undoes the first.
    vek::sql::Transaction t(conexao);
    if (salvaGrades)
        salvaGrades();
    // Must follow salvaGrades: if the grids have just removed the line's last value, the start row
    // is deleted here and InicioMantido comes back false.
    r.InicioMantido = GravaInicioProjecoes(conexao, linha, tipoNTA, MesInicioProjecoes(mesInicio));
    t.commit();
    r.Gravou = true;
    return r;
}

TInicioProjecao LeInicioProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha)
{
    TInicioProjecao r;
    if (!LinhaTemProjecoes(conexao, linha))
        return r;
    // Set even when no start row exists; the type is then empty and the date invalid.
    r.Lido = true;
    const auto p = ChaveLinhaProjecao(linha);
    const QString filtro = QLatin1String(FiltroLinhaProjecao);
    r.TipoNTA = conexao.scalar(QStringLiteral("SELECT sppTipoNTA FROM SinPremProjetadosDataInicio") + filtro, p)
                    .toString();
    r.Inicio = vek::sql::toDate(
        conexao.scalar(QStringLiteral("SELECT sppDataInicio FROM SinPremProjetadosDataInicio") + filtro, p));
    return r;
}

void ApagaProjecoes(vek::sql::Connection &conexao, const TLinhaProjecao &linha)
{
    // Both deletes succeed or fail together, so no start row is left behind without values.
    vek::sql::Transaction t(conexao);
    const QString filtro = QLatin1String(FiltroLinhaProjecao);
    const auto p = ChaveLinhaProjecao(linha);
    conexao.execute(QStringLiteral("DELETE FROM ValoresSinPremProjetados") + filtro, p);
    conexao.execute(QStringLiteral("DELETE FROM SinPremProjetadosDataInicio") + filtro, p);
    t.commit();
}

QString AvisoInicioAnterior(QDate inicio, QDate referencia)
{
    // A start equal to the reference gives no warning: for a reference of 01/03/2024, only
    // 01/02/2024 or earlier does. An invalid date on either side gives none.
    if (inicio.isValid() && referencia.isValid() && inicio < referencia)
        return QStringLiteral("Atenção: o mês de início das projeções é anterior ao mês de referência do VEK.");
    return {};
}

QString SqlGruposProjecoes()
{
    return QStringLiteral("SELECT G.graCodigo, G.graNome FROM GruposRamos G WHERE EXISTS "
                          "(SELECT * FROM RamosSeguros S WHERE S.graCodigo = G.graCodigo) ORDER BY G.graNome");
}

QString SqlRamosProjecoes()
{
    // The month enters the condition as a placeholder, so the same text serves any reference month
    // once it is bound.
    return QStringLiteral("SELECT ramCodigo, ramNome FROM RamosSeguros WHERE graCodigo = :graCodigo AND ")
           + CondicaoVigente(TCatalogoVigencia::Ramos, QString(), QStringLiteral(":mrfMesAno"))
           + QStringLiteral(" ORDER BY ramCodigo");
}

QString AvisoInicioNaoGravado(const TLinhaProjecao &linha, const QString &falha)
{
    // The four texts are replaced in a single pass, so a "%1" inside the failure message would not
    // be taken for a marker.
    return QStringLiteral("Os valores projetados do ramo %1 do grupo %2 em %3 foram gravados, mas o tipo de NTA ou o "
                          "mês de início das projeções não foi gravado:\n\n%4")
        .arg(linha.Ramo, linha.Grupo, linha.Mes.toString(QStringLiteral("MM/yyyy")), falha);
}
