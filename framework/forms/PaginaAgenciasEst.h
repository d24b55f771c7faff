#pragma once

#include "framework/forms/PaginaListaConTodos.h"

class TfFormBase;

// "&Agencias" of the statistics reports: the active branches of tbConsAgencias (chlbAgencias)
// under their box "Todas" (chbTodas), the mobility statistics' without the platforms.
class PaginaAgenciasEst : public PaginaListaConTodos<> {
    Q_OBJECT

public:
    // What the page is given: the window whose profile keeps its marks, and whether platforms are left out.
    struct Contexto {
        TfFormBase& ventana;
        bool sinPlataformas = false;
    };

    explicit PaginaAgenciasEst(Contexto contexto, QWidget* padre = nullptr);

    // Fills the list as "Todas" is, then, with "Todas" unchecked, checks the branches the window's
    // profile kept: a saved choice takes effect after the defaults.
    void Carga();

private:
    Contexto m_contexto;
};

// The active branches of a branch list ("B_ACTIVA <> 0"), a regional administrator's (user type
// "2") those of its regional centre alone.
QString FiltroAgenciasActivasUsuario(const QString& tipoUsuario, const QString& codCentroRegional);
