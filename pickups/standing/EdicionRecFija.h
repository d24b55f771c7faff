#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <functional>

class ComandosFormulario;
class QAction;
class QWidget;
class RecFijaMostrada;

// The standing pickups form's toolbar commands ("Nuevo", "Editar", "Borrar", "Refrescar", "Grabar",
// "Cancelar") and their enabling: browsing enables the first three by the writing right and
// "Refrescar"; editing only "Grabar" and "Cancelar". A failed save keeps the row in edit with
// what was typed.
class EdicionRecFija : public QObject {
public:
    static constexpr auto Nuevo = u"tbtnNuevoRecFija";
    static constexpr auto Editar = u"tbtnEditarRecFija";
    static constexpr auto Borrar = u"tbtnBorrarRecFija";
    static constexpr auto Refrescar = u"tbtnRefrescarRecFija";
    static constexpr auto Grabar = u"tbtnGrabarRecFija";
    static constexpr auto Cancelar = u"tbtnCancelarRecFija";

    struct Contexto {
        // The control the commands focus first, committing the editor being typed in.
        QWidget* focoComando = nullptr;
        // The first control of an entry.
        std::function<QWidget*()> primerFoco;
        // The code typed in the code panel.
        std::function<QString()> codigoEscrito;
        // The shown row's steps after a load, a save, a cancel or a deletion: code, amounts,
        // country, descriptions (cleared without a row) and notice icons.
        std::function<void()> muestra;
        // The origin drop-downs prepared for an entry.
        std::function<void()> preparaDesplegables;
        // The derived branches shown when an edit starts, remembered.
        std::function<void()> guardaValoresEdicion;
        // The server's save of the posted row (true when stored) and the deletion of the current
        // one (true when it was deleted on the server).
        std::function<bool()> grabaServidor;
        std::function<bool()> borraServidor;
        // The search list of standing pickups fetched again.
        std::function<void()> refrescaBusqueda;
        // Both sides' branches shown again.
        std::function<void()> muestraAgencias;
    };

    EdicionRecFija(RecFijaMostrada& recfija, Contexto contexto, QObject* padre = nullptr);

    // The toolbar's actions by their names, their commands registered.
    void Crea(ComandosFormulario& comandos, const QList<QAction*>& acciones);

    void tbtnNuevoClick();
    void tbtnEditarClick();
    void tbtnBorrarClick();
    void tbtnRefrescarClick();
    void tbtnGrabarClick();
    void tbtnCancelarClick();

    // The save: the row posted, then sent; true when stored (the form browsing again).
    bool AceptaCambios();
    // Browsing (false) or editing (true).
    void ActivaEdicion(bool editando);

private:
    QAction* accion(const char16_t* nombre) const;
    void reglas();

    RecFijaMostrada& m_recfija;
    Contexto m_contexto;
    QList<QAction*> m_acciones;
};
