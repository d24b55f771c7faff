#pragma once

#include "framework/forms/PaginaFormulario.h"

class QGridLayout;
struct FiltroRangoFechas;

namespace widgets {
class DateEdit;
}

// The date-range tab of a report's filter: "Desde" (cdeDesde) and "Hasta" (cdeHasta), each under
// its label in the tab's grid, today in an empty box at each showing; a report puts the rest of its
// tab (the date searched by, times, more choices) into the same grid.
class PaginaRangoFechas : public PaginaFormulario {
    Q_OBJECT

public:
    // Where the boxes go: the grid's row of "Desde" ("Hasta" under it), the columns each box spans,
    // the captions of "Desde" and "Hasta" (each box its label's buddy when the caption has a
    // mnemonic), whether the grid lies in a
    // group box "gbFechas" of the page's caption, and whether the boxes wait for ColocaCajas, so
    // that the controls a report puts above them come first in the tab order.
    struct Disposicion {
        int fila = 0;
        int columnas = 1;
        QString textoDesde = QStringLiteral("Desde");
        QString textoHasta = QStringLiteral("Hasta");
        bool enGrupo = false;
        bool diferida = false;
    };

    PaginaRangoFechas(const QString& nombre, const QString& caption, QWidget* padre = nullptr);
    PaginaRangoFechas(const QString& nombre, const QString& caption, const Disposicion& disposicion, QWidget* padre = nullptr);

    // Today in an empty box.
    void PasoMostrar();
    // The boxes' days, their typed text taken first, and the editors the date message focuses.
    void Lee(FiltroRangoFechas& filtro) const;
    // The same with the days the boxes show, a text still being typed left as it is.
    void LeeMostrado(FiltroRangoFechas& filtro) const;

    QGridLayout& Rejilla() const { return *m_rejilla; }
    // The parent of the controls in the grid: the page, or its group box.
    QWidget& Lienzo() const { return *m_lienzo; }

    widgets::DateEdit* cdeDesde = nullptr;
    widgets::DateEdit* cdeHasta = nullptr;

protected:
    // The boxes and their labels where the disposition says; once.
    void ColocaCajas();

private:
    Disposicion m_disposicion;
    QWidget* m_lienzo = nullptr;
    QGridLayout* m_rejilla = nullptr;
};
