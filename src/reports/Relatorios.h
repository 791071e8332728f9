#pragma once

// The report chooser "Relatórios" (main menu "Relatórios", "Quadros..."): the
// quadros valid for the current reference in a check list; each ticked quadro
// prints (or, alone, previews) the report that belongs to it, one after the
// other. It also walks the shareholding chain for the shareholders' and
// participations' reports. docs/report-chooser.md tells which quadros it
// prints and how a new report is added to it.

#include "frame/FormVEK.h"

#include <QString>
#include <QStringList>

class QPushButton;
class TfraListaQuadros;

class TfrmRelatorios : public TFormVEK {
    Q_OBJECT
public:
    explicit TfrmRelatorios(QWidget *owner = nullptr);

    // --- components
    TfraListaQuadros *fraListaQuadros1;
    QPushButton *BtnTodos, *btnDesmarcaTodos, *BtnConfigurarImpressora, *btnPreview, *btnImprimir, *btnSai;

    // "Visualizar" is enabled for one quadro alone whose report may be previewed.
    void AtualizaBotaoVisualizar();
    void OkBtnClick();
    void btnPreviewClick();
    void BtnConfigurarImpressoraClick();
    int LarguraTexto(const QString &texto) const;

    // --- the printing, without the window
    // The ticked ids ("12, 13") as a list, blanks dropped.
    static QStringList ListaQuadros(const QString &selecionados);
    // Drops the quadros another one of the list prints already (11 with 65, 64
    // with 63, 53 and 54 with 52, 137 with 125) and turns 151 and 152 into 134
    // at the end.
    static void AjustaListaQuadros(QStringList &lista);
    // Runs the print procedure of each quadro in list order; an id without one
    // prints nothing. Some quadros are always previewed.
    static void ImprimeRelatorios(const QStringList &lista, bool Preview);
    // Quadros 12 and 13: the message when the company has no link of the first
    // level, otherwise the chain list and the report over it.
    static void ImprimeCadeiaAcionistas(bool Preview);
    static void ImprimeCadeiaParticipadas(bool Preview);
    // Appends to ListaAcionistas the holders of a company (idAcionista -1) or to
    // ListaParticipadas the holdings of a shareholder (idParticipada -1), one
    // level below the given one, and walks each new person once.
    static void MontaCadeiaAcionaria(int idParticipada, int idAcionista, int nivel);
};

// Opens the chooser modally with nothing ticked and releases it when it closes.
void AbreRelatorios();
