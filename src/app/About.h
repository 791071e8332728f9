#pragma once

#include <QDialog>

class QKeyEvent;
class QLabel;

// The About box: product, version, the database in use and the versions of
// the program and of the reference tables.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);

    QLabel *imgAbout;
    QLabel *lblSistema, *lblVersao_Front;
    QLabel *lblNome01, *lblNome02, *lblNome03;
    QLabel *lblBase, *lblCompilacao;
    QLabel *lblSiteKervo, *lblSiteVekkervo;

protected:
    void showEvent(QShowEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
};

void AbreAbout();
