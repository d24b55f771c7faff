/*
 * Checks the keyboard help of the shipment form from three sides: the rule table itself, the text
 * AyudaTeclado gives for a control, and what Teclas shows as the focus moves. Expected texts are
 * written out in full or joined from two shared endings, so a changed wording shows up here. The
 * fixture makes the form on the demo server and runs Crea after an optional step that adds
 * controls; the tests then find most controls by object name. When several rules reach one
 * control, the last one decides its text.
 */
#include "shipments/form/AyudasTecladoEnvios.h"

#include "data/TfcdmMantenimientos.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridSite.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/TfEnvios.h"
#include "tests/support/ShipmentsSupport.h"

#include <QtCore/QSet>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace shipmentstest;
using dataset::MemTable;

namespace {

// Common ending for the shipment's own controls, with F11 to accept and print the label. A case
// puts its own key in front: "[F3] Buscar fecha, " plus this string is the whole text of rule 5.
const QString ayudasTecladoEnviosEdicion = u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;
// The same ending without F11, used for controls such as those of the proof of delivery and the
// settlement. With "[F3] Buscar fecha, " in front it equals the text of rule 35.
const QString ayudasTecladoEnviosSoloEdicion = u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s;

// The shipment form made on the demo server, its create step run after extra() placed controls.
struct AyudasTecladoEnviosFixture {
    // The order matters: the form is constructed, extra() adds its controls, and only then does
    // Crea() run, so the added controls are already there for the create step. An empty function
    // skips the middle step.
    explicit AyudasTecladoEnviosFixture(const std::function<void(TfEnvios&)>& extra = {})
    {
        form = std::make_unique<TfEnvios>();
        if (extra)
            extra(*form);
        form->Crea();
    }
    QString ayuda(const QString& nombre) const
    {
        // The search goes by object name through all descendants of the form. A name that is not
        // found is recorded as a failure, which matters because several cases expect an empty
        // text, and a mistyped name could otherwise pass for a control without help.
        QObject* o = form->findChild<QObject*>(nombre);
        EXPECT_NE(o, nullptr) << nombre.toStdString();
        return form->AyudaTeclado(o);
    }

    // Members are destroyed in reverse order, so the form goes before the server object it was
    // made on. Keep s declared above form.
    OnDemoServer s;
    std::unique_ptr<TfEnvios> form;
};

} // namespace

TEST(AyudasTecladoEnvios, TheRuleTableHoldsEveryRuleInOrderWithItsText)
{
    // Row n must hold rule n, because the loop below pairs the two lists by position. Repeated
    // texts, as in rows 4, 7 and 9, stand for separate rules, and only the number tells them apart
    // here. A rule inserted in the middle shifts every row after it.
    const struct {
        int numero;
        QString texto;
    } esperadas[] = {
        {1, u"[F3] Buscar agencia, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior, [+] Nuevo envío"_s},
        {2, u"[F3] Buscar envío, [Intro] Abrir envío, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior, [+] Nuevo envío"_s},
        {3, u"[Esc] Cerrar, [+] Nuevo envío, [Supr] Borrar envío"_s},
        {4, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {5, u"[F3] Buscar fecha, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {6, u"[F3] Buscar agencia, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {7, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {8, u"[F3] Buscar cliente, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {9, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {10, u"[F3] Buscar departamento, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {11, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {12, u"[F3] Buscar tipo servicio, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {13, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {14, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {15, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {16, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {17, u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {18, u"[F3] Buscar agencia, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {19, u"[F3] Buscar población, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {20, u"[F3] Buscar dirección, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {21, u"[F3] Buscar país, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {22, u"[Espacio] Marcar/Desmarcar, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {23, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {24, u"[Espacio] Marcar/Desmarcar, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {25, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {26, u"[F3] Buscar salida ruta, [F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {27, u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar"_s},
        {28, u"[+] Nuevo, [Esc] Cerrar"_s},
        {29, u"[+] Nuevo, [Intro] Edita, Selecciona, [Esc] Cerrar"_s},
        {30, u"[+] Nuevo, [Intro] Edita, [Supr] Borrar, [F12] Aceptar, [Esc] Cancelar"_s},
        {31, u"[F12] Aceptar, [Esc] Cancelar"_s},
        {32, u"[Espacio] Marcar/Desmarcar, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {33, u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {34, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {35, u"[F3] Buscar fecha, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {36, u"[F12] Aceptar, [Esc] Cancelar"_s},
        {37, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {38, u"[F3] Buscar agencia"_s},
        {39, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {40, u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {41, u"[F3] Buscar agencia, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {42, u"[F3] Buscar población, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {43, u"[F3] Buscar dirección, [F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {44, u"[+] Nuevo, [Intro] Edita, Selecciona"_s},
        {45, u"[Esc] Cerrar"_s},
        {46, u"[F12] Aceptar, [Esc] Cancelar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {47, u"[+] Nuevo, [Supr] Borrar"_s},
        {48, u"[+] Nuevo, [Intro] Edita, [Supr] Borrar, [F12] Aceptar, [Esc] Cancelar"_s},
        {49, u"[Esc] Cerrar"_s},
    };
    const QList<AyudasTecladoEnvios::Regla>& reglas = AyudasTecladoEnvios::Reglas();
    // Both sizes are asserted before the loop, which runs to reglas.size() and uses the same index
    // on both lists. With fewer expected rows than rules it would read past the end of the array.
    ASSERT_EQ(reglas.size(), 49);
    ASSERT_EQ(std::size(esperadas), 49u);
    // The set holds addresses, not texts, so an entry shared by many rules counts once, while two
    // entries with the same wording would count as two.
    QSet<const core::ResString*> entradas;
    for (qsizetype i = 0; i < reglas.size(); ++i) {
        // The trace shows the rule's number rather than its index: a failure at i = 16 is reported
        // as 17, the rule for loading and saving the usual address.
        SCOPED_TRACE(i + 1);
        EXPECT_EQ(reglas[i].numero, esperadas[i].numero);
        // A rule has to name at least one control. Its number and text could both match with an
        // empty list, so this is checked apart.
        EXPECT_FALSE(reglas[i].nombres.isEmpty());
        EXPECT_EQ(reglas[i].texto(), esperadas[i].texto);
        for (const core::ResString* e : reglas[i].entradas)
            entradas.insert(e);
    }
    // The 49 rules draw on 27 distinct entries. The count falls when an entry loses its last rule
    // and rises when a rule brings in a new one, so such a change needs this number updated along
    // with the table above.
    EXPECT_EQ(entradas.size(), 27) << "every catalogue entry is used";
}

TEST(AyudasTecladoEnvios, EachControlOfTheFormEndsWithTheTextOfItsLastRule)
{
    AyudasTecladoEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    const QString etiquetaEdicion = ayudasTecladoEnviosEdicion;
    // Each pair is an object name and the full text expected for it. QString() means the control
    // exists but has no help, since ayuda() fails on an unknown name. Origin and destination twins
    // are not alike: bebdCodAgeOri gets the plain ending, while bebdCodAgeDes gets "[F3] Buscar
    // agencia, " before it.
    const std::pair<const char*, QString> casos[] = {
        {"meCodAgeCargo", u"[F3] Buscar agencia, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior, [+] Nuevo envío"_s},
        {"meCodAgeOri", u"[F3] Buscar agencia, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior, [+] Nuevo envío"_s},
        {"meAlbaran", u"[F3] Buscar envío, [Intro] Abrir envío, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior, [+] Nuevo envío"_s},
        {"bBuscarEnvio", u"[Esc] Cerrar, [+] Nuevo envío, [Supr] Borrar envío"_s},
        {"bRefrescaTodo", u"[Esc] Cerrar, [+] Nuevo envío, [Supr] Borrar envío"_s},
        {"medbAlbaran", etiquetaEdicion},
        {"cdbdeFecha", u"[F3] Buscar fecha, "_s + etiquetaEdicion},
        {"bebdCodAgeCargo", u"[F3] Buscar agencia, "_s + etiquetaEdicion},
        {"edCodAgeCargo", etiquetaEdicion},
        {"bebdCodCli", u"[F3] Buscar cliente, "_s + etiquetaEdicion},
        {"edCodCli", etiquetaEdicion},
        {"bebdCodCliDep", u"[F3] Buscar departamento, "_s + etiquetaEdicion},
        {"edCodCliDep", etiquetaEdicion},
        {"bebdCodTipoServ", u"[F3] Buscar tipo servicio, "_s + etiquetaEdicion},
        {"edCodTipoServ", etiquetaEdicion},
        // Text edits of the origin and destination panels; their button edits are not text edits.
        {"cdbeNumOri", etiquetaEdicion},
        {"cdbeTlfOri", etiquetaEdicion},
        {"edCodAgeOri", etiquetaEdicion},
        {"bebdCodAgeOri", etiquetaEdicion},
        {"bebdNomOri", QString()},
        {"bebdPobOri", QString()},
        {"bebdDirOri", QString()},
        {"cdbeNumDes", etiquetaEdicion},
        {"cdbeDirEmails", etiquetaEdicion},
        {"bebdNomDes", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + etiquetaEdicion},
        {"bebdCodAgeDes", u"[F3] Buscar agencia, "_s + etiquetaEdicion},
        {"bebdPobDes", u"[F3] Buscar población, "_s + etiquetaEdicion},
        {"bebdDirDes", u"[F3] Buscar dirección, "_s + etiquetaEdicion},
        // The twins of a further destination of a pickup's series, as their main controls.
        {"cdbeNumDesDestinos", etiquetaEdicion},
        {"bebdNomDesDestinos", u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + etiquetaEdicion},
        {"bebdCodAgeDesDestinos", u"[F3] Buscar agencia, "_s + etiquetaEdicion},
        {"bebdPobDesDestinos", u"[F3] Buscar población, "_s + etiquetaEdicion},
        {"bebdDirDesDestinos", u"[F3] Buscar dirección, "_s + etiquetaEdicion},
        // Shipment data: check boxes, then every other control, then the remarks memo's own rule.
        {"chbdbAcuse", u"[Espacio] Marcar/Desmarcar, "_s + etiquetaEdicion},
        {"chbHorario", u"[Espacio] Marcar/Desmarcar, "_s + etiquetaEdicion},
        {"cdbeDoc", etiquetaEdicion},
        {"cedbPesoOri", etiquetaEdicion},
        {"cdbdeFecEntr", etiquetaEdicion},
        {"mdbObs", u"[F11] Aceptar e imprimir etiqueta, [F12] Aceptar, [Esc] Cancelar"_s},
        {"cdbeCampo1", etiquetaEdicion},
        {"cdbePersContacto", etiquetaEdicion},
        // Detail grids and the tabs' controls.
        {"grdEnvEstados", u"[+] Nuevo, [Esc] Cerrar"_s},
        {"grdCargos", u"[+] Nuevo, [Intro] Edita, Selecciona, [Esc] Cerrar"_s},
        {"grdEnvSeguimiento", u"[+] Nuevo, [Intro] Edita, [Supr] Borrar, [F12] Aceptar, [Esc] Cancelar"_s},
        {"mdbObsSeg", u"[F12] Aceptar, [Esc] Cancelar"_s},
        {"chbGrabacionRapidaPOD", u"[Espacio] Marcar/Desmarcar, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior"_s},
        {"cdbeNomPOD", ayudasTecladoEnviosSoloEdicion},
        {"cdbeDNIPOD", ayudasTecladoEnviosSoloEdicion},
        {"cdbdeFecEntrPOD", u"[F3] Buscar fecha, "_s + ayudasTecladoEnviosSoloEdicion},
        {"mdbObsPOD", u"[F12] Aceptar, [Esc] Cancelar"_s},
        {"bebdCodUsuAlta", QString()},
        {"grdEnvIncidencias", u"[+] Nuevo, [Intro] Edita, Selecciona"_s},
        {"grdEnvIncActuaciones", u"[+] Nuevo, [Intro] Edita, Selecciona"_s},
        {"grdEnvTrazResLec", u"[Esc] Cerrar"_s},
        {"grdEnvTrazDetBul", u"[Esc] Cerrar"_s},
        {"grdEnvTrazRepResLec", u"[Esc] Cerrar"_s},
        {"grdEnvTrazRepDetBul", u"[Esc] Cerrar"_s},
        {"grdMensajes", u"[Esc] Cerrar"_s},
        {"grdEnvDoc", u"[+] Nuevo, [Supr] Borrar"_s},
        // Named by no rule.
        {"grdEnvGarantias", QString()},
        {"cdbeCodRecAsoc", QString()},
        {"pcGeneral", QString()},
    };
    for (const auto& [nombre, texto] : casos) {
        SCOPED_TRACE(nombre);
        EXPECT_EQ(f.ayuda(QString::fromLatin1(nombre)), texto);
    }
    // The documents grid and its columns have different texts. The grid, checked in the list
    // above, offers only new and delete, while a column also offers Intro to edit, F12 to accept
    // and Esc to cancel. Columns are therefore asked for one by one, as objects of their own.
    auto* docs = f.form->findChild<widgets::Grid*>(u"grdEnvDoc"_s);
    ASSERT_TRUE(docs && docs->activeTableView());
    // With no columns the loop below would check nothing and still pass, so an empty list stops
    // the test.
    ASSERT_FALSE(docs->activeTableView()->columns().isEmpty());
    for (widgets::GridColumn* c : docs->activeTableView()->columns())
        EXPECT_EQ(f.form->AyudaTeclado(c), u"[+] Nuevo, [Intro] Edita, [Supr] Borrar, [F12] Aceptar, [Esc] Cancelar"_s);
}

// Rules on controls the form does not place yet apply to them once they are there.
TEST(AyudasTecladoEnvios, ARuleOnAControlTheFormLacksAppliesOnceItExists)
{
    // Each row gives the parent panel, the new control's name, a function that makes it and the
    // text it must get. The class can matter as well as the name: in pnEnvPODOrigenPos the
    // TextEdit gets the editing keys, while the ButtonEdit bebdNomOriPOD gets nothing.
    const struct {
        const char* padre;
        const char* nombre;
        // This is a plain function pointer, so the lambdas in the rows cannot capture anything.
        // They must also spell out QWidget* as their return type, because a lambda returning
        // TextEdit* would not convert to this pointer type.
        QWidget* (*crea)(QWidget*);
        QString texto;
    } casos[] = {
        {"tsOtrosDatos", "edURLDetSegEnv", [](QWidget* p) -> QWidget* { return new widgets::TextEdit(p); }, u"[Esc] Cerrar"_s},
        {"pnEnvSegDatos", "chbdbGrave", [](QWidget* p) -> QWidget* { return new QCheckBox(p); },
         u"[Espacio] Marcar/Desmarcar, "_s + ayudasTecladoEnviosSoloEdicion},
        {"pnDatosAdicPos", "bebdCodSalRuta", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Buscar salida ruta, "_s + ayudasTecladoEnviosEdicion},
        {"pnDatosAdicPos", "chbdbAcuseAdic", [](QWidget* p) -> QWidget* { return new QCheckBox(p); },
         u"[Espacio] Marcar/Desmarcar, "_s + ayudasTecladoEnviosEdicion},
        {"pnEnvioDestinoPos", "bebdCodPais", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Buscar país, "_s + ayudasTecladoEnviosEdicion},
        // The proof's address panels: text edits by panel, button edits by name only.
        {"pnEnvPODOrigenPos", "cdbeNumOriPOD", [](QWidget* p) -> QWidget* { return new widgets::TextEdit(p); }, ayudasTecladoEnviosSoloEdicion},
        {"pnEnvPODOrigenPos", "bebdNomOriPOD", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); }, QString()},
        {"pnEnvPODOrigenPos", "bebdCodAgeOriPOD", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); }, u"[F3] Buscar agencia"_s},
        {"pnEnvPODDestinoPos", "cdbeNumDesPOD", [](QWidget* p) -> QWidget* { return new widgets::TextEdit(p); }, ayudasTecladoEnviosSoloEdicion},
        {"pnEnvPODDestinoPos", "cdbeCPDesPOD", [](QWidget* p) -> QWidget* { return new widgets::CurrencyEdit(p); }, QString()},
        {"pnEnvPODDestinoPos", "bebdNomDesPOD", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Cargar dirección habitual, [F4] Grabar dirección habitual, "_s + ayudasTecladoEnviosSoloEdicion},
        {"pnEnvPODDestinoPos", "bebdCodAgeDesPOD", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Buscar agencia, "_s + ayudasTecladoEnviosSoloEdicion},
        {"pnEnvPODDestinoPos", "bebdPobDesPOD", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Buscar población, "_s + ayudasTecladoEnviosSoloEdicion},
        {"pnEnvPODDestinoPos", "bebdDirDesPOD", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Buscar dirección, "_s + ayudasTecladoEnviosSoloEdicion},
        // Every control of the settlement panel, whatever its class.
        {"pnEnvLiqCli", "cedbTotalLiqCli", [](QWidget* p) -> QWidget* { return new widgets::CurrencyEdit(p); }, ayudasTecladoEnviosSoloEdicion},
        {"pnEnvLiqCli", "chbLiqCli", [](QWidget* p) -> QWidget* { return new QCheckBox(p); }, ayudasTecladoEnviosSoloEdicion},
        // A time edit of the proof, by name.
        {"pnEnvPODDatos", "tedbHoraEntrPOD", [](QWidget* p) -> QWidget* { return new widgets::TextEdit(p); }, ayudasTecladoEnviosSoloEdicion},
        {"tsEnvio", "bebdCodTipoServDestinos", [](QWidget* p) -> QWidget* { return new widgets::ButtonEdit(p); },
         u"[F3] Buscar tipo servicio, "_s + ayudasTecladoEnviosEdicion},
        {"tsEnvio", "edCodTipoServDestinos", [](QWidget* p) -> QWidget* { return new widgets::TextEdit(p); }, ayudasTecladoEnviosEdicion},
    };
    // The lambda runs inside the fixture's constructor, before Crea(). Capturing by reference
    // holds because casos is declared earlier in the test and outlives the call.
    AyudasTecladoEnviosFixture f([&](TfEnvios& form) {
        for (const auto& c : casos) {
            const QString padre = QString::fromLatin1(c.padre);
            // The panel is looked up again for each row because an earlier row may have made it.
            // If pnEnvPODDestinoPos is missing, the first row that names it creates it, and the
            // later ones find that same panel and add their controls to it.
            QWidget* p = form.findChild<QWidget*>(padre);
            if (!p) {
                // A panel the form lacks too: placed on the proof's page.
                p = new QWidget(form.findChild<QWidget*>(u"tsPOD"_s));
                // The name is what lets the next rows find this panel; without it they would each
                // make another one.
                p->setObjectName(padre);
            }
            // The new control is a child of p, so it is destroyed along with the form's other
            // widgets. It gets its name here, before Crea() runs, and ayuda() later finds it by
            // that name.
            c.crea(p)->setObjectName(QString::fromLatin1(c.nombre));
        }
    });
    ASSERT_TRUE(f.s.loggedIn);
    // A second pass is needed, as the texts can only be checked after Crea() has run, which is
    // when f is fully built. All the controls are in place by then, so the rows are checked side
    // by side on one form.
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        EXPECT_EQ(f.ayuda(QString::fromLatin1(c.nombre)), c.texto);
    }
}

TEST(AyudasTecladoEnvios, TheStatusBarShowsTheFocusedControlsHelpAndADocumentCellsList)
{
    AyudasTecladoEnviosFixture f;
    ASSERT_TRUE(f.s.loggedIn);
    TfEnvios& form = *f.form;
    // The row goes straight into the form's shared table before the window is shown. The grid then
    // has one document, albaran.pdf, whose cell can be focused and edited; without a row there
    // would be no cell to open.
    MemTable& docs = fcdmMantenimientos->tbEnvDoc;
    DataModules::openLocal(docs);
    docs.insertRows({{{u"V_COD_AGE_CARGO"_s, u"000001"_s},
                      {u"V_COD_AGE_ORI"_s, u"000001"_s},
                      {u"V_ALBARAN"_s, u"0000001003"_s},
                      {u"I_ID"_s, 1},
                      {u"V_NOM_FIC"_s, u"albaran.pdf"_s}}},
                    true);
    form.show();
    form.activateWindow();
    // QApplication::focusWidget() reports a widget only while a window of the program is active.
    // The test waits for that and stops if it does not happen, since the focus checks below depend
    // on it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.pcGeneral->setCurrentWidget(form.Pestana(u"tsEnvio"_s));

    form.Cabecera().meAlbaran->setFocus(Qt::OtherFocusReason);
    // The focus is asserted before the help is read. If another widget had taken it, the
    // comparison below would fail on that widget's text and point to the wrong cause.
    ASSERT_EQ(QApplication::focusWidget(), form.Cabecera().meAlbaran);
    EXPECT_EQ(form.Teclas(), u"[F3] Buscar envío, [Intro] Abrir envío, [Esc] Cerrar, [Intro, Abajo] Siguiente, [Arriba] Anterior, [+] Nuevo envío"_s);

    // The documents page must be in front before its grid is given the focus, because a widget on
    // a hidden tab page cannot become the focus widget.
    form.findChild<QTabWidget*>(u"pcDatosEnvio"_s)->setCurrentWidget(form.findChild<QWidget*>(u"tsDocumentos"_s));
    auto* rejilla = form.findChild<widgets::Grid*>(u"grdEnvDoc"_s);
    ASSERT_TRUE(rejilla);
    widgets::GridTableView* vista = rejilla->activeTableView();
    ASSERT_EQ(vista->rowCount(), 1);
    // Row and column are chosen first because edit() below opens the current index. Here that is
    // row 0 of V_NOM_FIC, the cell holding albaran.pdf.
    vista->setFocusedRow(0);
    vista->setFocusedColumn(u"V_NOM_FIC"_s);
    // The focus goes to the view's site, the inner widget that takes the keys, not to the Grid.
    // The help expected is still the one listed for grdEnvDoc, so the site has to answer with its
    // grid's text.
    vista->site()->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), vista->site());
    EXPECT_EQ(form.Teclas(), u"[+] Nuevo, [Supr] Borrar"_s);
    // Opening the cell moves the focus from the site to an editor made for it. The two checks that
    // follow make sure this happened; otherwise the last comparison would be reading the grid's
    // help again.
    vista->site()->edit(vista->site()->currentIndex());
    QWidget* editor = QApplication::focusWidget();
    ASSERT_TRUE(editor);
    ASSERT_NE(editor, vista->site());
    // The bar has changed from the grid's text to the one the second test expects of the grid's
    // columns. While a cell is open, its column decides the help, so Supr is joined by Intro, F12
    // and Esc.
    EXPECT_EQ(form.Teclas(), u"[+] Nuevo, [Intro] Edita, [Supr] Borrar, [F12] Aceptar, [Esc] Cancelar"_s);
}
