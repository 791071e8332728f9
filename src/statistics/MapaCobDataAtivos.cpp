/*
 * Asks for a liability month and a period of asset dates, checks them and runs the coverage map.
 * ConfereDatasMapa does the checking on plain values and writes the shared dates; ValidaDatasMapa
 * wraps it for a window's edits and turns a failure into focus and an exception. The button's
 * click goes through that check first, so the map opens only after the tests have passed.
 */
#include "statistics/MapaCobDataAtivos.h"

#include "frame/Global.h"
#include "frame/KERVOEdits.h"
#include "frame/Principal.h"
#include "platform/data/EditMask.h"
#include "platform/text/Format.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/TypingLimit.h"
#include "statistics/MapaCobertura.h"
#include "statistics/MapaCoberturaAtivos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <memory>

std::optional<TFalhaDatasMapa> ConfereDatasMapa(QDate inicio, QDate fim, const QString &mesPassivo)
{
    DataAtivoInicio = inicio;
    if (!inicio.isValid())
        return TFalhaDatasMapa{TCampoDatasMapa::AtivoInicio, QStringLiteral("Data inicial do Ativo inválida")};
    DataAtivoFim = fim;
    if (!fim.isValid())
        return TFalhaDatasMapa{TCampoDatasMapa::AtivoFim, QStringLiteral("Data final do Ativo inválida")};
    if (fim < inicio)
        return TFalhaDatasMapa{TCampoDatasMapa::AtivoInicio,
                               QStringLiteral("Data inicio do Ativo deve ser menor ou igual que a data final do Ativo.")};
    // The month gets day 1 in front, so "03/2024" is checked as 01/03/2024.
    const QString texto = QStringLiteral("01/") + mesPassivo.trimmed();
    const QDate passivo = vek::text::strToDate(texto);
    if (!passivo.isValid())
        return TFalhaDatasMapa{TCampoDatasMapa::Passivo, QStringLiteral("'%1' não é uma data válida").arg(texto)};
    // Stored only once valid, unlike the two asset dates above, so an unreadable month leaves the
    // former DataPassivo in place.
    DataPassivo = passivo;
    // The first day of the month is what is compared: for 03/2024 an end date of 01/03/2024 still
    // passes and 29/02/2024 fails.
    if (DataPassivo > DataAtivoFim)
        return TFalhaDatasMapa{TCampoDatasMapa::Passivo,
                               QStringLiteral("Data do Passivo deve ser menor que a data final do Ativo")};
    return std::nullopt;
}

void ValidaDatasMapa(TKERVODateEdit *inicio, TKERVODateEdit *fim, QLineEdit *mesPassivo)
{
    const std::optional<TFalhaDatasMapa> falha = ConfereDatasMapa(inicio->date(), fim->date(), mesPassivo->text());
    if (!falha)
        return;
    // The focus moves before the exception leaves, since nothing after the throw runs here.
    switch (falha->Campo) {
    case TCampoDatasMapa::AtivoInicio: inicio->setFocus(); break;
    case TCampoDatasMapa::AtivoFim: fim->setFocus(); break;
    case TCampoDatasMapa::Passivo: mesPassivo->setFocus(); break;
    }
    throw EVekError(falha->Mensagem);
}

TfrmMapaCobDataAtivos::TfrmMapaCobDataAtivos(QWidget *owner) : TFormVEK(owner)
{
    setObjectName(QStringLiteral("frmMapaCobDataAtivos"));
    setWindowTitle(QStringLiteral("Mapa de Cobertura no Período"));

    dtPassivo = new QLineEdit(this);
    dtPassivo->setObjectName(QStringLiteral("dtPassivo"));
    dtPassivo->setInputMask(vek::data::EditMask(QStringLiteral("99/0000;1;_")).inputMask());
    // Seven characters are the full length of mm/yyyy.
    vek::ui::limitTyping(dtPassivo, 7);
    dtAtivoIni = new TKERVODateEdit(this);
    dtAtivoIni->setObjectName(QStringLiteral("dtAtivoIni"));
    dtAtivoFim = new TKERVODateEdit(this);
    dtAtivoFim->setObjectName(QStringLiteral("dtAtivoFim"));
    // The confirming button shows only its picture.
    BitBtn1 = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton), QString(), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setDefault(true);

    auto *grade = new QGridLayout(this);
    grade->addWidget(new QLabel(QStringLiteral("Mês /Ano do Passivo: "), this), 0, 0);
    grade->addWidget(dtPassivo, 0, 1);
    grade->addWidget(new QLabel(QStringLiteral("Data dos Ativos : "), this), 1, 0, 1, 4);
    grade->addWidget(new QLabel(QStringLiteral("De:"), this), 2, 0, Qt::AlignRight);
    grade->addWidget(dtAtivoIni, 2, 1);
    grade->addWidget(new QLabel(QStringLiteral("Até:"), this), 2, 2);
    grade->addWidget(dtAtivoFim, 2, 3);
    grade->addWidget(BitBtn1, 3, 3, Qt::AlignRight);

    vek::ui::connectGuarded(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
}

void TfrmMapaCobDataAtivos::Loaded()
{
    // setWindowFlags below replaces the whole set of flags, so it comes after the base class has
    // done its part.
    TFormVEK::Loaded();
    // On top, on the main window's centre, the system menu alone.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint
                   | Qt::WindowStaysOnTopHint);
    Posicao = RegraPosicao::CentroPrincipal;
}

void TfrmMapaCobDataAtivos::FormShow()
{
    dtPassivo->setFocus();
}

void TfrmMapaCobDataAtivos::BitBtn1Click()
{
    // A failed check raises here, before the dialog is hidden, so the user stays in it with the
    // focus on the edit concerned.
    ValidaDatasMapa(dtAtivoIni, dtAtivoFim, dtPassivo);
    hide();
    {
        // No date is handed over; the checks have left them in the shared values. The block ends
        // the map's life before this dialog is accepted.
        const auto mapa = std::make_unique<TfrmMapaAtivos>(JanelaPrincipal());
        vek::ui::execDialog(mapa.get());
    }
    accept();
}

void AbreMapaCoberturaPeriodo()
{
    TfrmMapaCobDataAtivos dialogo(JanelaPrincipal());
    vek::ui::execDialog(&dialogo);
}
