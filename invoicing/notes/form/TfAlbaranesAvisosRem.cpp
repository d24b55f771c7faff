/*
 * Gives DialogoAvisos the sender's side, four key hints and its rows, and publishes the dialog
 * through fAlbaranesAvisosRem from construction to destruction.
 */
#include "invoicing/notes/form/TfAlbaranesAvisosRem.h"

#include "base/appStrs.h"
#include "framework/forms/AvisosAlbaranDatos.h"

using namespace Qt::Literals::StringLiterals;

TfAlbaranesAvisosRem::TfAlbaranesAvisosRem(QWidget* parent)
    : DialogoAvisos(ParteAviso::Remitente, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar, &rsTeclasSiguiente, &rsTeclasAnterior}, parent,
                    FilasAvisosAlbaran)
{
    setObjectName(u"fAlbaranesAvisosRem"_s);
    setWindowTitle(u"Avisos remitente"_s);
    FijaTamano({536, 351});
    fAlbaranesAvisosRem = this;
}

TfAlbaranesAvisosRem::~TfAlbaranesAvisosRem()
{
    // Destroying an older dialog must not clear the pointer to a newer one.
    if (fAlbaranesAvisosRem == this)
        fAlbaranesAvisosRem = nullptr;
}
