#include "database/NomesLinhas.h"

#include "database/Referencia.h"
#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/QuadrosVigentes.h"
#include "platform/sql/Schema.h"
#include "platform/sql/Values.h"
#include "platform/system/ProgramDir.h"
#include "platform/text/Format.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QMap>
#include <algorithm>
#include <functional>
#include <sqlite3.h>

namespace nomeslinhas_detail {

// A key column named by a catalogue table: its code and the name the
// catalogue gives it ("14 - Automóvel").
struct TNomeCatalogo {
    const char *Coluna;
    const char *Rotulo; // where the field catalogue gives the column no caption
    const char *Tabela;
    const char *Chaves; // the name's key, the same columns in the row and in Tabela
    const char *Nome;
};

constexpr TNomeCatalogo NomesCatalogo[] = {
    {"graCodigo", "Grupo de Ramos", "GruposRamos", "graCodigo", "graNome"},
    {"ramCodigo", "Ramo de Seguro", "RamosSeguros", "ramCodigo,graCodigo", "ramNome"},
    {"grrCodigo", "Grupo de Ramos", "GruposResseguros", "grrCodigo", "grrNome"},
    {"ufSigla", "UF", "UFs", "ufSigla", "ufNome"},
    {"merCodigo", "Mercado", "Mercados", "merCodigo", "merDescricao"},
    {"paisID", "País", "Paises", "paisID", "paisNome"},
    // A plan by its process number, as the windows choose it.
    {"plnCodigo", "Plano", "Planos", "entCodigo,plnCodigo", "plnNumProc"},
    {"tpCodigo", "Tipo de Plano", "TiposPlanos", "tpCodigo", "tpNome"},
};

const TNomeCatalogo *NomeCatalogo(const QString &coluna)
{
    for (const TNomeCatalogo &n : NomesCatalogo)
        if (coluna.compare(QLatin1String(n.Coluna), Qt::CaseInsensitive) == 0)
            return &n;
    return nullptr;
}

// A key as the catalogue's tables compare it (text without regard to case).
QString Chave(const QVariantList &partes)
{
    QStringList r;
    for (const QVariant &p : partes)
        r << p.toString().trimmed().toLower();
    return r.join(QChar(0x1f));
}

QString Texto(sqlite3_stmt *st, int i)
{
    return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i))
        .trimmed();
}

QVariant Valor(sqlite3_stmt *st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
        return qint64(sqlite3_column_int64(st, i));
    case SQLITE_FLOAT:
        return sqlite3_column_double(st, i);
    case SQLITE_NULL:
        return {};
    default:
        return Texto(st, i);
    }
}

// Every row of a statement handed to linha: false when it could not be read
// to its end (no such table, a page that does not read).
bool Le(sqlite3 *db, const QString &sql, const std::function<void(sqlite3_stmt *)> &linha)
{
    if (!db)
        return false;
    const QByteArray texto = sql.toUtf8();
    sqlite3_stmt *st = nullptr;
    if (sqlite3_prepare_v2(db, texto.constData(), int(texto.size()), &st, nullptr) != SQLITE_OK) {
        sqlite3_finalize(st);
        return false;
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        linha(st);
    sqlite3_finalize(st);
    return rc == SQLITE_DONE;
}

// A database file opened to be read, closed with the scope.
class Arquivo {
public:
    explicit Arquivo(const QString &caminho)
    {
        if (caminho.isEmpty() || !QFile::exists(caminho))
            return;
        if (sqlite3_open_v2(QFile::encodeName(caminho).constData(), &db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db_);
            db_ = nullptr;
        }
    }
    ~Arquivo() { sqlite3_close(db_); }
    Arquivo(const Arquivo &) = delete;
    Arquivo &operator=(const Arquivo &) = delete;
    sqlite3 *get() const { return db_; }

private:
    sqlite3 *db_ = nullptr;
};

// A number as a window's number box shows it, with casas decimals at least
// and every one the stored value has.
QString Numero(double valor, int casas)
{
    const QString digitos = vek::text::shownDecimal(valor);
    const qsizetype ponto = digitos.indexOf(QLatin1Char('.'));
    const int tem = ponto < 0 ? 0 : int(digitos.size() - ponto - 1);
    return TKERVOFloatEdit::Formata(valor, std::max(casas, tem));
}

bool Numerico(const QVariant &v)
{
    return v.typeId() == QMetaType::LongLong || v.typeId() == QMetaType::Int || v.typeId() == QMetaType::Double;
}

// A value as the windows show one of a column of this declared type
// (vek::sql::adoTypeCode): a stored value of another kind than the column's
// as it is.
QString TextoValor(const QVariant &v, int tipo, int casas, bool mes)
{
    if (v.isNull())
        return QStringLiteral("(vazio)");
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("(%1 bytes)").arg(v.toByteArray().size());
    switch (tipo) {
    case 11:
        if (Numerico(v))
            return vek::sql::toBool(v) ? QStringLiteral("Sim") : QStringLiteral("Não");
        break;
    case 7:
        if (v.typeId() == QMetaType::QString) {
            // A month is its first day: any other day, or a time, shows.
            const QDateTime quando = vek::sql::toDateTime(v);
            if (quando.isValid())
                return quando.toString(quando.time() != QTime(0, 0)      ? QStringLiteral("dd/MM/yyyy hh:mm:ss")
                                       : mes && quando.date().day() == 1 ? QStringLiteral("MM/yyyy")
                                                                         : QStringLiteral("dd/MM/yyyy"));
        }
        break;
    case 5:
    case 6:
        if (Numerico(v))
            return Numero(v.toDouble(), casas);
        break;
    default:
        break;
    }
    if (v.typeId() == QMetaType::Double)
        return Numero(v.toDouble(), 0);
    return v.toString();
}

// What a version is, beside its values.
QString Origem(const vek::sql::RowConflict &c, const vek::sql::RowVersion &v, qsizetype i)
{
    QString r;
    if (c.kind == vek::sql::RowConflict::Kind::SameKey)
        r = QStringLiteral("%1ª linha sob esta chave").arg(i + 1);
    else if (v.index.isEmpty())
        r = c.kind == vek::sql::RowConflict::Kind::MissingRow ? QStringLiteral("a tabela não tem a linha: ela fica de fora")
                                                              : QStringLiteral("como está na tabela");
    else
        r = QStringLiteral("como está num índice da tabela");
    if (v.shown)
        r += QStringLiteral("; mostrada nas janelas");
    if (!v.keepable)
        r += QStringLiteral("; o resto da linha se perdeu, e ela não pode ser refeita");
    return r;
}

QString Titulo(const vek::sql::RowConflict &c)
{
    switch (c.kind) {
    case vek::sql::RowConflict::Kind::SameKey:
        return QStringLiteral("%1 linhas sob uma chave que só admite uma").arg(c.versions.size());
    case vek::sql::RowConflict::Kind::MissingRow:
        return QStringLiteral("Uma linha que um índice nomeia e a tabela não tem");
    case vek::sql::RowConflict::Kind::KeyDiffers:
        break;
    }
    return QStringLiteral("Uma linha que a tabela e um índice guardam com chaves diferentes");
}

// The parts of each version: none for the table's of a row it does not hold,
// the key alone of one whose rest is lost.
QList<QList<TParteLinha>> PartesDasVersoes(const TNomesLinhas &nomes, const vek::sql::RowConflict &c)
{
    QList<QList<TParteLinha>> r;
    for (const vek::sql::RowVersion &v : c.versions) {
        if (c.kind == vek::sql::RowConflict::Kind::MissingRow && v.index.isEmpty())
            r << QList<TParteLinha>();
        else
            r << nomes.Partes(c.table, c.columns, v.values, v.keepable ? QStringList() : c.keyColumns);
    }
    return r;
}

// The stored values of the columns, as the engine holds them.
QString Gravado(const vek::sql::RowVersion &v, const QList<qsizetype> &colunas)
{
    QStringList r;
    for (const qsizetype k : colunas) {
        const QVariant valor = v.values.value(k);
        r << (valor.isNull() ? QStringLiteral("nulo")
              : valor.typeId() == QMetaType::Double ? vek::text::shownDecimal(valor.toDouble())
                                                    : valor.toString());
    }
    return r.join(QStringLiteral(", "));
}

bool MesmaParte(const TParteLinha &a, const TParteLinha &b)
{
    return a.Colunas == b.Colunas && a.Linha() == b.Linha();
}

// The parts every named version holds alike (the same stored values).
QList<TParteLinha> PartesComuns(const vek::sql::RowConflict &c, const QList<QList<TParteLinha>> &partes)
{
    QList<qsizetype> nomeadas;
    for (qsizetype i = 0; i < partes.size(); ++i)
        if (!partes.at(i).isEmpty())
            nomeadas << i;
    if (nomeadas.isEmpty())
        return {};
    const auto igual = [&](qsizetype k) {
        const QVariant primeiro = c.versions.at(nomeadas.first()).values.value(k);
        for (const qsizetype i : nomeadas) {
            const QVariant v = c.versions.at(i).values.value(k);
            if (v != primeiro || v.typeId() != primeiro.typeId())
                return false;
        }
        return true;
    };
    QList<TParteLinha> r;
    for (const TParteLinha &p : partes.at(nomeadas.first())) {
        bool comum = std::all_of(p.Colunas.cbegin(), p.Colunas.cend(), igual);
        for (const qsizetype i : nomeadas)
            comum = comum && std::any_of(partes.at(i).cbegin(), partes.at(i).cend(),
                                         [&p](const TParteLinha &q) { return MesmaParte(p, q); });
        if (comum)
            r << p;
    }
    return r;
}

} // namespace nomeslinhas_detail

QString TParteLinha::Linha() const
{
    return Rotulo.isEmpty() ? Texto : Rotulo + QStringLiteral(": ") + Texto;
}

struct TNomesLinhas::Catalogo {
    struct Campo {
        QString Titulo;
        int QuaId = 0;
        int Casas = -1; // none given
    };
    QHash<qint64, Campo> Campos;
    // table -> column -> the field that describes it (lower case names)
    QHash<QString, QHash<QString, qint64>> CamposDasColunas;
    // table -> the quadro of most of its fields
    QHash<QString, int> QuadroDaTabela;
    QHash<int, QString> Quadros; // their titles
    QHash<QString, QString> Empresas;
    // catalogue table -> key -> name
    QHash<QString, QHash<QString, QString>> Nomes;
    // table -> column -> declared type (vek::sql::adoTypeCode)
    QHash<QString, QHash<QString, int>> Tipos;

    QString Quadro(int quaId) const { return Quadros.value(quaId); }
};

TNomesLinhas::TNomesLinhas(const QString &base) : c_(std::make_unique<Catalogo>())
{
    using namespace nomeslinhas_detail;
    const Arquivo arquivo(base);
    std::unique_ptr<Arquivo> instalada;
    // Each table from the file, else from the shipped catalogue, else nothing.
    const auto le = [&](const QString &sql, const std::function<void(sqlite3_stmt *)> &linha,
                        const std::function<void()> &esquece) {
        if (Le(arquivo.get(), sql, linha))
            return;
        esquece();
        if (!instalada)
            instalada = std::make_unique<Arquivo>(vek::system::besideProgram(QStringLiteral("VekInstalacao")));
        if (!Le(instalada->get(), sql, linha))
            esquece();
    };
    Catalogo &c = *c_;
    le(QStringLiteral("SELECT m.name, p.name, p.type FROM sqlite_schema m, pragma_table_info(m.name) p "
                      "WHERE m.type = 'table'"),
       [&c](sqlite3_stmt *st) {
           c.Tipos[Texto(st, 0).toLower()].insert(Texto(st, 1).toLower(), vek::sql::adoTypeCode(Texto(st, 2)));
       },
       [&c] { c.Tipos.clear(); });
    // How many fields of each table each quadro has.
    QHash<QString, QMap<int, int>> contagem;
    le(QStringLiteral("SELECT cmpID, cmpNome, tabNome, quaID, cmpTitulo, cmpCasasDecimais FROM bib_DefCampos "
                      "NOT INDEXED"),
       [&c, &contagem](sqlite3_stmt *st) {
           Catalogo::Campo f;
           f.Titulo = Texto(st, 4);
           f.QuaId = sqlite3_column_int(st, 3);
           if (sqlite3_column_type(st, 5) != SQLITE_NULL)
               f.Casas = sqlite3_column_int(st, 5);
           const qint64 id = sqlite3_column_int64(st, 0);
           c.Campos.insert(id, f);
           const QString tabela = Texto(st, 2).toLower();
           c.CamposDasColunas[tabela].insert(Texto(st, 1).toLower(), id);
           ++contagem[tabela][f.QuaId];
       },
       [&c, &contagem] {
           c.Campos.clear();
           c.CamposDasColunas.clear();
           contagem.clear();
       });
    le(QStringLiteral("SELECT QUAID, QUANUM, QUANOME, QUASUBNOME FROM Quadros NOT INDEXED"),
       [&c](sqlite3_stmt *st) {
           c.Quadros.insert(sqlite3_column_int(st, 0), TituloQuadro(Texto(st, 1), Texto(st, 2), Texto(st, 3)));
       },
       [&c] { c.Quadros.clear(); });
    // A table's quadro: the one most of its fields belong to (the lowest id among equals).
    for (auto t = contagem.cbegin(); t != contagem.cend(); ++t) {
        const auto maior = std::max_element(t.value().cbegin(), t.value().cend());
        if (c.Quadros.contains(maior.key()))
            c.QuadroDaTabela.insert(t.key(), maior.key());
    }
    // A company by the name of its latest month, as the list of companies shows it.
    QHash<QString, QString> meses;
    le(QStringLiteral("SELECT entCodigo, mrfMesAno, ENTNOME FROM Entidades NOT INDEXED"),
       [&c, &meses](sqlite3_stmt *st) {
           const QString codigo = Texto(st, 0).toLower(), mes = Texto(st, 1), nome = Texto(st, 2);
           if (!nome.isEmpty() && (!meses.contains(codigo) || mes > meses.value(codigo))) {
               meses.insert(codigo, mes);
               c.Empresas.insert(codigo, nome);
           }
       },
       [&c, &meses] {
           c.Empresas.clear();
           meses.clear();
       });
    for (const TNomeCatalogo &n : NomesCatalogo) {
        const QString tabela = QString::fromLatin1(n.Tabela).toLower();
        if (c.Nomes.contains(tabela))
            continue;
        QHash<QString, QString> &nomes = c.Nomes[tabela];
        const QStringList chaves = QString::fromLatin1(n.Chaves).split(QLatin1Char(','));
        QStringList colunas;
        for (const QString &k : chaves)
            colunas << vek::sql::identifierLiteral(k);
        le(QStringLiteral("SELECT %1, %2 FROM %3 NOT INDEXED")
               .arg(colunas.join(QStringLiteral(", ")), vek::sql::identifierLiteral(QString::fromLatin1(n.Nome)),
                    vek::sql::identifierLiteral(QString::fromLatin1(n.Tabela))),
           [&nomes, partes = int(chaves.size())](sqlite3_stmt *st) {
               QVariantList chave;
               for (int k = 0; k < partes; ++k)
                   chave << Valor(st, k);
               if (const QString nome = Texto(st, partes); !nome.isEmpty())
                   nomes.insert(Chave(chave), nome);
           },
           [&nomes] { nomes.clear(); });
    }
}

TNomesLinhas::~TNomesLinhas() = default;

QList<TParteLinha> TNomesLinhas::Partes(const QString &tabela, const QStringList &colunas, const QVariantList &valores,
                                        const QStringList &conhecidas) const
{
    using namespace nomeslinhas_detail;
    const Catalogo &c = *c_;
    const QString nomeTabela = tabela.toLower();
    const QHash<QString, int> tipos = c.Tipos.value(nomeTabela);
    const QHash<QString, qint64> camposDasColunas = c.CamposDasColunas.value(nomeTabela);
    const auto conhecida = [&](qsizetype k) {
        return k >= 0 && k < valores.size() && (conhecidas.isEmpty() || conhecidas.contains(colunas.at(k), Qt::CaseInsensitive));
    };
    const auto coluna = [&colunas](const QString &nome) -> qsizetype {
        for (qsizetype k = 0; k < colunas.size(); ++k)
            if (colunas.at(k).compare(nome, Qt::CaseInsensitive) == 0)
                return k;
        return -1;
    };
    // The row's field, in a table of values keyed by field.
    const qsizetype kCampo = coluna(QStringLiteral("cmpID"));
    const Catalogo::Campo *campo = nullptr;
    if (conhecida(kCampo) && Numerico(valores.at(kCampo))) {
        const auto f = c.Campos.constFind(valores.at(kCampo).toLongLong());
        if (f != c.Campos.cend())
            campo = &f.value();
    }

    QList<TParteLinha> r;
    // What the row belongs to: its field's quadro, the quadro it names, else
    // its table's; else the table's own name.
    const qsizetype kQuadro = coluna(QStringLiteral("quaID"));
    if (kCampo >= 0) {
        const QString quadro = campo ? c.Quadro(campo->QuaId) : QString();
        r << TParteLinha{quadro.isEmpty() ? QStringLiteral("Tabela") : QString(), quadro.isEmpty() ? tabela : quadro,
                         {kCampo}};
    } else if (const QString quadro = conhecida(kQuadro) ? c.Quadro(int(vek::sql::toInt(valores.at(kQuadro)))) : QString();
               !quadro.isEmpty()) {
        r << TParteLinha{QString(), quadro, {kQuadro}};
    } else if (const QString quadro = c.Quadro(c.QuadroDaTabela.value(nomeTabela, -1)); !quadro.isEmpty()) {
        r << TParteLinha{QString(), quadro, {}};
    } else {
        r << TParteLinha{QStringLiteral("Tabela"), tabela, {}};
    }

    for (qsizetype k = 0; k < colunas.size(); ++k) {
        if (!conhecida(k) || (k == kQuadro && r.first().Colunas.contains(k)))
            continue;
        const QString nome = colunas.at(k).toLower();
        const QVariant &v = valores.at(k);
        TParteLinha p;
        p.Colunas = {k};
        p.Vazia = v.isNull() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty());
        // The caption the field catalogue gives the column.
        const Catalogo::Campo *descricao = nullptr;
        if (const auto id = camposDasColunas.constFind(nome); id != camposDasColunas.cend())
            if (const auto f = c.Campos.constFind(*id); f != c.Campos.cend())
                descricao = &f.value();
        const QString rotulo = descricao ? descricao->Titulo : QString();
        if (k == kQuadro) {
            p.Rotulo = QStringLiteral("Quadro");
            const QString quadro = c.Quadro(int(vek::sql::toInt(v)));
            p.Texto = quadro.isEmpty() || !Numerico(v) ? TextoValor(v, 0, 0, false) : quadro;
        } else if (nome == QLatin1String("entcodigo")) {
            p.Rotulo = QStringLiteral("Empresa");
            const QString codigo = v.toString().trimmed();
            const QString empresa = c.Empresas.value(codigo.toLower());
            p.Texto = p.Vazia ? TextoValor(v, 0, 0, false)
                              : empresa.isEmpty() ? FormataCodigoEntidade(codigo) : TextoEmpresa(codigo, empresa);
        } else if (nome == QLatin1String("mrfmesano")) {
            p.Rotulo = QStringLiteral("Mês");
            p.Texto = TextoValor(v, 7, 0, true);
        } else if (k == kCampo) {
            p.Rotulo = QStringLiteral("Campo");
            p.Texto = campo && !campo->Titulo.isEmpty() ? campo->Titulo : TextoValor(v, 0, 0, false);
        } else if (const TNomeCatalogo *n = NomeCatalogo(nome)) {
            p.Rotulo = rotulo.isEmpty() ? QString::fromUtf8(n->Rotulo) : rotulo;
            p.Texto = TextoValor(v, 0, 0, false);
            QVariantList chave;
            for (const QString &parte : QString::fromLatin1(n->Chaves).split(QLatin1Char(',')))
                chave << (conhecida(coluna(parte)) ? valores.at(coluna(parte)) : QVariant());
            const QString nomeCatalogo =
                c.Nomes.value(QString::fromLatin1(n->Tabela).toLower()).value(Chave(chave));
            // The code before the name, unless the name begins with it ("01 - Patrimonial").
            if (!p.Vazia && !nomeCatalogo.isEmpty())
                p.Texto = nomeCatalogo.startsWith(p.Texto + QLatin1Char(' '))
                              ? nomeCatalogo
                              : p.Texto + QStringLiteral(" - ") + nomeCatalogo;
        } else {
            p.Rotulo = !rotulo.isEmpty()                           ? rotulo
                       : nome == QLatin1String("vdrvalor") ? QStringLiteral("Valor")
                                                                   : colunas.at(k);
            const int tipo = tipos.value(nome);
            // A value of a field's row shows the field's decimals; any other
            // number those the catalogue gives its column, else two.
            int casas = 2;
            if (campo && campo->Casas >= 0)
                casas = campo->Casas;
            else if (descricao && descricao->Casas >= 0)
                casas = descricao->Casas;
            p.Texto = TextoValor(v, tipo, casas, nome.startsWith(QLatin1String("mrfmesano")));
        }
        r << p;
    }
    return r;
}

QStringList TNomesLinhas::Linhas(const QString &tabela, const QStringList &colunas, const QVariantList &valores) const
{
    QStringList r;
    for (const TParteLinha &p : Partes(tabela, colunas, valores))
        r << p.Linha();
    return r;
}

TConflitoNomeado NomeiaConflito(const TNomesLinhas &nomes, const vek::sql::RowConflict &c)
{
    using namespace nomeslinhas_detail;
    const QList<QList<TParteLinha>> partes = PartesDasVersoes(nomes, c);
    const QList<TParteLinha> comuns = PartesComuns(c, partes);
    TConflitoNomeado r;
    r.Titulo = Titulo(c);
    // An empty column that every version holds says nothing of the row.
    for (const TParteLinha &p : comuns)
        if (!p.Vazia)
            r.Linhas << p.Linha();
    for (qsizetype i = 0; i < c.versions.size(); ++i) {
        TConflitoNomeado::Versao v{Origem(c, c.versions.at(i), i), {}};
        for (const TParteLinha &p : partes.at(i)) {
            if (std::any_of(comuns.cbegin(), comuns.cend(), [&p](const TParteLinha &q) { return MesmaParte(p, q); }))
                continue;
            // Shown alike in another version, stored otherwise: what is stored tells them apart.
            bool igual = false;
            for (qsizetype j = 0; j < partes.size(); ++j)
                igual = igual
                        || (j != i && Gravado(c.versions.at(j), p.Colunas) != Gravado(c.versions.at(i), p.Colunas)
                            && std::any_of(partes.at(j).cbegin(), partes.at(j).cend(),
                                           [&p](const TParteLinha &q) { return MesmaParte(p, q); }));
            v.Linhas << (igual ? p.Linha() + QStringLiteral(" (gravado como %1)").arg(Gravado(c.versions.at(i), p.Colunas))
                               : p.Linha());
        }
        r.Versoes << v;
    }
    return r;
}
