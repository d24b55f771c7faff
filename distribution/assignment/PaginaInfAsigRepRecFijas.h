#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <QtCore/QList>

class ModeloInfAsigRepRecFijas;
class QAbstractButton;
class TfFormBase;
struct FiltroInfAsigRepRecFijas;

// What a tab of the standing pickups' courier pre-assignment may use: the window as a form (its
// key help, its lookups) and the model.
struct ContextoInfAsigRepRecFijas {
    TfFormBase& form;
    ModeloInfAsigRepRecFijas& modelo;
};

// A tab sheet of that window: it writes its part of the filter, gives its key help and names the
// controls whose state the window profile keeps.
class PaginaInfAsigRepRecFijas : public PaginaFormulario {
    Q_OBJECT

public:
    PaginaInfAsigRepRecFijas(const QString& nombre, const QString& caption, ContextoInfAsigRepRecFijas contexto, QWidget* padre = nullptr);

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
    ContextoInfAsigRepRecFijas m_contexto;
};
