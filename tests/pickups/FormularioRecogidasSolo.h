#pragma once

#include "framework/forms/TfFormBase.h"
#include "framework/forms/RegistroVentanas.h"
#include "pickups/RegistraRecogidas.h"
#include "pickups/form/TfRecogidas.h"
#include "pickups/routines/TablasRecogida.h"
#include "data/TableOperations.h"
#include "tests/pickups/ContadorLocal.h"
#include "tests/support/DataModulesSupport.h"

#include <QtCore/QPointer>

// Who uses the form: the login kind, the user type, the right of its menu entry ("LE", "SL" or
// none), the advanced profile's rows and the advanced administration.
struct PerfilRecogidas {
    quint8 login = LoginKind::Branch;
    QString tipo = QStringLiteral("1");
    QString derecho = QStringLiteral("LE");
    QList<std::pair<QString, QString>> avanzado;
    bool adminAvanzado = false;
};

// The pickup form offscreen over the local data modules, without a server: the pickups folder
// registered, the session's profile rows as a case gives them.
struct FormularioRecogidasSolo {
    using Perfil = PerfilRecogidas;

    FormularioRecogidasSolo() : FormularioRecogidasSolo(PerfilRecogidas{}) {}
    explicit FormularioRecogidasSolo(const Perfil& perfil)
    {
        SesionActiva.TipoLogin = perfil.login;
        SesionActiva.TipoUsuario = perfil.tipo;
        SesionActiva.CodAgencia = QStringLiteral("000001");
        SesionActiva.AdminAvanzado = perfil.adminAvanzado;
        registros = RegistraRecogidas();
        dataset::MemTable& perfiles = dm.client.tbPerfiles;
        DataModules::openLocal(perfiles);
        const QString menu = perfil.login == LoginKind::Branch ? QStringLiteral("bbtnRecogidas") : QStringLiteral("bbtnRecogidasCli");
        if (!perfil.derecho.isEmpty())
            perfiles.insertRows({{{QStringLiteral("V_NOM_MENU"), menu}, {QStringLiteral("V_TIPO"), perfil.derecho}}}, true);
        TfFormBase::setTablaPerfiles(&perfiles);
        QList<dataset::FieldValues> filas;
        for (const auto& [nombre, valor] : perfil.avanzado)
            filas.append({{QStringLiteral("V_NOM"), nombre}, {QStringLiteral("V_VALOR"), valor}});
        DataModules::openLocal(dm.client.tbPerfilesAv, filas);
        DataModules::openLocal(dm.consultas.tbConsVarGen);
        // Open and empty, so that "Nuevo" (run by the show step of some modes) asks no server.
        for (TModoAperturaRecogidas modo : {moaRecRecogida, moaRecTralvo}) {
            const TablasRecogida t = TablasRecogidaModo(dm.mantenimientos, modo);
            for (dataset::MemTable* tabla : {t.tbRecogidas, t.tbRecAvisos, t.tbRecRef, t.tbRecDestinos})
                if (tabla)
                    DataModules::openLocal(*tabla);
        }
        form = TfFormBase::Nuevo<TfRecogidas>();
        form->setNomMenu(menu);
    }
    ~FormularioRecogidasSolo()
    {
        delete form.data();
        TfFormBase::setTablaPerfiles(nullptr);
        SesionActiva.AdminAvanzado = false;
    }

    // Shown on a pickup row of these fields (no server: the row stands as loaded).
    void muestra() { form->show(); }
    void fila(const QList<std::pair<QString, core::Variant>>& campos)
    {
        QStringList nombres;
        QList<core::Variant> valores;
        for (const auto& [campo, valor] : campos) {
            nombres.append(campo);
            valores.append(valor);
        }
        dataset::MemTable& tabla = form->Recogida().Recogidas();
        tabla.close();
        DataModules::openLocal(tabla);
        // As the load leaves it: a row that is no change.
        AnadeSinRegistrar(tabla, nombres, valores);
    }

    DataModules dm;
    // "Nuevo" reserves its code from this counter.
    ContadorLocal contador{dm.client};
    core::Registrations registros;
    QPointer<TfRecogidas> form;
};
