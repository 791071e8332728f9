#include "validation/ProcessaValidacao.h"

#include "frame/Global.h"
#include "frame/GradeCatalogo.h"
#include "frame/QuadrosVigentes.h"
#include "frame/Vigencia.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Query.h"
#include "platform/sql/Statement.h"
#include "platform/sql/Values.h"
#include "platform/text/Format.h"
#include "platform/ui/WindowMessage.h"
#include "validation/ArredondaBase.h"

#include <QCoreApplication>

TdmProcessaValidacao *dmProcessaValidacao = nullptr;

TdmProcessaValidacao &ModuloValidacao()
{
    if (!dmProcessaValidacao)
        throw EVek(QStringLiteral("O módulo de validação não foi criado."));
    return *dmProcessaValidacao;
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

void TdmProcessaValidacao::DefineParametrosPadrao(const QString &Entidade, TParametros *Parametros, QDate MesAno)
{
    TParametros &p = Parametros ? *Parametros : ParametrosExecucao;
    p.Limpa();
    const TReferencia referencia = CarregaReferencia(*Conexao(), Entidade, MesAno, TCargaReferencia::Mercado);

    for (const char *nome : {"entCodigo", "ENTCODIGOCIRCULANTEANTERIOR", "entCodigo_x1"})
        p.Define(QString::fromLatin1(nome), Entidade);
    for (const char *nome : {"mrfMesAno", "mrfMesAnoLRAtivoLiquido", "mrfMesAnoLRTrimAnterior"})
        p.Define(QString::fromLatin1(nome), MesAno);
    p.Define(QStringLiteral("MRFMESANOCIRCULANTEANTERIOR"),
             MesAno.isValid() ? QVariant(QDate(MesAno.year() - 1, 12, MesAno.day())) : QVariant());
    p.Define(QStringLiteral("valSituPlano"), QStringLiteral("N"));
    p.Define(QStringLiteral("permiteBloq"), referencia.PrevidenciaBloqueada ? QVariant(QStringLiteral("B")) : QVariant());
    p.Define(QStringLiteral("permiteBloqBV"), referencia.PlanosBloqueados ? QVariant(QStringLiteral("B")) : QVariant());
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
                                                        "AND ")
                                                        + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":MRFMESANO"))
                                                        + QStringLiteral(" "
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
                                     "WHERE ")
                                     + CondicaoCampoVigente(QStringLiteral("V"), QStringLiteral(":MRFMESANO"))
                                     + QStringLiteral(") F "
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
        if (CamposObrigInterface.Obrigatorio(f->fieldName(), quadro, &titulo)) {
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

// --- the validation run -----------------------------------------------------------

namespace processavalidacao_detail {

QStringList separaQuadros(const QString &Quadros)
{
    QStringList lista;
    for (const QString &q : Quadros.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!q.trimmed().isEmpty())
            lista << q.trimmed();
    QuadrosParaSql(lista); // refuses anything but integers before the run changes anything
    return lista;
}

// Numbers go into ERRVALOROP1/2 as numbers: a text such as "0,00" or
// "1.234,56" is read in the process's format; anything else unreadable is null.
QVariant numeroParaGravar(const QVariant &v)
{
    if (vek::sql::isNull(v))
        return {};
    switch (v.typeId()) {
    case QMetaType::QString: {
        double d = 0;
        if (vek::text::tryReadNumber(v.toString(), &d))
            return d;
        return {};
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return {};
    default: {
        bool ok = false;
        const double d = v.toDouble(&ok);
        return ok ? QVariant(d) : QVariant();
    }
    }
}

QVariant textoOuNulo(const QVariant &v)
{
    return vek::sql::isNull(v) ? QVariant() : QVariant(v.toString());
}

QVariant inteiroOuNulo(const QVariant &v)
{
    bool ok = false;
    const qint64 i = v.toString().toLongLong(&ok);
    return ok ? QVariant(i) : QVariant();
}

} // namespace processavalidacao_detail

int TdmProcessaValidacao::ExecutaValidacao(const QString &Entidade, const QString &Quadros, QDate MesAno,
                                           TListaRegra &Erros, TListaRegra &ErrosCampos, TListaRegraW &Avisos,
                                           TListaRegraW &AvisosCampos, QStringList &Mensagens, int RegId)
{
    int Result = 1;
    const auto encerra = [this] {
        Posta(WM_VALIDACAO_FIM, 0);
        RestauraContexto();
        HandleProgresso = nullptr;
    };
    // Everything is inside: a failure of the first steps too ends with the closing step.
    try {
        vek::sql::Connection &db = *Conexao();
        const QStringList quadros = processavalidacao_detail::separaQuadros(Quadros);
        const bool todosQuadros = quadros.isEmpty();

        // The market and the valid quadros come before the switch of the reference.
        const TReferencia referencia = CarregaReferencia(db, Entidade, MesAno, TCargaReferencia::Quadros);
        const QStringList &validos = referencia.Quadros;

        Cancelado = false;
        DataInvalidaEncontrada = false;
        listas_ = TListasResultado{&Erros, &ErrosCampos, &Avisos, &AvisosCampos};
        mensagens_ = &Mensagens;

        DefineContexto(Entidade, MesAno);
        Erros.Limpa();
        ErrosCampos.Limpa();
        Avisos.Limpa();
        AvisosCampos.Limpa();

        // The actions only when every quadro is validated.
        const QStringList tipos = todosQuadros ? QStringList{QStringLiteral("D"), QStringLiteral("V"), QStringLiteral("S"),
                                                             QStringLiteral("C")}
                                               : QStringList{QStringLiteral("V"), QStringLiteral("S"), QStringLiteral("C")};
        std::vector<std::vector<TRegraValidacao>> selecionadas = SelecionaRegras(tipos, quadros, validos, RegId);
        const auto porTipo = [&](const char *tipo) {
            const qsizetype k = tipos.indexOf(QLatin1String(tipo));
            return k < 0 ? std::vector<TRegraValidacao>() : std::move(selecionadas[size_t(k)]);
        };
        const std::vector<TRegraValidacao> regrasD = porTipo("D"), regrasV = porTipo("V"), regrasS = porTipo("S"),
                                           regrasC = porTipo("C");
        const auto regrasO = std::move(SelecionaRegras({QStringLiteral("O")}, quadros, validos, RegId).front());
        const size_t passos = regrasD.size() + regrasV.size() + regrasS.size() + regrasO.size() + regrasC.size()
                              + size_t(ContaTabelasArredondamento(db));
        Posta(WM_VALIDACAO_INICIO, qintptr(passos));

        // The reference is the run's now: ChaveTrimestre() is the quarter of MesAno.
        ArredondaValores(db, Entidade, ChaveTrimestre(), MesAno, &Mensagens, HandleProgresso, &RegraEmExecucao);

        ExecutaRegrasD(regrasD);
        {
            // The thousands of rules below run in one transaction: the engine
            // takes its lock and checks its cache once, not before every
            // statement. What a rule writes stays, as it did statement by
            // statement, when the run fails.
            vek::sql::Transaction regras(db);
            try {
                ExecutaRegrasV(regrasV);
                ExecutaRegrasS(regrasS);
                ProcessaRegrasO(regrasO, quadros, validos);
                ExecutaRegrasC(regrasC);
            } catch (...) {
                try {
                    regras.commit();
                } catch (...) {
                    // the run's own failure is the one the caller hears of
                }
                throw;
            }
            regras.commit();
        }

        NumeraAchados(Entidade, MesAno);
        if (!Cancelado)
            Result = Erros.Count() + ErrosCampos.Count() + Avisos.Count() + AvisosCampos.Count();
    } catch (...) {
        try {
            encerra();
        } catch (...) {
            // the run's own failure is the one the caller hears of
        }
        throw;
    }
    encerra();
    return Result;
}

void TdmProcessaValidacao::DefineContexto(const QString &Entidade, QDate MesAno)
{
    // The rules that depend on the market and flags read the run's company's.
    referencia_.reset();
    referencia_.emplace(*Conexao(), Entidade, MesAno);
    DefineParametrosPadrao(Entidade, nullptr, MesAno);
}

void TdmProcessaValidacao::RestauraContexto()
{
    if (!referencia_)
        return;
    referencia_.reset();
    DefineParametrosPadrao(EmpresaAtual, nullptr, MesAnoAtual);
}

void TdmProcessaValidacao::Posta(int mensagem, qintptr wParam)
{
    if (!HandleProgresso)
        return;
    vek::ui::postMessage(HandleProgresso, mensagem, wParam);
    QCoreApplication::processEvents();
}

std::vector<std::vector<TRegraValidacao>> TdmProcessaValidacao::SelecionaRegras(const QStringList &tipos,
                                                                                const QStringList &Quadros,
                                                                                const QStringList &Vigentes,
                                                                                int RegId)
{
    const QString q = QuadrosParaSql(Quadros);
    // The rule belongs to a chosen quadro and to none outside the choice.
    const QString condicaoQuadros =
        Quadros.isEmpty()
            ? QString()
            : QStringLiteral(" AND EXISTS (SELECT * FROM QUADROSREGRAS QRV WHERE QRV.QUAID IN (%1) AND QRV.REGID = R.REGID)"
                             " AND NOT EXISTS (SELECT * FROM QUADROSREGRAS QRV WHERE QRV.QUAID NOT IN (%1) AND QRV.REGID = R.REGID)")
                  .arg(q);
    // Every quadro of the rule is valid for the company in the month; without
    // valid quadros only the rules without quadros pass.
    const QString condicaoValidos =
        Vigentes.isEmpty()
            ? QStringLiteral(" AND NOT EXISTS (SELECT * FROM QUADROSREGRAS QRV WHERE QRV.REGID = R.REGID)")
            : QStringLiteral(" AND NOT EXISTS (SELECT * FROM QUADROSREGRAS QRV WHERE QRV.QUAID NOT IN (%1) AND QRV.REGID = R.REGID)")
                  .arg(QuadrosParaSql(Vigentes));
    const QString excecaoMes =
        QStringLiteral(" AND NOT EXISTS (SELECT * FROM MESESEXCECAOREGRAS MER WHERE MER.REGID = R.REGID AND MER.MEXMESNAOVALIDO = %1)")
            .arg(MesAnoAtual.month());
    const QString mes = vek::sql::dateLiteral(MesAnoAtual);
    const QString vigencia =
        QStringLiteral(" AND ") + CondicaoVigente(TCatalogoVigencia::Regras, QStringLiteral("R"), mes);
    // The columns a rule is run with, and no others: the expressions and
    // pivot texts the run never reads would be converted for every rule.
    const QString colunas = QStringLiteral(
        "SELECT R.REGID, R.REGTIPO, R.OPCODIGO, R.REGTOLERANCIA, R.REGTOLERANCIAESP, R.REGPERIODICIDADE, R.REGTEXTOOP1, "
        "R.REGTEXTOOP2, R.REGPIVOTLABEL, R.REGNUMCHAVESPIVOT, R.REGNUMCAMPOSPIVOT, R.REGSQLEXP, R.TABNOME, "
        "R.REGLOCALIZACAO, R.REGWARNING, R.REGVALIDAPROG, R.REGTRATADOPELOPROG, ");

    // The condition of each kind on the rule's row.
    const auto condicao = [&](const QString &tipo) -> QString {
        if (tipo == QLatin1String("D"))
            return QStringLiteral("R.REGTIPO = 'D'");
        if (tipo == QLatin1String("V"))
            return QStringLiteral("R.REGTIPO IN ('A', 'V')") + condicaoQuadros + condicaoValidos + excecaoMes;
        if (tipo == QLatin1String("S"))
            return QStringLiteral("R.REGTRATADOPELOPROG = 0 AND R.REGTIPO = 'S'") + condicaoQuadros + condicaoValidos
                   + excecaoMes;
        if (tipo == QLatin1String("C"))
            return QStringLiteral("R.REGTRATADOPELOPROG = 0 AND R.REGTIPO = 'C'") + condicaoQuadros + condicaoValidos;
        return {};
    };
    QString sql;
    if (tipos == QStringList{QStringLiteral("O")}) {
        // The table has a field that may be required (of a chosen quadro).
        sql = colunas + QStringLiteral("B.TABSUPERNORMAL FROM REGRAS R, BIB_TABELAS B "
                             "WHERE B.TABNOME = R.TABNOME AND R.REGTIPO = 'O'")
              + vigencia
              + QStringLiteral(" AND EXISTS (SELECT * FROM BIB_DEFCAMPOS C WHERE (C.CMPREQVG <> 0 OR C.CMPOBRIGATORIO > 0)")
              + (Quadros.isEmpty() ? QString() : QStringLiteral(" AND C.QUAID IN (%1)").arg(q))
              + QStringLiteral(" AND C.TABNOME = R.TABNOME)");
    } else {
        // The other kinds in one pass over the rules: their long texts are
        // read once, not once per kind. A rule's kind takes it to its list.
        QStringList condicoes;
        for (const QString &tipo : tipos) {
            const QString c = condicao(tipo);
            if (c.isEmpty() || tipo == QLatin1String("O"))
                throw vek::Exception(QStringLiteral("Tipo de regra inválido na seleção: %1").arg(tipo));
            condicoes << QLatin1Char('(') + c + QLatin1Char(')');
        }
        sql = colunas + QStringLiteral("0 AS TABSUPERNORMAL FROM REGRAS R WHERE (") + condicoes.join(QStringLiteral(" OR "))
              + QLatin1Char(')') + vigencia;
    }
    sql += QStringLiteral(" AND R.REGVALIDAVEK = 'S'");
    if (RegId != 0)
        sql += QStringLiteral(" AND R.REGID = %1").arg(RegId);
    sql += QStringLiteral(" ORDER BY R.REGID");

    // Read straight from the engine: the rules' texts are long and many.
    vek::sql::Statement consulta(*Conexao(), sql);
    std::vector<std::vector<TRegraValidacao>> regras(size_t(tipos.size()));
    // The list of a row's kind ("A" goes with "V"); the kinds' conditions
    // are disjoint, and compare without regard to case as the column does.
    const auto lista = [&tipos](const QString &tipo) -> qsizetype {
        const QString t = tipo.toUpper();
        if (tipos.size() == 1)
            return 0;
        return tipos.indexOf(t == QLatin1String("A") ? QStringLiteral("V") : t);
    };
    // The columns by name once, not on every row.
    const auto indice = [&consulta](const char *coluna) {
        const int i = consulta.fieldIndex(QLatin1String(coluna));
        if (i < 0)
            throw vek::DatabaseError(QStringLiteral("Campo '%1' não encontrado.").arg(QLatin1String(coluna)));
        return i;
    };
    const int cRegId = indice("REGID"), cTipo = indice("REGTIPO"), cOpCodigo = indice("OPCODIGO"),
              cTolerancia = indice("REGTOLERANCIA"), cToleranciaEsp = indice("REGTOLERANCIAESP"),
              cPeriodicidade = indice("REGPERIODICIDADE"), cTextoOp1 = indice("REGTEXTOOP1"),
              cTextoOp2 = indice("REGTEXTOOP2"), cPivotLabel = indice("REGPIVOTLABEL"),
              cNumChaves = indice("REGNUMCHAVESPIVOT"), cNumCampos = indice("REGNUMCAMPOSPIVOT"),
              cSqlExp = indice("REGSQLEXP"), cTabNome = indice("TABNOME"), cLocalizacao = indice("REGLOCALIZACAO"),
              cWarning = indice("REGWARNING"), cValidaProg = indice("REGVALIDAPROG"),
              cTratado = indice("REGTRATADOPELOPROG"), cSuperNormal = indice("TABSUPERNORMAL");
    const auto texto = [&consulta](int coluna) { return consulta.text(coluna); };
    const auto inteiro = [&consulta](int coluna) { return int(vek::sql::toInt(consulta.value(coluna))); };
    while (consulta.next()) {
        TRegraValidacao r;
        r.RegId = inteiro(cRegId);
        r.Tipo = texto(cTipo);
        r.OpCodigo = texto(cOpCodigo);
        r.Tolerancia = vek::sql::toDouble(consulta.value(cTolerancia));
        r.ToleranciaEsp = inteiro(cToleranciaEsp);
        r.Periodicidade = inteiro(cPeriodicidade);
        r.TextoOp1 = texto(cTextoOp1);
        r.TextoOp2 = consulta.value(cTextoOp2);
        r.PivotLabel = texto(cPivotLabel);
        r.NumChavesPivot = inteiro(cNumChaves);
        r.NumCamposPivot = inteiro(cNumCampos);
        r.SqlExp = consulta.utf8(cSqlExp);
        r.TabNome = texto(cTabNome);
        r.Localizacao = texto(cLocalizacao);
        r.Warning = texto(cWarning);
        r.ValidaProg = texto(cValidaProg);
        r.TratadoPeloProg = vek::sql::toBool(consulta.value(cTratado));
        r.SuperNormal = vek::sql::toBool(consulta.value(cSuperNormal));
        const qsizetype k = lista(r.Tipo);
        if (k >= 0)
            regras[size_t(k)].push_back(std::move(r));
    }
    return regras;
}

void TdmProcessaValidacao::NumeraAchados(const QString &Entidade, QDate MesAno)
{
    int seq = int(vek::sql::toInt(Conexao()->scalar(
        QStringLiteral("SELECT MAX(ERRSEQ) FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                       "AND ERRORIGEM = 1"),
        {{QStringLiteral("ENTCODIGO"), Entidade}, {QStringLiteral("MRFMESANO"), MesAno}})));
    for (auto &r : *listas_.Erros)
        r->Sequencia = ++seq;
    for (auto &r : *listas_.ErrosCampos)
        r->Sequencia = ++seq;
    for (auto &r : *listas_.Avisos)
        r->Sequencia = ++seq;
    for (auto &r : *listas_.AvisosCampos)
        r->Sequencia = ++seq;
}

// --- stored results -----------------------------------------------------------------

void TdmProcessaValidacao::ApagaErros(const QString &Entidade, QDate MesAno)
{
    Conexao()->execute(QStringLiteral("DELETE FROM ERROS WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                                      "AND ERRORIGEM = 0"),
                       {{QStringLiteral("ENTCODIGO"), Entidade}, {QStringLiteral("MRFMESANO"), MesAno}});
}

void TdmProcessaValidacao::GravaErros(const QString &Entidade, const TListaRegra &Erros, QDate MesAno,
                                      const TListaRegra &ErrosCampos, const TListaRegraW &Avisos,
                                      const TListaRegraW &AvisosCampos, int RegId)
{
    Q_UNUSED(RegId);
    using namespace processavalidacao_detail;
    vek::sql::Connection &db = *Conexao();
    const vek::sql::Params chave{{QStringLiteral("ENTCODIGO"), Entidade}, {QStringLiteral("MRFMESANO"), MesAno}};
    vek::sql::Transaction transacao(db);
    ApagaErros(Entidade, MesAno);
    // The previous results wait under origin 0 until their justifications are taken over.
    db.execute(QStringLiteral("UPDATE ERROS SET ERRORIGEM = 0 WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO "
                              "AND ERRORIGEM = 1"),
               chave);

    // Value records fill the operands' values, field records the field; the
    // other columns stay null.
    vek::sql::Query insercao(db, QStringLiteral("INSERT INTO ERROS (ENTCODIGO, MRFMESANO, REGID, ERRORIGEM, ERRSEQ, "
                                                "ERRVALOROP1, ERRVALOROP2, CMPID, ERRPIVOT, ERRDESCRICAO) VALUES "
                                                "(:ENTCODIGO, :MRFMESANO, :REGID, 1, :ERRSEQ, :ERRVALOROP1, :ERRVALOROP2, "
                                                ":CMPID, :ERRPIVOT, :ERRDESCRICAO)"));
    const auto insere = [&](const auto &lista) {
        for (const auto &r : lista) {
            insercao.bind(chave);
            insercao.bind(QStringLiteral("REGID"), r->Regra, vek::FieldType::Integer);
            insercao.bind(QStringLiteral("ERRSEQ"), r->Sequencia, vek::FieldType::Integer);
            insercao.bind(QStringLiteral("ERRVALOROP1"), numeroParaGravar(r->ValorOp1), vek::FieldType::Float);
            insercao.bind(QStringLiteral("ERRVALOROP2"), numeroParaGravar(r->ValorOp2), vek::FieldType::Float);
            insercao.bind(QStringLiteral("CMPID"), inteiroOuNulo(r->CampoErro), vek::FieldType::Integer);
            insercao.bind(QStringLiteral("ERRPIVOT"), textoOuNulo(r->Pivot), vek::FieldType::String);
            insercao.bind(QStringLiteral("ERRDESCRICAO"), r->DescricaoErro(), vek::FieldType::String);
            insercao.exec();
        }
    };
    insere(Erros);
    insere(Avisos);
    insere(ErrosCampos);
    insere(AvisosCampos);

    // A finding of the same rule and pivot (two empty pivots are the same)
    // keeps the justification given in the previous run; of several, a
    // justified one, the first in sequence.
    db.execute(QStringLiteral(
                   "UPDATE ERROS SET ERRJUSTIFICATIVA = (SELECT E.ERRJUSTIFICATIVA FROM ERROS E "
                   "WHERE E.ENTCODIGO = ERROS.ENTCODIGO AND E.MRFMESANO = ERROS.MRFMESANO AND E.REGID = ERROS.REGID "
                   "AND (E.ERRPIVOT = ERROS.ERRPIVOT OR (E.ERRPIVOT IS NULL AND ERROS.ERRPIVOT IS NULL)) "
                   "AND E.ERRORIGEM = 0 AND E.ERRJUSTIFICATIVA IS NOT NULL ORDER BY E.ERRSEQ LIMIT 1) "
                   "WHERE ENTCODIGO = :ENTCODIGO AND MRFMESANO = :MRFMESANO AND ERRORIGEM = 1"),
               chave);
    // Findings that the stored columns cannot tell apart (a rule's fields
    // reported without their field or pivot, under one description) come in
    // the same order in each run of the same data: the n-th of them keeps
    // what the user gave the n-th of the previous run, justified or not,
    // instead of all taking the first one's.
    db.execute(QStringLiteral(
                   "WITH R AS (SELECT ERRORIGEM AS O, ERRSEQ AS S, ERRJUSTIFICATIVA AS J, REGID AS G, ERRPIVOT AS P, "
                   "CMPID AS C, ERRDESCRICAO AS D, ROW_NUMBER() OVER (PARTITION BY ERRORIGEM, REGID, ERRPIVOT, CMPID, "
                   "ERRDESCRICAO ORDER BY ERRSEQ) AS N FROM ERROS WHERE ENTCODIGO = :ENTCODIGO "
                   "AND MRFMESANO = :MRFMESANO AND ERRORIGEM IN (0, 1)) "
                   "UPDATE ERROS SET ERRJUSTIFICATIVA = A.J FROM R NOVO INNER JOIN R A ON A.O = 0 AND A.G IS NOVO.G "
                   "AND A.P IS NOVO.P AND A.C IS NOVO.C AND A.D IS NOVO.D AND A.N = NOVO.N "
                   "WHERE NOVO.O = 1 AND ERROS.ENTCODIGO = :ENTCODIGO AND ERROS.MRFMESANO = :MRFMESANO "
                   "AND ERROS.ERRORIGEM = 1 AND ERROS.ERRSEQ = NOVO.S"),
               chave);
    ApagaErros(Entidade, MesAno);
    transacao.commit();
}
