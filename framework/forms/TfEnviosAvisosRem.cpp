/*
 * Builds the sender's variant of DialogoAvisos and keeps the global fEnviosAvisosRem on the latest
 * instance built, until that very instance is destroyed and resets it to null.
 */
#include "framework/forms/TfEnviosAvisosRem.h"

#include "base/appStrs.h"

using namespace Qt::Literals::StringLiterals;

TfEnviosAvisosRem::TfEnviosAvisosRem(QWidget* parent)
    : DialogoAvisos(ParteAviso::Remitente, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar, &rsTeclasSiguiente, &rsTeclasAnterior}, parent)
{
    setObjectName(u"fEnviosAvisosRem"_s);
    setWindowTitle(u"Avisos remitente"_s);
    fEnviosAvisosRem = this;
}

TfEnviosAvisosRem::~TfEnviosAvisosRem()
{
    if (fEnviosAvisosRem == this)
        fEnviosAvisosRem = nullptr;
}
