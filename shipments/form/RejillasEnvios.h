#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

class ComandosFormulario;
class QWidget;

namespace widgets {
class GridTableView;
}

// The detail grids of the shipment form answering the keyboard and the mouse: a double click, Supr
// or the keypad's + press their tab's toolbar buttons (which run only while visible and enabled);
// the incident actions' read mark; the states sorted by time and then by recording order; the
// "Cód. alta" cells drawn with the recorder's picture; messages with an error in red.
class RejillasEnvios : public QObject {
    Q_OBJECT

public:
    RejillasEnvios(QWidget& formulario, ComandosFormulario& comandos);

    // Connects the grids the form holds (by their views' names); a grid the form lacks is skipped.
    void configura();

    // The family's buttons of a grid (view name "tv…"): double click, Supr and +; empty names for none.
    struct Familia {
        const char* vista;
        const char* dobleClic;
        const char* supr;
        const char* mas;
    };

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ordenaEstados(widgets::GridTableView& vista);
    void dibujaCodigoAlta(widgets::GridTableView& vista);
    void dibujaMensajes(widgets::GridTableView& vista);

    QWidget& m_formulario;
    ComandosFormulario& m_comandos;
    bool m_ordenando = false;
};
