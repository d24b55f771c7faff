/*
 * Builds the ground the settlement window tests stand on: seed rows for a demo server, and a base
 * struct that starts that server and points the program's globals at it. Tests derive from
 * VentanasLiqRep and create their window in their own constructor, once the base has set the
 * reports module, the locale, the profiles table and the couriers' table. They then drive the
 * window and look at the server's call log or at the text of the previews. The globals hold plain
 * pointers to the struct's members, so the destructor resets them before those members go, and two
 * of these structs must not overlap.
 */
#pragma once

// The couriers' settlement windows on the demo over the real HTTP channel: three couriers of the
// branch invoiced as couriers (RT1 and RT2 of the provider PT1, RT3 of PT2), their courier days of
// three and two days ago with their detail, the monitor's marks on all but RT3's last day; the
// profile of the courier invoicing's menu entry as the test gives it.

#include "base/appGlobales.h"
#include "data/TfClientDataModule.h"
#include "data/TfcdmMantenimientos.h"
#include "data/TfcdmReports.h"
#include "framework/forms/TfFormBase.h"
#include "framework/forms/gorbInformes.h"
#include "platform/dataset/MemTable.h"
#include "platform/reporting/Report.h"
#include "platform/reporting/ReportPreview.h"
#include "tests/support/OnDemoServer.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TextoImpreso.h"

#include <QtCore/QDate>
#include <QtCore/QLocale>
#include <QtCore/QTimer>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>
#include <optional>

namespace liqreptest {

using namespace Qt::Literals::StringLiterals;

// Gives "today" for 0 and "today-3" for -3. The minus comes from the number itself and no plus is
// written, so pass zero or a negative offset.
inline QString diaSeed(int desdeHoy)
{
    return u"today%1"_s.arg(desdeHoy == 0 ? QString() : QString::number(desdeHoy));
}

// Builds one courier day with a fixed pickup of 2.35. The total is not worked out here: the caller
// passes deliveries plus that pickup, as in 30.1 + 2.35 = 32.45, and the two must be kept in step.
inline QString factRepSeed(const QString& rep, const QString& nom, const QString& prove, int dia, int entregas, const QString& importe,
                           const QString& total)
{
    // Tabs part the fields and the newline ends the row. One arg() call with all the values
    // replaces the markers in a single pass, so %3, %5 and %6 can each serve two fields.
    return u"row\tFACT_REP\tV_COD_AGE_REP=000001\tV_COD_REP=%1\tV_NOM_REP=%2\tV_COD_PROVE=%3\tV_RAZ_SOCIAL=%3 S.L.\tD_FECHA=%4"
           "\tI_TOTAL_ENTR=%5\tF_TOTAL_ENTR=%6\tI_TOTAL_ENV_24=%5\tF_TOTAL_ENV_24=%6\tI_TOTAL_REC=1\tF_TOTAL_REC=2.35\tI_TOTAL_REC_48=1"
           "\tF_TOTAL_REC_48=2.35\tF_TOTAL_EXTRA=0\tF_TOTAL=%7\tB_LIQUIDADO=1\tB_MARCAR=0\n"_s.arg(rep, nom, prove, diaSeed(dia), QString::number(entregas), importe, total);
}

inline QString detalleSeed(const QString& rep, const QString& nom, int dia, const QString& servicio, const QString& precio)
{
    // The markers follow the order of the arguments, not of the fields, so %3 and %5 come before
    // %1 in the text.
    return u"row\tFACT_REP_DET_AUX\tV_SERVICIO=%3\tV_TIPO=ENT\tD_FECHA=%5\tF_PRECIO=%4\tV_COD_AGE_REP=000001\tV_COD_REP=%1"
           "\tV_NOM_REP=%2\tI_BUL=1\tV_ID_AGRUPACION=\n"_s.arg(rep, nom, servicio, precio, diaSeed(dia));
}

inline QString seedLiqRep()
{
    QString s;
    for (const auto& [cod, nom] : {std::pair{u"RT1"_s, u"Rosa Tébar"_s}, std::pair{u"RT2"_s, u"Raúl Tena"_s}, std::pair{u"RT3"_s, u"Rita Toral"_s}})
        s += u"row\tREPARTIDORES\tV_COD=%1\tV_COD_AGE=000001\tV_NOM=%2\tB_ACTIVO=1\tB_FACTURAR=1\tV_FACTURAR=R\n"_s.arg(cod, nom);
    s += u"row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PT1\tV_NOM=Tránsitos Uno\n"
         "row\tPROVEEDORES_REP\tV_COD_AGE=000001\tV_COD=PT2\tV_NOM=Tránsitos Dos\n"
         "row\tPROVEEDORES_REP\tV_COD_AGE=000002\tV_COD=PN1\tV_NOM=Tránsitos Norte\n"_s;
    s += factRepSeed(u"RT1"_s, u"Rosa Tébar"_s, u"PT1"_s, -3, 10, u"30.1"_s, u"32.45"_s);
    s += factRepSeed(u"RT2"_s, u"Raúl Tena"_s, u"PT1"_s, -3, 5, u"15.05"_s, u"17.4"_s);
    s += factRepSeed(u"RT3"_s, u"Rita Toral"_s, u"PT2"_s, -3, 7, u"21.7"_s, u"24.05"_s);
    s += factRepSeed(u"RT1"_s, u"Rosa Tébar"_s, u"PT1"_s, -2, 4, u"12.2"_s, u"14.55"_s);
    s += factRepSeed(u"RT3"_s, u"Rita Toral"_s, u"PT2"_s, -2, 2, u"6.2"_s, u"8.55"_s);
    // Code and day offset travel in one string parted by a tab: "RT2\t-3" becomes courier RT2 on
    // today-3. Adding RT3 on -2 would remove the unmarked day the validation test relies on.
    for (const QString& marca : {u"RT1\t-3"_s, u"RT2\t-3"_s, u"RT3\t-3"_s, u"RT1\t-2"_s}) {
        const QStringList p = marca.split(u'\t');
        s += u"row\tREP_LIQUIDADOS\tV_COD_AGE=000001\tV_COD_REP=%1\tD_FECHA=%2\tV_COD_USU_ALTA=DEMO\n"_s.arg(p[0], diaSeed(p[1].toInt()));
    }
    // One sample delivery stands for each of these days, at the day's average price: 30.1 over 10
    // deliveries is 3.01, and 12.2 over 4 is 3.05.
    s += detalleSeed(u"RT1"_s, u"Rosa Tébar"_s, -3, u"000001000001T100000001"_s, u"3.01"_s);
    s += detalleSeed(u"RT1"_s, u"Rosa Tébar"_s, -2, u"000001000001T100000002"_s, u"3.05"_s);
    s += detalleSeed(u"RT2"_s, u"Raúl Tena"_s, -3, u"000001000001T200000001"_s, u"3.01"_s);
    s += detalleSeed(u"RT3"_s, u"Rita Toral"_s, -3, u"000001000001T300000001"_s, u"3.1"_s);
    // This extra is not counted in RT2's courier day, whose extras total stays 0 and whose total
    // stays 15.05 + 2.35 = 17.4.
    s += u"row\tCARGOS_EXTRA_REP\tV_COD=0000000501\tF_PRECIO_REP=4.35\tD_FECHA=today-3\tV_OBS=Peaje de la autovía\tV_COD_USU_ALTA=DEMO"
         "\tV_COD_REP=RT2\tV_COD_AGE_REP=000001\tD_FEC_HORA_ALTA=today-3T19:00:00\tF_PRECIO_REP_IMP=5.26\n"_s;
    return s;
}

// The demo with these rows, its reports module and a profiles table giving the courier
// invoicing's entry the right asked; the program's Spanish locale.
struct VentanasLiqRep {
    explicit VentanasLiqRep(const QString& derecho = u"LE"_s) : o(seedLiqRep(), true, {}, true)
    {
        fcdmReports = informes.get();
        for (dataset::MemTable* t : {&informes->tbReports, &informes->tbReportsTablas})
            t->setParam(u"V_AP"_s, u"CLIENT"_s);
        // The previews are compared as Spanish text, such as 47,00 with a decimal comma, so the
        // locale must be set before a report is made.
        QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
        perfiles.setFields({dataset::Field(u"V_NOM_MENU"_s, dataset::FieldType::String, 60),
                            dataset::Field(u"V_TIPO"_s, dataset::FieldType::String, 2)});
        perfiles.open();
        // Both menu entries get the same right, so one argument serves the invoicing windows and
        // the settlement print alike.
        perfiles.insertRows({{{u"V_NOM_MENU"_s, u"bbtnFactRep"_s}, {u"V_TIPO"_s, derecho}},
                             {{u"V_NOM_MENU"_s, u"bbtnLiqRep"_s}, {u"V_TIPO"_s, derecho}}},
                            false);
        TfFormBase::setTablaPerfiles(&perfiles);
        // The branch's couriers, as the login's local tables leave them.
        dataset::MemTable& repartidores = fcdmMantenimientos->tbRepartidores;
        // The branch is set while the table is closed, so that opening it again loads that
        // branch's couriers.
        repartidores.close();
        repartidores.setParam(u"V_COD_AGE"_s, u"000001"_s);
        repartidores.open();
    }
    // Runs after the derived struct has destroyed its window and before the members go. The report
    // engine outlives the test, so its data sets, template and pages are cleared here, and no
    // pointer to this struct's tables is left in the globals.
    ~VentanasLiqRep()
    {
        TfFormBase::setTablaPerfiles(nullptr);
        MotorInformes().clearDataSets();
        MotorInformes().clearTemplate();
        MotorInformes().clearPreparedPages();
        fcdmReports = nullptr;
        QLocale::setDefault(locale);
    }
    // The methods called on the server since the test began, in order.
    QStringList metodos() const
    {
        QStringList out;
        for (const auto& e : o.server->callLog())
            out.append(e.method);
        return out;
    }
    // The text of each preview that accion opens, in their order; none without pdftotext.
    std::optional<QStringList> previsualizaciones(const std::function<void()>& accion)
    {
        QStringList ficheros;
        // A preview is modal and holds up accion until it closes. The timer fires inside its loop,
        // saves the pages and rejects it, after which accion can go on to the next preview.
        QTimer espera;
        QObject::connect(&espera, &QTimer::timeout, &espera, [&] {
            if (auto* p = qobject_cast<reporting::ReportPreview*>(QApplication::activeModalWidget()); p && p->isVisible()) {
                // The number is the count so far: prev-0.pdf, then prev-1.pdf. A second call
                // starts at 0 again, after the first one's texts have been read.
                ficheros << o.dir.file(u"prev-%1.pdf"_s.arg(ficheros.size()));
                MotorInformes().exportPdf(ficheros.last());
                p->reject();
            }
        });
        espera.start(0);
        accion();
        espera.stop();
        QStringList textos;
        // The files are read once accion has ended. One unreadable file gives no value for the
        // whole call, while no preview at all gives an empty list.
        for (const QString& f : std::as_const(ficheros)) {
            const std::optional<QString> t = testsupport::textoPdf(f);
            if (!t)
                return std::nullopt;
            textos << *t;
        }
        return textos;
    }

    // The order of the members matters: the session guard comes first and so goes last, and the
    // server must exist before the reports module takes its client.
    testsupport::SesionActivaGuard sesion;
    testsupport::OnDemoServer o;
    std::unique_ptr<TfcdmReports> informes = std::make_unique<TfcdmReports>(o.d->client);
    dataset::MemTable perfiles;
    // Filled before the constructor's body changes the default, so it holds the earlier locale for
    // the destructor to put back.
    const QLocale locale;
};

} // namespace liqreptest
