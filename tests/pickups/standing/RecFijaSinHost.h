/*
 * Builds the surroundings a standing pickups panel works in, with local tables in place of fetched
 * ones. The constructor sets a branch session, fills the lookup tables and binds the data source
 * to the table of the current mode. A test may then choose another mode with setModo, and
 * afterwards place a row with muestra or edita. That order matters, since both write to the table
 * the mode selects. The panel acts on that row through recfija, and valor reads the result back.
 */
#pragma once

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/standing/RecFijaMostrada.h"
#include "platform/widgets/DataSource.h"
#include "tests/support/DataModulesSupport.h"
#include "tests/support/SesionActivaGuard.h"

#include <QtCore/QStringList>

// What a panel of the standing pickups form needs to run alone: a window of its own, the shown
// standing pickup on the local data modules, the commands and the data source of the row; the
// branch 000001's customers and departments and another branch's customers, fetched already.
struct RecFijaSinHost {
    RecFijaSinHost()
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.TipoUsuario = QStringLiteral("1");
        SesionActiva.CodAgencia = QStringLiteral("000001");
        SesionActiva.CodUsuario = QStringLiteral("U0001");
        using namespace Qt::Literals::StringLiterals;
        TfcdmConsultas& c = dm.consultas;
        DataModules::openLocal(c.tbConsAgencias, {{{u"V_COD"_s, u"000001"_s}, {u"V_NOM"_s, u"Agencia de demostración"_s}, {u"B_ACTIVA"_s, true}},
                                                  {{u"V_COD"_s, u"000002"_s}, {u"V_NOM"_s, u"Agencia Norte"_s}, {u"B_ACTIVA"_s, true}},
                                                  {{u"V_COD"_s, u"000012"_s}, {u"V_NOM"_s, u"Agencia Sur"_s}, {u"B_ACTIVA"_s, true}}});
        // Holds the fields both customer tables share. The branch's own customer gets V_COD_AGE
        // added to its row afterwards, while for the other branch the agency is given as the
        // parameter of the query.
        const auto cliente = [](const QString& codigo, const QString& nombre, const QString& cp) {
            return dataset::FieldValues{{u"V_COD"_s, codigo},          {u"V_NOM"_s, nombre},       {u"V_TLF"_s, u"910000000"_s},
                                        {u"V_CP"_s, cp},               {u"V_POB"_s, u"Valdemora"_s}, {u"V_DIR"_s, u"Calle Real"_s},
                                        {u"V_NUM"_s, u"1"_s}};
        };
        dataset::FieldValues propio = cliente(u"00001"_s, u"Cliente de demostración"_s, u"28001"_s);
        propio.append({u"V_COD_AGE"_s, u"000001"_s});
        DataModules::openLocal(dm.mantenimientos.tbClientes, {propio});
        c.tbConsClientes.setParam(u"V_COD_AGE"_s, u"000002"_s);
        DataModules::openLocal(c.tbConsClientes, {cliente(u"00011"_s, u"Almacenes Norte S.A."_s, u"28002"_s)});
        DataModules::openLocal(dm.mantenimientos.tbCliDep,
                               {{{u"V_COD_AGE"_s, u"000001"_s}, {u"V_COD_CLI"_s, u"00001"_s}, {u"V_COD"_s, u"DEP1"_s},
                                 {u"V_NOM"_s, u"Departamento de demostración"_s}, {u"V_CP"_s, u"28009"_s}, {u"V_POB"_s, u"San Benito"_s}}});
        DataModules::openLocal(c.tbConsTipoServ, {{{u"V_COD"_s, u"N24"_s}, {u"V_DES"_s, u"Nacional 24 h"_s}, {u"B_ACTIVO"_s, true},
                                                   {u"B_INTERNACIONAL"_s, false}},
                                                  {{u"V_COD"_s, u"INT"_s}, {u"V_DES"_s, u"Internacional"_s}, {u"B_ACTIVO"_s, true},
                                                   {u"B_INTERNACIONAL"_s, true}}});
        DataModules::openLocal(c.tbConsPaises, {{{u"V_COD"_s, u"PT"_s}, {u"V_NOM"_s, u"Portugal"_s}, {u"V_COD_AGE_DIST"_s, u"000012"_s}}});
        // These lookups are opened with no rows, so a search in them meets an open, empty table.
        for (dataset::MemTable* t : {&c.tbConsPobla, &c.tbConsCalles, &c.tbConsVehiculos, &c.tbConsUsuarios})
            DataModules::openLocal(*t);
        c.PreparaIndicesCP();
        fuente.setTable(&recfija.Tabla());
    }

    void setModo(TModoAperturaRecFijas modo)
    {
        recfija.setModoApertura(modo);
        // Tabla() depends on the mode, so the source has to be bound again or it would stay on the
        // table of the mode before.
        fuente.setTable(&recfija.Tabla());
    }
    // The shown standing pickup: one stored row of these fields in the mode's table.
    void muestra(const QList<std::pair<QString, core::Variant>>& campos)
    {
        // The two lists run in parallel: the value at an index belongs to the field name at that
        // index.
        QStringList nombres;
        QList<core::Variant> valores;
        for (const auto& [campo, valor] : campos) {
            nombres.append(campo);
            valores.append(valor);
        }
        dataset::MemTable& tabla = recfija.Tabla();
        // Closing and reopening the table drops the row of an earlier call, so the new row is the
        // only one.
        tabla.close();
        DataModules::openLocal(tabla);
        AnadeSinRegistrar(tabla, nombres, valores);
    }
    // The same row put into edit, the form editing.
    void edita(const QList<std::pair<QString, core::Variant>>& campos)
    {
        muestra(campos);
        recfija.Tabla().edit();
        recfija.setOperacion(OperacionRecFija::Edicion);
        recfija.setEditando(true);
    }
    QString valor(const QString& campo) const { return recfija.Tabla().value(campo).toString(); }

    // Declared first, so it is destroyed last, after the modules and the window that work under
    // the changed session.
    testsupport::SesionActivaGuard sesion;
    DataModules dm;
    TfFormBase ventana;
    // Takes references into dm, which therefore has to be declared above it; comandos depends on
    // ventana in the same way.
    RecFijaMostrada recfija{dm.mantenimientos, dm.consultas};
    ComandosFormulario comandos{&ventana};
    // Declared last so that it goes before the tables it points to.
    widgets::DataSource fuente;
};
