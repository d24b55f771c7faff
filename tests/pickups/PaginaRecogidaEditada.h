#pragma once

#include "pickups/form/PaginaRecogida.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

// The session as the test found it, given back after the context's own settings.
struct SesionRecogidaGuardada {
    testsupport::SesionActivaGuard sesion;
};

// The pickup tab alone over the local data modules with its commands and field rules, and a
// pickup row that the test puts into editing; the user's typing into a code field and leaving it.
struct PaginaRecogidaEditada : SesionRecogidaGuardada, ContextoRecogidaSinHost {
    PaginaRecogidaEditada()
    {
        pagina = new recogidas::PaginaRecogida(contexto, {}, &paginas);
        pagina->AnadeA(paginas);
        pagina->Crea(comandos);
        pagina->AsignaTablas();
    }

    // The pickup row being edited: base's fields, then these.
    void editaCon(QList<std::pair<QString, core::Variant>> base, const QList<std::pair<QString, core::Variant>>& valores)
    {
        base += valores;
        muestra(base);
        recogida.Recogidas().edit();
    }
    QString valor(const QString& campo) const { return recogida.Recogidas().value(campo).toString(); }
    template <class T = QLineEdit>
    T* control(const QString& nombre) const
    {
        T* c = pagina->findChild<T*>(nombre);
        EXPECT_NE(c, nullptr) << nombre.toStdString();
        return c;
    }
    // The field had antes when it took the focus; the user typed texto.
    void escribe(const QString& nombre, const QString& antes, const QString& texto)
    {
        ventana.setStrContenido(antes);
        control<widgets::ButtonEdit>(nombre)->setText(texto);
    }
    // The same, and the user leaves it.
    void teclea(const QString& nombre, const QString& antes, const QString& texto)
    {
        escribe(nombre, antes, texto);
        Q_EMIT control<widgets::ButtonEdit>(nombre)->exited();
    }

    recogidas::PaginaRecogida* pagina = nullptr;
};
