/*
 * Turns the description of a value grid into SQL text and sets a grid to work on it.
 * ConfiguraGradeCatalogo has SqlGradeCatalogo write the select, delete and insert, wraps each in a
 * data set on ConexaoBase and hands them to the grid, so that connection must exist before the
 * call. Values reach the statements as named parameters, while table names, column names and extra
 * conditions go into the text as they stand. CabecalhoColunas is independent of this and only
 * builds the row of titles.
 */
#include "frame/GradeCatalogo.h"

#include "frame/FormVEK.h"
#include "frame/Global.h"
#include "frame/KERVODBCtrlGrid.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Connection.h"

#include <QHBoxLayout>
#include <QLabel>

TSqlGradeCatalogo SqlGradeCatalogo(const TGradeCatalogo &g)
{
    // One pass over the keys fills four lists, so the select, delete and insert name the same
    // columns and parameters: the key ramCodigo gives "V.ramCodigo = :ramCodigo", "ramCodigo =
    // :ramCodigo", "ramCodigo" and ":ramCodigo".
    QStringList juncao, exclui, colunas, valores;
    for (const QString &c : g.Chaves) {
        juncao << QStringLiteral("V.%1 = :%1").arg(c);
        exclui << QStringLiteral("%1 = :%1").arg(c);
        colunas << c;
        valores << QLatin1Char(':') + c;
    }
    const bool comValores = !g.Tabela.isEmpty();
    TSqlGradeCatalogo r;
    // Carries its own trailing comma, so that left empty it drops out of the select list without a
    // trace.
    QString colunasValor;
    if (comValores)
        colunasValor = g.Valor2.isEmpty() ? QStringLiteral("V.%1, ").arg(g.Valor)
                                          : QStringLiteral("V.%1, V.%2, ").arg(g.Valor, g.Valor2);
    r.Fonte = QStringLiteral("SELECT B.cmpID, B.cmpNome, B.cmpTitulo, %1VC.cmpNumero, %2 AS cmpFormatacao, "
                             "B.cmpHelpText, B.cmpObrigatorio, B.cmpCasasDecimais")
                  .arg(colunasValor, g.FormatoZero ? QStringLiteral("0") : QStringLiteral("B.cmpFormatacao"));
    if (g.Comum)
        r.Fonte += QStringLiteral(", B.cmpComum");
    // Counted per field by a correlated subquery, so an excluded field still comes back as a row,
    // with a count above 0.
    if (g.ContaExcluidos) {
        QStringList excluidos{QStringLiteral("X.cmpID = B.cmpID")};
        for (const QString &c : g.ChavesExcluidos)
            excluidos << QStringLiteral("X.%1 = :%1").arg(c);
        r.Fonte += QStringLiteral(", (SELECT COUNT(*) FROM %1 X WHERE %2) AS CampoExcluido")
                       .arg(g.TabelaExcluidos, excluidos.join(QStringLiteral(" AND ")));
    }
    const QString campos = QStringLiteral(" FROM VigenciaCampos VC INNER JOIN bib_DefCampos B ON B.cmpID = VC.cmpID");
    r.Fonte += campos;
    // The keys and CondicaoValores belong to the ON part. In the WHERE they would drop each field
    // without a matching stored row; here such a field stays, with a null value.
    if (comValores) {
        r.Fonte += QStringLiteral(" LEFT JOIN %1 V ON V.cmpID = B.cmpID").arg(g.Tabela);
        if (!juncao.isEmpty())
            r.Fonte += QStringLiteral(" AND ") + juncao.join(QStringLiteral(" AND "));
        if (!g.CondicaoValores.isEmpty())
            r.Fonte += QStringLiteral(" AND ") + g.CondicaoValores;
    }
    QString onde = g.TabelaCampos.isEmpty() ? QStringLiteral(" WHERE B.quaID = :quaID AND ")
                                            : QStringLiteral(" WHERE B.tabNome = '%1' AND ").arg(g.TabelaCampos);
    onde += CondicaoCampoVigente(QStringLiteral("VC"), QStringLiteral(":mrfMesAno"));
    if (g.Grupamento >= 0)
        onde += QStringLiteral(" AND B.cmpGrupamento = :cmpGrupamento");
    if (g.SuperNormal)
        onde += QStringLiteral(" AND B.cmpSuperNormal <> 0");
    if (g.FiltroSuperNormal)
        onde += QStringLiteral(" AND B.CMPFILTROSUPERNORMAL = :cmpFiltroSuperNormal");
    if (!g.CondicaoCampos.isEmpty())
        onde += QStringLiteral(" AND ") + g.CondicaoCampos;
    // The two tests differ only in vpcVersao: the first ties the field to its own version of the
    // quadro, the second accepts a row of whatever version.
    if (g.VersaoDoQuadro)
        onde += QStringLiteral(" AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = B.quaID "
                               "AND QM.vpcVersao = B.vpcVersao AND ")
                + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mrfMesAno"))
                + QLatin1Char(')');
    else if (g.QuadroVigente)
        onde += QStringLiteral(" AND EXISTS (SELECT * FROM QuadrosMercado QM WHERE QM.quaID = B.quaID AND ")
                + CondicaoVigente(TCatalogoVigencia::Quadros, QStringLiteral("QM"), QStringLiteral(":mrfMesAno"))
                + QLatin1Char(')');
    r.Fonte += onde + QStringLiteral(" ORDER BY VC.cmpNumero");
    // Leaves out the join to V and the ORDER BY, but keeps the parameters of the WHERE, which a
    // caller using it must still fill.
    r.Campos = campos + onde;
    // Without a value table, Exclui and Insere stay empty.
    if (!comValores)
        return r;

    exclui.prepend(QStringLiteral("cmpID = :cmpID"));
    r.Exclui = QStringLiteral("DELETE FROM %1 WHERE %2").arg(g.Tabela, exclui.join(QStringLiteral(" AND ")));
    // Both lists must grow in the same order, since the insert pairs them by position: with the
    // key mrfMesAno they give "(mrfMesAno, cmpID, vdrValor) VALUES (:mrfMesAno, :cmpID,
    // :vdrValor)".
    colunas << QStringLiteral("cmpID") << g.Valor;
    valores << QStringLiteral(":cmpID") << QLatin1Char(':') + g.Valor;
    if (!g.Valor2.isEmpty()) {
        colunas << g.Valor2;
        valores << QLatin1Char(':') + g.Valor2;
    }
    r.Insere = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                   .arg(g.Tabela, colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", ")));
    return r;
}

void ConfiguraGradeCatalogo(TFormVEK &janela, TKERVODBCtrlGridVEKTipo1 *grade, const TGradeCatalogo &g,
                            const std::function<void(QWidget *)> &depois)
{
    const TSqlGradeCatalogo sql = SqlGradeCatalogo(g);
    const QString nome = grade->objectName();
    // The data set's name is the grid's plus the suffix, so grids of one window need different
    // names to keep theirs apart.
    auto consulta = [&janela, &nome](const QString &texto, const char *sufixo) {
        auto *d = new vek::data::DataSet(*ConexaoBase, texto, &janela);
        d->setObjectName(nome + QLatin1String(sufixo));
        return d;
    };
    grade->SetKeyField(QStringLiteral("cmpID"));
    grade->SetKeyType(ktInteger);
    grade->SetLabelField(QStringLiteral("cmpTitulo"));
    grade->SetEditField(g.Valor);
    // The cast gives null for a grid of another type, which then gets no second edit field.
    if (auto *duas = qobject_cast<TKERVODBCtrlGridVEKTipo3 *>(grade))
        duas->SetEditField2(g.Valor2);
    grade->SetFormatField(QStringLiteral("cmpFormatacao"));
    grade->SetObrField(QStringLiteral("cmpObrigatorio"));
    grade->SetNumberLabel(g.Numerar);
    grade->SetParamSQLSource(consulta(sql.Fonte, "Fonte"));
    grade->SetParamSQLDelete(consulta(sql.Exclui, "Exclui"));
    grade->SetParamSQLInsert(consulta(sql.Insere, "Insere"));
    // The one parameter given a value here; quaID, the month and the other keys are left to the
    // caller.
    if (g.Grupamento >= 0)
        grade->AddParam(QStringLiteral("cmpGrupamento"), g.Grupamento, vek::FieldType::Integer);
    // Each value box names its field, for its hint, format and rules.
    grade->AfterEachLoad = [&janela, grade, depois](QWidget *controle) {
        // Runs before the registration, so an object name that depois gives the control is the one
        // registered.
        if (depois)
            depois(controle);
        // The name and title come from the source's current row, which must be the one the control
        // was loaded from.
        vek::data::DataSet *f = grade->ParamSQLSource();
        janela.RegistraCampo(controle->objectName(), QString(), f->fieldByName(QStringLiteral("cmpNome")).asString(),
                             f->fieldByName(QStringLiteral("cmpTitulo")).asString(), 0);
    };
}

namespace {

QLabel *TituloColuna(const QString &texto, QWidget *pai, Qt::Alignment alinhamento)
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(alinhamento | Qt::AlignVCenter);
    return l;
}

} // namespace

// The first title takes the stretch and pushes the others to the right, each at least 110 wide. An
// empty list still gives one blank title, as value(0) returns an empty text where at(0) would be
// out of range.
QWidget *CabecalhoColunas(QWidget *pai, const QStringList &titulos)
{
    auto *w = new QWidget(pai);
    auto *lay = new QHBoxLayout(w);
    lay->setContentsMargins(4, 2, 24, 2);
    lay->addWidget(TituloColuna(titulos.value(0), w, Qt::AlignLeft), 1);
    for (int i = 1; i < titulos.size(); ++i) {
        QLabel *l = TituloColuna(titulos.at(i), w, Qt::AlignRight);
        l->setMinimumWidth(110);
        lay->addWidget(l);
    }
    return w;
}
