/*
 * Puts the services form's model on in-memory tables so that its pages and its save can be tested
 * without the real form. TablasServicioSinHost builds and opens the tables, tablas() hands them to
 * the model, and FilaServicioSinHost fills them with rows. The ModeloSinHost specialization ties
 * tables and model together and keeps both reachable for the tests.
 */
#pragma once

#include "invoicing/services/ServicioMostrado.h"
#include "platform/dataset/MemTable.h"
#include "tests/support/ContextoPaginaSinHost.h"

#include <QtCore/QStringList>

#include <array>
#include <memory>

// The services form's tables as local tables of the fields its pages and its save read: the
// service's four and its lookups, each open and empty; new urban lines take ids -1, -2 …
struct TablasServicioSinHost {
    TablasServicioSinHost()
    {
        using dataset::Field;
        using dataset::FieldType;
        const auto campos = [](dataset::MemTable& t, const QString& nombre, const QStringList& nombres) {
            t.setObjectName(nombre);
            for (const QString& n : nombres) {
                // The type comes from the text before the first underscore: D_FEC_HORA_ALTA gives
                // "D" and becomes DateTime, V_COD gives "V" and falls through to String. A field
                // with a new prefix is silently a string until it is added here.
                const QString tipo = n.section(u'_', 0, 0);
                const FieldType ft = tipo == QLatin1String("B")    ? FieldType::Boolean
                                     : tipo == QLatin1String("I")  ? FieldType::Integer
                                     : tipo == QLatin1String("F")  ? FieldType::Float
                                     : tipo == QLatin1String("D")  ? FieldType::DateTime
                                     : tipo == QLatin1String("U")  ? FieldType::Guid
                                                                   : FieldType::String;
                Field f(n, ft, ft == FieldType::String ? 250 : (ft == FieldType::Guid ? 38 : 0));
                // A row counts as new and modified unless the test says otherwise, so a line meant
                // to be already saved has to set B_NUEVO to false.
                if (n == QLatin1String("B_NUEVO") || n == QLatin1String("B_MODIFICADO"))
                    f.setDefaultValue(true);
                t.addField(f);
            }
            t.open();
        };
        campos(servicios, QStringLiteral("tbServicios"),
               {"V_COD", "V_COD_CLI", "V_COD_CLI_DEP", "V_COD_CLI_OPEN", "V_COD_REP", "V_COD_PRIOR", "V_COD_VEH", "B_FACT_MAN_REP",
                "B_COMPLETO", "V_COD_USU_COMPLETO", "D_FECHA", "D_FEC_HORA_ALTA", "D_FEC_HORA_ASIG_REP", "D_FEC_HORA_COMPLETO", "V_OBS",
                "U_GUID"});
        campos(servUrb, QStringLiteral("tbServUrb"),
               {"V_COD_SERV", "I_ID", "V_EMPRESA", "V_POB", "V_DIR", "V_TLF", "V_CP", "V_COD_REP", "F_KMS", "B_MODIFICADO",
                "D_FEC_HORA_ALTA", "U_GUID"});
        // Runs for each appended line and only counts down, so the id of a dropped line does not
        // come back. A row that brings its own I_ID overwrites the value but still uses one up.
        // The handler captures this, so the object must stay where it was built.
        servUrb.setNewRecord([this](dataset::MemTable& t) { t.setValue(QStringLiteral("I_ID"), --ultimoId); });
        campos(servPuente, QStringLiteral("tbServPuente"),
               {"V_ALBARAN", "V_SUBALBARAN", "V_COD_CLI", "V_COD_CLI_DEP", "V_COD_CLI_OPEN", "V_COD_REP", "B_FACT_MAN_REP", "B_NUEVO",
                "B_MODIFICADO", "I_NUM_FACT", "V_SERIE_FACT"});
        campos(artiConformeCli, QStringLiteral("tbServArtiConformeCli"), {"V_COD_SERV", "V_COD_ARTI", "V_DES_ARTI", "F_UNIDADES"});
        campos(consClientes, QStringLiteral("tbConsClientes"), {"V_COD", "V_NOM", "V_POB", "V_DIR", "V_TLF", "V_CP", "V_COD_REP"});
        for (dataset::MemTable* t : {&consCliDep, &consRepartidores})
            campos(*t, QString(), {"V_COD", "V_NOM"});
        for (dataset::MemTable* t : {&consPrioridades, &consVehiculos})
            campos(*t, QString(), {"V_COD", "V_DES"});
        campos(consVarGen, QStringLiteral("tbConsVarGen"), {"V_NOM", "V_VALOR"});
    }

    facturacion::TablasServicio tablas()
    {
        // Filled by position and all of one type: two tables swapped here would still compile, so
        // the order must follow TablasServicio.
        return {servicios,   servUrb,          servPuente,      artiConformeCli, consClientes,
                consCliDep,  consRepartidores, consPrioridades, consVehiculos,   consVarGen};
    }

    dataset::MemTable servicios, servUrb, servPuente, artiConformeCli;
    dataset::MemTable consClientes, consCliDep, consRepartidores, consPrioridades, consVehiculos, consVarGen;
    int ultimoId = 0;
};

template <>
struct ModeloSinHost<facturacion::ServicioMostrado> {
    explicit ModeloSinHost(DataModules& dm) : modelo{dm.mantenimientos, dm.consultas, locales.tablas()} {}
    // Declared before modelo, whose initializer already calls tablas() on it.
    TablasServicioSinHost locales;
    facturacion::ServicioMostrado modelo;
};

// A row appended with those values and posted.
inline void FilaServicioSinHost(dataset::MemTable& t, const QList<std::pair<QString, core::Variant>>& valores)
{
    // Values are set between append and post, so they win over the defaults and over the id given
    // to a new line.
    t.append();
    for (const auto& [campo, valor] : valores)
        t.setValue(campo, valor);
    t.post();
}
