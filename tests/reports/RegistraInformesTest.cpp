/*
 * Checks the report dialogs that RegistraInformes adds to the global window registry. The first
 * test looks each class name up there and compares the names of its bound properties. The second
 * opens a dialog through its registered name, hands it an array of rejected incidents and reads
 * the grid while the dialog is modal. Both keep the returned Registrations object alive for as
 * long as they use the registry.
 */
#include "reports/RegistraInformes.h"

#include "framework/forms/PropiedadesApertura.h"
#include "framework/forms/VentanaAbierta.h"
#include "framework/forms/RegistroVentanas.h"
#include "reports/incidents/TfEnvMarcaActuInciError.h"
#include "reports/incidents/TfEnviosInc.h"
#include "tests/support/OnDemoServer.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

TEST(RegistraInformes, TheIncidentDialogsAreRegisteredByClassNameWithTheirProperties)
{
    // The result is kept in a named local because an unnamed one would be destroyed at the end of
    // this statement, before the lookups.
    const core::Registrations r = RegistraInformes();
    const struct {
        const char* clase;
        QStringList propiedades;
    } casos[] = {
        {"TfEnviosInc",
         {u"DataSource"_s, u"TablaActu"_s, u"Modo"_s, u"CodAgeCargo"_s, u"CodAgeOri"_s, u"Albaran"_s, u"CodAgeDes"_s, u"CodAgeActu"_s,
          u"CodUltEst"_s, u"ResIncAbiertas"_s}},
        {"TfEnvMarcaActuInciError", {u"arrInciOutRej"_s}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.clase);
        const std::optional<RegistroVentanas::Registro> registro = RegistroVentanas::global().registro(QString::fromLatin1(c.clase));
        ASSERT_TRUE(registro);
        // Both lists are sorted so that order doesn't matter, while an extra or missing property
        // still fails.
        QStringList ligadas = registro->propiedades.keys();
        ligadas.sort();
        QStringList esperadas = c.propiedades;
        esperadas.sort();
        EXPECT_EQ(ligadas, esperadas);
    }
}

TEST(RegistraInformes, TheUnsolvedActionsWindowListsEachRejectedIncident)
{
    testsupport::OnDemoServer s;
    ASSERT_TRUE(s.loggedIn);
    const core::Registrations r = RegistraInformes();
    EnvIncidenciasMarcaActuStructArray rechazadas;
    // The two incidents differ just in their id, which is not among the five columns compared, so
    // the two expected rows are equal.
    for (int id : {1, 2}) {
        EnvIncidenciasMarcaActuStruct& i = rechazadas.AddNew();
        i.strCodAgeCargo = u"000001"_s;
        i.strCodAgeOri = u"000001"_s;
        i.strAlbaran = u"0000001001"_s;
        i.intIdInci = id;
        i.strCodTipoInci = u"AUS"_s;
        i.intCodError = 1;
    }
    QStringList filas;
    QString titulo;
    // The modal call below blocks this function, so the dialog is read from a timer that its event
    // loop runs.
    QTimer lee;
    QObject::connect(&lee, &QTimer::timeout, &lee, [&] {
        auto* d = qobject_cast<TfEnvMarcaActuInciError*>(QApplication::activeModalWidget());
        // With interval 0 the timer fires again and again; passes before the dialog is up are
        // skipped.
        if (!d || !d->isVisible())
            return;
        // Stopped before the click, so that the rows are collected once.
        lee.stop();
        titulo = d->windowTitle();
        for (int f = 0; f < d->grdIncidencias->rowCount(); ++f) {
            QStringList celdas;
            for (int c = 0; c < 5; ++c)
                celdas.append(d->grdIncidencias->item(f, c)->text());
            EXPECT_FALSE(d->grdIncidencias->item(f, 5)->text().isEmpty()) << "the reason";
            filas.append(celdas.join(u' '));
        }
        // Closing the dialog ends the modal loop; without this click the test would hang.
        d->findChild<QPushButton*>(u"bCerrar"_s)->click();
    });
    lee.start(0);
    TfFormBase origen;
    const std::optional<int> resultado = AbreModalRegistrada(u"TfEnvMarcaActuInciError"_s, origen,
                                                             [&](const VentanaAbierta& v) { v.asigna(props::ArrInciOutRej, rechazadas); });
    // This asks whether there is a result, not which: an optional holding 0 passes too.
    EXPECT_TRUE(resultado);
    EXPECT_EQ(titulo, u"Información sobre solucionar actuaciones"_s);
    // The recorded time is not set on these incidents, so the fifth cell is empty and the joined
    // row ends in a blank.
    EXPECT_EQ(filas, (QStringList{u"000001 000001 0000001001 AUS "_s, u"000001 000001 0000001001 AUS "_s}))
        << "charge and origin branches, delivery note, incident type and the time it was recorded";
}
