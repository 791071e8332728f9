/*
 * Builds and prints the register of the company's ombudsman holders. The constructor does nearly
 * all the work: it opens the company row, clears stale marks, opens the holder query with its
 * calculated texts, and lays out a process band and a detail band whose items find their data by
 * field name. The process rows belong to the shared dmProcessaOuvidoria and are opened from the
 * report's beforePrint hook, so they are read later than the holders. ImprimeRelCadOuvidoria
 * builds the report as a local object, tests the holder query for rows and then prints or
 * previews.
 */
#include "registry/RelCadOuvidoria.h"

#include "frame/Global.h"
#include "platform/data/DataSet.h"
#include "platform/sql/Values.h"
#include "registry/ProcessaOuvidoria.h"
#include "registry/RegrasOuvidoria.h"

#include <QCoreApplication>

namespace rpt = vek::report;

namespace relcadouvidoria_detail {

QString Texto(const rpt::DataSource &ds, const char *campo)
{
    return vek::sql::toText(ds.value(QLatin1String(campo)));
}

QString SimNao(const rpt::DataSource &ds, const char *campo)
{
    return vek::sql::toBool(ds.value(QLatin1String(campo))) ? QStringLiteral("Sim") : QStringLiteral("Não");
}

// The nine channel boxes: field, label.
const char *const Canais[][2] = {{"CanalCartaEndereco", "Carta - Endereço"},
                                 {"CanalCartaCxPostal", "Carta - Caixa Postal"},
                                 {"CanalEmail", "E-Mail"},
                                 {"CanalFax", "Fax"},
                                 {"CanalPessoal", "Pessoal"},
                                 {"CanalSite", "Site"},
                                 {"CanalTel1", "Telefone1"},
                                 {"CanalTel2", "Telefone2"},
                                 {"CanalTel3", "Telefone3"}};

} // namespace relcadouvidoria_detail

QString FormataTelefoneOuvidoria(const QString &ddd, const QString &numero)
{
    // For example "11" and "55551234" give "(11)55551234", while an empty ddd leaves "55551234"
    // without empty brackets. With both empty the result is empty, so an unused telephone prints
    // blank.
    return ddd.isEmpty() ? numero : QStringLiteral("(") + ddd + QStringLiteral(")") + numero;
}

// The holder query gets its SQL here but stays closed until its parameter and calculated fields
// have been defined further down.
TfrmRelCadOuvidoria::TfrmRelCadOuvidoria() : qryRelatorio(ConexaoBase, SqlRelatorioOuvidoria())
{
    using namespace relcadouvidoria_detail;
    lblTitulo->caption = QStringLiteral("Relatório do Cadastro das Ouvidorias");
    // The company's code and name in one text where the "Empresa: " label was.
    lblEmpresa->enabled = false;
    // Switched off along with lblEmpresa, because the widened name item below prints the code as
    // well.
    lblEntCodigoPrinc->enabled = false;
    lblEntNome->rect = QRectF(92, 13, 422, 16);
    // The text is composed while printing, from the row then current in sqlEntidade. Code "012345"
    // with name "ABC" prints "01234 - ABC", as only the first five characters of the code are
    // kept.
    lblEntNome->onPrint = [this](rpt::Item &, QString &texto) {
        texto = Texto(sqlEntidade, "entCodigo").left(5) + QStringLiteral(" - ") + Texto(sqlEntidade, "entNome");
    };
    // This item takes the whole global code, not the five characters used above, and does not
    // depend on sqlEntidade having a row.
    lblEntCodigo->onPrint = [](rpt::Item &, QString &texto) { texto = EmpresaAtual; };
    // Replaces the statement of sqlEntidade ahead of the AbreEntidade call; its two parameters
    // narrow it to one company in one month.
    sqlEntidade.setSql(QStringLiteral("SELECT *\nFROM Entidades E\nWHERE E.entCodigo = :entCodigo\nAND E.mrfMesAno = :mrfMesAno"));
    AbreEntidade();

    // Stale marks go before the rows are read, so the block of the current holder says so.
    LimpaOuvidoriaAtual();
    // The holders are selected by the first five characters of the code only. A shorter code
    // passes unchanged, since left() neither pads nor fails.
    DefineParametro(qryRelatorio, QStringLiteral("entcodigo"), EmpresaAtual.left(5), vek::FieldType::String);
    // The calculated fields exist before the query is opened, and the data items of the detail
    // band refer to them by these exact names, so a rename has to be made in both places.
    qryRelatorio.addCalculatedField(QStringLiteral("AtualCalc"), [](const rpt::DataSource &ds) -> QVariant {
        return SimNao(ds, "ouvAtual");
    });
    qryRelatorio.addCalculatedField(QStringLiteral("CPFCGCCalc"), [](const rpt::DataSource &ds) -> QVariant {
        return FormataCPFCNPJ(Texto(ds, "pesCPFCGC"));
    });
    // Only "C" and "P" have a text; another code or an empty one prints blank.
    qryRelatorio.addCalculatedField(QStringLiteral("TipoCalc"), [](const rpt::DataSource &ds) -> QVariant {
        const QString tipo = Texto(ds, "Tipo");
        return tipo == QLatin1String("C") ? QStringLiteral("COLETIVA")
               : tipo == QLatin1String("P") ? QStringLiteral("PRÓPRIA")
                                            : QString();
    });
    qryRelatorio.addCalculatedField(QStringLiteral("CargoCalc"), [](const rpt::DataSource &ds) -> QVariant {
        return SimNao(ds, "Cargo");
    });
    // Pass 1 reads ddd1 and tel1 and yields TelCalc1, and so on up to 3. The lambda captures the
    // two names by value because it runs long after the loop's variables are gone.
    for (int i = 1; i <= 3; ++i) {
        const QByteArray ddd = QByteArray("ddd") + QByteArray::number(i), tel = QByteArray("tel") + QByteArray::number(i);
        qryRelatorio.addCalculatedField(QStringLiteral("TelCalc%1").arg(i), [ddd, tel](const rpt::DataSource &ds) -> QVariant {
            return FormataTelefoneOuvidoria(Texto(ds, ddd.constData()), Texto(ds, tel.constData()));
        });
    }
    // A set mark shows as an X in its box.
    for (const auto &canal : Canais) {
        // "CanalFax" produces the field "CanalFaxCalc". The channel loop at the end of the
        // constructor appends the same suffix to find it again, so the two loops must agree.
        const QByteArray campo(canal[0]);
        qryRelatorio.addCalculatedField(QLatin1String(canal[0]) + QStringLiteral("Calc"),
                                        [campo](const rpt::DataSource &ds) -> QVariant {
                                            return vek::sql::toBool(ds.value(QLatin1String(campo))) ? QStringLiteral("X")
                                                                                                   : QString();
                                        });
    }
    // Opened here and not at print time, so that ImprimeRelCadOuvidoria can test for rows before
    // it starts the report.
    qryRelatorio.open();

    // The result of new is not kept: the code after it reads the global, so it relies on the
    // constructor to set it. The object has qApp as its parent and is destroyed with the
    // application.
    if (!dmProcessaOuvidoria)
        new TdmProcessaOuvidoria(qApp); // created at start-up; a run without it gets one for good
    // The adapter refers to the shared dataset without owning it. It is a member because the
    // process band's items hold its raw pointer and use it until printing ends.
    srcProcessos = std::make_unique<rpt::DataSetSource>(*dmProcessaOuvidoria->sqlProcessos);
    // Opens the process rows that the process band reads. The marks are cleared a second time
    // here, but the holder rows were already fetched by the constructor, so it is the earlier call
    // that decides what they show.
    qrBasico.beforePrint = [this](rpt::Report &) {
        LimpaOuvidoriaAtual();
        dmProcessaOuvidoria->AbreProcessos(EmpresaAtual);
    };

    // The process, under the page header of every page.
    qrbProcesso = qrBasico.addBand(rpt::BandType::ColumnHeader, QStringLiteral("qrbProcesso"), 45);
    // The two helpers fix the height at 15 and the font at Arial 8, and return the item so that
    // the caller can still adjust it, as the channel loop does.
    auto rotulo = [](rpt::Band *b, const char *nome, double x, double y, double w, const QString &texto, bool negrito = false) {
        rpt::Item *it = b->addLabel(QLatin1String(nome), QRectF(x, y, w, 15), texto);
        it->font = rpt::designFont(QStringLiteral("Arial"), 8, negrito);
        return it;
    };
    auto dado = [](rpt::Band *b, const char *nome, double x, double y, double w, rpt::DataSource *src, const QString &campo,
                   const QString &mascara = {}) {
        rpt::Item *it = b->addDataText(QLatin1String(nome), QRectF(x, y, w, 15), src, campo, mascara);
        it->font = rpt::designFont(QStringLiteral("Arial"), 8);
        return it;
    };
    rotulo(qrbProcesso, "lblProcesso", 0, 6, 112, QStringLiteral("Processo KERVO Nº :"), true);
    dado(qrbProcesso, "dbProcesso", 114, 6, 160, srcProcessos.get(), QStringLiteral("PRCNUMPROCESSO"));
    rotulo(qrbProcesso, "lblCartaGabinete", 300, 6, 90, QStringLiteral("Carta Gabinete:"), true);
    dado(qrbProcesso, "dbCartaGabinete", 392, 6, 100, srcProcessos.get(), QStringLiteral("PRCCARTAGABINETE"));
    rotulo(qrbProcesso, "lblDataRec", 0, 24, 140, QStringLiteral("Data do Reconhecimento :"), true);
    dado(qrbProcesso, "dbDataRec", 142, 24, 100, srcProcessos.get(), QStringLiteral("PRCDATAPROCESSO"),
         QStringLiteral("dd/mm/yyyy"));
    qrbProcesso->addShape(QStringLiteral("shpProcesso"), QRectF(0, 42, qrbProcesso->width(), 2),
                          rpt::ShapeKind::HorizontalLine);

    // One block per holder.
    qrBasico.dataSource = &qryRelatorio;
    qrbDetalhe = qrBasico.addBand(rpt::BandType::Detail, QStringLiteral("qrbDetalhe"), 234);
    rpt::Band *b = qrbDetalhe;
    rpt::DataSource *r = &qryRelatorio;
    rotulo(b, "lblNome", 0, 6, 40, QStringLiteral("Nome :"), true);
    dado(b, "dbNome", 44, 6, 400, r, QStringLiteral("PESRAZAOSOCIAL"));
    rotulo(b, "lblAtual", 470, 6, 40, QStringLiteral("Atual :"), true);
    dado(b, "dbAtual", 512, 6, 40, r, QStringLiteral("AtualCalc"));
    rotulo(b, "lblCPFCNPJ", 0, 24, 56, QStringLiteral("CPF\\CNPJ:"), true);
    dado(b, "dbCPFCNPJ", 58, 24, 140, r, QStringLiteral("CPFCGCCalc"));
    rotulo(b, "lblTipo", 240, 24, 36, QStringLiteral("Tipo :"), true);
    dado(b, "dbTipo", 278, 24, 100, r, QStringLiteral("TipoCalc"));
    rotulo(b, "lblCargo", 0, 42, 40, QStringLiteral("Cargo:"), true);
    dado(b, "dbCargo", 44, 42, 380, r, QStringLiteral("Descricao"));
    // Not to be confused with the line before: the title of the post comes from Descricao, while
    // the column Cargo is a yes/no mark, printed here through CargoCalc.
    rotulo(b, "lblAcumulaCargo", 470, 42, 86, QStringLiteral("Acumula Cargo:"), true);
    dado(b, "dbAcumulaCargo", 558, 42, 40, r, QStringLiteral("CargoCalc"));

    // Address, postal box and telephones, the channels beside them.
    struct Linha {
        const char *rotulo, *nomeRotulo, *nome, *campo;
    };
    // Lays out label and value pairs downwards, 16 units apart. The value starts 52 units right of
    // its label, so x = 10 puts it at 62. The y parameter is a copy, so each call starts from its
    // own top. Labels go through fromUtf8 because some carry accents; item and field names are
    // plain ASCII.
    auto coluna = [&](double x, double y, double largura, std::initializer_list<Linha> linhas) {
        for (const Linha &l : linhas) {
            rotulo(b, l.nomeRotulo, x, y, 50, QString::fromUtf8(l.rotulo));
            dado(b, l.nome, x + 52, y, largura, r, QLatin1String(l.campo));
            y += 16;
        }
    };
    rotulo(b, "lblEndereco", 0, 64, 80, QStringLiteral("Endereço:"), true);
    coluna(10, 82, 300, {{"Rua:", "lblRua", "dbRua", "endereco"},
                         {"Bairro:", "lblBairro", "dbBairro", "bairro"},
                         {"Cidade:", "lblCidade", "dbCidade", "cidade"},
                         {"UF:", "lblUF", "dbUF", "ufSigla"},
                         {"CEP:", "lblCEP", "dbCEP", "CepEndereco"},
                         {"Fax:", "lblFax", "dbFax", "Fax"},
                         {"E-Mail:", "lblEmail", "dbEmail", "email"},
                         {"Site:", "lblSite", "dbSite", "Site"}});
    rotulo(b, "lblCaixaPostal", 380, 64, 90, QStringLiteral("Caixa Postal :"), true);
    coluna(390, 82, 150, {{"Número :", "lblCxNumero", "dbCxNumero", "cxPostal"},
                          {"Cep :", "lblCxCep", "dbCxCep", "CepCxPostal"},
                          {"Cidade :", "lblCxCidade", "dbCxCidade", "CidadeCxPostal"},
                          {"UF :", "lblCxUF", "dbCxUF", "UFCxPostal"}});
    // The postal box block has four rows from 82, the last one ending at 82 + 3 * 16 + 15 = 145,
    // just above this title at 150. A fifth row there would run into the telephones.
    rotulo(b, "lblTelefones", 380, 150, 80, QStringLiteral("Telefones:"), true);
    coluna(390, 168, 150, {{"Tel.1:", "lblTel1", "dbTel1", "TelCalc1"},
                           {"Tel.2:", "lblTel2", "dbTel2", "TelCalc2"},
                           {"Tel.3:", "lblTel3", "dbTel3", "TelCalc3"}});
    rotulo(b, "lblCanais", 598, 64, 110, QStringLiteral("Canais de acesso:"), true);
    double y = 82;
    for (const auto &canal : Canais) {
        const QString campo = QLatin1String(canal[0]);
        b->addShape(QStringLiteral("shp") + campo, QRectF(600, y + 2, 10, 10), rpt::ShapeKind::Rectangle);
        // Mark and label are created without a name and named afterwards, because the helpers
        // expect a literal and these names are composed, such as dbCanalFax and lblCanalFax.
        rpt::Item *marca = dado(b, "", 600, y, 10, r, campo + QStringLiteral("Calc"));
        marca->name = QStringLiteral("db") + campo;
        // Replaces the helper's 15-high rectangle with one that lies over the 10 by 10 box, so
        // that the centred X falls inside it.
        marca->rect = QRectF(601, y + 1, 10, 12);
        marca->alignment = Qt::AlignCenter;
        rpt::Item *nome = rotulo(b, "", 614, y, 104, QString::fromUtf8(canal[1]));
        nome->name = QStringLiteral("lbl") + campo;
        y += 16;
    }
    // The nine channels are the tallest column: the last row starts at 82 + 8 * 16 = 210 and ends
    // at 225, just above this line at 229. Another channel needs a higher band and a lower
    // separator.
    b->addShape(QStringLiteral("shpSeparador"), QRectF(0, 229, b->width(), 2), rpt::ShapeKind::HorizontalLine);
}

void ImprimeRelCadOuvidoria(bool Preview)
{
    TfrmRelCadOuvidoria rel;
    // The constructor has already run LimpaOuvidoriaAtual at this point, so the marks are cleared
    // even when nothing is printed.
    if (rel.qryRelatorio.isEmpty()) {
        AvisoRelatorio(QStringLiteral("Relatório sem informações."), TTipoAviso::Mensagem);
        return;
    }
    rel.Imprime(Preview);
}
