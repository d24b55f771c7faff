#pragma once

#include "framework/forms/ContextoPagina.h"
#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QList>

class ModeloInfAsigRepRecFijas;
class QAbstractButton;
struct FiltroInfAsigRepRecFijas;

namespace distribucion {

// A tab sheet of that window: it writes its part of the filter, gives its key help and names the
// controls whose state the window profile keeps.
class PaginaInfAsigRepRecFijas : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaInfAsigRepRecFijas(const QString& nombre, const QString& caption, ContextoPagina<ModeloInfAsigRepRecFijas> contexto, QWidget* padre = nullptr);

    // Its settings into the filter; the courier selection's tab writes none.
    virtual void Escribe(FiltroInfAsigRepRecFijas& filtro) const;
    virtual void CargaAyudas() = 0;
    // The show step of the window.
    virtual void PasoMostrar() {}
    virtual QList<QAbstractButton*> OpcionesPerfil() const { return {}; }

    // "[F5] Aplicar filtro, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior", and the
    // same after "[Espacio] Marcar/Desmarcar, ".
    static const QString& AyudaCampo();
    static const QString& AyudaMarca();

protected:
    ContextoPagina<ModeloInfAsigRepRecFijas> m_contexto;
};

} // namespace distribucion
