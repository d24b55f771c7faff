#include "pickups/routines/ErroresRecogida.h"

#include "framework/base/gorbSistema.h"
#include "framework/base/gorbStrs.h"
#include "service/ErrorText.h"

QString TextoErrorEstadoRecogida(int codigo)
{
    return contract::ErrorText::ofProcedure("PA_GRABA_ESTADO_RECOGIDA", "iCodError", codigo).text();
}

void MuestraErrorEstadoRecogida(const QString& codigo)
{
    MuestraMensaje(rsgError, TextoErrorEstadoRecogida(codigo.toInt()), MB_ICONINFORMATION, MB_OK);
}
