/*
 * Copies the local-table lists and the sync pointer when constructed and writes them back when
 * destroyed, so a test can change these globals freely.
 */
#pragma once

#include "data/TableOperations.h"
#include "tests/support/SesionActivaGuard.h"

// Puts back the session record and the data-layer lists a test changes.
class SessionGuard {
public:
    SessionGuard() = default;
    ~SessionGuard()
    {
        TablasLocalesMantenimientos = m_mantenimientos;
        TablasLocalesConsultas = m_consultas;
        TablasLocalesReports = m_reports;
        setLocalTableSync(m_sync);
    }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

private:
    // Holds the session part; it is destroyed after the destructor body, once the lists are back.
    testsupport::SesionActivaGuard m_sesion;
    QList<dataset::MemTable*> m_mantenimientos = TablasLocalesMantenimientos;
    QList<dataset::MemTable*> m_consultas = TablasLocalesConsultas;
    QList<dataset::MemTable*> m_reports = TablasLocalesReports;
    LocalTableSync* m_sync = localTableSync();
};
