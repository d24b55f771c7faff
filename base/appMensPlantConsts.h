#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// The vocabulary of the customer notices: the event types, the two channels, the two receivers and,
// per event and receiver, the parameters a message template may hold (written "{NAME}"). The
// tables are the data file appMensPlantConsts.tsv; each routine returns a fresh copy.

// A code and its description; in the event types, Excluido marks a type left out of the event list.
struct TCodDes {
    QString Codigo;
    QString Descripcion;
    bool Excluido = false;

    bool operator==(const TCodDes&) const = default;
};
using TArrayCodDes = QList<TCodDes>;

TArrayCodDes TiposMensaje();
TArrayCodDes ViasMensaje();
TArrayCodDes ReceptoresMensaje();
// The event types not excluded, in table order, then "G" "General".
TArrayCodDes ListaTiposMensaje();

TArrayCodDes ParamMensAERem();
TArrayCodDes ParamMensAEDes();
TArrayCodDes ParamMensETRem();
TArrayCodDes ParamMensETDes();
TArrayCodDes ParamMensEE();
TArrayCodDes ParamMensGIRem();
TArrayCodDes ParamMensGIDes();
TArrayCodDes ParamMensIARem();
TArrayCodDes ParamMensIADes();
TArrayCodDes ParamMensRI();
TArrayCodDes ParamMensRRem();
TArrayCodDes ParamMensRDes();
TArrayCodDes ParamMensRDRem();
TArrayCodDes ParamMensRDDes();
TArrayCodDes ParamMensAR();
TArrayCodDes ParamMensRF();
TArrayCodDes ParamMensGIR();
TArrayCodDes ParamMensRIR();
TArrayCodDes ParamMensRR();
// The templates of returned shipments.
TArrayCodDes ParamMensDev();
TArrayCodDes ParamMensIRE();
TArrayCodDes ParamMensIRR();
