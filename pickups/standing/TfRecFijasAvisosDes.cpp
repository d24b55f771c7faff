/*
 * Sets up the shared notice dialog for the recipient side and publishes itself through a global
 * pointer.
 */
#include "pickups/standing/TfRecFijasAvisosDes.h"

#include "base/appStrs.h"

using namespace Qt::Literals::StringLiterals;

TfRecFijasAvisosDes::TfRecFijasAvisosDes(QWidget* parent)
    : DialogoAvisos(ParteAviso::Destinatario, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar, &rsTeclasSiguiente, &rsTeclasAnterior}, parent, {})
{
    setObjectName(u"fRecFijasAvisosDes"_s);
    setWindowTitle(u"Avisos destinatario"_s);
    fRecFijasAvisosDes = this;
}

TfRecFijasAvisosDes::~TfRecFijasAvisosDes()
{
    // A later instance may have taken the pointer, so just its current holder clears it.
    if (fRecFijasAvisosDes == this)
        fRecFijasAvisosDes = nullptr;
}
