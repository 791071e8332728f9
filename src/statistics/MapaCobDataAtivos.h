#pragma once

// "Mapa de Cobertura no Período": the dialog that asks for the liability month
// and the period of asset import dates, then opens the coverage map
// (MapaCoberturaAtivos.h). The date checks are shared by the dialog and the map.

#include "frame/FormVEK.h"

#include <QDate>
#include <QString>
#include <optional>

class QLineEdit;
class QPushButton;
class TKERVODateEdit;

// The edit a failed date check puts the focus on.
enum class TCampoDatasMapa { AtivoInicio, AtivoFim, Passivo };

struct TFalhaDatasMapa {
    TCampoDatasMapa Campo;
    QString Mensagem;
};

// The date checks in their order over the start and end dates (invalid: an
// empty edit) and the month text "mm/yyyy". Each value is stored in its
// shared value (DataAtivoInicio, DataAtivoFim, DataPassivo) as it is read,
// so a later failure keeps the earlier ones. Nothing when every check passes.
std::optional<TFalhaDatasMapa> ConfereDatasMapa(QDate inicio, QDate fim, const QString &mesPassivo);

// The checks over a window's edits: a failure puts the focus on its edit and
// raises EVekError with its text.
void ValidaDatasMapa(TKERVODateEdit *inicio, TKERVODateEdit *fim, QLineEdit *mesPassivo);

class TfrmMapaCobDataAtivos : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmMapaCobDataAtivos(QWidget *owner = nullptr);

protected:
    void Loaded() override;
    void FormShow() override;

private:
    void BitBtn1Click();

    QLineEdit *dtPassivo;
    TKERVODateEdit *dtAtivoIni, *dtAtivoFim;
    QPushButton *BitBtn1;
};

// The menu command "Mapa de Cobertura - Período...": the dialog, modal, released afterwards.
void AbreMapaCoberturaPeriodo();
