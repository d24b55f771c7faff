/*
 * Supplies the keyboard hints of the delivery note form as a table of rules, each linking
 * controls, or the contents of panels, to the help texts that apply to them. The table is built on
 * the first call and shared afterwards.
 */
#include "invoicing/notes/form/AyudasTecladoAlbaran.h"

#include "base/appStrs.h"
#include "base/gorbStrs.h"

using namespace Qt::Literals::StringLiterals;

namespace facturacion {

const QList<ReglasAyudasTeclado::Regla>& AyudasTecladoAlbaran()
{
    using S = ReglasAyudasTeclado::Seleccion;
    // The general text that rules 1 to 15 include, alone or after a specific one: bebdCodCli gets
    // the customer text and then this. Rule 16 leaves it out, so mdbObs shows only its own three
    // texts. The rules store pointers, so the texts must outlive the table.
    const core::ResString* g = &rsgTeclasEdBase;
    static const QList<ReglasAyudasTeclado::Regla> reglas{
        {1, S::HijosDe, {u"pnAlbaranFecha"_s, u"pnAlbaranOrigenDatos"_s, u"pnAlbaranDestinoDatos"_s, u"pnAlbaranDatosPosEnabled"_s}, {g}},
        {2, S::Controles, {u"cdbdeFecha"_s}, {&rsTeclasFecha, g}},
        {3, S::Controles, {u"bebdCodCli"_s}, {&rsTeclasCliente, g}},
        {4, S::Controles, {u"bebdCodCliDep"_s}, {&rsTeclasDepartamento, g}},
        {5, S::Controles, {u"bebdCodRep"_s}, {&rsTeclasRepartidor, g}},
        {6, S::Controles, {u"bebdCodRuta"_s}, {&rsTeclasRuta, g}},
        {7, S::Controles, {u"bebdCodArti"_s}, {&rsTeclasBuscarServicio, g}},
        {8, S::Controles, {u"bebdCodSalRuta"_s}, {&rsTeclasSalidaRuta, g}},
        {9, S::Controles, {u"bebdNomOri"_s, u"bebdNomDes"_s}, {&rsTeclasDirHab, g}},
        {10, S::Controles, {u"bebdPobOri"_s, u"bebdPobDes"_s}, {&rsTeclasPoblacion, g}},
        {11, S::Controles, {u"bebdDirOri"_s, u"bebdDirDes"_s}, {&rsTeclasDireccion, g}},
        {12, S::Controles, {u"bebdCodAgeOri"_s, u"bebdCodAgeDes"_s}, {&rsTeclasAgencia, g}},
        {13, S::Controles, {u"bebdCodPais"_s}, {&rsTeclasPais, g}},
        {14, S::MarcasDe, {u"pnAlbaranDatosPosEnabled"_s}, {&rsTeclasMarcar, g}},
        {15, S::Controles, {u"chbHorario"_s}, {g}},
        {16, S::Controles, {u"mdbObs"_s}, {&rsTeclasValorar, &rsTeclaF12Aceptar, &rsTeclaEscCancelar}},
    };
    return reglas;
}

} // namespace facturacion
