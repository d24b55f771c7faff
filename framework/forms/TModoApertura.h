#pragma once

#include "framework/forms/PropiedadVentana.h"

// The opening modes of the shipment form, in the system's order.
enum class TModoApertura {
    moaEnvio,
    moaEnvAcuse,
    moaEnvRetorno,
    moaEnvDevuelto,
    moaEnvRecanalizado,
    moaValEnv,
    moaValPorDeb,
    moaIncidencia,
    moaTrazabilidad,
    moaTrazabilidadRep,
    moaRegNoImp,
    moaCargo,
    moaRec,
    moaInfRec,
    moaEnvAcuseOut,
    moaEnvRetornoOut,
    moaEnvDevueltoOut,
    moaEnvRecanalizadoOut,
    moaRecDestinos,
    moaInfRecDestinos,
    moaRecEnvioAsoc,
    moaContRepRec,
    moaContRepRecDest,
};

template <>
struct NombresEnum<TModoApertura> {
    static constexpr std::array<QStringView, 23> nombres{
        u"moaEnvio",       u"moaEnvAcuse",         u"moaEnvRetorno",         u"moaEnvDevuelto",     u"moaEnvRecanalizado",
        u"moaValEnv",      u"moaValPorDeb",        u"moaIncidencia",         u"moaTrazabilidad",    u"moaTrazabilidadRep",
        u"moaRegNoImp",    u"moaCargo",            u"moaRec",                u"moaInfRec",          u"moaEnvAcuseOut",
        u"moaEnvRetornoOut", u"moaEnvDevueltoOut", u"moaEnvRecanalizadoOut", u"moaRecDestinos",     u"moaInfRecDestinos",
        u"moaRecEnvioAsoc", u"moaContRepRec",      u"moaContRepRecDest"};
};
