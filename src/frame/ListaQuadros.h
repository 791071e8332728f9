#pragma once

// The two-level check list of the quadros valid for the current reference: a
// quadro with sub-quadros is a parent box with its sub-quadros indented under
// it; the boxes are laid out in two columns. The validation dialog and the
// report chooser use it; the checked quadros come back as "12, 13".

#include <QCheckBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>

class QScrollArea;

namespace vek::sql {
class Query;
}

// The id equals one of the list's comma-separated items (compared as they
// stand, blanks included); an empty list holds every id.
bool QuadroNaLista(const QString &quadro, const QString &lista);

struct TFilho {
    QString Legenda;
    QString QuaId;
    bool Marcado = false;
};

class TFilhos : public QList<TFilho> {
public:
    void Adiciona(const QString &legenda, const QString &quaId, bool marcado);
};

// One distinct QUANOME: a quadro, or a group of sub-quadros.
struct TPai {
    bool Marcado = false;           // the quadro, or every sub-quadro, is in the initial list
    std::unique_ptr<TFilhos> Filhos; // only when it has sub-quadros
    int Quantidade = 0;             // sub-quadros
    int Altura = 16;                // (Quantidade + 1) * 16
    QString Legenda;
    QString QuaId;                  // empty for a group
    void SetFilhos(std::unique_ptr<TFilhos> filhos);
};

// A box of the list. Checked, grayed (only a parent of several sub-quadros)
// and unchecked follow each other in that order on a click.
class TCheckBoxQuadro : public QCheckBox {
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

protected:
    void nextCheckState() override;
};

using TLarguraTexto = std::function<int(const QString &texto)>;

class TfraListaQuadros : public QWidget {
    Q_OBJECT
public:
    explicit TfraListaQuadros(QWidget *parent = nullptr);
    ~TfraListaQuadros() override;

    // --- properties
    TLarguraTexto OnLarguraTexto;  // width of a caption; without it half the panel's width
    QString chkHelpText;           // hint of every box
    QString chkSCaption;           // a title kept for the owner; not shown here
    std::function<void(QCheckBox *)> OnChkClick; // after every click on a box
    bool Relatorio = false;        // only the quadros that may be printed

    // --- components
    QScrollArea *pnlQuadros;
    QWidget *pnlCaixas;            // inside pnlQuadros: the boxes
    std::unique_ptr<vek::sql::Query> sqlQuadros;

    // Reads the quadros and builds the boxes, checking those of the initial
    // list ("12,13", no blanks); an empty list checks every box.
    void CarregaQuadros(const QString &listaInicial);
    // The ids of the checked boxes that have one, in box order, joined by ", ".
    QString QuadrosSelecionados() const;
    bool TodosMarcados() const;
    // Sets every box, each change handled as a click.
    void MarcaTodos(bool valor);

    const QList<TPai *> &Pais() const { return pais_; }
    const QList<TCheckBoxQuadro *> &Caixas() const { return caixas_; }
    const QStringList &Ids() const { return ids_; }
    int Total() const { return total_; }

    void ChkClick(TCheckBoxQuadro *caixa);

    // After CarregaQuadros: the frame and the window that holds it made
    // wider, as far as the screen allows, until every caption shows without
    // scrolling sideways. Never narrower than they were made.
    void AlargaParaLegendas(QWidget *janela);

private:
    void AbreConsultaQuadros();
    void LeQuadros(const QString &listaInicial);
    TPai *CriaPai(const QString &legenda, const QString &quaId, bool marcado, std::unique_ptr<TFilhos> filhos);
    TCheckBoxQuadro *CriaCheckBox(const QString &legenda, const QString &quaId, int x, int y, int largura);
    // The parent whose boxes hold box number n (from 0, parents and children
    // in order), with the number of its own box.
    TPai *LocalizaPai(int n, int *caixaPai = nullptr) const;
    int LarguraTexto(const QString &texto) const;
    void Limpa();

    QList<TPai *> pais_;
    QList<TCheckBoxQuadro *> caixas_;
    QStringList ids_;
    int total_ = 0;
};
