#pragma once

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
