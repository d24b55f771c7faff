/*
 * Supplies the table that ties the controls of the pickup form to the key hints shown for them.
 * The table is built on the first call to Reglas and only read afterwards. Controls are tied to it
 * by object name alone, so renaming one on the form without changing its rule here loses its
 * hints, with no error from the compiler.
 */
#include "pickups/form/AyudasTecladoRecogidas.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

const QList<AyudasTecladoRecogidas::Regla>& AyudasTecladoRecogidas::Reglas()
{
    // Short name for the base editing hints. In rules that join them to a control's own key they
    // come last: bebdCodCli lists the customer key, then these.
    const core::ResString* s = &rsgTeclasEdBase;
    // A rule holds its number, how its names select controls, the names and the hints in order.
    // HijosDe covers the children of a panel, Controles the named controls themselves. Rules 15 to
    // 18 and 20 to 23 give the same hints to the recipient's fields of the two layouts, so a
    // change to one group usually belongs in the other. The hints are kept as addresses, so the
    // strings must outlive the list.
    static const QList<Regla> reglas{
        {1, Seleccion::Controles, {u"meCod"_s}, {&rsTeclasIrEnvioAsociado, &rsTeclasBuscarRecogida, &rsTeclasAbrirRecogida, &rsTeclasAbajoSiguiente, &rsTeclasAnterior}},
        {2, Seleccion::HijosDe, {u"pnRecogidaFecha"_s}, {s}},
        {3, Seleccion::Controles, {u"bebdCodAgeCargo"_s}, {&rsTeclasAgencia, s}},
        {4, Seleccion::Controles, {u"bebdCodCli"_s}, {&rsTeclasCliente, s}},
        {5, Seleccion::Controles, {u"bebdCodCliDep"_s}, {&rsTeclasDepartamento, s}},
        {6, Seleccion::Controles, {u"bebdCodTipoServ"_s, u"bebdCodTipoServDestinos"_s}, {&rsTeclasTipoServicio, s}},
        {7, Seleccion::Controles, {u"cdbdeFecRec"_s}, {&rsTeclasFecha, s}},
        {8, Seleccion::HijosDe, {u"pnRecogidaOrigenPos"_s}, {s}},
        {9, Seleccion::Controles, {u"bebdNomOri"_s}, {&rsTeclasDirHab, s}},
        {10, Seleccion::Controles, {u"bebdPobOri"_s}, {&rsTeclasPoblacion, s}},
        {11, Seleccion::Controles, {u"bebdDirOri"_s}, {&rsTeclasDireccion, s}},
        {12, Seleccion::Controles, {u"bebdCodAgeOri"_s}, {&rsTeclasAgencia, s}},
        {13, Seleccion::HijosDe, {u"pnRecogidaDestinoPos"_s}, {s}},
        {14, Seleccion::Controles, {u"bebdCodPais"_s}, {&rsTeclasPais, s}},
        {15, Seleccion::Controles, {u"bebdNomDes"_s}, {&rsTeclasDirHab, s}},
        {16, Seleccion::Controles, {u"bebdPobDes"_s}, {&rsTeclasPoblacion, s}},
        {17, Seleccion::Controles, {u"bebdDirDes"_s}, {&rsTeclasDireccion, s}},
        {18, Seleccion::Controles, {u"bebdCodAgeDes"_s}, {&rsTeclasAgencia, s}},
        {19, Seleccion::HijosDe, {u"pnRecogidaDestinoPosDestinos"_s}, {s}},
        {20, Seleccion::Controles, {u"bebdNomDesDestinos"_s}, {&rsTeclasDirHab, s}},
        {21, Seleccion::Controles, {u"bebdPobDesDestinos"_s}, {&rsTeclasPoblacion, s}},
        {22, Seleccion::Controles, {u"bebdDirDesDestinos"_s}, {&rsTeclasDireccion, s}},
        {23, Seleccion::Controles, {u"bebdCodAgeDesDestinos"_s}, {&rsTeclasAgencia, s}},
        {24, Seleccion::HijosDe, {u"pnRecogidaDatosIzq"_s}, {s}},
        {25, Seleccion::Controles, {u"mdbObs"_s}, {&rsgTeclasCerrar}},
        {26, Seleccion::Controles, {u"pnRecogidaDatosDer"_s}, {s}},
        {27, Seleccion::Controles, {u"bebdCodVeh"_s}, {&rsTeclasVehiculo, s}},
        {28, Seleccion::Controles, {u"grRecEstados"_s}, {&rsTeclasNuevo, &rsgTeclasCerrar}},
        {29, Seleccion::Controles, {u"grCargos"_s}, {&rsTeclasNuevo, &rsTeclasEditaSelecciona, &rsgTeclasCerrar}},
        {30, Seleccion::Controles, {u"chbRecogidoPOD"_s}, {&rsTeclasMarcar, &rsTeclasCerrarNavega}},
        {31, Seleccion::Controles, {u"cdbeNomPOD"_s, u"cdbeDNIPOD"_s, u"teBDHoraRecPOD"_s}, {s}},
        {32, Seleccion::Controles, {u"cdbdeFecRecPOD"_s}, {&rsTeclasFecha, s}},
        {33, Seleccion::Controles, {u"mdbObsPOD"_s}, {&rsTeclaF12Aceptar, &rsTeclaEscCancelar}},
        {34, Seleccion::Controles, {u"grRecIncidencias"_s, u"grRecIncActuaciones"_s}, {&rsTeclasNuevo, &rsTeclasEditaSelecciona}},
        {35, Seleccion::Controles, {u"edURLDetSegRec"_s}, {&rsgTeclasCerrar}},
    };
    // The list is static, so the reference stays valid after the call.
    return reglas;
}
