/*
 * Checks the cues that the shipment form derives from its data: label texts, key colours, agency
 * hints and which controls are enabled. Most tests put values in the current row, call one method
 * of IndicadoresEnvio or of a page directly, and read the widgets it should have changed.
 * Indicadores opens the whole form on a demo server, while IndicadoresSolos, near the end, builds
 * the same object over local tables with just the parts it needs. Several tests replace a related
 * table with a local, writable one, which has to be closed before it is reopened that way.
 */
#include "shipments/form/IndicadoresEnvio.h"

#include "framework/forms/PistasPanel.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/PaginaIncidencias.h"
#include "shipments/form/PaginaPOD.h"
#include "framework/forms/DireccionesFormulario.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"
#include "tests/shipments/NuevoEnvio.h"
#include "tests/shipments/form/CamposEnvioSolos.h"
#include "tests/support/MueveRaton.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolTip>

using namespace shipmentstest;
using dataset::MemTable;
using testsupport::mueveRaton;

namespace {

// A town 12.3 km away, a branch with a fax and no phone, and a shipment to a province with customs
// payments that the recipient changed to a pick-up point after a change of service, also asking to
// collect it at the agency and for another date.
const QString semillaIndicadores =
    u"row\tCONS_POBLA\tI_COD=90\tV_POB=Alcornocal\tV_COD_PRO=28\tV_CP=28090\tV_COD_AGE=000001\tF_KM=12.3\n"
    u"row\tCONS_AGENCIAS\tV_COD=000021\tV_NOM=Agencia con fax\tB_ACTIVA=1\tV_FAX=910210021\n"
    u"row\tENVIOS\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001235\tD_FECHA=2024-03-11T00:00:00"
    u"\tV_COD_AGE_DES=000001\tV_COD_TIPO_SERV=24\tV_COD_TIPO_SERV_ANT=48\tV_COD_CLI=00001\tV_NOM_DES=Óptica Atlántico"
    u"\tV_POB_DES=Las Palmas\tV_CP_DES=35002\tV_COD_PRO_DES=35\tI_BUL=1\tB_VALIDADO=1\tB_MODIF_DEST=1\tB_REC_DEL_DES=1"
    u"\tD_FEC_ENTR_MOD_DES=2024-03-13T00:00:00\n"
    u"row\tENV_DATOS_ADICIONALES\tV_COD_AGE_CARGO=000001\tV_COD_AGE_ORI=000001\tV_ALBARAN=0000001235\tV_COD_PUDO=PU01"
    u"\tV_ID_PUDO=PUDO-35002-0001\n"
    u"row\tCONS_CLIENTES\tV_COD_AGE=000001\tV_COD=00041\tV_NOM=Cliente con devoluciones\tB_CLI_DEV_ASOC=1\tB_PERM_SOL_REC=0\n"_s;

// The demo's shipment 0000001001 edited in the form (or, with albaran, another one shown).
struct Indicadores : NuevoEnvio {
    // Rows can be written directly because the form opens in edit mode by default; tests that need
    // a new row ask for modInsercion, and those about permissions pass another login.
    explicit Indicadores(TfEnvios::TModoDatos modo = TfEnvios::TModoDatos::modEdicion, Login login = Login::Staff)
        : NuevoEnvio(login, modo, {}, false, false, semillaIndicadores)
    {
        // The lookups the session keeps open.
        for (MemTable* t : {&fcdmConsultas->tbConsAgencias, &fcdmConsultas->tbConsTipoServ})
            if (!t->isActive())
                t->open();
    }
    // Asks the form each time instead of keeping a reference, because a test may point form at
    // another window after opening a different shipment.
    IndicadoresEnvio& i() const { return form->Indicadores(); }
    // Reads the colour the widget currently has for its text. The name comes as lower-case
    // #rrggbb, so expected values must be written in that form.
    QString color(const QWidget* w) const { return w->palette().color(w->foregroundRole()).name(); }
    QLabel* etiqueta(const QString& nombre) const { return control<QLabel>(nombre); }
};

} // namespace

TEST(IndicadoresEnvio, ChannellingKilometresAreTwiceTheNationalDistanceRounded)
{
    Indicadores f(TfEnvios::TModoDatos::modInsercion);
    ASSERT_TRUE(f.activo);
    f.envios().setValue(u"V_CP_DES"_s, u"28090"_s);
    f.envios().setValue(u"V_POB_DES"_s, u"Alcornocal"_s);
    // The town is 12.3 km away, so there and back is 24.6, shown as 25. An INT service gives 0,
    // and an empty service counts as national and gives 25 again.
    for (const auto& [tipo, kms] : {std::pair{"24", "25"}, std::pair{"INT", "0"}, std::pair{"", "25"}}) {
        SCOPED_TRACE(tipo);
        f.envios().setValue(u"V_COD_TIPO_SERV"_s, QString::fromLatin1(tipo));
        f.form->Indicadores().HabilitaPais();
        EXPECT_EQ(f.control(u"bebdCodPais"_s)->isEnabled(), std::string_view(tipo) == "INT");
        f.form->Indicadores().CalculaKmsDestino();
        EXPECT_EQ(f.texto(u"edKmsCanDes"_s), QString::fromLatin1(kms));
    }
}

TEST(IndicadoresEnvio, AgencyHintsGiveThePhoneAndFaxOnTwoLinesAndAnUnknownAgencyNone)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    CamposEnvio& campos = f.form->Campos();
    // The hint's text from the cached branches (its cases are PistasPanel's), set on the label, code
    // and description of each branch field.
    const struct {
        // Each entry pairs the method that sets a hint with the one that returns it. The suffix
        // completes the names of the three controls that must carry it, for example lbCodAgeCargo,
        // bebdCodAgeCargo and edCodAgeCargo.
        void (CamposEnvio::*muestra)(const QString&);
        const QString& (CamposEnvio::*pista)() const;
        const char* sufijo;
    } camposAgencia[] = {
        {&CamposEnvio::HintAgenciaCargo, &CamposEnvio::HintAgeCargo, "CodAgeCargo"},
        {&CamposEnvio::HintAgenciaOrigen, &CamposEnvio::HintAgeOri, "CodAgeOri"},
        {&CamposEnvio::HintAgenciaDestino, &CamposEnvio::HintAgeDes, "CodAgeDes"},
    };
    for (const auto& c : camposAgencia) {
        // A branch with only a fax keeps the empty phone line, so the fax is always on the second
        // one. An unknown branch gives no text and puts the short pause back.
        for (const auto& [agencia, pista, pausa] : {std::tuple{"000007", "Tlf. 910700700\rFax 910700701", PistasPanel::PausaLarga},
                                                    std::tuple{"000021", "Tlf. \rFax 910210021", PistasPanel::PausaLarga},
                                                    std::tuple{"999999", "", PistasPanel::PausaCorta}}) {
            SCOPED_TRACE(std::string(c.sufijo) + " " + agencia);
            (campos.*c.muestra)(QString::fromLatin1(agencia));
            // The stored hint separates its lines with a carriage return, whereas the tooltips are
            // compared with what TextoMostrado makes of it.
            EXPECT_EQ((campos.*c.pista)(), QString::fromLatin1(pista));
            EXPECT_EQ(PistasPanel::PausaOcultar(), pausa);
            for (const QString& n : {u"lb"_s, u"bebd"_s, u"ed"_s})
                EXPECT_EQ(f.control(n + QString::fromLatin1(c.sufijo))->toolTip(), PistasPanel::TextoMostrado(QString::fromLatin1(pista)))
                    << n.toStdString();
        }
    }
}

TEST(IndicadoresEnvio, APointerOverADisabledPanelsAgencyShowsItsHintForTwentySecondsAndThreeOutside)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    // The edit is dropped and the panels are disabled because this hint belongs to the panel, and
    // serves while the controls under the pointer are disabled.
    f.envios().cancel();
    f.form->ActivaEdicionEnvio(false);
    CamposEnvio& campos = f.form->Campos();
    // Each field gets a branch with different data: only a fax, neither number, and both. A hint
    // taken from the wrong field would therefore show a different text.
    campos.HintAgenciaCargo(u"000021"_s);
    campos.HintAgenciaOrigen(u"000012"_s);
    campos.HintAgenciaDestino(u"000007"_s);
    QWidget* tsEnvio = f.form->Pestana(u"tsEnvio"_s);
    const struct {
        const char* campo;
        QWidget* panel;
        const char* pista;
    } casos[] = {
        {"bebdCodAgeDes", f.form->PestanaEnvio().pnEnvioDestinoPos(), "Tlf. 910700700\nFax 910700701"},
        {"edCodAgeOri", f.form->PestanaEnvio().pnEnvioOrigenPos(), "Tlf. \nFax "},
        {"lbCodAgeCargo", f.form->PestanaEnvio().pnEnvioFecha(), "Tlf. \nFax 910210021"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.campo);
        QWidget* campo = f.control(QString::fromLatin1(c.campo));
        ASSERT_FALSE(campo->isEnabled());
        // Starts from the short pause, so that finding the long one afterwards can only be the
        // effect of this move.
        PistasPanel::setPausaOcultar(PistasPanel::PausaCorta);
        mueveRaton(*f.form, *campo);
        EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaLarga);
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), QString::fromLatin1(c.pista));
        // The same text goes on the panel and on the tab page around it, not just on the visible
        // tooltip.
        EXPECT_EQ(c.panel->toolTip(), QString::fromLatin1(c.pista));
        EXPECT_EQ(tsEnvio->toolTip(), QString::fromLatin1(c.pista));
        // Pistas returns a pointer that is followed in the next lines, so a panel without hints
        // must end the test here.
        ASSERT_TRUE(f.i().Pistas(c.panel));
        EXPECT_TRUE(f.i().Pistas(c.panel)->Activa());
        // The town edit of the same panel lies outside every agency's area.
        QWidget* fuera = c.panel == f.form->PestanaEnvio().pnEnvioFecha() ? f.control(u"lbFecha"_s) : f.control(c.panel == f.form->PestanaEnvio().pnEnvioOrigenPos() ? u"bebdPobOri"_s : u"bebdPobDes"_s);
        mueveRaton(*f.form, *fuera);
        EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaCorta);
        EXPECT_FALSE(f.i().Pistas(c.panel)->Activa());
    }
    // The tooltip belongs to the whole application, so it is hidden here rather than left showing
    // for the next test.
    QToolTip::hideText();
}

TEST(IndicadoresEnvio, TheRemarksShowAsAHintOnlyOverTheMemoOfADisabledDataPanel)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    f.envios().setValue(u"V_OBS"_s, u"Entregar en la puerta trasera"_s);
    QWidget* memo = f.control(u"mdbObs"_s);
    PistasPanel* pistas = f.i().Pistas(f.form->PestanaEnvio().Datos().pnEnvioDatosPos());
    ASSERT_TRUE(pistas);
    // Tried first with the panel enabled, where the pointer over the memo must not start the hint.
    // The same move is repeated once the panel is disabled.
    mueveRaton(*f.form, *memo);
    EXPECT_FALSE(pistas->Activa()) << "the panel is enabled while editing";
    f.form->PestanaEnvio().Datos().pnEnvioDatosPos()->setEnabled(false);
    mueveRaton(*f.form, *memo);
    EXPECT_TRUE(pistas->Activa());
    EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaLarga);
    EXPECT_EQ(f.form->PestanaEnvio().Datos().pnEnvioDatosPos()->toolTip(), u"Entregar en la puerta trasera"_s);
    mueveRaton(*f.form, *f.control(u"lbObs"_s));
    EXPECT_FALSE(pistas->Activa());
    EXPECT_EQ(PistasPanel::PausaOcultar(), PistasPanel::PausaCorta);
    QToolTip::hideText();
}

TEST(IndicadoresEnvio, TheRecipientsChangeToAPickUpPointWinsOverTheAgencyCollection)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    f.envios().cancel();
    // The shipment changed by its recipient.
    AbreEnvio(u"000001"_s, u"000001"_s, u"0000001235"_s, TModoApertura::moaEnvio, u"tsEnvio"_s);
    // The window is looked up again because opening a shipment may leave a different form
    // registered; the fixture's helpers all go through this pointer.
    f.form = qobject_cast<TfEnvios*>(RegistroVentanas::global().instancia(u"TfEnvios"_s));
    ASSERT_TRUE(f.form);
    ASSERT_EQ(f.campo(u"V_ALBARAN"_s), u"0000001235"_s);
    // Makes sure the row carries both changes, the agency collection and the pick-up point.
    // Without this flag the text below would prove nothing about which of them wins.
    ASSERT_TRUE(f.envios().value(u"B_REC_DEL_DES"_s).toBool());
    QLabel* cambio = f.etiqueta(u"lbModDestinatario"_s);
    EXPECT_FALSE(cambio->isHidden());
    EXPECT_EQ(cambio->text(), u"Cambio a PUDO"_s);
    EXPECT_EQ(f.color(cambio), u"#0000ff"_s);
    EXPECT_EQ(f.color(f.form->Cabecera().meAlbaran), u"#0000ff"_s);
    EXPECT_TRUE(f.etiqueta(u"lbEstadoEnvio"_s)->isHidden()) << "validated";
}

TEST(IndicadoresEnvio, TheKeyLabelsFollowTheRecipientsAndCustomersChanges)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    MemTable& e = f.envios();
    MemTable& adicionales = fcdmMantenimientos->tbEnvDatosAdicionales;
    // The additional data are replaced by a local table with a single row, kept in edit mode so
    // that each case can rewrite the pick-up point fields.
    adicionales.close();
    adicionales.setReadOnly(false);
    DataModules::openLocal(adicionales);
    AnadeSinRegistrar(adicionales, {u"V_COD_PUDO"_s}, {u"PU01"_s});
    adicionales.edit();
    // The cases read as an order of precedence: each of the first ones drops the strongest change
    // still present. Date and address rank together, with one text for both and one for each
    // alone.
    const struct {
        bool pudo, red, fecha, direccion;
        const char* texto; // nullptr: unchanged
    } casos[] = {
        {true, true, true, true, "Cambio a PUDO"},   {false, true, true, true, "Cambio a RED"},
        {false, false, true, true, "Cambio direc./fecha"}, {false, false, true, false, "Cambio de fecha"},
        {false, false, false, true, "Cambio de dirección"}, {false, false, false, false, nullptr},
    };
    QLabel* cambio = f.etiqueta(u"lbModDestinatario"_s);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.texto ? c.texto : "nothing");
        // A marker text, so that the case with no recognised change can show that the label
        // appears with whatever it held before.
        cambio->setText(u"antes"_s);
        e.setValue(u"B_MODIF_DEST"_s, true);
        e.setValue(u"V_COD_TIPO_SERV_ANT"_s, u"48"_s);
        // The code is the same in all the cases and only V_ID_PUDO varies, so it is the identifier
        // that decides whether the change counts as one to a pick-up point.
        adicionales.setValue(u"V_COD_PUDO"_s, u"PU01"_s);
        adicionales.setValue(u"V_ID_PUDO"_s, c.pudo ? core::Variant(u"PUDO-1"_s) : core::Variant::null());
        e.setValue(u"B_REC_DEL_DES"_s, c.red);
        e.setValue(u"D_FEC_ENTR_MOD_DES"_s, c.fecha ? core::Variant(core::DateTime(45400)) : core::Variant::null());
        // One changed field, here the floor, is enough for the address to count as changed.
        e.setValue(u"V_PISO_DES_MOD_DES"_s, c.direccion ? core::Variant(u"2º"_s) : core::Variant::null());
        f.form->Indicadores().MuestraModificacionDestinatario();
        EXPECT_FALSE(cambio->isHidden());
        EXPECT_EQ(cambio->text(), c.texto ? QString::fromUtf8(c.texto) : u"antes"_s);
    }
    // Without this flag the label is hidden, whatever the other fields say.
    e.setValue(u"B_MODIF_DEST"_s, false);
    f.form->Indicadores().MuestraModificacionDestinatario();
    EXPECT_TRUE(cambio->isHidden());

    // Pending validation turns the key orange; a later change by the customer turns it blue.
    QLabel* pendiente = f.etiqueta(u"lbEstadoEnvio"_s);
    QLabel* fechaCliente = f.etiqueta(u"lbFecEntrCli"_s);
    e.setValue(u"B_VALIDADO"_s, false);
    e.setValue(u"B_FEC_ENTR_CLI"_s, true);
    e.setValue(u"D_FEC_ENTR_CLI"_s, core::DateTime(45400));
    // The order of these calls matters, as both write the key's colour: the customer's change
    // comes second and its blue replaces the orange.
    f.form->Indicadores().MuestraPendienteValidar();
    EXPECT_EQ(f.color(f.form->Cabecera().meCodAgeCargo), u"#ff5a00"_s);
    EXPECT_FALSE(pendiente->isHidden());
    EXPECT_EQ(pendiente->text(), u"Pend. de validar"_s);
    EXPECT_EQ(f.color(pendiente), u"#ff5a00"_s);
    f.form->Indicadores().MuestraCambioFechaCliente();
    EXPECT_EQ(f.color(f.form->Cabecera().meCodAgeCargo), u"#0000ff"_s);
    EXPECT_FALSE(fechaCliente->isHidden());
    EXPECT_EQ(fechaCliente->text(), u"Cambio fec. cli."_s);

    // A cancelled shipment keeps its red key; the recipient's change still shows.
    e.setValue(u"B_MODIF_DEST"_s, true);
    f.form->MarcaEnvioAnulado(true);
    // The red is taken from the form once the shipment is marked as cancelled, so the comparison
    // below asks whether the three calls left it alone and does not depend on the exact shade.
    const QString rojo = f.color(f.form->Cabecera().meAlbaran);
    f.form->Indicadores().MuestraPendienteValidar();
    f.form->Indicadores().MuestraModificacionDestinatario();
    f.form->Indicadores().MuestraCambioFechaCliente();
    EXPECT_EQ(f.color(f.form->Cabecera().meAlbaran), rojo);
    EXPECT_NE(rojo, u"#0000ff"_s);
    EXPECT_FALSE(cambio->isHidden());
    // Removing the mark and validating the row returns to the normal state, where the pending
    // label must disappear again.
    f.form->MarcaEnvioAnulado(false);
    e.setValue(u"B_VALIDADO"_s, true);
    f.form->Indicadores().MuestraPendienteValidar();
    EXPECT_TRUE(pendiente->isHidden());
    adicionales.cancel();
}

TEST(IndicadoresEnvio, AssociationKindAndLastStateLabels)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    QLabel* tipo = f.etiqueta(u"lbTipoAsoc"_s);
    // The unknown code comes straight after VOL on purpose: it is expected to leave that text in
    // place, so moving it would change the expected value.
    for (const auto& [codigo, texto] : {std::pair{"RET", "RETORNO"}, std::pair{"ACU", "ACUSE"}, std::pair{"DEV", "DEVOLUCIÓN"},
                                        std::pair{"REC", "RECANALIZADO"}, std::pair{"VOL", "DEVOLUCIÓN ASOCIADA"},
                                        std::pair{"XYZ", "DEVOLUCIÓN ASOCIADA"}}) {
        SCOPED_TRACE(codigo);
        f.envios().setValue(u"V_TIPO_ASOC"_s, QString::fromLatin1(codigo));
        f.form->Indicadores().MuestraTipoAsociado();
        EXPECT_FALSE(tipo->isHidden());
        EXPECT_EQ(tipo->text(), QString::fromUtf8(texto)) << "an unknown code keeps the text";
    }
    f.envios().setValue(u"V_TIPO_ASOC"_s, core::Variant::null());
    f.form->Indicadores().MuestraTipoAsociado();
    EXPECT_TRUE(tipo->isHidden());

    // The states are swapped for two local rows in which only the second has B_ULT, the flag that
    // decides which state is shown as current.
    MemTable& estados = fcdmMantenimientos->tbEnvEstados;
    estados.close();
    estados.setReadOnly(false);
    DataModules::openLocal(estados);
    estados.insertRows({{{u"I_ID"_s, 1}, {u"V_COD_TIPO_EST"_s, u"REP"_s}, {u"B_ULT"_s, false}},
                        {{u"I_ID"_s, 2}, {u"V_COD_TIPO_EST"_s, u"ENT"_s}, {u"B_ULT"_s, true},
                         {u"D_FEC_HORA_ALTA"_s, core::DateTime(45400.5)}}},
                       true);
    f.form->Indicadores().MuestraEstadoActual();
    auto* vista = f.control<widgets::Grid>(u"grdEnvEstados"_s)->activeTableView();
    ASSERT_EQ(vista->rowCount(), 2);
    QLabel* fecha = f.etiqueta(u"lbFecHorUltEst"_s);
    // The expected description is read from the table's own lookup field, at index 1, the second
    // row, instead of being written out here.
    const QString descripcion = estados.valueAt(1, estados.fieldIndex(u"LV_DES_TIPO_EST"_s)).toString();
    EXPECT_EQ(f.form->Cabecera().lbEstadoActual->text(), u"Estado actual: ENT - "_s + descripcion);
    EXPECT_FALSE(f.form->Cabecera().lbEstadoActual->isHidden());
    EXPECT_FALSE(fecha->isHidden());
    // The fraction of the date value is the time of day: 45400.5 is half a day past midnight,
    // hence 12:00:00.
    EXPECT_TRUE(fecha->text().endsWith(u"12:00:00"_s)) << fecha->text().toStdString();
    // Goes to the flagged row and clears its flag. With no row marked as the latest, both labels
    // must be hidden even though the table still has states.
    estados.last();
    estados.edit();
    estados.setValue(u"B_ULT"_s, false);
    estados.post();
    f.form->Indicadores().MuestraEstadoActual();
    EXPECT_TRUE(f.form->Cabecera().lbEstadoActual->isHidden());
    EXPECT_TRUE(fecha->isHidden());
}

TEST(IndicadoresEnvio, ALatitudeOfNullEnablesTheIncidentMapButNotTheDeliveryOne)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    QAction* mapaInc = f.form->Boton(u"tbtnMapInc"_s);
    ASSERT_TRUE(mapaInc);
    EXPECT_EQ(mapaInc->parent()->objectName(), u"tbarIncidencias"_s);
    MemTable& inc = fcdmMantenimientos->tbEnvIncidencias;
    MemTable& pod = fcdmMantenimientos->tbEnvPOD;
    for (MemTable* t : {&inc, &pod}) {
        t->close();
        t->setReadOnly(false);
        DataModules::openLocal(*t);
        // One row is added and left in edit mode in each table, so that the loop can rewrite its
        // coordinates for every case.
        AnadeSinRegistrar(*t, {u"V_LATITUD"_s}, {u""_s});
        t->edit();
    }
    // The text null as a latitude is accepted for the incident and refused for the delivery. A
    // latitude of 0 or an empty longitude disables both buttons.
    for (const auto& [lat, lon, incidencia, entrega] :
         {std::tuple{"null", "-3.70", true, false}, std::tuple{"40.41", "-3.70", true, true}, std::tuple{"0", "-3.70", false, false},
          std::tuple{"40.41", "", false, false}}) {
        SCOPED_TRACE(lat);
        for (MemTable* t : {&inc, &pod}) {
            t->setValue(u"V_LATITUD"_s, QString::fromLatin1(lat));
            t->setValue(u"V_LONGITUD"_s, QString::fromLatin1(lon));
        }
        f.form->Incidencias().HabilitaMapaIncidencia();
        f.form->POD().HabilitaMapaPOD();
        EXPECT_EQ(mapaInc->isEnabled(), incidencia);
        EXPECT_EQ(f.form->Boton(u"tbtnMapPOD"_s)->isEnabled(), entrega);
    }
    // The edits are dropped and the tables closed, so the last call finds no row at all and must
    // simply disable the button.
    inc.cancel();
    pod.cancel();
    inc.close();
    pod.close();
    f.form->Incidencias().HabilitaMapaIncidencia();
    EXPECT_FALSE(mapaInc->isEnabled()) << "no incident";
}

TEST(IndicadoresEnvio, CustomsPaymentsFollowTheListedProvincesAndTheCustomersDefaults)
{
    Indicadores f(TfEnvios::TModoDatos::modInsercion);
    ASSERT_TRUE(f.activo);
    MemTable& provincias = fcdmConsultas->tbConsVarGenProvPagosAgeCargo;
    if (!provincias.isActive())
        provincias.open();
    MemTable& e = f.envios();
    QWidget* dua = f.control(u"chbdbPagoDUAImp"_s);
    QWidget* impuestos = f.control(u"chbdbPagoImpDes"_s);
    const auto flags = [&e] {
        return std::pair{e.value(u"B_PAGO_DUA_IMP"_s).toBool(), e.value(u"B_PAGO_IMP_DES"_s).toBool()};
    };
    // Reads whether the widget itself was disabled. isEnabled() would also give false when a
    // container is disabled, which says nothing about this rule.
    const auto propio = [](const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); };

    // Not listed: both boxes off and both flags cleared on the row being entered.
    e.setValue(u"V_COD_PRO_DES"_s, u"28"_s);
    e.setValue(u"B_PAGO_DUA_IMP"_s, true);
    e.setValue(u"B_PAGO_IMP_DES"_s, true);
    // Both flags were set to true just before, so finding them false shows that they were cleared
    // along with the boxes.
    f.form->Indicadores().HabilitaPagosAduana();
    EXPECT_FALSE(propio(dua));
    EXPECT_FALSE(propio(impuestos));
    EXPECT_EQ(flags(), std::pair(false, false));

    // Listed, the charge branch the user's: the defaults of the branch's own customers.
    MemTable& clientes = fcdmMantenimientos->tbClientes;
    if (!clientes.isActive())
        clientes.open();
    e.setValue(u"V_COD_CLI"_s, u"00002"_s);
    e.setValue(u"V_COD_PRO_DES"_s, u"35"_s);
    // Going from an unlisted province to a listed one opens the boxes, and only then are the
    // customer's defaults copied into the row; for this customer both are true.
    f.form->Indicadores().HabilitaPagosAduana();
    EXPECT_TRUE(propio(dua));
    EXPECT_TRUE(propio(impuestos));
    EXPECT_EQ(flags(), std::pair(true, true));
    // Once enabled the user's choice stays.
    e.setValue(u"B_PAGO_DUA_IMP"_s, false);
    // The boxes are already open, so the second call must not bring the default back over the
    // value the user has just changed.
    f.form->Indicadores().HabilitaPagosAduana();
    EXPECT_EQ(flags(), std::pair(false, true));

    // Another charge branch: its customers, reopened for it.
    MemTable& consClientes = fcdmConsultas->tbConsClientes;
    consClientes.close();
    // The parameter starts at the user's branch, so finding 000002 later proves that the method
    // set it and reopened the table.
    consClientes.setParam(u"V_COD_AGE"_s, u"000001"_s);
    // Passing through an unlisted province closes the boxes again. Going straight from 35 to 38
    // would leave them open, and the new customer's defaults would not be copied.
    e.setValue(u"V_COD_PRO_DES"_s, u"28"_s);
    f.form->Indicadores().HabilitaPagosAduana();
    e.setValue(u"V_COD_AGE_CARGO"_s, u"000002"_s);
    e.setValue(u"V_COD_CLI"_s, u"00011"_s);
    e.setValue(u"V_COD_PRO_DES"_s, u"38"_s);
    f.form->Indicadores().HabilitaPagosAduana();
    EXPECT_EQ(consClientes.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), u"000002"_s);
    EXPECT_TRUE(consClientes.isActive());
    EXPECT_EQ(flags(), std::pair(true, false));

    // A row only browsed keeps its flags.
    e.cancel();
    // The values are written without starting an edit, so the row stays in browse state: the boxes
    // still close, but the flag already true must not be cleared.
    EscribeSinRegistrar(e, {u"V_COD_PRO_DES"_s, u"B_PAGO_DUA_IMP"_s, u"B_PAGO_IMP_DES"_s}, {u"28"_s, true, false});
    ASSERT_EQ(e.state(), MemTable::State::Browse);
    f.form->Indicadores().HabilitaPagosAduana();
    EXPECT_FALSE(propio(dua));
    EXPECT_EQ(flags(), std::pair(true, false));
}

TEST(IndicadoresEnvio, TheReturnCheckBoxAndTheLinkedPickupButtonFollowTheShipment)
{
    Indicadores f;
    ASSERT_TRUE(f.activo);
    QWidget* retorno = f.control(u"chbdbRetorno"_s);
    // A service that is itself a return disables it; an unknown one leaves it enabled.
    for (const auto& [tipo, habilitado] : {std::pair{"RET", false}, std::pair{"24", true}, std::pair{"ZZZ", true}}) {
        SCOPED_TRACE(tipo);
        f.envios().setValue(u"V_COD_TIPO_SERV"_s, QString::fromLatin1(tipo));
        f.form->Indicadores().HabilitaRetorno();
        // The box's own flag is checked rather than isEnabled(), which also depends on the panels
        // around it.
        EXPECT_EQ(!retorno->testAttribute(Qt::WA_ForceDisabled), habilitado);
    }
    // Either source is enough: the code stored in the row or the one typed in the edit. With both
    // empty the button is disabled.
    for (const auto& [codigo, edit, habilitado] :
         {std::tuple{"", "", false}, std::tuple{"R000000001", "", true}, std::tuple{"", "R000000002", true}}) {
        SCOPED_TRACE(codigo);
        f.envios().setValue(u"V_COD_REC_ASOC"_s, QString::fromLatin1(codigo));
        f.form->Cabecera().cdbeCodRecAsoc->setText(QString::fromLatin1(edit));
        f.form->Indicadores().HabilitaRecogidaAsociada();
        EXPECT_EQ(!f.form->Cabecera().bRecAsoc->testAttribute(Qt::WA_ForceDisabled), habilitado) << "its own flag: the key panel is off while editing";
    }
}

TEST(IndicadoresEnvio, TheReturnButtonsShowForCustomerLoginsByTheCustomersFlags)
{
    for (const Login login : {Login::Customer, Login::Department, Login::Staff}) {
        SCOPED_TRACE(loginName(login));
        Indicadores f(TfEnvios::TModoDatos::modEdicion, login);
        ASSERT_TRUE(f.activo);
        // This seeded customer has B_CLI_DEV_ASOC set and B_PERM_SOL_REC cleared, so the return
        // label button can appear, while the pickup button stays hidden for every login.
        f.envios().setValue(u"V_COD_CLI"_s, u"00041"_s);
        MemTable& devoluciones = fcdmMantenimientos->tbEnvAlbDev;
        devoluciones.close();
        devoluciones.setReadOnly(false);
        DataModules::openLocal(devoluciones);
        // Called first with no return note in the table, and again once a row exists, to show that
        // the note is needed as well as the customer's flag.
        f.form->Indicadores().MuestraGenEtiqDev();
        EXPECT_FALSE(f.form->Boton(u"tbtnGenEtiqDev"_s)->isVisible()) << "no return delivery note";
        AnadeSinRegistrar(devoluciones, {u"V_ALBARAN_DEV"_s}, {u"0000001236"_s});
        f.form->Indicadores().MuestraGenEtiqDev();
        f.form->Indicadores().MuestraGenRecogida();
        EXPECT_EQ(f.form->Boton(u"tbtnGenEtiqDev"_s)->isVisible(), login != Login::Staff);
        EXPECT_FALSE(f.form->Boton(u"tbtnGenRec"_s)->isVisible());
        // For customer and department logins the flags come from the customers of the session's
        // branch, so the table's parameter must hold that branch.
        if (login != Login::Staff) {
            EXPECT_EQ(fcdmConsultas->tbConsClientes.param(u"V_COD_AGE"_s).value_or(core::Variant()).toString(), SesionActiva.CodAgencia);
        }
    }
}

namespace {

// The indicators alone on the shipment page, the states page and a header of their own, over local
// tables.
struct IndicadoresSolos : CamposEnvioSolos {
    IndicadoresSolos()
    {
        // The page goes into the tab widget and its commands are created before the indicators are
        // built, since they receive it as a finished page.
        estados->AnadeA(paginas);
        estados->Crea(comandos);
        indicadores = std::make_unique<IndicadoresEnvio>(envio, *pagina, *estados, direcciones, campos, cabecera);
    }
    IndicadoresEnvio& i() { return *indicadores; }

    CabeceraEnvio cabecera{ventana, nullptr};
    // The page is given callbacks that do nothing, which is enough here because these tests call
    // the indicators directly.
    envios::PaginaEstados* estados = new envios::PaginaEstados(contexto, {[] {}, [] {}, [] {}, [] {}, [] {}, [](int) {}}, &paginas);
    DireccionesFormulario direcciones{dm.consultas, dm.mantenimientos.tbCliDirHab, pagina->ContextoDirecciones()};
    // Built in the constructor body, once the pages are ready, and declared last so that it is
    // destroyed before the header and the addresses it was given.
    std::unique_ptr<IndicadoresEnvio> indicadores;
};

} // namespace

TEST(IndicadoresEnvio, AloneTheAssociationLabelAndThePendingValidationColourFollowTheShipmentRow)
{
    const struct {
        const char* tipo;
        const char* etiqueta; // none: hidden
        bool validado;
    } casos[] = {
        {"RET", "RETORNO", true}, {"DEV", "DEVOLUCIÓN", false}, {"VOL", "DEVOLUCIÓN ASOCIADA", true}, {"", nullptr, false},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.tipo);
        IndicadoresSolos f;
        // isVisible() is false for any child of a window that is not shown, so without this call
        // the checks on the labels would fail even when they are not hidden.
        f.cabecera.show();
        f.envios().setValue(u"V_TIPO_ASOC"_s, QString::fromLatin1(caso.tipo));
        f.envios().setValue(u"B_VALIDADO"_s, caso.validado);
        f.i().MuestraTipoAsociado();
        EXPECT_EQ(f.cabecera.lbTipoAsoc->isVisible(), caso.etiqueta != nullptr);
        if (caso.etiqueta) {
            EXPECT_EQ(f.cabecera.lbTipoAsoc->text(), QString::fromUtf8(caso.etiqueta));
        }
        f.i().MuestraPendienteValidar();
        EXPECT_EQ(f.cabecera.lbEstadoEnvio->isVisible(), !caso.validado);
        // The same orange as #ff5a00 in the tests above, looked for here in the style sheet: 255,
        // 90 and 0 are ff, 5a and 00.
        EXPECT_EQ(f.cabecera.meAlbaran->styleSheet().contains(u"rgb(255, 90, 0)"_s), !caso.validado);
    }
}

TEST(IndicadoresEnvio, AloneTheCustomsPaymentsOpenForAListedProvinceWithTheCustomersDefaults)
{
    for (const auto& [provincia, abiertas] : {std::pair{"35", true}, std::pair{"28", false}}) {
        SCOPED_TRACE(provincia);
        IndicadoresSolos f;
        // Province 35 is the only one listed, so 28 stands for any other. The customer's defaults
        // differ from each other, which would reveal the two flags being swapped.
        DataModules::openLocal(f.dm.consultas.tbConsVarGenProvPagosAgeCargo, {{{u"V_COD_PRO"_s, u"35"_s}}});
        DataModules::openLocal(f.dm.mantenimientos.tbClientes,
                               {{{u"V_COD"_s, u"00002"_s}, {u"B_PAGO_DUA_IMP_DEF"_s, true}, {u"B_PAGO_IMP_DES_DEF"_s, false}}});
        f.envios().setValue(u"V_COD_CLI"_s, u"00002"_s);
        f.envios().setValue(u"V_COD_PRO_DES"_s, QString::fromLatin1(provincia));
        // Starts as true so that the last check means something in both cases: the customer's
        // default turns it off for 35, and the closed boxes clear it for 28.
        f.envios().setValue(u"B_PAGO_IMP_DES"_s, true);
        envios::PaginaDatosEnvio& datos = f.pagina->Datos();
        // The boxes start disabled because the defaults are copied only when they pass from
        // disabled to enabled.
        datos.chbdbPagoDUAImp(false)->setEnabled(false);
        datos.chbdbPagoImpDes(false)->setEnabled(false);
        f.i().HabilitaPagosAduana();
        EXPECT_EQ(datos.chbdbPagoDUAImp(false)->isEnabled(), abiertas);
        EXPECT_EQ(datos.chbdbPagoImpDes(false)->isEnabled(), abiertas);
        EXPECT_EQ(f.envios().value(u"B_PAGO_DUA_IMP"_s).toBool(), abiertas) << "the customer's default, or off";
        EXPECT_FALSE(f.envios().value(u"B_PAGO_IMP_DES"_s).toBool());
    }
}
