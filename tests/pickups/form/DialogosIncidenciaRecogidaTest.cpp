// The pickup's incident dialogs offscreen: the resolution's captions, its "Cancelar" against
// "Cerrar", the type filter by who logs in, and the list of incidents refused with their reasons.
#include "pickups/form/TfRecMarcaActuInciError.h"
#include "pickups/form/TfRecogidasInc.h"
#include "pickups/form/TfRecogidasResolvInc.h"

#include "tests/support/DataModulesSupport.h"
#include "tests/support/MessageBoxRecorder.h"

#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QTableWidget>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::Literals::StringLiterals;

// The same form is built once and shown for each case, with TfFormBase::Nuevo handing it over to a
// unique_ptr that deletes it at the end of the test.
TEST(DialogosIncidenciaRecogidaTest, TheResolutionOffersThePickupsStatesAndCancelSkipsTheQuestion)
{
    DataModules d;
    std::unique_ptr<TfRecogidasResolvInc> w(TfFormBase::Nuevo<TfRecogidasResolvInc>());
    w->show();
    EXPECT_EQ(w->windowTitle(), u"Resolución de incidencia"_s);
    EXPECT_EQ(w->rgEstados->title(), u" Nuevo estado para la recogida "_s);
    QStringList captions;
    // findChildren() gives the buttons of the group in the order they were added, so the
    // comparison fixes the order of the options as well as their text.
    for (const QRadioButton* b : w->rgEstados->findChildren<QRadioButton*>())
        captions.append(b->text());
    EXPECT_EQ(captions,
              (QStringList{u"Sin cambio de estado"_s, u"Realizada con éxito"_s, u"Gestionado sin éxito"_s, u"Pendiente de realización"_s}));
    ASSERT_TRUE(w->bCancelar);
    EXPECT_EQ(w->bCancelar->text(), u"Cancelar"_s);

    const struct {
        const char* what;
        bool cancelar;
        QMessageBox::StandardButton respuesta;
        bool cancelado;
        // With 0 expected questions the row's respuesta goes unused; it is there to fill the
        // struct.
        int preguntas;
    } casos[] = {
        {"Cancelar closes without a question and abandons", true, QMessageBox::No, true, 0},
        {"Cerrar confirmed resolves without a state", false, QMessageBox::Yes, false, 1},
    };
    // The order of the cases counts: the first leaves Cancelado() true, so the second also proves
    // that showing the form again and closing it with "Cerrar" brings it back to false.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.what);
        w->show();
        // A recorder per case starts its count at zero, and it has to exist before the click,
        // because the question is asked while the click is being handled.
        MessageBoxRecorder boxes{c.respuesta};
        (c.cancelar ? w->bCancelar : w->bCerrar)->click();
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(w->Cancelado(), c.cancelado);
        EXPECT_TRUE(w->NuevoEstado().isEmpty());
        // An ASSERT, since the text of the first box is read next and an empty list would be
        // indexed out of range.
        ASSERT_EQ(boxes.boxes().size(), c.preguntas);
        if (c.preguntas) {
            EXPECT_EQ(boxes.boxes()[0].text, u"¿Está seguro de que no desea asignar ningún estado?"_s);
        }
    }
}

TEST(DialogosIncidenciaRecogidaTest, TheTypeFilterKeepsPlatformTypesForAdministratorsAndPlatforms)
{
    // Asked before the data modules exist: the text depends on the argument alone, and false just
    // adds the last condition.
    EXPECT_EQ(TfRecogidasInc::FiltroTipos(true), u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R')"_s);
    EXPECT_EQ(TfRecogidasInc::FiltroTipos(false),
              u"B_ACTIVA <> 0 and (V_APLICABLE = 'A' or V_APLICABLE = 'R') and B_SOLO_ADMI_PLAT = 0"_s);
    DataModules d;
    std::unique_ptr<TfRecogidasInc> w(TfFormBase::Nuevo<TfRecogidasInc>());
    EXPECT_EQ(w->windowTitle(), u"Edición de incidencias de recogidas"_s);
    EXPECT_EQ(w->rgdbMotivos->title(), u" Motivos "_s);
}

TEST(DialogosIncidenciaRecogidaTest, TheRefusedIncidentsAreListedWithTheirReasons)
{
    DataModules d;
    RecIncidenciasMarcaActuStructArray rechazadas;
    // Codes 1 to 3 have a message of their own; 4 stands for any other code and gets "Error
    // desconocido".
    for (int codigo : {1, 2, 3, 4}) {
        RecIncidenciasMarcaActuStruct& r = rechazadas.AddNew();
        r.strCodRecogida = u"0000000806"_s;
        r.intIdInci = codigo;
        r.strCodTipoInci = u"AUS"_s;
        r.intCodError = codigo;
    }
    std::unique_ptr<TfRecMarcaActuInciError> w(TfFormBase::Nuevo<TfRecMarcaActuInciError>());
    w->setArrInciOutRej(rechazadas);
    // Given twice on purpose: if the second call appended its rows, the list below would hold 8
    // messages and not 4.
    w->setArrInciOutRej(rechazadas);
    EXPECT_EQ(w->windowTitle(), u"Listado de errores al solucionar actuaciones"_s);
    QStringList cabeceras;
    for (int c = 0; c < w->grdIncidencias->columnCount(); ++c)
        cabeceras.append(w->grdIncidencias->horizontalHeaderItem(c)->text());
    EXPECT_EQ(cabeceras, (QStringList{u"Recogida"_s, u"Cód. tipo inci."_s, u"Fecha/Hora alta"_s, u"Mensaje de error"_s}));
    QStringList mensajes;
    // Column 3 is "Mensaje de error", the last of the headers just checked.
    for (int f = 0; f < w->grdIncidencias->rowCount(); ++f)
        mensajes.append(w->grdIncidencias->item(f, 3)->text());
    EXPECT_EQ(mensajes, (QStringList{u"La recogida no existe"_s, u"La incidencia no existe"_s,
                                     u"Todas las actuaciones se encuentran solucionadas"_s, u"Error desconocido"_s}))
        << "one row per element, the earlier rows removed";
}
