/*
 * Gives DialogoAvisos the recipient's side, its key hint and rows, and keeps fAlbaranesAvisosDes
 * on the dialog built last.
 */
#include "invoicing/notes/form/TfAlbaranesAvisosDes.h"

#include "base/appStrs.h"
#include "framework/forms/AvisosAlbaranDatos.h"

using namespace Qt::Literals::StringLiterals;

TfAlbaranesAvisosDes::TfAlbaranesAvisosDes(QWidget* parent)
    : DialogoAvisos(ParteAviso::Destinatario, {&rsTeclasCerrarNavega}, parent, FilasAvisosAlbaran)
{
    setObjectName(u"fAlbaranesAvisosDes"_s);
    setWindowTitle(u"Avisos destinatario"_s);
    FijaTamano({536, 326});
    fAlbaranesAvisosDes = this;
}

TfAlbaranesAvisosDes::~TfAlbaranesAvisosDes()
{
    // A later dialog may hold the pointer by now, so only its own is cleared.
    if (fAlbaranesAvisosDes == this)
        fAlbaranesAvisosDes = nullptr;
}
