#pragma once

#include "platform/core/Variant.h"

#include <QtCore/QString>

// A pickup's data handed to the shipment form (its Recogida), which prefills a new shipment from
// it; filled by the pickup's opener before it shows the form. Fields in declaration order.
struct TStructRecAEnvio {
    QString CodAgeCargo;
    QString CodAgeOri;
    QString CodAgeDes;
    int Bultos = 0;
    double Peso = 0;
    double Valor = 0;
    double Anticipo = 0;
    QString NomOri, TipoViaOri, DirOri, NumOri, PisoOri, PobOri, CPOri, TlfOri, CodProOri;
    QString NomDes, TipoViaDes, DirDes, NumDes, PisoDes, PobDes, CPDes, TlfDes, CodProDes;
    QString CodCli;
    QString CodCliDep;
    QString CodTipoServ;
    bool Sabado = false;
    QString Ref;
    // Kilometres authorised: the save reminds of their charge, "Cancelar" closes the form.
    bool AutKm = false;
    QString ObsDes;
    double Reembolso = 0;
    double CobCli = 0;
    double Impuesto = 0;
    double BaseImp = 0;
    double PorteDeb = 0;
    bool Acuse = false;
    bool Retorno = false;
    bool GestOri = false;
    bool GestDes = false;
    QString CodPais;
    QString Campo1, Campo2, Campo3, Campo4;
    bool Campo5 = false;
    // Times that may be empty.
    core::Variant HoraConcIni;
    core::Variant HoraConcFin;
    QString FranjaHoraria;
    QString CodSalRuta;
    QString DesDirEmails;
    QString DesMoviles;
    // The 22-character code of the shipment whose return delivery note the pickup carries.
    QString CodEnvDev;
};
