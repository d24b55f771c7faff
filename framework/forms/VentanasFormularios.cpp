/*
 * Registers two window classes in the process-wide window registry, with factories that build a
 * window only when called.
 */
#include "framework/forms/VentanasFormularios.h"

#include "framework/forms/TfRepDefecto.h"
#include "framework/forms/TfRepUsuAge.h"
#include "framework/forms/WindowRegistry.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// Both the returned list and DesregistraVentanasFormularios use these names, so a class registered
// below must be listed here too.
const QStringList clases{u"TfRepDefecto"_s, u"TfRepUsuAge"_s};

} // namespace

QStringList RegistraVentanasFormularios()
{
    WindowRegistry& registro = WindowRegistry::global();
    registro.registerWindow(u"TfRepDefecto"_s, [] { return TfFormBase::Nuevo<TfRepDefecto>(); });
    registro.registerWindow(u"TfRepUsuAge"_s, [] { return TfFormBase::Nuevo<TfRepUsuAge>(); });
    return clases;
}

void DesregistraVentanasFormularios()
{
    for (const QString& clase : clases)
        WindowRegistry::global().unregisterWindow(clase);
}
