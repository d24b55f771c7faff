#pragma once

#include "framework/forms/RejillasFormulario.h"

#include <QtCore/QString>

class ComandosFormulario;
class QWidget;

namespace widgets {
class GridTableView;
}

// The detail grids of the shipment form: its families (a double click, Supr or the keypad's + press
// their tab's toolbar buttons, which run only while visible and enabled); the incident actions'
// read mark; the states sorted by time and then by recording order; the "Cód. alta" cells drawn
// with the recorder's picture; messages with an error in red. The form chains its detail tables'
// hooks here too.
class RejillasEnvios : public RejillasFormulario {
    Q_OBJECT

public:
    RejillasEnvios(QWidget& formulario, ComandosFormulario& comandos);

    // Connects the grids the form holds (by their views' names); a grid the form lacks is skipped.
    void configura();

    // A family's row: its grid's view name ("tv…") and the buttons of a double click, Supr and +;
    // empty names for none.
    struct FilaFamilia {
        const char* vista;
        const char* dobleClic;
        const char* supr;
        const char* mas;
    };

private:
    void dibujaMensajes(widgets::GridTableView& vista);

    QWidget& m_formulario;
    ComandosFormulario& m_comandos;
};
