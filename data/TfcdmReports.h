#pragma once

#include "data/NotifyingRemoteAdapter.h"
#include "data/RemoteService.h"
#include "platform/core/Registry.h"
#include "platform/dataset/MemTable.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TfClientDataModule;

// The data module of ReportsService: the five report tables (reports, variants, the variants a
// branch and a user use, the data sources of a report), their read-only local copies, and the
// resynchronisation of a copy after an apply that touched rows kept locally.
class TfcdmReports {
public:
    explicit TfcdmReports(TfClientDataModule& client);
    ~TfcdmReports();
    TfcdmReports(const TfcdmReports&) = delete;
    TfcdmReports& operator=(const TfcdmReports&) = delete;

    RemoteService rsReports;
    NotifyingRemoteAdapter rdaReports;
    dataset::MemTable tbReports;
    dataset::MemTable tbReportsDet;
    dataset::MemTable tbReportsDetAge;
    dataset::MemTable tbReportsDetUsu;
    dataset::MemTable tbReportsTablas;
    dataset::MemTable tbReportsLoc;
    dataset::MemTable tbReportsDetLoc;
    dataset::MemTable tbReportsDetAgeLoc;
    dataset::MemTable tbReportsDetUsuLoc;
    dataset::MemTable tbReportsTablasLoc;

    void DataModuleCreate();

    QList<dataset::MemTable*> tables();
    // The five server tables and the five copies, each in the order above.
    QList<dataset::MemTable*> tablasServidor();
    QList<dataset::MemTable*> tablasLocales();
    dataset::MemTable* findTable(const QString& name);
    QStringList dataSourceNames() const;
    dataset::MemTable* dataSource(const QString& name);
    // The local copy of a server table; null for any other table.
    dataset::MemTable* copiaLocal(const dataset::MemTable& table);

    // The copies' parameters of the current login, as the server tables send theirs.
    void ParametrosCopiasLocales();

    void OntbRepBeforeOpen(dataset::MemTable& table);
    void tbReportsDetBeforeOpen(dataset::MemTable& table);
    void tbReportsDetAgeBeforeOpen(dataset::MemTable& table);
    void tbReportsDetUsuBeforeOpen(dataset::MemTable& table);
    void tbReportsNewRecord(dataset::MemTable& table);
    void tbReportsDetNewRecord(dataset::MemTable& table);
    void tbReportsDetAgeNewRecord(dataset::MemTable& table);
    void tbReportsDetUsuNewRecord(dataset::MemTable& table);
    void tbReportsCalcFields(dataset::MemTable& table);
    void tbReportsDetCalcFields(dataset::MemTable& table);
    // Remembers the copy of the delta's table when one of its changes had B_ES_TABLA_LOCAL set
    // before or after; the after step synchronises that copy once, silently.
    void tbReportsBeforeApplyUpdates(const dataset::Delta& delta);
    void tbReportsAfterApplyUpdates(const dataset::Delta& delta);

private:
    TfClientDataModule& m_client;
    dataset::MemTable* m_copiaPendiente = nullptr;
    // Its tables as the client data module's ModuleTables of the reports service, while it lives.
    core::Registration m_tablas;
};

inline TfcdmReports* fcdmReports = nullptr;
