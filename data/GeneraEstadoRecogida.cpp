#include "data/GeneraEstadoRecogida.h"

#include "data/TfClientDataModule.h"
#include "base/appGlobales.h"
#include "base/gorbSistema.h"
#include "base/gorbStrs.h"
#include "platform/remoting/StringArray.h"
#include "service/IMantenimientosService.h"
#include "service/IntegerArray.h"

using namespace Qt::Literals::StringLiterals;

QList<int> GeneraEstadoRecogida(const QStringList& codigos, const QString& estado, const QString& repartidor)
{
    if (codigos.isEmpty())
        return {};
    Q_ASSERT(fClientDataModule);
    remoting::StringArray arrCod;
    for (const QString& c : codigos)
        arrCod.AddValue(c);
    std::optional<IntegerArray> arrErr;
    fClientDataModule->ServicioMantenimientos()->GeneraEstadoRecogida(arrCod, estado, SesionActiva.CodUsuario, repartidor, arrErr);
    QList<int> out;
    for (int i = 0; i < codigos.size(); ++i)
        out.append(arrErr && i < arrErr->Count() ? arrErr->ItemAt(i) : int(CodigoEstadoRecogida::Nada));
    return out;
}

QString TextoGeneraEstadoRecogida(int codigo)
{
    switch (CodigoEstadoRecogida(codigo)) {
    case CodigoEstadoRecogida::EstadoYRepartidor: return rsgProcesoFinalizado;
    case CodigoEstadoRecogida::Nada: return u"No se ha asignado el repartidor ni grabado el estado de la recogida"_s;
    case CodigoEstadoRecogida::SoloRepartidor: return u"Se ha asignado el repartidor, pero no se ha grabado el estado de la recogida"_s;
    }
    return u"Error desconocido (%1)"_s.arg(codigo);
}

void MuestraGeneraEstadoRecogida(int codigo)
{
    const bool informa = codigo == int(CodigoEstadoRecogida::EstadoYRepartidor) || codigo == int(CodigoEstadoRecogida::SoloRepartidor);
    MuestraMensaje(informa ? rsgInformacion : rsgError, TextoGeneraEstadoRecogida(codigo),
                   informa ? MB_ICONINFORMATION : MB_ICONERROR, MB_OK);
}
