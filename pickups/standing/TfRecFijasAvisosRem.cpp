/*
 * Sets up the shared notice dialog for the sender side and publishes itself through a global
 * pointer.
 */
#include "pickups/standing/TfRecFijasAvisosRem.h"

#include "base/appStrs.h"

using namespace Qt::Literals::StringLiterals;

TfRecFijasAvisosRem::TfRecFijasAvisosRem(QWidget* parent)
    : DialogoAvisos(ParteAviso::Remitente, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar, &rsTeclasSiguiente, &rsTeclasAnterior}, parent, {})
{
    setObjectName(u"fRecFijasAvisosRem"_s);
    setWindowTitle(u"Avisos remitente"_s);
    fRecFijasAvisosRem = this;
}

TfRecFijasAvisosRem::~TfRecFijasAvisosRem()
{
    // A later instance may hold the pointer by now, and it must survive this destructor.
    if (fRecFijasAvisosRem == this)
        fRecFijasAvisosRem = nullptr;
}
