#include "statistics/RegraEst.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/text/Cp1252.h"
#include "statistics/FuncoesEst.h"

#include <QHash>
#include <QSet>

namespace est {

using vek::text::Decimal;

namespace {

QString textoParametro(const char *t)
{
    return QString::fromUtf8(t);
}

} // namespace

TRegraEst::TRegraEst(const TParametrosRegraEst &parametros) : p_(parametros) {}

TRegraEst::~TRegraEst() = default;

QString TRegraEst::Titulo(const char *texto) const
{
    return textoParametro(p_.Prefixo) + textoParametro(texto);
}

QString TRegraEst::LocalLinha() const
{
    return QStringLiteral("(Linha %1)").arg(Leitor.NumeroLinhaEst());
}

int TRegraEst::Inteiro(std::string_view nome) const
{
    return ValorInteiro(Campo(nome));
}

Decimal TRegraEst::Valor(std::string_view nome) const
{
    Decimal d;
    ValorNumero(ExtraiNumero(Campo(nome)), &d);
    return d;
}

void TRegraEst::Executa()
{
    VariaveisEst.LimpaVariaveis();
    Leitor.QuadroAtualEst = p_.Tabela;
    QString arquivo;
    for (const TQuadrosEst &q : ListaQuadrosEst)
        if (q.QuaId == p_.Tabela) {
            arquivo = q.ArquivoDados;
            break;
        }
    if (arquivo.isEmpty())
        return;

    empresa_ = vek::text::toCp1252(EmpresaEst);
    mesAno_ = MesAnoEst.toString(QStringLiteral("yyyyMM")).toLatin1();
    if (const TLayoutEst *l = LayoutEst(p_.Tabela)) {
        campoSequencia_ = l->Indice(p_.CampoSequencia);
        campoEntidade_ = l->Indice("ENTCODIGO");
        campoMesAno_ = l->Indice("MRFMESANO");
        campoQuadro_ = l->Indice("QUAID");
        campoCmpId_ = l->Indice("CMPID");
    }
    if (campoSequencia_ < 0)
        throw EVek(QStringLiteral("Regra %1: o quadro %2 não tem o campo de sequência %3.")
                       .arg(p_.RegID)
                       .arg(p_.Tabela)
                       .arg(textoParametro(p_.CampoSequencia)));
    tituloSequencia_ = Titulo(" - Campo ") + textoParametro(p_.CampoSequencia);
    if (p_.Quadro != 0)
        PreparaTotais();

    Leitor.AbreArquivoEst(textoParametro(p_.NomeVisao), arquivo);
    while (!Leitor.FimArquivoEst()) {
        Passo();
        Leitor.LeLinhaEst();
    }
    ChecaTotais();
}

void TRegraEst::Passo()
{
    LinhaComErro = false;
    if (Leitor.LinhaEst().isEmpty()) {
        const QString tamanho = QString::number(Leitor.Layout() ? Leitor.Layout()->Tamanho : 0);
        RegistraFormato("1", {Titulo(" - Existe uma sem informação, seu tamanho é"), QStringLiteral("Seu tamanho"),
                              QStringLiteral("deveria ser igual a"), QStringLiteral("0"), tamanho});
        return;
    }
    ChecagensAbertura();
    ChecagensFormato();
    if (!LinhaComErro) {
        ChecagensConsistencia();
        Acumula();
    }
}

void TRegraEst::ChecagensAbertura()
{
    const QString igual = QStringLiteral("deveria ser igual a");
    const int tamanho = Leitor.Layout() ? Leitor.Layout()->Tamanho : 0;
    if (Leitor.LinhaEst().size() != tamanho)
        RegistraFormato("2", {Titulo(" - Tamanho de linha inválido"), QStringLiteral("Seu tamanho"), igual,
                              QString::number(Leitor.LinhaEst().size()), QString::number(tamanho)});

    const QByteArrayView seq = Leitor.Campo(campoSequencia_);
    if (!InteiroValido(seq))
        RegistraFormato("3", {tituloSequencia_ + QStringLiteral(" não numérico"),
                              QStringLiteral("Deveria ser numérico e sequencial"), QStringLiteral("-"), TextoEst(seq),
                              QStringLiteral("-")});
    else if (ValorInteiro(seq) != Leitor.NumeroLinhaEst())
        RegistraFormato("4", {tituloSequencia_ + QStringLiteral(" fora da sequencia"),
                              QStringLiteral("Que é a sequência esperada"), igual, TextoEst(seq),
                              QString::number(Leitor.NumeroLinhaEst())});

    const QByteArrayView entidade = Leitor.Campo(campoEntidade_);
    if (entidade != QByteArrayView(empresa_))
        RegistraFormato("5", {Titulo(" - Código da entidade atribuído pela Kervo"),
                              QStringLiteral("Código diferente"), igual, TextoEst(entidade), EmpresaEst});

    const QByteArrayView mes = Leitor.Campo(campoMesAno_);
    // Year and month only; the day is not compared here.
    if (DataValida(mes) && mes.first(6) != QByteArrayView(mesAno_))
        RegistraFormato("6", {Titulo(" - Mês de referência inválido"),
                              QStringLiteral("Mês de referência selecionado"), igual, TextoEst(mes),
                              QString::fromLatin1(mesAno_)});

    const QByteArrayView quadro = Leitor.Campo(campoQuadro_);
    if (!InteiroValido(quadro) || ValorInteiro(quadro) != p_.Tabela)
        RegistraFormato(InteiroValido(quadro) ? "8" : "7",
                        {Titulo(" - Código do quadro (QUAID) inválido"), QStringLiteral("Que é o número correto"),
                         igual, TextoEst(quadro), QString::number(p_.Tabela)});
}

void TRegraEst::Registra()
{
    if (!ListaErrosEst)
        throw EVek(QStringLiteral("A validação estatística não criou a sua lista de erros."));
    VariaveisEst.RegID = p_.RegID;
    VariaveisEst.QuaID = p_.Tabela;
    ListaErrosEst->AdicionaErroEst(VariaveisEst, TextoEst(Leitor.MesAnoLinhaEst()));
    if (!VariaveisEst.Justificavel)
        LinhaComErro = true;
}

void TRegraEst::PreencheTextos(const char *critica, const TTextosChecagem &t)
{
    VariaveisEst.TextoEsq = t.TextoEsq;
    VariaveisEst.TextoDir = t.TextoDir;
    VariaveisEst.Operador = t.Operador;
    VariaveisEst.ValorEsq = t.ValorEsq;
    VariaveisEst.ValorDir = t.ValorDir;
    VariaveisEst.Critica = QString::fromLatin1(critica);
    VariaveisEst.Linha = t.Linha.isEmpty() ? LocalLinha() : t.Linha;
}

void TRegraEst::RegistraFormato(const char *critica, const TTextosChecagem &t)
{
    PreencheTextos(critica, t);
    VariaveisEst.Chave.clear();
    VariaveisEst.CmpID = 0;
    VariaveisEst.Justificavel = false;
    Registra();
}

void TRegraEst::RegistraConsistencia(const char *critica, const TTextosChecagem &t)
{
    PreencheTextos(critica, t);
    VariaveisEst.Chave = QString::number(Leitor.NumeroLinhaEst());
    VariaveisEst.CmpID = campoCmpId_ >= 0 ? ValorInteiro(Leitor.Campo(campoCmpId_)) : 0;
    VariaveisEst.Justificavel = true;
    Registra();
}

// --- totals -------------------------------------------------------------------

int TRegraEst::ColunaCampo(int cmpId) const
{
    for (size_t i = 0; i < p_.Campos.size(); ++i)
        if (p_.Campos[i] == cmpId)
            return int(i);
    return -1;
}

TListCampos *TRegraEst::Celula(int ramo, int coluna, int grupo)
{
    if (ramo < 0 || ramo >= LinhasTotais || coluna < 0 || coluna >= NumCamposEst)
        return nullptr;
    if (!p_.PorGrupo)
        return &TotaisEst[size_t(ramo * NumCamposEst + coluna)];
    if (grupo < 0 || grupo >= GruposTotais)
        return nullptr;
    return &TotaisEst[size_t((ramo * NumCamposEst + coluna) * GruposTotais + grupo)];
}

void TRegraEst::AcumulaValor(int ramo, int grupo, int cmpId, const Decimal &valor)
{
    if (TListCampos *c = Celula(ramo, ColunaCampo(cmpId), grupo))
        c->Valor += valor;
}

QString TRegraEst::ChaveCelula(int ramo, int grupo) const
{
    return p_.PorGrupo ? MontaCodigoGrupoRamo(ramo, grupo) : CompletaZeros(ramo, 2);
}

void TRegraEst::PreparaTotais()
{
    const QString vigencia = textoParametro(p_.VigenciaTitulos);
    if (vigencia != QLatin1String(">") && vigencia != QLatin1String(">="))
        throw EVek(QStringLiteral("Regra %1: comparação de vigência inválida.").arg(p_.RegID));
    NumCamposEst = int(p_.Campos.size());
    TotaisEst.assign(size_t(LinhasTotais * NumCamposEst * (p_.PorGrupo ? GruposTotais : 1)), TListCampos());

    // The validity test does not look at the row's field: every field of the
    // quadro comes as soon as some validity row covers the month.
    vek::sql::Query q(*ConexaoBase,
                      QStringLiteral("SELECT B.CMPID AS CAMPO, B.CMPTITULO AS NOMECAMPO FROM BIB_DEFCAMPOS B "
                                     "WHERE B.QUAID = :quadro AND EXISTS (SELECT VC.CMPID FROM VIGENCIACAMPOS VC "
                                     "WHERE VC.VGCFIMVIGENCIA %1 :mesAno AND VC.VGCINICIOVIGENCIA <= :mesAno) "
                                     "ORDER BY B.CMPID")
                          .arg(vigencia));
    q.bind(QStringLiteral("quadro"), p_.Quadro);
    q.bind(QStringLiteral("mesAno"), MesAnoEst);
    q.exec();
    QHash<int, QString> titulos;
    while (q.next()) {
        const int campo = q.value(0).toInt();
        if (!titulos.contains(campo))
            titulos.insert(campo, q.value(1).toString());
    }

    const QSet<QString> operados(ListaRamosGrupos.begin(), ListaRamosGrupos.end());
    for (int ramo = 0; ramo < LinhasTotais; ++ramo)
        for (int coluna = 0; coluna < NumCamposEst; ++coluna)
            for (int grupo = 0; grupo < (p_.PorGrupo ? GruposTotais : 1); ++grupo) {
                TListCampos &c = *Celula(ramo, coluna, grupo);
                c.CmpID = p_.Campos[size_t(coluna)];
                c.NomeCampo = titulos.value(c.CmpID);
                c.Valor = Decimal();
                c.Operado = operados.contains(ChaveCelula(ramo, grupo));
            }
}

QString TRegraEst::SqlQuadro() const
{
    return textoParametro(p_.SqlQuadro);
}

void TRegraEst::ChecaTotais()
{
    if (p_.Quadro == 0)
        return;
    vek::sql::Query q(*ConexaoBase, SqlQuadro());
    q.bind(QStringLiteral("entCodigo"), EmpresaEst);
    q.bind(QStringLiteral("mesAno"), MesAnoEst);
    q.exec();
    const int colRamo = q.fieldIndex(QStringLiteral("RAMO"));
    const int colValor = q.fieldIndex(QStringLiteral("VALOR"));
    const int colCampo = q.fieldIndex(QStringLiteral("CAMPO"));
    const int colGrupo = p_.PorGrupo ? q.fieldIndex(QStringLiteral("GRUPO")) : -1;
    // The first row of each line, field (and group) in the query's order counts.
    QHash<QString, Decimal> valores;
    auto chave = [](const QString &ramo, int campo, const QString &grupo) {
        return ramo.toUpper() + QLatin1Char(';') + QString::number(campo) + QLatin1Char(';') + grupo.toUpper();
    };
    while (q.next()) {
        const QString k = chave(q.value(colRamo).toString(), q.value(colCampo).toInt(),
                                colGrupo >= 0 ? q.value(colGrupo).toString() : QString());
        if (!valores.contains(k))
            valores.insert(k, Decimal::fromDouble(q.value(colValor).toDouble()));
    }

    QSet<QString> excluidos;
    for (const char *c : p_.CodigosExcluidos)
        excluidos.insert(textoParametro(c));
    const Decimal tolerancia = Decimal::fromInt(1);
    const QString campoDoArquivo = textoParametro(p_.ArquivoTotais);
    const QString doQuadro = textoParametro(p_.QuadroTotais);
    for (int ramo = 0; ramo < LinhasTotais; ++ramo) {
        const QString L = CompletaZeros(ramo, 2);
        for (int coluna = 0; coluna < NumCamposEst; ++coluna)
            for (int grupo = 0; grupo < (p_.PorGrupo ? GruposTotais : 1); ++grupo) {
                const TListCampos &c = *Celula(ramo, coluna, grupo);
                if (!c.Operado || excluidos.contains(ChaveCelula(ramo, grupo)))
                    continue;
                const QString G = p_.PorGrupo ? CompletaZeros(grupo, 2) : QString();
                const auto v = valores.constFind(chave(L, c.CmpID, G));
                const bool temLinha = v != valores.cend();
                if (temLinha ? (c.Valor - *v).abs() <= tolerancia : c.Valor.isZero())
                    continue;
                VariaveisEst.TextoEsq = textoParametro(p_.TextoTotais) + c.NomeCampo + campoDoArquivo;
                VariaveisEst.TextoDir = (temLinha ? QStringLiteral("Valor do campo ")
                                                  : QStringLiteral("Sem operação no mês com o ramo para o campo "))
                                        + c.NomeCampo + doQuadro;
                VariaveisEst.Operador = QStringLiteral("deveria ser igual a");
                VariaveisEst.ValorEsq = FormataValorEst(c.Valor);
                VariaveisEst.ValorDir = temLinha ? FormataValorEst(*v) : QStringLiteral("Nulo");
                VariaveisEst.Critica = textoParametro(p_.CriticaTotais);
                VariaveisEst.CmpID = c.CmpID;
                VariaveisEst.Chave = G + L;
                VariaveisEst.Linha = p_.PorGrupo ? QStringLiteral("(Grupo %1 e Ramo %2)").arg(G, L)
                                                 : QStringLiteral("(Ramo %1)").arg(L);
                VariaveisEst.Justificavel = true;
                Registra();
            }
    }
}

QString FormataValorEst(const Decimal &valor)
{
    return valor.toText(2, true);
}

} // namespace est
