#pragma once

#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "masterdata/RegistraMaestros.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/EnvErrorRecorder.h"
#include "tests/support/ShipmentsSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtTest/QTest>
#include <QtWidgets/QLineEdit>

#include <memory>

namespace shipmentstest {

// The seed's branches as the agencies lookup lists them.
inline const QString agenciasLectura = u"row\tCONS_AGENCIAS\tV_COD=000001\tV_NOM=Central\n"
                                       "row\tCONS_AGENCIAS\tV_COD=000002\tV_NOM=Sin centro\n"_s;

// A scanning window on the shipment-seeded server (with the agencies lookup): the login's rights
// on the window's menu entry, the sound files, the lookups' lists, and the error windows and
// sounds noted.
template <class Form>
struct VentanaLectura {
    explicit VentanaLectura(const QString& menu, Login login = Login::Staff, const QString& derecho = u"LE"_s,
                            const QString& moreSeed = QString(), const QString& procedures = QString())
        : o(login, agenciasLectura + moreSeed, {}, procedures)
    {
        SesionActiva.FicheroSonidoOk = o.dir.write(u"res/Ok.wav"_s, QByteArray("RIFF-ok"));
        SesionActiva.FicheroSonidoError = o.dir.write(u"res/Error.wav"_s, QByteArray("RIFF-error"));
        SesionActiva.SonidosActivos = true;
        dataset::MemTable& perfiles = o.d->client.tbPerfiles;
        DataModules::openLocal(perfiles);
        perfiles.insertRows({{{u"V_NOM_MENU"_s, menu}, {u"V_TIPO"_s, derecho}}}, true);
        // The branch's couriers, as the session's tables ask for them.
        o.d->mantenimientos.tbRepartidores.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
        form.reset(new Form);
        form->setNomMenu(menu);
        form->setCaptionMenu(u"Ventana de lectura"_s);
        form->Crea();
    }
    void muestra()
    {
        form->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    }
    // The text typed into the scan field and Enter.
    static void lee(QLineEdit& campo, const QString& texto)
    {
        campo.setFocus(Qt::OtherFocusReason);
        campo.setText(texto);
        QTest::keyClick(&campo, Qt::Key_Return);
    }

    testsupport::SesionActivaGuard session;
    OnShipmentServer o;
    core::Registrations listas = RegistraMaestros();
    EnvErrorRecorder errores;
    std::unique_ptr<Form> form;
};

} // namespace shipmentstest
