#pragma once

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QString>

// The incidents and actions of the demo shipment 000001/000001/0000001001, fetched afresh as the
// shipment form holds them.
inline void AbreIncidenciasEnvioDemo()
{
    using namespace Qt::Literals::StringLiterals;
    for (dataset::MemTable* t : {&fcdmMantenimientos->tbEnvIncidencias, &fcdmMantenimientos->tbEnvIncActuaciones}) {
        t->close();
        t->setParam(u"V_COD_AGE_CARGO"_s, u"000001"_s);
        t->setParam(u"V_COD_AGE_ORI"_s, u"000001"_s);
        t->setParam(u"V_ALBARAN"_s, u"0000001001"_s);
        t->open();
    }
}
