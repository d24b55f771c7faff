#pragma once

#include "data/TableOperations.h"
#include "tests/support/SessionValues.h"

// Puts back the session values and the data layer's lists of cached tables a test changes.
class SessionGuard : public testsupport::SessionValues {
public:
    SessionGuard() = default;
    ~SessionGuard()
    {
        TablasLocalesMantenimientos = m_mantenimientos;
        TablasLocalesConsultas = m_consultas;
        TablasLocalesReports = m_reports;
    }

private:
    QList<dataset::MemTable*> m_mantenimientos = TablasLocalesMantenimientos;
    QList<dataset::MemTable*> m_consultas = TablasLocalesConsultas;
    QList<dataset::MemTable*> m_reports = TablasLocalesReports;
};
