// Required-field rules (kind O) and the invalid-date check of the validation run.
#include "frame/Global.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Query.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "validation/ProcessaValidacao.h"

#include <QHash>
#include <QSqlRecord>

namespace regrasobrigatorias_detail {

// A required-field statement never names more fields than this.
constexpr int CamposPorComando = 64;

// Indexes the fields by Id so that ValidaRegraO can go from a result column back to its field.
// When an Id occurs twice, the later entry replaces the earlier one.
QHash<QString, TCampoRegraO> porId(const TListaCamposRegraO &lista)
{
    QHash<QString, TCampoRegraO> h;
    for (const TCampoRegraO &c : lista)
        h.insert(c.Id, c);
    return h;
}

// Where a required-field finding is: the quadro its field belongs to, by
// number and name ("Em Quadro 2 - Prêmio Ganho"); the rule's own place when
// the quadro has neither.
QString LocalDoCampo(const QString &numero, const QString &nome, const QString &localRegra)
{
    // With neither number nor name the rule's own place is used, and if that is empty too the
    // result is an empty string without a dangling "Em ".
    if (numero.isEmpty() && nome.isEmpty())
        return localRegra.isEmpty() ? QString() : QStringLiteral("Em ") + localRegra;
    if (numero.isEmpty())
        return QStringLiteral("Em ") + nome;
    // The name is optional here: number "2" without a name gives "Em Quadro 2".
    return QStringLiteral("Em Quadro ") + numero + (nome.isEmpty() ? QString() : QStringLiteral(" - ") + nome);
}

// The ADO type code of a date column (DATE, DATETIME).
constexpr int TipoData = 7;

// A company table of a month or quarter, with its date columns and whether it
// has the company, quarter and month columns.
struct TTabelaDatas {
    QString Nome;
    bool Trimestral = false, Mensal = false;
    QStringList Datas{};
    bool TemEmpresa = false, TemTrimestre = false, TemMes = false;
};

// The catalogue's monthly and quarterly tables in its order, their columns
// read in one statement (each in the table's order).
QList<TTabelaDatas> TabelasComDatas(vek::sql::Connection &db)
{
    // The LEFT JOIN keeps a catalogued table that has no columns to show as one row with a null
    // column name. The sort by T.rowid keeps the rows of one table adjacent, which the grouping
    // below relies on.
    vek::sql::Statement q(db, QStringLiteral("SELECT T.tabNome, T.tabTrimestral, T.tabMensal, C.name, C.type "
                                             "FROM bib_Tabelas T LEFT JOIN pragma_table_info(T.tabNome) C "
                                             "WHERE T.tabFixa = 0 AND (T.tabMensal <> 0 OR T.tabTrimestral <> 0) "
                                             "ORDER BY T.rowid, C.cid"));
    QList<TTabelaDatas> r;
    while (q.next()) {
        const QString tabela = q.text(0);
        // A new entry starts when the name differs from the last one, so a table whose rows were
        // not adjacent would be split into several entries.
        if (r.isEmpty() || tabela != r.last().Nome)
            r.append(TTabelaDatas{tabela, vek::sql::toBool(q.value(1)), vek::sql::toBool(q.value(2))});
        // The entry itself stays in the list, with no dates and TemEmpresa false, which makes
        // ValidaDatasTabelas pass over it.
        if (vek::sql::isNull(q.value(3)))
            continue; // a table the database lacks
        TTabelaDatas &t = r.last();
        const QString coluna = q.text(3);
        if (vek::sql::adoTypeCode(q.text(4)) == TipoData)
            t.Datas << coluna;
        // There is one row per column, so each flag is or-ed with its former value; a plain
        // assignment would let the next column erase a match.
        t.TemEmpresa = t.TemEmpresa || coluna.compare(QLatin1String("entCodigo"), Qt::CaseInsensitive) == 0;
        t.TemTrimestre = t.TemTrimestre || coluna.compare(QLatin1String("dtrTrimestre"), Qt::CaseInsensitive) == 0;
        t.TemMes = t.TemMes || coluna.compare(QLatin1String("mrfMesAno"), Qt::CaseInsensitive) == 0;
    }
    return r;
}

} // namespace regrasobrigatorias_detail

// Runs the rules in the order given. Cancelado is looked at before each rule, so a cancellation
// seen here leaves the remaining rules without a progress step or findings.
void TdmProcessaValidacao::ProcessaRegrasO(const std::vector<TRegraValidacao> &regras, const QStringList &Quadros,
                                           const QStringList &Vigentes)
{
    for (const TRegraValidacao &r : regras) {
        if (Cancelado)
            return;
        Passo(QLatin1Char('O'), r.RegId);
        // ValidaRegraO takes Vigentes before Quadros, the reverse of this method. Both are
        // QStringList, so swapping them would still compile. The lambda holds references to r and
        // the lists and must run before this iteration ends.
        ExecutaProtegido(QLatin1Char('O'), r.RegId, [&] { ValidaRegraO(r, Vigentes, Quadros); });
    }
}

// Splits the fields of a table into those that must be filled and those that must be empty in the
// current month. A field that requires validity, is in validity and is not mandatory goes into
// neither list, since both filled and empty are then acceptable.
void TdmProcessaValidacao::ListaCamposObrigatorios(const QString &Tabela, const QStringList &Quadros,
                                                   const QStringList &Vigentes, TListaCamposRegraO &Obrigatorios,
                                                   TListaCamposRegraO &ForaVigencia)
{
    QString sql = QStringLiteral("SELECT C.CMPID, C.CMPNOME, C.CMPOBRIGATORIO, C.CMPREQVG, C.CMPTITULO, C.QUAID, "
                                 "Q.QUANUM, Q.QUAORDEM FROM BIB_DEFCAMPOS C INNER JOIN QUADROS Q ON C.QUAID = Q.QUAID "
                                 "WHERE C.TABNOME = :TABNOME");
    // An empty Quadros means no restriction to chosen quadros; the restriction to Vigentes below
    // applies in either case.
    if (!Quadros.isEmpty())
        sql += QStringLiteral(" AND C.QUAID IN (%1)").arg(QuadrosParaSql(Quadros));
    // The MESESEXCECAO condition drops the fields of a quadro in its excepted months altogether,
    // so they are neither demanded nor reported as out of validity.
    sql += QStringLiteral(" AND (C.QUAID IN (%1) OR C.QUAID IS NULL)"
                          " AND (C.CMPREQVG <> 0 OR C.CMPOBRIGATORIO > 0)"
                          " AND :MES NOT IN (SELECT X.MEXMESNAOVALIDO FROM MESESEXCECAO X WHERE X.QUAID = C.QUAID)"
                          " ORDER BY Q.QUAORDEM, C.CMPID")
               .arg(QuadrosParaSql(Vigentes));
    vek::sql::Query q(*Conexao(), sql);
    q.bind(QStringLiteral("TABNOME"), Tabela.toUpper(), vek::FieldType::String);
    // Only the month number is compared, so an exception holds for that month in every year.
    q.bind(QStringLiteral("MES"), MesAnoAtual.month(), vek::FieldType::Integer);
    q.exec();
    Obrigatorios.clear();
    ForaVigencia.clear();
    while (q.next()) {
        // The values follow the order of the struct's members, not that of the SELECT: title (4)
        // and quadro number (6) come before quadro id (5). A change to the SELECT list must be
        // carried over to these indexes.
        const TCampoRegraO campo{vek::sql::toText(q.value(0)), vek::sql::toText(q.value(1)).toUpper(),
                                 vek::sql::toText(q.value(4)), vek::sql::toText(q.value(6)),
                                 int(vek::sql::toInt(q.value(5)))};
        const bool requerVigencia = vek::sql::toBool(q.value(3));
        const bool vigente = CamposVigentes.Contem(campo.Id);
        // For example, CMPOBRIGATORIO 1 with CMPREQVG 0 is required whatever the validity; 1 with
        // CMPREQVG 1 is required only while CamposVigentes contains the field, and otherwise must
        // be empty.
        if (vek::sql::toInt(q.value(2)) > 0 && (!requerVigencia || vigente))
            Obrigatorios << campo;
        else if (requerVigencia && !vigente)
            ForaVigencia << campo;
    }
}

// Fills the template Sql with the fields of the table and puts one command per block of fields
// into Saida. The two field lists are outputs as well: the caller needs them to interpret the
// columns. Returns false, with Saida empty, when there is no field to test.
bool TdmProcessaValidacao::MontaSqlObrigatorios(const QString &Sql, QStringList &Saida, TListaCamposRegraO &Obrigatorios,
                                                TListaCamposRegraO &ForaVigencia, const QStringList &Quadros,
                                                const QStringList &Vigentes, bool SuperNormal,
                                                const QString &Tabela)
{
    const QString tabela = Tabela.toUpper();
    Saida.clear();
    ListaCamposObrigatorios(tabela, Quadros, Vigentes, Obrigatorios, ForaVigencia);
    // Out-of-validity fields first, then the required ones.
    QList<QPair<TCampoRegraO, bool>> campos; // field, out of validity
    for (const TCampoRegraO &c : ForaVigencia)
        campos.append({c, true});
    for (const TCampoRegraO &c : Obrigatorios)
        campos.append({c, false});
    if (campos.isEmpty())
        return false;

    // Blocks of 64 fields: 130 fields give three commands of 64, 64 and 2, and a block may mix
    // fields of both kinds.
    for (qsizetype inicio = 0; inicio < campos.size(); inicio += regrasobrigatorias_detail::CamposPorComando) {
        QStringList projecao, super, condicoes;
        for (const auto &[c, fora] : campos.mid(inicio, regrasobrigatorias_detail::CamposPorComando)) {
            // The condition describes the failure, not the correct state: a field out of validity
            // fails when it has a value, a required one when it has none. The closing parenthesis
            // belongs to the one opened in condicoes.
            const QString teste = fora ? QStringLiteral(" IS NOT NULL)") : QStringLiteral(" IS NULL)");
            if (SuperNormal) {
                projecao << QStringLiteral("ID") + c.Id;
                // Here a field is a row with its CMPID, not a column, so the sum turns it into a
                // column ID<id>. SUM skips NULL and yields NULL when nothing else is left, so the
                // test sees a missing value, while a stored 0 counts as filled.
                super << QStringLiteral("SUM(IIF(%1.CMPID=%2, %1.vdrValor, NULL)) AS ID%2").arg(vek::sql::identifierLiteral(tabela), c.Id);
                condicoes << QStringLiteral("(ID") + c.Id + teste;
            } else {
                // The alias ID<id> carries the field's id to ValidaRegraO, which cuts it out of
                // the column name again. The template has to call the table T.
                projecao << QStringLiteral("T.%1 AS ID%2").arg(vek::sql::identifierLiteral(c.Nome), c.Id);
                condicoes << QStringLiteral("(T.") + vek::sql::identifierLiteral(c.Nome) + teste;
            }
        }
        QString comando = Sql;
        comando.replace(QLatin1String("^PROJECAO^"), projecao.join(QLatin1Char(',')));
        if (SuperNormal)
            comando.replace(QLatin1String("^PROJECAOSUPER^"), super.join(QLatin1Char(',')));
        // The outer parentheses keep the OR chain together beside other conditions of the
        // template. A row comes back as soon as one field of the block fails, so the reader must
        // test each column again.
        comando.replace(QLatin1String("^RESTRICOES^"), QLatin1Char('(') + condicoes.join(QLatin1String(" OR ")) + QLatin1Char(')'));
        Saida << comando;
    }
    return true;
}

// Runs each command and reads its columns by position: keys from 0 to k - 1, details from k to c -
// 1, tested fields from c on. NumCamposPivot therefore includes the keys: with k = 2 and c = 3,
// columns 0 and 1 are keys, 2 is a detail and 3 is the first field.
void TdmProcessaValidacao::ValidaRegraO(const TRegraValidacao &Regra, const QStringList &Vigentes,
                                        const QStringList &Quadros)
{
    QStringList comandos;
    TListaCamposRegraO obrigatorios, foraVigencia;
    if (!MontaSqlObrigatorios(QString::fromUtf8(Regra.SqlExp), comandos, obrigatorios, foraVigencia, Quadros, Vigentes,
                              Regra.SuperNormal, Regra.TabNome))
        return;
    const auto obrig = regrasobrigatorias_detail::porId(obrigatorios);
    const auto fora = regrasobrigatorias_detail::porId(foraVigencia);
    const int k = Regra.NumChavesPivot, c = Regra.NumCamposPivot;
    const QStringList rotulos = Regra.PivotLabel.split(QLatin1Char(';'));
    // A table's fields belong to several quadros (the maps: Quadros 2 to 13):
    // each finding names its field's own.
    QHash<int, QString> locais;
    // Looks up each quadro once per rule and keeps the text in locais. The returned reference
    // points into that hash, and a later insertion may move its entries, so use it at once and do
    // not store it.
    const auto local = [&](const TCampoRegraO &campo) -> const QString & {
        auto it = locais.find(campo.QuaId);
        if (it == locais.end()) {
            const auto [numero, nome] = NumeroENomeQuadro(*Conexao(), campo.QuaId);
            it = locais.insert(campo.QuaId, regrasobrigatorias_detail::LocalDoCampo(numero, nome, Regra.Localizacao));
        }
        return *it;
    };

    for (const QString &comando : comandos) {
        vek::sql::Query q(*Conexao(), ParametrosExecucao.SubstituiParametros(*Conexao(), comando));
        q.exec();
        const QSqlRecord rec = q.record();
        while (q.next()) {
            QStringList chaves, detalhes;
            for (int i = 0; i < k && i < rec.count(); ++i)
                chaves << vek::sql::toText(q.value(i));
            // Labels are matched by position after the keys, label 0 belonging to column k. A
            // column beyond the last label still appears, as ": value".
            for (int i = k; i < c && i < rec.count(); ++i)
                detalhes << (i - k < rotulos.size() ? rotulos.at(i - k) : QString()) + QStringLiteral(": ")
                                + vek::sql::toText(q.value(i));
            const QString pivotLinha = chaves.join(QLatin1Char('-'));
            for (int i = c; i < rec.count(); ++i) {
                // Removes the "ID" prefix set by MontaSqlObrigatorios: "ID993" becomes "993", the
                // key of both hashes.
                const QString id = rec.fieldName(i).mid(2);
                const bool vazio = q.value(i).isNull();
                const TCampoRegraO *campo = nullptr;
                QString tipoErro;
                // The row may have been selected because of another field, so each column is
                // judged on its own and those in order are skipped below.
                if (vazio && obrig.contains(id)) {
                    campo = &obrig.find(id).value();
                    tipoErro = QStringLiteral("Campo obrigatório não preenchido");
                } else if (!vazio && fora.contains(id)) {
                    campo = &fora.find(id).value();
                    tipoErro = QStringLiteral("Campo fora do período de vigência");
                } else {
                    continue;
                }
                const QString descricao = local(*campo) + QStringLiteral("\r\n") + detalhes.join(QStringLiteral(", "));
                // Without a row key the quadro number and field id identify the finding, such as
                // "2-993". Two empty keys still join to "-", which is not empty and is used as it
                // stands.
                const QVariant pivot = pivotLinha.isEmpty() ? campo->QuaNum + QLatin1Char('-') + id : pivotLinha;
                AdicionaErroCampo(*listas_.ErrosCampos, Regra.RegId, pivot,
                                  TDadosCampo{id, campo->Titulo, descricao, tipoErro});
            }
        }
    }
}

// Looks for dates before 1753 in the company's rows of each table, and both records the findings
// and raises DataInvalidaEncontrada. The flag is only ever set here, not cleared.
void TdmProcessaValidacao::ValidaDatasTabelas(const QString &Entidade, int Trimestre, int RegId, QDate MesAno,
                                              const QString &Aviso)
{
    using namespace regrasobrigatorias_detail;
    vek::sql::Connection &db = *Conexao();
    // One parameter set serves all the tables, although a statement names the quarter or the month
    // only when the conditions below add them.
    const vek::sql::Params parametros{{QStringLiteral("entCodigo"), Entidade},
                                      {QStringLiteral("Trimestre"), Trimestre},
                                      {QStringLiteral("mrfMesAno"), MesAno}};
    for (const TTabelaDatas &t : TabelasComDatas(db)) {
        // A table of no company (the list of months) holds none of its data.
        if (t.Datas.isEmpty() || !t.TemEmpresa)
            continue;
        const QString &tabela = t.Nome;
        QString sql = QStringLiteral("SELECT * FROM %1 WHERE entCodigo = :entCodigo").arg(vek::sql::identifierLiteral(tabela));
        // Both the catalogue flag and the actual column are needed. A table marked quarterly
        // without dtrTrimestre is not filtered by quarter, since naming the column would make the
        // statement fail.
        if (t.Trimestral && t.TemTrimestre)
            sql += QStringLiteral(" AND dtrTrimestre = :Trimestre");
        if (t.Mensal && t.TemMes)
            sql += QStringLiteral(" AND mrfMesAno = :mrfMesAno");
        vek::sql::Statement linhas(db, sql, parametros);
        // The indexes are resolved once per table and stay parallel to t.Datas, so position k
        // gives both the column's value and its name.
        QList<int> indices;
        for (const QString &coluna : t.Datas)
            indices << linhas.fieldIndex(coluna);
        while (linhas.next()) {
            for (qsizetype k = 0; k < indices.size(); ++k) {
                const QString &coluna = t.Datas[k];
                const QDate d = vek::sql::toDate(linhas.value(indices[k]));
                // A value that gives no valid date is passed over, not reported. A date of
                // 31/12/1752 is a finding, 01/01/1753 is not.
                if (!d.isValid() || d.year() >= 1753)
                    continue;
                DataInvalidaEncontrada = true;
                // The catalogue is queried only once a bad date is found. The LEFT JOIN keeps a
                // field without a quadro, whose message then ends after the title.
                vek::sql::Query campo(db, QStringLiteral("SELECT C.cmpID, C.cmpTitulo, C.quaID, Q.quaNum, Q.quaNome, "
                                                         "Q.quaSubNome FROM bib_DefCampos C LEFT JOIN Quadros Q "
                                                         "ON C.quaID = Q.quaID WHERE C.tabNome = :tabNome "
                                                         "AND C.cmpNome = :cmpNome"));
                campo.bind({{QStringLiteral("tabNome"), tabela}, {QStringLiteral("cmpNome"), coluna}});
                campo.exec();
                // The opening quote is closed in both branches; a column not in the catalogue
                // leaves nothing between the quotes.
                QString texto = QStringLiteral("Campo '");
                if (campo.next()) {
                    texto += vek::sql::toText(campo.value(1)) + QLatin1Char('\'');
                    if (!campo.value(2).isNull()) {
                        texto += QStringLiteral(" do quadro ");
                        if (!campo.value(3).isNull())
                            texto += vek::sql::toText(campo.value(3)) + QLatin1Char(' ');
                        texto += vek::sql::toText(campo.value(4));
                        if (!campo.value(5).isNull())
                            texto += QStringLiteral(" - ") + vek::sql::toText(campo.value(5));
                    }
                } else {
                    texto += QLatin1Char('\'');
                }
                texto += QStringLiteral(" está preenchido com data inválida. Este erro deve ser corrigido antes da "
                                        "geração de disquete.");
                // This runs once per offending value, so the same column in three rows is passed
                // on three times.
                AdicionaAchadoCampo(listas_, RegId, Aviso, RegId,
                                    TDadosCampo{QVariant(), QStringLiteral("(Regra %1)").arg(RegId), texto,
                                                QStringLiteral("Informação incorreta")});
            }
        }
    }
}
