/*
 * Runs the service block of the pickup form: service type, time band, country, route exit,
 * vehicle, amounts and marks. Conecta wires the widgets; after that, leaving a code edit validates
 * its text and its button opens a list, and both write to the row. Most handlers reach their
 * target through fila() and lado(), which switch together between the pickup and its destinations.
 * The time band depends on two remembered flags, one from the customer and one from the service
 * type, so ConfiguraFranjaHoraria has to set them for the shown row before a type change
 * re-applies the rule.
 */
#include "pickups/form/ServicioRecogida.h"

#include "data/LookupOperations.h"
#include "data/TfcdmConsultas.h"
#include "data/TfcdmMantenimientos.h"
#include "base/appGlobales.h"
#include "framework/forms/TfFormBase.h"
#include "pickups/form/RecogidaMostrada.h"
#include "platform/dataset/MemTable.h"
#include "platform/widgets/ButtonEdit.h"
#include "platform/widgets/CurrencyEdit.h"
#include "platform/widgets/ImageComboBox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

using namespace Qt::Literals::StringLiterals;
using namespace reglascampos;
using dataset::MemTable;

namespace recogidas {

namespace {

// Accepts null, so a side may lack some of its widgets without each caller having to check.
void habilita(QWidget* w, bool habilitado)
{
    if (w)
        w->setEnabled(habilitado);
}

} // namespace

ServicioRecogida::ServicioRecogida(Contexto contexto) : m_c(std::move(contexto)) {}

QList<std::pair<QString, QString>> ServicioRecogida::Franjas()
{
    // The blank band is stored as one space, not as an empty string; the band rules below write
    // the same " " when the band is not allowed.
    return {{u" "_s, QString()}, {u"M"_s, u"Mañana"_s}, {u"T"_s, u"Tarde"_s}};
}

const QList<CampoRecogida>& ServicioRecogida::Campos()
{
    // Built on the first call and shared afterwards, so the returned reference stays valid. The
    // entries whose names end in Destinos carry no field name here.
    static const QList<CampoRecogida> campos{
        {u"lbFranjaHoraria"_s, {}, u"Franja h."_s, true}, {u"icbdbFranjaHoraria"_s, u"V_FRANJA_HORARIA"_s},
        {u"lbFranjaHorariaDestinos"_s, {}, u"Franja h."_s}, {u"icbdbFranjaHorariaDestinos"_s, {}},
        {u"lbBaseImp"_s, {}, u"Base imp."_s, true}, {u"cedbBaseImp"_s, u"F_BASE_IMP"_s},
        {u"lbImpuesto"_s, {}, u"Impuesto"_s}, {u"cedbImpuesto"_s, u"F_IMPUESTO"_s},
        {u"lbPorteDeb"_s, {}, u"Porte deb."_s, true}, {u"cedbPorteDeb"_s, u"F_PORTE_DEB"_s},
        {u"lbAnticipo"_s, {}, u"Anticipo"_s}, {u"cedbAnticipo"_s, u"F_ANTICIPO"_s},
        {u"lbValor"_s, {}, u"Valor"_s, true}, {u"cedbValor"_s, u"F_VALOR"_s},
        {u"lbCobCli"_s, {}, u"Cobro cliente"_s}, {u"cedbCobCli"_s, u"F_COB_CLI"_s},
        {u"chbdbGestOri"_s, u"B_GEST_ORI"_s, u"Gest. origen"_s, true}, {u"chbdbGestDes"_s, u"B_GEST_DES"_s, u"Gest. destino"_s},
        {u"chbdbAutKm"_s, u"B_AUT_KM"_s, u"Autorizar kms"_s},
        {u"cedbBaseImpDestinos"_s, {}, {}, true}, {u"cedbImpuestoDestinos"_s, {}}, {u"cedbPorteDebDestinos"_s, {}},
        {u"cedbValorDestinos"_s, {}, {}, true}, {u"cedbCobCliDestinos"_s, {}},
        {u"chbdbGestDesDestinos"_s, {}, u"Gest. destino"_s},
    };
    return campos;
}

MemTable& ServicioRecogida::recogidas() const
{
    return m_c.recogida.Recogidas();
}

bool ServicioRecogida::enDestinos() const
{
    // The last test makes fila() able to dereference Destinos(): in moaRecTralvo there is no such
    // table, so the pickup's row and widgets are used whatever the panel says.
    return m_c.modoDestinos && m_c.modoDestinos() && m_c.recogida.Destinos();
}

MemTable& ServicioRecogida::fila() const
{
    // Decided anew on each call, so a reference taken before the panel changes mode may point to
    // the other table's row.
    return enDestinos() ? *m_c.recogida.Destinos() : recogidas();
}

const ServicioRecogida::Lado& ServicioRecogida::lado() const
{
    return enDestinos() ? m_c.destinosLado : m_c.recogidaLado;
}

QString ServicioRecogida::contenido() const
{
    return m_c.form.strContenido();
}

QString ServicioRecogida::filtroTipos() const
{
    // Without a customer restriction, as for branch users, the result is just "B_ACTIVO = True";
    // otherwise the restriction is joined to it with "and".
    QString filtro = u"B_ACTIVO = True"_s;
    if (const QString& cliente = m_c.recogida.FiltroTiposServicio(); !cliente.isEmpty())
        filtro += u" and "_s + cliente;
    return filtro;
}

// To be called once: a second call would connect the amounts and marks again and run their
// handlers twice for one signal.
void ServicioRecogida::Conecta()
{
    const auto codigo = [this](widgets::ButtonEdit* edit, void (ServicioRecogida::*salida)(), void (ServicioRecogida::*lista)()) {
        if (edit)
            ConectaCodigo(m_c.form, *edit, [this, salida] { (this->*salida)(); }, [this, lista] { (this->*lista)(); });
    };
    QList<widgets::ImageComboBox::Item> items;
    for (const auto& [valor, descripcion] : Franjas())
        items.append({core::Variant(valor), descripcion});
    // The handlers below keep l, a pointer into m_c, and this, while the connections last as long
    // as the form and the widget; this object must therefore live as long as they can fire.
    for (const Lado* l : {&m_c.recogidaLado, &m_c.destinosLado}) {
        codigo(l->tipoServicio, &ServicioRecogida::bebdCodTipoServExit, &ServicioRecogida::bebdCodTipoServPropertiesButtonClick);
        codigo(l->salidaRuta, &ServicioRecogida::bebdCodSalRutaExit, &ServicioRecogida::bebdCodSalRutaPropertiesButtonClick);
        if (l->franja)
            l->franja->setItems(items);
        for (widgets::CurrencyEdit* e : {l->baseImponible, l->impuesto})
            if (e)
                QObject::connect(e, &widgets::CurrencyEdit::exited, &m_c.form, [this, l] {
                    // The side comes from the widget that was left, not from lado(), so the sum
                    // goes to the row that widget belongs to even if the panel has changed mode
                    // meanwhile.
                    TfFormBase::EjecutaComando([this, l] { l == &m_c.destinosLado ? cedbImpuestoDestinosExit() : cedbImpuestoExit(); });
                });
    }
    codigo(m_c.recogidaLado.pais, &ServicioRecogida::bebdCodPaisExit, &ServicioRecogida::bebdCodPaisPropertiesButtonClick);
    codigo(m_c.destinosLado.pais, &ServicioRecogida::bebdCodPaisDestinosExit, &ServicioRecogida::bebdCodPaisDestinosPropertiesButtonClick);
    codigo(m_c.vehiculo, &ServicioRecogida::bebdCodVehExit, &ServicioRecogida::bebdCodVehPropertiesButtonClick);
    // toggled also fires when code changes the box, so a mark loaded from a row is repainted like
    // one the user clicks.
    for (QCheckBox* c : m_c.marcas)
        QObject::connect(c, &QCheckBox::toggled, &m_c.form, [c] { PintaMarca(*c); });
    // The value shown changes when the user types and when the row or its field changes.
    for (widgets::CurrencyEdit* e : m_c.importes)
        QObject::connect(e, &QLineEdit::textChanged, &m_c.form, [e] { PintaImporte(*e); });
}

// --- the time band ---

void ServicioRecogida::ReglaFranjaHoraria(bool limpiar)
{
    const Lado& l = lado();
    // The agreed-hours box is hidden and never checked on this form.
    const bool habilitada = m_franjaTipoServ && (m_franjaCliente || SesionActiva.TipoLogin == LoginKind::Branch);
    // The type must allow the band, and then either the customer does or the login is a branch.
    // With the type's flag true and the customer's false, a branch user gets the band and a
    // customer login does not.
    habilita(l.etiquetaFranja, habilitada);
    habilita(l.franja, habilitada);
    if (limpiar && !habilitada)
        Escribe(fila(), u"V_FRANJA_HORARIA"_s, u" "_s);
}

void ServicioRecogida::ConfiguraFranjaHoraria()
{
    // Both flags start from false, so a missing customer, a closed lookup or an unknown type
    // leaves the band disabled.
    m_franjaCliente = false;
    m_franjaTipoServ = false;
    habilita(lado().etiquetaFranja, false);
    habilita(lado().franja, false);
    MemTable& r = recogidas();
    if (const QString agencia = Texto(r, u"V_COD_AGE_CARGO"_s); !agencia.isEmpty()) {
        MemTable* clientes = &m_c.recogida.Mantenimientos().tbClientes;
        // tbClientes serves the session's own branch. When another branch is charged, its
        // customers are read through tbConsClientes, closed first so that it reopens with the new
        // branch parameter.
        if (agencia != SesionActiva.CodAgencia) {
            clientes = &m_c.recogida.Consultas().tbConsClientes;
            clientes->close();
            clientes->setParam(u"V_COD_AGE"_s, agencia);
            clientes->open();
        }
        if (clientes->isActive() && clientes->locate(u"V_COD"_s, core::Variant(Texto(r, u"V_COD_CLI"_s))))
            m_franjaCliente = Marca(*clientes, u"B_FRANJA_HORARIA"_s);
    }
    MemTable& tipos = m_c.recogida.Consultas().tbConsTipoServ;
    if (const QString tipo = Texto(fila(), u"V_COD_TIPO_SERV"_s);
        !tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo)))
        m_franjaTipoServ = Marca(tipos, u"B_FRANJA_HORARIA"_s);
    // Passes false because the clearing is done just below under stricter conditions: only on an
    // existing, editable row. Showing a pickup that is not being edited leaves its stored band
    // alone.
    ReglaFranjaHoraria(false);
    MemTable& f = fila();
    if (TablaConFila(f) && Editable(f) && lado().franja && !lado().franja->isEnabled())
        f.setValue(u"V_FRANJA_HORARIA"_s, u" "_s);
}

// --- service type ---

void ServicioRecogida::HabilitaPais()
{
    const Lado& l = lado();
    // The pickup's country label is switched off even when the destinations' side is active; only
    // the active side's label can be switched on again below.
    habilita(m_c.recogidaLado.etiquetaPais, false);
    habilita(l.etiquetaPais, false);
    habilita(l.pais, false);
    habilita(l.nombrePais, false);
    if (l.nombrePais)
        l.nombrePais->clear();
    MemTable& tipos = m_c.recogida.Consultas().tbConsTipoServ;
    const QString tipo = Texto(fila(), u"V_COD_TIPO_SERV"_s);
    // Only the widgets change here. The row's country code stays as stored, unlike in efectosTipo,
    // which applies a type newly chosen by the user.
    if (!tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo)) && Marca(tipos, u"B_INTERNACIONAL"_s)) {
        habilita(l.etiquetaPais, true);
        habilita(l.pais, true);
        habilita(l.nombrePais, true);
    }
}

void ServicioRecogida::HabilitaRetorno()
{
    const Lado& l = lado();
    habilita(l.retorno, true);
    MemTable& tipos = m_c.recogida.Consultas().tbConsTipoServ;
    const QString tipo = Texto(fila(), u"V_COD_TIPO_SERV"_s);
    // A type marked B_RETORNO imposes the return, so its box is locked; efectosTipo is what writes
    // the value.
    if (!tipo.isEmpty() && tipos.isActive() && tipos.locate(u"V_COD"_s, core::Variant(tipo)) && Marca(tipos, u"B_RETORNO"_s))
        habilita(l.retorno, false);
}

// Applies the chosen type to the row and widgets. It does no search of its own: tbConsTipoServ
// must already stand on that type, and hay false means no type was left in the row.
void ServicioRecogida::efectosTipo(bool hay)
{
    const Lado& l = lado();
    habilita(l.retorno, true);
    const auto pais = [&l](bool habilitado) {
        for (QWidget* w : {static_cast<QWidget*>(l.etiquetaPais), static_cast<QWidget*>(l.pais), static_cast<QWidget*>(l.nombrePais)})
            habilita(w, habilitado);
    };
    if (!hay) {
        pais(false);
        m_franjaTipoServ = false;
        return;
    }
    TfcdmConsultas& c = m_c.recogida.Consultas();
    const MemTable& tipo = c.tbConsTipoServ;
    MemTable& f = fila();
    const bool destinos = enDestinos();
    // With several destinations and none yet, a destination's country and return stay.
    const bool hayFila = !destinos || TablaConFila(f);
    // The type's own route exit replaces the row's, and the validation then fills in its name; a
    // type without one leaves the row's exit as it was.
    if (const QString salida = Texto(tipo, u"V_COD_SAL_RUTA"_s); !salida.isEmpty()) {
        Escribe(f, u"V_COD_SAL_RUTA"_s, salida);
        ValidaCodigoTabla(c.tbConsSalRuta, &f, {core::Variant(salida)}, u"V_COD"_s, QString(), true, {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s},
                          {l.nombreSalidaRuta}, {u"V_DES"_s});
    }
    const bool internacional = Marca(tipo, u"B_INTERNACIONAL"_s);
    pais(internacional);
    // Country and V_COD_PRO_DES (V_COD_PRO on a destination) exclude each other: an international
    // type empties the latter, any other type empties the country and its name.
    if (internacional) {
        Escribe(f, destinos ? u"V_COD_PRO"_s : u"V_COD_PRO_DES"_s, QString());
    } else if (hayFila) {
        Escribe(f, u"V_COD_PAIS"_s, QString());
        if (l.nombrePais)
            l.nombrePais->clear();
    }
    if (Marca(tipo, u"B_RETORNO"_s)) {
        habilita(l.retorno, false);
        if (hayFila)
            Escribe(f, u"B_RETORNO"_s, true);
    }
    // Only noted here; the band itself is enabled or blanked when finTipo applies the rule, so
    // finTipo has to run after this method.
    m_franjaTipoServ = Marca(tipo, u"B_FRANJA_HORARIA"_s);
}

void ServicioRecogida::finTipo()
{
    // These two hours are cleared on the pickup's row even while the destinations' side is active;
    // the band rule after them works on the active side.
    Escribe(recogidas(), u"SD_HORA_CONC_INI"_s, core::Variant::null());
    Escribe(recogidas(), u"SD_HORA_CONC_FIN"_s, core::Variant::null());
    ReglaFranjaHoraria(true);
}

void ServicioRecogida::bebdCodTipoServExit()
{
    const Lado& l = lado();
    // Text equal to the form's kept content means nothing changed, so the type's effects do not
    // overwrite what the user has adjusted since.
    if (!l.tipoServicio || l.tipoServicio->text() == contenido())
        return;
    MemTable& tipos = m_c.recogida.Consultas().tbConsTipoServ;
    MemTable& f = fila();
    ValidaCodigoTabla(tipos, &f, {core::Variant(l.tipoServicio->text())}, u"V_COD"_s, filtroTipos(), false, {u"V_COD"_s},
                      {u"V_COD_TIPO_SERV"_s}, {l.nombreTipoServicio}, {u"V_DES"_s});
    // The row decides, not the typed text: if validation left no code in it, the edit goes blank
    // and efectosTipo runs with false.
    l.tipoServicio->setText(Texto(f, u"V_COD_TIPO_SERV"_s));
    efectosTipo(!l.tipoServicio->text().isEmpty());
    finTipo();
    // The lookup is shared with HabilitaPais, HabilitaRetorno and ConfiguraFranjaHoraria, which
    // must search all types and not just those this filter lets through.
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

void ServicioRecogida::bebdCodTipoServPropertiesButtonClick()
{
    const Lado& l = lado();
    MemTable& tipos = m_c.recogida.Consultas().tbConsTipoServ;
    MemTable& f = fila();
    if (l.tipoServicio && EjecutaLista(u"TfManConsTipoServ"_s, &f, {u"V_COD"_s}, {u"V_COD_TIPO_SERV"_s}, {u"V_DES"_s},
                                       {l.nombreTipoServicio}, u"V_DES"_s, filtroTipos(), false)) {
        l.tipoServicio->setText(Texto(f, u"V_COD_TIPO_SERV"_s));
        // Choosing the same type again skips its effects, so a route exit or country changed by
        // hand survives; finTipo still runs and clears the agreed hours.
        if (l.tipoServicio->text() != contenido()) {
            // The chosen row: the list leaves the lookup on it.
            tipos.locate(u"V_COD"_s, core::Variant(l.tipoServicio->text()));
            efectosTipo(!l.tipoServicio->text().isEmpty());
        }
        finTipo();
        // The chosen code becomes the kept content, so leaving the edit afterwards finds no change
        // and does not validate again.
        m_c.form.setStrContenido(l.tipoServicio->text());
    }
    tipos.setFiltered(false);
    tipos.setFilter(QString());
}

// --- country, route exit, vehicle ---

ReglaPais ServicioRecogida::reglaPais(bool destinos) const
{
    const Lado& l = destinos ? m_c.destinosLado : m_c.recogidaLado;
    TfcdmConsultas& c = m_c.recogida.Consultas();
    MemTable* tablaDestinos = m_c.recogida.Destinos();
    // The side is given by the caller, not taken from enDestinos(). The agency field differs by
    // table: V_COD_AGE on a destination, V_COD_AGE_DES on the pickup. The row is handed over as a
    // function, so it is looked up when the rule asks for it.
    return ReglaPais({m_c.form, c.tbConsPaises, c.tbConsAgencias,
                      [this, destinos, tablaDestinos]() -> MemTable& { return destinos && tablaDestinos ? *tablaDestinos : recogidas(); },
                      l.pais, l.nombrePais, destinos ? u"V_COD_AGE"_s : u"V_COD_AGE_DES"_s, l.nombreAgenciaDestino});
}

void ServicioRecogida::bebdCodPaisExit()
{
    reglaPais(false).Salida();
}

void ServicioRecogida::bebdCodPaisPropertiesButtonClick()
{
    reglaPais(false).Lista();
}

void ServicioRecogida::bebdCodPaisDestinosExit()
{
    // Without this test reglaPais(true) would fall back to the pickup's row and write there from
    // the destinations' widgets.
    if (m_c.recogida.Destinos())
        reglaPais(true).Salida();
}

void ServicioRecogida::bebdCodPaisDestinosPropertiesButtonClick()
{
    if (m_c.recogida.Destinos())
        reglaPais(true).Lista();
}

void ServicioRecogida::bebdCodSalRutaExit()
{
    const Lado& l = lado();
    if (!l.salidaRuta || l.salidaRuta->text() == contenido())
        return;
    // Only the route exit and its name are touched here; no other field depends on it, so there
    // are no effects to apply as with the service type.
    ValidaCodigoTabla(m_c.recogida.Consultas().tbConsSalRuta, &fila(), {core::Variant(l.salidaRuta->text())}, u"V_COD"_s, QString(), true,
                      {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {l.nombreSalidaRuta}, {u"V_DES"_s});
}

void ServicioRecogida::bebdCodSalRutaPropertiesButtonClick()
{
    const Lado& l = lado();
    if (l.salidaRuta && EjecutaLista(u"TfManConsSalRuta"_s, &fila(), {u"V_COD"_s}, {u"V_COD_SAL_RUTA"_s}, {u"V_DES"_s}, {l.nombreSalidaRuta},
                                     u"V_DES"_s, QString(), true))
        m_c.form.setStrContenido(Texto(fila(), u"V_COD_SAL_RUTA"_s));
}

void ServicioRecogida::bebdCodVehExit()
{
    if (!m_c.vehiculo || m_c.vehiculo->text() == contenido())
        return;
    // The vehicle belongs to the whole pickup, so it goes to recogidas() even while the
    // destinations' side is active.
    ValidaCodigoTabla(m_c.recogida.Consultas().tbConsVehiculos, &recogidas(), {core::Variant(m_c.vehiculo->text())}, u"V_COD"_s, QString(),
                      true, {u"V_COD"_s}, {u"V_COD_VEH"_s}, {m_c.nombreVehiculo}, {u"V_DES"_s});
}

void ServicioRecogida::bebdCodVehPropertiesButtonClick()
{
    if (EjecutaLista(u"TfManConsVehiculos"_s, &recogidas(), {u"V_COD"_s}, {u"V_COD_VEH"_s}, {u"V_DES"_s}, {m_c.nombreVehiculo}, u"V_DES"_s,
                     QString(), true))
        m_c.form.setStrContenido(Texto(recogidas(), u"V_COD_VEH"_s));
}

// --- amounts and marks ---

void ServicioRecogida::cedbImpuestoExit()
{
    // Conecta calls this on leaving either the taxable base or the tax, so a change to one of them
    // is enough to redo the sum.
    SumaPorteDebido(recogidas());
}

void ServicioRecogida::cedbImpuestoDestinosExit()
{
    // With no destination row yet there is nothing to add up, and the pickup's own amounts are
    // left alone.
    if (MemTable* d = m_c.recogida.Destinos(); d && TablaConFila(*d))
        SumaPorteDebido(*d);
}


} // namespace recogidas
