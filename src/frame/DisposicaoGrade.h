#pragma once

// The layout of the value grid's rows. A variant of the grid describes its
// row as a list of columns (the caption or the check box, then one to three
// values, the rightmost first); the layout keeps each row's controls and
// places them: row i at i * AlturaLinha, the caption or box at the left, the
// values from the reference widget's right edge leftwards (each column at
// least as wide as the widest value its rows hold), and the dotted
// leader between them. The controls are the panel's children: the layout
// places them but holds no layout items and deletes nothing. It is defined
// in KERVODBCtrlGrid.cpp, with the grid, its only user.
//
// Set it on the panel (QWidget::setLayout) once the rows are built: building
// a thousand rows on a panel that already has it takes about twice as long.

#include <QLayout>
#include <QPointer>
#include <vector>

class QLabel;

enum class TCelulaGrade { Rotulo, Caixa, Numero, Inteiro, Data, Texto };

struct TColunaGrade {
    TCelulaGrade Tipo;
    int Campo = 0;   // a value: 1 to 3, the grid's EditField, EditField2, EditField3
    int Largura = 0; // a value: its width and the blank on its right
    int Espaco = 0;
    bool AposCarga = true; // given to the grid's AfterEachLoad

    bool Valor() const { return Tipo != TCelulaGrade::Rotulo && Tipo != TCelulaGrade::Caixa; }
};

class TDisposicaoGrade : public QLayout {
public:
    static constexpr int AlturaLinha = 22;

    // referencia: the widget whose width the values align to (the grid).
    TDisposicaoGrade(QWidget *referencia, const std::vector<TColunaGrade> &colunas);

    const std::vector<TColunaGrade> &Colunas() const { return colunas_; }
    // The width a column's values are placed at: its own, or more when the
    // values it shows need it (DefineLargura; the rows are placed again).
    int Largura(int coluna) const { return larguras_[size_t(coluna)]; }
    void DefineLargura(int coluna, int largura);
    // The column of value field n (1 to 3), -1 when the row has none.
    int ColunaDoCampo(int campo) const;
    bool TemValores() const { return valores_ > 0; }

    int Linhas() const { return int(celulas_.size() / colunas_.size()); }
    // Room for n rows: the first rows keep their controls, new ones have none.
    void Redimensiona(int linhas);
    QWidget *Celula(int row, int coluna) const { return celulas_[size_t(row) * colunas_.size() + size_t(coluna)]; }
    void DefineCelula(int row, int coluna, QWidget *w) { celulas_[size_t(row) * colunas_.size() + size_t(coluna)] = w; }
    QLabel *Guia(int row) const { return guias_[size_t(row)]; }
    void DefineGuia(int row, QLabel *guia) { guias_[size_t(row)] = guia; }

    static int Topo(int row) { return row * AlturaLinha; }
    // Places one row's controls (a row without controls yet is left alone).
    void ColocaLinha(int row) const;
    // Places every row again when the reference width changed since the last time.
    void Atualiza();
    int LarguraColocada() const { return colocada_; }

    void setGeometry(const QRect &r) override;
    QSize sizeHint() const override;
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int) const override { return nullptr; }
    QLayoutItem *takeAt(int) override { return nullptr; }
    int count() const override { return 0; }

private:
    QPointer<QWidget> referencia_;
    std::vector<TColunaGrade> colunas_;
    std::vector<int> larguras_;
    int valores_ = 0;
    std::vector<QWidget *> celulas_;
    std::vector<QLabel *> guias_;
    int colocada_ = -1;
};
