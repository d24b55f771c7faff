/*
 * Derives the form's indicators from the shown shipment: labels, key colours, enabled boxes,
 * button visibility, kilometres and hover hints. Each method reads the memory tables anew and can
 * be called by itself, but some share state. The key's colour is cleared by the pending-validation
 * check and set again by the change labels, so that check has to run first. The distance relies on
 * the country field's enabled flag set by HabilitaPais. The customs defaults and the return
 * buttons both use the tbConsClientes lookup, each checking or setting its agency before reading.
 */
#include "shipments/form/IndicadoresEnvio.h"

#include "data/BranchLookups.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "base/gorbFormatos.h"
#include "framework/forms/CampoCodigo.h"
#include "framework/forms/DireccionesFormulario.h"
#include "framework/forms/PistasPanel.h"
#include "framework/forms/appDirecciones.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/Grid.h"
#include "platform/widgets/GridTableView.h"
#include "platform/widgets/ImageComboBox.h"
#include "platform/widgets/Memo.h"
#include "platform/widgets/TextEdit.h"
#include "shipments/form/CabeceraEnvio.h"
#include "shipments/form/CamposEnvio.h"
#include "shipments/form/EnvioMostrado.h"
#include "shipments/form/PaginaDatosEnvio.h"
#include "shipments/form/PaginaEnvio.h"
#include "shipments/form/PaginaEstados.h"

#include <QtGui/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>

using namespace Qt::Literals::StringLiterals;
using dataset::MemTable;

namespace {

// Codes of V_TIPO_ASOC with the text shown for them. The texts hold accented letters and are
// therefore decoded as UTF-8, while the codes are plain ASCII.
const std::pair<const char*, const char*> tiposAsociacion[] = {
    {"RET", "RETORNO"}, {"ACU", "ACUSE"}, {"DEV", "DEVOLUCIÓN"}, {"REC", "RECANALIZADO"}, {"VOL", "DEVOLUCIÓN ASOCIADA"},
};

// Each colour is used both for a label and for the three key boxes, so the key shows at a glance
// which notice applies.
const char* const colorPendiente = "rgb(255, 90, 0)";
const char* const colorCambio = "rgb(0, 0, 255)";

bool conFilas(const MemTable& t)
{
    return t.isActive() && !t.isEmpty();
}

// A field of the current row; empty when the table is closed, empty or lacks it.
core::Variant valor(const MemTable& t, const QString& campo)
{
    if (!conFilas(t) || !t.hasField(campo))
        return {};
    return t.value(campo);
}

QString texto(const MemTable& t, const QString& campo)
{
    return valor(t, campo).toString();
}

// Asked before any setValue in this class, so that merely showing a shipment never alters its row.
bool enEdicion(const MemTable& t)
{
    return t.state() == MemTable::State::Edit || t.state() == MemTable::State::Insert;
}

// A row of a lookup table by V_COD; none when closed or unknown.
std::optional<int> fila(const MemTable& t, const QString& codigo)
{
    if (!t.isActive() || !t.hasField(u"V_COD"_s))
        return std::nullopt;
    const std::optional<int> f = t.find(u"V_COD"_s, {core::Variant(codigo)});
    // find counts from 1 and valueAt from 0, hence the subtraction: a match at record 1 becomes
    // row 0. Callers pass the result straight to valorFila.
    return f ? std::optional<int>(*f - 1) : std::nullopt;
}

// The row must be a valid position counted from 0; only a missing field is tolerated here, and it
// gives an empty value.
core::Variant valorFila(const MemTable& t, int f, const QString& campo)
{
    return t.hasField(campo) ? t.valueAt(f, t.fieldIndex(campo)) : core::Variant();
}

// The control's own enabled flag, whatever its panel's.
bool habilitado(const QWidget* w)
{
    // Qt's isEnabled() is also false when a parent is disabled. This attribute is set only by
    // disabling the widget itself, so the answer stays right while the whole panel is locked. A
    // null widget counts as disabled.
    return w && !w->testAttribute(Qt::WA_ForceDisabled);
}

} // namespace

// Only stores references, all of which must outlive this object. The hint panels are not created
// here but by InstalaPistas.
IndicadoresEnvio::IndicadoresEnvio(const EnvioMostrado& envio, envios::PaginaEnvio& pagina, const envios::PaginaEstados& estados,
                                   DireccionesFormulario& direcciones, const CamposEnvio& campos, CabeceraEnvio& cabecera)
    : m_envio(envio), m_pagina(pagina), m_estados(estados), m_direcciones(direcciones), m_campos(campos), m_cabecera(cabecera)
{
}

bool IndicadoresEnvio::cargado() const
{
    return conFilas(m_envio.Mantenimientos().tbEnvios);
}

void IndicadoresEnvio::MuestraTipoAsociado()
{
    QLabel* etiqueta = m_cabecera.lbTipoAsoc;
    // Hidden first, so that a shipment without an association does not keep the previous one's
    // label.
    etiqueta->hide();
    const QString tipo = cargado() ? texto(m_envio.Mantenimientos().tbEnvios, u"V_TIPO_ASOC"_s) : QString();
    if (tipo.isEmpty())
        return;
    for (const auto& [codigo, caption] : tiposAsociacion)
        if (tipo == QLatin1String(codigo))
            etiqueta->setText(QString::fromUtf8(caption));
    etiqueta->show();
}

void IndicadoresEnvio::MuestraSegundasDir()
{
    // Reset to hidden and disabled first; the button comes back only when the loaded shipment has
    // second addresses.
    m_cabecera.lbVerDirecciones->hide();
    m_cabecera.bVerDirecciones->hide();
    m_cabecera.bVerDirecciones->setEnabled(false);
    if (cargado() && conFilas(m_envio.Mantenimientos().tbConsSegDirEnv)) {
        m_cabecera.lbVerDirecciones->show();
        m_cabecera.bVerDirecciones->show();
        m_cabecera.bVerDirecciones->setEnabled(true);
    }
}

void IndicadoresEnvio::HabilitaPais()
{
    const bool multiple = m_envio.DestinosMultiples();
    // With multiple destinations the service type belongs to the destination row, otherwise to the
    // shipment itself. The return and customs methods choose their table the same way.
    const MemTable& r = multiple ? m_envio.Mantenimientos().tbEnvDestinos : m_envio.Mantenimientos().tbEnvios;
    const MemTable& tipos = m_envio.Consultas().tbConsTipoServ;
    const std::optional<int> f = fila(tipos, texto(r, u"V_COD_TIPO_SERV"_s));
    // A service type that is unknown, or a lookup still closed, leaves the country disabled, just
    // like a type that is not international.
    m_pagina.CampoPais(multiple).setHabilitado(f && valorFila(tipos, *f, u"B_INTERNACIONAL"_s).toBool());
}

void IndicadoresEnvio::HabilitaRetorno()
{
    const bool multiple = m_envio.DestinosMultiples();
    const MemTable& r = multiple ? m_envio.Mantenimientos().tbEnvDestinos : m_envio.Mantenimientos().tbEnvios;
    QWidget* retorno = m_pagina.Datos().chbdbRetorno(multiple);
    retorno->setEnabled(true);
    const MemTable& tipos = m_envio.Consultas().tbConsTipoServ;
    // The opposite default to the country's: the box stays enabled unless the service type is
    // found with B_RETORNO set, in which case the user cannot change it.
    if (const std::optional<int> f = fila(tipos, texto(r, u"V_COD_TIPO_SERV"_s)); f && valorFila(tipos, *f, u"B_RETORNO"_s).toBool())
        retorno->setEnabled(false);
}

// Enables the two customs payment boxes for the provinces listed for payment and proposes the
// customer's defaults at the moment they become enabled.
void IndicadoresEnvio::HabilitaPagosAduana()
{
    const bool multiple = m_envio.DestinosMultiples();
    TfcdmMantenimientos& m = m_envio.Mantenimientos();
    TfcdmConsultas& c = m_envio.Consultas();
    MemTable& envios = m.tbEnvios;
    MemTable& r = multiple ? m.tbEnvDestinos : envios;
    QWidget* dua = m_pagina.Datos().chbdbPagoDUAImp(multiple);
    QWidget* impuestos = m_pagina.Datos().chbdbPagoImpDes(multiple);
    // The two tables name the province differently: V_COD_PRO in the destinations, V_COD_PRO_DES
    // in the shipment.
    const QString provincia = texto(r, multiple ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s);
    const MemTable& provincias = c.tbConsVarGenProvPagosAgeCargo;
    // A closed lookup counts as not listed, so the boxes stay locked until the provinces are
    // loaded.
    const bool listada = provincias.isActive() && provincias.hasField(u"V_COD_PRO"_s)
                         && provincias.find(u"V_COD_PRO"_s, {core::Variant(provincia)}).has_value();
    if (!listada) {
        dua->setEnabled(false);
        impuestos->setEnabled(false);
        // The marks are cleared only on a row being edited; on a row merely shown, the boxes are
        // locked and the stored values kept.
        if (r.isActive() && enEdicion(r)) {
            r.setValue(u"B_PAGO_DUA_IMP"_s, false);
            r.setValue(u"B_PAGO_IMP_DES"_s, false);
        }
        return;
    }
    // The user's choice stays once the boxes are enabled.
    if (habilitado(dua) || habilitado(impuestos))
        return;
    // Reached only when both boxes were disabled. Moving from a listed province to an unlisted one
    // clears the marks, and coming back to a listed one proposes the defaults again.
    dua->setEnabled(true);
    impuestos->setEnabled(true);
    // Customer and agency come from the shipment even when the marks are written to a destination
    // row.
    const QString cliente = texto(envios, u"V_COD_CLI"_s);
    const QString cargo = texto(envios, u"V_COD_AGE_CARGO"_s);
    if (cliente.isEmpty() || !r.isActive() || !enEdicion(r) || cargo.isEmpty())
        return;
    MemTable* clientes = &m.tbClientes;
    // The session's own customers are in tbClientes; those of another agency need the lookup
    // opened for that agency.
    if (cargo != SesionActiva.CodAgencia) {
        clientes = &c.tbConsClientes;
        // Fetched again only when the agency differs: with the lookup open for "A" and a shipment
        // of "A", it is neither closed nor reopened.
        if (const std::optional<core::Variant> agencia = clientes->param(u"V_COD_AGE"_s); !agencia || agencia->toString() != cargo) {
            clientes->close();
            clientes->setParam(u"V_COD_AGE"_s, cargo);
        }
        if (!clientes->isActive())
            clientes->open();
    }
    // For a customer not found, the boxes stay enabled and their marks are left as they are.
    const std::optional<int> f = fila(*clientes, cliente);
    if (!f)
        return;
    r.setValue(u"B_PAGO_DUA_IMP"_s, valorFila(*clientes, *f, u"B_PAGO_DUA_IMP_DEF"_s).toBool());
    r.setValue(u"B_PAGO_IMP_DES"_s, valorFila(*clientes, *f, u"B_PAGO_IMP_DES_DEF"_s).toBool());
}

void IndicadoresEnvio::CalculaKmsDestino()
{
    double distancia = 0;
    if (cargado()) {
        const bool multiple = m_envio.DestinosMultiples();
        // A disabled country field means the service is not international, so HabilitaPais has to
        // run before this. For an international service the distance stays 0.
        if (!habilitado(m_pagina.CampoPais(multiple).codigo())) {
            const BloquesEnvio::Bloque& b = m_pagina.BloqueDestino(multiple);
            // Comes before the address is resolved, because the resolution searches the town and
            // street tables.
            m_direcciones.PreparaCallejero();
            TfcdmConsultas& c = m_envio.Consultas();
            // The address is read from the boxes and not from the table, so text typed but not yet
            // saved already counts. The countries are passed only while their table is open.
            distancia = ResuelveDireccion(b.codPostal->text(), b.poblacion->text(), b.direccion->text(), b.numero->text(), QString(),
                                          c.tbConsPoblaCP, c.tbConsCallesCP, c.tbConsPaises.isActive() ? &c.tbConsPaises : nullptr)
                            .km;
        }
    }
    // Doubled before rounding: 12.3 km enters the rounding as 24.6 and not as twice 12. The box is
    // written on every path, so an earlier shipment's figure does not remain.
    m_pagina.edKmsCanDes()->setText(QString::number(Redondea(0, distancia * 2)));
}

// Replaces the whole style sheet of the three key boxes, so the last caller decides the colour; a
// null colour gives the default look back.
void IndicadoresEnvio::colorClave(const char* color)
{
    const QString estilo = color ? u"color: %1;"_s.arg(QLatin1String(color)) : QString();
    for (QLineEdit* e : {m_cabecera.meCodAgeCargo, m_cabecera.meCodAgeOri, m_cabecera.meAlbaran})
        e->setStyleSheet(estilo);
}

void IndicadoresEnvio::MuestraPendienteValidar()
{
    // For a cancelled shipment the state label and the key's colour are left exactly as they are.
    if (m_envio.Anulado())
        return;
    QLabel* etiqueta = m_cabecera.lbEstadoEnvio;
    // This also removes the blue set by etiquetaCambio, which is why the change labels have to be
    // refreshed after this method. When both notices apply, the key ends up blue.
    colorClave(nullptr);
    etiqueta->hide();
    const core::Variant validado = cargado() ? valor(m_envio.Mantenimientos().tbEnvios, u"B_VALIDADO"_s) : core::Variant();
    // An absent value is not the same as false: only a B_VALIDADO that is present and false marks
    // the shipment as pending.
    if (!validado.isEmpty() && !validado.toBool()) {
        colorClave(colorPendiente);
        etiqueta->setText(u"Pend. de validar"_s);
        muestra(*etiqueta, colorPendiente);
    }
}

// Common start of the two change labels: hides the label and returns it only if the given mark is
// set, null otherwise. The caller chooses the text and shows it.
QLabel* IndicadoresEnvio::etiquetaCambio(QLabel* etiqueta, const QString& marca)
{
    etiqueta->hide();
    if (!cargado() || !valor(m_envio.Mantenimientos().tbEnvios, marca).toBool())
        return nullptr;
    // A cancelled shipment still gets the label, but its key keeps the colour it has.
    if (!m_envio.Anulado())
        colorClave(colorCambio);
    return etiqueta;
}

void IndicadoresEnvio::muestra(QLabel& etiqueta, const char* color)
{
    etiqueta.setStyleSheet(u"color: %1;"_s.arg(QLatin1String(color)));
    etiqueta.show();
}

void IndicadoresEnvio::MuestraModificacionDestinatario()
{
    QLabel* etiqueta = etiquetaCambio(m_cabecera.lbModDestinatario, u"B_MODIF_DEST"_s);
    if (!etiqueta)
        return;
    const MemTable& envios = m_envio.Mantenimientos().tbEnvios;
    const MemTable& adicionales = m_envio.Mantenimientos().tbEnvDatosAdicionales;
    const bool fecha = !valor(envios, u"D_FEC_ENTR_MOD_DES"_s).isEmpty();
    bool direccion = false;
    // One filled field out of the eight is enough to count as an address change.
    for (const QString& campo : {u"V_PERS_CONTACTO_MOD_DES"_s, u"V_TLF_DES_MOD_DES"_s, u"V_CP_DES_MOD_DES"_s, u"V_POB_DES_MOD_DES"_s,
                                 u"V_DIR_DES_MOD_DES"_s, u"V_TIPO_VIA_DES_MOD_DES"_s, u"V_NUM_DES_MOD_DES"_s, u"V_PISO_DES_MOD_DES"_s})
        direccion = direccion || !valor(envios, campo).isEmpty();
    // The first match wins, from the most specific change to the least. A PUDO change needs the
    // former service type and both PUDO codes; with B_REC_DEL_DES set as well as a new date, the
    // label reads "Cambio a RED" and the date is not mentioned.
    if (!valor(envios, u"V_COD_TIPO_SERV_ANT"_s).isEmpty() && !valor(adicionales, u"V_COD_PUDO"_s).isEmpty()
        && !valor(adicionales, u"V_ID_PUDO"_s).isEmpty())
        etiqueta->setText(u"Cambio a PUDO"_s);
    else if (valor(envios, u"B_REC_DEL_DES"_s).toBool())
        etiqueta->setText(u"Cambio a RED"_s);
    else if (fecha && direccion)
        etiqueta->setText(u"Cambio direc./fecha"_s);
    else if (fecha)
        etiqueta->setText(u"Cambio de fecha"_s);
    else if (direccion)
        etiqueta->setText(u"Cambio de dirección"_s);
    muestra(*etiqueta, colorCambio);
}

void IndicadoresEnvio::MuestraCambioFechaCliente()
{
    QLabel* etiqueta = etiquetaCambio(m_cabecera.lbFecEntrCli, u"B_FEC_ENTR_CLI"_s);
    if (!etiqueta)
        return;
    // The date itself is not shown.
    if (!valor(m_envio.Mantenimientos().tbEnvios, u"D_FEC_ENTR_CLI"_s).isEmpty())
        etiqueta->setText(u"Cambio fec. cli."_s);
    muestra(*etiqueta, colorCambio);
}

// Tells whether the shipment's customer has the given flag, for the two return buttons. It is
// false for logins other than customer or department and for shipments without rows in
// tbEnvAlbDev, and in those cases the customers are not fetched.
bool IndicadoresEnvio::clienteDevolucion(const char* campo)
{
    if (SesionActiva.TipoLogin != LoginKind::Customer && SesionActiva.TipoLogin != LoginKind::Department)
        return false;
    if (!conFilas(m_envio.Mantenimientos().tbEnvAlbDev))
        return false;
    MemTable& clientes = m_envio.Consultas().tbConsClientes;
    // Always reopened for the session's agency, because HabilitaPagosAduana may have left the
    // lookup on another one. That method compares the parameter before using the table, so the
    // change made here does not mislead it.
    clientes.close();
    clientes.setParam(u"V_COD_AGE"_s, SesionActiva.CodAgencia);
    clientes.open();
    const std::optional<int> f = fila(clientes, texto(m_envio.Mantenimientos().tbEnvios, u"V_COD_CLI"_s));
    return f && valorFila(clientes, *f, QString::fromLatin1(campo)).toBool();
}

void IndicadoresEnvio::MuestraGenEtiqDev()
{
    // The page may have no such button, in which case there is nothing to show or hide.
    if (QAction* boton = m_pagina.Boton(QString::fromUtf16(envios::PaginaEnvio::GenEtiqDev)))
        boton->setVisible(clienteDevolucion("B_CLI_DEV_ASOC"));
}

void IndicadoresEnvio::MuestraGenRecogida()
{
    if (QAction* boton = m_pagina.Boton(QString::fromUtf16(envios::PaginaEnvio::GenRec)))
        boton->setVisible(clienteDevolucion("B_PERM_SOL_REC"));
}

void IndicadoresEnvio::HabilitaRecogidaAsociada()
{
    m_cabecera.bRecAsoc->setEnabled(false);
    // Either the stored code or the text in the box is enough, so a code just typed enables the
    // button before it is saved.
    if (cargado()
        && (!texto(m_envio.Mantenimientos().tbEnvios, u"V_COD_REC_ASOC"_s).isEmpty() || !m_cabecera.cdbeCodRecAsoc->text().isEmpty()))
        m_cabecera.bRecAsoc->setEnabled(true);
}

void IndicadoresEnvio::MuestraTipoTransito()
{
    // Without a shipment the combo keeps its current entry.
    if (!cargado())
        return;
    const MemTable& envios = m_envio.Mantenimientos().tbEnvios;
    const QString tipo = TipoRelacionAgencia(texto(envios, u"V_COD_AGE_CARGO"_s), texto(envios, u"V_COD_AGE_ORI"_s),
                                             texto(envios, u"V_COD_AGE_DES"_s));
    // A single space is not looked up as a value: it selects the fourth entry by its index.
    if (tipo == u" ")
        m_pagina.icbTransito()->setCurrentIndex(3);
    else
        m_pagina.icbTransito()->setValue(tipo);
}

void IndicadoresEnvio::MuestraEstadoActual()
{
    QLabel* estado = m_cabecera.lbEstadoActual;
    QLabel* fecha = m_cabecera.lbFecHorUltEst;
    const MemTable& estados = m_envio.Mantenimientos().tbEnvEstados;
    QString codigo, descripcion, fechaHora;
    const widgets::Grid* rejilla = m_estados.grdEnvEstados();
    const widgets::GridTableView* vista = rejilla ? rejilla->activeTableView() : nullptr;
    // Searches through the grid's rows, so without an active view no state is found and both
    // labels are emptied and hidden.
    if (vista && estados.isActive() && estados.hasField(u"B_ULT"_s))
        for (int i = 0; i < vista->rowCount(); ++i) {
            const int f = vista->tablePositionOfRow(i);
            // View rows that do not map to an existing record are skipped before any field is
            // read.
            if (f < 0 || f >= estados.recordCount() || !valorFila(estados, f, u"B_ULT"_s).toBool())
                continue;
            codigo = valorFila(estados, f, u"V_COD_TIPO_EST"_s).toString();
            descripcion = valorFila(estados, f, u"LV_DES_TIPO_EST"_s).toString();
            const core::Variant alta = valorFila(estados, f, u"D_FEC_HORA_ALTA"_s);
            fechaHora = alta.isEmpty() ? QString() : shortDateTimeText(alta.toDateTime());
            // The first row marked as last wins, in the order the grid shows them.
            break;
        }
    // Visibility of both labels hangs on the state code alone; a date without a code is not shown.
    const bool hay = !codigo.isEmpty();
    estado->setText(hay ? u"Estado actual: %1 - %2"_s.arg(codigo, descripcion) : QString());
    fecha->setText(fechaHora);
    estado->setVisible(hay);
    fecha->setVisible(hay);
}

// Creates the hint panels, one per container, and files each under its container for Pistas. Meant
// to run once: a second call would create another set and replace the entries.
void IndicadoresEnvio::InstalaPistas()
{
    const CamposEnvio& campos = m_campos;
    QWidget* tsEnvio = &m_pagina;
    // The empty member is the zone's condition, which only the memo's zone further down fills in.
    const auto zona = [](const CampoCodigo& c, std::function<QString()> texto, QList<QPointer<QWidget>> destinos) {
        return PistasPanel::Zona{c.etiqueta(), c.descripcion(), c.codigo(), std::move(texto), {}, std::move(destinos)};
    };
    // The hints are functions and not texts, so each one is built when it is requested and follows
    // the shipment then shown. They refer to the object behind m_campos, which therefore has to
    // outlive the panels.
    const auto cargo = [&campos] { return campos.HintAgeCargo(); };
    const auto origen = [&campos] { return campos.HintAgeOri(); };
    const auto destino = [&campos] { return campos.HintAgeDes(); };
    QWidget* pnFecha = m_pagina.pnEnvioFecha();
    QWidget* pnOrigen = m_pagina.pnEnvioOrigenPos();
    QWidget* pnDestino = m_pagina.pnEnvioDestinoPos();
    QWidget* pnDestinos = m_pagina.pnEnvioDestinoPosDestinos();
    const CampoCodigo& ageCargo = m_pagina.CampoAgenciaCargo();
    const CampoCodigo& ageOri = m_pagina.CampoAgenciaOrigen();
    const CampoCodigo& ageDes = m_pagina.CampoAgenciaDestino();
    const auto pistas = [this](QWidget* panel, QList<PistasPanel::Zona> zonas) {
        m_pistas.insert(panel, new PistasPanel(panel, std::move(zonas)));
    };
    // The page carries zones for all three agencies, while the panels below carry only the one
    // that belongs to them.
    pistas(tsEnvio, {zona(ageDes, destino, {tsEnvio, pnDestino}), zona(ageOri, origen, {tsEnvio, pnOrigen}),
                     zona(ageCargo, cargo, {tsEnvio, pnFecha})});
    const CampoCodigo& ageDesDestinos = m_pagina.CampoAgenciaDestino(true);
    // The shipment's destination panel and the multiple destinations' panel have their own agency
    // field but share the same hint text and targets.
    for (auto [panel, campo] : {std::pair{pnDestino, &ageDes}, std::pair{pnDestinos, &ageDesDestinos}})
        pistas(panel, {zona(*campo, destino, {tsEnvio, pnDestino, pnDestinos})});
    pistas(pnFecha, {zona(ageCargo, cargo, {tsEnvio, pnFecha})});
    pistas(pnOrigen, {zona(ageOri, origen, {tsEnvio, pnOrigen})});
    envios::PaginaDatosEnvio& datos = m_pagina.Datos();
    // The cast is unchecked: mdbObs has to return a widgets::Memo.
    auto* obs = static_cast<widgets::Memo*>(datos.mdbObs());
    QWidget* pnDatos = datos.pnEnvioDatosPos();
    // The full notes appear as a hint only while the data panel itself is disabled, and only if
    // the memo is visible and holds text.
    const auto memoActivo = [pnDatos, obs] { return !habilitado(pnDatos) && obs->isVisible() && !obs->toPlainText().isEmpty(); };
    pistas(pnDatos, {PistasPanel::Zona{obs, obs, obs, [obs] { return obs->toPlainText(); }, memoActivo, {pnDatos}}});
}

PistasPanel* IndicadoresEnvio::Pistas(const QWidget* panel) const
{
    // Gives null for a container that has no hint panel, and for every container until
    // InstalaPistas has run.
    return m_pistas.value(panel);
}
