/*
 * Looks up the main window's callbacks at each call and falls back to null or an empty caption.
 */
#include "framework/forms/AccesoMenuPrincipal.h"

QAction* AccionPrincipal(const QString& nombre)
{
    const AccesoMenuPrincipal acceso = core::registered<AccesoMenuPrincipal>();
    // The callback is tested because calling an empty std::function throws std::bad_function_call.
    return acceso.accion ? acceso.accion(nombre) : nullptr;
}

ElementoMenu ElementoMenuPrincipal(const QString& item)
{
    const AccesoMenuPrincipal acceso = core::registered<AccesoMenuPrincipal>();
    return {item, acceso.caption ? acceso.caption(item) : QString()};
}

QWidget* VentanaPrincipal()
{
    const AccesoMenuPrincipal acceso = core::registered<AccesoMenuPrincipal>();
    return acceso.ventana ? acceso.ventana() : nullptr;
}
