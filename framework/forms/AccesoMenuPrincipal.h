#pragma once

#include "framework/forms/PropiedadVentana.h"
#include "platform/core/Registry.h"

#include <QtCore/QString>

#include <functional>

class QAction;
class QWidget;

// The main window's actions and menu entries as the feature folders reach them: the session
// registers the one AccesoMenuPrincipal (core::Registry) while its action list lives; without
// one there is no action and every caption is empty.
struct AccesoMenuPrincipal {
    std::function<QAction*(const QString&)> accion;
    std::function<QString(const QString&)> caption;
    std::function<QWidget*()> ventana;
};

QAction* AccionPrincipal(const QString& nombre);
// A main-menu entry (bbtn…) with the caption it shows.
ElementoMenu ElementoMenuPrincipal(const QString& item);
// The main window, which holds what outlives the windows it opens.
QWidget* VentanaPrincipal();
