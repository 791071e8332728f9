#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The database-folder dialog: points the connection at a directory that holds
// VEK.MDB and remembers it in PathBase.
class TfrmSelecionaDir : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSelecionaDir(int modo, QWidget *parent = nullptr);

    QLabel *Label1;
    QLineEdit *txtDir;
    QPushButton *btnBuscar, *btnSelecionar, *btnSair;
    int Modo;           // kept, not used
    QString Diretorio;  // the directory switched to, ending in "/"

    void btnBuscarClick();
    void btnSelecionarClick();
    void btnSairClick();

protected:
    void showEvent(QShowEvent *e) override;
    void done(int r) override;
};

// Shows the dialog; the directory chosen and switched to, or "" when cancelled.
QString AbreSelecionaDir(int modo);
