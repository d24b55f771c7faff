#pragma once

#include "platform/core/DateTime.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

class TfClientDataModule;
class TfcdmConsultas;
class TfcdmMantenimientos;

namespace dataset {
class MemTable;
}

// The main window's side of the session's tables: the cached lists of each service with the
// parameters they are asked with, the refresh after login (cache, postal-code indexes, offline
// shipments, login identifier), the deletion of the cache files, and what a change of database
// or branch does to the open tables. The main window owns one and registers what it alone can do
// (closing the other windows, the bulletin board, the timers, the branch panel); the shipment
// logic registers the upload of the offline shipments. UI thread.
class TablasSesion {
public:
    // What the main window does for these operations; an empty function does nothing.
    struct Ventana {
        // Closes every other window, frees the shipment form, the shipment search window and the
        // standing-pickups window's lookup grids, and unchecks every action.
        std::function<void()> cierraFormularios;
        // Shows or hides the bulletin board and its splitter.
        std::function<void(bool)> muestraTablon;
        // Enables or disables the events and alerts timers.
        std::function<void(bool)> activaTemporizadores;
        // CargaConfUsuario.
        std::function<void()> cargaConfUsuario;
        // The branch panel of the status bar, when there is one: its new text.
        std::function<void(const QString&)> panelAgencia;
    };

    // The reports data module's tables come from the client data module's TablasModulo.
    TablasSesion(TfClientDataModule& cliente, TfcdmMantenimientos& mantenimientos, TfcdmConsultas& consultas);

    void setVentana(Ventana ventana) { m_ventana = std::move(ventana); }
    // The offline shipments of the per-login folder: their upload (GrabaEnviosLocales) and the
    // deletion of their file (BorraEnviosLocales).
    void setEnviosLocales(std::function<void()> graba, std::function<void()> borra);
    // The import-export data module's tables, closed with the others; none by default.
    void setTablasImpExp(std::function<QList<dataset::MemTable*>()> tablas) { m_tablasImpExp = std::move(tablas); }
    // What a failed refresh does after the user chose: restart the client (ReiniciaAplicacion)
    // by default.
    void setReinicio(std::function<void()> reinicia) { m_reinicia = std::move(reinicia); }

    // Builds the three cached lists (TablasLocalesConsultas, TablasLocalesMantenimientos,
    // TablasLocalesReports) and the tables kept across a change of branch, and gives the cached
    // tables the session's parameters.
    void PreparaTablasLocales();
    // The refresh after login. On a failure, the question: Yes deletes the cache files and
    // restarts, No ends the process with 0; false where neither ended it.
    bool ActualizaTablasLocales();
    bool BorraFicherosTablasLocales();
    void RecargaTablasSesion();
    // After the data mode changed.
    void CambiaBaseDatos();
    // The change of branch through the multi-delegation window.
    void CambiaAgencia();

    const QList<dataset::MemTable*>& TablasComunesAgencias() const { return m_comunes; }

private:
    void actualiza(core::DateTime Fecha);
    // Closes every table of the four data modules but those of the list (component names).
    void cierraTablas(const QStringList& salvo);
    QList<dataset::MemTable*> tablasReports() const;
    dataset::MemTable* tablaReports(const QString& nombre) const;

    TfClientDataModule& m_cliente;
    TfcdmMantenimientos& m_mantenimientos;
    TfcdmConsultas& m_consultas;
    Ventana m_ventana;
    std::function<void()> m_grabaEnvios;
    std::function<void()> m_borraEnvios;
    std::function<QList<dataset::MemTable*>()> m_tablasImpExp;
    std::function<void()> m_reinicia;
    QList<dataset::MemTable*> m_comunes;
};
