#include "validation/ProcessaValidacao.h"

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

TdmProcessaValidacao *dmProcessaValidacao = nullptr;

TdmProcessaValidacao &ModuloValidacao()
{
    if (!dmProcessaValidacao)
        throw EVek(QStringLiteral("O módulo de validação não foi criado."));
    return *dmProcessaValidacao;
}

const QString EmpresasPlanosBloqueados = QStringLiteral("10065,10235");

QString QuadrosParaSql(const QStringList &quadros)
{
    QStringList ids;
    for (const QString &q : quadros) {
        bool ok = false;
        const qint64 id = q.trimmed().toLongLong(&ok);
        if (!ok)
            throw EVekError(QStringLiteral("Quadro inválido na lista de quadros: \"%1\".").arg(q));
        ids << QString::number(id);
    }
    return ids.isEmpty() ? QStringLiteral("NULL") : ids.join(QLatin1Char(','));
}

TdmProcessaValidacao::TdmProcessaValidacao(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("dmProcessaValidacao"));
    dmProcessaValidacao = this;
}

TdmProcessaValidacao::~TdmProcessaValidacao()
{
    if (dmProcessaValidacao == this)
        dmProcessaValidacao = nullptr;
}

vek::sql::Connection *TdmProcessaValidacao::Conexao() const
{
    vek::sql::Connection *c = conexao_ ? conexao_ : ConexaoBase;
    if (!c)
        throw EVek(QStringLiteral("O banco de dados não está aberto."));
    return c;
}

int TdmProcessaValidacao::BuscaMercado(const QString &Entidade, quint8 &Operacoes, QDate MesAno, bool &PrevidenciaBloq,
                                       bool &PlanosBloqueados, bool &NaoLucrativo)
{
    vek::sql::Connection &db = *Conexao();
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
    Operacoes = 0;
    PrevidenciaBloq = false;
    PlanosBloqueados = false;
    NaoLucrativo = false;
    if (q.next()) {
        auto flag = [&q](const char *coluna) { return vek::sql::toBool(q.value(QString::fromLatin1(coluna))); };
        if (flag("pdeOperPrevidencia") || flag("pdeOperPrevidenciaBloq"))
            Operacoes |= 2;
        if (flag("pdeOperSeguros"))
            Operacoes |= 1;
        if (flag("pdeopervida"))
            Operacoes |= 8;
        PrevidenciaBloq = flag("pdeOperPrevidenciaBloq");
        PlanosBloqueados = EmpresasPlanosBloqueados.contains(Entidade.left(5));
        NaoLucrativo = vek::sql::toText(q.value(QStringLiteral("entFinsLucrativos"))) != QLatin1String("S");
    }
    if (mercado == 1)
        Operacoes |= 2;
    q.close();
    return mercado;
}

void TdmProcessaValidacao::CarregaQuadrosVigentes(int Mercado, quint8 Operacoes, QDate MesAno, bool NaoLucrativo,
                                                  QStringList &Lista)
{
    QString sql;
    if (Mercado == 2) {
        // An insurer that also runs pension gets the pension market's quadros
        // that are not chart-of-accounts quadros.
        sql = QStringLiteral("SELECT DISTINCT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q "
                             "INNER JOIN QuadrosMercado AS QM ON Q.QUAID = QM.QUAID WHERE ((QM.MERCODIGO = 2)");
        if (Operacoes & 2)
            sql += QStringLiteral(" OR (Q.QUAPLANOCONTAS = :PARFALSE AND (QM.MERCODIGO = 1))");
        sql += QStringLiteral(")");
    } else {
        sql = QStringLiteral("SELECT Q.QUAID, Q.QUAORDEM FROM Quadros AS Q "
                             "INNER JOIN QuadrosMercado AS QM ON Q.QUAID = QM.QUAID WHERE (QM.MERCODIGO = :MERCODIGO)");
    }
    sql += QStringLiteral(" AND QM.QUAINICIOVIGENCIA <= :MRFMESANO AND QM.QUAFIMVIGENCIA >= :MRFMESANO"
                          " ORDER BY Q.QUAORDEM");
    vek::sql::Query q(*Conexao(), sql);
    DefineParametro(q, QStringLiteral("MERCODIGO"), Mercado, vek::FieldType::Integer);
    DefineParametro(q, QStringLiteral("MRFMESANO"), MesAno, vek::FieldType::Date);
    DefineParametro(q, QStringLiteral("PARTRUE"), true, vek::FieldType::Boolean);
    DefineParametro(q, QStringLiteral("PARFALSE"), false, vek::FieldType::Boolean);
    q.exec();
    Lista.clear();
    while (q.next()) {
        const qint64 id = vek::sql::toInt(q.value(0));
        // 358 is the pension form of a quadro that an insurer with pension
        // reports in its insurance form; the current reference's flags decide.
        if (Mercado == 2 && (OperacoesEmpresa & 2) && id == 358)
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

void TdmProcessaValidacao::DefineParametrosPadrao(const QString &Entidade, TParametros *Parametros, QDate MesAno)
{
    TParametros &p = Parametros ? *Parametros : ParametrosExecucao;
    p.Limpa();
    quint8 operacoes = 0;
    bool previdenciaBloq = false, naoLucrativo = false;
    BuscaMercado(Entidade, operacoes, MesAno, previdenciaBloq, EmpresaComPlanosBloqueados, naoLucrativo);

    for (const char *nome : {"entCodigo", "ENTCODIGOCIRCULANTEANTERIOR", "entCodigo_x1"})
        p.Define(QString::fromLatin1(nome), Entidade);
    for (const char *nome : {"mrfMesAno", "mrfMesAnoLRAtivoLiquido", "mrfMesAnoLRTrimAnterior"})
        p.Define(QString::fromLatin1(nome), MesAno);
    p.Define(QStringLiteral("MRFMESANOCIRCULANTEANTERIOR"),
             MesAno.isValid() ? QVariant(QDate(MesAno.year() - 1, 12, MesAno.day())) : QVariant());
    p.Define(QStringLiteral("valSituPlano"), QStringLiteral("N"));
    p.Define(QStringLiteral("permiteBloq"), previdenciaBloq ? QVariant(QStringLiteral("B")) : QVariant());
    p.Define(QStringLiteral("permiteBloqBV"), EmpresaComPlanosBloqueados ? QVariant(QStringLiteral("B")) : QVariant());
    p.Define(QStringLiteral("TRUE"), true);
    p.Define(QStringLiteral("FALSE"), false);
    // Retained premiums: in February, May, August and November the twelve
    // months that end two months before; otherwise the month itself.
    QDate minimo = MesAno, maximo = MesAno;
    if (MesAno.isValid() && MesAno.month() % 3 == 2) {
        maximo = MesAno.addMonths(-2);
        minimo = maximo.addMonths(-11);
    }
    p.Define(QStringLiteral("mrfMesAnoMinPremioRetido"), minimo);
    p.Define(QStringLiteral("mrfMesAnoMaxPremioRetido"), maximo);
    p.Define(QStringLiteral("entcodigoLRTrimAnterior"), CodigoEmpresaAtual);

    CamposVigentes.Limpa();
    vek::sql::Query vigentes(*Conexao(), QStringLiteral("SELECT B.CMPID, B.TABNOME, B.CMPNOME "
                                                        "FROM BIB_DEFCAMPOS B, VIGENCIACAMPOS V "
                                                        "WHERE B.CMPREQVG = :CMPREQVG "
                                                        "AND V.VGCINICIOVIGENCIA <= :MRFMESANO "
                                                        "AND :MRFMESANO <= V.VGCFIMVIGENCIA "
                                                        "AND B.CMPID = V.CMPID"));
    CamposVigentes.Carrega(vigentes, MesAno);
    CarregaCamposObrigInterface(MesAno);
}

void TdmProcessaValidacao::CarregaCamposObrigInterface(QDate MesAno)
{
    // Fields marked 2 that do not depend on periods, and those that do, are
    // valid in the month and whose name no other catalogue row uses.
    vek::sql::Query q(*Conexao(),
                      QStringLiteral("SELECT F.CMPID, F.CMPNOME, F.CMPTITULO, F.QUAID FROM BIB_DEFCAMPOS F "
                                     "WHERE F.CMPREQVG = :CMPREQVGFALSE AND F.CMPOBRIGATORIO = 2 "
                                     "UNION "
                                     "SELECT F.CMPID, F.CMPNOME, F.CMPTITULO, F.QUAID FROM "
                                     "(SELECT B.CMPID, B.CMPNOME, B.CMPTITULO, B.QUAID, B.CMPREQVG, B.CMPOBRIGATORIO, "
                                     "(SELECT COUNT(X.CMPNOME) FROM BIB_DEFCAMPOS X WHERE X.CMPNOME = B.CMPNOME) AS TOTAL "
                                     "FROM BIB_DEFCAMPOS B INNER JOIN VIGENCIACAMPOS V ON B.CMPID = V.CMPID "
                                     "WHERE V.VGCINICIOVIGENCIA <= :MRFMESANO AND :MRFMESANO <= V.VGCFIMVIGENCIA) F "
                                     "WHERE F.CMPREQVG = :CMPREQVGTRUE AND F.CMPOBRIGATORIO = 2 AND F.TOTAL = 1 "
                                     "ORDER BY 1"));
    DefineParametro(q, QStringLiteral("CMPREQVGFALSE"), false, vek::FieldType::Boolean);
    DefineParametro(q, QStringLiteral("CMPREQVGTRUE"), true, vek::FieldType::Boolean);
    DefineParametro(q, QStringLiteral("MRFMESANO"), MesAno, vek::FieldType::Date);
    q.exec();
    CamposObrigInterface.Limpa();
    while (q.next())
        CamposObrigInterface.Adiciona(vek::sql::toText(q.value(1)), int(vek::sql::toInt(q.value(3))),
                                      vek::sql::toText(q.value(2)));
    q.close();
}

void TdmProcessaValidacao::CamposObrigatoriosInterface(vek::data::DataSet &Dados, int QuaId)
{
    if (Dados.isEditing())
        return;
    const QString quadro = QString::number(QuaId);
    for (vek::data::Field *f : Dados.fields()) {
        QString titulo;
        if (CamposObrigInterface.Localiza(f->fieldName(), quadro, &titulo)) {
            f->setDisplayLabel(titulo);
            f->setRequired(true);
        }
    }
}

void TdmProcessaValidacao::LimpaCamposObrigatoriosInterface(vek::data::DataSet &Dados)
{
    if (Dados.isEditing())
        return;
    for (vek::data::Field *f : Dados.fields()) {
        f->setDisplayLabel(QString());
        f->setRequired(false);
    }
}
