#pragma once

// The selection window of the field-operator report: a month of the database
// and one of the quadros in force in it.

#include <QDialog>
#include <QList>
#include <QString>

class QButtonGroup;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QWidget;

class TfrmRelQuadrosOperadores : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRelQuadrosOperadores(QWidget *parent = nullptr);

    QLabel *lblMes, *lblTotal;
    QComboBox *cboMes;
    QScrollArea *sbxQuadros;
    QWidget *rgQuadros;               // the radio group, one item per quadro
    QButtonGroup *grpQuadros;
    QPushButton *btnVisualizar, *btnSair;

    // The quadros listed: quaID and the item's text, in the list's order.
    struct Quadro {
        int QuaId = 0;
        QString Texto;
    };
    QList<Quadro> Quadros;

    // Lists the quadros in force (for any market) in the chosen month.
    void MostraQuadros();
    void btnVisualizarClick();

protected:
    void showEvent(QShowEvent *e) override;
    bool focusNextPrevChild(bool next) override; // in reading order

private:
    void AbreMeses();
};

// Shows the window modally and frees it.
void AbreRelQuadrosOperadores();
