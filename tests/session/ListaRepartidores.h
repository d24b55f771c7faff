#pragma once

#include "data/TfcdmConsultas.h"
#include "framework/forms/TfFormBase.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/RoadTest.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>

// What the couriers' list opened by F3 showed: its caption, the menu entry it opened under
// ("NomMenu|CaptionMenu") and its rows; no rows (-1) when it never opened.
struct ListaRepartidoresVista {
    QString titulo;
    QString menu;
    int filas = -1;
};

// F3 on the focused courier field: the list, walked by the arrows to the courier and taken with
// Enter, as a clerk does; returns once the list has closed.
inline ListaRepartidoresVista eligeRepartidorPorF3(const QString& codigo)
{
    namespace road = testsupport::road;
    auto vista = std::make_shared<ListaRepartidoresVista>();
    road::onNextModal([vista, codigo](QWidget& ventana) {
        namespace road = testsupport::road;
        vista->titulo = ventana.windowTitle();
        if (auto* form = qobject_cast<TfFormBase*>(&ventana))
            vista->menu = form->NomMenu() + u'|' + form->CaptionMenu();
        const dataset::MemTable& repartidores = fcdmConsultas->tbConsRepartidores;
        const auto enCodigo = [&repartidores, &codigo] { return repartidores.value(QStringLiteral("V_COD")).toString() == codigo; };
        for (int i = 0; i < 10 && !enCodigo(); ++i)
            road::key(Qt::Key_Up);
        for (int i = 0; i < 10 && !enCodigo(); ++i)
            road::key(Qt::Key_Down);
        vista->filas = repartidores.recordCount();
        road::key(Qt::Key_Return);
    });
    road::key(Qt::Key_F3);
    road::waitFor([vista] { return vista->filas >= 0 && !QApplication::activeModalWidget(); });
    return *vista;
}
