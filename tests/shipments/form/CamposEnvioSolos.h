#pragma once

#include "platform/dataset/MemTable.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "tests/shipments/form/PaginaEnvioSola.h"

#include <QtCore/QStringList>

namespace shipmentstest {

// The shipment page alone with the header's field rules on it, over local tables: a branch login
// of 000001, the shipment (charged by 000001 from 000001 to 000002) being edited, and the local
// branches 000001, 000002 and 000007 (000009 closed). The rules' calls to the form are noted.
struct CamposEnvioSolos : PaginaEnvioSola<envios::PaginaEnvio> {
    CamposEnvioSolos()
        : PaginaEnvioSola<envios::PaginaEnvio>(
              envios::PaginaEnvio::Contexto{[] { return QString(); }, [] {}, [] {}, [](const QString&) {}, [] {}, [] {}})
    {
        SesionActiva.TipoLogin = LoginKind::Branch;
        SesionActiva.CodAgencia = QStringLiteral("000001");
        pagina->EnlazaTablas();
        campos.Conecta();
        DataModules::openLocal(dm.consultas.tbConsAgencias,
                               {agencia("000001", "Agencia Uno", true), agencia("000002", "Agencia Dos", true),
                                agencia("000007", "Agencia Siete", true), agencia("000009", "Agencia Nueve", false)});
        envios().edit();
    }

    static dataset::FieldValues agencia(const char* codigo, const char* nombre, bool activa)
    {
        return {{QStringLiteral("V_COD"), core::Variant(QString::fromLatin1(codigo))}, {QStringLiteral("V_NOM"), core::Variant(QString::fromUtf8(nombre))},
                {QStringLiteral("B_ACTIVA"), core::Variant(activa)}, {QStringLiteral("V_TLF"), core::Variant(QStringLiteral("9100") + QString::fromLatin1(codigo))}};
    }
    dataset::MemTable& envios() { return dm.mantenimientos.tbEnvios; }
    dataset::MemTable& destinos() { return dm.mantenimientos.tbEnvDestinos; }
    QString campo(const QString& nombre) { return envios().value(nombre).toString(); }
    // The current extra destination, being edited, shown in the destination panel.
    void destinoExtra(const dataset::FieldValues& fila)
    {
        DataModules::openLocal(destinos(), {fila});
        destinos().edit();
        envio.setDestinosMultiples(true);
    }
    // Types into the code edit and leaves it, as the user does.
    static void teclea(widgets::ButtonEdit* edit, const QString& texto)
    {
        edit->setText(texto);
        Q_EMIT edit->exited();
    }

    QString filtroTiposServicio;
    QStringList llamadas;
    widgets::TextEdit albaran;
    CamposEnvio campos{contexto, *pagina, albaran, filtroTiposServicio,
                       CamposEnvio::Contexto{[this](const dataset::MemTable*, bool limpia) {
                                                 llamadas.append(limpia ? QStringLiteral("avisos vacíos") : QStringLiteral("avisos"));
                                             },
                                             [this] { llamadas.append(QStringLiteral("pagos aduana")); }}};
};

} // namespace shipmentstest
