#pragma once

#include "framework/forms/PaginaFormulario.h"

class QCheckBox;
class TfFormBase;

namespace widgets {
class CheckList;
}

namespace distribucion {

// "&Agencias" of the statistics reports: the active branches of tbConsAgencias under their box
// "Todas" (the mobility statistics' without the platforms).
class PaginaAgenciasEst : public PaginaFormulario {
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
    bool Todas() const;
    QStringList Marcadas() const;

    QCheckBox* chbTodas = nullptr;
    widgets::CheckList* chlbAgencias = nullptr;

private:
    Contexto m_contexto;
};

} // namespace distribucion
