#pragma once

#include "framework/forms/PaginaFormulario.h"

class ImportacionAutMostrada;
template <class Modelo>
struct ContextoPagina;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace recogidas {

// The sheet "Datos FTP" of the automatic pickup import: the FTP site over the import's model. The
// password box is never filled from what is stored; what is typed is the model's until closing.
// Plain FTP, without TLS, is a choice of the site.
class PaginaDatosFTPAut : public PaginaFormulario {
    Q_OBJECT

public:
    explicit PaginaDatosFTPAut(ContextoPagina<ImportacionAutMostrada>& contexto, QWidget* padre = nullptr);

    void Muestra() override;
    void LeeAjustes();
    void MuestraAjustes();
    // The remote folder normalised in its field ("in" shows "/in/").
    void NormalizaDirectorio();

    QLabel* lbHost = nullptr;
    QLineEdit* edHost = nullptr;
    QLabel* lbPuerto = nullptr;
    QLineEdit* edPuerto = nullptr;
    QLabel* lbUsuario = nullptr;
    QLineEdit* edUsuario = nullptr;
    QLabel* lbContrasenna = nullptr;
    QLineEdit* edContrasenna = nullptr;
    QLabel* lbDirectorioFTP = nullptr;
    QLineEdit* edDirectorioFTP = nullptr;
    QCheckBox* chbFTPSinCifrar = nullptr;

private:
    ImportacionAutMostrada& m_modelo;
};

} // namespace recogidas
