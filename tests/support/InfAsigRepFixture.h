#pragma once

#include "platform/dataset/MemTable.h"
#include "tests/support/ServerTestClient.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace servertest {

// Shipments to deliver on 2024-05-06 by branch 000001 (70xx), one by branch 000002 (7021):
// assignable ones (7001 unassigned in transit, of the demo customer 00001 and its department DEP1,
// 7002 assigned, 7003 asked by the customer for today, 7004 asked for another day but with a
// resolved incident) and not assignable ones (7011 delivered, 7012 of a service type that takes
// no courier, 7013 blocked, 7014 asked for another day, 7015 collected at the branch).
inline const char* const infAsigRepRows = R"(row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007001	V_COD_CLI=00001	V_COD_CLI_DEP=DEP1	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=3	F_PESO_ORI=2	V_CP_DES=28001	B_REC_DEL_DES=0	B_MODIF_DEST=0	V_FRANJA_HORARIA=M
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007001	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007002	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	V_COD_REP=REP01	B_REC_DEL_DES=0	B_MODIF_DEST=1	V_FRANJA_HORARIA= 	SD_HORA_ENV_INI=1899-12-30T09:00:00
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007002	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007002	I_ID=2	V_COD_TIPO_EST=REP	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007003	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	D_FEC_ENTR_CLI=today	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007003	I_ID=1	V_COD_TIPO_EST=RCD	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007004	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	D_FEC_ENTR_CLI=2024-05-09	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007004	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_INCIDENCIAS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007004	I_ID=1	V_COD_TIPO_INC=AUS	B_RESUELTA=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007011	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007011	I_ID=1	V_COD_TIPO_EST=ENT	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007012	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=99	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007012	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007013	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007013	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENV_BLOQUEADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007013
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007014	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	D_FEC_ENTR_CLI=2024-05-09	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007014	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007015	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000001	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=1	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007015	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
row	ENVIOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007021	D_FECHA=2024-05-05T10:00:00	D_FEC_ENTR=2024-05-06	V_COD_AGE_DES=000002	V_COD_TIPO_SERV=24	I_BUL=1	F_PESO_ORI=1	B_REC_DEL_DES=0	B_MODIF_DEST=0
row	ENV_ESTADOS	V_COD_AGE_CARGO=000001	V_COD_AGE_ORI=000001	V_ALBARAN=0000007021	I_ID=1	V_COD_TIPO_EST=TRA	B_ULT=1
)";

// The demo with those shipments, the branch clerk of 000001 (DEMO) logged in.
class InfAsigRepFixture : public ::testing::Test {
protected:
    static testsupport::VeldaServer::Options options()
    {
        testsupport::VeldaServer::Options o = demoWithLookups();
        o.seed = QString::fromUtf8(infAsigRepRows);
        return o;
    }
    void SetUp() override { ASSERT_TRUE(client.loginUser(QStringLiteral("DEMO"), QStringLiteral("demo")).ok); }

    // The rows of the report that the fragment fetches through the client's session.
    static std::unique_ptr<dataset::MemTable> fetch(ServerTestClient& by, const QString& fragment,
                                                    const QString& report = QStringLiteral("INF_ASIG_REP"))
    {
        return loadTable(by.consultas->TraeRegAddSQL(report, strings({}), variants({}), fragment), report);
    }
    std::unique_ptr<dataset::MemTable> fetch(const QString& fragment) { return fetch(client, fragment); }

    // The last four digits of the rows' delivery notes, sorted.
    static QStringList notes(ServerTestClient& by, const QString& fragment, const QString& report = QStringLiteral("INF_ASIG_REP"))
    {
        const std::unique_ptr<dataset::MemTable> t = fetch(by, fragment, report);
        QStringList out;
        for (t->first(); !t->eof(); t->next())
            out.append(t->value(QStringLiteral("V_ALBARAN")).toString().right(4));
        std::sort(out.begin(), out.end());
        return out;
    }
    QStringList notes(const QString& fragment) { return notes(client, fragment); }

    testsupport::VeldaServer server{options()};
    ServerTestClient client{server};
};

} // namespace servertest
