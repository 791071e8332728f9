#include "statistics/rules/RegrasSinistros.h"

#include "frame/Global.h"
#include "statistics/ProgRegrasEstatisticos.h"

#include <QDate>
#include <algorithm>
#include <span>
#include <string_view>

namespace est {

namespace {

// The claims retained rules from 2010, over the four blocks of seven fields of
// quadro 6: 6570 over EST270 (groups other than 09 and 13) and 6573 over
// EST322 (the personal groups). What the personal file changes is data.
// Texts after the prefix "Sinistros Retidos" are written as they stand,
// slips and missing blanks included: they go into the error files the
// regulator reads.

constexpr int CamposBlocos[] = {5982, 5983, 5984, 5985, 5986, 5987, 5988, 5995, 5996, 5997,
                                5998, 5999, 6000, 6001, 6008, 6009, 6010, 6011, 6012, 6013,
                                6014, 6020, 6021, 6022, 6023, 6024, 6025, 6026};

// The last field of each block: a notice of it may come from another month.
constexpr int CamposSemAviso[] = {5988, 6001, 6014, 6026};

// What the code on the other side of a record (ESRCODCESS) must be for the
// fields of a group: the company itself, or a reinsurer whose code lies
// strictly between the bounds. The first code of each group is no field of
// the blocks (check 12 stops it) and is named by the texts only.
struct TGrupoCessaoEst {
    const char *Critica;
    int Campos[4];
    bool Empresa;          // the line's ENTCODIGO
    int Minimo, Maximo;    // else an integer strictly between
    const char *TextoEsq;  // after the prefix
    const char *TextoDir;
    const char *ValorDir;  // null: ENTCODIGO as read
    const char *Menor;     // the lowest code that passes, for the test-file generator
};

constexpr TGrupoCessaoEst GruposCessao[] = {
    {"41", {5982, 5995, 6008, 6020}, true, 0, 0,
     " - código KERVO(ESRCODCESS) inválido para os cmpids (1780,5982,5995,6008,6020)", "código KERVO(ENTCODIGO)",
     nullptr, nullptr},
    {"42", {5985, 5998, 6011, 6023}, false, 30000, 39999,
     " - código KERVO(ESRCODCESS) inválido para os cmpids (1776, 5985, 5998, 6011, 6023)",
     "código KERVO(ESRCODCESS) inválido", "EntCodigo referente a uma Resseguradora Local", "30001"},
    {"43", {5986, 5999, 6012, 6024}, false, 40000, 49999,
     " - código KERVO(ESRCODCESS) inválido para os cmpids (1774, 5986, 5999, 6012, 6024)",
     "código KERVO(ESRCODCESS) inválido", "EntCodigo referente a uma Resseguradora Admitida", "40001"},
    {"44", {5987, 6000, 6013, 6025}, false, 50000, 59999,
     " - código KERVO(ESRCODCESS) inválido para os cmpids (1775, 5987, 6000, 6013, 6025)",
     "código KERVO(ESRCODCESS) inválido", "EntCodigo referente a uma Resseguradora Eventual", "50001"},
};

constexpr const char *EspeciaisGerais[] = {"1066", "0588", "0589", "1061", "1198"};
constexpr const char *EspeciaisPessoas[] = {"0991", "0983", "0986", "0992", "0994", "1383", "1386", "1391", "1392"};

// A date of the record: its format check and its year-window warning.
struct TDataRetidosEst {
    const char *Campo;
    const char *Critica;
    const char *TextoInvalida;
    const char *TextoAno;    // the year outside 1901-2099, and the window warning
};

constexpr TDataRetidosEst DatasRetidos[] = {
    {"ESRDATAINICIO", "16", " - Data de início de vigência do risco sinistrado (ESRDATAINICIO) inválida",
     " - Data de início de vigência do risco sinistrado (ESRDATAINICIO) inválida"},
    {"ESRDATAFIM", "17", " - Data de fim de vigência do risco sinistrado (ESRDATAFIM) inválida",
     " - Data de fim de vigência do risco sinistrado (ESRDATAFIM) inválida"},
    {"ESRDATAOCORR", "18", " - Data de ocorrência do sinistro (ESRDATAOCORR)inválida",
     " - Data de ocorrência do sinistro (ESRDATAOCORR) inválida"},
    {"ESRDATAVISO", "19", " - Data do aviso do sinistro (ESRDATAVISO)inválida",
     " - Data de ocorrência do sinistro (ESRDATAVISO) inválida"},
};

// A date that must not come after another one (Antes: not before it).
struct TOrdemRetidosEst {
    const char *Anterior;
    const char *Posterior;
    const char *TextoEsq;
    const char *TextoDir;
    bool Antes = false;
};

constexpr TOrdemRetidosEst OrdemInicio[] = {
    {"ESRDATAINICIO", "ESRDATAFIM", " - Data de início de vigência do risco(ESRDATAINICIO)inválida ",
     "Data fim de vigência do risco "},
    {"ESRDATAINICIO", "ESRDATAOCORR", " - Data do início de vigência do risco(ESRDATAINICIO)inválida",
     "Data de ocorrência do sinistro "},
    {"ESRDATAOCORR", "ESRDATAVISO_2", " - Data de ocorrência do sinistro (ESRDATAOCORR) inválida",
     "Data de aviso do sinistro "},
    {"ESRDATAINICIO", "MRFMESANO", " - Data de inicio de vigência do risco (ESRDATAINICIO) inválida",
     "Data do mês de referência"},
    {"ESRDATAOCORR", "MRFMESANO", " - Data da ocorrência do sinistro(ESRDATAOCORR) inválida",
     "Data do mês de referência"},
    {"ESRDATAVISO_2", "MRFMESANO", " - Data de aviso do sinistro(ESRDATAVISO_2) inválida",
     "Data do mês de referência"},
};
constexpr TOrdemRetidosEst OrdemAviso{"ESRDATAVISO_2", "ESRDATAVISO",
                                      " - Data do aviso do sinistro(ESRDATAVISO_2)inválida ",
                                      "Data de registro do sinistro "};
constexpr TOrdemRetidosEst OrdemRegistro{"ESRDATAVISO", "ESRDATAOCORR",
                                         " - Data do registro do sinistro(ESRDATAVISO)inválida ",
                                         "Data da ocorrência do sinistro ", true};

// What one of the two rules asks.
struct TMembroRetidosEst {
    int RegID;
    bool Pessoas;                           // the personal file (322)
    std::span<const char *const> Especiais; // codes that pass check 13 and draw warning 21
    const char *TextoEspeciais;
    const char *CriticaGrupo;               // 36 (refuses 09 and 13) or 35 (takes only them)
    // Numbers of the warnings, in the order of TGrupoAvisoEst.
    const char *CriticaAviso;               // ESRDATAVISO_2 after ESRDATAVISO
    const char *CriticaRegistro;            // ESRDATAVISO before ESRDATAOCORR
    const char *CriticasJanela[4];          // the dates' years against the reference year
    const char *CriticaKervo;               // ESRCODCESS not in the register
    bool KervoAposSomas;                    // the register check after the sums, else before
    bool AvisosAntesDoMes;                  // warnings 38/39 (37/38) right after 27, else after the windows
    bool GruposCessao;                      // checks 41 to 44
    const char *TextoMesRegistro;           // check 28's title after the prefix
    const char *ArquivoTotais;
};

constexpr TMembroRetidosEst Membro6570{
    .RegID = 6570,
    .Pessoas = false,
    .Especiais = EspeciaisGerais,
    .TextoEspeciais = "(1066,0588,0589,1061,1198)",
    .CriticaGrupo = "36",
    .CriticaAviso = "38",
    .CriticaRegistro = "39",
    .CriticasJanela = {"32", "33", "34", "35"},
    .CriticaKervo = "40",
    .KervoAposSomas = false,
    .AvisosAntesDoMes = false,
    .GruposCessao = true,
    .TextoMesRegistro = " - Data de Registro do Sinistro",
    .ArquivoTotais = " do arquivo EST270",
};

constexpr TMembroRetidosEst Membro6573{
    .RegID = 6573,
    .Pessoas = true,
    .Especiais = EspeciaisPessoas,
    .TextoEspeciais = "(0983,0986,0991,0992,0994,1383,1386,1391,1392)",
    .CriticaGrupo = "35",
    .CriticaAviso = "37",
    .CriticaRegistro = "38",
    .CriticasJanela = {"31", "32", "33", "34"},
    .CriticaKervo = "39",
    .KervoAposSomas = true,
    .AvisosAntesDoMes = true,
    .GruposCessao = false,
    .TextoMesRegistro = " - Data do Registro do Sinistro",
    .ArquivoTotais = " do arquivo EST322",
};

TParametrosRegraEst parametrosRetidos(const TMembroRetidosEst &m)
{
    TParametrosRegraEst p = ParametrosProgramaEst(m.RegID);
    p.Quadro = 20;
    p.Campos = CamposBlocos;
    p.PorGrupo = true;
    p.VigenciaTitulos = ">=";
    p.CodigosExcluidos = ParesSemComparacaoEst(m.Pessoas);
    p.CriticaTotais = "30";
    p.TextoTotais = "Sinistros Retidos - O total do valor informado no campo ";
    p.ArquivoTotais = m.ArquivoTotais;
    p.QuadroTotais = " do quadro 6";
    p.LocalTotaisComCampo = true;
    return p;
}

bool contem(std::span<const int> v, int x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

// Two dates as their texts, character by character.
int comparaDatas(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

class TRegraSinistrosRetidosEst : public TRegraEst {
public:
    explicit TRegraSinistrosRetidosEst(const TMembroRetidosEst &m) : TRegraEst(parametrosRetidos(m)), m_(m) {}

protected:
    void ChecagensFormato() override;
    void ChecagensConsistencia() override;
    void Acumula() override;
    QString SqlQuadro() const override { return SqlValoresQuadro(CondicaoGruposEst(m_.Pessoas, MesAnoEst)); }

private:
    bool especial() const
    {
        const QByteArrayView ramo = Campo("RAMCODIGO");
        return std::any_of(m_.Especiais.begin(), m_.Especiais.end(),
                           [&](const char *e) { return ramo == QByteArrayView(e); });
    }
    QString janelaAnos() const { return QStringLiteral("Ano de %1 e %2").arg(AnoMinimoEst).arg(AnoMaximoEst); }
    void ordem(const char *critica, const TOrdemRetidosEst &o);
    void registroKervo() { ChecaRegistroKervo({m_.CriticaKervo, true}, "ESRCODCESS"); }

    const TMembroRetidosEst &m_;
    int ultimoCampo_ = 6026; // the field of the last line that reached the warnings (check 9's)
};

void TRegraSinistrosRetidosEst::ChecagensFormato()
{
    const QString igual = QStringLiteral("deveria ser igual a");

    const QByteArrayView tipo = Campo("TPMOID");
    const char *tituloTipo = " - Código do tipo de movimento do sinistro (TPMOID) inválido";
    if (!InteiroValido(tipo))
        RegistraFormato("9", {Titulo(tituloTipo), QStringLiteral("Um número válido"), igual, TextoEst(tipo),
                              QStringLiteral("Numérico"), std::nullopt, QString(), ultimoCampo_});
    else if (const int t = ValorInteiro(tipo); t < 1 || t > 6)
        RegistraFormato("10", {Titulo(tituloTipo), QStringLiteral("Valores da tabela Tipos Movimentos"), igual,
                               TextoEst(tipo), QStringLiteral("Valor de 0001 à 0006"), std::nullopt, QString()});

    const QByteArrayView cmp = Campo("CMPID");
    if (!InteiroValido(cmp))
        RegistraFormato("11", {Titulo(" - Campo CMPID inválido"),
                               QStringLiteral("CMPID válido conforme tabela dos campos do quadro 6 do Vek"), igual,
                               TextoEst(cmp), QStringLiteral("inteiro"), std::nullopt, QString()});
    else if (ColunaCampo(ValorInteiro(cmp)) < 0)
        RegistraFormato("12", {Titulo(" - Código do tipo de sinistro (CMPID) inválido"),
                               QStringLiteral("Campos do quadro 6 do Vek"), igual, TextoEst(cmp),
                               QStringLiteral("Um dos campos válidos, conforme o manual dos quadros de estatísticos"),
                               std::nullopt, QString()});

    const QByteArrayView ramo = Campo("RAMCODIGO");
    if (!InteiroValido(ramo))
        RegistraFormato("13", {Titulo(" - Código do ramo (RAMCODIGO) inválido"), QStringLiteral("Deve ser um ramo válido"),
                               igual, TextoEst(ramo), QStringLiteral("Numérico"), std::nullopt, QString()});
    else if (!especial() && !ListaRamosGrupos.contains(TextoEst(ramo)))
        RegistraFormato("13", {Titulo(" - Código do grupo e ramo (RAMCODIGO) inválido"),
                               QStringLiteral("Deve ser um ramo que pertença a um grupo em que a Empresa opera"),
                               QStringLiteral("Deveria existir"), TextoEst(ramo), QStringLiteral("Na tabela RamosOperacao"),
                               std::nullopt, QString()});

    const QByteArrayView valor = Campo("ESRVALORMOV");
    if (!NumeroValido(valor))
        RegistraFormato("14", {Titulo(" - Valor monetário do sinistro (ESRVALORMOV) inválido"),
                               QStringLiteral("Caracter inválido"), igual, TextoEst(valor), QStringLiteral("Numérico"),
                               std::nullopt, QString()});

    const QByteArrayView mes = Campo("MRFMESANO");
    if (!DataValida(mes))
        RegistraFormato("15", {Titulo(" - Data do mês referência (MRFMESANO) inválida"),
                               QStringLiteral("Preenchimento obrigatório"), igual, TextoEst(mes),
                               QStringLiteral("Data válida")});
    else
        ChecaDiaReferencia({"15", false}, " - Dia do mês referência (MRFMESANO) inválido");

    for (const TDataRetidosEst &d : DatasRetidos) {
        const QByteArrayView v = Campo(d.Campo);
        if (!DataValida(v))
            RegistraFormato(d.Critica, {Titulo(d.TextoInvalida), QStringLiteral("Preenchimento obrigatório"), igual,
                                        TextoEst(v), QStringLiteral("Data válida")});
        else if (!AnoValido(v, 1))
            RegistraFormato(d.Critica, {Titulo(d.TextoAno), QStringLiteral("Intervalo das datas válidas"),
                                        QStringLiteral("deveria estar entre o"), TextoEst(v), janelaAnos()});
    }

    const QByteArrayView frequencia = Campo("ESRFREQ");
    if (!InteiroValido(frequencia))
        RegistraFormato("20", {Titulo(" - Número de registros efetuados (ESRFREQ) inválido"),
                               QStringLiteral("Um número válido"), igual, TextoEst(frequencia),
                               QStringLiteral("Numérico"), std::nullopt, QString()});

    if (m_.Pessoas)
        ChecaGrupoPessoas({m_.CriticaGrupo, false});
    else
        ChecaGrupoGeral({m_.CriticaGrupo, false}, "Este arquivo não deve conter registros do grupo 09 e 13.");
}

void TRegraSinistrosRetidosEst::ordem(const char *critica, const TOrdemRetidosEst &o)
{
    const QByteArrayView a = Campo(o.Anterior), b = Campo(o.Posterior);
    const int c = comparaDatas(a, b);
    if (o.Antes ? c >= 0 : c <= 0)
        return;
    RegistraConsistencia(critica, {Titulo(o.TextoEsq), QString::fromUtf8(o.TextoDir),
                                   QStringLiteral("deveria ser menor ou igual a"), TextoEst(a), TextoEst(b)});
}

void TRegraSinistrosRetidosEst::ChecagensConsistencia()
{
    const int campo = ValorInteiro(Campo("CMPID"));
    const int tipo = ValorInteiro(Campo("TPMOID"));
    ultimoCampo_ = campo;

    if (especial())
        RegistraConsistencia("21", {Titulo(" - Ramo(RAMCODIGO)inválido"),
                                    QStringLiteral("Preenchimento inválido para este grupo e ramo"),
                                    QStringLiteral("deveria ser diferente a"), Texto("RAMCODIGO"),
                                    QString::fromUtf8(m_.TextoEspeciais)});
    const char *numeros[] = {"22", "23", "24", "25", "26", "27"};
    for (size_t i = 0; i < std::size(OrdemInicio); ++i)
        ordem(numeros[i], OrdemInicio[i]);
    if (m_.AvisosAntesDoMes) {
        ordem(m_.CriticaAviso, OrdemAviso);
        ordem(m_.CriticaRegistro, OrdemRegistro);
    }

    const QByteArrayView registro = Campo("ESRDATAVISO"), mes = Campo("MRFMESANO");
    if (tipo == 1 && !contem(CamposSemAviso, campo) && registro.first(6) != mes.first(6))
        RegistraConsistencia("28", {Titulo(m_.TextoMesRegistro), QStringLiteral("Data do mês de referência"),
                                    QStringLiteral("Deve ser com o mesmo ano/mês de "), TextoEst(registro),
                                    TextoEst(mes),
                                    QStringLiteral("(Cmpid %1, tipo movimento Aviso e Linha %2)")
                                        .arg(campo)
                                        .arg(Leitor.NumeroLinhaEst())});
    if (tipo != 2 && Valor("ESRVALORMOV").isNegative())
        RegistraConsistencia("29", {Titulo(" - Valor monetário (ESRVALORMOV) inválido"), QStringLiteral("Valor negativo"),
                                    QStringLiteral("deveria ser maior que"), Texto("ESRVALORMOV"), QStringLiteral("0")});

    for (size_t i = 0; i < std::size(DatasRetidos); ++i) {
        const QByteArrayView v = Campo(DatasRetidos[i].Campo);
        if (!AnoValido(v, 2))
            RegistraChecagem({m_.CriticasJanela[i], true},
                             {Titulo(DatasRetidos[i].TextoAno), QStringLiteral("Intervalo das datas válidas"),
                              QStringLiteral("deveria estar entre o"), TextoEst(v), janelaAnos()});
    }
    if (!m_.AvisosAntesDoMes) {
        ordem(m_.CriticaAviso, OrdemAviso);
        ordem(m_.CriticaRegistro, OrdemRegistro);
    }
    if (!m_.KervoAposSomas)
        registroKervo();

    if (!m_.GruposCessao)
        return;
    const QByteArrayView codigo = Campo("ESRCODCESS");
    for (const TGrupoCessaoEst &g : GruposCessao) {
        if (!contem(g.Campos, campo))
            continue;
        bool falha;
        if (g.Empresa)
            falha = codigo != Campo("ENTCODIGO");
        else
            // A code that is no integer names no reinsurer: it fails.
            falha = !InteiroValido(codigo) || ValorInteiro(codigo) <= g.Minimo || ValorInteiro(codigo) >= g.Maximo;
        if (!falha)
            continue;
        RegistraChecagem({g.Critica, true}, {Titulo(g.TextoEsq), QString::fromUtf8(g.TextoDir),
                                              QStringLiteral("deveria ser igual a"), TextoEst(codigo),
                                              g.ValorDir ? QString::fromUtf8(g.ValorDir) : Texto("ENTCODIGO")});
    }
}

void TRegraSinistrosRetidosEst::Acumula()
{
    // Notices, payments and reopenings add; cancellations subtract; the
    // other movements leave the totals alone.
    const int tipo = ValorInteiro(Campo("TPMOID"));
    if (tipo == 1 || tipo == 2 || tipo == 5 || tipo == 6) {
        const QByteArrayView ramo = Campo("RAMCODIGO");
        const vek::text::Decimal v = Valor("ESRVALORMOV");
        AcumulaValor(ValorInteiro(ramo.sliced(2, 2)), ValorInteiro(ramo.first(2)), ValorInteiro(Campo("CMPID")),
                     tipo == 5 ? -v : v);
    }
    if (m_.KervoAposSomas)
        registroKervo();
}

} // namespace

bool SinistrosRetidosPorBlocosEst(int tabela, QDate mes)
{
    return (tabela == 270 || tabela == 322) && mes >= QDate(2010, 1, 1);
}

std::span<const int> CamposSinistrosRetidosEst()
{
    return CamposBlocos;
}

QByteArray CessaoSinistrosRetidosEst(int cmpId)
{
    for (const TGrupoCessaoEst &g : GruposCessao)
        if (g.Menor && contem(g.Campos, cmpId))
            return QByteArray(g.Menor);
    return {};
}

} // namespace est

REGISTRA_MEMBRO_EST(6570, est::TRegraSinistrosRetidosEst, est::Membro6570);
REGISTRA_MEMBRO_EST(6573, est::TRegraSinistrosRetidosEst, est::Membro6573);
