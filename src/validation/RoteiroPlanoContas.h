#pragma once

// "Gerador de Roteiro de Publicação do VEK": for one quadro and one
// end-of-validity date, a plain-text guide of what the next publication
// changes in the quadro (fields and rules leaving validity, new fields and
// new rules with the other quadros they involve), shown and written to a text
// file in the Western European single-byte code page. Reads only.

#include "frame/FormVEK.h"

#include <QDate>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTextEdit;

namespace vek::sql {
class Connection;
}

// The dates of a guide for the end of validity d: a, the first day of the
// month of d + 35 days; s, d plus one calendar month.
QDate InicioRoteiro(QDate d);
QDate SeguinteRoteiro(QDate d);
// The guide's lines for the quadro; a line may hold CR characters, each a line break.
QStringList TextoRoteiro(vek::sql::Connection &Conexao, int QuaId, QDate d);
// The memo's text as the file holds it: every line ended by CR LF, in the code page.
QByteArray BytesRoteiro(const QString &Texto);

class TFrmRoteiroPlanoContas : public TFormVEK {
    Q_OBJECT
public:
    explicit TFrmRoteiroPlanoContas(QWidget *owner = nullptr);
    ~TFrmRoteiroPlanoContas() override;

    QComboBox *cboQuadro;
    QLineEdit *edtDataFim, *edtArquivo;
    QTextEdit *memRoteiro;
    QPushButton *btnGerarArquivo, *btnSair, *btnRoteiro;

    void btnRoteiroClick();
    void btnGerarArquivoClick();

protected:
    void FormClose(AcaoFechamento &Acao) override { Acao = AcaoFechamento::Liberar; }
};

void AbreRoteiroPlanoContas();
