#pragma once

#include "platform/widgets/BarManager.h"

#include <QtCore/QList>
#include <QtCore/QString>

#include <functional>

class QVBoxLayout;
class TfFormBase;

// The bar "Principal" (barBotones) of the report and pivot windows, at the top of their content:
// "Aplicar filtro" and the window's query buttons, "Filtro avanzado" and "Eliminar filtros", the
// drop-down "Exportar" (barpumExport: Excel, HTML, text, XML), "Configuración rejilla"
// (barpumRejilla) with the window's grid entries, the window's last buttons, then "Cerrar".
struct PartesBarraInforme {
    // After "Aplicar filtro"; an entry without a parent goes on the bar.
    QList<widgets::BarItem> consulta;
    // The name of the "Filtro avanzado" button.
    QString filtroAvanzado;
    // The entries of "Configuración rejilla".
    QList<widgets::BarItem> rejilla;
    // Before "Cerrar"; an entry without a parent goes on the bar.
    QList<widgets::BarItem> finales;
};

struct BarraInforme {
    QWidget* contenido = nullptr;
    // The content's column, the bar already at its top.
    QVBoxLayout* layout = nullptr;
    widgets::BarManager* barras = nullptr;
};

// The content widget of the window with the bar on top. Each command of the bar reaches comando
// (by its entry's name) through TfFormBase::EjecutaComando; the window sees F5 (a click on
// "Aplicar filtro") and Esc (closing it) before its controls do.
BarraInforme CreaBarraInforme(TfFormBase& form, const QString& nombreContenido, const QString& nombreBarras,
                              const PartesBarraInforme& partes, std::function<void(const QString&)> comando);
