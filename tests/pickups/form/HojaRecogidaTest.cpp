/*
 * Drives the pickup sheet's map, messages, print and toolbar code and checks what the user would
 * see. The first two tests fill in-memory tables by hand through a context without the full form,
 * while the last two open the real form on the demo data. Outside effects are caught at the edge:
 * a recording program takes the browser's place, the print goes to a PDF read back as text, and a
 * recorder collects the message boxes. The recorders and environment overrides are scoped objects,
 * so they must be built before the action they watch.
 */
#include "pickups/form/HojaRecogida.h"

#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "framework/forms/ComandosFormulario.h"
#include "pickups/form/PaginaCargos.h"
#include "pickups/form/PaginaMensajes.h"
#include "pickups/form/PaginaRecogida.h"
#include "pickups/form/PaginaSeguimiento.h"
#include "pickups/form/TfRecogidas.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/GridTableView.h"
#include "tests/pickups/ContextoRecogidaSinHost.h"
#include "tests/pickups/RecogidasEnDemo.h"
#include "tests/support/MessageBoxRecorder.h"
#include "tests/support/RecordingProgram.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/SesionActivaGuard.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextoImpreso.h"

#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

// Five coordinate pairs go through the same pickup. The first pair yields the position URL; a zero
// in either form ("0.0" or "0"), the literal word "null" or an empty text in one coordinate is
// enough to fall back to the address.
TEST(HojaRecogida, TheSenderOpensItsPlanPositionOnlyWhenBothCoordinatesNameOneElseItsAddress)
{
    const testsupport::SesionActivaGuard sesion;
    testsupport::TempDir dir;
    // Points at a name in the temporary folder that the test does not create, so no settings file
    // of the machine takes part.
    testsupport::ScopedEnv registro("VELDA_REGISTRY_FILE", dir.file(u"none.ini"_s));
    ContextoRecogidaSinHost p;
    p.muestra({{u"V_COD"_s, u"0000000802"_s},
               {u"V_TIPO_VIA_ORI"_s, u"AV"_s},
               {u"V_DIR_ORI"_s, u"Avenida de la Constitución"_s},
               {u"V_NUM_ORI"_s, u"8"_s},
               {u"V_PISO_ORI"_s, QString()},
               {u"V_POB_ORI"_s, u"Valdemora"_s},
               {u"V_CP_ORI"_s, u"28001"_s}});
    DataModules::openLocal(p.dm.consultas.tbConsVarGen, {{{u"V_NOM"_s, u"URLMapas"_s}, {u"V_VALOR"_s, u"https://mapas.example.net/ver"_s}}});
    // The address form joins street, town and postcode with a plus sign and leaves out the street
    // type and number. Spaces become %20 and "ó" its two UTF-8 bytes, %C3%B3. The final line break
    // belongs to what the recorder returns, so both expected URLs carry it.
    const QString direccion = u"https://mapas.example.net/ver/?direccion=Avenida%20de%20la%20Constituci%C3%B3n+Valdemora+28001\n"_s;
    // In the position URL the description also has the street type and number, "AV ... 8 ...", and
    // the null floor adds no extra blank between number and town.
    const struct {
        const char16_t *latitud, *longitud;
        QString url;
    } casos[] = {
        {u"40.41", u"-3.70",
         u"https://mapas.example.net/ver?lat=40.41&lon=-3.70&fecha=&desc=AV%20Avenida%20de%20la%20Constituci%C3%B3n%208%20Valdemora%2028001"
         u"&tipo=planRecogida\n"_s},
        {u"0.0", u"-3.70", direccion},
        {u"40.41", u"0", direccion},
        {u"null", u"-3.70", direccion},
        {u"", u"-3.70", direccion},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QString::fromUtf16(c.latitud).toStdString() + " " + QString::fromUtf16(c.longitud).toStdString());
        testsupport::TempDir carpeta;
        testsupport::RecordingProgram navegador(carpeta, u"x-www-browser"_s);
        // PATH holds just the recorder's folder during the case, so the lookup of x-www-browser
        // finds the recorder and not a browser of the machine. Being declared after the folder, it
        // is restored before the folder goes.
        testsupport::ScopedEnv path("PATH", navegador.folder());
        MemTable& plan = p.dm.mantenimientos.tbRecPlanRecogidas;
        // The same table serves the five cases; it is closed first so that the previous case's
        // coordinates are not there when the new row is opened.
        plan.close();
        DataModules::openLocal(plan, {{{u"V_COD_REC"_s, u"0000000802"_s},
                                       {u"V_LATITUD_DIR_ORI"_s, QString::fromUtf16(c.latitud)},
                                       {u"V_LONGITUD_DIR_ORI"_s, QString::fromUtf16(c.longitud)}}});
        MessageBoxRecorder cajas;
        recogidas::HojaRecogida::VerMapaOri(p.recogida);
        // The browser is a separate process, so its argument has to be waited for.
        EXPECT_EQ(navegador.waitForArguments(), c.url);
        EXPECT_TRUE(cajas.boxes().isEmpty());
    }
}

// Builds one row per code, with the code in its own column, and reads that column's cell back from
// the grid. Row 0 has V_TIPO = AR and must read "Alta de recogida"; row 7 has V_VIA = S and must
// read "SMS".
TEST(HojaRecogida, TheMessagesGridShowsTheElevenCodesAsTheirTexts)
{
    const testsupport::SesionActivaGuard sesion;
    ContextoRecogidaSinHost p;
    auto* pagina = new recogidas::PaginaMensajes(p.contexto, &p.paginas);
    pagina->AnadeA(p.paginas);
    pagina->Crea(p.comandos);
    const QList<recogidas::PaginaMensajes::TextoCodigo> textos = recogidas::PaginaMensajes::TextosCodigos();
    const QStringList esperados{u"V_TIPO AR Alta de recogida"_s,         u"V_TIPO RF Recogida finalizada"_s,
                                u"V_TIPO GIR Generación de incidencia"_s, u"V_TIPO RIR Resolución de incidencia"_s,
                                u"V_TIPO G General"_s,                    u"V_TIPO RR En realización"_s,
                                u"V_TIPO IRR Incidencia rechazado"_s,     u"V_VIA S SMS"_s,
                                u"V_VIA E Email"_s,                       u"V_RECEP R Remitente"_s,
                                u"V_RECEP D Destinatario"_s};
    QStringList tabla;
    QList<dataset::FieldValues> filas;
    for (int i = 0; i < textos.size(); ++i) {
        tabla.append(textos[i].campo + u' ' + textos[i].codigo + u' ' + textos[i].texto);
        filas.append({{u"I_ID"_s, i + 1}, {textos[i].campo, textos[i].codigo}});
    }
    // Pins the table of codes to literal texts first. The grid is compared with that same table
    // below, so without this check a changed text would pass unnoticed.
    EXPECT_EQ(tabla, esperados);
    DataModules::openLocal(p.dm.mantenimientos.tbMensajesRecogida, filas);
    auto* vista = pagina->findChild<widgets::GridTableView*>();
    ASSERT_TRUE(vista);
    for (int i = 0; i < textos.size(); ++i) {
        SCOPED_TRACE(esperados[i].toStdString());
        EXPECT_EQ(vista->cellText(i, vista->columnByField(textos[i].campo)), textos[i].texto);
    }
}

// Prints two pickups in turn in one session, so a row left over from the first would show up in
// the second sheet.
TEST(HojaRecogida, ThePrintedSheetShowsTheShownPickupAloneAndLeavesThePrintTableEmpty)
{
    const testsupport::SesionActivaGuard sesion;
    RecogidasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    testsupport::TempDir dir;
    MessageBoxRecorder cajas;
    // otro is the other pickup's sender. "Papelería Valdemora" is given without its ending, so its
    // absence also rules out the longer "Papelería Valdemora S.L.".
    const struct {
        const char16_t *codigo, *remitente, *otro;
    } casos[] = {
        {u"0000000801", u"Cliente de demostración", u"Papelería Valdemora"},
        {u"0000000802", u"Papelería Valdemora S.L.", u"Cliente de demostración"},
    };
    for (const auto& c : casos) {
        const QString codigo = QString::fromUtf16(c.codigo);
        SCOPED_TRACE(codigo.toStdString());
        TfRecogidas* form = f.abre(codigo, false);
        ASSERT_TRUE(form);
        QAction* imprimir = form->PestanaRecogida().Boton(u"tbtnImprimir"_s);
        ASSERT_TRUE(imprimir && imprimir->isEnabled());
        EXPECT_EQ(imprimir->text(), u"Imprimir hoja de recogida"_s);
        // The button is pressed inside the callback, while the print is being directed to this
        // pickup's own PDF. No value comes back when the text extractor is missing, and the skip
        // then ends the whole test.
        const std::optional<QString> texto =
            testsupport::textoImpreso(dir.file(codigo + u".pdf"_s), [&] { EXPECT_TRUE(form->Comandos().pulsa(u"tbtnImprimir"_s)); });
        if (!texto)
            GTEST_SKIP() << "pdftotext is not installed";
        EXPECT_TRUE(texto->contains(u"Recogida: "_s + codigo)) << texto->toStdString();
        EXPECT_TRUE(texto->contains(QString::fromUtf16(c.remitente))) << texto->toStdString();
        EXPECT_FALSE(texto->contains(QString::fromUtf16(c.otro))) << texto->toStdString();
        // Read after the print has finished: the shared print table must be both closed and
        // without rows before the next pickup uses it.
        const MemTable& impresion = fcdmConsultas->tbImpresionRecogidas;
        EXPECT_FALSE(impresion.isActive()) << "closed after the print";
        EXPECT_EQ(impresion.recordCount(), 0);
    }
    EXPECT_TRUE(cajas.boxes().isEmpty()) << cajas.texts().join(u'|').toStdString();
}

TEST(HojaRecogida, TheFollowUpTabsAndThePickupToolbarUseTheSystemsCaptionsAndHints)
{
    const testsupport::SesionActivaGuard sesion;
    RecogidasEnDemo f;
    ASSERT_TRUE(f.s.loggedIn);
    TfRecogidas* form = f.abre(u"0000000802"_s, false);
    ASSERT_TRUE(form);
    struct Caso {
        PaginaFormulario* pagina;
        const char* boton;
        QString texto, pista;
    };
    const Caso casos[] = {
        {&form->PestanaRecogida(), "tbtnImprimir", u"Imprimir hoja de recogida"_s, {}},
        {&form->PestanaRecogida(), "tbtnVerMapaOri", u"Ver Mapa"_s, u"Ver remitente en el mapa"_s},
        {&form->Cargos(), "tbtnNuevoCargo", u"Nuevo"_s, {}},
        {&form->Cargos(), "tbtnEditarCargo", u"Editar"_s, {}},
        {&form->Cargos(), "tbtnBorrarCargo", u"Borrar cargo"_s, {}},
        {&form->Cargos(), "tbtnBorrarTodosCargo", u"Borrar todos los cargos"_s, {}},
        {&form->Cargos(), "tbtnRefrescarCargos", u"Refrescar"_s, {}},
        {&form->Seguimiento(), "tbtnNuevoSeguimiento", u"Nuevo"_s, {}},
        {&form->Seguimiento(), "tbtnEditarSeguimiento", u"Editar"_s, {}},
        {&form->Seguimiento(), "tbtnBorrarSeguimiento", u"Borrar"_s, {}},
        {&form->Seguimiento(), "tbtnGrabarSeguimiento", u"Grabar"_s, {}},
        {&form->Seguimiento(), "tbtnCancelarSeguimiento", u"Cancelar"_s, {}},
        {&form->Seguimiento(), "tbtnRefrescarSeguimiento", u"Refrescar"_s, {}},
        {&form->Mensajes(), "tbtnRefrescarMensajes", u"Refrescar"_s, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.boton);
        QAction* a = c.pagina->Boton(QString::fromLatin1(c.boton));
        ASSERT_TRUE(a);
        EXPECT_EQ(a->text(), c.texto);
        // An empty pista means the hint is not compared: QAction derives a tooltip from its text
        // when none was set, so comparing with an empty string would fail.
        if (!c.pista.isEmpty()) {
            EXPECT_EQ(a->toolTip(), c.pista);
        }
    }
    // The check box is a widget of the page and not a toolbar action, so it is looked up by object
    // name instead of through Boton.
    auto* grave = form->Seguimiento().findChild<QAbstractButton*>(u"chbdbGrave"_s);
    ASSERT_TRUE(grave);
    EXPECT_EQ(grave->text(), u"Grave"_s);
}
