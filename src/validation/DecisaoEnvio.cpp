/*
 * Decides whether a disk generation or a sending may go on, and works out the state of the two
 * organisation-chart files. DecideEnvio holds no state: it reads the counts and flags it is given
 * and talks only through the callback. On the chart side, the stored paths are looked up, each
 * file adds its own code to a sum, and MensagemSituacaoOrganograma turns that sum back into a
 * warning, which DecideEnvio puts before its question.
 */
#include "validation/DecisaoEnvio.h"

#include "frame/Global.h"
#include "platform/sql/Query.h"
#include "platform/sql/Values.h"

#include <QFileInfo>

QString AcaoEnvio(bool Transmissao)
{
    return Transmissao ? QStringLiteral("transmitir os dados") : QStringLiteral("gerar o disco");
}

// The full stop is part of the text, so it can only close a sentence.
QString AlvoEnvio(bool Transmissao)
{
    return Transmissao ? QStringLiteral("transmissão dos dados.") : QStringLiteral("geração do disco.");
}

// Pergunta must hold a callable. Its answer counts only for Yes/No boxes; the boxes with OK alone
// are followed by a fixed result.
bool DecideEnvio(const TSituacaoEnvio &Situacao, const TPerguntaEnvio &Pergunta)
{
    const QString acao = AcaoEnvio(Situacao.Transmissao);
    const QString alvo = AlvoEnvio(Situacao.Transmissao);
    const QString assimMesmo = QStringLiteral(" Deseja ") + acao + QStringLiteral(" assim mesmo?");
    const bool erros = Situacao.Erros > 0;
    const bool alertas = Situacao.Alertas > 0;

    // The blocking finding is an invalid date: with no error found, the box
    // says so instead of speaking of errors that the lists do not show.
    const QString datasBloqueiam = QStringLiteral("Existem datas inválidas nos dados que impedem a ") + alvo;
    // This exit comes before the chart status is read, so a status raises its question only
    // alongside errors or warnings.
    if (!erros && !alertas) {
        // A blocking finding forbids the generation even when nothing else was found.
        if (Situacao.Bloqueio)
            Pergunta(datasBloqueiam, false);
        return !Situacao.Bloqueio;
    }

    bool pode = true;
    // Status 1 before a sending asks "Organograma empresa não anexado! Deseja transmitir os dados
    // assim mesmo?". A No ends the decision without further boxes.
    if (Situacao.SituacaoOrganograma != 0)
        pode = Pergunta(MensagemSituacaoOrganograma(Situacao.SituacaoOrganograma) + assimMesmo, true);
    if (!pode)
        return false;

    // Stays empty when there are only warnings; both branches below rely on that to choose their
    // text.
    QString existem;
    if (erros && alertas)
        existem = QStringLiteral("Existem erros e alertas de validação");
    else if (erros)
        existem = QStringLiteral("Existem erros de validação");
    if (Situacao.Bloqueio) {
        // Warnings alone never block; a blocking finding with them still does.
        Pergunta(existem.isEmpty() ? datasBloqueiam : existem + QStringLiteral(" que impedem a ") + alvo, false);
        return false;
    }
    if (!existem.isEmpty())
        return Pergunta(existem + QLatin1Char('.') + assimMesmo, true);
    return Pergunta(QStringLiteral("Existem alertas na validação.") + assimMesmo, true);
}

// August 2004 passes and August 2005 does not. An invalid date has month 0 and fails too.
bool VerificaOrganogramaAplicavel(QDate MesAno, int Mercado)
{
    return MesAno < QDate(2005, 8, 1) && MesAno.month() == 8 && Mercado == 2;
}

// The company adds 0, 1 or 2 and the holding 0, 4 or 8, so each sum stands for one combination:
// company file too large (2) with the holding's missing (4) gives 6.
int SituacaoArquivosOrganograma(const QString &ArquivoEmpresa, const QString &ArquivoHolding)
{
    constexpr qint64 Limite = 104000; // "maior que 100Kb"
    auto situacao = [](const QString &arquivo, int ausente, int grande) {
        const QFileInfo info(arquivo);
        // A blank path, a path to nothing and a folder all count as missing.
        if (arquivo.trimmed().isEmpty() || !info.isFile())
            return ausente;
        // Exactly 104000 bytes still passes.
        return info.size() > Limite ? grande : 0;
    };
    return situacao(ArquivoEmpresa, 1, 2) + situacao(ArquivoHolding, 4, 8);
}

int VerificaOrganogramas(vek::sql::Connection &Conexao, const QString &Empresa, QDate MesAno)
{
    vek::sql::Query sqlRespostas(Conexao, QStringLiteral("SELECT resvalor FROM Respostas WHERE qstid = 17 "
                                                         "AND entcodigo = :cod AND mrfmesano = :mes AND tqtid = :tqt"));
    // One query serves both lookups, so it is closed after each run, once the text has been taken
    // out. No row gives an empty path, which then counts as a missing file.
    auto arquivo = [&](int tipo) {
        DefineParametro(sqlRespostas, QStringLiteral("cod"), Empresa, vek::FieldType::String);
        DefineParametro(sqlRespostas, QStringLiteral("mes"), MesAno, vek::FieldType::Date);
        DefineParametro(sqlRespostas, QStringLiteral("tqt"), tipo, vek::FieldType::Integer);
        sqlRespostas.exec();
        const QString caminho = sqlRespostas.next() ? vek::sql::toText(sqlRespostas.value(0)) : QString();
        sqlRespostas.close();
        return caminho;
    };
    const QString empresa = arquivo(32);
    return SituacaoArquivosOrganograma(empresa, arquivo(56));
}

// Has a text for each of the eight nonzero sums the two files can give; 3 and 7 cannot arise, and
// fall to the empty default along with 0.
QString MensagemSituacaoOrganograma(int Situacao)
{
    switch (Situacao) {
    case 1: return QStringLiteral("Organograma empresa não anexado!");
    case 2: return QStringLiteral("Arquivo Organograma empresa maior que 100Kb não podendo ser anexado!");
    case 4: return QStringLiteral("Organograma holding não anexado!");
    case 5: return QStringLiteral("Organogramas empresa e holding não anexados!");
    case 6:
        return QStringLiteral("Arquivo Organograma empresa maior que 100Kb não podendo ser anexado e Organograma "
                              "holding não anexado!");
    case 8: return QStringLiteral("Arquivo Organograma holding maior que 100Kb não podendo ser anexado!");
    case 9:
        return QStringLiteral("Organograma empresa não encontrado e Organograma holding maior que 100Kb não podendo "
                              "ser anexado!");
    case 10:
        return QStringLiteral("Arquivo Organograma empresa e Arquivo Organograma holding maiores que 100Kb não serão "
                              "anexados!");
    default: return QString();
    }
}
