#pragma once

#include "data/TableOperations.h"
#include "framework/forms/ComandosFormulario.h"
#include "platform/remoting/StringArray.h"
#include "platform/remoting/TableRequestInfoArray.h"
#include "shipments/form/SerieDestinos.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/support/ServerTestClient.h"
#include "shipments/form/PaginaEnvio.h"

namespace shipmentstest {

// The demo's pickup with two destinations, R000000001 of branch 000001.
inline const QString recogidaDemo = u"R000000001"_s;

// The demo's two destinations of the pickup as the form holds them.
inline QList<dataset::FieldValues> destinosDemo()
{
    return {{{u"I_ID"_s, 1}, {u"V_NOM"_s, u"Talleres Norte"_s}, {u"V_DIR"_s, u"Avenida del Puerto"_s}, {u"V_POB"_s, u"Valdemora"_s},
             {u"V_CP"_s, u"28002"_s}, {u"I_PAQ"_s, 2}, {u"I_BUL"_s, 2}, {u"F_PESO_ORI"_s, 4.0}, {u"V_COD_TIPO_SERV"_s, u"24"_s}},
            {{u"I_ID"_s, 2}, {u"V_NOM"_s, u"Librería Centro"_s}, {u"V_DIR"_s, u"Plaza Nueva"_s}, {u"V_POB"_s, u"Valdemora"_s},
             {u"V_CP"_s, u"28001"_s}, {u"I_PAQ"_s, 1}, {u"I_BUL"_s, 1}, {u"F_PESO_ORI"_s, 1.5}, {u"V_COD_TIPO_SERV"_s, u"24"_s}}};
}

// A new shipment of branch 000001 being entered in the opening mode given, filled with what the
// save needs: for a pickup, the pickup's own destination in the shipment and its extra
// destinations in tbEnvDestinos, the pickup form's tables holding the pickup and them, the series
// started. A reader of the server's rows (the demo user's session) beside the form's.
struct EnvioRecogida : NuevoEnvio {
    explicit EnvioRecogida(TModoApertura modo, const QList<dataset::FieldValues>& destinosExtra = destinosDemo(), int paquetes = 1,
                           TfEnvios::TModoDatos modoDatos = TfEnvios::TModoDatos::modInsercion)
        : NuevoEnvio(Login::Staff, modoDatos)
    {
        if (!form)
            return;
        form->setModoApertura(modo);
        form->setCodRecogida(recogidaDemo);
        editaAvisosYReferencias();
        // A new shipment is the one row of tbEnvios, as the form prepares it; an edited one the
        // demo's 0000001001.
        MemTable& e = envios();
        if (modoDatos == TfEnvios::TModoDatos::modInsercion) {
            e.cancel();
            BorraSinRegistrar(e);
            e.append();
        }
        const QList<std::pair<QString, core::Variant>> valores{
            {u"V_COD_AGE_CARGO"_s, u"000001"_s},
            {u"V_COD_AGE_ORI"_s, u"000001"_s},
            {u"D_FECHA"_s, core::Variant(core::DateTime::fromDate(QDate(2026, 12, 17)))},
            {u"V_COD_AGE_DES"_s, u"000001"_s},
            {u"V_COD_TIPO_SERV"_s, u"24"_s},
            {u"V_COD_CLI"_s, u"00001"_s},
            {u"V_NOM_ORI"_s, u"Cliente de demostración"_s},
            {u"V_CP_ORI"_s, u"28001"_s},
            {u"V_NOM_DES"_s, u"Distribuciones Sur"_s},
            {u"V_CP_DES"_s, u"28001"_s},
            {u"I_DOC"_s, 0},
            {u"I_PAQ"_s, paquetes},
            {u"I_BUL"_s, paquetes},
            {u"F_PESO_ORI"_s, 2.0},
        };
        for (const auto& [campo, valor] : valores)
            e.setValue(campo, valor);
        completaRequeridos();

        abreLocal(fcdmMantenimientos->tbEnvDestinos, destinosExtra);
        abreLocal(fcdmMantenimientos->tbRecogidas, {{{u"V_COD"_s, recogidaDemo}}});
        QList<dataset::FieldValues> recDestinos;
        for (const dataset::FieldValues& d : destinosExtra)
            recDestinos.append({{u"V_COD_REC"_s, recogidaDemo}, {u"I_ID"_s, valor(d, u"I_ID"_s)}, {u"V_NOM"_s, valor(d, u"V_NOM"_s)}});
        abreLocal(fcdmMantenimientos->tbRecDestinos, recDestinos);
        form->Serie().Inicia(false);
        // As the preparation leaves it: the main destination shown, the documents grid on it.
        form->PestanaEnvio().MuestraDestinosMultiples(false);
        lector = std::make_unique<servertest::ServerTestClient>(*s.server);
        activo = activo && lector->loginSimple(u"DEMO"_s, u"demo"_s);
    }

    static core::Variant valor(const dataset::FieldValues& fila, const QString& campo)
    {
        for (const dataset::FieldValue& v : fila)
            if (v.fieldName == campo)
                return v.value;
        return {};
    }

    static void abreLocal(MemTable& t, const QList<dataset::FieldValues>& filas)
    {
        t.close();
        t.setReadOnly(false);
        DataModules::openLocal(t);
        t.insertRows(filas, true);
        t.first();
    }

    bool pulsa(const QString& boton) { return form->Comandos().pulsa(boton); }

    // The procedures of the links and destinations as the server received them, in order, without
    // their key parameters (the shipments' codes): "NAME;input=Kind:value;...".
    QStringList enlaces() const
    {
        QStringList out;
        for (const auto& e : s.server->callLog())
            if (e.method == u"ExecuteCommandEx" && !e.detail.startsWith(u"PA_GRABA_ENVIO;"))
                out.append(e.detail);
        return out;
    }
    // The saved shipments' codes, in order.
    QStringList envios22() const
    {
        QStringList out;
        for (const QString& e : enlaces())
            for (const QString& p : e.split(u';'))
                if (p.startsWith(u"vCodEnvio=String:"))
                    out.append(p.mid(17));
        return out;
    }

    // The server's rows of a table, as the demo user reads them.
    std::unique_ptr<MemTable> filas(const QString& tabla) const
    {
        remoting::StringArray nombres;
        nombres.AddValue(tabla);
        remoting::TableRequestInfoArray peticiones;
        peticiones.AddNew();
        return servertest::loadTable(lector->mantenimientos->GetData(nombres, peticiones), tabla);
    }
    // The server's rows of a pickup's detail table (V_COD_REC), as the demo user reads them.
    std::unique_ptr<MemTable> filasRecogida(const QString& tabla, const QString& codigo = recogidaDemo) const
    {
        std::unique_ptr<MemTable> t = filas(tabla);
        t->first();
        while (!t->eof()) {
            if (t->value(u"V_COD_REC"_s).toString() == codigo)
                t->next();
            else
                t->deleteRecord();
        }
        t->first();
        return t;
    }
    // The value of a column of the server's row with the key values given.
    core::Variant valorServidor(const QString& tabla, const QString& claves, const QList<core::Variant>& valores, const QString& campo) const
    {
        std::unique_ptr<MemTable> t = filas(tabla);
        if (!t->locate(claves, valores))
            return core::Variant();
        return t->value(campo);
    }

    std::unique_ptr<servertest::ServerTestClient> lector;
};

} // namespace shipmentstest
