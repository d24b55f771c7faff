#pragma once

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QStringList>

// Three couriers of 000001 (one inactive) in both courier tables, beside the shipment seed.
inline const QString impresionRecogidasSeed = QStringLiteral(
    "row\tREPARTIDORES\tV_COD=REP02\tV_COD_AGE=000001\tV_NOM=Repartidor Dos\tB_ACTIVO=1\n"
    "row\tCONS_REPARTIDORES\tV_COD=REP01\tV_COD_AGE=000001\tV_NOM=Repartidor Uno\tB_ACTIVO=1\n"
    "row\tCONS_REPARTIDORES\tV_COD=REP02\tV_COD_AGE=000001\tV_NOM=Repartidor Dos\tB_ACTIVO=1\n"
    "row\tCONS_REPARTIDORES\tV_COD=REP09\tV_COD_AGE=000001\tV_NOM=De baja\tB_ACTIVO=0\n");

// The branch user of 000001 on the shipment-seeded stand-in with the couriers above, the couriers
// table set to the branch as the post-login set-up leaves it, and the reports module.
struct ImpresionRecogidasServidor {
    explicit ImpresionRecogidasServidor(const QString& seed = QString()) : s(shipmentstest::Login::Staff, impresionRecogidasSeed + seed)
    {
        fcdmReports = &informes;
        fcdmMantenimientos->tbRepartidores.setParam(QStringLiteral("V_COD_AGE"), SesionActiva.CodAgencia);
    }
    ~ImpresionRecogidasServidor()
    {
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
    }

    // The calls of a method the server noted since its log was last cleared.
    int llamadas(const QString& metodo) const
    {
        int n = 0;
        for (const auto& e : s.server->callLog())
            n += e.method == metodo;
        return n;
    }

    // The window made and created as the window registry makes it.
    template <class Form>
    std::unique_ptr<Form> crea(const QString& nomMenu)
    {
        std::unique_ptr<Form> f(TfFormBase::Nuevo<Form>());
        f->setNomMenu(nomMenu);
        return f;
    }

    testsupport::SesionActivaGuard sesion;
    shipmentstest::OnShipmentServer s;
    TfcdmReports informes{s.d->client};
};
