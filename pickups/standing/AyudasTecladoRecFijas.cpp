/*
 * Lists which key help texts each control of the standing pickups form shows, as numbered rules
 * that pick controls by name or by the panel that holds them.
 */
#include "pickups/standing/AyudasTecladoRecFijas.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

const QList<AyudasTecladoRecFijas::Regla>& AyudasTecladoRecFijas::Reglas()
{
    // The general edit box text closes rules 2 to 12, after any text specific to the control;
    // rules 1 and 13 go without it.
    const core::ResString* s = &rsgTeclasEdBase;
    // Built on the first call and kept for the whole run, so the returned reference stays valid.
    // The rules hold pointers to the texts, and the control names must match those of the form.
    static const QList<Regla> reglas{
        {1, Seleccion::Controles, {u"meCod"_s}, {&rsTeclasBuscarRecogida, &rsTeclasAbrirRecogida, &rsTeclasAbajoSiguiente, &rsTeclasAnterior}},
        {2, Seleccion::HijosDe, {u"pnCabecera"_s, u"pnOrigenDatos"_s, u"pnDestinoDatos"_s, u"pnDatosIzq"_s, u"pnDatosDer"_s, u"gbDias"_s}, {s}},
        {3, Seleccion::Controles, {u"bebdCodAgeCargo"_s, u"bebdCodAgeOri"_s, u"bebdCodAgeDes"_s}, {&rsTeclasAgencia, s}},
        {4, Seleccion::Controles, {u"bebdCodCli"_s}, {&rsTeclasCliente, s}},
        {5, Seleccion::Controles, {u"bebdCodCliDep"_s}, {&rsTeclasDepartamento, s}},
        {6, Seleccion::Controles, {u"bebdCodTipoServ"_s}, {&rsTeclasTipoServicio, s}},
        {7, Seleccion::Controles, {u"cdbdeFecIni"_s, u"cdbdeFecFin"_s}, {&rsTeclasFecha, s}},
        {8, Seleccion::Controles, {u"bebdPobOri"_s, u"bebdPobDes"_s}, {&rsTeclasPoblacion, s}},
        {9, Seleccion::Controles, {u"bebdDirOri"_s, u"bebdDirDes"_s}, {&rsTeclasDireccion, s}},
        {10, Seleccion::Controles, {u"bebdCodPais"_s}, {&rsTeclasPais, s}},
        {11, Seleccion::Controles, {u"bebdCodVeh"_s}, {&rsTeclasVehiculo, s}},
        {12, Seleccion::Controles, {u"bebdNomOri"_s, u"bebdNomDes"_s}, {&rsTeclasDirHab, s}},
        {13, Seleccion::Controles, {u"mdbObs"_s}, {&rsgTeclasCerrar}},
    };
    return reglas;
}
