#pragma once

#include "framework/forms/PaginaFormulario.h"

#include <functional>

class ImportacionAutMostrada;
template <class Modelo>
struct ContextoPagina;
class QCheckBox;
class QLabel;
class QLineEdit;
namespace widgets {
class ButtonEdit;
}

namespace recogidas {

// The sheet "Importación" of the automatic pickup import: the folder watched, its file mask, the
// local backup and the FTP download switches, over the import's model; locked while it runs.
class PaginaImportacionAut : public PaginaFormulario {
    Q_OBJECT

public:
    struct Contexto {
        // The template list of the import base, focused when the sheet is shown.
        std::function<void()> enfocaPlantilla;
    };

    PaginaImportacionAut(ContextoPagina<ImportacionAutMostrada>& contexto, Contexto propio, QWidget* padre = nullptr);

    void Muestra() override;

    QLabel* lbDirectorio = nullptr;
    widgets::ButtonEdit* beDirectorio = nullptr;
    QLabel* lbExtension = nullptr;
    QLineEdit* mkedExtension = nullptr;
    QCheckBox* chbBackup = nullptr;
    QCheckBox* chbDescargaFTP = nullptr;

    // Takes the controls' values into the model (the host does before a pass).
    void LeeAjustes();
    // Shows the model's values.
    void MuestraAjustes();

private:
    void EligeDirectorio();
    void AplicaEstado(bool enMarcha);

    ImportacionAutMostrada& m_modelo;
    Contexto m_propio;
};

} // namespace recogidas
