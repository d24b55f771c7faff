#pragma once

#include "data/TfcdmMantenimientos.h"
#include "platform/dataset/MemTable.h"
#include "shipments/form/TfEnvios.h"
#include "shipments/routines/CargasEnvio.h"
#include "shipments/form/GrabacionEnvio.h"

#include <QtCore/QString>

#include <stdexcept>

// The shipment the shipment benchmarks load and save, and the state every save run starts from.
namespace bench {

inline const TClaveEnvio& shipmentBenchKey()
{
    static const TClaveEnvio key{QStringLiteral("000001"), QStringLiteral("000001"), QStringLiteral("0000001001")};
    return key;
}

inline void loadBenchShipment(CargasEnvio& cargas)
{
    const CargasEnvio::Resultado r = cargas.CargaEnvioCompleto(shipmentBenchKey(), false);
    if (!r.encontrado || r.anulado)
        throw std::runtime_error("the demo shipment was not loaded");
}

// The shipment loaded again and made savable as an edit of the form, whatever ran before (a load
// leaves the demo row without the amounts and postcodes the form's save requires).
inline void resetBenchShipmentForSave(CargasEnvio& cargas, TfEnvios& form)
{
    loadBenchShipment(cargas);
    dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
    for (dataset::MemTable* t : {&e, &fcdmMantenimientos->tbEnvAvisos, &fcdmMantenimientos->tbEnvRef})
        t->setReadOnly(false);
    e.edit();
    for (const dataset::Field& f : e.fields())
        if (f.isRequired() && f.type() != dataset::FieldType::String && e.value(f.name()).isEmpty())
            e.setValue(f.name(), f.type() == dataset::FieldType::Boolean ? core::Variant(false) : core::Variant(0));
    for (const QString& cp : {QStringLiteral("V_CP_ORI"), QStringLiteral("V_CP_DES")})
        if (e.value(cp).toString().trimmed().isEmpty())
            e.setValue(cp, QStringLiteral("28001"));
    e.post();
    form.setModoDatos(TfEnvios::TModoDatos::modEdicion);
}

// The user's edit that gives a save something to store: the loaded shipment's remarks.
inline void editBenchShipment(const QString& remarks)
{
    dataset::MemTable& e = fcdmMantenimientos->tbEnvios;
    e.edit();
    e.setValue(QStringLiteral("V_OBS"), remarks);
    e.post();
}

// The edited shipment saved through the form: inputs built, the call, outputs written back.
inline void saveEditedBenchShipment(TfEnvios& form)
{
    if (!form.Grabacion().GrabaEnvioServidor(false))
        throw std::runtime_error("the save was refused");
}

inline void saveBenchShipment(TfEnvios& form, const QString& remarks)
{
    editBenchShipment(remarks);
    saveEditedBenchShipment(form);
}

} // namespace bench
