#pragma once

#include "data/TableOperations.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/FieldDefParser.h"
#include "tests/support/ReportsSupport.h"
#include "tests/support/ReportFixtures.h"
#include "tests/framework/forms/SampleForm.h"

// The demo's reports on the server, logged in, with a rights profile that grants the menu entry
// "acInformes" the right given.
struct ReportWindows {
    explicit ReportWindows(const QString& right)
    {
        perfiles.setFields(dataset::FieldDefParser::parse(QStringLiteral("V_NOM_MENU t50; V_TIPO t2")));
        perfiles.open();
        reportfixtures::addRow(perfiles, {{QStringLiteral("V_NOM_MENU"), QStringLiteral("acInformes")}, {QStringLiteral("V_TIPO"), right}});
        TfFormBase::setTablaPerfiles(&perfiles);
        SesionActiva.BaseDatosActiva = QStringLiteral("ACTUAL");
    }
    ~ReportWindows() { PreparaDialogosInforme(nullptr, QString()); }

    TfcdmReports& reports() { return server.m->reports; }
    // A variant of a report saved on the server; its id.
    int addVariant(const QString& key, const QString& des, const QString& usu = {}, const QString& age = {})
    {
        TfcdmReports& r = server.m->reports;
        if (!r.tbReports.isActive())
            r.tbReports.open();
        r.tbReports.locate(QStringLiteral("V_COD"), key);
        if (!r.tbReportsDet.isActive())
            r.tbReportsDet.open();
        r.tbReportsDet.append();
        r.tbReportsDet.setValue(QStringLiteral("V_DES"), des);
        r.tbReportsDet.setValue(QStringLiteral("V_COD_USU"), usu);
        r.tbReportsDet.setValue(QStringLiteral("V_COD_AGE"), age);
        r.tbReportsDet.post();
        EXPECT_TRUE(GrabaTabla(r.tbReportsDet));
        return r.tbReportsDet.value(QStringLiteral("I_ID")).toInt();
    }
    // The server's rows of a table, fetched again.
    dataset::MemTable& reread(dataset::MemTable& table)
    {
        table.close();
        table.open();
        return table;
    }

    SessionValues values;
    reportstest::ReportsOnDemoServer server;
    dataset::MemTable perfiles;
};
