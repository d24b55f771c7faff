/*
 * Gives the charge window's controls their key help by walking a table of object names and texts
 * and passing each text to the form through setAyudaTeclado. The texts are assembled from two
 * shared pieces, so keys common to many controls are worded in one place. The pages' controls must
 * exist and carry their object names before the call, since a name that is not found simply gets
 * no help.
 */
#include "settlements/charges/AyudasTecladoCargos.h"

#include "framework/forms/TfFormBase.h"
#include "settlements/charges/PaginaAlta.h"
#include "settlements/charges/PaginaReclamacion.h"

using namespace Qt::Literals::StringLiterals;

void AplicaAyudasTecladoCargos(TfFormBase& form)
{
    const QString ir = u"[F9] Ir a envío asociado, [F11] Ir a recogida asociada"_s;
    // This text already begins with ir, so an entry uses one or the other, not both.
    const QString tres = ir + u", [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
    const std::pair<const char16_t*, QString> ayudas[]{
        {u"edId", u"[F3] Buscar cargo, "_s + ir + u", [Esc] Cerrar"_s},
        {u"bedAgeCarga", u"[F3] Buscar agencia, "_s + tres},
        {u"bedAgeSop", u"[F3] Buscar agencia, "_s + tres},
        {u"bedAgeCargaBusq", u"[F3] Buscar agencia, "_s + tres},
        {u"bedAgeSopBusq", u"[F3] Buscar agencia, "_s + tres},
        {PaginaAlta::TipoCargo, u"[F3] Buscar tipo cargo, "_s + tres},
        {PaginaAlta::Unidades, tres},
        {PaginaAlta::PrecioRep, tres},
        {PaginaAlta::PrecioSop, tres},
        {PaginaAlta::CodigoEnvio, u"[F3] Buscar envío, "_s + tres},
        {PaginaAlta::CodigoRecogida, u"[F3] Buscar recogida, "_s + tres},
        {PaginaAlta::Observaciones, tres},
        {PaginaReclamacion::Reclamado, u"[Espacio] Marcar/Desmarcar, "_s + tres},
        {PaginaReclamacion::Anulado, u"[Espacio] Marcar/Desmarcar, "_s + tres},
        {PaginaReclamacion::DesReclam, ir + u", [F12] Aceptar, [Esc] Cancelar"_s},
        {PaginaReclamacion::DesResol, ir + u", [F12] Aceptar, [Esc] Cancelar"_s},
        {u"bAcepta", ir + u", [Intro] Aceptar, [Esc] Cancelar"_s},
        {u"bCancela", ir + u", [Intro, Esc] Cancelar, [F12] Aceptar"_s},
        {u"bCerrar", ir + u", [Intro, Esc] Cerrar"_s},
    };
    // findChild searches the whole tree under the form and returns a single match, so these names
    // have to stay unique within the window.
    for (const auto& [nombre, texto] : ayudas)
        if (QWidget* w = form.findChild<QWidget*>(QString::fromUtf16(nombre)))
            form.setAyudaTeclado(w, texto);
}
